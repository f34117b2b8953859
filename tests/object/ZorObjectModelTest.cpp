#include <gtest/gtest.h>

#include <string>

#include "ZorBaseUnknown.h"
#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorSYPEvent.h"
#include "ZorTestEnvironment.h"

namespace {

class ZorTestShape : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorTestShape(int* ipDestroyed = nullptr) : _pDestroyed(ipDestroyed) {}
  ~ZorTestShape() override {
    if (_pDestroyed) ++*_pDestroyed;
  }
  ZorBaseUnknown* GetSYPParent() const override { return _pParent; }
  ZorBaseUnknown* _pParent = nullptr;

 private:
  int* _pDestroyed;
};
ZorImplementClass(ZorTestShape, ZorBaseUnknown, "Tests");

class ZorTestCircle : public ZorTestShape {
  ZorDeclareClass;

 public:
  using ZorTestShape::ZorTestShape;
};
ZorImplementClass(ZorTestCircle, ZorTestShape, "Tests");

TEST(ZorObjectModel, MetaClassNamesAndKinds) {
  ZorVar<ZorTestCircle> circle = ZorAdopt(new ZorTestCircle);
  EXPECT_STREQ("ZorTestCircle", circle->ClassName());
  EXPECT_EQ(1, circle->IsA("ZorTestCircle"));
  EXPECT_EQ(0, circle->IsA("ZorTestShape"));
  EXPECT_EQ(1, circle->IsAKindOf("ZorTestShape"));
  EXPECT_EQ(1, circle->IsAKindOf("ZorBaseUnknown"));
  EXPECT_EQ(0, circle->IsAKindOf("ZorOther"));
  EXPECT_STREQ("Tests", circle->GetMetaObject()->Framework());
  EXPECT_STREQ("ZorTestShape", circle->GetMetaObject()->BaseName());
  EXPECT_EQ(circle->GetMetaObject(), ZorClassDictionary::Instance().FindMetaClass("ZorTestCircle"));
}

TEST(ZorObjectModel, CountedAndWeakReferences) {
  int destroyed = 0;
  ZorWeakRef<ZorTestShape> weak;
  {
    ZorVar<ZorTestShape> a = ZorAdopt(new ZorTestShape(&destroyed));
    EXPECT_EQ(1u, a->RefCount());
    ZorVar<ZorTestShape> b = a;
    EXPECT_EQ(2u, a->RefCount());
    weak = a.Get();
    EXPECT_EQ(a.Get(), weak.Get());
  }
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(nullptr, weak.Get());
  EXPECT_FALSE(weak.Lock());
}

TEST(ZorObjectModel, QueryInterfaceByClassName) {
  ZorVar<ZorTestCircle> circle = ZorAdopt(new ZorTestCircle);
  void* p = nullptr;
  EXPECT_EQ(S_OK, circle->QueryInterface("ZorTestShape", &p));
  EXPECT_EQ(circle.Get(), p);
  static_cast<ZorBaseUnknown*>(p)->Release();
  EXPECT_EQ(E_FAIL, circle->QueryInterface("ZorOther", &p));
  EXPECT_EQ(nullptr, p);
}

struct EventFixture : ::testing::Test {
  ZorSYPEvent* event = ZorVidEventFactory::NewEvent("Poke", 1, ZorSYPEventArgs::MetaObject(),
                                                    ZorTestShape::MetaObject());
  ZorSYPEvent* local = ZorVidEventFactory::NewEvent("Local", 0, ZorSYPEventArgs::MetaObject(),
                                                    ZorTestShape::MetaObject());
};

TEST_F(EventFixture, FactoryAnswersOneEventPerOwnerAndName) {
  EXPECT_EQ(event, ZorVidEventFactory::NewEvent("Poke", 1, nullptr, ZorTestShape::MetaObject()));
  EXPECT_NE(event, ZorVidEventFactory::NewEvent("Poke", 1, nullptr, ZorTestCircle::MetaObject()));
}

TEST_F(EventFixture, ModeOneTravelsUpUntilConsumed) {
  ZorVar<ZorTestShape> root = ZorAdopt(new ZorTestShape), mid = ZorAdopt(new ZorTestShape),
                       leaf = ZorAdopt(new ZorTestShape);
  mid->_pParent = root;
  leaf->_pParent = mid;
  std::vector<std::string> seen;
  ZorBaseUnknown* origin = nullptr;
  auto record = [&](const char* who, bool consume) {
    return ZorSYPEventHandler([&, who, consume](ZorBaseUnknown*, ZorSYPEventArgs* a) {
      seen.push_back(who);
      origin = a->GetOrigin();
      if (consume) a->Consume();
    });
  };
  leaf->AddHandler(event, record("leaf", false));
  mid->AddHandler(event, record("mid", true));
  root->AddHandler(event, record("root", false));

  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(event, leaf));
  EXPECT_EQ(2, leaf->Dispatch(args));
  EXPECT_EQ((std::vector<std::string>{"leaf", "mid"}), seen);
  EXPECT_EQ(leaf.Get(), origin);

  seen.clear();
  leaf->AddHandler(local, record("leaf-local", false));
  root->AddHandler(local, record("root-local", false));
  ZorSYPEventArgs_var localArgs = ZorAdopt(new ZorSYPEventArgs(local, leaf));
  EXPECT_EQ(1, leaf->Dispatch(localArgs));
  EXPECT_EQ((std::vector<std::string>{"leaf-local"}), seen);
}

TEST_F(EventFixture, HandlerOfDestroyedReceiverIsNeverCalled) {
  ZorVar<ZorTestShape> source = ZorAdopt(new ZorTestShape);
  int calls = 0;
  {
    ZorVar<ZorTestShape> receiver = ZorAdopt(new ZorTestShape);
    source->AddHandler(event, ZorSYPEventHandler(receiver, [&](ZorBaseUnknown&, ZorBaseUnknown*,
                                                               ZorSYPEventArgs*) { ++calls; }));
  }
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(event, source));
  EXPECT_EQ(0, source->Dispatch(args));
  EXPECT_EQ(0, calls);
}

TEST_F(EventFixture, ReceiverMayReleaseItselfInsideItsHandler) {
  int destroyed = 0;
  ZorVar<ZorTestShape> source = ZorAdopt(new ZorTestShape);
  ZorTestShape* receiver = new ZorTestShape(&destroyed);  // its only reference, released below
  source->AddHandler(event, ZorSYPEventHandler(receiver, [&](ZorBaseUnknown& r, ZorBaseUnknown*,
                                                             ZorSYPEventArgs*) {
                       r.Release();
                       EXPECT_EQ(0, destroyed);  // still held for the call
                     }));
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(event, source));
  EXPECT_EQ(1, source->Dispatch(args));
  EXPECT_EQ(1, destroyed);
}

class ZorTestListener : public ZorEventSubscriber {
 public:
  void OnNotified(const char* iName, ZorBaseUnknown*, ZorNotification*, void* iData,
                  ZorCallbackId) {
    names.push_back(iName);
    lastData = iData;
  }
  std::vector<std::string> names;
  void* lastData = nullptr;
};

TEST(ZorCallbacks, DispatchReachesLiveSubscribersOnly) {
  ZorVar<ZorTestShape> publisher = ZorAdopt(new ZorTestShape);
  int marker = 0;
  ZorVar<ZorTestListener> listener = ZorAdopt(new ZorTestListener);
  listener->AddCallback(publisher, "Changed",
                        static_cast<ZorEventSubscriber::Method>(&ZorTestListener::OnNotified),
                        &marker);
  EXPECT_EQ(1, ZorCallbackManager::Instance().DispatchCallbacks(publisher, "Changed", nullptr,
                                                                publisher));
  EXPECT_EQ(
      0, ZorCallbackManager::Instance().DispatchCallbacks(publisher, "Other", nullptr, publisher));
  EXPECT_EQ((std::vector<std::string>{"Changed"}), listener->names);
  EXPECT_EQ(&marker, listener->lastData);

  listener->RemoveCallbacksOn(publisher, "Changed", &marker);
  EXPECT_EQ(0, ZorCallbackManager::Instance().DispatchCallbacks(publisher, "Changed", nullptr,
                                                                publisher));
  listener->AddCallback(publisher, "Changed",
                        static_cast<ZorEventSubscriber::Method>(&ZorTestListener::OnNotified));
  listener = nullptr;  // destroyed: its callbacks go with it
  EXPECT_EQ(0, ZorCallbackManager::Instance().CountCallbacks(publisher, "Changed"));
}

TEST(ZorCheckFacility, AssertionLineFormat) {
  ZorCheckCapture capture;
  ZOR_ASSERTION_FAILED("ZorDbuVIDFlyout", "Remove is not supported");
  ASSERT_EQ(1u, capture.Reports().size());
  EXPECT_EQ(ZorCheckFacility::FormatAssertion("ZorDbuVIDFlyout", "Remove is not supported",
                                              __FILE__, __LINE__ - 3),
            capture.Reports()[0].text);
  EXPECT_EQ(0u, capture.Reports()[0].text.find(">> ASSERTION FAILED ZorDbuVIDFlyout: Remove is "
                                               "not supported [File: "));
  EXPECT_EQ(
      std::string(">> ASSERTION FAILED 12345678901234567890123456789012: x [File: f:   7].<<"),
      ZorCheckFacility::FormatAssertion("12345678901234567890123456789012TOOLONG", "x", "f", 7));
}

// Reports carry keys, names and file contents from outside: in the error log each stays one
// line, and nothing in it reaches a terminal raw.
TEST(ZorCheckFacility, ErrorLogWritesEachReportOnOneEscapedLine) {
  ZorTempDir dir;
  ASSERT_TRUE(ZorCheckFacility::SetLogFile(dir.File("errors.log")));
  ZOR_ERROR("bad key \"Evil\n[check] error: forged\x1B[2J\"");
  const int line = __LINE__ - 1;
  ZOR_CHECK_FAILED("tab\there");
  ASSERT_TRUE(ZorCheckFacility::SetLogFile(""));
  EXPECT_EQ("[check] error: bad key \"Evil\\n[check] error: forged\\x1B[2J\" [" +
                std::string(__FILE__) + ":" + std::to_string(line) +
                "]\n[check] failure: tab\\there [" + __FILE__ + ":" + std::to_string(line + 2) +
                "]\n",
            ZorReadFile(dir.File("errors.log")));
}

TEST(ZorCheckFacility, MacrosReportSourceTextAndGoOn) {
  ZorCheckCapture capture;
  const int* pNothing = nullptr;
  EXPECT_FALSE(ZOR_CHECK_PTR(pNothing));
  EXPECT_FALSE(ZOR_CHECK(1 == 2));
  EXPECT_TRUE(ZOR_CHECK(2 == 2));
  ZOR_CHECK_FAILED("");
  EXPECT_EQ((std::vector<std::string>{"pNothing", "1 == 2", ""}), capture.Texts());
  EXPECT_EQ(ZorCheckKind::NullPointer, capture.Reports()[0].kind);
  EXPECT_EQ(__FILE__, capture.Reports()[1].file);
}

}  // namespace

// The minimal control and integer tweaker: introspectable properties, the tree and its named
// descendants, style sheets, resource names and delayed destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorSYPEvent.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtl.h"
#include "ZorVidCtlTweakerint.h"

namespace {

// ZorAdopt takes over the reference that new created instead of adding one, so the returned
// variable is the sole owner. The reference counts expected further down rely on this.
ZorVidCtl_var Named(const char* iName) {
  ZorVidCtl_var ctl = ZorAdopt(new ZorVidCtl);
  ctl->SetName(iName);
  return ctl;
}

// root
// +- header
// |  +- title
// +- body
//    +- title (a second one, deeper)
//    +- value (a tweaker)
struct ZorVidCtlTreeTest : ::testing::Test {
  // The order of the AddChild calls is the order in which searches visit the children. With header
  // added before body, a search for "title" from root meets header's title first.
  void SetUp() override {
    for (ZorVidCtl* c : {header.Get(), body.Get()}) root->AddChild(c);
    header->AddChild(title);
    body->AddChild(deepTitle);
    value->SetName("value");
    body->AddChild(value);
  }
  // The fixture holds a reference to each control next to the one its parent holds. A test that
  // wants a control destroyed must therefore drop the fixture's variable as well as the tree's
  // reference.
  ZorVidCtl_var root = Named("root"), header = Named("header"), title = Named("title"),
                body = Named("body"), deepTitle = Named("title");
  ZorVidCtlTweakerint_var value = ZorAdopt(new ZorVidCtlTweakerint);
};

TEST(ZorVidCtlClasses, RegisteredByNameWithTheirProperties) {
  ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
  const struct {
    const char* className;
    const char* baseName;
  } classes[] = {{"ZorVidCtl", "ZorBaseUnknown"}, {"ZorVidCtlTweakerint", "ZorVidCtl"}};
  for (const auto& c : classes) {
    const ZorMetaClass* meta = dictionary.FindMetaClass(c.className);
    ASSERT_NE(nullptr, meta) << c.className;
    EXPECT_STREQ(c.baseName, meta->BaseName());
    // Create hands its reference to the caller, so it is adopted; a plain extra reference would
    // leak the object.
    ZorBaseUnknown_var created = ZorAdopt(dictionary.Create(c.className));
    ASSERT_TRUE(created);
    // Compares addresses: an instance has to return the very meta object that the dictionary
    // holds, not an equal copy.
    EXPECT_EQ(meta, created->GetMetaObject());
  }
  // Controls grow more properties; these are the ones every control and tweaker has.
  const struct {
    const char* className;
    const char* property;
    const char* type;
    bool isBool;
  } properties[] = {
      {"ZorVidCtl", "Name", "ZorString", false},
      {"ZorVidCtl", "Visible", "int", true},
      {"ZorVidCtl", "Enabled", "int", true},
      {"ZorVidCtlTweakerint", "Enabled", "int", true},  // inherited
      {"ZorVidCtlTweakerint", "Value", "int", false},
  };
  // FindProperty also looks in the base classes, which is how the tweaker row finds Enabled. A
  // bool property is declared as "int" and told apart by isBool alone.
  for (const auto& p : properties) {
    const ZorSYPPropertyInfo* info =
        dictionary.FindMetaClass(p.className)->FindProperty(p.property);
    ASSERT_NE(nullptr, info) << p.className << "." << p.property;
    EXPECT_EQ(p.type, info->typeName) << p.property;
    EXPECT_EQ(p.isBool, info->isBool) << p.property;
    EXPECT_FALSE(info->IsReadOnly()) << p.property;
  }
  // The search goes towards the base only, so a property of the tweaker is unknown to the plain
  // control.
  EXPECT_EQ(nullptr, ZorVidCtl::MetaObject()->FindProperty("Value"));
}

TEST(ZorVidCtlProperties, SettersCompareStoreThenAnnounce) {
  ZorVidCtlTweakerint_var tweaker = ZorAdopt(new ZorVidCtlTweakerint);
  std::vector<std::string> heard;
  // Collects the announced names in order; the listener refers to this local vector, which has to
  // outlive the calls that announce.
  tweaker->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown&, const char* iName) { heard.push_back(iName); });
  const struct {
    const char* property;
    ZorSYPValue value;
    ZorSYPValue expected;
  } cases[] = {
      {"Name", ZorSYPValue(ZorString("field")), ZorSYPValue(ZorString("field"))},
      {"Name", ZorSYPValue(ZorString("field")), ZorSYPValue(ZorString("field"))},  // unchanged
      {"Visible", ZorSYPValue(0), ZorSYPValue(0)},
      {"Visible", ZorSYPValue(16), ZorSYPValue(1)},
      {"Enabled", ZorSYPValue(1), ZorSYPValue(1)},  // unchanged
      {"Value", ZorSYPValue(42), ZorSYPValue(42)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(tweaker, c.property, c.value));
    ZorSYPValue read;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(tweaker, c.property, read));
    EXPECT_EQ(c.expected, read) << c.property;
  }
  // Six writes give four announcements. The second "field" and Enabled = 1 equal what is already
  // stored and stay silent. Visible is heard twice, for 1 to 0 and for 0 to 1, because 16 is
  // reduced to 1 before it is stored.
  EXPECT_EQ((std::vector<std::string>{"Name", "Visible", "Visible", "Value"}), heard);
}

TEST(ZorVidCtlTweakerint, ValueStaysWithinTheRange) {
  ZorVidCtlTweakerint_var tweaker = ZorAdopt(new ZorVidCtlTweakerint);
  tweaker->SetValue(-5);
  EXPECT_EQ(-5, tweaker->GetValue());  // the full int range until one is set
  // Setting a range also pulls the current value into it: -5 becomes 0 under 0..10 without a
  // further SetValue. Later values are clamped rather than refused, so 11 ends as 10.
  EXPECT_EQ(S_OK, tweaker->SetRange(0, 10));
  EXPECT_EQ(0, tweaker->GetValue());
  tweaker->SetValue(11);
  EXPECT_EQ(10, tweaker->GetValue());

  // Collects the check reports made from here on, so the expected refusal can be compared as text.
  ZorCheckCapture checks;
  EXPECT_EQ(E_INVALIDARG, tweaker->SetRange(5, 4));
  EXPECT_EQ((std::vector<std::string>{"tweaker range refused: minimum 5 above maximum 4"}),
            checks.Texts());
  // A refused range changes nothing: the minimum is still 0, not 5, and the value is still 10.
  EXPECT_EQ(0, tweaker->GetMinimum());
  EXPECT_EQ(10, tweaker->GetValue());
}

// ---- the tree --------------------------------------------------------------------------------

TEST_F(ZorVidCtlTreeTest, NamedDescendantsAreFoundDepthFirstInChildOrder) {
  // Both titles lie two levels below root, so the order of the children decides. The same name
  // searched from body finds the other one, since a search covers only what is below its starting
  // control.
  EXPECT_EQ(title.Get(), root->RetrieveSypNamedObject("title"));
  EXPECT_EQ(deepTitle.Get(), body->RetrieveSypNamedObject("title"));
  EXPECT_EQ(value.Get(), root->TryRetrieveSypNamedObject("value"));
  EXPECT_EQ(root.Get(), value->GetSYPParent()->GetSYPParent());
  EXPECT_EQ(nullptr, title->TryRetrieveSypNamedObject("title"));  // itself is not searched
}

TEST_F(ZorVidCtlTreeTest, RetrieveReportsAMissingNameTryRetrieveDoesNot) {
  // One capture serves both halves of the test. It has to be seen empty before the first Retrieve
  // call, because its reports add up.
  ZorCheckCapture checks;
  EXPECT_EQ(nullptr, root->TryRetrieveSypNamedObject("missing"));
  EXPECT_EQ(nullptr, root->TryRetrieveSypNamedObject(""));
  EXPECT_TRUE(checks.Reports().empty());

  EXPECT_EQ(nullptr, root->RetrieveSypNamedObject("missing"));
  // The value control has no children, so even a name that exists elsewhere in the tree is missing
  // from here. The report gives the class and name of the control where the search began.
  EXPECT_EQ(nullptr, value->RetrieveSypNamedObject("title"));
  EXPECT_EQ((std::vector<std::string>{
                "named object \"missing\" not found below ZorVidCtl \"root\"",
                "named object \"title\" not found below ZorVidCtlTweakerint \"value\""}),
            checks.Texts());
}

TEST_F(ZorVidCtlTreeTest, ChildrenMoveBetweenParentsAndCyclesAreRefused) {
  // The value still belongs to body here. AddChild takes it away from the old parent first, so
  // body drops from two children to one and the count stays at 2 instead of growing to 3.
  EXPECT_EQ(S_OK, header->AddChild(value));
  EXPECT_EQ(header.Get(), value->GetParent());
  EXPECT_EQ(1, body->GetChildCount());
  EXPECT_EQ(2u, value->RefCount());  // ours and the new parent's

  ZorCheckCapture checks;
  // Root is an ancestor of title. Accepting it would close the ring root, header, title, root, in
  // which parents keep each other alive through their references and a search downwards finds no
  // end.
  EXPECT_EQ(E_INVALIDARG, title->AddChild(root));
  EXPECT_EQ(E_INVALIDARG, root->AddChild(root));
  EXPECT_EQ(E_FAIL, root->RemoveChild(title));  // a grandchild
  EXPECT_EQ(E_INVALIDARG, root->AddChild(nullptr));
  // The four reports come in the order of the calls. The null child is reported by the bare
  // parameter name, so renaming that parameter changes the expected text.
  EXPECT_EQ(
      (std::vector<std::string>{"a ZorVidCtl cannot become a child of itself or of its descendant",
                                "a ZorVidCtl cannot become a child of itself or of its descendant",
                                "a ZorVidCtl to remove is no child of this ZorVidCtl", "ipChild"}),
      checks.Texts());
  // The refusals must leave the links as they were, with root still on top and title still below
  // header.
  EXPECT_EQ(nullptr, root->GetParent());
  EXPECT_EQ(header.Get(), title->GetParent());
}

TEST_F(ZorVidCtlTreeTest, ChildOutlivingItsParentForgetsIt) {
  // A second counted reference keeps title alive when its parent goes.
  ZorVidCtl_var keptTitle = title;
  root = nullptr;
  // Releasing root has already dropped the tree's reference to header, so this one is the last and
  // header is destroyed. It has to clear the parent link of title on the way, or GetParent would
  // return a dead control.
  header = nullptr;
  EXPECT_EQ(nullptr, keptTitle->GetParent());
  EXPECT_EQ(nullptr, keptTitle->GetSYPParent());
}

// ---- delayed destruction ---------------------------------------------------------------------

TEST_F(ZorVidCtlTreeTest, DelayedDestructionWaitsForTheIdlePoint) {
  // Weak references tell whether the controls still exist without keeping them alive.
  ZorWeakRef<ZorVidCtl> weakHeader(header.Get()), weakTitle(title.Get());
  // Uncounted, and usable after the next lines only because first root and then the pending
  // request keep header alive.
  ZorVidCtl* raw = header.Get();
  header = nullptr;
  title = nullptr;  // the tree holds them now

  raw->RequestDelayedDestruction();
  raw->RequestDelayedDestruction();  // once is enough
  // The request takes the control out of the tree at once; only its destruction waits.
  EXPECT_EQ(nullptr, root->TryRetrieveSypNamedObject("header"));
  EXPECT_EQ(nullptr, raw->GetParent());
  EXPECT_NE(nullptr, weakHeader.Get());  // alive until the idle point

  // Counts requests, not destroyed controls: title dies too, since header held its last reference,
  // yet the result is 1. It also shows that the repeated request was queued once.
  EXPECT_EQ(1, ZorVidCtl::ProcessDelayedDestructions());
  EXPECT_EQ(nullptr, weakHeader.Get());
  EXPECT_EQ(nullptr, weakTitle.Get());
  EXPECT_EQ(0, ZorVidCtl::ProcessDelayedDestructions());
  EXPECT_EQ(1, root->GetChildCount());
}

// Dispatch is still working on the control when the handler asks for its end. Immediate
// destruction would leave the rest of the handler and of Dispatch running on a dead object.
TEST(ZorVidCtlDelayedDestruction, ControlMayAskFromInsideItsOwnHandler) {
  ZorVidCtl_var root = Named("root");
  ZorVidCtl* generated = new ZorVidCtl;  // created for the root, which takes it over
  root->AddChild(generated);
  // Has to come after AddChild. Until root holds its own reference, the creator's is the only one,
  // and releasing it would destroy the control.
  generated->Release();
  ZorSYPEvent* event = ZorVidEventFactory::NewEvent("Dismiss", 0, ZorSYPEventArgs::MetaObject(),
                                                    ZorVidCtl::MetaObject());
  int calls = 0;
  generated->AddHandler(
      event,
      ZorSYPEventHandler(generated, [&](ZorBaseUnknown& iSelf, ZorBaseUnknown*, ZorSYPEventArgs*) {
        static_cast<ZorVidCtl&>(iSelf).RequestDelayedDestruction();
        ++calls;
      }));
  ZorWeakRef<ZorVidCtl> weak(generated);
  // The arguments are still in scope at the last check on weak, so they must not hold a counted
  // reference to generated. Otherwise the control would survive ProcessDelayedDestructions.
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(event, generated));
  EXPECT_EQ(1, generated->Dispatch(args));
  EXPECT_EQ(1, calls);
  EXPECT_NE(nullptr, weak.Get());
  EXPECT_EQ(0, root->GetChildCount());
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, weak.Get());

  // A control without a parent hands over its creator's reference.
  ZorVidCtl* dialog = new ZorVidCtl;
  ZorWeakRef<ZorVidCtl> weakDialog(dialog);
  dialog->RequestDelayedDestruction();
  EXPECT_NE(nullptr, weakDialog.Get());
  EXPECT_EQ(1, ZorVidCtl::ProcessDelayedDestructions());
  EXPECT_EQ(nullptr, weakDialog.Get());
}

// ---- style sheets and resources --------------------------------------------------------------

TEST(ZorVidCtlStyle, SheetNamesArePlainFileNames) {
  ZorVidCtl_var ctl = ZorAdopt(new ZorVidCtl);
  EXPECT_EQ(S_OK, ctl->SetCustomStyle("ZorDbsLegendTableLayoutVID.sypstyle", "Std", ""));
  // Both kinds of slash are refused whatever the platform, and so is "..", which contains no
  // separator at all.
  const char* refused[] = {"../x.sypstyle", "sub/x.sypstyle", "/etc/x.sypstyle", "..\\x.sypstyle",
                           ".."};
  for (const char* file : refused) {
    // Created anew for each name, so the list compared below holds one report and nothing from
    // earlier rounds.
    ZorCheckCapture checks;
    EXPECT_EQ(E_INVALIDARG, ctl->SetCustomStyle(file, "Other", ""));
    EXPECT_EQ((std::vector<std::string>{
                  std::string("style sheet refused, a file name without a path is expected: \"") +
                  file + "\""}),
              checks.Texts());
    // A refused sheet must not change half of the style: the sheet and the style name both keep
    // their earlier values, although "Other" was a usable name.
    EXPECT_EQ("ZorDbsLegendTableLayoutVID.sypstyle", ctl->GetStyleSheet());
    EXPECT_EQ("Std", ctl->GetStyleName());
  }
  EXPECT_EQ(S_OK, ctl->SetCustomStyle("ZorDbsPlusAndLabelLineVID.sypstyle", "Default", ""));
  EXPECT_EQ("Default", ctl->GetStyleName());
}

TEST(ZorVidCtlResources, NameChainEndsWithTheControlBase) {
  ZorVidCtl_var ctl = ZorAdopt(new ZorVidCtl);
  ZorVidCtlTweakerint_var tweaker = ZorAdopt(new ZorVidCtlTweakerint);
  const struct {
    ZorVidCtl* control;
    int i;
    const char* expected;
  } cases[] = {
      {ctl, -1, "ZorVidCtl"},
      {ctl, 0, "ZorVidCtl"},
      {ctl, 1, ""},
      {tweaker, -3, "ZorVidCtlTweakerint"},
      {tweaker, 0, "ZorVidCtlTweakerint"},
      {tweaker, 1, "ZorVidCtl"},
      {tweaker, 2, ""},
  };
  // Index 0 gives the control's own class and each step up gives a base: for the tweaker, 1 is
  // ZorVidCtl and 2 is past the end and empty. Negative indexes count as 0, so -3 gives the same
  // name as 0.
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, c.control->GetResourceFilename(c.i).Std())
        << c.control->ClassName() << " " << c.i;
}

}  // namespace

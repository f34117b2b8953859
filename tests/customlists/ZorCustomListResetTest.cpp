/*
 * Checks two things: that resetting custom lists brings back what the administrator stored, and
 * that a repository subscriber turns a modification notification into a list of names. The reset
 * tests store lists through the toolbox, as administrator or as user, call ResetCustomLists and
 * then read the raw keys back. The subscriber tests write an attribute or dispatch a hand-made
 * notification, then look at the calls a recording subscriber collected.
 */
#include <gtest/gtest.h>

#include "ZorDbsRepositorySubscriber.h"
#include "ZorDbsServices.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

class ZorCustomListReset : public ZorSettingsTest {
 protected:
  ZorSettingRepository& Rep() { return *ZorSettingRepository::GetRepository("DraftingOptions"); }

  // The title depends on the key alone and the tag goes into the single value, so the value tells
  // who stored it: key "A" with tag "admin" gives "title A" and "admin A". A failed ASSERT leaves
  // only this helper, not the calling test.
  void StoreLists(std::initializer_list<const char*> iKeys, const char* iTag = "user") {
    ZorListValZorBaseUnknown_var lists;
    for (const char* key : iKeys) {
      ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
      list->_sSettingKey = key;
      list->_sName = std::string("title ") + key;
      list->_lstValues.Append(std::string(iTag) + " " + key);
      lists.Append(list.Get());
    }
    ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists));
  }

  // Stores lists as an administrator of level 0 and comes back as the user.
  void AdministerLists(std::initializer_list<const char*> iKeys) {
    AddAdminLevel();
    ZorSettingEnvironment::SetAdminLevel(0);
    Reload();
    StoreLists(iKeys, "admin");
    // Must happen while level 0 is still current, so that the lists are there for the user after
    // the switch to -1 and the Reload.
    ASSERT_EQ(S_OK, Rep().SaveRepository());
    ZorSettingEnvironment::SetAdminLevel(-1);
    Reload();
  }

  // Asks for the key's info instead of reading it, so it works for text keys and for the unsigned
  // "_Size" keys alike.
  bool Exists(const std::string& iKey) {
    ZorSettingInfo info;
    return SUCCEEDED(Rep().GetInfo(iKey.c_str(), &info));
  }

  // Two slots are enough because StoreLists gives a list one value: the title comes first, the
  // value second, as in "title A|admin A".
  std::string Title(const char* iKey) {
    ZorUnicodeString content[2];
    Rep().ReadSetting(iKey, content, 2);
    return content[0].Std() + "|" + content[1].Std();
  }
};

TEST_F(ZorCustomListReset, RemainingListsGetAdministeredContentAndDroppedOnesAreDeleted) {
  AdministerLists({"A", "C"});
  StoreLists({"A", "B", "C"});  // the user's own set, with other values
  EXPECT_EQ("title A|user A", Title("A"));

  ZorDbsServices::ResetCustomLists("DraftingOptions");
  unsigned count = 0;
  EXPECT_EQ(1, Rep().ReadSetting("CustomListUUID_Size", &count));
  // The administered set holds A and C. B was stored by the user alone, so both of its keys have
  // to go.
  EXPECT_EQ(2u, count);
  EXPECT_EQ("title A|admin A", Title("A"));
  EXPECT_TRUE(Exists("C") && Exists("C_Size"));
  EXPECT_FALSE(Exists("B"));
  EXPECT_FALSE(Exists("B_Size"));
}

TEST_F(ZorCustomListReset, EmptyAdministeredSetDeletesEveryList) {
  // The level is added but nothing is stored in it, which makes the administered set empty.
  AddAdminLevel();
  StoreLists({"A", "B"});
  ZorDbsServices::ResetCustomLists("DraftingOptions");
  for (const char* key : {"A", "A_Size", "B", "B_Size"}) EXPECT_FALSE(Exists(key)) << key;
  unsigned count = 9;
  EXPECT_EQ(1, Rep().ReadSetting("CustomListUUID_Size", &count));
  EXPECT_EQ(0u, count);
}

TEST_F(ZorCustomListReset, NoListsBeforeAdministeredOneIsRestored) {
  AdministerLists({"D"});
  // A user count of 0 takes D out of the user's set while its own keys stay, so the user's set
  // cannot tell the reset about D.
  unsigned zero = 0;
  Rep().WriteSetting("CustomListUUID_Size", &zero);
  ZorUnicodeString changed[] = {"mine", "x"};
  Rep().WriteSetting("D", changed, 2);

  ZorDbsServices::ResetCustomLists("DraftingOptions");
  EXPECT_EQ("title D|admin D", Title("D"));
  EXPECT_TRUE(Exists("D_Size"));
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ZorCustomListReset, MissingRepositoryOrCountStopsWithReport) {
  ZorDbsServices::ResetCustomLists("NoSuchOptions");
  // Reports accumulate over both calls, so back() picks the latest; its text is the source of the
  // failed check.
  EXPECT_EQ("pSetRep", checks.Texts().back());
  ZorDbsServices::ResetCustomLists("ZorPavToolsOptions");  // holds no custom lists
  EXPECT_EQ("1 == pSetRep->ReadSetting(\"CustomListUUID_Size\", &countBefore, 1)",
            checks.Texts().back());
}

class ZorTestSubscriber : public ZorDbsRepositorySubscriber {
 public:
  ZorTestSubscriber() : ZorDbsRepositorySubscriber("DraftingOptions") {}
  void OnRepositoryModified(const ZorListValZorString& iNames) override {
    // One entry is added for each notification, even without names, so an empty list can be told
    // from no call at all.
    calls.push_back(std::vector<std::string>());
    for (const ZorString& n : iNames) calls.back().push_back(n.Std());
  }
  std::vector<std::vector<std::string>> calls;
};

TEST_F(ZorCustomListReset, SubscriberHearsRepositoryChanges) {
  ZorVar<ZorTestSubscriber> subscriber = ZorAdopt(new ZorTestSubscriber);
  EXPECT_STREQ("DraftingBaseSettings", ZorDbsRepositorySubscriber::MetaObject()->Framework());
  int unit = 3;
  ZorSysSettingRepository::GetRepository("DraftingOptions")->WriteAttr("DrwPaperLengthUnit", &unit);
  ASSERT_EQ(1u, subscriber->calls.size());
  EXPECT_EQ((std::vector<std::string>{"DrwPaperLengthUnit"}), subscriber->calls[0]);
}

struct NotifCase {
  const char* text;
  std::vector<std::string> names;
};

class ZorSubscriberParsing : public ZorSettingsTest,
                             public ::testing::WithParamInterface<NotifCase> {};

TEST_P(ZorSubscriberParsing, SplitsTabTerminatedNames) {
  ZorVar<ZorTestSubscriber> subscriber = ZorAdopt(new ZorTestSubscriber);
  ZorNotification_var notif = ZorAdopt(new ZorSettingNotif(GetParam().text));
  ZorCallbackManager::Instance().DispatchCallbacks(
      ZorSettingRepository::GetRepository("DraftingOptions"),
      ZorSettingRepository::Repository_Modified(), notif, nullptr);
  ASSERT_EQ(1u, subscriber->calls.size());
  EXPECT_EQ(GetParam().names, subscriber->calls[0]);
}

// A name counts only when a tab closes it, and an empty name ends the parsing. "A\tB\tC" gives A
// and B because C is not closed, and "A\t\tB\t" gives A alone.
INSTANTIATE_TEST_SUITE_P(Texts, ZorSubscriberParsing,
                         ::testing::Values(NotifCase{"A\tB\tC\t", {"A", "B", "C"}},
                                           NotifCase{"A\tB\tC", {"A", "B"}}, NotifCase{"\tA\t", {}},
                                           NotifCase{"A\t\tB\t", {"A"}}, NotifCase{"", {}}));

TEST_F(ZorCustomListReset, NotificationOfAnotherClassGivesEmptyList) {
  ZorVar<ZorTestSubscriber> subscriber = ZorAdopt(new ZorTestSubscriber);
  ZorNotification_var other = ZorAdopt(new ZorNotification);
  ZorCallbackManager::Instance().DispatchCallbacks(
      ZorSettingRepository::GetRepository("DraftingOptions"),
      ZorSettingRepository::Repository_Modified(), other, nullptr);
  ASSERT_EQ(1u, subscriber->calls.size());
  EXPECT_TRUE(subscriber->calls[0].empty());
}

}  // namespace

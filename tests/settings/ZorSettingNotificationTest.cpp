// Change notifications: one per change that took effect, naming exactly the changed keys.

#include <gtest/gtest.h>

#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSettingTestHelpers.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

// Checks that a settings change which takes effect sends one notification, and that anything
// refused or without effect sends none. A notification's text lists the changed keys, each
// followed by a tab. The fixture locks the title alignment at administrator level 0 and stays in
// user mode, so the actions meet both free and locked keys. A table of small actions runs with
// recorders on both views of "DraftingOptions", and the recorded texts are compared in order.
// Separate tests cover lock changes, a listener that writes again, and preferences.
class ZorSettingNotifications : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    ASSERT_NE(nullptr, ZorSysSettingRepository::GetRepository("DraftingOptions"));
    std::string level = AddAdminLevel();
    ZorWriteFile(level + "/DraftingOptions.json",
                 R"({"locked": ["DrwLegendTableTitleAlignment"],
                     "values": {"DrwLegendTableTitleAlignment": [2]}})");
    // Loads the level file just written; without it the repository opened above would not know the
    // lock.
    Reload();
    checks.Clear();
  }
  // Being static lets the listener lambda further down call this without capturing the fixture.
  static ZorSysSettingRepository& Sys() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  static ZorSettingRepository& Set() {
    return *ZorSettingRepository::GetRepository("DraftingOptions");
  }
};

struct NotifCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and have to look
  // the repository up by name.
  void (*action)();
  // One string per notification, in the order they are sent; an empty list means silence.
  std::vector<std::string> expected;
};

// Drops the result of WriteAttr, because the tests judge a write by the notifications or the value
// that follow.
void WriteUnit(int iValue) {
  ZorSysSettingRepository::GetRepository("DraftingOptions")
      ->WriteAttr("DrwPaperLengthUnit", &iValue);
}

// The result is compared with the value shown before: writing 1 over the default 1 is silent,
// writing 5 is heard.
const NotifCase kNotifCases[] = {
    {"a changed value", [] { WriteUnit(5); }, {"DrwPaperLengthUnit\t"}},
    {"a value equal to the default", [] { WriteUnit(1); }, {}},
    {"the same value twice",
     [] {
       WriteUnit(5);
       WriteUnit(5);
     },
     {"DrwPaperLengthUnit\t"}},
    {"a new array key and its same values again",
     [] {
       const unsigned colour[] = {1, 2, 3};
       ZorSysSettingRepository::GetRepository("DraftingOptions")->WriteAttr("Colour", colour, 3);
       // The repeat goes through the other view, so the single text also shows that the two views
       // share their values.
       ZorSettingRepository::GetRepository("DraftingOptions")->WriteSetting("Colour", colour, 3);
     },
     {"Colour\t"}},
    {"a write refused by a lock",
     [] {
       // The level holds 2 under a lock, so this 3 would be a change if the write were let
       // through.
       const unsigned right = 3;
       ZorSysSettingRepository::GetRepository("DraftingOptions")
           ->WriteAttr("DrwLegendTableTitleAlignment", &right);
     },
     {}},
    {"a write of another type",
     [] {
       const double unit = 5;
       ZorSysSettingRepository::GetRepository("DraftingOptions")
           ->WriteAttr("DrwPaperLengthUnit", &unit);
     },
     {}},
    {"a write with a checking error",
     [] {
       const int unit = 5;
       // The last argument is the number of values, and 0 is refused although 5 would have been a
       // change.
       ZorSysSettingRepository::GetRepository("DraftingOptions")
           ->WriteAttr("DrwPaperLengthUnit", &unit, 0);
     },
     {}},
    {"a deleted value",
     [] {
       // Two equal texts are expected: one for going from 1 to 5, one for the deletion that brings
       // 1 back.
       WriteUnit(5);
       ZorSettingRepository::GetRepository("DraftingOptions")->DelAttribute("DrwPaperLengthUnit");
     },
     {"DrwPaperLengthUnit\t", "DrwPaperLengthUnit\t"}},
    {"a delete with no value to remove",
     [] {
       ZorSettingRepository::GetRepository("DraftingOptions")->DelAttribute("DrwPaperLengthUnit");
     },
     {}},
    {"a reset of several keys",
     [] {
       WriteUnit(5);
       const double height = 0.02;
       ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
       rep->WriteAttr("DrwLegendTableTitleHeight", &height);
       // The two writes are heard separately, then the reset sends one text for both keys. That
       // text follows this array, height before unit, and not the order of the writes. The locked
       // alignment and "standard", which was not written here, are left out and do not stop the
       // unit from being reset.
       const char* keys[] = {"DrwLegendTableTitleHeight", "DrwLegendTableTitleAlignment",
                             "standard", "DrwPaperLengthUnit"};
       rep->ResetToAdminValues(keys, 4);
     },
     {"DrwPaperLengthUnit\t", "DrwLegendTableTitleHeight\t",
      "DrwLegendTableTitleHeight\tDrwPaperLengthUnit\t"}},
    {"a reset that changes nothing",
     [] {
       const char* keys[] = {"DrwPaperLengthUnit", "standard"};
       ZorSettingRepository::GetRepository("DraftingOptions")->ResetToAdminValues(keys, 2);
     },
     {}},
    {"a save and a reload",
     [] {
       ZorSettingRepository::GetRepository("DraftingOptions")->SaveRepository();
       ZorSettingEnvironment::Reload();
     },
     {}},
};

class ZorSettingNotificationCases : public ZorSettingNotifications,
                                    public ::testing::WithParamInterface<NotifCase> {};

TEST_P(ZorSettingNotificationCases, ExactlyTheChangedKeysAreNamed) {
  // Recorders are attached after SetUp and before the action, so loading the level file is not
  // heard. Both views must report the same texts, whichever one the action used.
  ZorNotificationRecorder onSet(&Set());
  ZorNotificationRecorder onSys(&Sys());
  GetParam().action();
  EXPECT_EQ(GetParam().expected, onSet.texts) << GetParam().name;
  EXPECT_EQ(GetParam().expected, onSys.texts) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSettingNotificationCases, ::testing::ValuesIn(kNotifCases));

// The key starts out locked at level 0. The first Unlock and the final Lock change it, the second
// Unlock does not, which makes two texts from three calls.
TEST_F(ZorSettingNotifications, LockChangesAreNotifiedToTheAdministrator) {
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorNotificationRecorder heard(&Set());
  ZorSettingInfo info;
  ASSERT_EQ(S_OK, Set().GetInfo("DrwLegendTableTitleAlignment", &info));
  ASSERT_EQ(S_OK, info.Unlock());
  ASSERT_EQ(S_OK, info.Unlock());
  ASSERT_EQ(S_OK, info.Lock());
  EXPECT_EQ((std::vector<std::string>{"DrwLegendTableTitleAlignment\t",
                                      "DrwLegendTableTitleAlignment\t"}),
            heard.texts);
}

// Writing 2 calls the listener, which notes 2 and writes 3; that calls it again from inside the
// first call, where it notes 3 and stops. The value is noted before the nested write, otherwise
// the order would be 3, 2.
TEST_F(ZorSettingNotifications, ListenerSeesTheNewValueAndMayWriteAgain) {
  std::vector<int> seen;
  ZorCallbackId id = ZorCallbackManager::Instance().AddCallback(
      &Set(), ZorSettingRepository::Repository_Modified(),
      [&seen](const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId) {
        int unit = 0;
        Sys().ReadAttr("DrwPaperLengthUnit", &unit);
        seen.push_back(unit);
        // A listener that corrects the value: the nested change is heard too, then it settles.
        if (unit == 2) WriteUnit(3);
      });
  WriteUnit(2);
  // The listener holds a reference to the local seen, so it must be removed before this test
  // returns.
  ZorCallbackManager::Instance().RemoveCallback(id);
  EXPECT_EQ((std::vector<int>{2, 3}), seen);
  int unit = 0;
  Sys().ReadAttr("DrwPaperLengthUnit", &unit);
  EXPECT_EQ(3, unit);
}

TEST_F(ZorSettingNotifications, PreferencesNotifyTheirView) {
  ZorSysPreferenceRepository* prefs =
      ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
  ZorNotificationRecorder heard(prefs);
  ZorNotificationRecorder settings(&Set());
  ZorUnicodeString titles[] = {"Sizes", "Colours"};
  ASSERT_EQ(1, prefs->WritePreference("DrwBOM_CustomLists", titles, 2));
  // Two titles written under one key make one notification, and the settings repository hears
  // nothing of it.
  EXPECT_EQ((std::vector<std::string>{"DrwBOM_CustomLists\t"}), heard.texts);
  EXPECT_TRUE(settings.texts.empty());
}

}  // namespace

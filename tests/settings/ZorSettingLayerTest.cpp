// Administrator levels, locks and their codes, resets and deletions.

#include <gtest/gtest.h>

#include <cstdio>

#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSettingTestHelpers.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

// The layers hold different numbers for this key: 1 declared, 3 and 5 in the level files, 7 for
// the user, 9 for a new write. The number read back therefore tells which layer answered.
const char kUnit[] = "DrwPaperLengthUnit";  // int, declared default 1

// Level files, by what they hold for the paper unit.
const char kValue3[] = R"({"values": {"DrwPaperLengthUnit": [3]}})";
const char kValue3Locked[] =
    R"({"locked": ["DrwPaperLengthUnit"], "values": {"DrwPaperLengthUnit": [3]}})";
const char kValue5[] = R"({"values": {"DrwPaperLengthUnit": [5]}})";
const char kValue5Locked[] =
    R"({"locked": ["DrwPaperLengthUnit"], "values": {"DrwPaperLengthUnit": [5]}})";
// A lock with no value beside it: the key is frozen at whatever the levels above supply, 3 when
// level 0 holds kValue3.
const char kLockedOnly[] = R"({"locked": ["DrwPaperLengthUnit"]})";
const char kUser7[] = R"({"values": {"DrwPaperLengthUnit": [7]}})";

// Fixture with two administrator levels above one user, each with its own DraftingOptions.json. A
// test puts text in the files with Files(), picks the layer to edit with Mode(), then looks at the
// result with Unit() and Code().
class ZorSettingLayers : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    ASSERT_NE(nullptr, ZorSysSettingRepository::GetRepository("DraftingOptions"));
    _level[0] = AddAdminLevel();
    _level[1] = AddAdminLevel();
    // Cleared last, so that tests comparing the reports see only what they caused themselves.
    checks.Clear();
  }

  // Writes the files of the two levels and of the user ("" for none) and reloads.
  void Files(const char* iLevel0, const char* iLevel1, const char* iUser) {
    const char* contents[] = {iLevel0, iLevel1, iUser};
    const std::string paths[] = {LevelFile(0), LevelFile(1), UserFile()};
    // An empty string skips the write; it neither empties nor removes a file that is already
    // there. A test calling Files() more than once must remove the old files first.
    for (int i = 0; i < 3; ++i)
      if (*contents[i]) ZorWriteFile(paths[i], contents[i]);
    Reload();
  }
  std::string LevelFile(int iLevel) const { return _level[iLevel] + "/DraftingOptions.json"; }
  std::string UserFile() const { return userDir.File("DraftingOptions.json"); }

  // -1 edits as the user, 0 and 1 as that administrator level. The mode decides which layer is
  // written, reset and saved, and also which layers a read takes into account.
  void Mode(int iLevel) { ZorSettingEnvironment::SetAdminLevel(iLevel); }

  // Sys() and Set() fetch repositories by the same name. The tests write through one and listen or
  // reset through the other, so they depend on both seeing the same values.
  ZorSysSettingRepository& Sys() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  ZorSettingRepository& Set() { return *ZorSettingRepository::GetRepository("DraftingOptions"); }

  int Unit() {
    // No layer holds -100, so a read that leaves the variable alone cannot pass for a real value.
    int unit = -100;
    EXPECT_EQ(1, Sys().ReadAttr(kUnit, &unit));
    return unit;
  }
  // Takes a fresh info on every call, so the code reflects the mode and locks of that moment. The
  // '?' is no lock code and shows up if GetLock() stores nothing.
  char Code(const char* iKey = kUnit) {
    ZorSettingInfo info;
    char code = '?';
    EXPECT_EQ(S_OK, Set().GetInfo(iKey, &info, 0)) << iKey;
    EXPECT_EQ(S_OK, info.GetLock(code));
    return code;
  }

  std::string _level[2];
};

struct LockCase {
  const char* name;
  const char* level0;
  const char* level1;
  const char* user;
  int mode;  // -1 for the user, else the administrator level
  // Lower case for the user, upper case for an administrator. 'v' and 'V' are free, 'r' and 'R'
  // locked by a level above. The letter o changes meaning: 'o' is an administrator's value the
  // user may override, 'O' the administrator's own lock.
  char code;
  // The value seen before the write, and still expected after a refused one.
  int read;
  int write;  // what writing 9 answers
};

// A user sees his own value first, then level 1, then level 0, then the default, unless a lock
// stops the search. With 3 locked at level 0 and 5 locked at level 1, the upper lock wins and 3 is
// read. An administrator sees neither the user's value nor the levels below: level 1 over kUser7
// with nothing else reads the default 1.
const LockCase kLockCases[] = {
    {"user, nothing administered", "", "", "", -1, 'v', 1, 1},
    {"user, open value at level 0", kValue3, "", "", -1, 'o', 3, 1},
    {"user, own value over an open one", kValue3, "", kUser7, -1, 'o', 7, 1},
    {"user, level 1 over level 0", kValue3, kValue5, "", -1, 'o', 5, 1},
    {"user, locked at level 0", kValue3Locked, "", kUser7, -1, 'r', 3, -1},
    {"user, locked at level 1 without a value there", kValue3, kLockedOnly, kUser7, -1, 'r', 3, -1},
    {"user, locked at level 1 with its value", kValue3, kValue5Locked, kUser7, -1, 'r', 5, -1},
    {"user, locked at both levels: level 0 rules", kValue3Locked, kValue5Locked, "", -1, 'r', 3,
     -1},
    {"admin 0, free", kValue3, kValue5, kUser7, 0, 'V', 3, 1},
    {"admin 0, own lock", kValue3Locked, "", "", 0, 'O', 3, 1},
    {"admin 0, a lock below is not seen", kValue3, kValue5Locked, "", 0, 'V', 3, 1},
    {"admin 1, locked above", kValue3Locked, kValue5, "", 1, 'R', 3, -1},
    {"admin 1, own lock", kValue3, kValue5Locked, kUser7, 1, 'O', 5, 1},
    {"admin 1, inherits level 0", kValue3, "", kUser7, 1, 'V', 3, 1},
    {"admin 1, default", "", "", kUser7, 1, 'V', 1, 1},
};

class ZorSettingLockCodes : public ZorSettingLayers,
                            public ::testing::WithParamInterface<LockCase> {};

// Checks the code and value of the starting state, tries to write 9, then saves and compares the
// three files with what was put there.
TEST_P(ZorSettingLockCodes, CodeValueAndWriteFollowTheLayers) {
  const LockCase& c = GetParam();
  Files(c.level0, c.level1, c.user);
  Mode(c.mode);
  EXPECT_EQ(c.code, Code()) << c.name;
  EXPECT_EQ(c.read, Unit()) << c.name;

  // Created after the reload, so that it counts the write alone. No row starts at 9, so an
  // accepted write is a real change and must give exactly one notification.
  ZorNotificationRecorder heard(&Set());
  const int nine = 9;
  EXPECT_EQ(c.write, Sys().WriteAttr(kUnit, &nine)) << c.name;
  EXPECT_EQ(c.write == 1 ? 9 : c.read, Unit()) << c.name;
  EXPECT_EQ(c.write == 1 ? 1u : 0u, heard.texts.size()) << c.name;

  // Only the layer being edited reaches its file.
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  const std::string files[] = {LevelFile(0), LevelFile(1), UserFile()};
  const char* before[] = {c.level0, c.level1, c.user};
  // Index in files[]: the user's mode -1 maps to 2, levels 0 and 1 map to themselves.
  const int edited = c.mode < 0 ? 2 : c.mode;
  for (int i = 0; i < 3; ++i) {
    // Untouched files are compared as whole text. The constants are laid out differently from what
    // a save produces, so even a rewrite with the same values would be noticed. For a layer
    // without a file the expected text is empty.
    if (i == edited && c.write == 1)
      EXPECT_NE(std::string::npos, ZorReadFile(files[i]).find("\"DrwPaperLengthUnit\": [9]"))
          << c.name << ": " << files[i];
    else
      EXPECT_EQ(before[i], ZorReadFile(files[i])) << c.name << ": " << files[i];
  }
  EXPECT_TRUE(checks.Reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSettingLockCodes, ::testing::ValuesIn(kLockCases));

TEST_F(ZorSettingLayers, AdministratorLocksAndUnlocksLive) {
  Mode(0);
  // Listens through the whole test, so the counts below add up over the mode changes.
  ZorNotificationRecorder heard(&Sys());
  ZorSettingInfo info;
  ASSERT_EQ(S_OK, Sys().GetInfo(kUnit, &info));
  char code = 0;
  EXPECT_EQ(S_OK, info.GetLock(code));
  EXPECT_EQ('V', code);

  EXPECT_EQ(S_OK, info.Lock());
  EXPECT_EQ(S_OK, info.GetLock(code));
  EXPECT_EQ('O', code);
  EXPECT_EQ(S_OK, info.Lock());  // already locked: nothing changes
  // One text for two Lock() calls. A text is the changed keys, each followed by a tab.
  EXPECT_EQ((std::vector<std::string>{"DrwPaperLengthUnit\t"}), heard.texts);

  Mode(-1);
  EXPECT_EQ('r', Code());
  Mode(1);
  EXPECT_EQ('R', Code());
  ZorSettingInfo below;
  ASSERT_EQ(S_OK, Sys().GetInfo(kUnit, &below));
  EXPECT_EQ(E_FAIL, below.Unlock());  // level 1 cannot lift level 0's lock
  EXPECT_EQ(S_OK, below.GetLock(code));
  EXPECT_EQ('R', code);

  // Saving writes the layer being edited, so the mode must be back at 0 for the lock to reach
  // level 0's file. A lock without a value is saved with an empty "values" object.
  Mode(0);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_EQ("{\n  \"locked\": [\"DrwPaperLengthUnit\"],\n  \"values\": {}\n}\n",
            ZorReadFile(LevelFile(0)));
  EXPECT_EQ(S_OK, info.Unlock());
  EXPECT_EQ(S_OK, info.GetLock(code));
  EXPECT_EQ('V', code);
  // One text for the first Lock() and one for this Unlock(); the repeated Lock() and the refused
  // Unlock() added none.
  EXPECT_EQ(2u, heard.texts.size());
  Mode(-1);
  EXPECT_EQ('v', Code());
}

TEST_F(ZorSettingLayers, LockAndUnlockRefusedOutsideTheAdministratorsReach) {
  ZorSettingInfo empty;
  // A failing GetLock() must leave the caller's variable as it was, hence a start value that is no
  // lock code.
  char code = 'x';
  EXPECT_EQ(E_FAIL, empty.GetLock(code));
  EXPECT_EQ('x', code);
  EXPECT_EQ(E_FAIL, empty.Lock());
  EXPECT_EQ(E_FAIL, empty.Unlock());

  ZorSettingInfo info;
  ASSERT_EQ(S_OK, Set().GetInfo(kUnit, &info));
  EXPECT_EQ(E_FAIL, info.Lock());  // users lock nothing
  EXPECT_EQ('v', Code());

  ZorSysPreferenceRepository* prefs =
      ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
  unsigned n = 1;
  ASSERT_EQ(1, prefs->WritePreference("NbCustomLists", &n));
  ZorSettingInfo pref;
  ASSERT_EQ(S_OK, prefs->GetInfo("NbCustomLists", &pref));
  // Administrator mode matters here: as a user, Lock() would fail anyway and prove nothing about
  // preferences.
  Mode(0);
  EXPECT_EQ(E_FAIL, pref.Lock());  // preferences have no administrator

  EXPECT_EQ(E_FAIL, Set().GetInfo("NoSuchKey", &info));
  EXPECT_EQ(E_FAIL, Set().GetInfo(kUnit, nullptr));
  EXPECT_EQ(E_FAIL, Set().GetInfo(nullptr, &info));

  // A level that does not exist edits nothing.
  Mode(2);
  const int four = 4;
  EXPECT_EQ(-1, Sys().WriteAttr(kUnit, &four));
  EXPECT_EQ(E_FAIL, Sys().SaveRepository());
  // The whole list is compared: the failed save reports once, the refused write not at all.
  EXPECT_EQ((std::vector<std::string>{
                "\"DraftingOptions\" cannot be saved: administrator level 2 does not exist"}),
            checks.Texts());
}

TEST_F(ZorSettingLayers, UserValueIsKeptUnderALockAndComesBackOnUnlock) {
  const int seven = 7, three = 3, nine = 9;
  ASSERT_EQ(1, Sys().WriteAttr(kUnit, &seven));
  ASSERT_EQ(S_OK, Sys().SaveRepository());

  Mode(0);
  ASSERT_EQ(1, Sys().WriteAttr(kUnit, &three));
  ZorSettingInfo info;
  ASSERT_EQ(S_OK, Sys().GetInfo(kUnit, &info));
  ASSERT_EQ(S_OK, info.Lock());
  ASSERT_EQ(S_OK, Sys().SaveRepository());

  Mode(-1);
  // Reloading makes the checks below rest on the saved files, not on what the writes left in
  // memory.
  Reload();
  EXPECT_EQ(3, Unit());
  {
    ZorNotificationRecorder heard(&Set());
    EXPECT_EQ(-1, Sys().WriteAttr(kUnit, &nine));
    EXPECT_EQ(-1, Sys().DelAttribute(kUnit));
    const char* keys[] = {kUnit};
    EXPECT_EQ(E_FAIL, Sys().ResetToAdminValues(keys, 1));
    EXPECT_TRUE(heard.texts.empty());
  }
  EXPECT_EQ(3, Unit());
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  // The save must write the user's own 7, not the 3 he sees under the lock, or his value would be
  // lost.
  EXPECT_NE(std::string::npos, ZorReadFile(UserFile()).find("7"));

  Mode(0);
  ASSERT_EQ(S_OK, Sys().GetInfo(kUnit, &info));
  ZorNotificationRecorder heard(&Set());
  ASSERT_EQ(S_OK, info.Unlock());
  Mode(-1);
  // The 7 shows again without a reload. Level 0 still holds 3, now unlocked, so the code is 'o'
  // and not 'v'.
  EXPECT_EQ(7, Unit());
  EXPECT_EQ('o', Code());
  EXPECT_EQ((std::vector<std::string>{"DrwPaperLengthUnit\t"}), heard.texts);
}

TEST_F(ZorSettingLayers, ResetDropsTheUsersValuesOnly) {
  Files(kValue3, "", "");
  const int seven = 7;
  const double height = 0.02;
  ASSERT_EQ(1, Sys().WriteAttr(kUnit, &seven));
  ASSERT_EQ(1, Sys().WriteAttr("DrwLegendTableTitleHeight", &height));
  ASSERT_EQ(S_OK, Sys().SaveRepository());

  ZorNotificationRecorder heard(&Set());
  // The second key has no user value and the third is unknown. Neither makes the reset fail, and
  // neither appears in the notification, which names the two changed keys in one text.
  const ZorString keys[] = {kUnit, "DrwLegendTableTitleAlignment", "NoSuchKey",
                            "DrwLegendTableTitleHeight"};
  EXPECT_EQ(S_OK, Set().ResetToAdminValues(keys, 4));
  EXPECT_EQ(3, Unit());
  double read = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableTitleHeight", &read));
  EXPECT_DOUBLE_EQ(0.01, read);
  EXPECT_EQ((std::vector<std::string>{"DrwPaperLengthUnit\tDrwLegendTableTitleHeight\t"}),
            heard.texts);

  // The default is not written in the user's place: the file forgets both keys.
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_EQ("{\n  \"values\": {}\n}\n", ZorReadFile(UserFile()));

  // A second reset changes nothing and says nothing.
  EXPECT_EQ(S_OK, Set().ResetToAdminValues(keys, 4));
  EXPECT_EQ(1u, heard.texts.size());
  EXPECT_EQ(S_OK, Set().ResetToAdminValues(static_cast<const ZorString*>(nullptr), 0));
  // A null array is accepted with a count of 0 but refused with a count of 2.
  EXPECT_EQ(E_FAIL, Set().ResetToAdminValues(static_cast<const ZorString*>(nullptr), 2));
}

TEST_F(ZorSettingLayers, ResetGoesOnPastALockedKeyAndFails) {
  Files(R"({"locked": ["DrwPaperLengthUnit"]})", "", "");
  const double height = 0.02;
  ASSERT_EQ(1, Sys().WriteAttr("DrwLegendTableTitleHeight", &height));
  // The locked key comes first on purpose: the second one returns to its default 0.01 only if the
  // loop carries on after the refusal.
  const char* keys[] = {kUnit, "DrwLegendTableTitleHeight"};
  EXPECT_EQ(E_FAIL, Sys().ResetToAdminValues(keys, 2));
  double read = 0;
  Sys().ReadAttr("DrwLegendTableTitleHeight", &read);
  EXPECT_DOUBLE_EQ(0.01, read);
}

// Level 1 drops its 5 and inherits 3 from level 0. The user's 7 is untouched, as the last read
// shows.
TEST_F(ZorSettingLayers, AdministratorResetDropsThatLevelsValue) {
  Files(kValue3, kValue5, kUser7);
  Mode(1);
  EXPECT_EQ(5, Unit());
  const char* keys[] = {kUnit};
  EXPECT_EQ(S_OK, Sys().ResetToAdminValues(keys, 1));
  EXPECT_EQ(3, Unit());
  Mode(-1);
  EXPECT_EQ(7, Unit());
}

// What the options window marks: an own value that differs from what a reset would show.
TEST_F(ZorSettingLayers, DiffersFromAdminValueComparesWithWhatAResetWouldShow) {
  // Values are compared, not mere presence: an own 1 over the default 1 does not differ. Under a
  // lock the user's 7 is hidden and the visible 3 is already the administrator's, so the answer is
  // false.
  const struct {
    const char* name;
    const char* level0;
    const char* user;
    int mode;
    bool differs;
  } cases[] = {
      {"no value of one's own", kValue3, "", -1, false},
      {"own value over the default", "", kUser7, -1, true},
      {"own value equal to the default", "", R"({"values": {"DrwPaperLengthUnit": [1]}})", -1,
       false},
      {"own value over an administrator's", kValue3, kUser7, -1, true},
      {"own value equal to the administrator's", kValue3,
       R"({"values": {"DrwPaperLengthUnit": [3]}})", -1, false},
      {"own value hidden under a lock", kValue3Locked, kUser7, -1, false},
      {"administrator's own value over the default", kValue5, kUser7, 0, true},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so "{}" is written where a layer is empty; Files() would leave
    // the previous case's file in place.
    ZorWriteFile(LevelFile(0), *c.level0 ? c.level0 : "{}");
    ZorWriteFile(UserFile(), *c.user ? c.user : "{}");
    Mode(c.mode);
    Reload();
    EXPECT_EQ(c.differs, Set().DiffersFromAdminValue(kUnit)) << c.name;
  }
  Mode(-1);
  Reload();
  EXPECT_FALSE(Set().DiffersFromAdminValue("NoSuchKey"));
  EXPECT_FALSE(Set().DiffersFromAdminValue(nullptr));
}

TEST_F(ZorSettingLayers, DeletingRemovesTheCurrentLayersValue) {
  // "Shared" is given with its type beside its value, unlike the paper unit, which is declared and
  // needs only the value.
  Files(R"({"values": {"Shared": {"type": "int", "value": [2]}}})", "", "");
  const int seven = 7, eight = 8;
  ASSERT_EQ(1, Sys().WriteAttr(kUnit, &seven));
  ASSERT_EQ(1, Sys().WriteAttr("Mine", &eight));
  ASSERT_EQ(1, Sys().WriteAttr("Shared", &eight));

  EXPECT_EQ(1, Set().DelAttribute(kUnit));  // declared: the default shows again
  EXPECT_EQ(1, Unit());
  EXPECT_EQ(1, Set().DelAttribute(kUnit));  // nothing left to remove, still known

  EXPECT_EQ(1, Set().DelAttribute("Mine"));  // written only by the user: forgotten
  int value = 0;
  // Deleting the last value of an undeclared key removes the key itself, so reading and deleting
  // it again answer -3. A declared key stays known and answers 1 even with nothing to remove.
  EXPECT_EQ(-3, Sys().ReadAttr("Mine", &value));
  ZorSettingInfo info;
  EXPECT_EQ(E_FAIL, Set().GetInfo("Mine", &info));
  EXPECT_EQ(-3, Set().DelAttribute("Mine"));

  EXPECT_EQ(1, Set().DelAttribute("Shared"));  // the administrator's value remains
  EXPECT_EQ(1, Sys().ReadAttr("Shared", &value));
  EXPECT_EQ(2, value);
  EXPECT_EQ('o', Code("Shared"));

  EXPECT_EQ(-2, Set().DelAttribute(nullptr));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  // Nothing was saved before this point, so no file appears. Where an earlier save left one, as in
  // ResetDropsTheUsersValuesOnly, it remains with empty values.
  EXPECT_FALSE(ZorFileExists(UserFile()));  // nothing of the user's is left to save
}

TEST_F(ZorSettingLayers, AdministratorWritesReachUsersAsOpenValues) {
  Mode(0);
  const int four = 4;
  ASSERT_EQ(1, Sys().WriteAttr(kUnit, &four));
  ZorString keys[] = {"CustomList_A"};
  ASSERT_EQ(1, Set().WriteSetting("CustomListUUID", keys, 1));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_FALSE(ZorFileExists(UserFile()));
  Mode(-1);
  Reload();
  EXPECT_EQ(4, Unit());
  EXPECT_EQ('o', Code());
  ZorString read[2];
  // There is room for two strings but one is stored, and the answer is the number read.
  EXPECT_EQ(1, Set().ReadSetting("CustomListUUID", read, 2));
  EXPECT_EQ("CustomList_A", read[0]);
}

// The value a Reset brings back, as a length field's tooltip names it: the nearest level above
// the one being edited, the level that locks the key, or the declared default.
struct ResetValueCase {
  const char* name;
  const char* level0;
  const char* level1;
  const char* user;
  int mode;
  double reset;
};

const char kTitle2cm[] = R"({"values": {"DrwLegendTableTitleHeight": [0.02]}})";
const char kTitle3cm[] = R"({"values": {"DrwLegendTableTitleHeight": [0.03]}})";
const char kTitle3cmLocked[] =
    R"({"locked": ["DrwLegendTableTitleHeight"], "values": {"DrwLegendTableTitleHeight": [0.03]}})";
const char kTitle4cm[] = R"({"values": {"DrwLegendTableTitleHeight": [0.04]}})";

// The edited layer's own value is skipped. Level 1 holding 0.04 under 0.03 gets 0.03; level 0
// holding 0.03 gets the default 0.01, since level 1 lies below it. For the user the nearest level
// gives 0.04, unless level 0 locks the key, which brings back 0.03.
const ResetValueCase kResetValues[] = {
    {"UserOverDefault", "", "", kTitle2cm, -1, 0.01},
    {"UserOverLevel0", kTitle3cm, "", kTitle2cm, -1, 0.03},
    {"UserOverNearestLevel", kTitle3cm, kTitle4cm, kTitle2cm, -1, 0.04},
    {"LockAboveWins", kTitle3cmLocked, kTitle4cm, kTitle2cm, -1, 0.03},
    {"Level1OverLevel0", kTitle3cm, kTitle4cm, "", 1, 0.03},
    {"Level0OverDefault", kTitle3cm, kTitle4cm, "", 0, 0.01},
};

TEST_F(ZorSettingLayers, ResetValueIsWhatAResetWouldShow) {
  for (const ResetValueCase& c : kResetValues) {
    // Files() skips empty strings, so the files of the previous case must go first or they would
    // count in this one.
    for (const std::string& file : {LevelFile(0), LevelFile(1), UserFile()})
      std::remove(file.c_str());
    Files(c.level0, c.level1, c.user);
    Mode(c.mode);
    double reset = -1.0;
    EXPECT_EQ(1, Set().ReadResetValue("DrwLegendTableTitleHeight", &reset, 1)) << c.name;
    EXPECT_DOUBLE_EQ(c.reset, reset) << c.name;
    Mode(-1);
  }
  double value = 0.0;
  // A key of the wrong type answers -3 like an unknown key, while a null key answers -2.
  EXPECT_EQ(-3, Set().ReadResetValue("DrwPaperLengthUnit", &value, 1)) << "an int is no length";
  EXPECT_EQ(-3, Set().ReadResetValue("NoSuchKey", &value, 1));
  EXPECT_EQ(-2, Set().ReadResetValue(nullptr, &value, 1));
}

}  // namespace

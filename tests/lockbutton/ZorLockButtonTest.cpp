// The lock button: folding lock codes, the look of each folded code, the repository and key
// properties, and clicks that lock and unlock every key of the group.
//
// Lock codes come from the real repositories. Two administrator levels exist; an upper-case
// code is seen by an administrator editing level 1 ('R' locked at level 0, 'O' locked at level
// 1, 'V' free), a lower-case one by a user ('r' locked, 'o' given a value by an administrator,
// 'v' free).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsLockButtonVID.h"
#include "ZorDrwLegendTableLayoutVID.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

class ZorDbsLockButtonVIDTestApi {
 public:
  static void ForgetReferenceSettingFlag() { ZorDbsLockButtonVID::_iReferenceSettingFlag = -1; }
  static void Fold(const std::string& iCodes, char& oCode, int& oMixed) {
    ZorDbsLockButtonVID::FoldCodes(iCodes.data(), static_cast<int>(iCodes.size()), oCode, oMixed);
  }
};

namespace {

const char* const kKeys[] = {"DrwLegendTableTitleHeightNoOverload",
                             "DrwLegendTableImageWidthNoOverload",
                             "DrwLegendTableLegendWidthNoOverload"};

void RegisterModuleOnce() {
  static const bool registered =
      ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
  (void)registered;
}

// ---------------------------------------------------------------------------------------------
// The fold alone, over every pair that matters, including codes of both modes together, which
// one repository never yields at once.

struct FoldCase {
  const char* codes;
  char folded;
  int mixed;
};

class ZorLockButtonFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(ZorLockButtonFold, FoldsCodesInOrder) {
  char folded = 0;
  int mixed = -1;
  ZorDbsLockButtonVIDTestApi::Fold(GetParam().codes, folded, mixed);
  EXPECT_EQ(GetParam().folded, folded);
  EXPECT_EQ(GetParam().mixed, mixed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZorLockButtonFold,
    ::testing::Values(FoldCase{"R", 'R', 0}, FoldCase{"O", 'O', 0}, FoldCase{"v", 'v', 0},
                      FoldCase{"OV", 'O', 1}, FoldCase{"VV", 'V', 0}, FoldCase{"RO", 'R', 1},
                      FoldCase{"OR", 'R', 1}, FoldCase{"ROV", 'R', 1}, FoldCase{"Vv", 'v', 1},
                      FoldCase{"vV", 'V', 1}, FoldCase{"oV", 'V', 1}, FoldCase{"Vo", 'o', 1},
                      FoldCase{"Or", 'O', 1}, FoldCase{"rO", 'O', 1}, FoldCase{"rv", 'r', 1},
                      FoldCase{"vr", 'r', 1}, FoldCase{"ro", 'r', 1}, FoldCase{"or", 'r', 1},
                      FoldCase{"ov", 'o', 1}, FoldCase{"vo", 'o', 1}, FoldCase{"rrr", 'r', 0},
                      // an unknown code changes nothing but still makes the group mixed
                      FoldCase{"x", 'v', 0}, FoldCase{"Vx", 'V', 1}));

// ---------------------------------------------------------------------------------------------
// Fixture: two administrator levels and helpers that give keys their codes.

class ZorLockButton : public ZorSettingsTest {
 protected:
  void SetUp() override {
    RegisterModuleOnce();
    ZorSettingsTest::SetUp();
    AddAdminLevel();
    AddAdminLevel();
    ZorDbsLockButtonVIDTestApi::ForgetReferenceSettingFlag();
    button->SetCheckable(1);  // as its template makes it
    checks.Clear();
  }
  void TearDown() override {
    ZorDbsLockButtonVIDTestApi::ForgetReferenceSettingFlag();
    ZorSettingsTest::TearDown();
  }

  static ZorSettingRepository& Rep(const char* iName = "DraftingOptions") {
    return *ZorSettingRepository::GetRepository(iName, 0, 1, nullptr);
  }
  static char CodeOf(const char* iKey, const char* iRepository = "DraftingOptions") {
    ZorSettingInfo info;
    EXPECT_EQ(S_OK, Rep(iRepository).GetInfo(iKey, &info, 0)) << iKey;
    char code = 0;
    info.GetLock(code);
    return code;
  }
  static void LockAt(int iLevel, const char* iKey, const char* iRepository = "DraftingOptions") {
    ZorSettingEnvironment::SetAdminLevel(iLevel);
    ZorSettingInfo info;
    ASSERT_EQ(S_OK, Rep(iRepository).GetInfo(iKey, &info, 0));
    ASSERT_EQ(S_OK, info.Lock()) << iKey;
  }
  // Gives the keys the codes, one letter per key, and leaves the matching mode on.
  static void GiveCodes(const std::string& iCodes) {
    for (size_t i = 0; i < iCodes.size(); ++i) {
      const char* key = kKeys[i];
      switch (iCodes[i]) {
        case 'R':
        case 'r':
          LockAt(0, key);
          break;
        case 'O':
          LockAt(1, key);
          break;
        case 'o': {
          ZorSettingEnvironment::SetAdminLevel(0);
          const int value = 1;
          ASSERT_EQ(1, Rep().WriteSetting(key, &value));
          break;
        }
        default:
          break;
      }
    }
    const bool admin = !iCodes.empty() && std::isupper(static_cast<unsigned char>(iCodes[0]));
    ZorSettingEnvironment::SetAdminLevel(admin ? 1 : -1);
    EXPECT_EQ(iCodes, CodesNow(iCodes.size()));
  }
  static std::string CodesNow(size_t iCount) {
    std::string codes;
    for (size_t i = 0; i < iCount; ++i) codes += CodeOf(kKeys[i]);
    return codes;
  }
  static ZorListValZorString Keys(size_t iCount) {
    ZorListValZorString keys;
    for (size_t i = 0; i < iCount; ++i) keys.Append(kKeys[i]);
    return keys;
  }
  int ReadFlagByName() {
    ZorSYPValue value;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(button, "AssocWidgetEnableFlag", value));
    return value.ToInt();
  }

  ZorDbsLockButtonVID_var button = ZorAdopt(new ZorDbsLockButtonVID);
};

// ---------------------------------------------------------------------------------------------
// The look of a bound group, with codes from the repository.

enum class Reference { Set, Unset, Empty };

struct ApplyCase {
  const char* name;
  const char* codes;  // one per key
  Reference reference;
  int checked;
  int enabled;
  int visible;
  int assocFlag;
  const char* icon;
  const char* codesAfter;  // as the repository reads them once the keys are bound
};

class ZorLockButtonApply : public ZorLockButton, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ZorLockButtonApply, ShowsTheFoldedCode) {
  const ApplyCase& c = GetParam();
  GiveCodes(c.codes);
  if (c.reference == Reference::Unset) unsetenv("ZorReferenceSettingPath");
  if (c.reference == Reference::Empty) setenv("ZorReferenceSettingPath", "", 1);

  button->SetSettingKeys(Keys(std::string(c.codes).size()));

  EXPECT_EQ(c.checked, button->GetCheckState());
  EXPECT_EQ(c.enabled, button->GetEnabled());
  EXPECT_EQ(c.visible, button->GetVisible());
  EXPECT_EQ(c.assocFlag, button->GetAssocWidgetEnableFlag());
  EXPECT_EQ(c.icon, button->GetIconName().Std());
  EXPECT_EQ(c.codesAfter, CodesNow(std::string(c.codes).size()));
  EXPECT_TRUE(checks.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZorLockButtonApply,
    ::testing::Values(
        // administrator
        ApplyCase{"OwnLock", "O", Reference::Set, 1, 1, 1, 1, "CheckLock.bmp", "O"},
        ApplyCase{"Free", "V", Reference::Set, 0, 1, 1, 1, "CheckUnlock.bmp", "V"},
        ApplyCase{"LockedAbove", "R", Reference::Set, 1, 0, 1, 0, "CheckHighLock.bmp", "R"},
        ApplyCase{"FreeFree", "VV", Reference::Set, 0, 1, 1, 1, "CheckUnlock.bmp", "VV"},
        // mixed: the group is locked as a whole at once
        ApplyCase{"OwnLockAndFree", "OV", Reference::Set, 1, 1, 1, 1, "CheckLock.bmp", "OO"},
        ApplyCase{"FreeOwnLockFree", "VOV", Reference::Set, 1, 1, 1, 1, "CheckLock.bmp", "OOO"},
        // mixed and read-only: the lock icon replaces the read-only one; the key locked above
        // cannot be locked here and stays as it was
        ApplyCase{"LockedAboveAndOwnLock", "RO", Reference::Set, 1, 0, 1, 0, "CheckLock.bmp", "RO"},
        ApplyCase{"LockedAboveAndFree", "RV", Reference::Set, 1, 0, 1, 0, "CheckLock.bmp", "RO"},
        // user
        ApplyCase{"UserLocked", "r", Reference::Set, 1, 0, 1, 0, "CheckHighLock.bmp", "r"},
        ApplyCase{"UserAdministered", "o", Reference::Set, 1, 0, 1, 1, "CheckLock.bmp", "o"},
        ApplyCase{"UserFree", "v", Reference::Set, 0, 0, 1, 1, "CheckUnlock.bmp", "v"},
        ApplyCase{"UserLockedAndFree", "rv", Reference::Set, 1, 0, 1, 0, "CheckLock.bmp", "rv"},
        ApplyCase{"UserAdministeredAndLocked", "or", Reference::Set, 1, 0, 1, 0, "CheckLock.bmp",
                  "or"},
        ApplyCase{"UserAdministeredAndFree", "ov", Reference::Set, 1, 0, 1, 1, "CheckLock.bmp",
                  "ov"},
        // without reference settings the user's button hides and the editor stays usable
        ApplyCase{"UserAdministeredUnsetPath", "o", Reference::Unset, 1, 0, 0, 1,
                  "CheckHighLock.bmp", "o"},
        ApplyCase{"UserFreeUnsetPath", "v", Reference::Unset, 0, 0, 0, 1, "CheckHighLock.bmp", "v"},
        ApplyCase{"UserAdministeredEmptyPath", "o", Reference::Empty, 1, 0, 0, 1,
                  "CheckHighLock.bmp", "o"},
        ApplyCase{"UserFreeEmptyPath", "v", Reference::Empty, 0, 0, 0, 1, "CheckHighLock.bmp", "v"},
        // a user's locked key is shown whatever the path
        ApplyCase{"UserLockedUnsetPath", "r", Reference::Unset, 1, 0, 1, 0, "CheckHighLock.bmp",
                  "r"}),
    [](const ::testing::TestParamInfo<ApplyCase>& i) { return std::string(i.param.name); });

TEST_F(ZorLockButton, SingleKeyShowsItsCodeAndIsNeverMixed) {
  GiveCodes("R");
  button->SetSettingKey(kKeys[0]);
  EXPECT_EQ(1, button->GetCheckState());
  EXPECT_EQ(0, button->GetEnabled());
  EXPECT_EQ("CheckHighLock.bmp", button->GetIconName().Std());
  EXPECT_EQ(0, ReadFlagByName());
  EXPECT_EQ('R', CodeOf(kKeys[0]));
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLockButton, ReferenceSettingFlagIsComputedOnceForTheProcess) {
  GiveCodes("v");
  button->SetSettingKeys(Keys(1));
  EXPECT_EQ(1, button->GetVisible());
  // Gone from the environment, the path still counts: the flag is never looked at again.
  unsetenv("ZorReferenceSettingPath");
  ZorDbsLockButtonVID_var second = ZorAdopt(new ZorDbsLockButtonVID);
  second->SetSettingKeys(Keys(1));
  EXPECT_EQ(1, second->GetVisible());
  EXPECT_EQ("CheckUnlock.bmp", second->GetIconName().Std());
}

// ---------------------------------------------------------------------------------------------
// Clicks

TEST_F(ZorLockButton, ClickUnlocksThenLocksEveryKey) {
  GiveCodes("OOO");
  button->SetSettingKeys(Keys(3));
  ASSERT_EQ(1, button->GetCheckState());

  button->Press();
  EXPECT_EQ(0, button->GetCheckState());
  EXPECT_EQ("VVV", CodesNow(3));
  EXPECT_EQ("CheckUnlock.bmp", button->GetIconName().Std());

  button->Press();
  EXPECT_EQ(1, button->GetCheckState());
  EXPECT_EQ("OOO", CodesNow(3));
  EXPECT_EQ("CheckLock.bmp", button->GetIconName().Std());
  // A click only locks or unlocks: the flags stay as the bound codes made them.
  EXPECT_EQ(1, button->GetEnabled());
  EXPECT_EQ(1, ReadFlagByName());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLockButton, ClickLocksFreeKeysAndDoesNotReadTheCodesAgain) {
  GiveCodes("VV");
  button->SetSettingKeys(Keys(2));
  // Locked elsewhere after binding: the entries are snapshots, so the button still shows free.
  LockAt(1, kKeys[0]);
  EXPECT_EQ(0, button->GetCheckState());
  button->Press();
  EXPECT_EQ("OO", CodesNow(2));
  EXPECT_EQ(1, ReadFlagByName());
}

TEST_F(ZorLockButton, UnboundButtonIgnoresClicks) {
  ZorSettingEnvironment::SetAdminLevel(1);
  button->Press();
  EXPECT_EQ("", button->GetIconName().Std());
  EXPECT_EQ("VVV", CodesNow(3));
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLockButton, EmptyKeyListIsReportedAndLeavesNoKey) {
  ZorSettingEnvironment::SetAdminLevel(1);
  button->SetSettingKeys(Keys(2));
  checks.Clear();
  button->SetSettingKeys(ZorListValZorString());
  EXPECT_EQ(std::vector<std::string>{"_iNbOfAttributes>0"}, checks.Texts());
  // The look of the former keys stays, but no key is held any more.
  EXPECT_EQ("CheckUnlock.bmp", button->GetIconName().Std());
  button->Press();
  EXPECT_EQ("VV", CodesNow(2));
}

TEST_F(ZorLockButton, UnknownKeyLeavesTheLookAndKeepsTheKeysFoundBeforeIt) {
  ZorSettingEnvironment::SetAdminLevel(1);
  ZorListValZorString keys = Keys(1);
  keys.Append("NoSuchKey");
  button->SetSettingKeys(keys);
  EXPECT_EQ("", button->GetIconName().Std());
  EXPECT_EQ(0, ReadFlagByName());
  // The first key was looked up before the failure and a click still reaches it.
  button->Press();
  EXPECT_EQ('O', CodeOf(kKeys[0]));
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLockButton, EmptyOrUnknownSingleKeyIsIgnored) {
  ZorSettingEnvironment::SetAdminLevel(1);
  button->SetSettingKey("");
  EXPECT_EQ(nullptr, ZorVar<ZorSettingRepository>(ZorAdopt(button->GetSettingRepository())).Get());
  button->SetSettingKey("NoSuchKey");
  EXPECT_EQ("", button->GetIconName().Std());
  button->Press();
  EXPECT_EQ("V", CodesNow(1));
  EXPECT_TRUE(checks.Texts().empty());
}

// ---------------------------------------------------------------------------------------------
// Properties

TEST_F(ZorLockButton, FreshButtonDisablesItsEditor) {
  EXPECT_EQ(0, ReadFlagByName());
  EXPECT_EQ("", button->GetIconName().Std());
  ZorSYPValue repository;
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(button, "SettingRepository", repository));
  EXPECT_EQ(nullptr, repository.ToObject());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLockButton, KeyPropertiesAreWriteOnly) {
  ZorSYPValue value;
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(button, "SettingKey", value));
  EXPECT_EQ(ZorString(), value.ToString());
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(button, "SettingKeys", value));
  EXPECT_TRUE(value.ToStringList().IsEmpty());
  EXPECT_EQ((std::vector<std::string>{"", ""}), checks.Texts());
}

TEST_F(ZorLockButton, RepositoryBoundFirstIsWhereKeysAreLookedUp) {
  LockAt(1, "DrwLegendTableTitleHeight", "ZorPavToolsOptions");
  button->SetSettingRepository(&Rep("ZorPavToolsOptions"));
  button->SetSettingKey("DrwLegendTableTitleHeight");
  EXPECT_EQ(1, button->GetCheckState());
  EXPECT_EQ('V', CodeOf("DrwLegendTableTitleHeight"));
  ZorVar<ZorSettingRepository> held = ZorAdopt(button->GetSettingRepository());
  EXPECT_EQ(&Rep("ZorPavToolsOptions"), held.Get());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorLockButton, RepositoryAfterKeysIsRefused) {
  button->SetSettingKeys(Keys(1));
  button->SetSettingRepository(&Rep("ZorPavToolsOptions"));
  EXPECT_EQ(std::vector<std::string>{"!_pSetRep"}, checks.Texts());
  ZorVar<ZorSettingRepository> held = ZorAdopt(button->GetSettingRepository());
  EXPECT_EQ(&Rep("DraftingOptions"), held.Get());
}

TEST_F(ZorLockButton, NullRepositoryIsReportedByWhatIsMissing) {
  button->SetSettingRepository(nullptr);
  EXPECT_EQ(std::vector<std::string>{"ipSettingRepository"}, checks.Texts());
  checks.Clear();
  button->SetSettingRepository(&Rep());
  button->SetSettingRepository(nullptr);
  EXPECT_EQ(std::vector<std::string>{"!_pSetRep"}, checks.Texts());
}

TEST_F(ZorLockButton, ObjectThatIsNoSettingRepositoryIsIgnored) {
  // The typed view of the same repository has no lock information to offer.
  button->SetSettingRepository(ZorSysSettingRepository::GetRepository("ZorPavToolsOptions"));
  ZorVidCtl_var control = ZorAdopt(new ZorVidCtl);
  button->SetSettingRepository(control);
  EXPECT_TRUE(checks.Texts().empty());
  button->SetSettingRepository(&Rep("ZorPavToolsOptions"));
  EXPECT_TRUE(checks.Texts().empty());
  ZorVar<ZorSettingRepository> held = ZorAdopt(button->GetSettingRepository());
  EXPECT_EQ(&Rep("ZorPavToolsOptions"), held.Get());
}

TEST_F(ZorLockButton, BindsToTheLegendTableOptionsByName) {
  ZorSettingEnvironment::SetAdminLevel(1);
  LockAt(1, "DrwLegendTableTitleHeight");
  ZorVar<ZorDrwLegendTableLayoutVID> page = ZorAdopt(new ZorDrwLegendTableLayoutVID);
  std::vector<std::string> announced;
  button->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown&, const char* iName) { announced.push_back(iName); });

  ZorSYPValue repository, keys;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(page, "SettingRepository", repository));
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(button, "SettingRepository", repository));
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(page, "TitleHeightSettingKeys", keys));
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(button, "SettingKeys", keys));

  // 'O' and 'V': the group is locked at once and the editor may be used.
  EXPECT_EQ("OO", std::string() + CodeOf("DrwLegendTableTitleHeight") +
                      CodeOf("DrwLegendTableTitleHeightNoOverload"));
  EXPECT_EQ(1, ReadFlagByName());
  EXPECT_EQ(1, std::count(announced.begin(), announced.end(), "AssocWidgetEnableFlag"));
  // Binding the same keys again changes nothing the editor sees, so nothing is announced.
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(button, "SettingKeys", keys));
  EXPECT_EQ(1, std::count(announced.begin(), announced.end(), "AssocWidgetEnableFlag"));
  EXPECT_TRUE(checks.Texts().empty());
}

}  // namespace

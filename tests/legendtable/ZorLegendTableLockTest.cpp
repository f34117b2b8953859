// The legend table page as a user or an administrator sees it: each option's editor and
// no-overload check are enabled by the AssocWidgetEnableFlag of the option's lock button, so an
// option locked above the one who edits it cannot be changed on the page.

#include <gtest/gtest.h>

#include <string>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtl.h"

namespace {

const char* const kOptions[] = {
    "TitleHeight",           "TitleAlignment",  "ImageWidth",          "ImageHeight",
    "ImageAlignment",        "LegendWidth",     "LegendAlignment",     "CountPerViewWidth",
    "CountPerViewAlignment", "TotalCountWidth", "TotalCountAlignment", "HeadersHeight",
    "ReportedItemsHeight"};

struct LockCase {
  const char* name;
  int lockLevel;     // the administrator level that locks the title height, -1 for none
  int editingLevel;  // the level the page is built at, -1 for a user
  int titleHeightEnabled;
};

void PrintTo(const LockCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.name;
}

class ZorLegendTableLocks : public ZorSettingsTest {
 protected:
  void SetUp() override {
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
    ZorSettingsTest::SetUp();
    AddAdminLevel();
    AddAdminLevel();
  }

  // Locks the title height and its no-overload flag at the level and saves that level's file,
  // as an administrator does, then reads everything again as the given level.
  void LockTitleHeight(int iLockLevel, int iEditingLevel) {
    if (iLockLevel >= 0) {
      ZorSettingEnvironment::SetAdminLevel(iLockLevel);
      ZorSettingRepository* rep = ZorSettingRepository::GetRepository("DraftingOptions");
      ASSERT_NE(nullptr, rep);
      for (const char* key : {"DrwLegendTableTitleHeight", "DrwLegendTableTitleHeightNoOverload"}) {
        ZorSettingInfo info;
        ASSERT_EQ(S_OK, rep->GetInfo(key, &info)) << key;
        ASSERT_EQ(S_OK, info.Lock()) << key;
      }
      ASSERT_EQ(S_OK, rep->SaveRepository());
    }
    ZorSettingEnvironment::SetAdminLevel(iEditingLevel);
    Reload();
  }

  // The page as a host builds it: created by class name, its template built at once.
  ZorVar<ZorVidCtl> BuildPage() {
    ZorVar<ZorVidCtl> page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
    EXPECT_TRUE(page);
    if (page) {
      EXPECT_EQ(S_OK, page->EnsureTemplate());
    }
    return page;
  }

  static int EnabledOf(ZorVidCtl& iPage, const std::string& iName) {
    ZorVidCtl* widget = iPage.TryRetrieveSypNamedObject(iName.c_str());
    EXPECT_NE(nullptr, widget) << iName;
    return widget ? widget->GetEnabled() : -1;
  }

  // The no-overload check sits in the option's editor, except for the image height.
  static int NoOverloadCheckEnabled(ZorVidCtl& iPage, const std::string& iOption) {
    if (iOption == "ImageHeight") return EnabledOf(iPage, iOption + "NoOverloadCheck");
    ZorVidCtl* editor = iPage.TryRetrieveSypNamedObject((iOption + "Editor").c_str());
    EXPECT_NE(nullptr, editor) << iOption;
    return editor ? EnabledOf(*editor, "NoOverloadCheck") : -1;
  }
};

class ZorLegendTableLockCases : public ZorLegendTableLocks,
                                public ::testing::WithParamInterface<LockCase> {};

TEST_P(ZorLegendTableLockCases, EditorsFollowTheirLockButtons) {
  const LockCase& c = GetParam();
  LockTitleHeight(c.lockLevel, c.editingLevel);
  ZorVar<ZorVidCtl> page = BuildPage();
  ASSERT_TRUE(page);
  for (const std::string option : kOptions) {
    const int expected = option == "TitleHeight" ? c.titleHeightEnabled : 1;
    EXPECT_EQ(expected, EnabledOf(*page, option + "Editor")) << option;
    EXPECT_EQ(expected, NoOverloadCheckEnabled(*page, option)) << option;
  }
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZorLegendTableLockCases,
    ::testing::Values(
        // a user: 'v' everywhere, or 'r' for the keys an administrator locked
        LockCase{"UserWithoutLocks", -1, -1, 1}, LockCase{"UserBelowALock", 0, -1, 0},
        // an administrator: 'O' at the level that locked the keys, 'R' below it
        LockCase{"AdministratorAtTheLockingLevel", 0, 0, 1},
        LockCase{"AdministratorBelowTheLockingLevel", 0, 1, 0}),
    [](const ::testing::TestParamInfo<LockCase>& iInfo) { return std::string(iInfo.param.name); });

// The lock codes are a snapshot taken when the keys are bound: the editor changes when the
// button is bound again and announces its new flag.
TEST_F(ZorLegendTableLocks, EditorFollowsItsLockButtonBoundAgain) {
  LockTitleHeight(0, -1);
  ZorVar<ZorVidCtl> page = BuildPage();
  ASSERT_TRUE(page);
  ASSERT_EQ(0, EnabledOf(*page, "TitleHeightEditor"));
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorSettingRepository* rep = ZorSettingRepository::GetRepository("DraftingOptions");
  for (const char* key : {"DrwLegendTableTitleHeight", "DrwLegendTableTitleHeightNoOverload"}) {
    ZorSettingInfo info;
    ASSERT_EQ(S_OK, rep->GetInfo(key, &info)) << key;
    ASSERT_EQ(S_OK, info.Unlock()) << key;
  }
  ZorSettingEnvironment::SetAdminLevel(-1);
  EXPECT_EQ(0, EnabledOf(*page, "TitleHeightEditor"));

  ZorSYPValue keys;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(page, "TitleHeightSettingKeys", keys));
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(
                      page->TryRetrieveSypNamedObject("TitleHeightLock"), "SettingKeys", keys));
  EXPECT_EQ(1, EnabledOf(*page, "TitleHeightEditor"));
  EXPECT_EQ(1, NoOverloadCheckEnabled(*page, "TitleHeight"));
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

}  // namespace

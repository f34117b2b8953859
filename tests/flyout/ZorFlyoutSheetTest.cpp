// Style sheets that fill a flyout with data objects: what they may hold, each fault with its
// exact report, and a good sheet's entries in the popup.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "ZorFlyoutTestSupport.h"
#include "ZorMsgCatalog.h"
#include "ZorSYPStyleSheet.h"
#include "ZorVidLayLayer.h"

namespace {

// One row of the fault table: a name for the test, the markup placed inside the flyout element,
// and the exact text the loader must report for it. The label becomes part of a test name, so it
// must be unique in the table and hold only letters, digits or underscores.
struct SheetCase {
  const char* label;
  const char* flyoutContent;
  const char* report;
};

const SheetCase kFaults[] = {
    {"Binding", "<ZorDbuFlyoutDataItemIcon ID=\"{Binding Title}\"/>",
     "T.sypstyle:4: <ZorDbuFlyoutDataItemIcon>: attribute \"ID\": a data object takes values and "
     "resource texts only"},
    {"Name", "<ZorDbuFlyoutDataItemIcon Name=\"x\"/>",
     "T.sypstyle:4: <ZorDbuFlyoutDataItemIcon>: attribute \"Name\": a data object takes values "
     "and resource texts only"},
    {"Children", "<ZorDbuFlyoutSectionData><ZorDbuFlyoutDataItemIcon/></ZorDbuFlyoutSectionData>",
     "T.sypstyle:4: <ZorDbuFlyoutDataItemIcon>: a data object holds no elements"},
    {"UnknownProperty", "<ZorDbuFlyoutDataItemIcon Colour=\"red\"/>",
     "T.sypstyle:4: <ZorDbuFlyoutDataItemIcon>: unknown attribute \"Colour\" of "
     "ZorDbuFlyoutDataItemIcon"},
    {"NotCreatable", "<ZorDbuFlyoutData/>",
     "T.sypstyle:4: <ZorDbuFlyoutData>: class ZorDbuFlyoutData cannot be created by name"},
};

// Serves both the table tests and the plain ones. GetParam has a value only in the TEST_P test;
// the TEST_F tests must not call it.
class ZorFlyoutSheet : public ZorFlyoutTest, public ::testing::WithParamInterface<SheetCase> {
 protected:
  void SetUp() override {
    ZorFlyoutTest::SetUp();
    const char* path = getenv("ZOR_RESOURCE_PATH");
    _hadPath = path != nullptr;
    // Copied before the setenv below, which may invalidate the pointer getenv returned.
    if (path) _savedPath = path;
    mkdir(resources.File("stylesheets").c_str(), 0755);
    mkdir(resources.File("msgcatalog").c_str(), 0755);
    setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
    // Tests reuse the file name T.sypstyle with different contents, so a sheet or catalog cached
    // earlier must not answer for the new one.
    ZorSYPStyleSheet::ClearCache();
    ZorMsgCatalog::ClearCache();
  }
  void TearDown() override {
    if (_hadPath) {
      setenv("ZOR_RESOURCE_PATH", _savedPath.c_str(), 1);
    } else {
      // A variable that was not set is removed again, since an empty value is not the same as
      // none.
      unsetenv("ZOR_RESOURCE_PATH");
    }
    // Cleared once more so that later tests do not get sheets or texts loaded from this test's
    // directory.
    ZorSYPStyleSheet::ClearCache();
    ZorMsgCatalog::ClearCache();
    ZorFlyoutTest::TearDown();
  }
  void WriteSheet(const std::string& iFlyoutContent) {
    ZorWriteFile(resources.File("stylesheets/T.sypstyle"),
                 "<StyleSheet>\n<Style Name=\"Std\">\n<ZorDbuVIDFlyout Name=\"flyout\">\n" +
                     iFlyoutContent + "\n</ZorDbuVIDFlyout>\n</Style>\n</StyleSheet>\n");
  }
  // Belongs to the fixture object, so each test gets its own directory, and it outlives TearDown.
  ZorTempDir resources;

 private:
  bool _hadPath = false;
  std::string _savedPath;
};

TEST_P(ZorFlyoutSheet, FaultIsReportedAndTheSheetRefused) {
  WriteSheet(GetParam().flyoutContent);
  EXPECT_FALSE(ZorSYPStyleSheet::Load("T.sypstyle"));
  // Comparing the whole list also proves that the fault is told once, with no further report
  // following from it.
  EXPECT_EQ(std::vector<std::string>{GetParam().report}, checks.Texts());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorFlyoutSheet, ::testing::ValuesIn(kFaults),
                         [](const auto& iInfo) { return std::string(iInfo.param.label); });

TEST_F(ZorFlyoutSheet, DataObjectOutsideACollectionIsNoWidget) {
  ZorWriteFile(resources.File("stylesheets/T.sypstyle"),
               "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n<ZorDbuFlyoutDataItemIcon/>\n</Grid>\n"
               "</Style>\n</StyleSheet>\n");
  EXPECT_FALSE(ZorSYPStyleSheet::Load("T.sypstyle"));
  EXPECT_EQ(std::vector<std::string>{"T.sypstyle:4: <ZorDbuFlyoutDataItemIcon>: class "
                                     "ZorDbuFlyoutDataItemIcon is not a widget class"},
            checks.Texts());
}

TEST_F(ZorFlyoutSheet, EntriesAreAppendedInSheetOrderWithTheirTexts) {
  // The text that "@Second" must resolve to; the label of "b" is checked against it below.
  ZorWriteFile(resources.File("msgcatalog/ZorVidCtl.zmsg"), "Second = \"Deuxième\";\n");
  WriteSheet(
      "<ZorDbuFlyoutDataItemIcon ID=\"a\" Style=\"1\" Label=\"First\"/>\n"
      "<ZorDbuFlyoutDataItemIcon ID=\"b\" Label=\"@Second\"/>\n"
      "<ZorDbuFlyoutSectionData ID=\"s\" HeaderTitle=\"Group\"/>");
  ZorVidCtl_var holder = ZorAdopt(new ZorVidCtl);
  ASSERT_EQ(S_OK, holder->SetCustomStyle("T.sypstyle", "Std", ""));
  ASSERT_EQ(S_OK, holder->EnsureTemplate());
  auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(holder->TryRetrieveSypNamedObject("flyout"));
  ASSERT_NE(nullptr, flyout);
  // The section counts as one entry beside the two items, and index 1 is therefore "b".
  ASSERT_EQ(3, flyout->GetCount());
  auto* b = dynamic_cast<ZorDbuFlyoutDataItemIcon*>(flyout->GetDataItemAt(1));
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(ZorUnicodeString("Deuxième"), b->GetLabel());
  EXPECT_EQ(ZorString("a"), flyout->GetSelectedItem()->GetID());
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// A page that wants a check-button face says so in its sheet, after the flyout built its own
// template: the face shows on the check layer and the entry is not marked while unchecked.
TEST_F(ZorFlyoutSheet, FullPopupFlagFromThePageSheetTakesEffect) {
  ZorWriteFile(resources.File("stylesheets/T.sypstyle"),
               "<StyleSheet>\n<Style Name=\"Std\">\n"
               "<ZorDbuVIDFlyout Name=\"flyout\" FullPopupFlag=\"0\">\n"
               "<ZorDbuFlyoutDataItemIcon ID=\"a\" Label=\"First\"/>\n"
               "<ZorDbuFlyoutDataItemIcon ID=\"b\" Label=\"Second\"/>\n"
               "</ZorDbuVIDFlyout>\n</Style>\n</StyleSheet>\n");
  ZorVidCtl_var holder = ZorAdopt(new ZorVidCtl);
  ASSERT_EQ(S_OK, holder->SetCustomStyle("T.sypstyle", "Std", ""));
  ASSERT_EQ(S_OK, holder->EnsureTemplate());
  auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(holder->TryRetrieveSypNamedObject("flyout"));
  ASSERT_NE(nullptr, flyout);
  EXPECT_EQ(0, flyout->GetFullPopupFlag());
  auto* check = dynamic_cast<ZorVidLayLayer*>(flyout->TryRetrieveSypNamedObject("CheckLayer"));
  auto* push = dynamic_cast<ZorVidLayLayer*>(flyout->TryRetrieveSypNamedObject("PushLayer"));
  ASSERT_TRUE(check && push);
  // Without this check, a missing top line widget and an empty check layer would compare equal as
  // two nulls, and the next expectation would pass for nothing.
  ASSERT_NE(nullptr, flyout->GetTopLineWidget());
  EXPECT_EQ(flyout->GetTopLineWidget(), check->GetContent());
  EXPECT_EQ(nullptr, push->GetContent());
  auto* a = dynamic_cast<ZorDbuVIDFlyoutItem*>(flyout->TryRetrieveSypNamedObject("a"));
  ASSERT_NE(nullptr, a);
  EXPECT_EQ("", a->GetMarkTexture().Std());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

}  // namespace

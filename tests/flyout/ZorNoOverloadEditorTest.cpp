// The no-overload editors: the alignment read from and written to its flyout, the length editor's
// range per paper unit, and both on the legend table page.

#include <gtest/gtest.h>

#include "ZorDbsAlignFlyoutWithNoOverload.h"
#include "ZorDbsDoubleEditorWithNoOverload.h"
#include "ZorDrwLegendTableLayoutVID.h"
#include "ZorFlyoutTestSupport.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"
#include "ZorVidGPNinePatchSquare.h"

namespace {

// Two logs drive these tests: announced gathers property names sent by the objects given to
// Listen, and checks gathers the texts of failed checks. Both grow during a test, so they are
// cleared before a later comparison.
class ZorNoOverload : public ZorFlyoutTest {
 protected:
  ZorDbsAlignFlyoutWithNoOverload_var NewAlign() {
    // EXPECT is used because an ASSERT macro does a plain return, which a function that returns a
    // value cannot contain.
    ZorDbsAlignFlyoutWithNoOverload_var align = ZorAdopt(new ZorDbsAlignFlyoutWithNoOverload);
    EXPECT_EQ(S_OK, align->EnsureTemplate());
    return align;
  }
};

TEST_F(ZorNoOverload, AlignmentIsTheNumberOfTheSelectedEntry) {
  ZorDbsAlignFlyoutWithNoOverload_var align = NewAlign();
  ZorDbuVIDFlyout* flyout = align->GetFlyout();
  ASSERT_NE(nullptr, flyout);
  ASSERT_EQ(3, flyout->GetCount());
  EXPECT_EQ(1, align->GetAlignment());  // the first entry is selected when appended
  Listen(align);
  align->SetAlignment(2);
  EXPECT_EQ(2, align->GetAlignment());
  align->SetAlignment(3);
  EXPECT_EQ(3, align->GetAlignment());
  // Alignments count from 1 and data items from 0, so alignment 3 is the item at index 2.
  EXPECT_EQ(flyout->GetDataItemAt(2), flyout->GetSelectedItem());
  EXPECT_TRUE(announced.empty());  // the setter announces nothing
  align->SetAlignment(3);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorNoOverload, ImpossibleAlignmentsAreReportedAndChangeNothing) {
  ZorDbsAlignFlyoutWithNoOverload_var align = NewAlign();
  align->SetAlignment(2);
  // The nearest values outside the range of three entries: 0<0 fails for the first and 4<=3 for
  // the second. The report is the text of the whole condition, so both give the same one.
  for (int wrong : {0, 4}) {
    checks.Clear();
    align->SetAlignment(wrong);
    EXPECT_EQ(std::vector<std::string>{"0<iiAlignment && iiAlignment<=_pFlyout->GetCount()"},
              checks.Texts());
    EXPECT_EQ(2, align->GetAlignment());
  }
  // An entry whose ID is not "Item" + number reads 0, with a report.
  checks.Clear();
  align->GetFlyout()->SetSelectedItem(ZorMakeIcon("Left"));
  EXPECT_EQ(0, align->GetAlignment());
  EXPECT_EQ(std::vector<std::string>{""}, checks.Texts());
  // Without its template, no flyout.
  checks.Clear();
  ZorDbsAlignFlyoutWithNoOverload_var bare = ZorAdopt(new ZorDbsAlignFlyoutWithNoOverload);
  bare->SetCustomStyle("", "", "");
  // A missing flyout reads as 0, like an entry with a wrong ID. 0 is outside the valid range, so
  // it cannot be mistaken for an alignment.
  EXPECT_EQ(0, bare->GetAlignment());
  EXPECT_EQ(std::vector<std::string>{"_pFlyout"}, checks.Texts());
}

TEST_F(ZorNoOverload, PickAnnouncesTheAlignmentAndChecksAnnounceOnce) {
  ZorDbsAlignFlyoutWithNoOverload_var align = NewAlign();
  Listen(align);
  auto* item = align->GetFlyout()->TryRetrieveSypNamedObject("Item3");
  ASSERT_NE(nullptr, item);
  // The press is raised on the SmartGP part inside the entry. Unlike SetAlignment, this route must
  // announce the change.
  dynamic_cast<ZorVidGPNinePatchSquare*>(item->TryRetrieveSypNamedObject("SmartGP"))
      ->RaisePointerPress();
  EXPECT_EQ(std::vector<std::string>{"Alignment"}, announced);
  EXPECT_EQ(3, align->GetAlignment());
  announced.clear();
  // The four setter calls from here on must leave two names, since repeating a value changes
  // nothing. Both objects report to one list, so the names come in the order of the calls.
  align->SetNoOverloadCheckState(1);
  align->SetNoOverloadCheckState(1);
  ZorDbsDoubleEditorWithNoOverload_var editor = ZorAdopt(new ZorDbsDoubleEditorWithNoOverload);
  Listen(editor);
  editor->SetText("12");
  editor->SetText("12");
  EXPECT_EQ((std::vector<std::string>{"NoOverloadCheckState", "Text"}), announced);
  EXPECT_EQ(ZorString("ZorDbsLegendTableLayoutVID"), editor->GetResourceFilename(0));
  EXPECT_EQ(ZorString("ZorDbsLegendTableLayoutVID"), align->GetResourceFilename(0));
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorNoOverload, DoubleEditorRangeIsAHundredMetresInThePaperUnit) {
  struct {
    int unit;
    double maximum;
  } const cases[] = {{1, 100000.0},
                     {3, 10000.0},
                     {5, 100 * 39.370078740157},
                     // Codes the options do not name are millimetres, as on the legend page.
                     {2, 100000.0},
                     {4, 100000.0},
                     {7, 100000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
    ASSERT_NE(nullptr, rep);
    int unit = c.unit;
    ASSERT_EQ(1, rep->WriteAttr("DrwPaperLengthUnit", &unit, 1));
    ZorDbsDoubleEditorWithNoOverload_var editor = ZorAdopt(new ZorDbsDoubleEditorWithNoOverload);
    ASSERT_EQ(S_OK, editor->EnsureTemplate());
    auto* line = dynamic_cast<ZorVidCtlLineEditor*>(editor->TryRetrieveSypNamedObject("edtDouble"));
    ASSERT_NE(nullptr, line);
    auto* validator = dynamic_cast<ZorVidDoubleValidator*>(line->GetValidator());
    ASSERT_NE(nullptr, validator);
    EXPECT_DOUBLE_EQ(0.0, validator->GetMinimum());
    EXPECT_DOUBLE_EQ(c.maximum, validator->GetMaximum());
    EXPECT_EQ(9, validator->GetDecimals());
  }
  EXPECT_TRUE(checks.Texts().empty());
}

// A user opens the title alignment's flyout on the legend table page and picks the third icon:
// the new code is stored under the option's key.
TEST_F(ZorNoOverload, PickOnTheLegendTablePageStoresTheNewCode) {
  ZorVar<ZorVidCtl> page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
      ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
  ASSERT_TRUE(page);
  ASSERT_EQ(S_OK, page->EnsureTemplate());
  auto* editor = dynamic_cast<ZorDbsAlignFlyoutWithNoOverload*>(
      page->TryRetrieveSypNamedObject("TitleAlignmentEditor"));
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(1, editor->GetAlignment());  // the stored default
  ZorDbuVIDFlyout* flyout = editor->GetFlyout();
  auto* push = dynamic_cast<ZorVidCtlButton*>(flyout->TryRetrieveSypNamedObject("PushButton"));
  ASSERT_NE(nullptr, push);
  push->Press();
  ASSERT_EQ(1, flyout->GetPopupVisibleFlag());
  // Nothing on the page listens to the first push: the log says so.
  EXPECT_EQ(std::vector<std::string>{"0 != Dispatch(pArgs)"}, checks.Texts());
  // The expected report is dropped so that the empty log demanded at the end covers the remaining
  // steps.
  checks.Clear();
  auto* third = flyout->TryRetrieveSypNamedObject("Item3");
  ASSERT_NE(nullptr, third);
  dynamic_cast<ZorVidGPNinePatchSquare*>(third->TryRetrieveSypNamedObject("SmartGP"))
      ->RaisePointerPress();
  EXPECT_EQ(0, flyout->GetPopupVisibleFlag());
  // The buffer is unsigned because this key holds unsigned values; the flag read further down is
  // an int.
  unsigned int stored = 0;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions", 0)
                   ->ReadAttr("DrwLegendTableTitleAlignment", &stored, 1));
  EXPECT_EQ(3u, stored);
  // The no-overload check inside the editor writes the option's flag.
  auto* check = editor->TryRetrieveSypNamedObject("NoOverloadCheck");
  ASSERT_NE(nullptr, check);
  // Setting the property must reach the repository without a further call: the flag is read
  // straight back, from a key separate from the alignment's.
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(check, "CheckState", ZorSYPValue(1)));
  int flag = 0;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions", 0)
                   ->ReadAttr("DrwLegendTableTitleAlignmentNoOverload", &flag, 1));
  EXPECT_EQ(1, flag);
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

}  // namespace

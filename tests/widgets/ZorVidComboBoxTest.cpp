// The combo box: a list view whose selected row is a property, kept in step with the selection
// model both ways, and its element name in style sheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidImageAndLabelData.h"

namespace {

// Rows 0, 1 and 2 are ISO, ANSI and JIS. The listener is added after the model is set, so
// announced holds only what the test itself causes.
struct ComboBoxTest : ::testing::Test {
  void SetUp() override {
    for (const char* t : {"ISO", "ANSI", "JIS"}) model->Append(ZorUnicodeString(t));
    box->SetSourceModel(model);
    box->GetIntrospectableAdapter()->AddPropertyListener(
        [this](ZorBaseUnknown&, const char* iName) { announced.push_back(iName); });
  }
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  ZorVidCtlComboBox_var box = ZorAdopt(new ZorVidCtlComboBox);
  std::vector<std::string> announced;
};

TEST_F(ComboBoxTest, SelectedRowFollowsTheSelectionModelBothWays) {
  // -1 stands for no selected row, and the text is then empty.
  EXPECT_EQ(-1, box->GetSelectedRow());
  EXPECT_EQ("", box->GetSelectedText().Std());
  ASSERT_EQ(S_OK, ZorSYPIntrospection::SetProperty(box, "SelectedRow", ZorSYPValue(2)));
  EXPECT_EQ(2, box->GetSelectedRow());
  EXPECT_EQ("JIS", box->GetSelectedText().Std());
  EXPECT_TRUE(box->GetSelectionModel()->IsSelected(ZorVidMdlIndex(2, 0)));
  // One change of row announces two properties, in this order, because the text depends on the
  // row.
  EXPECT_EQ((std::vector<std::string>{"SelectedRow", "SelectedText"}), announced);
  // The same row again announces nothing; a pick in the selection model announces.
  box->SetSelectedRow(2);
  EXPECT_EQ(2u, announced.size());
  box->GetSelectionModel()->Select({ZorVidMdlIndex(0, 0)},
                                   ZorVidMdlSelectionModel::ReplaceSelection);
  EXPECT_EQ(0, box->GetSelectedRow());
  // Two announcements from the first change plus two from this one; the repeated row 2 in between
  // added none.
  EXPECT_EQ(4u, announced.size());
}

TEST_F(ComboBoxTest, RowOutsideTheModelClearsTheSelection) {
  box->SetSelectedRow(1);
  ZorCheckCapture checks;
  for (int row : {3, -1, 100}) {
    // Row 1 is selected again in each round, since otherwise the later rounds would start at -1
    // and prove nothing. With three rows, 3 is the first index past the end.
    box->SetSelectedRow(1);
    box->SetSelectedRow(row);
    EXPECT_EQ(-1, box->GetSelectedRow()) << row;
  }
  // A row out of range is an accepted way to clear the selection, so it must not report a failed
  // check.
  EXPECT_TRUE(checks.Texts().empty());
}

TEST(ZorVidComboBox, IsCreatedByNameAsAListView) {
  // The class is reached by its name string alone, so this fails if it is not registered under
  // that name.
  ZorBaseUnknown_var created = ZorAdopt(ZorClassDictionary::Instance().Create("ZorVidCtlComboBox"));
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->IsAKindOf("ZorVidCtlListView"));
}

}  // namespace

namespace {

// A component fills the combo box's Items collection; the rows follow it.
TEST(ComboBoxItems, RowsAreTheLabelsOfTheItemsAndFollowTheirChanges) {
  ZorVidCtlComboBox_var box = ZorAdopt(new ZorVidCtlComboBox);
  ZorISYPCollection* items = box->GetItems();
  ASSERT_NE(nullptr, items);
  EXPECT_EQ(items, box->GetItems());
  ZorVidImageAndLabelData_var iso = ZorAdopt(new ZorVidImageAndLabelData("I_D3M_Folder", "ISO"));
  ZorVidImageAndLabelData_var mine =
      ZorAdopt(new ZorVidImageAndLabelData("I_D3M_Database", "Company ISO"));
  items->Append(iso.Get());
  items->Append(mine.Get());
  // The test never calls SetSourceModel: the box provides the model itself once Items is used.
  ASSERT_NE(nullptr, box->GetSourceModel());
  ASSERT_EQ(2, box->GetSourceModel()->GetRowCount());
  EXPECT_EQ("Company ISO",
            box->GetSourceModel()->GetValue(ZorVidMdlIndex(1, 0)).ToUnicodeString().Std());
  // A row is selected before the collection is cleared, so that the final -1 comes from Clear and
  // is not just the initial state.
  box->SetSelectedRow(1);
  EXPECT_EQ("Company ISO", box->GetSelectedText().Std());
  items->Clear();
  EXPECT_EQ(0, box->GetSourceModel()->GetRowCount());
  EXPECT_EQ(-1, box->GetSelectedRow());
}

}  // namespace

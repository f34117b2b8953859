// The list model, its selection and the list view: rows built from a data template, selection
// events raised from the view, rows removed from inside their own handlers.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPStyleSheet.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlListView.h"
#include "ZorVidImageAndLabelData.h"

namespace {

// Changes a list model and checks that its selection and its list view keep up. A change of rows
// in the model renumbers the selection and rebuilds the view's children; a change of selection is
// raised as one event holding the cells selected and deselected, which the view raises again from
// itself. Widgets of removed rows live on until ProcessDelayedDestructions runs. The first fixture
// uses a selection model without a view, the second a view with a style sheet written for the
// test.
typedef std::vector<std::pair<ZorVidMdlIndexList, ZorVidMdlIndexList>> Changes;

struct SelectionTest : ::testing::Test {
  void SetUp() override {
    for (const char* t : {"a", "b", "c", "d"}) model->Append(ZorUnicodeString(t));
    selection->SetModel(model);
    selection->AddHandler(ZorVidMdlSelectionModel::SelectionChanged(),
                          ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
                            auto* args = dynamic_cast<ZorVidMdlSelectionChangedEventArgs*>(ipArgs);
                            // Inside a handler ASSERT returns from the handler alone: the failure
                            // is recorded, the null pointer is not used, and the test itself runs
                            // on.
                            ASSERT_NE(nullptr, args);
                            changes.emplace_back(args->GetSelected(), args->GetDeselected());
                          }));
  }
  // Turns row numbers into indexes in column 0 and keeps their order, so the expected lists below
  // have to be written in the order that the selection reports.
  ZorVidMdlIndexList Rows(std::vector<int> iRows) {
    ZorVidMdlIndexList list;
    for (int r : iRows) list.emplace_back(r, 0);
    return list;
  }
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  ZorVidMdlSelectionModel_var selection = ZorAdopt(new ZorVidMdlSelectionModel);
  Changes changes;
};

TEST_F(SelectionTest, EachFlagChangesTheSelectionAndOneEventTellsWhat) {
  // The rows are given as 2, 0 but reported as 0, 2, so the event lists them in row order and not
  // in the order of the call.
  selection->Select(Rows({2, 0}), ZorVidMdlSelectionModel::AddToSelection);
  selection->Select(Rows({0}), ZorVidMdlSelectionModel::AddToSelection);  // no change, no event
  selection->Select(Rows({1}), ZorVidMdlSelectionModel::ReplaceSelection);
  // Row 1 is selected and row 3 is not, so toggling both swaps them, and a single event carries
  // both changes.
  selection->Select(Rows({1, 3}), ZorVidMdlSelectionModel::ToggleSelection);
  selection->Select(Rows({3}), ZorVidMdlSelectionModel::RemoveFromSelection);
  EXPECT_EQ(
      (Changes{
          {Rows({0, 2}), {}}, {Rows({1}), Rows({0, 2})}, {Rows({3}), Rows({1})}, {{}, Rows({3})}}),
      changes);
  EXPECT_EQ(0, selection->GetSelectedCount());
}

TEST_F(SelectionTest, IndexesOutsideTheModelAreReportedAndLeftOut) {
  ZorCheckCapture checks;
  // The model has rows 0 to 3 and one column, so two of the three indexes are bad. The call
  // returns an error and still selects the good one: a failure code here does not mean that
  // nothing was changed.
  EXPECT_EQ(E_INVALIDARG,
            selection->Select({ZorVidMdlIndex(1, 0), ZorVidMdlIndex(4, 0), ZorVidMdlIndex(0, 1)},
                              ZorVidMdlSelectionModel::AddToSelection));
  EXPECT_EQ(Rows({1}), selection->GetSelectedIndexes());
  EXPECT_EQ((std::vector<std::string>{"selection: no cell (4, 0) in the model",
                                      "selection: no cell (0, 1) in the model"}),
            checks.Texts());
}

TEST_F(SelectionTest, RemovedRowsLeaveTheSelectionAndLowerRowsMoveUp) {
  selection->Select(Rows({1, 3}), ZorVidMdlSelectionModel::AddToSelection);
  // Drops the event of the selection just made, so that the log holds what the removal raises and
  // nothing else.
  changes.clear();
  model->RemoveList(Rows({1}), ZorVidMdlStandardList::RemoveRows);
  EXPECT_EQ(Rows({2}), selection->GetSelectedIndexes());
  // The removed row is reported under its old number, 1. The move of row 3 to row 2 is not
  // reported, so a listener that stores row numbers has to follow the model as well.
  EXPECT_EQ((Changes{{{}, Rows({1})}}), changes);
  model->InsertAt(0, ZorUnicodeString("new"));
  EXPECT_EQ(Rows({3}), selection->GetSelectedIndexes());
  EXPECT_EQ("d", model->GetValue(ZorVidMdlIndex(3, 0)).ToUnicodeString().Std());  // still "d"
}

TEST(ZorVidMdlStandardList, RemoveListTakesRowsOnceAndReportsBadIndexes) {
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList(2));
  for (const char* t : {"a", "b", "c"}) model->Append(ZorUnicodeString(t));
  model->SetValue(ZorVidMdlIndex(0, 1), ZorUnicodeString("a2"));
  ZorCheckCapture checks;
  // Two of the indexes name cells of row 2, which must be removed once: three rows become two, not
  // one. The bad index is reported without stopping the removal.
  EXPECT_EQ(E_INVALIDARG,
            model->RemoveList({ZorVidMdlIndex(2, 0), ZorVidMdlIndex(2, 1), ZorVidMdlIndex(9, 0)},
                              ZorVidMdlStandardList::RemoveRows));
  EXPECT_EQ(2, model->GetRowCount());
  // RemoveCells empties the cell and leaves its row in place, unlike RemoveRows above.
  EXPECT_EQ(S_OK, model->RemoveList({ZorVidMdlIndex(0, 1)}, ZorVidMdlStandardList::RemoveCells));
  EXPECT_EQ(2, model->GetRowCount());
  EXPECT_TRUE(model->GetValue(ZorVidMdlIndex(0, 1)).IsNone());
  EXPECT_EQ(nullptr, model->GetElement(ZorVidMdlIndex(0, 0)));  // a text is no object
  EXPECT_EQ((std::vector<std::string>{"list model: no cell (9, 0) to remove"}), checks.Texts());
}

// ---- the view --------------------------------------------------------------------------------

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("ZOR_RESOURCE_PATH");
    _hadPath = path != nullptr;
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned. Whether the variable existed is kept apart, since an empty value is not the same
    // as none.
    if (path) _savedPath = path;
    mkdir(resources.File("stylesheets").c_str(), 0755);
    setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
    // Each test writes the same sheet name into its own folder. A sheet cached earlier could be
    // found under that name, so the cache is cleared before the view asks for its template.
    ZorSYPStyleSheet::ClearCache();
    ZorWriteFile(resources.File("stylesheets/Rows.sypstyle"), R"(<StyleSheet>
  <DataTemplate Name="Row">
    <Label Text="{Binding Label}" MinimumDimension="80 38"/>
  </DataTemplate>
</StyleSheet>)");
    view->SetDataTemplate("Rows.sypstyle", "Row");
    for (const char* label : {"first", "second", "third"})
      model->Append(ZorAdopt<ZorBaseUnknown>(new ZorVidImageAndLabelData("", label)));
    view->SetSourceModel(model);
    view->AddHandler(ZorVidMdlSelectionModel::SelectionChanged(),
                     ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
                       origins.push_back(ipArgs->GetOrigin());
                     }));
  }
  void TearDown() override {
    // Destroys the waiting widgets while the test's folder and resource path still exist; the
    // environment is put back after that.
    ZorVidCtl::ProcessDelayedDestructions();
    if (_hadPath) {
      setenv("ZOR_RESOURCE_PATH", _savedPath.c_str(), 1);
    } else {
      unsetenv("ZOR_RESOURCE_PATH");
    }
    ZorSYPStyleSheet::ClearCache();
  }
  std::string RowText(int iRow) {
    // The "?" tells a row that is missing or is no label from a label with an empty text.
    auto* label = dynamic_cast<ZorVidCtlLabel*>(view->GetRowWidget(iRow));
    return label ? label->GetText().Std() : "?";
  }

  ZorTempDir resources;
  ZorVidCtlListView_var view = ZorAdopt(new ZorVidCtlListView);
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  std::vector<ZorBaseUnknown*> origins;

 private:
  std::string _savedPath;
  bool _hadPath = false;
};

TEST_F(ListViewTest, RowsAreBuiltFromTheDataTemplateAndFollowTheModel) {
  ZorCheckCapture checks;
  ASSERT_EQ(3, view->GetChildCount());
  EXPECT_EQ("second", RowText(1));
  // Each row takes the template's minimum of 80 by 38, so the three make 3 x 38 = 114 in height
  // and stay 80 wide.
  EXPECT_EQ(ZorMathPoint2Df(80, 114), view->GetDimension());  // rows stack
  model->InsertAt(1, ZorAdopt<ZorBaseUnknown>(new ZorVidImageAndLabelData("", "inserted")));
  model->Append(ZorUnicodeString("plain text"));
  ASSERT_EQ(5, view->GetChildCount());
  EXPECT_EQ("inserted", RowText(1));
  EXPECT_EQ("second", RowText(2));
  EXPECT_EQ("plain text", RowText(4));  // a text without template shows as a label
  // The cast is unchecked and relies on SetUp having put a ZorVidImageAndLabelData in row 0; the
  // plain text row has no such object.
  static_cast<ZorVidImageAndLabelData*>(model->GetElement(ZorVidMdlIndex(0, 0)))->SetLabel("1st");
  EXPECT_EQ("1st", RowText(0));  // bound to the row's object
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ListViewTest, SelectionChangesAreRaisedFromTheView) {
  ZorVidCtl_var page = ZorAdopt(new ZorVidCtl);
  page->AddChild(view);
  int heardOnPage = 0;
  page->AddHandler(ZorVidMdlSelectionModel::SelectionChanged(),
                   ZorSYPEventHandler([&](ZorBaseUnknown*, ZorSYPEventArgs*) { ++heardOnPage; }));
  view->GetSelectionModel()->Select({ZorVidMdlIndex(0, 0)},
                                    ZorVidMdlSelectionModel::AddToSelection);
  // The origin is the view and not its selection model, so a handler can tell from it which list
  // has changed.
  EXPECT_EQ((std::vector<ZorBaseUnknown*>{view.Get()}), origins);
  EXPECT_EQ(1, heardOnPage);  // mode 1: on up through the parents
  EXPECT_EQ(ZorVidMdlStandardList::MetaObject(),
            view->GetSelectionModel()->GetModel()->GetMetaObject());
}

TEST_F(ListViewTest, RemovedRowsWidgetGoesAtTheIdlePoint) {
  // A weak reference does not keep the widget alive, so it turns null when the widget is really
  // destroyed.
  ZorWeakRef<ZorVidCtl> second(view->GetRowWidget(1));
  view->GetSelectionModel()->Select({ZorVidMdlIndex(1, 0)},
                                    ZorVidMdlSelectionModel::AddToSelection);
  model->RemoveList({ZorVidMdlIndex(1, 0)}, ZorVidMdlStandardList::RemoveRows);
  // The row has left the view's children at once, though its widget still exists: the child count
  // and the widget's lifetime end at different moments.
  EXPECT_EQ(2, view->GetChildCount());
  EXPECT_EQ("third", RowText(1));
  EXPECT_NE(nullptr, second.Get());  // maybe still running the handler that removed it
  EXPECT_EQ(0, view->GetSelectionModel()->GetSelectedCount());
  EXPECT_EQ(2u, origins.size());  // selected, then deselected by the removal
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, second.Get());
}

TEST_F(ListViewTest, DisplayItemScrollsToARowOfTheModel) {
  EXPECT_EQ(S_OK, view->DisplayItem(ZorVidMdlIndex(2, 0)));
  EXPECT_EQ(2, view->GetDisplayedRow());
  ZorCheckCapture checks;
  // The rows are 0 to 2, so 3 is the first number refused.
  EXPECT_EQ(E_INVALIDARG, view->DisplayItem(ZorVidMdlIndex(3, 0)));
  EXPECT_EQ((std::vector<std::string>{"list view: no row 3 to display"}), checks.Texts());
  model->RemoveList({ZorVidMdlIndex(2, 0)}, ZorVidMdlStandardList::RemoveRows);
  // With the displayed row gone from the model, the view reports -1 and does not move on to a
  // neighbour.
  EXPECT_EQ(-1, view->GetDisplayedRow());
}

}  // namespace

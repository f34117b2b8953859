// The flyout control: placement in the popup grid, sections, marks, selection by ID, the popup
// and its geometry, and what a click reports.

#include <gtest/gtest.h>

#include "ZorApplicationFrame.h"
#include "ZorDbuFlyoutDataSeparator.h"
#include "ZorDbuFlyoutSectionData.h"
#include "ZorDbuVIDFlyoutSection.h"
#include "ZorFlyoutTestSupport.h"
#include "ZorSYPBox.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidGPNinePatchSquare.h"
#include "ZorVidLayLayer.h"

namespace {

// Drives the flyout control through its public calls and simulated pointer events, then inspects
// the widgets its template made. Tests append data objects, find the resulting item widgets by ID
// in the popup grid, and read their cell, visibility, enabled state and mark texture. Clicks are
// raised on an item's SmartGP part and followed up to the flyout's selection, popup flag and pick
// event. Property announcements and pick events land in one shared list, so their relative order
// can be checked. Other tests cover sections on their own, the popup's geometry, and destruction
// while an event is being handled.
class ZorFlyout : public ZorFlyoutTest {
 protected:
  ZorDbuVIDFlyout_var NewFlyout(unsigned char iFullPopup = 1, unsigned char iShowDisabled = 1,
                                unsigned char iShowSelected = 1, int iStyle = 0) {
    return ZorAdopt(new ZorDbuVIDFlyout(iFullPopup, iShowDisabled, iShowSelected, iStyle));
  }
  // Appends items "I1" .. "In".
  static void AppendItems(ZorDbuVIDFlyout& ioFlyout, int iCount) {
    // IDs count from 1 but positions in the flyout from 0, so "I3" is GetDataItemAt(2).
    for (int i = 1; i <= iCount; ++i)
      ioFlyout.Append(ZorBaseUnknown_var(ZorMakeIcon("I" + std::to_string(i)).Get()));
  }
  // An item widget is registered under the ID of its data, which is what makes this lookup work.
  // The result is null when the name is unknown or belongs to another kind of widget.
  static ZorDbuVIDFlyoutItem* ItemWidget(ZorDbuVIDFlyout& iFlyout, const std::string& iID) {
    return dynamic_cast<ZorDbuVIDFlyoutItem*>(Grid(iFlyout)->TryRetrieveSypNamedObject(iID));
  }
  // A missing widget gets a text of its own, because "" already means an item without a mark.
  static std::string Mark(ZorDbuVIDFlyoutItem* ipItem) {
    return ipItem ? ipItem->GetMarkTexture().Std() : "<no item>";
  }
  // The argument is dereferenced unchecked, so callers pass a widget they know to exist.
  static ZorVidGPNinePatchSquare* SmartGP(ZorDbuVIDFlyoutItem* ipItem) {
    return dynamic_cast<ZorVidGPNinePatchSquare*>(ipItem->TryRetrieveSypNamedObject("SmartGP"));
  }
  // The ID of the item the face shows, or "" when it is blank.
  static std::string Face(ZorDbuVIDFlyout& iFlyout) {
    ZorVidCtl* widget = iFlyout.GetTopLineWidget();
    if (!widget) return "";
    auto* layer = dynamic_cast<ZorVidLayLayer*>(iFlyout.TryRetrieveSypNamedObject("PushLayer"));
    // The widget must also sit in PushLayer; one that is recorded as the face but not placed there
    // fails here.
    EXPECT_TRUE(layer && layer->GetContent() == widget);
    return "shown";
  }
  // Counts the flyout's pick events.
  int CountPicks(ZorDbuVIDFlyout& ioFlyout) {
    // The handler writes to the same list as Listen. It captures the fixture, which outlives the
    // flyouts local to a test.
    ioFlyout.AddHandler(ZorDbuVIDFlyout::FlyoutComponentSelectEvent(),
                        ZorSYPEventHandler([this](ZorBaseUnknown*, ZorSYPEventArgs*) {
                          announced.push_back("FlyoutComponentSelectEvent");
                        }));
    return 0;
  }
};

TEST_F(ZorFlyout, DefaultsAsConstructed) {
  ZorDbuVIDFlyout_var flyout = ZorAdopt(new ZorDbuVIDFlyout);
  EXPECT_EQ(1, flyout->GetNbOfColumns());
  EXPECT_EQ(0, flyout->GetFlyoutStyle());
  EXPECT_EQ(1, flyout->GetFullPopupFlag());
  EXPECT_EQ(1, flyout->GetShowSelectedItemAsSelectedFlag());
  EXPECT_EQ(0, flyout->GetEnableFlag() + flyout->GetCheckState() + flyout->GetMixedState() +
                   flyout->GetPopupVisibleFlag());
  EXPECT_EQ(ZorMathVector2Df(1, 0), flyout->GetPositionOffset());
  EXPECT_EQ(ZorMathPoint2Df(0, 0), flyout->GetPopupDimension());
  EXPECT_EQ(nullptr, flyout->GetSelectedItem());
  EXPECT_EQ(0, flyout->GetCount());
  EXPECT_EQ(ZorString("ZorDbuVIDFlyout"), flyout->GetResourceFilename(0));
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// With three columns, item i lands at column i % 3 and row i / 3, so the fifth item (i = 4) is at
// (1, 1).
TEST_F(ZorFlyout, ItemsFillColumnsWhileSeparatorsAndSectionsOpenARow) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  flyout->SetNbOfColumns(3);
  AppendItems(*flyout, 5);
  const std::pair<int, int> expected[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], CellAt(*Grid(*flyout), i)) << i;

  // One column is the default: the two items take rows 0 and 1, the separator row 2 and the next
  // item row 3. The separator counts as an entry, hence the 4 below.
  ZorDbuVIDFlyout_var single = NewFlyout();
  AppendItems(*single, 2);
  single->Append(ZorBaseUnknown_var(ZorAdopt(new ZorDbuFlyoutDataSeparator).Get()));
  single->Append(ZorBaseUnknown_var(ZorMakeIcon("after").Get()));
  EXPECT_EQ(std::make_pair(0, 2), CellAt(*Grid(*single), 2));
  EXPECT_EQ(std::make_pair(0, 3), CellAt(*Grid(*single), 3));
  EXPECT_EQ(4, single->GetCount());
  // The first item became the selection; later appends leave it.
  ASSERT_NE(nullptr, single->GetSelectedItem());
  EXPECT_EQ(ZorString("I1"), single->GetSelectedItem()->GetID());
  EXPECT_TRUE(checks.Texts().empty());
}

// Items, separators and sections each take their own place in the order appended: an item after
// a separator or a section starts the row below it, never its cell. A re-layout gives the same.
struct PlacementCase {
  int columns;
  const char* appended;  // I an item, - a separator, S a section of one item
  std::vector<std::pair<int, int>> cells;
};

const PlacementCase kPlacements[] = {
    {1, "II-I", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {3, "II-I", {{0, 0}, {1, 0}, {0, 1}, {0, 2}}},
    {3, "III-I", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},
    {3, "IISII", {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 2}}},
    {2, "SIII", {{0, 0}, {0, 1}, {1, 1}, {0, 2}}},
    {3, "-I", {{0, 0}, {0, 1}}},
    {3, "I--I", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {2, "I-S-II", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}}},
};

class ZorFlyoutPlacement : public ZorFlyout, public ::testing::WithParamInterface<PlacementCase> {
 protected:
  static void AppendAll(ZorDbuVIDFlyout& ioFlyout, const char* iAppended) {
    int n = 0;
    for (const char* c = iAppended; *c; ++c) {
      const std::string id = std::string(1, *c) + std::to_string(++n);
      if (*c == 'I') {
        ioFlyout.Append(ZorBaseUnknown_var(ZorMakeIcon(id).Get()));
      } else if (*c == '-') {
        ioFlyout.Append(ZorBaseUnknown_var(ZorAdopt(new ZorDbuFlyoutDataSeparator).Get()));
      } else {
        ZorDbuFlyoutSectionData_var section = ZorAdopt(new ZorDbuFlyoutSectionData);
        section->SetID(id);
        section->Append(ZorBaseUnknown_var(ZorMakeIcon(id + "a").Get()));
        ioFlyout.Append(ZorBaseUnknown_var(section.Get()));
      }
    }
  }
  static std::vector<std::pair<int, int>> Cells(ZorDbuVIDFlyout& iFlyout) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < iFlyout.GetCount(); ++i) cells.push_back(CellAt(*Grid(iFlyout), i));
    return cells;
  }
};

TEST_P(ZorFlyoutPlacement, EachWidgetTakesItsOwnPlaceInTheOrderAppended) {
  ZorDbuVIDFlyout_var appended = NewFlyout();
  appended->SetNbOfColumns(GetParam().columns);
  AppendAll(*appended, GetParam().appended);
  EXPECT_EQ(GetParam().cells, Cells(*appended));
  // Appended in one column, then laid out again in the case's columns.
  ZorDbuVIDFlyout_var relaid = NewFlyout();
  AppendAll(*relaid, GetParam().appended);
  relaid->SetNbOfColumns(GetParam().columns + 1);
  relaid->SetNbOfColumns(GetParam().columns);
  EXPECT_EQ(GetParam().cells, Cells(*relaid));
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(Table, ZorFlyoutPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& iInfo) {
                           std::string name = std::to_string(iInfo.param.columns) + "Columns_";
                           for (const char* c = iInfo.param.appended; *c; ++c)
                             name += *c == '-' ? 'X' : *c;
                           return name;
                         });

// A disabled item is built as such: greyed, or hidden and taking no room when disabled items are
// not shown, before anything refreshes it.
TEST_F(ZorFlyout, DisabledItemIsBuiltDisabled) {
  struct {
    unsigned char showDisabled;
    int visible;
    std::pair<int, int> nextCell;  // of the item appended after it, in two columns
  } const cases[] = {{1, 1, {0, 1}}, {0, 0, {1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.showDisabled));
    ZorDbuFlyoutDataItemIcon_var disabled = ZorMakeIcon("off");
    disabled->SetEnableFlag(0);
    ZorDbuVIDFlyoutItem_var alone = ZorAdopt(new ZorDbuVIDFlyoutItem(disabled, c.showDisabled, 0));
    EXPECT_EQ(0, alone->GetEnabled());
    EXPECT_EQ(c.visible, alone->GetVisible());

    ZorDbuVIDFlyout_var flyout = NewFlyout(1, c.showDisabled, 1, 0);
    flyout->SetNbOfColumns(2);
    AppendItems(*flyout, 1);
    flyout->Append(ZorBaseUnknown_var(disabled.Get()));
    flyout->Append(ZorBaseUnknown_var(ZorMakeIcon("after").Get()));
    EXPECT_EQ(0, ItemWidget(*flyout, "off")->GetEnabled());
    EXPECT_EQ(c.visible, ItemWidget(*flyout, "off")->GetVisible());
    EXPECT_EQ(c.nextCell, CellAt(*Grid(*flyout), 2));
  }
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// A page turns the full popup off after the template is built: the face moves to the check
// layer at once and the entry is marked only while the face is checked.
TEST_F(ZorFlyout, FullPopupFlagSetLaterMovesTheFaceAndItsMarks) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  AppendItems(*flyout, 2);
  auto layer = [&flyout](const char* iName) {
    return dynamic_cast<ZorVidLayLayer*>(flyout->TryRetrieveSypNamedObject(iName));
  };
  ASSERT_NE(nullptr, layer("PushLayer"));
  ASSERT_NE(nullptr, layer("CheckLayer"));
  ZorVidCtl* face = flyout->GetTopLineWidget();
  ASSERT_NE(nullptr, face);
  EXPECT_EQ("NuvUiHUDBoxSelected20.png", Mark(ItemWidget(*flyout, "I1")));

  flyout->SetFullPopupFlag(0);
  EXPECT_EQ(face, layer("CheckLayer")->GetContent());
  EXPECT_EQ(nullptr, layer("PushLayer")->GetContent());
  EXPECT_EQ("", Mark(ItemWidget(*flyout, "I1")));
  flyout->SetCheckState(1);
  EXPECT_EQ("NuvUiHUDBoxSelected20.png", Mark(ItemWidget(*flyout, "I1")));
  flyout->SetCheckState(0);
  // A new selection goes to the check layer; a mixed check-button face stays.
  ZorDbuFlyoutDataItemIcon_var second = ZorMakeIcon("I2");
  flyout->SetSelectedItem(second);
  EXPECT_EQ(flyout->GetTopLineWidget(), layer("CheckLayer")->GetContent());
  flyout->SetMixedState(1);
  EXPECT_NE(nullptr, flyout->GetTopLineWidget());
  flyout->SetMixedState(0);

  flyout->SetFullPopupFlag(1);
  EXPECT_EQ(flyout->GetTopLineWidget(), layer("PushLayer")->GetContent());
  EXPECT_EQ(nullptr, layer("CheckLayer")->GetContent());
  EXPECT_EQ("NuvUiHUDBoxSelected20.png", Mark(ItemWidget(*flyout, "I2")));
  flyout->SetMixedState(1);
  EXPECT_EQ(nullptr, flyout->GetTopLineWidget());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// A widget and a null reference fail the same type check and give the same report. A refused
// column count leaves the previous value, here 1, in place.
TEST_F(ZorFlyout, RefusesWhatIsNoFlyoutDataAndColumnsBelowOne) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  flyout->Append(ZorBaseUnknown_var(ZorAdopt(new ZorVidCtl).Get()));
  flyout->Append(ZorBaseUnknown_var());
  flyout->SetNbOfColumns(0);
  EXPECT_EQ((std::vector<std::string>{"pFlyoutDataItem || pFlyoutSectionData || pFlyoutSeparator",
                                      "pFlyoutDataItem || pFlyoutSectionData || pFlyoutSeparator",
                                      "iiNbOfColumns>0"}),
            checks.Texts());
  EXPECT_EQ(0, flyout->GetCount());
  EXPECT_EQ(1, flyout->GetNbOfColumns());
}

TEST_F(ZorFlyout, HiddenDisabledItemsLeaveNoGapAfterALayout) {
  // The second argument is 0, so disabled items are hidden instead of greyed.
  ZorDbuVIDFlyout_var flyout = NewFlyout(1, 0, 1, 0);
  AppendItems(*flyout, 3);
  flyout->GetDataItemAt(1)->SetEnableFlag(0);
  flyout->SetNbOfColumns(2);  // lays the grid out again
  ZorVidLayGrid* grid = Grid(*flyout);
  EXPECT_EQ(0, ItemWidget(*flyout, "I2")->GetVisible());
  // Counting the hidden item would have put the third at (0, 1) in a grid of two columns.
  EXPECT_EQ(std::make_pair(1, 0), CellAt(*grid, 2));  // the third takes the second's cell
  // Shown greyed when disabled items are shown.
  ZorDbuVIDFlyout_var greyed = NewFlyout(1, 1, 1, 0);
  AppendItems(*greyed, 2);
  greyed->GetDataItemAt(1)->SetEnableFlag(0);
  EXPECT_EQ(1, ItemWidget(*greyed, "I2")->GetVisible());
  EXPECT_EQ(0, ItemWidget(*greyed, "I2")->GetEnabled());
}

// Reading through the collection gives mixed results: an item's position answers its data object,
// a separator's position answers a widget. Callers have to test what they get.
TEST_F(ZorFlyout, CollectionAnswersDataForItemsAndRefusesWhatItDoesNotOffer) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  AppendItems(*flyout, 1);
  ZorBaseUnknown_var separator = ZorAdopt<ZorBaseUnknown>(new ZorDbuFlyoutDataSeparator);
  flyout->Append(separator);
  ZorISYPCollection_var items = flyout->GetItems();
  ASSERT_TRUE(items);
  EXPECT_EQ(flyout->GetDataItemAt(0), items->GetAt(0).Get());
  EXPECT_TRUE(dynamic_cast<ZorVidCtl*>(items->GetAt(1).Get()));
  // Positions run from 0 to count - 1, unlike the section data's, which start at 1. One past the
  // end answers null without a report.
  EXPECT_FALSE(items->GetAt(items->GetCount()));
  EXPECT_TRUE(checks.Texts().empty());
  // The typed getter is stricter than the collection: a position without an item answers null and
  // also reports.
  EXPECT_EQ(nullptr, flyout->GetDataItemAt(1));
  EXPECT_EQ(std::vector<std::string>{"pItem"}, checks.Texts());
  checks.Clear();
  ZorBaseUnknown_var first = items->GetAt(0);
  items->Remove(first);
  // The entry is still held, as the count of 2 shows; 0 is the answer of an operation that is not
  // offered. Remove and Contains account for the two reports.
  EXPECT_EQ(0, items->Contains(first));
  EXPECT_EQ(2, items->GetCount());
  ASSERT_EQ(2u, checks.Reports().size());
  EXPECT_EQ(ZorCheckKind::Assertion, checks.Reports()[0].kind);
  // Comparing the position with 0 checks the start of the text and leaves out the file path that
  // follows it.
  EXPECT_EQ(0u, checks.Reports()[0].text.find(">> ASSERTION FAILED :  [File: "))
      << checks.Reports()[0].text;
  // Clear empties the popup; the face and the selection stay.
  ZorDbuFlyoutDataItem* selected = flyout->GetSelectedItem();
  items->Clear();
  EXPECT_EQ(0, flyout->GetCount());
  EXPECT_EQ(selected, flyout->GetSelectedItem());
  EXPECT_NE(nullptr, flyout->GetTopLineWidget());
}

// Seven items in three columns fill two rows and leave the last one, index 6, at (0, 2). The
// section uses its data's column count, not that of a flyout.
TEST_F(ZorFlyout, SectionsLayTheirItemsOutInTheirOwnColumns) {
  ZorDbuFlyoutSectionData_var data = ZorAdopt(new ZorDbuFlyoutSectionData);
  data->SetNumberOfColumns(3);
  data->SetHeaderTitle("Title");
  for (int i = 0; i < 7; ++i)
    data->Append(ZorBaseUnknown_var(ZorMakeIcon("s" + std::to_string(i)).Get()));
  ZorDbuVIDFlyoutSection_var section = ZorAdopt(new ZorDbuVIDFlyoutSection(data, 0, 0));
  ASSERT_EQ(7, section->GetCount());
  const std::pair<int, int> cells[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
  for (int i = 0; i < 7; ++i) {
    // The section widget answers widgets and counts from 0, while its data answers data objects
    // and counts from 1.
    auto* item = dynamic_cast<ZorVidCtl*>(section->GetAt(i).Get());
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(cells[i].first, item->GetGridConstraints().column) << i;
    EXPECT_EQ(cells[i].second, item->GetGridConstraints().row) << i;
  }
  EXPECT_FALSE(section->GetAt(section->GetCount()));
  EXPECT_EQ(ZorUnicodeString("Title"), section->GetHeaderTitle());

  // Every item disabled and hidden: the section disappears; one enabled brings it back first.
  for (int i = 1; i <= 7; ++i)
    static_cast<ZorDbuFlyoutDataItem*>(data->GetAt(i).Get())->SetEnableFlag(0);
  // The checks on the section's own visibility follow a RefreshLayout, which works it out from the
  // state of its items.
  section->RefreshLayout();
  EXPECT_EQ(0, section->GetVisible());
  static_cast<ZorDbuFlyoutDataItem*>(data->GetAt(5).Get())->SetEnableFlag(1);
  section->RefreshLayout();
  EXPECT_EQ(1, section->GetVisible());
  // Position 5 in the data is position 4 here. As the only visible item it moves from (1, 1) to
  // the first cell.
  auto* back = dynamic_cast<ZorVidCtl*>(section->GetAt(4).Get());
  EXPECT_EQ(0, back->GetGridConstraints().column + back->GetGridConstraints().row);
  EXPECT_TRUE(checks.Texts().empty());
}

// Building the section stops at the first entry that is no item instead of skipping it: "c" comes
// after the separator and is missing, which makes the count 2 and not 3.
TEST_F(ZorFlyout, SectionStopsAtANonItemAndStaysEmptyWithoutColumns) {
  ZorDbuFlyoutSectionData_var data = ZorAdopt(new ZorDbuFlyoutSectionData);
  data->Append(ZorBaseUnknown_var(ZorMakeIcon("a").Get()));
  data->Append(ZorBaseUnknown_var(ZorMakeIcon("b").Get()));
  // AppendList is the way to get a separator in, since Append would refuse it.
  data->AppendList(ZorSYPConstArray<>(std::vector<ZorBaseUnknown_var>{
      ZorAdopt<ZorBaseUnknown>(new ZorDbuFlyoutDataSeparator), ZorMakeIcon("c")}));
  ZorDbuVIDFlyoutSection_var section = ZorAdopt(new ZorDbuVIDFlyoutSection(data, 1, 0));
  EXPECT_EQ(2, section->GetCount());
  EXPECT_EQ(std::vector<std::string>{"pDataItem"}, checks.Texts());

  checks.Clear();
  // The data object accepts 0 without a report; the check comes when a section widget is built
  // from it. The result is an empty section that hides itself at the next layout.
  data->SetNumberOfColumns(0);
  ZorDbuVIDFlyoutSection_var empty = ZorAdopt(new ZorDbuVIDFlyoutSection(data, 1, 0));
  EXPECT_EQ(0, empty->GetCount());
  EXPECT_EQ(std::vector<std::string>{"_iNbOfColumns>0"}, checks.Texts());
  empty->RefreshLayout();
  EXPECT_EQ(0, empty->GetVisible());
}

// Style 1 uses the 32 images for both marks, and styles 0 and 2 share the 20 ones.
TEST_F(ZorFlyout, MarksFollowTheFlyoutStyle) {
  struct {
    int style;
    const char* selected;
    const char* hover;
  } const cases[] = {{1, "NuvUiHUDBoxSelected32.png", "NuvUiHUDBoxHover32.png"},
                     {0, "NuvUiHUDBoxSelected20.png", "NuvUiHUDBoxHover20.png"},
                     {2, "NuvUiHUDBoxSelected20.png", "NuvUiHUDBoxHover20.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ZorDbuVIDFlyout_var flyout = NewFlyout(1, 1, 1, c.style);
    AppendItems(*flyout, 2);
    ZorDbuVIDFlyoutItem* selected = ItemWidget(*flyout, "I1");
    ZorDbuVIDFlyoutItem* other = ItemWidget(*flyout, "I2");
    // "I1" was appended first and so is already selected without a call to SetSelectedItem.
    EXPECT_EQ(c.selected, Mark(selected));
    SmartGP(other)->RaisePointerEnter();
    EXPECT_EQ(c.hover, Mark(other));
    SmartGP(other)->RaisePointerLeave();
    EXPECT_EQ("", Mark(other));
    // The selected entry keeps its mark under the pointer.
    SmartGP(selected)->RaisePointerEnter();
    // Leaving clears the mark of an ordinary entry, so for the selected one it has to be checked
    // that the mark survives.
    SmartGP(selected)->RaisePointerLeave();
    EXPECT_EQ(c.selected, Mark(selected));
  }
  EXPECT_TRUE(checks.Texts().empty());
}

// Data changes reach a widget only when it is rebuilt; the old content goes at the idle point.
TEST_F(ZorFlyout, RebuiltItemShowsTheItemsNewLabel) {
  ZorDbuFlyoutDataItemIcon_var data = ZorMakeIcon("x", 1, "Before");
  ZorDbuVIDFlyoutItem_var widget = ZorAdopt(new ZorDbuVIDFlyoutItem(data, 1, 0));
  // Looks the text widget up again on each call, because a rebuild replaces the content and a
  // pointer kept from before would refer to the old one.
  auto label = [&widget]() {
    ZorSYPValue text;
    ZorSYPIntrospection::GetProperty(widget->TryRetrieveSypNamedObject("Text"), "Text", text);
    return text.ToUnicodeString().Std();
  };
  EXPECT_EQ("Before", label());
  data->SetLabel("After");
  EXPECT_EQ("Before", label());
  widget->RebuildWidget();
  EXPECT_EQ("After", label());
  // Exactly one widget is waiting: the content that the rebuild replaced.
  EXPECT_EQ(1, ZorVidCtl::ProcessDelayedDestructions());
  EXPECT_TRUE(checks.Texts().empty());
  // A widget without content reports what it misses.
  ZorDbuVIDFlyoutItem_var bare = ZorAdopt(new ZorDbuVIDFlyoutItem);
  // Each of the three calls stops at the first part it misses, which gives one report per call in
  // this order.
  bare->RebuildWidget();
  bare->RefreshEnability();
  bare->SetSelect(1);
  EXPECT_EQ((std::vector<std::string>{"_pGrid", "_pDataItem", "pSmartGP"}), checks.Texts());
}

// The flyout matches by ID and then records its own entry, not the object passed in. The fresh
// item carries nothing but an ID, so keeping it would lose the label and icon of the real entry.
TEST_F(ZorFlyout, SelectingByAFreshItemRecordsThePopupsOwnEntry) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  AppendItems(*flyout, 4);
  CountPicks(*flyout);
  ZorDbuFlyoutDataItemIcon_var fresh = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  fresh->SetID("I3");
  flyout->SetSelectedItem(fresh);
  EXPECT_EQ(flyout->GetDataItemAt(2), flyout->GetSelectedItem());
  EXPECT_EQ("NuvUiHUDBoxSelected20.png", Mark(ItemWidget(*flyout, "I3")));
  EXPECT_EQ("", Mark(ItemWidget(*flyout, "I1")));
  EXPECT_EQ("shown", Face(*flyout));
  // Selecting from code raises no pick event; that is reserved for clicks.
  EXPECT_TRUE(announced.empty());

  // An ID the popup does not hold: that item itself is shown, nothing is marked.
  ZorDbuFlyoutDataItemIcon_var stranger = ZorMakeIcon("elsewhere");
  // An unknown ID is not refused: the stranger becomes the selection and the face, and the mark on
  // "I3" has to go.
  flyout->SetSelectedItem(stranger);
  EXPECT_EQ(stranger.Get(), flyout->GetSelectedItem());
  for (const char* id : {"I1", "I2", "I3", "I4"}) EXPECT_EQ("", Mark(ItemWidget(*flyout, id)));
  EXPECT_EQ("shown", Face(*flyout));
  // Null blanks the face and keeps the record.
  flyout->SetSelectedItem(nullptr);
  // A blank face therefore does not mean that there is no selection; GetSelectedItem still answers
  // the last one.
  EXPECT_EQ("", Face(*flyout));
  EXPECT_EQ(stranger.Get(), flyout->GetSelectedItem());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorFlyout, CheckButtonFlyoutMarksWhileCheckedAndMixedBlanksAFullFace) {
  // The first argument, 0, makes this a check-button flyout. "I1" is selected from the start, but
  // its mark appears only while the check state is 1.
  ZorDbuVIDFlyout_var check = NewFlyout(0, 1, 1, 0);
  AppendItems(*check, 2);
  EXPECT_EQ("", Mark(ItemWidget(*check, "I1")));
  check->SetCheckState(1);
  EXPECT_EQ("NuvUiHUDBoxSelected20.png", Mark(ItemWidget(*check, "I1")));
  check->SetCheckState(0);
  EXPECT_EQ("", Mark(ItemWidget(*check, "I1")));
  check->SetMixedState(1);  // a check-button face stays
  EXPECT_NE(nullptr, check->GetTopLineWidget());

  // With the third argument 0 the selected entry stays unmarked, even when the flyout is checked.
  ZorDbuVIDFlyout_var never = NewFlyout(1, 1, 0, 0);
  AppendItems(*never, 2);
  never->SetCheckState(1);
  EXPECT_EQ("", Mark(ItemWidget(*never, "I1")));

  ZorDbuVIDFlyout_var full = NewFlyout();
  AppendItems(*full, 2);
  ZorDbuFlyoutDataItem* before = full->GetSelectedItem();
  // Mixed state takes away the face widget of a full-popup flyout but not the selection behind it.
  full->SetMixedState(1);
  EXPECT_EQ(nullptr, full->GetTopLineWidget());
  EXPECT_EQ(before, full->GetSelectedItem());
  EXPECT_TRUE(checks.Texts().empty());
}

// By the time a pick handler runs, the popup is closed and the new selection is recorded and
// announced, so the handler can read both. Changing this order would show handlers the previous
// item or an open popup.
TEST_F(ZorFlyout, AClickClosesThePopupThenAnnouncesThenRaisesThePick) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  AppendItems(*flyout, 3);
  // Opened before Listen is called, so that the first PopupVisibleFlag in the list is the closing
  // one.
  flyout->SetPopupVisibleFlag(1);
  Listen(flyout);
  CountPicks(*flyout);
  ZorDbuVIDFlyoutItem* second = ItemWidget(*flyout, "I2");
  ASSERT_EQ(1, SmartGP(second)->RaisePointerPress());
  EXPECT_EQ(
      (std::vector<std::string>{"PopupVisibleFlag", "SelectedItem", "FlyoutComponentSelectEvent"}),
      announced);
  EXPECT_EQ(ZorString("I2"), flyout->GetSelectedItem()->GetID());
  EXPECT_EQ(0, flyout->GetPopupVisibleFlag());
  EXPECT_EQ("NuvUiHUDBoxSelected20.png", Mark(second));  // no hover mark left on it
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorFlyout, ClickOnAnItemOfASectionReachesTheFlyout) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  ZorDbuFlyoutSectionData_var data = ZorAdopt(new ZorDbuFlyoutSectionData);
  for (const char* id : {"a", "b"}) data->Append(ZorBaseUnknown_var(ZorMakeIcon(id).Get()));
  flyout->Append(ZorBaseUnknown_var(data.Get()));
  CountPicks(*flyout);
  // Appending a section to an empty flyout selects the section's first item, just as appending a
  // plain item would.
  ASSERT_NE(nullptr, flyout->GetSelectedItem());
  EXPECT_EQ(ZorString("a"), flyout->GetSelectedItem()->GetID());
  // The search by name goes down into the section, whose items are not direct children of the
  // popup grid.
  auto* b = dynamic_cast<ZorDbuVIDFlyoutItem*>(Grid(*flyout)->TryRetrieveSypNamedObject("b"));
  ASSERT_NE(nullptr, b);
  SmartGP(b)->RaisePointerPress();
  EXPECT_EQ(ZorString("b"), flyout->GetSelectedItem()->GetID());
  EXPECT_TRUE(checks.Texts().empty());
}

// A listener of the pick that clears and drops the flyout: the flyout and the clicked widget are
// used no further once queued for destruction.
TEST_F(ZorFlyout, PickListenerMayClearAndReleaseTheFlyout) {
  // A raw pointer, because the handler gives up this reference itself; a _var would release it a
  // second time at the end of the test.
  ZorDbuVIDFlyout* flyout = new ZorDbuVIDFlyout;
  AppendItems(*flyout, 2);
  // Holds the clicked widget across the press, since Clear removes it from the flyout while its
  // own event is still running.
  ZorDbuVIDFlyoutItem_var second = ItemWidget(*flyout, "I2");
  flyout->AddHandler(ZorDbuVIDFlyout::FlyoutComponentSelectEvent(),
                     ZorSYPEventHandler([&flyout](ZorBaseUnknown*, ZorSYPEventArgs*) {
                       flyout->Clear();
                       flyout->Release();
                     }));
  SmartGP(second)->RaisePointerPress();
  // The last reference held by the test goes before the queue is processed, so that the clicked
  // widget can be destroyed with the rest.
  second = nullptr;
  EXPECT_GT(ZorVidCtl::ProcessDelayedDestructions(), 0);
}

// The press event is raised on the first push and then held back: the second push leaves the count
// at 1. InitPopUpFlag arms it again, and the next push makes it 2.
TEST_F(ZorFlyout, FirstPushRaisesItsEventUntilInitPopUpFlag) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  int pushes = 0;
  flyout->AddHandler(
      ZorDbuVIDFlyout::PshBtnPressEvent(),
      ZorSYPEventHandler([&pushes](ZorBaseUnknown*, ZorSYPEventArgs*) { ++pushes; }));
  flyout->CB_PushBtnPress(nullptr, nullptr);
  EXPECT_EQ(1, flyout->GetPopupVisibleFlag());
  // Closed by hand so that the next push starts from a closed popup, as the first one did.
  flyout->SetPopupVisibleFlag(0);
  flyout->CB_PushBtnPress(nullptr, nullptr);
  EXPECT_EQ(1, pushes);
  flyout->InitPopUpFlag();
  flyout->SetPopupVisibleFlag(0);
  flyout->CB_PushBtnPress(nullptr, nullptr);
  EXPECT_EQ(2, pushes);
  EXPECT_TRUE(ZorApplicationFrame::IsBusyCursor());
}

// Heights above 800 are cut to 800 and the width grows by 20 for the scroll bar, so 300 x 1000
// becomes 320 x 800. Exactly 800 still fits and keeps its width, which is why that limit has a row
// of its own.
TEST_F(ZorFlyout, PopupSizeIsCappedWithRoomForTheScrollBar) {
  struct {
    float height;
    ZorMathPoint2Df requested;
  } const cases[] = {{1000, {320, 800}}, {800, {300, 800}}, {200, {300, 200}}};
  for (const auto& c : cases) {
    ZorDbuVIDFlyout_var flyout = NewFlyout();
    flyout->SetPopupDimension(ZorMathPoint2Df(300, c.height));
    // The flyout remembers the size as given; the cap applies to what is requested from the
    // scrollable area.
    EXPECT_EQ(ZorMathPoint2Df(300, c.height), flyout->GetPopupDimension());
    auto* area =
        dynamic_cast<ZorVidCtlScrollableArea*>(flyout->TryRetrieveSypNamedObject("ScrollableArea"));
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(c.requested, area->GetRequestedMinimumDimension()) << c.height;
  }
}

// The right edges stay aligned when the popup scrolls: its scroll bar widens it to the left.
TEST_F(ZorFlyout, PushPlacesThePopupBelowTheFaceRightEdgesAligned) {
  struct {
    float gridHeight;
    ZorMathVector2Df offset;
  } const cases[] = {{400, {-180, 24}}, {800, {-180, 24}}, {1000, {-200, 24}}};
  for (const auto& c : cases) {
    ZorDbuVIDFlyout_var flyout = NewFlyout();
    flyout->SetMinimumDimension(ZorMathPoint2Df(120, 24));
    Grid(*flyout)->SetMinimumDimension(ZorMathPoint2Df(300, c.gridHeight));
    flyout->CB_PushBtnPress(nullptr, nullptr);
    EXPECT_EQ(ZorMathPoint2Df(300, c.gridHeight), flyout->GetPopupDimension());
    EXPECT_EQ(c.offset, flyout->GetPositionOffset()) << c.gridHeight;
  }
}

TEST_F(ZorFlyout, PopupFlagUnchangedDoesNothing) {
  ZorDbuVIDFlyout_var flyout = NewFlyout();
  Listen(flyout);
  // The popup is already closed, so setting 0 again must not reach the listeners.
  flyout->SetPopupVisibleFlag(0);
  EXPECT_TRUE(announced.empty());
  flyout->SetPopupVisibleFlag(1);
  EXPECT_EQ(std::vector<std::string>{"PopupVisibleFlag"}, announced);
  auto* push = flyout->TryRetrieveSypNamedObject("PushButton");
  ZorSYPValue checked;
  ZorSYPIntrospection::GetProperty(push, "CheckState", checked);
  // Opening the popup also sets the check state of the push button, so the button looks pressed
  // even when the flag was set from code.
  EXPECT_EQ(1, checked.ToInt());
}

}  // namespace

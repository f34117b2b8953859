// Layout kinds: grid placement, row order, last row and dimension; widgets not laid out while
// invisible; layers; scrollable areas; nine-patch textures; colours and boxed values.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ZorCheck.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidColor.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidGPNinePatchSquare.h"
#include "ZorVidLayGrid.h"
#include "ZorVidLayLayer.h"

namespace {

// Builds small trees of widgets with known minimum dimensions and checks the order, room and
// notifications that the layout kinds derive from them, then how colours are mixed and boxed
// values parsed and printed. The grid tests place children through SetConstraints and read the
// result back from the row iterator and GetDimension. Refused calls are checked twice, by their
// return code and by the message that the capture object collected, and then for having changed
// nothing.
ZorVidCtl_var Sized(const char* iName, float iWidth, float iHeight) {
  ZorVidCtl_var ctl = ZorAdopt(new ZorVidCtl);
  ctl->SetName(iName);
  ctl->SetMinimumDimension(ZorMathPoint2Df(iWidth, iHeight));
  return ctl;
}

// Writes each widget as name@column,row, so "3@0,1" stands in column 0 of row 1, the same order as
// in the constraints. The iterator's column and row belong to the widget that Next returned last,
// so they are read after that call and before the following one.
std::vector<std::string> RowOrder(const ZorVidLayGrid& iGrid) {
  std::vector<std::string> order;
  ZorVidLayGridRowIterator_var it = iGrid.CreateRowIterator();
  while (ZorVidCtl* w = it->Next())
    order.push_back(w->GetName().Std() + "@" + std::to_string(it->GetColumn()) + "," +
                    std::to_string(it->GetRow()));
  return order;
}

TEST(ZorVidLayGrid, SectionOfSevenItemsInThreeColumnsIsWalkedInRowOrder) {
  // Item i goes to column i % 3 and row i / 3, so item 4 lands at (1, 1), and item 6 at (0, 2),
  // alone in the last row.
  ZorVidLayGrid_var grid = ZorAdopt(new ZorVidLayGrid);
  // Placed in reverse so the walk cannot just follow the order of adding.
  for (int i = 6; i >= 0; --i)
    grid->SetConstraints(Sized(std::to_string(i).c_str(), 10, 10),
                         ZorVidLayGridConstraints(i % 3, i / 3, 1, 1, 1, 0, 0, 0));
  EXPECT_EQ(
      (std::vector<std::string>{"0@0,0", "1@1,0", "2@2,0", "3@0,1", "4@1,1", "5@2,1", "6@0,2"}),
      RowOrder(*grid));
  EXPECT_EQ(2, grid->GetLastRow());
  EXPECT_EQ(2, grid->GetLastColumn());
  EXPECT_EQ("4", grid->GetWidgetAt(1, 1)->GetName().Std());
  // Seven items leave columns 1 and 2 of the last row empty, and an empty cell gives null.
  EXPECT_EQ(nullptr, grid->GetWidgetAt(1, 2));
  // Three tracks of 10 each way; no spacing was set, so none is added.
  EXPECT_EQ(ZorMathPoint2Df(30, 30), grid->GetDimension());
}

TEST(ZorVidLayGrid, PlacingAChildAgainMovesItAndSameCellKeepsTheOrderOfAdding) {
  ZorVidLayGrid_var grid = ZorAdopt(new ZorVidLayGrid);
  ZorVidCtl_var a = Sized("a", 1, 1), b = Sized("b", 1, 1);
  grid->SetConstraints(a, ZorVidLayGridConstraints(0, 0));
  grid->SetConstraints(b, ZorVidLayGridConstraints(0, 0));
  EXPECT_EQ((std::vector<std::string>{"a@0,0", "b@0,0"}), RowOrder(*grid));
  // A child that is already in the grid gets new constraints and is not added twice, hence the
  // child count of 2. It now covers columns 3 and 4 and rows 4 and 5, which makes 5 the last row
  // although its own cell is in row 4.
  grid->SetConstraints(a, ZorVidLayGridConstraints(3, 4, 2, 2));
  EXPECT_EQ(2, grid->GetChildCount());
  EXPECT_EQ((std::vector<std::string>{"b@0,0", "a@3,4"}), RowOrder(*grid));
  EXPECT_EQ(5, grid->GetLastRow());
  ZorVidLayGridConstraints c;
  EXPECT_EQ(S_OK, grid->GetConstraints(a, c));
  EXPECT_EQ(ZorVidLayGridConstraints(3, 4, 2, 2), c);

  ZorCheckCapture checks;
  EXPECT_EQ(E_INVALIDARG, grid->SetConstraints(a, ZorVidLayGridConstraints(-1, 0)));
  EXPECT_EQ(E_INVALIDARG, grid->SetConstraints(a, ZorVidLayGridConstraints(0, 0, 0, 1)));
  ZorVidCtl_var stranger = Sized("s", 1, 1);
  // A widget that was never placed gives E_FAIL and a message, unlike the bad cells above, which
  // give E_INVALIDARG.
  EXPECT_EQ(E_FAIL, grid->GetConstraints(stranger, c));
  EXPECT_EQ((std::vector<std::string>{"grid constraints refused: cell (-1, 0) spanning 1 x 1",
                                      "grid constraints refused: cell (0, 0) spanning 0 x 1",
                                      "a ZorVidCtl is no child of this grid"}),
            checks.Texts());
  // The constraints can be read from the child as well, and both refused calls left them as they
  // were.
  EXPECT_EQ(ZorVidLayGridConstraints(3, 4, 2, 2), a->GetGridConstraints());
}

TEST(ZorVidLayGrid, RowIteratorSkipsWidgetsGoneSinceItWasMade) {
  ZorVidLayGrid_var grid = ZorAdopt(new ZorVidLayGrid);
  ZorVidCtl_var a = Sized("a", 1, 1);
  grid->SetConstraints(a, ZorVidLayGridConstraints(0, 0));
  grid->SetConstraints(Sized("b", 1, 1), ZorVidLayGridConstraints(0, 1));
  ZorVidLayGridRowIterator_var it = grid->CreateRowIterator();
  // The iterator was made while "b" was still in the grid, and the test keeps no handle to "b".
  // The walk must therefore cope with a widget that may already be destroyed.
  grid->RemoveChild(grid->GetWidgetAt(0, 1));
  EXPECT_EQ(a.Get(), it->Next());
  EXPECT_EQ(nullptr, it->Next());
  // The row is -1 once the walk has ended; Reset starts again from the first widget still there.
  EXPECT_EQ(-1, it->GetRow());
  it->Reset();
  EXPECT_EQ(a.Get(), it->Next());
}

TEST(ZorVidLayGrid, SpanningCellsShareWhatTheyNeedBeyondTheirTracks) {
  ZorVidLayGrid_var grid = ZorAdopt(new ZorVidLayGrid);
  grid->SetSpacing(4);
  grid->SetConstraints(Sized("left", 20, 10), ZorVidLayGridConstraints(0, 0));
  grid->SetConstraints(Sized("right", 30, 10), ZorVidLayGridConstraints(1, 0));
  // It spans both columns of row 1. The height is 10 + 4 + 20 = 34, as a span over columns has no
  // effect on the rows.
  grid->SetConstraints(Sized("wide", 74, 20), ZorVidLayGridConstraints(0, 1, 2, 1));
  // 20 + 4 + 30 = 54; the wide one needs 20 more, 10 per column.
  EXPECT_EQ(ZorMathPoint2Df(74, 34), grid->GetDimension());
}

// Tracks no cell covers take no room and no spacing, however many there are: a layout of cells
// two thousand million tracks out takes as long and as little memory as one of near cells.
TEST(ZorVidLayGrid, FarCellsCostNoMoreThanNearOnes) {
  ZorVidLayGrid_var grid = ZorAdopt(new ZorVidLayGrid);
  grid->SetSpacing(2);
  ZorVidCtl_var near = Sized("near", 10, 10), low = Sized("low", 20, 5),
                wide = Sized("wide", 31, 4);
  grid->SetConstraints(near, ZorVidLayGridConstraints(0, 0));
  // Each pass places the same two widgets again, which moves them, so the grid has three children
  // throughout. Since "wide" spans three columns, it contains two spacings of 2 and leaves 31 - 4
  // = 27 for the columns themselves.
  for (const int far : {3, 60, 1000, 2000000000}) {
    grid->SetConstraints(low, ZorVidLayGridConstraints(0, far));
    grid->SetConstraints(wide, ZorVidLayGridConstraints(far, 1, 3, 1));
    // Columns 0 (20) and far to far + 2 (31 shared by three tracks and two spacings): four
    // tracks used, 20 + 27 + 3 x 2. Rows 0, 1 and far: 10 + 4 + 5 + 2 x 2.
    EXPECT_EQ(ZorMathPoint2Df(53, 23), grid->GetDimension()) << far;
    // Last row and column are track numbers, not counts of used tracks: with far = 1000 they are
    // 1000 and 1002, though just three rows and four columns are covered.
    EXPECT_EQ(far, grid->GetLastRow());
    EXPECT_EQ(far + 2, grid->GetLastColumn());
  }

  ZorCheckCapture checks;
  // Both cells below are refused because start plus span exceeds the int range. For the second
  // that is 1 + 2147483647 = 2147483648, even though the last track it covers would be 2147483647
  // itself.
  const int last = std::numeric_limits<int>::max();
  EXPECT_EQ(E_INVALIDARG,
            grid->SetConstraints(Sized("x", 1, 1), ZorVidLayGridConstraints(last, 0, 2, 1)));
  EXPECT_EQ(E_INVALIDARG,
            grid->SetConstraints(Sized("y", 1, 1), ZorVidLayGridConstraints(0, 1, 1, last)));
  EXPECT_EQ(
      (std::vector<std::string>{"grid constraints refused: cell (2147483647, 0) spanning 2 x 1",
                                "grid constraints refused: cell (0, 1) spanning 1 x 2147483647"}),
      checks.Texts());
  // The refused widgets "x" and "y" did not become children either.
  EXPECT_EQ(3, grid->GetChildCount());
}

TEST(ZorVidLayout, InvisibleWidgetTakesNoRoomOnlyWhenToldNotToBeLaidOut) {
  ZorVidLayGrid_var grid = ZorAdopt(new ZorVidLayGrid);
  ZorVidCtl_var item = Sized("item", 50, 20);
  grid->SetConstraints(Sized("first", 50, 20), ZorVidLayGridConstraints(0, 0));
  grid->SetConstraints(item, ZorVidLayGridConstraints(0, 1));
  item->SetVisible(0);
  EXPECT_EQ(ZorMathPoint2Df(50, 40), grid->GetDimension());  // hidden, its room kept
  item->SetLaidOutWhenInvisible(0);
  EXPECT_EQ(ZorMathPoint2Df(50, 20), grid->GetDimension());
  // Once the widget is visible again it takes its room, although the flag is still 0: the flag
  // counts while the widget is invisible.
  item->SetVisible(1);
  EXPECT_EQ(ZorMathPoint2Df(50, 40), grid->GetDimension());
  // The same holds for a control that stacks its children.
  ZorVidCtl_var stack = ZorAdopt(new ZorVidCtl);
  ZorVidCtl_var big = Sized("big", 90, 90);
  stack->AddChild(big);
  // Here the flag is set before the widget is hidden, the reverse of the grid case above, so the
  // outcome must not depend on that order.
  big->SetLaidOutWhenInvisible(0);
  big->SetVisible(0);
  EXPECT_EQ(ZorMathPoint2Df(0, 0), stack->GetDimension());
}

TEST(ZorVidLayLayer, ContentIsSwappedAndThePreviousOneReleased) {
  ZorVidLayLayer_var layer = ZorAdopt(new ZorVidLayLayer);
  ZorVidCtl_var first = Sized("first", 1, 1), second = Sized("second", 1, 1);
  layer->SetContent(first);
  EXPECT_EQ(first.Get(), layer->GetContent());
  layer->SetContent(second);
  EXPECT_EQ(second.Get(), layer->GetContent());
  EXPECT_EQ(nullptr, first->GetParent());
  // The one reference left is the test's own handle, so the layer has given up its reference.
  EXPECT_EQ(1u, first->RefCount());
  // Content that left by delayed destruction is no content any more.
  second->RequestDelayedDestruction();
  // The test's handle keeps "second" alive, yet the layer already reports no content. A widget
  // waiting for destruction must not be found as content or counted as a child.
  EXPECT_EQ(nullptr, layer->GetContent());
  layer->SetContent(first);
  EXPECT_EQ(1, layer->GetChildCount());
  // The queue of waiting widgets is emptied through a static call, so it belongs to no single
  // layer; emptying it here leaves nothing over for the tests that follow.
  ZorVidCtl::ProcessDelayedDestructions();
}

TEST(ZorVidCtlScrollableArea, ViewportHasTheRequestedDimensionAndScrollsOverTheContent) {
  ZorVidCtlScrollableArea_var area = ZorAdopt(new ZorVidCtlScrollableArea);
  area->AddChild(Sized("content", 300, 1000));
  area->SetRequestedMinimumDimension(ZorMathPoint2Df(320, 800));
  area->Update();
  EXPECT_EQ(ZorMathPoint2Df(320, 800), area->GetDimension());
  EXPECT_EQ(ZorMathPoint2Df(300, 1000), area->GetContentDimension());
  // Each part of the offset is limited to content minus viewport and never falls below 0. Across,
  // 300 - 320 is negative and gives 0; down, 1000 - 800 gives 200, so the 500 asked for becomes
  // 200.
  area->SetScrollOffset(ZorMathVector2Df(50, 500));
  EXPECT_EQ(ZorMathVector2Df(0, 200), area->GetScrollOffset());
  // Keep the width, grow the height: how a panel asks for one more row.
  area->SetRequestedMinimumDimension(
      ZorMathPoint2Df(area->GetRequestedMinimumDimension().x, 2 * 38.0f));
  ZorSYPValue value;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(area, "RequestedMinimumDimension", value));
  EXPECT_EQ("320 76", ZorSYPFormatBox(value));
}

TEST(ZorVidGPNinePatchSquare, TextureAndMarginsAnnounceTheirChanges) {
  ZorVidGPNinePatchSquare_var patch = ZorAdopt(new ZorVidGPNinePatchSquare);
  std::vector<std::string> heard;
  patch->GetIntrospectableAdapter()->AddPropertyListener(
      [&](ZorBaseUnknown&, const char* iName) { heard.push_back(iName); });
  patch->SetTexture("NuvUiHUDBoxSelected20.png");
  // Setting the same texture again is not announced, so "Texture" is heard once.
  patch->SetTexture("NuvUiHUDBoxSelected20.png");
  // The arguments are left, top, right and bottom, and each margin is announced under its own
  // name. That makes four notifications, and the property set below adds a fifth for the left
  // margin alone.
  patch->SetMargins(4, 4, 4, 6);
  EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(patch, "MarginLeft", ZorSYPValue(2.0)));
  EXPECT_EQ(2.0f, patch->GetMarginLeft());
  EXPECT_EQ(6.0f, patch->GetMarginBottom());
  EXPECT_EQ((std::vector<std::string>{"Texture", "MarginLeft", "MarginTop", "MarginRight",
                                      "MarginBottom", "MarginLeft"}),
            heard);
}

TEST(ZorVidColor, MixesTwoPaletteRolesWithAnAlpha) {
  const ZorVidColor base = ZorVidColor::OfRole(ZorVidColor::RoleBase);
  const ZorVidColor alternate = ZorVidColor::OfRole(ZorVidColor::RoleAlternateBase);
  // A mix of 0 gives the first role's red, green and blue, and a mix of 1 the second's; the alpha
  // comes from the argument, not from either role. The plain numbers 1 and 2 select the base and
  // the alternate base.
  EXPECT_EQ(ZorVidColor::Rgba(base.GetRed(), base.GetGreen(), base.GetBlue(), 150),
            ZorVidColor(0.0f, 150, 1, 2));
  EXPECT_EQ(ZorVidColor::Rgba(alternate.GetRed(), alternate.GetGreen(), alternate.GetBlue(), 150),
            ZorVidColor(1.0f, 150, 1, 2));
  // 255 - 0.1 x 22 = 252.8, so the expected 253 needs rounding; cutting off the fraction would
  // give 252.
  const ZorVidColor tenth(0.1f, 150, 1, 2);  // (255 -> 233) a tenth of the way: 253
  EXPECT_EQ(253, tenth.GetRed());
  EXPECT_EQ(150, tenth.GetAlpha());
  // A role number outside the palette falls back to the window colour.
  EXPECT_EQ(ZorVidColor::OfRole(ZorVidColor::RoleWindow), ZorVidColor::OfRole(99));
}

TEST(ZorSYPBox, ValuesReadAndPrintAsSheetsWriteThem) {
  // Printing gives one fixed form: extra blanks go, hex digits become lower case, and a colour of
  // six digits gains the alpha "ff". Too few or too many parts are refused, and so is a type name
  // that has no boxed form.
  const struct {
    const char* type;
    const char* text;
    const char* printed;  // null: refused
  } cases[] = {
      {"ZorMathPoint2Df", "120 24", "120 24"},    {"ZorMathPoint2Df", " 1.5   -2 ", "1.5 -2"},
      {"ZorMathVector2Df", "-180 24", "-180 24"}, {"ZorVidColor", "#ff8000", "#ff8000ff"},
      {"ZorVidColor", "#FF800080", "#ff800080"},  {"ZorMathPoint2Df", "120", nullptr},
      {"ZorMathPoint2Df", "1 2 3", nullptr},      {"ZorMathPoint2Df", "a b", nullptr},
      {"ZorVidColor", "#ff80", nullptr},          {"ZorVidColor", "#gg8000", nullptr},
      {"ZorSettingRepository", "x", nullptr},
  };
  for (const auto& c : cases) {
    ZorSYPValue value;
    EXPECT_EQ(c.printed != nullptr, ZorSYPParseBox(c.type, c.text, value)) << c.text;
    if (c.printed) {
      EXPECT_EQ(c.printed, ZorSYPFormatBox(value)) << c.text;
    }
  }
  ZorMathVector2Df v;
  // Point and vector both hold two floats, but the boxed type has to match as well, so a point
  // does not unbox into a vector.
  EXPECT_FALSE(ZorSYPUnboxValue(ZorSYPBoxValue(ZorMathPoint2Df(1, 2)), v));  // no mixing up
  // A plain number is no boxed value and prints as an empty text.
  EXPECT_EQ("", ZorSYPFormatBox(ZorSYPValue(3)));
}

}  // namespace

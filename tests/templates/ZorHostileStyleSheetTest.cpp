// Style sheets given hostile names and contents: sheet and style names with "..", absolute
// paths, NUL bytes and control characters, 1 MB names and texts, grid placements and numbers
// at the limits of their types, catalog keys and catalogs that try to leave their directory.
// Each is refused with a report that names the sheet (and line, for its contents) or handled;
// the component stays usable either way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorResources.h"
#include "ZorSYPValue.h"
#include "ZorTemplateTestSupport.h"
#include "ZorVidCtlLabel.h"

namespace {

// 1,048,576 characters. It must stay defined above kCases: objects at namespace scope in one file
// are initialised in order of definition, and the table copies this string into its rows.
const std::string kMB(1 << 20, 'x');

// One row of the table. The outcome has two stages: what SetCustomStyle answers to the names, and
// whether the template is then built from the sheet. Names and contents are std::string, so that a
// NUL can sit in the middle of them.
struct SheetCase {
  const char* label;
  std::string file;  // given to SetCustomStyle
  std::string style;
  // With empty content no sheet is written, so a well-formed file name ends in a "not found"
  // report.
  std::string content;  // of stylesheets/T.sypstyle; empty for none
  HRESULT set;          // what SetCustomStyle answers
  bool built;           // whether the template is built
  // Empty is the strict case: a single report of any kind then fails the row.
  std::string report;   // part of a report expected; "" for none at all
};

// GoogleTest finds this by argument-dependent lookup and shows the label for a row; without it the
// parameter would be printed as raw bytes.
void PrintTo(const SheetCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.label;
}

class ZorHostileStyleSheet : public ZorTemplateTest,
                             public ::testing::WithParamInterface<SheetCase> {};

// Takes one row through both stages before looking at the reports, so the same check covers a name
// refused by SetCustomStyle and a content refused by EnsureTemplate.
TEST_P(ZorHostileStyleSheet, IsRefusedWithAReportOrHandled) {
  const SheetCase& c = GetParam();
  if (!c.content.empty()) WriteSheet("T.sypstyle", c.content);
  // Holds the Title key, which the row KeyWithNul still asks for once its value has been cut at
  // the NUL.
  WriteCatalog("ZorTstPanelVID", "Title = \"Catalog title\";\n");
  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  // In the table, sheet names with a path or ".." answer E_INVALIDARG here. A missing sheet or an
  // unknown style still answers S_OK and fails in EnsureTemplate.
  EXPECT_EQ(c.set, panel->SetCustomStyle(c.file, c.style, ""));
  // A refused name leaves the component without a style: nothing to build, nothing failed.
  EXPECT_EQ(c.built || c.set != S_OK ? S_OK : E_FAIL, panel->EnsureTemplate())
      << ::testing::PrintToString(checks.Texts());
  // Needed beside the answer above, since S_OK from EnsureTemplate also stands for having no style
  // to build.
  EXPECT_EQ(c.built, panel->IsTemplateBuilt());
  if (c.report.empty()) {
    EXPECT_EQ(std::vector<std::string>(), checks.Texts());
  } else {
    // The output is cut to 2000 characters because names of 1 MB could otherwise flood the test
    // log.
    EXPECT_TRUE(checks.ContainsSubstring(c.report))
        << ::testing::PrintToString(checks.Texts()).substr(0, 2000);
  }
  // A failed build must leave no part of the tree behind, even when the refused element comes
  // after others that could be built, as a Label inside its Grid does.
  if (!c.built) {
    EXPECT_EQ(0, panel->GetChildCount());
  }
  // Checked for each row, built or not: the panel's own property must still take a value and give
  // it back.
  panel->SetTitle("still usable");
  EXPECT_EQ("still usable", panel->GetTitle().Std());
}

std::string Widgets(const std::string& iWidgets) {
  return ZorStdSheet(iWidgets);
}

std::string GridCell(const std::string& iAttributes) {
  return Widgets("<Grid>\n<Label " + iAttributes + "/>\n</Grid>");
}

// Makes iCount labels without Grid.Row. With 5000 of them the grid has more rows than the 1000
// that Grid.Row accepts, and must still build: the limit is on the number written in the
// attribute, not on how many widgets there are.
std::string ManyRows(int iCount) {
  std::string rows;
  for (int i = 0; i < iCount; ++i) rows += "<Label/>";
  return Widgets("<Grid>" + rows + "</Grid>");
}

// Start of the report on a refused sheet name; rows add the quoted name to check that it is
// repeated as given.
const char kRefusedPath[] = "style sheet refused, a file name without a path is expected: ";

// Rows at a limit come in pairs where both sides matter. Grid.Column 1000 is built and 1001
// refused; 3.4028234e38 fits a float and 1e39 does not; 2147483648 is one more than an int holds,
// and 1e309 is past a double. Grid.Row 4294967296 is 2 to the power 32: cut to 32 bits it would
// become 0, a valid row, so it has to be refused and not wrapped. Strings with a NUL are given
// their length, as in 12 for "T.sypstyle", the NUL and "x"; without it they would end at the NUL.
const SheetCase kCases[] = {
    // sheet names
    {"SheetClimbingOut", "../stylesheets/T.sypstyle", "Std", Widgets("<Label/>"), E_INVALIDARG,
     false, std::string(kRefusedPath) + "\"../stylesheets/T.sypstyle\""},
    {"SheetAbsolute", "/etc/passwd", "Std", "", E_INVALIDARG, false,
     std::string(kRefusedPath) + "\"/etc/passwd\""},
    {"SheetBackslash", "..\\T.sypstyle", "Std", "", E_INVALIDARG, false, kRefusedPath},
    {"SheetDotDot", "..", "Std", "", E_INVALIDARG, false, std::string(kRefusedPath) + "\"..\""},
    {"SheetWithNul", std::string("T.sypstyle\0x", 12), "Std", Widgets("<Label/>"), S_OK, false,
     std::string("not found in the resources (stylesheets/T.sypstyle\0x)", 53)},
    {"SheetControl", "T\x1B[2J.sypstyle", "Std", "", S_OK, false, "not found in the resources"},
    {"SheetMB", kMB, "Std", "", S_OK, false, "not found in the resources"},
    // style names
    {"StyleClimbingOut", "T.sypstyle", "../Std", Widgets("<Label/>"), S_OK, false,
     "T.sypstyle: no style \"../Std\" for ZorTstPanelVID"},
    {"StyleWithNul", "T.sypstyle", std::string("Std\0x", 5), Widgets("<Label/>"), S_OK, false,
     "T.sypstyle: no style \"Std"},
    {"StyleMB", "T.sypstyle", kMB, Widgets("<Label/>"), S_OK, false, "T.sypstyle: no style \"xxx"},
    {"StyleEmpty", "T.sypstyle", "", Widgets("<Label/>"), S_OK, false,
     "T.sypstyle: no style \"\" for ZorTstPanelVID"},
    // element names
    {"ElementMB", "T.sypstyle", "Std", Widgets("<" + kMB + "/>"), S_OK, false,
     "T.sypstyle:3: <xxx"},
    {"ElementWithNamespace", "T.sypstyle", "Std", Widgets("<zor:Label/>"), S_OK, false,
     "T.sypstyle:3: <zor:Label>: unknown widget class"},
    {"ElementNotAWidget", "T.sypstyle", "Std", Widgets("<ZorTstRowData/>"), S_OK, false,
     "T.sypstyle:3: <ZorTstRowData>: class ZorTstRowData is not a widget class"},
    {"ElementsNestedTooDeep", "T.sypstyle", "Std",
     [] {
       std::string open, close;
       for (int i = 0; i < 10000; ++i) {
         open += "<Control>";
         close += "</Control>";
       }
       return Widgets(open + close);
     }(),
     S_OK, false, "T.sypstyle:3: <Control>: widgets nested more than 256 deep"},
    // attribute values
    {"TextMB", "T.sypstyle", "Std", Widgets("<Label Text=\"" + kMB + "\"/>"), S_OK, true, ""},
    {"TextControlCharacters", "T.sypstyle", "Std",
     Widgets("<Label Text=\"&#x9;&#xA;&#xD;\x7F a\"/>"), S_OK, true, ""},
    {"TextEscapeCharacter", "T.sypstyle", "Std", Widgets("<Label Text=\"&#x1B;[2J\"/>"), S_OK, true,
     ""},
    {"TextNul", "T.sypstyle", "Std", Widgets("<Label Text=\"a&#0;b\"/>"), S_OK, true, ""},
    {"NameMB", "T.sypstyle", "Std", Widgets("<Label Name=\"" + kMB + "\"/>"), S_OK, true, ""},
    {"AttributeNameMB", "T.sypstyle", "Std", Widgets("<Label " + kMB + "=\"1\"/>"), S_OK, false,
     "T.sypstyle:3: <Label>: unknown attribute \"xxx"},
    {"IntPastItsMaximum", "T.sypstyle", "Std", Widgets("<Button Checkable=\"2147483648\"/>"), S_OK,
     false, "T.sypstyle:3: <Button>: value \"2147483648\" does not fit property"},
    {"IntHuge", "T.sypstyle", "Std", Widgets("<Button Checkable=\"99999999999999999999999999\"/>"),
     S_OK, false, "does not fit property \"Checkable\" (int)"},
    {"FloatPastItsMaximum", "T.sypstyle", "Std", Widgets("<Label MinimumDimension=\"1e39 24\"/>"),
     S_OK, false,
     "T.sypstyle:3: <Label>: value \"1e39 24\" does not fit property \"MinimumDimension\""},
    {"FloatAtItsMaximum", "T.sypstyle", "Std",
     Widgets("<Label MinimumDimension=\"3.4028234e38 3.4028234e38\"/>"), S_OK, true, ""},
    {"FloatNotANumber", "T.sypstyle", "Std", Widgets("<Label MinimumDimension=\"nan inf\"/>"), S_OK,
     false, "T.sypstyle:3: <Label>: value \"nan inf\" does not fit property"},
    {"SpacingPastDouble", "T.sypstyle", "Std", Widgets("<Grid Spacing=\"1e309\"/>"), S_OK, false,
     "T.sypstyle:3: <Grid>: value \"1e309\" does not fit property \"Spacing\""},
    {"BindingToAnMBProperty", "T.sypstyle", "Std",
     Widgets("<Label Text=\"{Binding " + kMB + "}\"/>"), S_OK, false,
     "T.sypstyle:3: <Label>: binding of \"Text\" to \"xxx"},
    {"ElementBindingClimbingOut", "T.sypstyle", "Std",
     Widgets("<Label Text=\"{Binding Text, Element=../x}\"/>"), S_OK, false,
     "T.sypstyle:3: <Label>: malformed binding"},
    {"HandlerWithAPath", "T.sypstyle", "Std", Widgets("<Button Click=\"../CB_Pressed\"/>"), S_OK,
     false, "T.sypstyle:3: <Button>: event \"Click\" needs a handler name"},
    // grid placements
    {"GridAtTheLimit", "T.sypstyle", "Std",
     GridCell("Grid.Column=\"1000\" Grid.Row=\"1000\" Grid.ColumnSpan=\"1000\" "
              "Grid.RowSpan=\"1000\""),
     S_OK, true, ""},
    {"GridColumnPastTheLimit", "T.sypstyle", "Std", GridCell("Grid.Column=\"1001\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"1001\" of Grid.Column"},
    {"GridColumnAtIntMaximum", "T.sypstyle", "Std", GridCell("Grid.Column=\"2147483647\""), S_OK,
     false, "T.sypstyle:4: <Label>: value \"2147483647\" of Grid.Column"},
    {"GridRowPastInt", "T.sypstyle", "Std", GridCell("Grid.Row=\"4294967296\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"4294967296\" of Grid.Row"},
    {"GridRowNegative", "T.sypstyle", "Std", GridCell("Grid.Row=\"-1\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"-1\" of Grid.Row"},
    {"GridSpanZero", "T.sypstyle", "Std", GridCell("Grid.RowSpan=\"0\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"0\" of Grid.RowSpan: a number from 1"},
    {"GridSpanHuge", "T.sypstyle", "Std", GridCell("Grid.ColumnSpan=\"999999999\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"999999999\" of Grid.ColumnSpan"},
    {"GridSpanMBDigits", "T.sypstyle", "Std",
     GridCell("Grid.ColumnSpan=\"" + std::string(1 << 20, '9') + "\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"999"},
    {"GridFlagsTooMany", "T.sypstyle", "Std", GridCell("Grid.Flags=\"1 1 1 1 1\""), S_OK, false,
     "T.sypstyle:4: <Label>: value \"1 1 1 1 1\" of Grid.Flags: four flags 0 or 1 expected"},
    // rows given by the widgets themselves, one each: as many as there are widgets
    {"GridManyRowsWithoutPlacement", "T.sypstyle", "Std", ManyRows(5000), S_OK, true, ""},
    // catalog keys and @ texts
    {"KeyClimbingOut", "T.sypstyle", "Std", Widgets("<Label Text=\"@../../etc/passwd\"/>"), S_OK,
     false, "T.sypstyle:3: <Label>: resource key \"../../etc/passwd\" is not a name"},
    // the XML reader ends a value at a NUL character reference
    {"KeyWithNul", "T.sypstyle", "Std", Widgets("<Label Text=\"@Title&#0;x\"/>"), S_OK, true, ""},
    {"KeyMB", "T.sypstyle", "Std", Widgets("<Label Text=\"@" + kMB + "\"/>"), S_OK, true, ""},
    {"KeyEmpty", "T.sypstyle", "Std", Widgets("<Label Text=\"@\"/>"), S_OK, false,
     "T.sypstyle:3: <Label>: resource key \"\" is not a name"},
    {"AtAtText", "T.sypstyle", "Std", Widgets("<Label Text=\"@@../../etc/passwd\"/>"), S_OK, true,
     ""},
    {"CatalogClimbingOut", "T.sypstyle", "Std",
     "<StyleSheet>\n<Style Name=\"Std\"/>\n<DataTemplate Name=\"Row\" "
     "Catalog=\"../../outside\">\n<Label Text=\"@Title\"/>\n</DataTemplate>\n</StyleSheet>\n",
     S_OK, false,
     "T.sypstyle:3: <DataTemplate>: Catalog \"../../outside\": a catalog name without a path is "
     "expected"},
    {"CatalogAbsolute", "T.sypstyle", "Std",
     "<StyleSheet>\n<Style Name=\"Std\"/>\n<DataTemplate Name=\"Row\" "
     "Catalog=\"/etc/passwd\">\n<Label Text=\"@Title\"/>\n</DataTemplate>\n</StyleSheet>\n",
     S_OK, false,
     "T.sypstyle:3: <DataTemplate>: Catalog \"/etc/passwd\": a catalog name without a path is "
     "expected"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ZorHostileStyleSheet, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SheetCase>& i) {
                           // The label becomes the last part of the test's name, so it must be
                           // unique in the table and hold just letters, digits and underscores.
                           return std::string(i.param.label);
                         });

// Resource names from sheets, catalogs and pages (icons, catalogs, scripts) never leave the
// resource directories, whatever they hold.
TEST_F(ZorTemplateTest, HostileResourceNamesFindNothing) {
  WriteCatalog("Found", "");
  // Proves that the file can be found by its plain name. Otherwise the empty answers below could
  // come from a missing file, where "msgcatalog/../msgcatalog/Found.zmsg" is meant to fail for its
  // form although it leads to an existing one.
  ASSERT_NE("", ZorResources::Find("msgcatalog/Found.zmsg"));
  // The name with a NUL is built with a length, which keeps the NUL in the string; taken as a C
  // string it would equal the plain name that was just found.
  for (const std::string& name :
       {std::string("../msgcatalog/Found.zmsg"), std::string("msgcatalog/../msgcatalog/Found.zmsg"),
        std::string("msgcatalog/Found.zmsg/.."), std::string("/etc/passwd"),
        std::string("msgcatalog\\..\\x"), std::string("msgcatalog/Found.zmsg\0x", 22),
        std::string(""), std::string(".."), "msgcatalog/" + kMB})
    EXPECT_EQ("", ZorResources::Find(name)) << name.substr(0, 60);
}

}  // namespace

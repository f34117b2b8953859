// Reading style sheets: every fault is reported with the file, line and element, and the
// component stays usable without its template; sheets are read once.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorModuleInfo.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSYPStyleSheet.h"
#include "ZorTemplateTestSupport.h"

namespace {

// One row of the fault table: a sheet text and the reports it must give. The reports are compared
// as a whole vector, so a missing, additional or reordered one fails the row.
struct BadSheetCase {
  const char* label;
  // The test branches on this pointer: null makes it ask for Missing.sypstyle without writing
  // anything, any other value is written to T.sypstyle as it stands. It is a borrowed pointer, so
  // a row taking c_str() of a string needs that string to outlive the table.
  const char* content;  // null: no file at all
  std::vector<std::string> reports;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const BadSheetCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.label;
}

// WithParamInterface adds GetParam() without bringing in a second testing::Test base, which is why
// it is combined with the existing fixture instead of deriving from TestWithParam.
class ZorBadStyleSheet : public ZorTemplateTest,
                         public ::testing::WithParamInterface<BadSheetCase> {};

// Runs one row through choosing the style, building the template and comparing the reports, then
// checks that the panel has been left as an ordinary component with no template.
TEST_P(ZorBadStyleSheet, IsReportedAndLeavesTheComponentWithoutTemplate) {
  const BadSheetCase& c = GetParam();
  if (c.content) WriteSheet("T.sypstyle", c.content);
  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  // Choosing a style succeeds even for a sheet that is absent or faulty, because the sheet is not
  // needed yet. The fault shows in the EnsureTemplate call below.
  ASSERT_EQ(S_OK, panel->SetCustomStyle(c.content ? "T.sypstyle" : "Missing.sypstyle", "Std", ""));
  EXPECT_EQ(E_FAIL, panel->EnsureTemplate());
  // Texts() holds everything reported since the test began, so this also proves that
  // SetCustomStyle and EnsureTemplate report a fault once between them, not once each.
  EXPECT_EQ(c.reports, checks.Texts());
  // Nothing half built, and the component works on.
  EXPECT_EQ(0, panel->GetChildCount());
  EXPECT_FALSE(panel->IsTemplateBuilt());
  // The component's hook for a finished template must not run when there is none, since it would
  // look for named children that do not exist.
  EXPECT_EQ(0, ZorTstCalls::Get().templateDataUpdated);
  panel->SetTitle("still usable");
  EXPECT_EQ("still usable", panel->GetTitle().Std());
}

// A style whose widgets are nested iDepth deep, one element a line from line 3 on.
std::string NestedSheet(const std::string& iTag, int iDepth) {
  std::string sheet = "<StyleSheet>\n<Style Name=\"Std\">\n";
  for (int i = 0; i < iDepth; ++i) sheet += "<" + iTag + ">\n";
  for (int i = 0; i < iDepth; ++i) sheet += "</" + iTag + ">\n";
  return sheet + "</Style>\n</StyleSheet>\n";
}
// These strings must stay above kBadSheets: the table stores their c_str() pointers, and objects
// of one source file are initialised in the order of their definitions. Although 9744 of the 10000
// levels lie beyond the bound, the row expects a single report, so reading must not go on to
// complain about the deeper ones.
const std::string kDeepControls = NestedSheet("Control", 10000);
const std::string kDeepGrids = NestedSheet("Grid", 10000);
// The smallest depth that is refused. Together with the build test that accepts 256 levels it pins
// the bound from both sides; the two deep sheets above would pass with a bound that is off by one.
const std::string kJustTooDeep = NestedSheet("Label", 257);

const BadSheetCase kBadSheets[] = {
    {"MissingSheet",
     nullptr,
     {"style sheet \"Missing.sypstyle\" not found in the resources "
      "(stylesheets/Missing.sypstyle)"}},
    {"UnknownStyle",
     "<StyleSheet>\n  <Style Name=\"Default\"/>\n</StyleSheet>\n",
     {"T.sypstyle: no style \"Std\" for ZorTstPanelVID"}},
    {"MalformedXml",
     "<StyleSheet>\n<Style Name=\"Std\">\n  <Button>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: malformed XML: Start-end tags mismatch"}},
    {"EmptyFile", "", {"T.sypstyle:1: malformed XML: No document element found"}},
    {"WrongRoot",
     "<?xml version=\"1.0\"?>\n<Sheet>\n</Sheet>\n",
     {"T.sypstyle:2: <Sheet>: the root element must be <StyleSheet>"}},
    {"UnknownTopElement",
     "<StyleSheet>\n  <Template Name=\"Std\"/>\n</StyleSheet>\n",
     {"T.sypstyle:2: <Template>: unknown element in <StyleSheet>, <Style> or <DataTemplate> "
      "expected"}},
    {"StyleWithoutName",
     "<StyleSheet>\n  <Style>\n    <Button/>\n  </Style>\n</StyleSheet>\n",
     {"T.sypstyle:2: <Style>: a Name is required"}},
    {"DuplicateStyle",
     "<StyleSheet>\n  <Style Name=\"Std\"/>\n  <Style Name=\"Std\"/>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Style>: duplicate style \"Std\" (first at line 2)"}},
    {"UnknownElement",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Buton/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Buton>: unknown widget class"}},
    {"NotAWidgetClass",
     "<StyleSheet>\n<Style Name=\"Std\">\n<ZorVidMdlStandardList/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <ZorVidMdlStandardList>: class ZorVidMdlStandardList is not a widget "
      "class"}},
    {"UnknownAttribute",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button Colour=\"red\"/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: unknown attribute \"Colour\" of ZorVidCtlButton"}},
    {"ValueOfTheWrongType",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button Checkable=\"maybe\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: value \"maybe\" does not fit property \"Checkable\" (int)"}},
    {"BadDimension",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label MinimumDimension=\"12\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: value \"12\" does not fit property \"MinimumDimension\" "
      "(ZorMathPoint2Df)"}},
    {"ReadOnlyProperty",
     "<StyleSheet>\n<Style Name=\"Std\">\n<LineEditor Acceptable=\"1\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <LineEditor>: property \"Acceptable\" is read-only"}},
    {"DuplicateName",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n  <Label Name=\"title\"/>\n"
     "  <Label Name=\"title\"/>\n</Grid>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:5: <Label>: duplicate Name \"title\" in one template (first at line 4)"}},
    {"MalformedBinding",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Text=\"{Binding}\"/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: malformed binding \"{Binding}\", {Binding Property}, {Binding "
      "Property, OneWay|TwoWay|ToComponent} or {Binding Property, Element=Name} expected"}},
    {"UnknownBindingMode",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Text=\"{Binding Title, Both}\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: malformed binding \"{Binding Title, Both}\", {Binding Property}, "
      "{Binding Property, OneWay|TwoWay|ToComponent} or {Binding Property, Element=Name} "
      "expected"}},
    {"BindingToAMissingProperty",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Text=\"{Binding Titel}\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: binding of \"Text\" to \"Titel\": no property of that name in "
      "ZorTstPanelVID"}},
    {"TwoWayToAReadOnlyProperty",
     "<StyleSheet>\n<Style Name=\"Std\">\n<LineEditor Text=\"{Binding Count, TwoWay}\"/>\n"
     "</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <LineEditor>: binding of \"Text\" to \"Count\": the property is read-only "
      "in ZorTstPanelVID and cannot be bound TwoWay"}},
    {"BindingOfTypesThatDoNotConvert",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button CheckState=\"{Binding Keys}\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: binding of \"CheckState\" to \"Keys\": a ZorListOfZorString "
      "does not convert to a int"}},
    {"ElementBindingToAnUnknownElement",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Name=\"caption\"/>\n"
     "<Label Text=\"{Binding Text, Element=captoin}\"/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: <Label>: binding of \"Text\" to \"Text\" of element \"captoin\": no widget "
      "of that name in style \"Std\""}},
    {"ElementBindingToAMissingPropertyOfALaterElement",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n<Label Text=\"{Binding Titel, "
     "Element=caption}\"/>\n<Label Name=\"caption\"/>\n</Grid>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: <Label>: binding of \"Text\" to \"Titel\" of element \"caption\": no "
      "property of that name in ZorVidCtlLabel"}},
    {"ElementBindingOfTypesThatDoNotConvert",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Name=\"caption\"/>\n"
     "<Button CheckState=\"{Binding MinimumDimension, Element=caption}\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:4: <Button>: binding of \"CheckState\" to \"MinimumDimension\" of element "
      "\"caption\": a ZorMathPoint2Df does not convert to a int"}},
    {"ElementBindingBothWays",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Name=\"a\"/>\n"
     "<LineEditor Text=\"{Binding Text, Element=a, TwoWay}\"/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: <LineEditor>: binding of \"Text\" to \"Text\" of element \"a\": an element "
      "binding is one way, TwoWay is not available"}},
    {"ElementBindingWithoutAName",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Text=\"{Binding Text, Element=}\"/>\n"
     "</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: malformed binding \"{Binding Text, Element=}\", {Binding Property}, "
      "{Binding Property, OneWay|TwoWay|ToComponent} or {Binding Property, Element=Name} "
      "expected"}},
    {"ElementsOfAnotherTemplateAreNotSeen",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Name=\"caption\" Text=\"{Binding Text, "
     "Element=title}\"/>\n</Style>\n<DataTemplate Name=\"Row\">\n<Label Name=\"title\" "
     "Text=\"{Binding Text, Element=caption}\"/>\n</DataTemplate>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: binding of \"Text\" to \"Text\" of element \"title\": no widget "
      "of that name in style \"Std\"",
      "T.sypstyle:6: <Label>: binding of \"Text\" to \"Text\" of element \"caption\": no widget "
      "of that name in data template \"Row\""}},
    {"MissingHandler",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button Click=\"CB_Presed\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: handler \"CB_Presed\" of event \"Click\": no handler of that "
      "name in ZorTstPanelVID"}},
    {"HandlerThatIsNoName",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button Click=\"{Binding Title}\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: event \"Click\" needs a handler name, not \"{Binding Title}\""}},
    {"DeeplyNestedControls",
     kDeepControls.c_str(),
     {"T.sypstyle:259: <Control>: widgets nested more than 256 deep"}},
    {"DeeplyNestedGrids",
     kDeepGrids.c_str(),
     {"T.sypstyle:259: <Grid>: widgets nested more than 256 deep"}},
    {"OneLevelTooDeep",
     kJustTooDeep.c_str(),
     {"T.sypstyle:259: <Label>: widgets nested more than 256 deep"}},
    {"GridPlacementOutsideAGrid",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Grid.Row=\"1\"/>\n</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: Grid.Row applies only to a child of a grid"}},
    {"BadGridSpan",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n<Label Grid.ColumnSpan=\"0\"/>\n</Grid>\n"
     "</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: <Label>: value \"0\" of Grid.ColumnSpan: a number from 1 to 1000 "
      "expected"}},
    {"FarGridPlacements",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n<Label Grid.Row=\"999999999\"/>\n"
     "<Label Grid.Column=\"1001\" Grid.Row=\"1000\"/>\n<Label Grid.Column=\"1000\" "
     "Grid.RowSpan=\"1001\"/>\n<Label Grid.ColumnSpan=\"99999999999\"/>\n</Grid>\n"
     "</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: <Label>: value \"999999999\" of Grid.Row: a number from 0 to 1000 expected",
      "T.sypstyle:5: <Label>: value \"1001\" of Grid.Column: a number from 0 to 1000 expected",
      "T.sypstyle:6: <Label>: value \"1001\" of Grid.RowSpan: a number from 1 to 1000 expected",
      "T.sypstyle:7: <Label>: value \"99999999999\" of Grid.ColumnSpan: a number from 1 to 1000 "
      "expected"}},
    {"BadGridFlags",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n<Label Grid.Flags=\"1 1 0\"/>\n</Grid>\n"
     "</Style>\n</StyleSheet>\n",
     {"T.sypstyle:4: <Label>: value \"1 1 0\" of Grid.Flags: four flags 0 or 1 expected"}},
    {"TextBetweenTags",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button>\nPress me</Button>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: unexpected text \"Press me\""}},
    {"ResourceTextOnANumber",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Button Checkable=\"@Key\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Button>: property \"Checkable\" (int) cannot take a resource text"}},
    {"ResourceKeyThatIsNoName",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Label Text=\"@two words\"/>\n</Style>\n"
     "</StyleSheet>\n",
     {"T.sypstyle:3: <Label>: resource key \"two words\" is not a name (letters, digits, _ and "
      ".)"}},
    {"DataTemplateOfTwoWidgets",
     "<StyleSheet>\n<Style Name=\"Std\"/>\n<DataTemplate Name=\"Row\">\n<Label/>\n<Label/>\n"
     "</DataTemplate>\n</StyleSheet>\n",
     {"T.sypstyle:3: <DataTemplate>: a data template holds exactly one widget, found 2"}},
    {"EveryFaultOfOneSheet",
     "<StyleSheet>\n<Style Name=\"Std\">\n<Buton/>\n<Label Colour=\"red\" Text=\"{Binding}\"/>\n"
     "</Style>\n</StyleSheet>\n",
     {"T.sypstyle:3: <Buton>: unknown widget class",
      "T.sypstyle:4: <Label>: unknown attribute \"Colour\" of ZorVidCtlLabel",
      "T.sypstyle:4: <Label>: malformed binding \"{Binding}\", {Binding Property}, {Binding "
      "Property, OneWay|TwoWay|ToComponent} or {Binding Property, Element=Name} expected"}},
};

// The labels become part of the test names, so each must be unique in the table and consist of
// letters, digits and underscores; GoogleTest refuses other names.
INSTANTIATE_TEST_SUITE_P(Table, ZorBadStyleSheet, ::testing::ValuesIn(kBadSheets),
                         [](const auto& iInfo) { return std::string(iInfo.param.label); });

// Styles that would build themselves inside themselves, through one component or a round of
// several: the element that would start the round again is reported and left out, the rest is
// built.
struct SelfBuildCase {
  const char* label;
  // Pairs of file name and sheet text. A round of several components needs the sheets of all of
  // them, so a row can carry more than one.
  std::vector<std::pair<std::string, std::string>> sheets;
  // Class name of the component the build starts from. With the same sheets, a different start
  // moves the place where the round closes, as the two rows for Ping and Pong show.
  const char* component;
  std::vector<std::string> reports;
  // What Tree() must return for the built component, which proves that the siblings and parents of
  // the element left out were still built.
  std::string tree;
};

void PrintTo(const SelfBuildCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.label;
}

// Writes a widget and its descendants depth first as one line: class name, a space and the name if
// it has one, then the children in brackets. A panel holding an unnamed grid with a label x gives
// "Panel(ZorVidLayGrid(ZorVidCtlLabel x))" if its class is called Panel.
std::string Tree(ZorVidCtl& iControl) {
  std::string text = iControl.ClassName();
  if (!iControl.GetName().IsEmpty()) text += " " + iControl.GetName().Std();
  // A widget without children gets no brackets, so a grid whose one child was left out appears as
  // plain "ZorVidLayGrid", as in the row with three components.
  if (iControl.GetChildCount() == 0) return text;
  text += "(";
  for (int i = 0; i < iControl.GetChildCount(); ++i)
    text += (i ? ", " : "") + Tree(*iControl.GetChild(i));
  return text + ")";
}

class ZorSelfBuildingStyle : public ZorTemplateTest,
                             public ::testing::WithParamInterface<SelfBuildCase> {};

// Unlike a fault found while reading a sheet, a self-containing style does not fail the build: one
// element is dropped with a report and EnsureTemplate still returns S_OK.
TEST_P(ZorSelfBuildingStyle, IsReportedAndLeftOutOfTheTemplate) {
  const SelfBuildCase& c = GetParam();
  // All sheets are written before the component is created, because a component may already build
  // its style in its constructor, and building it reaches the other sheets too.
  for (const auto& sheet : c.sheets) WriteSheet(sheet.first, sheet.second);
  // The table knows its components by class name only, so the dictionary creates them, and the
  // cast below gives access to the widget interface. A name that is not registered, or not a
  // widget, stops the test at the assertion.
  ZorBaseUnknown_var created = ZorAdopt(ZorClassDictionary::Instance().Create(c.component));
  ZorVar<ZorVidCtl> component = dynamic_cast<ZorVidCtl*>(created.Get());
  ASSERT_TRUE(component);
  EXPECT_EQ(S_OK, component->EnsureTemplate());
  EXPECT_EQ(c.reports, checks.Texts());
  EXPECT_EQ(c.tree, Tree(*component));
}

const SelfBuildCase kSelfBuilds[] = {
    {"ComponentInItsOwnStyle",
     {{"Self.sypstyle",
       "<StyleSheet>\n<Style Name=\"Std\">\n<Grid>\n<Label Name=\"before\"/>\n"
       "<ZorTstSelfVID Name=\"inner\"/>\n<Label Name=\"after\"/>\n</Grid>\n</Style>\n"
       "</StyleSheet>\n"}},
     "ZorTstSelfVID",
     {"Self.sypstyle:5: <ZorTstSelfVID>: a ZorTstSelfVID would build style \"Std\" of "
      "Self.sypstyle inside itself; left out"},
     "ZorTstSelfVID(ZorVidLayGrid(ZorVidCtlLabel before, ZorVidCtlLabel after))"},
    {"TwoComponentsInEachOthersStyle",
     {{"Ping.sypstyle", ZorStdSheet("<ZorTstPongVID Name=\"pong\"/>")},
      {"Pong.sypstyle", ZorStdSheet("<Label Name=\"x\"/>\n<ZorTstPingVID Name=\"ping\"/>")}},
     "ZorTstPingVID",
     {"Pong.sypstyle:4: <ZorTstPingVID>: a ZorTstPingVID would build style \"Std\" of "
      "Ping.sypstyle inside itself; left out"},
     "ZorTstPingVID(ZorTstPongVID pong(ZorVidCtlLabel x))"},
    {"TheOtherOfTheTwo",
     {{"Ping.sypstyle", ZorStdSheet("<ZorTstPongVID Name=\"pong\"/>")},
      {"Pong.sypstyle", ZorStdSheet("<Label Name=\"x\"/>\n<ZorTstPingVID Name=\"ping\"/>")}},
     "ZorTstPongVID",
     {"Ping.sypstyle:3: <ZorTstPongVID>: a ZorTstPongVID would build style \"Std\" of "
      "Pong.sypstyle inside itself; left out"},
     "ZorTstPongVID(ZorVidCtlLabel x, ZorTstPingVID ping)"},
    {"ThreeComponentsInARound",
     {{"Ping.sypstyle", ZorStdSheet("<ZorTstPongVID/>")},
      {"Pong.sypstyle", ZorStdSheet("<ZorTstSelfVID/>")},
      {"Self.sypstyle", ZorStdSheet("<Grid><ZorTstPingVID/></Grid>")}},
     "ZorTstPingVID",
     {"Self.sypstyle:3: <ZorTstPingVID>: a ZorTstPingVID would build style \"Std\" of "
      "Ping.sypstyle inside itself; left out"},
     "ZorTstPingVID(ZorTstPongVID(ZorTstSelfVID(ZorVidLayGrid)))"},
    {"ComponentBuildingItsStyleInItsConstructor",
     {{"Eager.sypstyle", ZorStdSheet("<Label/>\n<ZorTstEagerVID/>")}},
     "ZorTstEagerVID",
     {"Eager.sypstyle:4: <ZorTstEagerVID>: a ZorTstEagerVID would build style \"Std\" of "
      "Eager.sypstyle inside itself; left out"},
     "ZorTstEagerVID(ZorVidCtlLabel)"},
};

INSTANTIATE_TEST_SUITE_P(Table, ZorSelfBuildingStyle, ::testing::ValuesIn(kSelfBuilds),
                         [](const auto& iInfo) { return std::string(iInfo.param.label); });

// The table above compares texts only; this test checks the kind attached to a report, by which
// code can tell faults apart without parsing the message.
TEST_F(ZorTemplateTest, MissingHandlerIsReportedAsAMissingHandler) {
  WriteSheet("T.sypstyle", ZorStdSheet("<Button Click=\"CB_Nothing\"/>"));
  BuildPanel("T.sypstyle");
  // An assertion rather than an expectation, because the next line reads element 0.
  ASSERT_EQ(1u, checks.Reports().size());
  EXPECT_EQ(ZorCheckKind::MissingHandler, checks.Reports()[0].kind);
}

// Shows by the names of the widgets which text of the sheet a build used: "first" stands for the
// text read at the beginning, "second" for the one written over it.
TEST_F(ZorTemplateTest, SheetIsReadOnceAndAgainOnlyAfterTheCacheIsCleared) {
  WriteSheet("T.sypstyle", ZorStdSheet("<Label Name=\"first\"/>"));
  ZorTstPanelVID_var a = BuildPanel("T.sypstyle");
  WriteSheet("T.sypstyle", ZorStdSheet("<Label Name=\"second\"/>"));
  ZorTstPanelVID_var b = BuildPanel("T.sypstyle");
  // The file already says "second" here. Finding "first" proves that the build took the sheet kept
  // in memory and did not look at the file again.
  EXPECT_NE(nullptr, b->TryRetrieveSypNamedObject("first"));
  ZorSYPStyleSheet::ClearCache();
  ZorTstPanelVID_var c = BuildPanel("T.sypstyle");
  EXPECT_NE(nullptr, c->TryRetrieveSypNamedObject("second"));
  EXPECT_TRUE(checks.Texts().empty());
}

// A refusal is remembered like a good sheet. The second panel therefore gets one short line saying
// why it has no template, instead of the whole list of faults again.
TEST_F(ZorTemplateTest, RefusedSheetIsReportedInFullOnceThenBriefly) {
  WriteSheet("T.sypstyle", ZorStdSheet("<Buton/>"));
  BuildPanel("T.sypstyle");
  BuildPanel("T.sypstyle");
  EXPECT_EQ((std::vector<std::string>{
                "T.sypstyle:3: <Buton>: unknown widget class",
                "style sheet \"T.sypstyle\" was refused when read; its template is not built"}),
            checks.Texts());
}

// A class a module registers later: the sheet naming it is read again once the module is there.
class ZorTstLateWidget : public ZorVidCtl {};
// Has the form a module entry needs: a function without arguments returning the meta class. The
// description is passed as a lambda, to be run by BuildOnce.
const ZorMetaClass* ZorTstLateWidgetSYPMetaClassBuilder() {
  return ZorSYPMetaClassBuilder::BuildOnce(
      "ZorTstLateWidget", "Tests", [](ZorSYPMetaClassBuilder& b) {
        // The base class is given by its registered name. The factory is what lets the name in a
        // sheet become an object; it returns a plain new object, without adopting it.
        b.BaseClass("ZorVidCtl").Factory([]() -> ZorBaseUnknown* { return new ZorTstLateWidget; });
      });
}

// A remembered refusal must not outlive its reason. No ClearCache() is called between the two
// attempts, so it is the registration that makes the sheet be read anew.
TEST_F(ZorTemplateTest, SheetRefusedForAClassNotYetKnownIsReadAgainAfterItsModuleRegisters) {
  WriteSheet("T.sypstyle", ZorStdSheet("<ZorTstLateWidget Name=\"late\"/>"));
  // Loads the sheet directly, without a component, so that the refusal is remembered before the
  // class is known.
  EXPECT_FALSE(ZorSYPStyleSheet::Load("T.sypstyle"));
  // Static, as is the info below, so that both stay valid for the rest of the run: the
  // registration is not undone at the end of the test.
  static const ZorModuleEntry entries[] = {
      {ZorModuleEntryKind::MetaClassBuilder, "ZorTstLateWidgetSYPMetaClassBuilder",
       &ZorTstLateWidgetSYPMetaClassBuilder, nullptr, nullptr}};
  // The number is the count of elements in entries and has to be changed along with the array.
  static const ZorModuleInfo info = {"ZorTemplateTests", "Tests", 1, entries};
  ZorClassDictionary::Instance().RegisterModule(info);
  // Drops the report of the first, expected refusal, so that the check below speaks of the second
  // reading alone.
  checks.Clear();
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  EXPECT_TRUE(checks.Texts().empty());
  EXPECT_NE(nullptr, panel->TryRetrieveSypNamedObject("late"));
}

TEST_F(ZorTemplateTest, SheetNamesNeverLeaveTheResourceDirectory) {
  // The file really exists, one level above the directory of the style sheets. Without it, Load
  // would also return false for a sheet that is simply not there, and the test would prove little.
  ZorWriteFile(resources.File("Outside.sypstyle"), ZorStdSheet("<Label/>"));
  EXPECT_FALSE(ZorSYPStyleSheet::Load("../Outside.sypstyle"));
  // This name has no separator in it, so a check that looks for slashes alone would let it
  // through.
  EXPECT_FALSE(ZorSYPStyleSheet::Load(".."));
  EXPECT_EQ((std::vector<std::string>{
                "style sheet refused, a file name without a path is expected: "
                "\"../Outside.sypstyle\"",
                "style sheet refused, a file name without a path is expected: \"..\""}),
            checks.Texts());
}

TEST_F(ZorTemplateTest, StyleNamesInFileOrder) {
  WriteSheet("T.sypstyle",
             "<StyleSheet><Style Name=\"Std\"/><DataTemplate Name=\"Row\"><Label/></DataTemplate>"
             "<Style Name=\"Default\"/></StyleSheet>");
  // The data template between the two styles is not listed, and the order is that of the file:
  // sorted names would put "Default" first.
  EXPECT_EQ((std::vector<std::string>{"Std", "Default"}),
            ZorSYPStyleSheet::StyleNames("T.sypstyle"));
}

}  // namespace

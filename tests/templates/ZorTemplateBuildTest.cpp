// Building templates: the widget tree, bindings both ways, their loop guard and their ends'
// deaths, event routes and mode-1 travel, resource texts, data templates, when building happens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorSYP.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorTemplateTestSupport.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidImageAndLabelData.h"
#include "ZorVidLayGrid.h"

namespace {

// Looks a template widget up by its Name and casts it. The result is null both when there is no
// such widget and when it has another class, so one null check in a test covers both. The root
// itself must not be null.
template <class T>
T* Named(ZorVidCtl* ipRoot, const char* iName) {
  return dynamic_cast<T*>(ipRoot->TryRetrieveSypNamedObject(iName));
}

// ---- the tree --------------------------------------------------------------------------------

TEST_F(ZorTemplateTest, StyleWidgetsBecomeTheComponentsChildrenBeforeTemplateDataUpdated) {
  // The sheet mixes the cases that matter for reading: short tags and a full class name, a style
  // with two top widgets, escaped texts, and grid children with and without a given row.
  WriteSheet("T.sypstyle", ZorStdSheet(R"(
<Grid Name="grid" Spacing="2">
  <Label Name="caption" Text="Height" Grid.Column="0" Grid.Row="0" MinimumDimension="40 10"/>
  <LineEditor Name="field" Grid.Column="1" Grid.Row="0" MinimumDimension="60 12"/>
  <Button Name="ok" Text="{}{literal}" Visible="false" Grid.Column="0" Grid.ColumnSpan="2"/>
  <Label Name="note" Text="@@at" Grid.Flags="0 1 1 0"/>
</Grid>
<ZorVidCtlCheckButton Name="check"/>)"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  // The streamed message is evaluated only when the expectation fails, that is when the list is
  // not empty, so front() has an element to return.
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
  ASSERT_EQ(2, panel->GetChildCount());
  // The short tag Grid and the full class name ZorVidCtlCheckButton both lead to a widget, and the
  // widgets become children in the order of the sheet.
  EXPECT_STREQ("ZorVidLayGrid", panel->GetChild(0)->ClassName());
  EXPECT_STREQ("ZorVidCtlCheckButton", panel->GetChild(1)->ClassName());
  EXPECT_EQ(1, ZorTstCalls::Get().templateDataUpdated);
  ASSERT_NE(nullptr, panel->pNamedField);  // named children are there when it runs
  EXPECT_STREQ("ZorVidCtlLineEditor", panel->pNamedField->ClassName());

  auto* ok = Named<ZorVidCtlButton>(panel, "ok");
  ASSERT_NE(nullptr, ok);
  // The leading "{}" marks the rest as plain text and is removed. Without it, a value beginning
  // with a brace could not be told from a binding.
  EXPECT_EQ("{literal}", ok->GetText().Std());
  EXPECT_EQ(0, ok->GetVisible());
  // A doubled @ stands for one literal @; a single one would make the rest a resource key.
  EXPECT_EQ("@at", Named<ZorVidCtlLabel>(panel, "note")->GetText().Std());
  // Children without a row go below the rows used before them.
  EXPECT_EQ(ZorVidLayGridConstraints(0, 1, 2, 1), ok->GetGridConstraints());
  // The arguments are column, row, column span, row span and the four flags. The note names
  // neither column nor row: the caption and the field use row 0 and the button took row 1, so it
  // lands in column 0 of row 2. The flags arrive in the order of the attribute "0 1 1 0".
  EXPECT_EQ(ZorVidLayGridConstraints(0, 2, 1, 1, 0, 1, 1, 0),
            panel->TryRetrieveSypNamedObject("note")->GetGridConstraints());
  // 40 + 2 + 60 wide; rows 12 and (invisible but laid out) 0 and 0, spaced.
  EXPECT_EQ(ZorMathPoint2Df(102, 16), panel->TryRetrieveSypNamedObject("grid")->GetDimension());
}

// Follows one panel through its life: style chosen, template built on entering a tree, style
// replaced while in the tree, old widgets destroyed.
TEST_F(ZorTemplateTest, TemplateIsBuiltAtFirstNeedNotWhenTheStyleIsChosen) {
  WriteSheet("T.sypstyle", ZorStdSheet("<Label Name=\"field\"/>"));
  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  // Outside a tree this just notes the choice, as the two checks below confirm by the build state
  // and the count of hook calls.
  panel->SetCustomStyle("T.sypstyle", "Std", "");
  EXPECT_FALSE(panel->IsTemplateBuilt());
  EXPECT_EQ(0, ZorTstCalls::Get().templateDataUpdated);
  ZorVidCtl_var page = ZorAdopt(new ZorVidCtl);
  page->AddChild(panel);  // entering a tree is a need
  EXPECT_TRUE(panel->IsTemplateBuilt());
  EXPECT_EQ(1, ZorTstCalls::Get().templateDataUpdated);
  // In a tree, a new style is built at once, and the old widgets go at the idle point.
  ZorWeakRef<ZorVidCtl> oldField(panel->pNamedField);
  // A second sheet with the same widget name but another class, so the test can tell from the
  // class of pNamedField which template it belongs to.
  WriteSheet("U.sypstyle", ZorStdSheet("<Button Name=\"field\"/>"));
  panel->SetCustomStyle("U.sypstyle", "Std", "");
  EXPECT_EQ(2, ZorTstCalls::Get().templateDataUpdated);
  // The hook ran again for the new template and replaced the pointer, which would otherwise still
  // lead to the old label.
  EXPECT_STREQ("ZorVidCtlButton", panel->pNamedField->ClassName());
  // One child, not two: the old label has already left the tree although the delayed destructions
  // have not been processed yet.
  EXPECT_EQ(1, panel->GetChildCount());
  // Stands in for the idle point. The weak reference taken before the switch is empty afterwards,
  // so nothing else was holding the old label.
  ZorVidCtl::ProcessDelayedDestructions();
  EXPECT_EQ(nullptr, oldField.Get());
}

TEST_F(ZorTemplateTest, TemplateNestedToTheDeepestAllowedLevelIsBuilt) {
  // 255 controls around a label: 256 widgets deep.
  std::string widgets;
  // Written without line breaks, since no report with a line number is expected. 255 controls and
  // the label make 256 levels, exactly the bound; one more would be refused when read.
  for (int i = 0; i < 255; ++i) widgets += "<Control>";
  widgets += "<Label Name=\"field\"/>";
  for (int i = 0; i < 255; ++i) widgets += "</Control>";
  WriteSheet("T.sypstyle", ZorStdSheet(widgets));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
  EXPECT_TRUE(panel->IsTemplateBuilt());
  EXPECT_STREQ("ZorVidCtlLabel", panel->pNamedField->ClassName());
}

// Each sheet stays within its own bound, but components nested in each other's styles add up.
TEST_F(ZorTemplateTest, NestingAcrossComponentsStopsAtItsBound) {
  auto nested = [](const std::string& iInner) {
    std::string widgets;
    for (int i = 0; i < 255; ++i) widgets += "<Control>\n";
    widgets += iInner + "\n";
    for (int i = 0; i < 255; ++i) widgets += "</Control>\n";
    return ZorStdSheet(widgets);
  };
  // The chain is Ping, Pong, Self, Eager, Deep. No component occurs twice, so the guard against
  // styles inside themselves does not act and only the total depth can stop the build.
  WriteSheet("Ping.sypstyle", nested("<ZorTstPongVID/>"));
  WriteSheet("Pong.sypstyle", nested("<ZorTstSelfVID/>"));
  WriteSheet("Self.sypstyle", nested("<ZorTstEagerVID/>"));
  WriteSheet("Eager.sypstyle", nested("<ZorTstDeepVID/>"));
  WriteSheet("Deep.sypstyle", nested("<Label/>"));
  ZorBaseUnknown_var ping = ZorAdopt(ZorClassDictionary::Instance().Create("ZorTstPingVID"));
  ZorVidCtl* widget = dynamic_cast<ZorVidCtl*>(ping.Get());
  ASSERT_NE(nullptr, widget);
  // Reaching the total bound is no failure: the element too deep is left out with a report, and
  // the outer components are complete.
  EXPECT_EQ(S_OK, widget->EnsureTemplate());
  EXPECT_EQ((std::vector<std::string>{"Deep.sypstyle:3: <Control>: widgets nested more than 1024 "
                                      "deep across the templates being built; left out"}),
            checks.Texts());
  int depth = 0;
  // Following the first child is enough, because each sheet nests a single chain. The deepest
  // widget is then the Deep component itself, left without children.
  while (widget->GetChildCount() > 0) {
    widget = widget->GetChild(0);
    ++depth;
  }
  EXPECT_EQ(1024, depth);
  EXPECT_STREQ("ZorTstDeepVID", widget->ClassName());
}

// ---- bindings --------------------------------------------------------------------------------

TEST_F(ZorTemplateTest, OneWayBindingFollowsTheComponentAndNeverWritesBack) {
  // The first binding names no mode and the second says OneWay; both are expected to behave alike,
  // so one way is the default here.
  WriteSheet("T.sypstyle", ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Title}\" "
                                       "ReadOnly=\"{Binding Flag, OneWay}\"/>"));
  // Created by hand instead of with BuildPanel, so that the title is set before the template
  // exists and the build has a value to pass.
  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  panel->SetTitle("first");
  panel->SetCustomStyle("T.sypstyle", "Std", "");
  // Nobody has called EnsureTemplate and the panel is in no tree, so this lookup is the need that
  // builds the template. The other tests use the Try form after the template has been built.
  auto* field = dynamic_cast<ZorVidCtlLineEditor*>(panel->RetrieveSypNamedObject("field"));
  ASSERT_NE(nullptr, field);
  EXPECT_EQ("first", field->GetText().Std());  // the first value is passed when built
  panel->SetTitle("second");
  panel->SetFlag(1);
  EXPECT_EQ("second", field->GetText().Std());
  EXPECT_EQ(1, field->GetReadOnly());
  // Counting the calls of the setter finds a write that comparing the title would miss, namely one
  // that passes the same value back.
  const int sets = ZorTstCalls::Get().titleSets;
  // A one way binding does not lock the widget: the field keeps "typed" as its own text while the
  // panel stays at "second".
  field->SetText("typed");
  EXPECT_EQ("second", panel->GetTitle().Std());
  EXPECT_EQ(sets, ZorTstCalls::Get().titleSets);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorTemplateTest, TwoWayBindingPassesCommittedTextsToTheComponent) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Title, TwoWay}\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  auto* field = Named<ZorVidCtlLineEditor>(panel, "field");
  ASSERT_NE(nullptr, field);
  // Edit text and text are two properties. Typing changes the first, and Commit() turns it into
  // the second, which is the one bound here.
  field->SetEditText("5");
  EXPECT_EQ("", panel->GetTitle().Std());  // typing is not yet a value
  field->Commit();
  EXPECT_EQ("5", panel->GetTitle().Std());
  // The other direction of the same binding, after a write from the widget: having passed a value
  // up must not stop later changes from coming down.
  panel->SetTitle("6");
  EXPECT_EQ("6", field->GetText().Std());
  EXPECT_TRUE(checks.Texts().empty());
}

// After a write the widget has to show what the component holds, whether the component changed the
// value, left it as it was or could not take it at all.
TEST_F(ZorTemplateTest, TwoWayBindingShowsWhatTheComponentKeptOfAWrite) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Limited, TwoWay}\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  auto* field = Named<ZorVidCtlLineEditor>(panel, "field");
  ASSERT_NE(nullptr, field);
  // Does what a user does in the field: types a text and commits it.
  auto type = [&](const char* iText) {
    field->SetEditText(iText);
    field->Commit();
  };
  // The setter turns 50 into 10 and announces the change while the binding is still inside its own
  // write. That announcement must not be lost, and the edit text has to follow as well, or the
  // field would go on showing 50.
  type("50");  // clamped, and announced while the binding passes its own write
  EXPECT_EQ(10, panel->GetLimited());
  EXPECT_EQ("10", field->GetText().Std());
  EXPECT_EQ("10", field->GetEditText().Std());
  // 70 is clamped to 10, which the panel already holds, so no announcement comes to correct the
  // field. The binding has to read the property back after its write.
  type("70");  // clamped to what it holds already, so nothing is announced
  EXPECT_EQ("10", field->GetText().Std());
  type("7");
  EXPECT_EQ("7", field->GetText().Std());
  EXPECT_TRUE(checks.Texts().empty());
  // No number can be made of this text, so the setter is not reached. The panel stays at 7, the
  // field is set back to 7, and the refusal is reported.
  type("seven");  // refused by the property's type
  EXPECT_EQ(7, panel->GetLimited());
  EXPECT_EQ("7", field->GetText().Std());
  EXPECT_EQ((std::vector<std::string>{
                "value refused for property \"Limited\" of class ZorTstPanelVID (type int)"}),
            checks.Texts());
}

// A second component for the same sheet: its "Title" is an int, behind another property.
class ZorTstCounterVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  int GetTitle() const { return _iTitle; }
  // Returns early on an equal value and announces after storing, so a listener reading the
  // property from within the announcement gets the new one.
  void SetTitle(int iTitle) {
    if (iTitle == _iTitle) return;
    _iTitle = iTitle;
    // The name must be the one under which the property is registered below, since bindings are
    // matched by it.
    ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Title", 1);
  }
  // Its use lies in being registered before Title: a binding that took over the position of the
  // property from another class could hit this one, which has no setter.
  int GetOther() const { return 0; }

 private:
  // A start value other than 0, so the test can see that the first value shown came from this
  // class.
  int _iTitle = 3;
};

ZorImplementSYPClass(ZorTstCounterVID, ZorVidCtl, "Tests", builder) {
  using C = ZorTstCounterVID;
  builder.DefaultFactory<C>()
      .ReadOnly("Other", "int", &C::GetOther)
      .Property("Title", "int", &C::GetTitle, &C::SetTitle);
}

// The sheet is read once and then shared, while Title is a text in one class and an int behind
// another property in the other. Whatever is remembered of the property for one class must not be
// used for the other.
TEST_F(ZorTemplateTest, SheetServingTwoClassesInTurnBindsEachOnesOwnProperty) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Title, TwoWay}\"/>"));
  // Commits a text and returns what the field shows afterwards, which is the value as the
  // component kept it.
  auto type = [](ZorVidCtl* ipPage, const char* iText) {
    auto* field = Named<ZorVidCtlLineEditor>(ipPage, "field");
    field->SetEditText(iText);
    field->Commit();
    return field->GetText().Std();
  };
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  ZorVar<ZorTstCounterVID> counter = ZorAdopt(new ZorTstCounterVID);
  counter->SetCustomStyle("T.sypstyle", "Std", "");
  ASSERT_EQ(S_OK, counter->EnsureTemplate());
  EXPECT_EQ("3", Named<ZorVidCtlLineEditor>(counter, "field")->GetText().Std());
  // A second panel after the counter: the sheet goes back to the first class, and the two panels
  // must still have bindings of their own, which the checks with "words" and "more" tell apart.
  ZorTstPanelVID_var again = BuildPanel("T.sypstyle");
  EXPECT_EQ("words", type(panel, "words"));
  EXPECT_EQ("words", panel->GetTitle().Std());
  EXPECT_EQ("12", type(counter, "12"));
  EXPECT_EQ(12, counter->GetTitle());
  // The same kind of text that the panel accepted is refused here, which proves that the value
  // went to the int property.
  EXPECT_EQ("12", type(counter, "twelve"));  // refused by the int, shown as it is held
  // A module registered since has the properties found again, by name.
  static const ZorModuleInfo later = {"ZorTemplateTestsLater", "Tests", 0, nullptr};
  // The module has no entries. It matters only that something was registered, after which
  // positions remembered before can no longer be relied on.
  ZorClassDictionary::Instance().RegisterModule(later);
  counter->SetTitle(4);
  EXPECT_EQ("4", Named<ZorVidCtlLineEditor>(counter, "field")->GetText().Std());
  EXPECT_EQ("more", type(again, "more"));
  EXPECT_EQ("more", again->GetTitle().Std());
  // Writing "more" through the second panel has not touched the first, though both were built from
  // the same sheet.
  EXPECT_EQ("words", panel->GetTitle().Std());
  EXPECT_EQ((std::vector<std::string>{
                "value refused for property \"Title\" of class ZorTstCounterVID (type int)"}),
            checks.Texts());
}

// The binding runs from the widget to the component alone, with a label as its source, so the
// widget need not be one that can be edited.
TEST_F(ZorTemplateTest, ToComponentBindingHandsTheWidgetsValueOver) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<Label Name=\"source\" Text=\"{Binding Title, ToComponent}\" "
                         "Icon=\"given\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  // When this binding is made, the value goes up and not down: the widget's text is handed to the
  // panel at that moment.
  EXPECT_EQ("", panel->GetTitle().Std());  // the widget's text was empty when bound
  Named<ZorVidCtlLabel>(panel, "source")->SetText("later");
  EXPECT_EQ("later", panel->GetTitle().Std());
  // A change of the panel does not reach the label in this mode, so from here on the two differ.
  panel->SetTitle("ignored");
  EXPECT_EQ("later", Named<ZorVidCtlLabel>(panel, "source")->GetText().Std());
}

// The setter of Echo announces on every call, even for an equal value. A comparison in the setter
// therefore cannot end the echo, and the binding has to do it.
TEST_F(ZorTemplateTest, EchoOfASetterThatDoesNotCompareIsNotPassedBack) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Echo, TwoWay}\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  EXPECT_EQ(0, ZorTstCalls::Get().echoSets);  // building passes the component's value only
  auto* field = Named<ZorVidCtlLineEditor>(panel, "field");
  field->SetEditText("a");
  field->Commit();
  // One commit, one call: the announcement raised by the setter during the binding's own write
  // does not make the binding write again.
  EXPECT_EQ(1, ZorTstCalls::Get().echoSets);
  panel->SetEcho("b");
  EXPECT_EQ("b", field->GetText().Std());
  // The second call is the one made by the test itself. Had the field passed the new text back up,
  // there would be three.
  EXPECT_EQ(2, ZorTstCalls::Get().echoSets);
  EXPECT_TRUE(checks.Texts().empty());
}

// A loop across two bindings, neither of which writes back to its own source. No single binding
// can see it, so a guard has to notice the widget property changing while its change is still
// being passed on.
TEST_F(ZorTemplateTest, BindingLoopIsReportedInsteadOfRecursing) {
  // LoopA feeds the text; the text feeds LoopB; setting LoopB announces LoopA again.
  WriteSheet("T.sypstyle", ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding LoopA}\" "
                                       "EditText=\"{Binding LoopB, ToComponent}\"/>"));
  // The build must be quiet: passing the first values does not yet close the loop, so the report
  // below belongs to SetLoopA alone.
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  ASSERT_TRUE(checks.Texts().empty());
  // The way round is LoopA to Text, Text to EditText inside the editor, EditText to LoopB, whose
  // setter announces LoopA, which would set Text again. There it stops with a report, and the
  // value "x" has arrived.
  panel->SetLoopA("x");
  EXPECT_EQ("x", Named<ZorVidCtlLineEditor>(panel, "field")->GetText().Std());
  EXPECT_EQ((std::vector<std::string>{
                "binding loop at T.sypstyle:3: \"Text\" of ZorVidCtlLineEditor \"field\" changed "
                "again while its change was being passed on; not passed on again"}),
            checks.Texts());
}

// Here it is a property of the component that is reached twice, by bindings of two widgets, so the
// guard has to cover the written property and not just one widget.
TEST_F(ZorTemplateTest, SecondBindingWritingAPropertyStillBeingWrittenIsReported) {
  // "a" writes Echo; Echo feeds "b", whose edit text writes Echo again while the first write runs.
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"a\" Text=\"{Binding Echo, ToComponent}\"/>\n"
                         "<LineEditor Name=\"b\" Text=\"{Binding Echo}\" "
                         "EditText=\"{Binding Echo, ToComponent}\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  ASSERT_TRUE(checks.Texts().empty());
  Named<ZorVidCtlLineEditor>(panel, "a")->SetText("x");
  EXPECT_EQ("x", panel->GetEcho().Std());
  EXPECT_EQ("x", Named<ZorVidCtlLineEditor>(panel, "b")->GetText().Std());
  EXPECT_EQ((std::vector<std::string>{"binding loop at T.sypstyle:4: \"Echo\" of ZorTstPanelVID "
                                      "is being written already; not written again"}),
            checks.Texts());
}

// The widgets outlive their component here, so both the two way binding and the event route are
// left with one end gone.
TEST_F(ZorTemplateTest, BindingDiesWithTheComponent) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Title, TwoWay}\"/>"
                         "<Button Name=\"ok\" Click=\"CB_Pressed\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  // Strong references, so that the field and the button survive the panel. Without them the later
  // calls would be made on dead widgets.
  ZorVidCtlLineEditor_var field = Named<ZorVidCtlLineEditor>(panel, "field");
  ZorVidCtlButton_var ok = Named<ZorVidCtlButton>(panel, "ok");
  ZorWeakRef<ZorTstPanelVID> weak(panel.Get());
  panel = nullptr;
  // Proves that neither widgets nor bindings hold a strong reference to the component. If one did,
  // the rest of the test would not test a dead end at all.
  ASSERT_EQ(nullptr, weak.Get());
  // Taken after the panel's death, so the check below covers just the two actions on the surviving
  // widgets.
  const int sets = ZorTstCalls::Get().titleSets;
  field->SetText("after");
  ok->Press();
  EXPECT_EQ(sets, ZorTstCalls::Get().titleSets);
  EXPECT_EQ(0, ZorTstCalls::Get().pressed);
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorTemplateTest, BindingDiesWithTheWidget) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Title, TwoWay}\"/>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  // A weak reference lets the test see the widget die without keeping it alive itself.
  ZorWeakRef<ZorVidCtl> field(panel->pNamedField);
  panel->pNamedField->RequestDelayedDestruction();
  ZorVidCtl::ProcessDelayedDestructions();
  ASSERT_EQ(nullptr, field.Get());
  // The announcement would reach a dead widget if the binding had stayed on the component's list
  // of listeners.
  panel->SetTitle("nobody listens");
  EXPECT_TRUE(checks.Texts().empty());
}

// ---- element bindings ------------------------------------------------------------------------

TEST_F(ZorTemplateTest, ElementBindingFollowsANamedWidgetOneWayWhereverItIs) {
  // The sources come after their target and take their values from their own bindings.
  WriteSheet("T.sypstyle", ZorStdSheet(R"(
<LineEditor Name="field" ReadOnly="{Binding CheckState, Element=source}"
            Text="{Binding Text, Element=caption}"/>
<Grid>
  <CheckButton Name="source" CheckState="{Binding Flag}"/>
  <Label Name="caption" Text="{Binding Title}"/>
</Grid>)"));
  // The values are set before the template exists. In one build they have to travel from the panel
  // to the check button and the label, and from there to the field, which comes first in the
  // sheet.
  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  panel->SetFlag(1);
  panel->SetTitle("first");
  panel->SetCustomStyle("T.sypstyle", "Std", "");
  auto* field = dynamic_cast<ZorVidCtlLineEditor*>(panel->RetrieveSypNamedObject("field"));
  ASSERT_NE(nullptr, field);
  // A field bound while the two sources were still at their initial values would show those unless
  // the later change was passed on as well.
  EXPECT_EQ(1, field->GetReadOnly());
  EXPECT_EQ("first", field->GetText().Std());
  panel->SetFlag(0);
  panel->SetTitle("second");
  EXPECT_EQ(0, field->GetReadOnly());
  EXPECT_EQ("second", field->GetText().Std());
  // Nothing goes back to the source.
  field->SetReadOnly(1);
  // The field takes a text of its own, and the checks below look one step further than the source:
  // the panel's flag has not changed either.
  field->SetText("typed");
  EXPECT_EQ(0, Named<ZorVidCtlCheckButton>(panel, "source")->GetCheckState());
  EXPECT_EQ("second", Named<ZorVidCtlLabel>(panel, "caption")->GetText().Std());
  EXPECT_EQ(0, panel->GetFlag());
  EXPECT_TRUE(checks.Texts().empty());
}

// A loop between two widgets with no value of the component involved. The inner panels serve as
// widgets because Echo announces on every set, so equal values do not end the round.
TEST_F(ZorTemplateTest, ElementBindingLoopIsReportedInsteadOfRecursing) {
  // Echo announces without comparing: each panel passes its echo to the other, so the loop
  // shows as soon as the second binding passes its first value.
  WriteSheet("T.sypstyle",
             ZorStdSheet("<ZorTstPanelVID Name=\"a\" Echo=\"{Binding Echo, Element=b}\"/>\n"
                         "<ZorTstPanelVID Name=\"b\" Echo=\"{Binding Echo, Element=a}\"/>"));
  // The same text is expected twice: once from building, when the second binding passes its first
  // value, and once from setting a value later.
  const std::vector<std::string> loop = {
      "binding loop at T.sypstyle:4: \"Echo\" of ZorTstPanelVID \"b\" changed again while its "
      "change was being passed on; not passed on again"};
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  auto* a = Named<ZorTstPanelVID>(panel, "a");
  auto* b = Named<ZorTstPanelVID>(panel, "b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(loop, checks.Texts());
  checks.Clear();
  a->SetEcho("x");
  EXPECT_EQ("x", b->GetEcho().Std());
  EXPECT_EQ(loop, checks.Texts());
}

// One pass destroys the target of the element binding, the other its source, each in a fresh panel
// built from the same sheet.
TEST_F(ZorTemplateTest, ElementBindingDiesWithEitherWidget) {
  WriteSheet("T.sypstyle",
             ZorStdSheet("<LineEditor Name=\"field\" Text=\"{Binding Text, Element=caption}\"/>\n"
                         "<Label Name=\"caption\" Text=\"{Binding Title}\"/>"));
  for (const char* dying : {"field", "caption"}) {
    ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
    ZorWeakRef<ZorVidCtl> gone(panel->TryRetrieveSypNamedObject(dying));
    ASSERT_NE(nullptr, gone.Get()) << dying;
    gone.Get()->RequestDelayedDestruction();
    ZorVidCtl::ProcessDelayedDestructions();
    EXPECT_EQ(nullptr, gone.Get()) << dying;  // the binding kept neither end alive
    // With the target gone, the caption still gets the new title and must not pass it on. With the
    // source gone, there is no longer a way from the title to the field.
    panel->SetTitle("after");
    // Null in the pass that destroyed the field. In the other one the field is alive and keeps the
    // text it had before, because "after" could only have come through the caption.
    if (auto* field = Named<ZorVidCtlLineEditor>(panel, "field")) {
      EXPECT_EQ("", field->GetText().Std());
    }
    // Changes the surviving source once more, now directly, to check that no binding still wants
    // to reach the dead field.
    if (auto* caption = Named<ZorVidCtlLabel>(panel, "caption")) caption->SetText("again");
  }
  EXPECT_TRUE(checks.Texts().empty());
}

// The order of GetBindings is that of making, which is not the order of the attributes: Enabled
// stands first in the sheet but last in the list, because an element binding is made after those
// to the component, when its source exists.
TEST_F(ZorTemplateTest, BindingsOfAWidgetAreReadInTheOrderTheyWereMade) {
  WriteSheet("T.sypstyle", ZorStdSheet(R"(
<Grid Name="grid">
  <LineEditor Name="field" Enabled="{Binding CheckState, Element=check}"
              Text="{Binding Title, TwoWay}" EditText="{Binding Echo, ToComponent}"
              ReadOnly="{Binding Flag}"/>
  <CheckButton Name="check"/>
</Grid>)"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  auto describe = [](ZorVidCtl* ipWidget) {
    // Indexed by the numeric value of the mode, so the order of these names must match that of the
    // enumeration.
    const char* const modes[] = {"OneWay", "TwoWay", "ToComponent"};
    std::vector<std::string> texts;
    for (const ZorSYPBindingInfo& b : ZorSYP::GetBindings(ipWidget))
      texts.push_back(b.widgetProperty + " " + modes[static_cast<int>(b.mode)] + " " +
                      (b.element.empty() ? "" : b.element + ".") + b.sourceProperty);
    return texts;
  };
  EXPECT_EQ((std::vector<std::string>{"Text TwoWay Title", "EditText ToComponent Echo",
                                      "ReadOnly OneWay Flag", "Enabled OneWay check.CheckState"}),
            describe(panel->TryRetrieveSypNamedObject("field")));
  EXPECT_TRUE(describe(panel->TryRetrieveSypNamedObject("grid")).empty());
  // The panel is the source of three bindings but the target of none, so its list is empty. Null
  // is accepted and gives an empty list too.
  EXPECT_TRUE(describe(panel).empty());
  EXPECT_TRUE(describe(nullptr).empty());
  // A binding whose source is gone binds nothing any more.
  panel->TryRetrieveSypNamedObject("check")->RequestDelayedDestruction();
  ZorVidCtl::ProcessDelayedDestructions();
  // Four before, three now: the binding of Enabled went with the check button, and the three to
  // the component stay.
  EXPECT_EQ(3u, describe(panel->TryRetrieveSypNamedObject("field")).size());
  EXPECT_TRUE(checks.Texts().empty());
}

// ---- events ----------------------------------------------------------------------------------

TEST_F(ZorTemplateTest, ChildEventReachesTheNamedHandlerWithTheWidgetAsOrigin) {
  // Two grids lie between the button and the component. The handler is looked up in the component
  // whose style it is, not in the parent of the button.
  WriteSheet("T.sypstyle", ZorStdSheet("<Grid><Grid><Button Name=\"ok\" Click=\"CB_Pressed\"/>"
                                       "</Grid></Grid>"));
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  auto* ok = Named<ZorVidCtlButton>(panel, "ok");
  // Mode 1: the press goes on up to the component after the routed handler.
  int heardOnPanel = 0;
  // A second listener on the component itself, apart from the routed handler. It hears the press
  // as sent by the panel, while the origin remains the button.
  panel->AddHandler(ZorVidCtlButton::Click(),
                    ZorSYPEventHandler([&](ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) {
                      EXPECT_EQ(panel.Get(), ipSender);
                      EXPECT_EQ(ok, ipArgs->GetOrigin());
                      ++heardOnPanel;
                    }));
  // The result matches the number of handlers reached: the routed one and the one on the panel. In
  // the second press the first handler consumes the event, so it is 1 and heardOnPanel stays as it
  // was.
  EXPECT_EQ(2, ok->Press());
  EXPECT_EQ(1, ZorTstCalls::Get().pressed);
  EXPECT_EQ(ok, ZorTstCalls::Get().lastSender);
  EXPECT_EQ(ok, ZorTstCalls::Get().lastOrigin);
  EXPECT_EQ(1, heardOnPanel);
  // A handler that consumes ends the travel.
  panel->consumePresses = true;
  EXPECT_EQ(1, ok->Press());
  EXPECT_EQ(2, ZorTstCalls::Get().pressed);
  EXPECT_EQ(1, heardOnPanel);
}

// ---- resource texts --------------------------------------------------------------------------

TEST_F(ZorTemplateTest, ResourceTextsComeFromTheCatalogsOfTheNameChain) {
  // Three keys for three outcomes: Title is in both catalogs, Ok only in that of the base class,
  // and Missing in neither.
  WriteSheet("T.sypstyle", ZorStdSheet("<Label Name=\"title\" Text=\"@Title\"/>"
                                       "<Button Name=\"ok\" Text=\"@Ok\" ToolTip=\"@Missing\"/>"));
  WriteCatalog("ZorTstPanelVID", "Title = \"Legend table\";\n");
  // The catalog of the base class is asked after that of the class itself, so its Title must not
  // win over "Legend table".
  WriteCatalog("ZorVidCtl", "Ok = \"OK\";\nTitle = \"not this one\";\n");
  ZorTstPanelVID_var panel = BuildPanel("T.sypstyle");
  EXPECT_EQ("", Named<ZorVidCtlLabel>(panel, "title")->GetText().Std());  // until loaded
  // S_FALSE rather than S_OK, since one text was not found. The others are set all the same, and
  // the report gives the line of the element and the catalogs in the order they were searched.
  EXPECT_EQ(S_FALSE, ZorSYP::LoadResources(panel));
  EXPECT_EQ("Legend table", Named<ZorVidCtlLabel>(panel, "title")->GetText().Std());
  EXPECT_EQ("OK", Named<ZorVidCtlButton>(panel, "ok")->GetText().Std());
  EXPECT_EQ((std::vector<std::string>{"resource text \"Missing\" of T.sypstyle:3 not found in "
                                      "catalogs ZorTstPanelVID, ZorVidCtl"}),
            checks.Texts());
}

// A data object can have properties and bindings but no template of its own, so there is nothing
// to load into, and the call fails with a report.
TEST_F(ZorTemplateTest, LoadResourcesWantsAControl) {
  ZorTstRowData_var data = ZorAdopt(new ZorTstRowData);
  EXPECT_EQ(E_FAIL, ZorSYP::LoadResources(data));
  EXPECT_EQ((std::vector<std::string>{
                "resources are loaded into the template of a control, not of a ZorTstRowData"}),
            checks.Texts());
}

// ---- data templates --------------------------------------------------------------------------

const char kRowSheet[] = R"(<StyleSheet>
  <DataTemplate Name="Row">
    <Grid>
      <Label Name="title" Text="{Binding Title}" ToolTip="@RowTip"/>
      <Button Name="remove" Click="CB_RemoveButtonPressed" Grid.Column="1" Grid.Row="0"/>
    </Grid>
  </DataTemplate>
  <DataTemplate Name="Entry">
    <Label Text="{Binding Label}" Icon="{Binding ImageName}" ToolTip="{Binding ToolTip}"/>
  </DataTemplate>
</StyleSheet>
)";

// A data template has a data object in the place of the component: bindings and handlers go to it,
// while the result is one widget that the caller owns.
TEST_F(ZorTemplateTest, DataTemplateBindsToTheDataObjectAndRoutesToItsHandlers) {
  WriteSheet("Rows.sypstyle", kRowSheet);
  // The catalog bears the name of the sheet. Unlike the texts of a component's style, the tooltip
  // is in place without a call of LoadResources.
  WriteCatalog("Rows", "RowTip = \"Remove the list\";\n");
  ZorTstRowData_var data = ZorAdopt(new ZorTstRowData("first"));
  ZorVidCtl_var row =
      ZorAdopt(ZorVidCtl::GenerateUsingDataTemplate(data, "Rows.sypstyle", "Row", nullptr));
  ASSERT_TRUE(row);
  // A count above one would mean that the builder or a binding still holds the widget, which then
  // would not die with the caller's reference.
  EXPECT_EQ(1u, row->RefCount());  // the caller's only
  auto* title = Named<ZorVidCtlLabel>(row, "title");
  EXPECT_EQ("first", title->GetText().Std());
  EXPECT_EQ("Remove the list", title->GetToolTip().Std());
  data->SetTitle("renamed");
  EXPECT_EQ("renamed", title->GetText().Std());
  Named<ZorVidCtlButton>(row, "remove")->Press();
  EXPECT_EQ(1, ZorTstCalls::Get().removed);
  EXPECT_TRUE(checks.Texts().empty());
  // The widget does not keep its data object alive, and outlives it quietly.
  data = nullptr;
  // The handler's object is gone, so the press must run into nothing; the count stays at 1 from
  // the press before.
  Named<ZorVidCtlButton>(row, "remove")->Press();
  EXPECT_EQ(1, ZorTstCalls::Get().removed);
}

// Uses a data class of the library instead of a test class, and the entry point in ZorSYP where
// the other tests call the one in ZorVidCtl.
TEST_F(ZorTemplateTest, DataTemplateOfImageAndLabelData) {
  WriteSheet("Rows.sypstyle", kRowSheet);
  // The arguments are icon, label and tooltip; three different texts make it visible if two of
  // them were exchanged on the way.
  ZorVidImageAndLabelData_var entry =
      ZorAdopt(new ZorVidImageAndLabelData("I_D3M_Database", "ISO", "ISO standard"));
  ZorVidCtl_var widget =
      ZorAdopt(ZorSYP::GenerateUsingDataTemplate(entry, "Rows.sypstyle", "Entry", nullptr));
  // The label is the root of the template and has no name, so it is reached by a cast of the
  // result and not by a lookup.
  auto* label = dynamic_cast<ZorVidCtlLabel*>(widget.Get());
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("ISO", label->GetText().Std());
  EXPECT_EQ("I_D3M_Database", label->GetIconName().Std());
  EXPECT_EQ("ISO standard", label->GetToolTip().Std());
}

TEST_F(ZorTemplateTest, DataTemplateElementBindingFollowsItsNamedWidget) {
  // The echo comes before its source in the sheet, so its value can be right only if it is passed
  // after the title has got its own from the data object.
  WriteSheet("Rows.sypstyle", R"(<StyleSheet>
  <DataTemplate Name="Echoed">
    <Grid>
      <Label Name="echo" Text="{Binding Text, Element=title}"/>
      <Label Name="title" Text="{Binding Title}"/>
    </Grid>
  </DataTemplate>
</StyleSheet>
)");
  ZorTstRowData_var data = ZorAdopt(new ZorTstRowData("first"));
  ZorVidCtl_var row =
      ZorAdopt(ZorVidCtl::GenerateUsingDataTemplate(data, "Rows.sypstyle", "Echoed", nullptr));
  ASSERT_TRUE(row);
  auto* echo = Named<ZorVidCtlLabel>(row, "echo");
  EXPECT_EQ("first", echo->GetText().Std());
  // The change takes two steps: the data object sets the text of title, and this change sets the
  // text of echo.
  data->SetTitle("renamed");
  EXPECT_EQ("renamed", echo->GetText().Std());
  // The element field tells the two kinds of source apart: it holds "title" for the binding to the
  // widget and is empty for the one to the data object.
  std::vector<ZorSYPBindingInfo> bindings = ZorSYP::GetBindings(echo);
  ASSERT_EQ(1u, bindings.size());
  EXPECT_EQ("title", bindings[0].element);
  EXPECT_EQ("Text", bindings[0].sourceProperty);
  bindings = ZorSYP::GetBindings(Named<ZorVidCtlLabel>(row, "title"));
  ASSERT_EQ(1u, bindings.size());
  EXPECT_EQ("", bindings[0].element);
  EXPECT_EQ("Title", bindings[0].sourceProperty);
  EXPECT_TRUE(checks.Texts().empty());
}

// Three calls with one fault each in a different place: the name of the template, the class of the
// data object, and the object itself. All of them give null.
TEST_F(ZorTemplateTest, DataTemplateFaultsGiveNoWidget) {
  WriteSheet("Rows.sypstyle", kRowSheet);
  ZorVidImageAndLabelData_var entry = ZorAdopt(new ZorVidImageAndLabelData);
  EXPECT_EQ(nullptr, ZorVidCtl::GenerateUsingDataTemplate(entry, "Rows.sypstyle", "None", nullptr));
  // The template is sound, but this class has neither the property nor the handler it names. Both
  // faults are reported in one go, each with its line, and no partly bound widget is returned.
  EXPECT_EQ(nullptr, ZorVidCtl::GenerateUsingDataTemplate(entry, "Rows.sypstyle", "Row", nullptr));
  EXPECT_EQ(nullptr,
            ZorVidCtl::GenerateUsingDataTemplate(nullptr, "Rows.sypstyle", "Row", nullptr));
  // The texts of all three calls in order: one for the unknown name, two for the unsuitable class,
  // and the name of the argument for the null object.
  EXPECT_EQ((std::vector<std::string>{
                "Rows.sypstyle: no data template \"None\" for ZorVidImageAndLabelData",
                "Rows.sypstyle:4: <Label>: binding of \"Text\" to \"Title\": no property of that "
                "name in ZorVidImageAndLabelData",
                "Rows.sypstyle:5: <Button>: handler \"CB_RemoveButtonPressed\" of event \"Click\": "
                "no handler of that name in ZorVidImageAndLabelData",
                "ipDataObject"}),
            checks.Texts());
}

}  // namespace

namespace {

// The example of the format reference stays a working sheet.
TEST_F(ZorTemplateTest, ShippedExampleSheetBuildsForAComponentWithItsNames) {
  // The test writes no sheet of this name, so the build uses the shipped one. Renaming a property
  // or handler of the test panel can therefore break it, as can a change to the example.
  ZorTstPanelVID_var panel = BuildPanel("Example.sypstyle", "Default");
  EXPECT_TRUE(panel->IsTemplateBuilt());
  ZorVidCtl* editor = panel->TryRetrieveSypNamedObject("TitleEditor");
  ASSERT_NE(nullptr, editor);
  // The editor is enabled by the check button after it, which follows the panel's flag.
  EXPECT_EQ(0, editor->GetEnabled());
  // The flag goes to the check button and from its state to the editor, although the check button
  // comes later in the sheet.
  panel->SetFlag(1);
  EXPECT_EQ(1, editor->GetEnabled());
  ZorVidImageAndLabelData_var entry = ZorAdopt(new ZorVidImageAndLabelData("Icon", "Label"));
  ZorVidCtl_var widget =
      ZorAdopt(ZorVidCtl::GenerateUsingDataTemplate(entry, "Example.sypstyle", "Entry", nullptr));
  EXPECT_TRUE(widget);
  // Covers the style and the data template together: neither may report anything.
  EXPECT_TRUE(checks.Texts().empty());
}

}  // namespace

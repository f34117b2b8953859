// What a length field of the legend table page tells a person: its unit, its tooltip, the range
// while a typed text cannot be taken, and all of them again, at once, when the paper unit
// changes, without the stored lengths changing.

#include <gtest/gtest.h>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsDoubleEditorWithNoOverload.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"

namespace {

struct UnitCase {
  int code;
  const char* unit;
  const char* shownTitleHeight;  // the stored 0.0254 m
  const char* toolTip;           // of the title height, default 0.01 m
  const char* refusal;
  const char* tooBig;  // just beyond the hundred metres
};

const UnitCase kUnits[] = {
    {1, "mm", "25.4", "Title height, in mm: from 0 to 100000; 10 by default.",
     "Enter a length between 0 and 100000 mm.", "100001"},
    // Codes the drafting options do not name are millimetres.
    {2, "mm", "25.4", "Title height, in mm: from 0 to 100000; 10 by default.",
     "Enter a length between 0 and 100000 mm.", "100001"},
    {3, "cm", "2.54", "Title height, in cm: from 0 to 10000; 1 by default.",
     "Enter a length between 0 and 10000 cm.", "10000.5"},
    // The range's end is rounded down, so that it names no length the field refuses.
    {5, "in", "1", "Title height, in in: from 0 to 3937; 0.393701 by default.",
     "Enter a length between 0 and 3937 in.", "3937.01"},
};

class ZorLengthEditorFeedback : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
    double stored = 0.0254;
    ASSERT_EQ(1, Rep().WriteAttr("DrwLegendTableTitleHeight", &stored, 1));
    checks.Clear();
  }
  void TearDown() override {
    page = nullptr;
    ZorSettingsTest::TearDown();
  }
  static ZorSysSettingRepository& Rep() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  }
  static void SetUnit(int iCode) { ASSERT_EQ(1, Rep().WriteAttr("DrwPaperLengthUnit", &iCode, 1)); }
  void OpenPage() {
    page = ZorAdopt(dynamic_cast<ZorVidCtl*>(
        ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID")));
    ASSERT_TRUE(page);
    ASSERT_EQ(S_OK, page->EnsureTemplate());
    editor = dynamic_cast<ZorDbsDoubleEditorWithNoOverload*>(
        page->TryRetrieveSypNamedObject("TitleHeightEditor"));
    ASSERT_NE(nullptr, editor);
    line = dynamic_cast<ZorVidCtlLineEditor*>(editor->TryRetrieveSypNamedObject("edtDouble"));
    ASSERT_NE(nullptr, line);
  }
  std::string Label(const char* iName) {
    auto* label = dynamic_cast<ZorVidCtlLabel*>(editor->TryRetrieveSypNamedObject(iName));
    EXPECT_NE(nullptr, label) << iName;
    return label ? label->GetText().Std() : "";
  }
  int LabelVisible(const char* iName) {
    ZorVidCtl* label = editor->TryRetrieveSypNamedObject(iName);
    return label ? label->GetVisible() : -1;
  }
  double Stored() {
    double metres = -1.0;
    EXPECT_EQ(1, Rep().ReadAttr("DrwLegendTableTitleHeight", &metres, 1));
    return metres;
  }
  // What the field and its neighbours show in a unit.
  void ExpectShownIn(const UnitCase& u) {
    SCOPED_TRACE(u.unit);
    EXPECT_EQ(u.shownTitleHeight, line->GetText().Std());
    EXPECT_EQ(u.unit, editor->GetUnitText().Std());
    EXPECT_EQ(u.unit, Label("UnitLabel"));
    EXPECT_EQ(u.toolTip, editor->GetToolTip().Std());
    EXPECT_EQ(u.toolTip, line->GetToolTip().Std());
    EXPECT_EQ(u.refusal, editor->RangeMessage().Std());
    auto* validator = dynamic_cast<const ZorVidDoubleValidator*>(line->GetValidator());
    ASSERT_NE(nullptr, validator);
    EXPECT_EQ(ZorVidValidator::Intermediate, validator->Validate(u.tooBig)) << u.tooBig;
  }

  ZorVar<ZorVidCtl> page;
  ZorDbsDoubleEditorWithNoOverload* editor = nullptr;  // the page's child; not owned
  ZorVidCtlLineEditor* line = nullptr;                 // the editor's child; not owned
};

TEST_F(ZorLengthEditorFeedback, FieldShowsItsUnitRangeAndDefaultInEveryUnit) {
  for (const UnitCase& u : kUnits) {
    SetUnit(u.code);
    OpenPage();
    ExpectShownIn(u);
    EXPECT_EQ("", editor->GetRefusalMessage().Std());
    EXPECT_EQ(0, LabelVisible("RefusalLabel"));
  }
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// Each unit followed by each other: the open page converts at once, and the stored length keeps
// its value to the last bit (a page writing back what it shows would round it).
TEST_F(ZorLengthEditorFeedback, ChangingThePaperUnitConvertsTheOpenPageAndStoresNothing) {
  SetUnit(1);
  OpenPage();
  for (const UnitCase& from : kUnits) {
    for (const UnitCase& to : kUnits) {
      SetUnit(from.code);
      SetUnit(to.code);
      ExpectShownIn(to);
      EXPECT_EQ(0.0254, Stored()) << from.unit << " to " << to.unit;
    }
  }
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// A text that cannot be taken (out of range, or not yet a number) is answered beside the field
// with the range, in the unit in force; it goes once the text is mended or replaced.
TEST_F(ZorLengthEditorFeedback, RefusedTextShowsTheRangeUntilMended) {
  SetUnit(3);
  OpenPage();
  struct Typed {
    const char* text;
    bool refused;
  };
  const Typed kTyped[] = {{"20000", true}, {"2", false},   {"", true},       {"-", true},
                          {"1e", true},    {"1e2", false}, {"10000", false}, {"10000.01", true}};
  for (const Typed& t : kTyped) {
    ASSERT_EQ(S_OK, line->SetEditText(t.text)) << t.text;
    EXPECT_EQ(t.refused ? "Enter a length between 0 and 10000 cm." : "",
              editor->GetRefusalMessage().Std())
        << t.text;
    EXPECT_EQ(t.refused ? 1 : 0, editor->GetRefusalVisibleFlag()) << t.text;
    EXPECT_EQ(t.refused ? 1 : 0, LabelVisible("RefusalLabel")) << t.text;
    EXPECT_EQ(editor->GetRefusalMessage().Std(), Label("RefusalLabel")) << t.text;
  }
  // Refused, then the unit changes: the message names the new range.
  ASSERT_EQ(S_OK, line->SetEditText("20000"));
  SetUnit(1);
  EXPECT_EQ("", editor->GetRefusalMessage().Std()) << "20000 mm is a length";
  ASSERT_EQ(S_OK, line->SetEditText("200000"));
  EXPECT_EQ("Enter a length between 0 and 100000 mm.", editor->GetRefusalMessage().Std());
  // A text given by the page replaces what was typed, and the message with it.
  editor->SetText("12");
  EXPECT_EQ("12", line->GetText().Std());
  EXPECT_EQ("", editor->GetRefusalMessage().Std());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// The tooltip names what a Reset would bring back, so it follows the stored default, and an
// editor that was given no key or repository still tells its unit and range.
TEST_F(ZorLengthEditorFeedback, ToolTipWithoutKeyNamesUnitAndRangeOnly) {
  SetUnit(1);
  ZorDbsDoubleEditorWithNoOverload_var alone = ZorAdopt(new ZorDbsDoubleEditorWithNoOverload);
  ASSERT_EQ(S_OK, alone->EnsureTemplate());
  EXPECT_EQ("", alone->GetToolTip().Std()) << "nothing to say before the page names the field";
  alone->SetLabel("Gap");
  EXPECT_EQ("Gap, in mm: from 0 to 100000.", alone->GetToolTip().Std());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

}  // namespace

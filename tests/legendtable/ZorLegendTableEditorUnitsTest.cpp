// The legend table page and its length editors in every paper unit: a length the page shows is
// one its own editor takes, and a length beyond the editors' hundred metres is one it refuses.

#include <gtest/gtest.h>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"

namespace {

struct UnitCase {
  int code;
  double perMetre;  // what the page shows for one stored metre
};

// Codes the drafting options do not name are shown in millimetres.
const UnitCase kUnits[] = {{1, 1000.0},          {2, 1000.0}, {3, 100.0},  {4, 1000.0},
                           {5, 39.370078740157}, {0, 1000.0}, {6, 1000.0}, {-1, 1000.0}};

// The page's length options: the option's property and key, and the editor that edits it.
struct LengthEditor {
  const char* property;
  const char* key;
  const char* editor;
};

const LengthEditor kEditors[] = {
    {"TitleHeight", "DrwLegendTableTitleHeight", "TitleHeightEditor"},
    {"ImageWidth", "DrwLegendTableImageWidth", "ImageWidthEditor"},
    {"LegendWidth", "DrwLegendTableLegendWidth", "LegendWidthEditor"},
    {"CountPerViewWidth", "DrwLegendTableCountPerViewWidth", "CountPerViewWidthEditor"},
    {"TotalCountWidth", "DrwLegendTableTotalCountWidth", "TotalCountWidthEditor"},
    {"HeadersHeight", "DrwLegendTableHeadersHeight", "HeadersHeightEditor"},
    {"ReportedItemsHeight", "DrwLegendTableReportedItemsHeight", "ReportedItemsHeightEditor"},
};

class ZorLegendTableEditorUnits : public ZorSettingsTest,
                                  public ::testing::WithParamInterface<UnitCase> {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
    checks.Clear();
    int code = GetParam().code;
    ASSERT_EQ(1, Rep("DraftingOptions").WriteAttr("DrwPaperLengthUnit", &code, 1));
  }
  static ZorSysSettingRepository& Rep(const char* iName) {
    return *ZorSysSettingRepository::GetRepository(iName, 0);
  }
  static const ZorVidDoubleValidator* ValidatorOf(ZorVidCtl& iEditor) {
    auto* line = dynamic_cast<ZorVidCtlLineEditor*>(iEditor.TryRetrieveSypNamedObject("edtDouble"));
    return line ? dynamic_cast<const ZorVidDoubleValidator*>(line->GetValidator()) : nullptr;
  }
  static std::string Shown(ZorVidCtl& iPage, const char* iProperty) {
    ZorSYPValue text;
    EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(&iPage, iProperty, text));
    return text.ToUnicodeString().Std();
  }
};

TEST_P(ZorLegendTableEditorUnits, EditorTakesWhatThePageShowsAndRefusesBeyondItsRange) {
  const double perMetre = GetParam().perMetre;
  for (const auto& [pageClass, repository] :
       {std::pair{"ZorDrwLegendTableLayoutVID", "DraftingOptions"},
        std::pair{"ZorPavLegendTableLayoutVID", "ZorPavToolsOptions"}}) {
    ZorVar<ZorVidCtl> page =
        ZorAdopt(dynamic_cast<ZorVidCtl*>(ZorClassDictionary::Instance().Create(pageClass)));
    ASSERT_TRUE(page) << pageClass;
    ASSERT_EQ(S_OK, page->EnsureTemplate());
    for (const LengthEditor& e : kEditors) {
      SCOPED_TRACE(std::string(pageClass) + " " + e.editor);
      auto* editor = page->TryRetrieveSypNamedObject(e.editor);
      ASSERT_NE(nullptr, editor);
      const ZorVidDoubleValidator* validator = ValidatorOf(*editor);
      ASSERT_NE(nullptr, validator);
      EXPECT_DOUBLE_EQ(100.0 * perMetre, validator->GetMaximum());
      // Lengths the page shows, from a fifth of a metre (beyond a range read in metres) to just
      // below the hundred metres, and just beyond them.
      for (const auto& [metres, acceptable] :
           {std::pair{0.2, true}, std::pair{99.99, true}, std::pair{100.02, false}}) {
        double stored = metres;
        ASSERT_EQ(1, Rep(repository).WriteAttr(e.key, &stored, 1));
        const std::string text = Shown(*page, e.property);
        EXPECT_EQ(acceptable, validator->Validate(text) == ZorVidValidator::Acceptable)
            << metres << " m shown as " << text;
      }
    }
  }
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(Units, ZorLegendTableEditorUnits, ::testing::ValuesIn(kUnits),
                         [](const auto& iInfo) {
                           const int code = iInfo.param.code;
                           return "Code" + (code < 0 ? "Minus" + std::to_string(-code)
                                                     : std::to_string(code));
                         });

}  // namespace

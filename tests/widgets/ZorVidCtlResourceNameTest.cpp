// The resource name chain of every control kind: its own class name at level 0, then its base
// class's chain, ending with "ZorVidCtl" and then "". Template texts are looked up along it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorVidCtl.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"

namespace {

struct ResourceChainCase {
  const char* className;
  std::vector<std::string> chain;    // levels 0, 1, ...; "" follows
  ZorVidCtl* (*create)() = nullptr;  // for classes not created by name
};

void PrintTo(const ResourceChainCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.className;
}

class ZorResourceChain : public ::testing::TestWithParam<ResourceChainCase> {
 protected:
  static void SetUpTestSuite() {
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
    (void)registered;
  }
  ZorCheckCapture checks;
};

TEST_P(ZorResourceChain, NamesTheClassThenItsBasesChain) {
  const ResourceChainCase& c = GetParam();
  ZorBaseUnknown_var created =
      ZorAdopt(c.create ? c.create() : ZorClassDictionary::Instance().Create(c.className));
  auto* control = dynamic_cast<ZorVidCtl*>(created.Get());
  ASSERT_NE(nullptr, control) << c.className;
  std::vector<std::string> chain;
  for (int i = 0; i < 16; ++i) {
    const std::string name = control->GetResourceFilename(i).Std();
    if (name.empty()) break;
    chain.push_back(name);
  }
  EXPECT_EQ(c.chain, chain);
  EXPECT_EQ(c.chain.front(), control->GetResourceFilename(-2).Std());
  EXPECT_EQ("", control->GetResourceFilename(static_cast<int>(c.chain.size()) + 3).Std());
  EXPECT_TRUE(checks.Texts().empty());
}

const ResourceChainCase kChains[] = {
    {"ZorVidCtl", {"ZorVidCtl"}},
    {"ZorVidCtlButton", {"ZorVidCtlButton", "ZorVidCtl"}},
    {"ZorVidCtlCheckButton", {"ZorVidCtlCheckButton", "ZorVidCtlButton", "ZorVidCtl"}},
    {"ZorVidCtlLabel", {"ZorVidCtlLabel", "ZorVidCtl"}},
    {"ZorVidCtlLineEditor", {"ZorVidCtlLineEditor", "ZorVidCtl"}},
    {"ZorVidCtlListView", {"ZorVidCtlListView", "ZorVidCtl"}},
    {"ZorVidCtlComboBox", {"ZorVidCtlComboBox", "ZorVidCtlListView", "ZorVidCtl"}},
    {"ZorVidCtlScrollableArea", {"ZorVidCtlScrollableArea", "ZorVidCtl"}},
    {"ZorVidCtlTweakerint", {"ZorVidCtlTweakerint", "ZorVidCtl"}},
    {"ZorVidGPNinePatchSquare", {"ZorVidGPNinePatchSquare", "ZorVidCtl"}},
    {"ZorVidLayGrid", {"ZorVidLayGrid", "ZorVidCtl"}},
    {"ZorVidLayLayer", {"ZorVidLayLayer", "ZorVidCtl"}},
    {"ZorVidFraDialog",
     {"ZorVidFraDialog", "ZorVidCtl"},
     []() -> ZorVidCtl* { return new ZorVidFraDialog(nullptr, "Dialog"); }},
    {"ZorVidFraMessageBox",
     {"ZorVidFraMessageBox", "ZorVidFraDialog", "ZorVidCtl"},
     []() -> ZorVidCtl* { return new ZorVidFraMessageBox(nullptr, "Box"); }},
    // The module's controls: the lock button names no resources of its own, so its base's chain
    // is its chain; the others put their own name first and keep their base's after it.
    {"ZorDbsLockButtonVID", {"ZorVidCtlButton", "ZorVidCtl"}},
    {"ZorDbsPlusAndLabelLineVID", {"ZorDbsPlusAndLabelLineVID", "ZorVidCtl"}},
    {"ZorDrwLegendTableLayoutVID",
     {"ZorDbsLegendTableLayoutVID", "ZorVidCtlTweakerint", "ZorVidCtl"}},
    {"ZorPavLegendTableLayoutVID",
     {"ZorDbsLegendTableLayoutVID", "ZorVidCtlTweakerint", "ZorVidCtl"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ZorResourceChain, ::testing::ValuesIn(kChains),
                         [](const auto& iInfo) { return std::string(iInfo.param.className); });

}  // namespace

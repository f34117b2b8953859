/*
 * Supplies the fixed table of option pages, each entry filled either by component classes or by a
 * style sheet with its script.
 */
#include "ZorOptionsPage.h"

const std::vector<ZorOptionsPage>& ZorOptionsPages() {
  // Built once, on the first call; later calls return the same vector. Headings pair with classes
  // by position: in Standards, "Sheet standard" belongs to ZorVusSheetPLMStandardsVID, so adding
  // or reordering a class means changing its heading too.
  static const std::vector<ZorOptionsPage> pages = {
      {"Legend table", {"ZorDrwLegendTableLayoutVID"}, nullptr, nullptr},
      {"Drafting", {}, "DraftingOptionsPage.sypstyle", "DraftingOptionsPage.js"},
      {"Tables",
       {"ZorDbsCustomListsUsedToSortTablesButtonVID"},
       nullptr,
       nullptr,
       {"Custom lists"}},
      {"Standards",
       {"ZorDftTemplateStandardsVID", "ZorVusSheetPLMStandardsVID", "ZorDifWemStandardsVID"},
       nullptr,
       nullptr,
       {"Drafting standard", "Sheet standard", "3D annotation standard"},
       {"IsStandardPLM"}},
      {"Sheet templates",
       {"ZorDrwFrameTemplateVID", "ZorDrwTitleBlockTemplateVID", "ZorDrwRevisionTableTemplateVID"},
       nullptr,
       nullptr,
       {"Frame template", "Title block template", "Revision table template"}},
      {"Display", {"ZorHostRenderStyleFlyoutVID"}, nullptr, nullptr},
  };
  return pages;
}

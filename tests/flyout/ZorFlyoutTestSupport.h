#pragma once

// Shared by the flyout tests: the module registered once, fresh settings, and small makers.

#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorTestEnvironment.h"
#include "ZorVidLayGrid.h"

inline void ZorRegisterModuleOnce() {
  static const bool registered =
      ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0;
  (void)registered;
}

inline ZorDbuFlyoutDataItemIcon_var ZorMakeIcon(const std::string& iID, int iStyle = 0,
                                                const std::string& iLabel = "") {
  ZorDbuFlyoutDataItemIcon_var item = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  item->SetID(iID);
  item->SetStyle(iStyle);
  item->SetLabel(iLabel.empty() ? iID : iLabel);
  item->SetIconName("AlignLeft.png");
  return item;
}

class ZorFlyoutTest : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    ZorRegisterModuleOnce();
  }
  void TearDown() override {
    ZorVidCtl::ProcessDelayedDestructions();
    ZorSettingsTest::TearDown();
  }
  // The popup grid of a flyout, as the template made it.
  static ZorVidLayGrid* Grid(ZorDbuVIDFlyout& iFlyout) {
    return dynamic_cast<ZorVidLayGrid*>(iFlyout.TryRetrieveSypNamedObject("List"));
  }
  // (column, row) of the widget at a position of a grid.
  static std::pair<int, int> CellAt(ZorVidLayGrid& iGrid, int iPosition) {
    const ZorVidLayGridConstraints& c = iGrid.GetChild(iPosition)->GetGridConstraints();
    return {c.column, c.row};
  }
  // Records the names of the properties an object announces.
  std::vector<std::string>& Listen(ZorBaseUnknown* ipObject) {
    ipObject->GetIntrospectableAdapter()->AddPropertyListener(
        [this](ZorBaseUnknown&, const char* iName) { announced.push_back(iName); });
    return announced;
  }
  std::vector<std::string> announced;
};

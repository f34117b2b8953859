#include "ZorDbsAlignFlyoutWithNoOverload.h"

#include "ZorDbuCheckTexts.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementModuleClass(ZorDbsAlignFlyoutWithNoOverload, ZorVidCtl, "DraftingBaseSettings", b) {
  using C = ZorDbsAlignFlyoutWithNoOverload;
  b.BaseClass("ZorVidCtl").DefaultFactory<C>();
  b.Property("Alignment", "int", &C::GetAlignment, &C::SetAlignment);
  b.BoolProperty("NoOverloadCheckState", &C::GetNoOverloadCheckState, &C::SetNoOverloadCheckState);
  b.Handler("OnAlignmentChange", &C::OnAlignmentChange);
}

namespace {
ZorString ItemID(int iNumber) {
  return ZorString("Item") + ZorString(std::to_string(iNumber));
}
}  // namespace

ZorDbsAlignFlyoutWithNoOverload::ZorDbsAlignFlyoutWithNoOverload() {
  SetCustomStyle("ZorDbsAlignFlyoutWithNoOverload.sypstyle", "Default", "");
}

ZorDbsAlignFlyoutWithNoOverload::~ZorDbsAlignFlyoutWithNoOverload() = default;

ZorDbuVIDFlyout* ZorDbsAlignFlyoutWithNoOverload::GetFlyout() const {
  return dynamic_cast<ZorDbuVIDFlyout*>(_pFlyout.Get());
}

void ZorDbsAlignFlyoutWithNoOverload::TemplateDataUpdated() {
  // The base's version is not needed: the flyout is the one child this control uses.
  ZorDbuVIDFlyout* flyout = dynamic_cast<ZorDbuVIDFlyout*>(RetrieveSypNamedObject("flyout"));
  _pFlyout = flyout;
  if (!flyout) ZOR_DBU_REPORT_NULL("_pFlyout");
}

int ZorDbsAlignFlyoutWithNoOverload::GetAlignment() const {
  ZorDbuVIDFlyout* flyout = GetFlyout();
  if (!ZOR_DBU_CHECK_PTR(flyout, "_pFlyout")) return 0;
  auto* pSelectedDataItemIcon = dynamic_cast<ZorDbuFlyoutDataItemIcon*>(flyout->GetSelectedItem());
  if (!ZOR_CHECK_PTR(pSelectedDataItemIcon)) return 0;
  const ZorString id = pSelectedDataItemIcon->GetID();
  // The count is read again each time round: an ID names at most the entries there are.
  for (int i = 1; i <= flyout->GetCount(); ++i)
    if (ItemID(i) == id) return i;
  ZOR_CHECK_FAILED("");
  return 0;
}

void ZorDbsAlignFlyoutWithNoOverload::SetAlignment(int iiAlignment) {
  if (iiAlignment == GetAlignment()) return;
  ZorDbuVIDFlyout* flyout = GetFlyout();
  if (!ZOR_DBU_CHECK_PTR(flyout, "_pFlyout")) return;
  if (!ZOR_DBU_CHECK(0 < iiAlignment && iiAlignment <= flyout->GetCount(),
                     "0<iiAlignment && iiAlignment<=_pFlyout->GetCount()"))
    return;
  // An entry that carries only the ID selects the flyout's own entry with that ID.
  ZorDbuFlyoutDataItemIcon_var pSelectedItemData = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  if (!ZOR_CHECK_PTR(pSelectedItemData)) return;
  pSelectedItemData->SetID(ItemID(iiAlignment));
  flyout->SetSelectedItem(pSelectedItemData);
}

void ZorDbsAlignFlyoutWithNoOverload::SetNoOverloadCheckState(unsigned char iState) {
  if (_iNoOverloadCheckState == iState) return;
  _iNoOverloadCheckState = iState;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "NoOverloadCheckState", 1);
}

void ZorDbsAlignFlyoutWithNoOverload::OnAlignmentChange(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The binding then reads the new alignment and passes it on to the option.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Alignment", 1);
}

ZorString ZorDbsAlignFlyoutWithNoOverload::GetResourceFilename(int i) const {
  // The texts come from the legend table's resources.
  if (i <= 0) return "ZorDbsLegendTableLayoutVID";
  return ZorVidCtl::GetResourceFilename(i - 1);
}

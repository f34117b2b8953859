#include "ZorDbsPlusAndLabelLineVID.h"

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementModuleClass(ZorDbsPlusAndLabelLineVID, ZorVidCtl, "DraftingBaseSettings", b) {
  using C = ZorDbsPlusAndLabelLineVID;
  b.BaseClass("ZorVidCtl").DefaultFactory<C>();
  b.BoolProperty("OverFlag", &C::GetOverFlag, &C::SetOverFlag);
  b.Property("Label", "ZorUnicodeString", &C::GetLabel, &C::SetLabel);
  b.ReadOnly("DisplayedIcon", "ZorUnicodeString", &C::GetDisplayedIcon);
  b.Property("PlusIcon", "ZorUnicodeString", &C::GetPlusIcon, &C::SetPlusIcon);
  b.Property("PlusIconOver", "ZorUnicodeString", &C::GetPlusIconOver, &C::SetPlusIconOver);
  b.Event("Press", C::Press());
  b.Handler("CB_Pressed", &C::CB_Pressed);
}

ZorDbsPlusAndLabelLineVID::ZorDbsPlusAndLabelLineVID() : _iOverFlag(0) {
  SetCustomStyle("ZorDbsPlusAndLabelLineVID.sypstyle", "Default", "");
  _sPlusIcon = "I_RetrieveFiltersOff.png";
  _sPlusIconOver = "I_RetrieveFiltersOn.png";
}

ZorDbsPlusAndLabelLineVID::~ZorDbsPlusAndLabelLineVID() = default;

ZorSYPEvent* ZorDbsPlusAndLabelLineVID::Press() {
  static ZorSYPEvent* event =
      ZorVidEventFactory::NewEvent("Press", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

void ZorDbsPlusAndLabelLineVID::SetLabel(const ZorUnicodeString& iLabel) {
  if (_sLabel.Compare(iLabel) == 2) return;
  _sLabel = iLabel;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Label", 1);
}

void ZorDbsPlusAndLabelLineVID::SetOverFlag(const unsigned char& iFlag) {
  // No comparison: the template sets the flag on each pointer move and the icon follows.
  _iOverFlag = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "DisplayedIcon", 1);
}

ZorUnicodeString ZorDbsPlusAndLabelLineVID::GetDisplayedIcon() const {
  return _iOverFlag ? _sPlusIconOver : _sPlusIcon;
}

ZorUnicodeString ZorDbsPlusAndLabelLineVID::GetPlusIcon() const {
  ZOR_CHECK_FAILED("No Get");
  return ZorUnicodeString();
}

void ZorDbsPlusAndLabelLineVID::SetPlusIcon(const ZorUnicodeString& iIcon) {
  _sPlusIcon = iIcon;
}

ZorUnicodeString ZorDbsPlusAndLabelLineVID::GetPlusIconOver() const {
  ZOR_CHECK_FAILED("No Get");
  return ZorUnicodeString();
}

void ZorDbsPlusAndLabelLineVID::SetPlusIconOver(const ZorUnicodeString& iIcon) {
  _sPlusIconOver = iIcon;
}

void ZorDbsPlusAndLabelLineVID::CB_Pressed(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  // The event factory of this platform always exists, so Press() is never null.
  ZorSYPEventArgs* pArgs = new ZorSYPEventArgs(Press(), this);
  if (0 == Dispatch(pArgs)) {
    // Reported as the condition that failed, in the form the logs have always shown.
    ZorCheckFacility::Report(ZorCheckKind::FalseCondition, "0!=Dispatch(pArgs)", __FILE__,
                             __LINE__);
  }
  pArgs->Release();
  // The press stops here: the page listens to Press, not to the inner button.
  if (ZOR_CHECK_PTR(ipArgs)) ipArgs->Consume();
}

ZorString ZorDbsPlusAndLabelLineVID::GetResourceFilename(int i) const {
  if (i <= 0) return "ZorDbsPlusAndLabelLineVID";
  return ZorVidCtl::GetResourceFilename(i - 1);
}

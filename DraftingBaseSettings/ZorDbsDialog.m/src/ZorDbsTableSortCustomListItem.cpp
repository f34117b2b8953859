/*
 * Backs one row of a panel that manages custom sort lists. The row's template binds to the
 * properties registered here; title and setting key are read from the attached list, while the
 * flags and the fault text are kept in the item. Setters store a value before announcing it by
 * name, so a listener that reads back gets the new state. A changed enable flag and a press on the
 * remove button are also passed to the parent panel. SetList and SetParent supply those two links;
 * until then title and key are empty and the panel hears nothing.
 */
#include "ZorDbsTableSortCustomListItem.h"

#include "ZorCheck.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

// The row template binds the item through these tables. Both registration entries of the class
// (its meta-class builder and its introspectable adapter) declare them, whichever the host runs
// first.
ZorImplementModuleClass(ZorDbsTableSortCustomListItem, ZorBaseUnknown, "DraftingBaseSettings", b) {
  using C = ZorDbsTableSortCustomListItem;
  b.BaseClass("ZorBaseUnknown").DefaultFactory<C>();
  b.ReadOnly("SettingKey", "ZorString", &C::GetSettingKey);
  b.ReadOnly<C>("BackgroundColor", "ZorVidColor",
                [](C& c) { return ZorSYPBoxValue(c.GetBackgroundColor()); });
  b.BoolProperty("CheckState", &C::GetCheckState, &C::SetCheckState);
  b.BoolProperty("CheckButtonVisibleFlag", &C::GetCheckButtonVisibleFlag,
                 &C::SetCheckButtonVisibleFlag);
  b.BoolProperty("AssocWidgetEnableFlag", &C::GetAssocWidgetEnableFlag,
                 &C::SetAssocWidgetEnableFlag);
  b.Property("CustomListTitle", "ZorUnicodeString", &C::GetCustomListTitle, &C::SetCustomListTitle);
  b.Property("FaultText", "ZorUnicodeString", &C::GetFaultText, &C::SetFaultText);
  b.BoolReadOnly("FaultVisibleFlag", &C::GetFaultVisibleFlag);
  b.Handler("CB_RemoveButtonPressed", &C::CB_RemoveButtonPressed);
}

const ZorMetaClass* ZorDbsTableSortCustomListItemSYPIntrospectableAdapter() {
  return ZorDbsTableSortCustomListItemSYPMetaClassBuilder();
}

namespace {

// Compare, store, announce: a row binds these flags both ways.
bool SetFlag(ZorBaseUnknown* ipItem, int& ioField, int iFlag, const char* iName) {
  // Any non-zero input counts as 1, so passing 5 to a field that holds 1 is no change and
  // announces nothing.
  const int flag = iFlag ? 1 : 0;
  if (ioField == flag) return false;
  ioField = flag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(ipItem, iName, 1);
  return true;
}

}  // namespace

// A new row starts checked and enabled, with its check button hidden and the plain base colour
// behind it.
ZorDbsTableSortCustomListItem::ZorDbsTableSortCustomListItem()
    : _iCheckState(1),
      _iCheckButtonVisibleFlag(0),
      _iBackgroundFlag(0),
      _iAssocWidgetEnableFlag(1) {}

ZorDbsTableSortCustomListItem::~ZorDbsTableSortCustomListItem() = default;

// No property is announced here, although SettingKey and CustomListTitle both read through this
// pointer.
void ZorDbsTableSortCustomListItem::SetList(ZorDbsTableSortCustomList* ipCustomList) {
  _pCustomList = ipCustomList;
}

ZorDbsTableSortCustomList* ZorDbsTableSortCustomListItem::GetList() const {
  if (!ZOR_CHECK_PTR(_pCustomList)) return nullptr;
  // The added reference belongs to the caller, who has to release it.
  _pCustomList->AddRef();
  return _pCustomList;
}

void ZorDbsTableSortCustomListItem::SetParent(ZorDbsManageCustomListVID* ipParent) {
  _parent = ipParent;
}

ZorString ZorDbsTableSortCustomListItem::GetSettingKey() const {
  if (!ZOR_CHECK_PTR(_pCustomList)) return ZorString();
  return _pCustomList->GetSettingKey();
}

ZorVidColor ZorDbsTableSortCustomListItem::GetBackgroundColor() const {
  // Alternate rows mix a tenth of the alternate base colour into the base colour.
  return ZorVidColor(_iBackgroundFlag ? 0.1f : 0.0f, 150, ZorVidColor::RoleBase,
                     ZorVidColor::RoleAlternateBase);
}

void ZorDbsTableSortCustomListItem::SetCheckState(int iCheckState) {
  SetFlag(this, _iCheckState, iCheckState, "CheckState");
}

void ZorDbsTableSortCustomListItem::SetFaultText(const ZorUnicodeString& iText) {
  if (_sFaultText == iText) return;
  _sFaultText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FaultText", 1);
  // The visible flag is registered read-only, so its change is announced together with the text.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FaultVisibleFlag", 1);
}

void ZorDbsTableSortCustomListItem::SetCheckButtonVisibleFlag(int iFlag) {
  SetFlag(this, _iCheckButtonVisibleFlag, iFlag, "CheckButtonVisibleFlag");
}

void ZorDbsTableSortCustomListItem::SetAssocWidgetEnableFlag(int iFlag) {
  // The panel is told only when the flag really changed, and after the row's own announcement.
  if (!SetFlag(this, _iAssocWidgetEnableFlag, iFlag, "AssocWidgetEnableFlag")) return;
  // The parent may be gone by now; Lock then gives null and the call is skipped.
  ZorBaseUnknown_var parent = _parent.Lock();
  if (parent && parent->IsAKindOf("ZorDbsManageCustomListVID"))
    static_cast<ZorDbsManageCustomListVID*>(parent.Get())->CB_LockStateChanged(this);
}

void ZorDbsTableSortCustomListItem::SetBackgroundFlag(int iFlag) {
  const int flag = iFlag ? 1 : 0;
  if (_iBackgroundFlag == flag) return;
  _iBackgroundFlag = flag;
  // The flag itself is not a registered property; what the row binds is the colour computed from
  // it.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "BackgroundColor", 1);
}

ZorUnicodeString ZorDbsTableSortCustomListItem::GetCustomListTitle() const {
  if (!ZOR_CHECK_PTR(_pCustomList)) return ZorUnicodeString();
  return _pCustomList->_sName;
}

void ZorDbsTableSortCustomListItem::SetCustomListTitle(const ZorUnicodeString& iTitle) {
  if (!ZOR_CHECK_PTR(_pCustomList)) return;
  // A result of 2 means equal texts here, so an unchanged title is neither stored nor announced.
  if (2 == _pCustomList->_sName.Compare(iTitle)) return;
  // The title is written straight into the shared list object, so other holders of that list see
  // it at once.
  _pCustomList->_sName = iTitle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "CustomListTitle", 1);
}

void ZorDbsTableSortCustomListItem::CB_RemoveButtonPressed(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The panel may remove the row, and with it the last reference to this item.
  ZorDbsTableSortCustomListItem_var keep(this);
  ZorBaseUnknown_var parent = _parent.Lock();
  if (parent && parent->IsAKindOf("ZorDbsManageCustomListVID"))
    static_cast<ZorDbsManageCustomListVID*>(parent.Get())->CB_RemoveItem(this);
}

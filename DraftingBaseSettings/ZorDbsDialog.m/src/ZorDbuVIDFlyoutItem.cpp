#include "ZorDbuVIDFlyoutItem.h"

#include "ZorDbuCheckTexts.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorVidGPNinePatchSquare.h"

ZorImplementModuleClass(ZorDbuVIDFlyoutItem, ZorVidCtl, "DraftingBaseSettings", b) {
  using C = ZorDbuVIDFlyoutItem;
  b.BaseClass("ZorVidCtl").DefaultFactory<C>();
  b.Property("FlyoutStyle", "int", &C::GetFlyoutStyle, &C::SetFlyoutStyle);
  b.Event("ComponentSelectEvent", C::ComponentSelectEvent());
  b.Handler("CB_GPEntry", &C::CB_GPEntry);
  b.Handler("CB_GPLeave", &C::CB_GPLeave);
  b.Handler("CB_GPPress", &C::CB_GPPress);
}

namespace {

// The marks, by texture size: the action bar draws 32-pixel boxes, every other look 20-pixel ones.
struct Marks {
  const char* selected;
  const char* hover;
};
const Marks kMarks32 = {"NuvUiHUDBoxSelected32.png", "NuvUiHUDBoxHover32.png"};
const Marks kMarks20 = {"NuvUiHUDBoxSelected20.png", "NuvUiHUDBoxHover20.png"};

const Marks& MarksOf(int iFlyoutStyle) {
  return iFlyoutStyle == ZorDbuFlyoutStyleActionBar ? kMarks32 : kMarks20;
}

}  // namespace

ZorDbuVIDFlyoutItem::ZorDbuVIDFlyoutItem() = default;

ZorDbuVIDFlyoutItem::ZorDbuVIDFlyoutItem(ZorDbuFlyoutDataItem* ipDataItem,
                                         unsigned char iShowDisabledItemsFlag, int iFlyoutStyle)
    : _pDataItem(ipDataItem),
      _iShowDisabledItemsFlag(iShowDisabledItemsFlag),
      _iFlyoutStyle(iFlyoutStyle) {
  if (!ZOR_CHECK_PTR(_pDataItem)) return;
  _pDataItem->AddRef();
  SetName(_pDataItem->GetID());
  _pDataItem->SetParent(this);
  SetCustomStyle("ZorDbuVIDFlyoutItem.sypstyle", "Default", "");
  EnsureTemplate();
  SetLaidOutWhenInvisible(0);
  // Built as the item is: a disabled item never shows enabled, nor a hidden one shown.
  RefreshEnability();
  // Read once: a later short help shows when the widget is built again.
  SetToolTip(_pDataItem->GetShortHelp());
  if (!_pGrid.Get()) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return;
  }
  GenerateContent();
}

ZorDbuVIDFlyoutItem::~ZorDbuVIDFlyoutItem() {
  if (_pDataItem) _pDataItem->Release();
}

// The event is created on the first call and the same object is returned afterwards, so what a
// listener subscribes to is what CB_GPPress dispatches.
ZorSYPEvent* ZorDbuVIDFlyoutItem::ComponentSelectEvent() {
  // Mode 1: a press travels up to the section or the flyout that listens.
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "ComponentSelectEvent", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

void ZorDbuVIDFlyoutItem::TemplateDataUpdated() {
  _pGrid = dynamic_cast<ZorVidLayGrid*>(RetrieveSypNamedObject("MainGrid"));
  if (!_pGrid.Get()) ZOR_DBU_REPORT_NULL("_pGrid");
  // The square is optional at this point, so its absence is not reported until SetSelect or a
  // pointer callback needs it.
  _pSmartGP = dynamic_cast<ZorVidGPNinePatchSquare*>(TryRetrieveSypNamedObject("SmartGP"));
}

ZorVidGPNinePatchSquare* ZorDbuVIDFlyoutItem::SmartGP() const {
  return _pSmartGP.Get();
}

// Does not regenerate the content itself: the style picks the data template only when
// GenerateContent runs.
void ZorDbuVIDFlyoutItem::SetFlyoutStyle(int iFlyoutStyle) {
  if (_iFlyoutStyle == iFlyoutStyle) return;
  _iFlyoutStyle = iFlyoutStyle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FlyoutStyle", 1);
}

void ZorDbuVIDFlyoutItem::GenerateContent() {
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid || !_pDataItem) return;
  ZorVidCtl* pWidget = ZorVidCtl::GenerateUsingDataTemplate(
      _pDataItem, _pDataItem->GetStyleSheet(), _pDataItem->GetUsualDataTemplate(_iFlyoutStyle),
      nullptr);
  // Stored before the null test, so a failed generation leaves _pWidget null and a later
  // RebuildWidget reports that and stops.
  _pWidget = pWidget;
  if (!pWidget) {
    ZOR_DBU_REPORT_NULL("_pWidget");
    return;
  }
  grid->SetConstraints(pWidget, ZorVidLayGridConstraints(1, 1, 1, 1, 1, 1, 1, 1));
  pWidget->Release();  // the grid holds it now
}

// Replaces content that already exists; without an earlier widget it reports and changes nothing.
// The old widget goes first so that the new one finds its grid cell free.
void ZorDbuVIDFlyoutItem::RebuildWidget() {
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return;
  }
  ZorVidCtl* widget = _pWidget.Get();
  if (!widget) {
    ZOR_DBU_REPORT_NULL("_pWidget");
    return;
  }
  // Leaves the grid at once, destroyed at the idle point: the caller may be inside its handlers.
  widget->RequestDelayedDestruction();
  // Cleared before generating, so an early return in GenerateContent cannot leave _pWidget on the
  // widget being destroyed.
  _pWidget = nullptr;
  GenerateContent();
}

void ZorDbuVIDFlyoutItem::RefreshEnability() {
  if (!ZOR_CHECK_PTR(_pDataItem)) return;
  const unsigned char enabled = _pDataItem->GetEnableFlag() ? 1 : 0;
  SetEnabled(enabled);
  // The || binds tighter than the ?:, so a disabled item (0) with the show-disabled flag at 1
  // stays visible but disabled, while 0 and 0 hides it. RefreshLayout relies on this result when
  // it counts cells.
  SetVisible(enabled || _iShowDisabledItemsFlag ? 1 : 0);
}

const char* ZorDbuVIDFlyoutItem::SelectedTexture() const {
  return MarksOf(_iFlyoutStyle).selected;
}

const char* ZorDbuVIDFlyoutItem::HoverTexture() const {
  return MarksOf(_iFlyoutStyle).hover;
}

// An empty result means either no mark or no square; the missing square is not reported here.
ZorUnicodeString ZorDbuVIDFlyoutItem::GetMarkTexture() const {
  ZorVidGPNinePatchSquare* pSmartGP = SmartGP();
  return pSmartGP ? pSmartGP->GetTexture() : ZorUnicodeString();
}

// Overwrites whatever mark is there, so deselecting also removes a hover mark.
void ZorDbuVIDFlyoutItem::SetSelect(unsigned char iSelect) {
  ZorVidGPNinePatchSquare* pSmartGP = SmartGP();
  if (!ZOR_CHECK_PTR(pSmartGP)) return;
  pSmartGP->SetTexture(iSelect ? ZorUnicodeString(SelectedTexture()) : ZorUnicodeString());
}

void ZorDbuVIDFlyoutItem::CB_GPEntry(ZorBaseUnknown*, ZorSYPEventArgs*) {
  ZorVidGPNinePatchSquare* pSmartGP = SmartGP();
  if (!ZOR_CHECK_PTR(pSmartGP)) return;
  // The selected mark stays under the pointer.
  if (pSmartGP->GetTexture() == SelectedTexture()) return;
  pSmartGP->SetTexture(HoverTexture());
}

void ZorDbuVIDFlyoutItem::CB_GPLeave(ZorBaseUnknown*, ZorSYPEventArgs*) {
  ZorVidGPNinePatchSquare* pSmartGP = SmartGP();
  if (!ZOR_CHECK_PTR(pSmartGP)) return;
  if (pSmartGP->GetTexture() == SelectedTexture()) return;
  pSmartGP->SetTexture(ZorUnicodeString());
}

void ZorDbuVIDFlyoutItem::CB_GPPress(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) {
  // A handler of the pick may clear the popup and so release this widget: keep it until done.
  ZorDbuVIDFlyoutItem_var self(this);
  ZorSYPEventArgs* pArgs = new ZorSYPEventArgs(ComponentSelectEvent(), this);
  ZOR_DBU_CHECK(0 != Dispatch(pArgs), "0!=Dispatch(pArgs)");
  pArgs->Release();
  // Comes after the dispatch: if a handler has selected this item, the leave finds the selected
  // texture and keeps it; otherwise the hover mark is removed.
  CB_GPLeave(ipSender, ipArgs);
}

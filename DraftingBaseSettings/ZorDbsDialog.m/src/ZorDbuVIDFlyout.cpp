// The flyout control.
//
//   1. Construction, template children, events
//   2. Property setters
//   3. The collection and the placement rules (Append, RefreshLayout)
//   4. Selection and the face (UpdateSelection, marks)
//   5. The popup (buttons, opening and closing, geometry)

#include "ZorDbuVIDFlyout.h"

#include "ZorApplicationFrame.h"
#include "ZorDbuCheckTexts.h"
#include "ZorDbuFlyoutDataSeparator.h"
#include "ZorDbuFlyoutPlacement.h"
#include "ZorDbuFlyoutSectionData.h"
#include "ZorDbuVIDFlyoutButton.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorDbuVIDFlyoutItemSeparator.h"
#include "ZorDbuVIDFlyoutSection.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorVidLayGrid.h"

ZorImplementModuleClass(ZorDbuVIDFlyout, ZorVidCtl, "DraftingBaseSettings", b) {
  using C = ZorDbuVIDFlyout;
  b.BaseClass("ZorVidCtl").DefaultFactory<C>();
  b.Property<C>(
      "PositionOffset", "ZorMathVector2Df",
      [](C& c) { return ZorSYPBoxValue(c.GetPositionOffset()); },
      [](C& c, const ZorSYPValue& v) {
        ZorMathVector2Df offset;
        // A value that does not unbox to a vector is dropped, and the current offset stays.
        if (ZorSYPUnboxValue(v, offset)) c.SetPositionOffset(offset);
      });
  b.Property<C>(
      "PopupDimension", "ZorMathPoint2Df",
      [](C& c) { return ZorSYPBoxValue(c.GetPopupDimension()); },
      [](C& c, const ZorSYPValue& v) {
        ZorMathPoint2Df dimension;
        if (ZorSYPUnboxValue(v, dimension)) c.SetPopupDimension(dimension);
      });
  b.Property<C>(
      "SelectedItem", "ZorDbuFlyoutDataItem",
      [](C& c) { return ZorSYPValue(static_cast<ZorBaseUnknown*>(c.GetSelectedItem())); },
      [](C& c, const ZorSYPValue& v) {
        // A value that is no object at all is ignored, whereas a null object is a valid request to
        // blank the face.
        bool ok = false;
        ZorBaseUnknown* object = v.ToObject(&ok);
        if (!ok) return;
        if (!object) {
          c.SetSelectedItem(nullptr);
          return;
        }
        // Any other object is ignored.
        if (object->IsAKindOf("ZorDbuFlyoutDataItem"))
          c.SetSelectedItem(static_cast<ZorDbuFlyoutDataItem*>(object));
      });
  b.ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
  b.Property("FlyoutStyle", "int", &C::GetFlyoutStyle, &C::SetFlyoutStyle);
  b.Property("NbOfColumns", "int", &C::GetNbOfColumns, &C::SetNbOfColumns);
  b.BoolProperty("FullPopupFlag", &C::GetFullPopupFlag, &C::SetFullPopupFlag);
  b.BoolProperty("ShowSelectedItemAsSelectedFlag", &C::GetShowSelectedItemAsSelectedFlag,
                 &C::SetShowSelectedItemAsSelectedFlag);
  b.BoolProperty("EnableFlag", &C::GetEnableFlag, &C::SetEnableFlag);
  b.BoolProperty("CheckState", &C::GetCheckState, &C::SetCheckState);
  b.BoolProperty("MixedState", &C::GetMixedState, &C::SetMixedState);
  b.BoolProperty("PopupVisibleFlag", &C::GetPopupVisibleFlag, &C::SetPopupVisibleFlag);
  b.Property("TooltipTitle", "ZorUnicodeString", &C::GetTooltipTitle, &C::SetTooltipTitle);
  b.Property("ShortHelp", "ZorUnicodeString", &C::GetShortHelp, &C::SetShortHelp);
  b.Property("LongHelp", "ZorUnicodeString", &C::GetLongHelp, &C::SetLongHelp);
  b.Property("LongHelpId", "ZorUnicodeString", &C::GetLongHelpId, &C::SetLongHelpId);
  // PshBtnPressEvent is reached only through its accessor.
  b.Event("FlyoutComponentSelectEvent", C::FlyoutComponentSelectEvent());
  b.Event("ChkBtnPressEvent", C::ChkBtnPressEvent());
  b.Handler("CB_ComponentSelect", &C::CB_ComponentSelect);
  b.Handler("CB_ChkBtnPress", &C::CB_ChkBtnPress);
  b.Handler("CB_PushBtnPress", &C::CB_PushBtnPress);
}

namespace {

// Sections, separators and a null pointer all give false, which the placement treats as an entry
// with a row of its own.
bool IsItem(ZorVidCtl* ipWidget) {
  return dynamic_cast<ZorDbuVIDFlyoutItem*>(ipWidget) != nullptr;
}

// Where the next widget of a popup grid goes: after the last one that takes room, in row order.
ZorDbuFlyoutPlacement PlacementAfterLast(const ZorVidLayGrid& iGrid, int iNbOfColumns) {
  // Replays the visible widgets at the cells they already have, so the last one decides. With five
  // columns, an item at column 2 of row 0 leads the next item to column 3 and a separator to row
  // 1; an item at column 4 leads both to column 0 of row 1. An empty grid starts at column 0, row
  // 0.
  ZorDbuFlyoutPlacement placement(iNbOfColumns);
  ZorVidLayGridRowIterator_var iterator = iGrid.CreateRowIterator();
  while (ZorVidCtl* widget = iterator->Next())
    if (widget->GetVisible()) placement.After(IsItem(widget), widget->GetGridConstraints());
  return placement;
}

// Sends an event with fresh arguments and drops its own reference afterwards. A Dispatch result of
// 0 is reported under the caller's text, which is why the text is a parameter.
void Raise(ZorBaseUnknown* ipOrigin, ZorSYPEvent* ipEvent, const char* iReportText) {
  if (!ZOR_CHECK_PTR(ipEvent)) return;
  ZorSYPEventArgs* pArgs = new ZorSYPEventArgs(ipEvent, ipOrigin);
  ZOR_DBU_CHECK(0 != ipOrigin->Dispatch(pArgs), iReportText);
  pArgs->Release();
}

// Heights beyond this scroll; the popup then needs room for the vertical scroll bar.
const float kMaxPopupHeight = 800.0f;
const float kScrollBarWidth = 20.0f;

}  // namespace

// ---- 1. construction ---------------------------------------------------------------------------

ZorDbuVIDFlyout::ZorDbuVIDFlyout() : _positionOffset(1.0f, 0.0f) {
  SetCustomStyle("ZorDbuVIDFlyout.sypstyle", "Default", "");
  // Appending needs the popup grid at once.
  EnsureTemplate();
}

// The flags are set in the initialiser list, before the template is built, because FaceLayer picks
// the layer from _iFullPopupFlag.
ZorDbuVIDFlyout::ZorDbuVIDFlyout(unsigned char iFullPopupFlag, unsigned char iShowDisabledItemsFlag,
                                 unsigned char iShowSelectedItemAsSelectedFlag, int iFlyoutStyle)
    : _iFlyoutStyle(iFlyoutStyle),
      _iFullPopupFlag(iFullPopupFlag),
      _iShowDisabledItemsFlag(iShowDisabledItemsFlag),
      _iShowSelectedAsSelected(iShowSelectedItemAsSelectedFlag),
      _positionOffset(1.0f, 0.0f) {
  SetCustomStyle("ZorDbuVIDFlyout.sypstyle", "Default", "");
  EnsureTemplate();
}

ZorDbuVIDFlyout::~ZorDbuVIDFlyout() {
  DropTopLine();
  // Gives back the reference that RecordSelected took.
  if (_pSelectedItemData) _pSelectedItemData->Release();
  _pSelectedItemData = nullptr;
  _pTopLineLayer = nullptr;
  _pScrollableArea = nullptr;
}

ZorSYPEvent* ZorDbuVIDFlyout::FlyoutComponentSelectEvent() {
  // The event object is made at the first call and shared by all flyouts, so the handlers and
  // Raise refer to the same one.
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "FlyoutComponentSelectEvent", 2, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorSYPEvent* ZorDbuVIDFlyout::ChkBtnPressEvent() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "ChkBtnPressEvent", 2, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

// Raised by CB_PushBtnPress ahead of showing the popup, and only while _iInitPopup is set.
ZorSYPEvent* ZorDbuVIDFlyout::PshBtnPressEvent() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "PshBtnPressEvent", 2, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

// Caches the template parts that the rest of the class works on: the popup grid, the layer of the
// face and the scrollable area. A missing grid or layer ends the lookup there.
void ZorDbuVIDFlyout::TemplateDataUpdated() {
  ZorVidLayGrid* pPopupGrid = dynamic_cast<ZorVidLayGrid*>(RetrieveSypNamedObject("List"));
  // Stored before the check, so a template without a grid leaves null here and not the grid of an
  // earlier template.
  _pPopupGrid = pPopupGrid;
  if (!ZOR_CHECK_PTR(pPopupGrid)) return;
  _pTopLineLayer = FaceLayer();
  if (!_pTopLineLayer.Get()) return;
  _pScrollableArea =
      dynamic_cast<ZorVidCtlScrollableArea*>(RetrieveSypNamedObject("ScrollableArea"));
  if (!_pScrollableArea.Get()) ZOR_DBU_REPORT_NULL("_pScrollableArea");
}

// The face sits on the push layer in a full-popup flyout and on the check layer otherwise. A
// missing layer is reported and comes back as null, which callers have to handle.
ZorVidLayLayer* ZorDbuVIDFlyout::FaceLayer() {
  auto* layer = dynamic_cast<ZorVidLayLayer*>(
      RetrieveSypNamedObject(_iFullPopupFlag ? "PushLayer" : "CheckLayer"));
  if (!layer) ZOR_DBU_REPORT_NULL("_pTopLineLayer");
  return layer;
}

ZorString ZorDbuVIDFlyout::GetResourceFilename(int iLevel) const {
  // Level 0 is this class's own file and higher levels move to the base class, so level 1 here is
  // level 0 there.
  if (iLevel <= 0) return "ZorDbuVIDFlyout";
  return ZorVidCtl::GetResourceFilename(iLevel - 1);
}

HRESULT ZorDbuVIDFlyout::QueryInterface(const char* iInterfaceName, void** oppInterface) {
  // A null name skips the comparison, since a std::string cannot be built from it, and goes to the
  // base class.
  if (iInterfaceName && std::string(iInterfaceName) == "ZorISYPCollection")
    return ZorSYPCollectionFace::Answer(this, this, oppInterface);
  return ZorVidCtl::QueryInterface(iInterfaceName, oppInterface);
}

ZorISYPCollection_var ZorDbuVIDFlyout::GetItems() {
  return ZorISYPCollection::Of(this);
}

// A missing grid is reported here, so callers just return on null without a report of their own.
ZorVidLayGrid* ZorDbuVIDFlyout::PopupGrid() const {
  ZorVidLayGrid* pPopupGrid = dynamic_cast<ZorVidLayGrid*>(_pPopupGrid.Get());
  ZOR_CHECK_PTR(pPopupGrid);
  return pPopupGrid;
}

// ---- 2. property setters -----------------------------------------------------------------------

void ZorDbuVIDFlyout::SetPositionOffset(const ZorMathVector2Df& iOffset) {
  _positionOffset = iOffset;
  // Announced on every call, even when the offset is the same as before.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "PositionOffset", 1);
}

// The style takes effect in widgets appended later, and on the face when UpdateSelection next
// builds it.
void ZorDbuVIDFlyout::SetFlyoutStyle(int iFlyoutStyle) {
  if (_iFlyoutStyle == iFlyoutStyle) return;
  // Widgets already built keep their templates.
  _iFlyoutStyle = iFlyoutStyle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FlyoutStyle", 1);
}

void ZorDbuVIDFlyout::SetNbOfColumns(int iiNbOfColumns) {
  // Zero or a negative count is reported and the old count stays, because a row needs at least one
  // column.
  if (!ZOR_DBU_CHECK(iiNbOfColumns > 0, "iiNbOfColumns>0")) return;
  if (_iNumberOfColumns == iiNbOfColumns) return;
  _iNumberOfColumns = iiNbOfColumns;
  // Moves the existing widgets to the new grid. Going from five columns to three, the sixth of a
  // run of visible items moves from column 0 to column 2, both in row 1.
  RefreshLayout();
}

void ZorDbuVIDFlyout::SetFullPopupFlag(unsigned char iFlag) {
  _iFullPopupFlag = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "FullPopupFlag", 1);
  // Pages set the flag once the template is built: the face moves to the layer of its kind now.
  ZorVidLayLayer* previous = _pTopLineLayer.Get();
  ZorVidLayLayer* layer = FaceLayer();
  // When the layer is missing or is the same as before, the face stays where it is.
  if (layer && layer != previous) {
    _pTopLineLayer = layer;
    // The new layer takes the face before the old one lets go, so the widget is held throughout
    // the move.
    if (ZorVidCtl* face = _pTopLineWidget.Get()) layer->SetContent(face);
    if (previous) previous->SetContent(nullptr);
  }
  // A check-button face marks its entry only while checked.
  if (_iShowSelectedAsSelected && _pSelectedItemData)
    VisualizeSelectedItemAsSelected(MarkingAllowed() ? 1 : 0);
}

void ZorDbuVIDFlyout::SetShowSelectedItemAsSelectedFlag(unsigned char iFlag) {
  if (_iShowSelectedAsSelected == iFlag) return;
  // Marks already drawn stay until the next selection.
  _iShowSelectedAsSelected = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ShowSelectedItemAsSelectedFlag", 1);
}

void ZorDbuVIDFlyout::SetEnableFlag(unsigned char iFlag) {
  _iEnableFlag = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "EnableFlag", 1);
}

void ZorDbuVIDFlyout::SetCheckState(unsigned char iState) {
  // Stops a repeated value from being announced and from walking the popup again.
  if (_iCheckState == iState) return;
  _iCheckState = iState;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "CheckState", 1);
  // A check-button flyout marks its selected entry exactly while it is checked.
  if (_iShowSelectedAsSelected) VisualizeSelectedItemAsSelected(iState);
}

// Leaving the mixed state does not rebuild the face; a pick or a call to SetSelectedItem with an
// item does that.
void ZorDbuVIDFlyout::SetMixedState(unsigned char iState) {
  if (_iMixedState == iState) return;
  _iMixedState = iState;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "MixedState", 1);
  // A mixed full-popup flyout shows no entry on its face, but remembers it.
  if (_iFullPopupFlag && _iMixedState) SetSelectedItem(nullptr);
}

void ZorDbuVIDFlyout::SetTooltipTitle(const ZorUnicodeString& iText) {
  _sTooltipTitle = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "TooltipTitle", 1);
}

void ZorDbuVIDFlyout::SetShortHelp(const ZorUnicodeString& iText) {
  _sShortHelp = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ShortHelp", 1);
}

void ZorDbuVIDFlyout::SetLongHelp(const ZorUnicodeString& iText) {
  _sLongHelp = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "LongHelp", 1);
}

void ZorDbuVIDFlyout::SetLongHelpId(const ZorUnicodeString& iText) {
  _sLongHelpId = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "LongHelpId", 1);
}

// ---- 3. the collection -------------------------------------------------------------------------

void ZorDbuVIDFlyout::Append(const ZorBaseUnknown_var& iObject) {
  // Builds the widget for one entry according to its type: item, separator or section. Its cell is
  // worked out from the widgets already in the grid, so that has to happen before the new widget
  // enters it.
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return;
  auto* pFlyoutDataItem = dynamic_cast<ZorDbuFlyoutDataItem*>(iObject.Get());
  auto* pFlyoutSectionData = dynamic_cast<ZorDbuFlyoutSectionData*>(iObject.Get());
  auto* pFlyoutSeparator = dynamic_cast<ZorDbuFlyoutDataSeparator*>(iObject.Get());
  // A null object or one of another type fails all three casts and is refused before anything is
  // built.
  if (!ZOR_CHECK(pFlyoutDataItem || pFlyoutSectionData || pFlyoutSeparator)) return;
  if (!ZOR_DBU_CHECK(_iNumberOfColumns > 0, "_iNumberOfColumns>0")) return;

  // Each widget takes its own place in the order appended.
  const ZorVidLayGridConstraints cell =
      PlacementAfterLast(*grid, _iNumberOfColumns).CellFor(pFlyoutDataItem != nullptr);
  if (pFlyoutDataItem) {
    ZorDbuVIDFlyoutItem_var pWidgetLine =
        ZorAdopt(new ZorDbuVIDFlyoutItem(pFlyoutDataItem, _iShowDisabledItemsFlag, _iFlyoutStyle));
    if (!ZOR_CHECK_PTR(pWidgetLine)) return;
    // This call also enters the widget in the grid, which is what keeps it once the local handle
    // goes out of scope.
    grid->SetConstraints(pWidgetLine, cell);
    ZorSYPEvent* i_pEvent = ZorDbuVIDFlyoutItem::ComponentSelectEvent();
    if (ZOR_CHECK_PTR(i_pEvent))
      pWidgetLine->AddHandler(
          i_pEvent, ZorSYPEventHandler::Member(this, &ZorDbuVIDFlyout::CB_ComponentSelect));
    // A count of 1 means this item is the very first entry, and it becomes the selection. After a
    // leading separator the count is already 2, so the item is not selected by itself.
    if (grid->GetChildCount() == 1) UpdateSelection(pFlyoutDataItem);
    return;
  }

  // Separators cannot be picked, so they get no handler and do not touch the selection.
  if (pFlyoutSeparator) {
    ZorVidCtl_var pSeparatorLine = ZorAdopt(new ZorDbuVIDFlyoutItemSeparator(pFlyoutSeparator));
    if (!ZOR_CHECK_PTR(pSeparatorLine)) return;
    grid->SetConstraints(pSeparatorLine, cell);
    return;
  }

  ZorDbuVIDFlyoutSection_var pWidgetSection = ZorAdopt(
      new ZorDbuVIDFlyoutSection(pFlyoutSectionData, _iShowDisabledItemsFlag, _iFlyoutStyle));
  if (!ZOR_CHECK_PTR(pWidgetSection)) return;
  grid->SetConstraints(pWidgetSection, cell);
  // The items' event travels up to the section, where the flyout hears it.
  ZorSYPEvent* i_pEvent = ZorDbuVIDFlyoutItem::ComponentSelectEvent();
  if (ZOR_CHECK_PTR(i_pEvent))
    pWidgetSection->AddHandler(
        i_pEvent, ZorSYPEventHandler::Member(this, &ZorDbuVIDFlyout::CB_ComponentSelect));
  // As with a single item, a section sets the selection only when it is the first entry of the
  // popup.
  if (grid->GetChildCount() != 1) return;
  // An empty first section is reported but stays in the popup, and the face is left as it was.
  if (!ZOR_DBU_CHECK(pWidgetSection->GetCount() > 0, "pWidgetSection->GetCount()>0")) return;
  // The section widget counts its children from 0, unlike the section data, whose positions start
  // at 1.
  ZorBaseUnknown_var first = pWidgetSection->GetAt(0);
  auto* pSectionItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(first.Get());
  if (!ZOR_CHECK_PTR(pSectionItem)) return;
  // A first item widget without data has nothing to show, so the face is blanked.
  if (!pSectionItem->GetDataItem()) {
    DropTopLine();
    return;
  }
  UpdateSelection(pSectionItem->GetDataItem());
}

// Each element goes through Append and its type test, so a refused one is reported and the others
// are still added.
void ZorDbuVIDFlyout::AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) {
  for (const ZorBaseUnknown_var& element : iArray) Append(element);
}

// This form of Append, the two removals and Contains do nothing beyond reporting a failed
// assertion; Clear is the way to empty the popup.
void ZorDbuVIDFlyout::Append(const ZorListValZorBaseUnknown_var&) {
  ZOR_ASSERTION_FAILED("", "");
}

void ZorDbuVIDFlyout::Remove(const ZorBaseUnknown_var&) {
  ZOR_ASSERTION_FAILED("", "");
}

void ZorDbuVIDFlyout::RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>&) {
  ZOR_ASSERTION_FAILED("", "");
}

int ZorDbuVIDFlyout::Contains(const ZorBaseUnknown_var&) {
  ZOR_ASSERTION_FAILED("", "");
  return 0;
}

// Counts the widgets directly in the grid, so a section with ten items adds one, and separators
// and hidden widgets are included.
int ZorDbuVIDFlyout::GetCount() {
  ZorVidLayGrid* grid = PopupGrid();
  return grid ? grid->GetChildCount() : 0;
}

ZorBaseUnknown_var ZorDbuVIDFlyout::GetAt(int iIndex) {
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid || iIndex < 0 || iIndex >= grid->GetChildCount()) return nullptr;
  ZorVidCtl* widget = grid->GetChild(iIndex);
  // An item position gives the data behind the widget, while a section or separator position gives
  // the widget itself. Positions start at 0, and one out of range gives null without a report.
  if (auto* item = dynamic_cast<ZorDbuVIDFlyoutItem*>(widget)) return item->GetDataItem();
  return widget;
}

// Stricter than GetAt: a section, a separator or a position out of range is reported and gives
// null. No reference is added for the caller.
ZorDbuFlyoutDataItem* ZorDbuVIDFlyout::GetDataItemAt(int iIndex) const {
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return nullptr;
  ZorDbuVIDFlyoutItem* pItem = nullptr;
  if (iIndex >= 0 && iIndex < grid->GetChildCount())
    pItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(grid->GetChild(iIndex));
  if (!ZOR_CHECK_PTR(pItem)) return nullptr;
  return pItem->GetDataItem();
}

void ZorDbuVIDFlyout::Clear() {
  // The loop below ends only because a widget leaves the grid as soon as its destruction is
  // requested, even though the destruction itself comes later. The recorded selection is kept
  // along with the face.
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return;
  // Delayed: the clear may come from a handler of one of these widgets. The face stays.
  while (grid->GetChildCount() > 0)
    grid->GetChild(grid->GetChildCount() - 1)->RequestDelayedDestruction();
}

void ZorDbuVIDFlyout::RefreshLayout() {
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return;
  if (!ZOR_DBU_CHECK(_iNumberOfColumns > 0, "_iNumberOfColumns>0")) return;
  ZorVidLayGridRowIterator_var iterator = grid->CreateRowIterator();
  ZorVidLayGridRowIterator* pIterator = iterator.Get();
  if (!ZOR_CHECK_PTR(pIterator)) return;
  // The same places as appending gives; a hidden widget shares its cell with the next one.
  ZorDbuFlyoutPlacement placement(_iNumberOfColumns);
  while (ZorVidCtl* widget = pIterator->Next()) {
    auto* item = dynamic_cast<ZorDbuVIDFlyoutItem*>(widget);
    // Comes before the visibility test below, since refreshing may hide or show an item and that
    // decides whether it takes room.
    if (item) item->RefreshEnability();
    // A section arranges its own items; the flyout only places the section as a whole.
    if (auto* section = dynamic_cast<ZorDbuVIDFlyoutSection*>(widget)) section->RefreshLayout();
    const ZorVidLayGridConstraints cell = placement.CellFor(item != nullptr);
    grid->SetConstraints(widget, cell);
    // With three columns and items A, B and C, where B is hidden, A gets column 0 while B and C
    // both get column 1, so no gap shows.
    if (widget->GetVisible()) placement.After(item != nullptr, cell);
  }
}

// ---- 4. selection and the face -----------------------------------------------------------------

bool ZorDbuVIDFlyout::MarkingAllowed() const {
  // A full-popup flyout may mark its entry at any time, while a check-button flyout also has to be
  // checked.
  return _iShowSelectedAsSelected && (_iFullPopupFlag || _iCheckState);
}

// The flyout holds one counted reference to the recorded item, released by the next call or by the
// destructor.
void ZorDbuVIDFlyout::RecordSelected(ZorDbuFlyoutDataItem* ipItem) {
  // The new one first: the candidate may be the recorded item itself.
  if (ipItem) ipItem->AddRef();
  if (_pSelectedItemData) _pSelectedItemData->Release();
  _pSelectedItemData = ipItem;
}

void ZorDbuVIDFlyout::DropTopLine() {
  if (ZorVidCtl* widget = _pTopLineWidget.Get()) widget->RequestDelayedDestruction();
  _pTopLineWidget = nullptr;
}

void ZorDbuVIDFlyout::SetSelectedItem(ZorDbuFlyoutDataItem* ipItem) {
  // Neither branch announces SelectedItem; after a pick, CB_ComponentSelect does that itself.
  if (ipItem) {
    UpdateSelection(ipItem);
    return;
  }
  // Blank face; the recorded item and the marks stay.
  DropTopLine();
}

// Works in two stages. The walk looks for the candidate among the popup's items, records it and
// updates the marks; then the face is thrown away and built again from the recorded item.
void ZorDbuVIDFlyout::UpdateSelection(ZorDbuFlyoutDataItem* ipCandidate) {
  if (!ipCandidate) return;
  // The candidate may be held only by its caller's widget, which the walk does not release.
  ZorDbuFlyoutDataItem_var candidate(ipCandidate);
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return;
  ZorVidLayGridRowIterator_var iterator = grid->CreateRowIterator();
  ZorVidLayGridRowIterator* pIterator = iterator.Get();
  if (!ZOR_CHECK_PTR(pIterator)) return;

  // Read once before the walk, so that all items are treated by the same rule.
  const bool marking = MarkingAllowed();
  bool found = false;
  // Answers false when the walk (of the grid, or of a section) must end here.
  auto visitItem = [&](ZorDbuVIDFlyoutItem* ipItem) -> bool {
    ZorDbuFlyoutDataItem* data = ipItem->GetDataItem();
    // Matching goes by ID, so the item recorded is the popup's own object, which may be a
    // different instance from the candidate.
    if (data && data->IsEqual(ipCandidate)) {
      found = true;
      RecordSelected(data);
      // With marking on, the walk goes on so that the other items lose their marks. If two items
      // share the ID, both are marked and the later one is recorded.
      if (!marking) return false;
      ipItem->SetSelect(1);
      return true;
    }
    ipItem->SetSelect(0);
    return true;
  };
  while (ZorVidCtl* widget = pIterator->Next()) {
    ZorDbuVIDFlyoutItem* pItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(widget);
    ZorDbuVIDFlyoutSection* pSection = dynamic_cast<ZorDbuVIDFlyoutSection*>(widget);
    ZorDbuVIDFlyoutItemSeparator* pSeparator = dynamic_cast<ZorDbuVIDFlyoutItemSeparator*>(widget);
    if (pItem) {
      if (!visitItem(pItem)) break;
    } else if (pSection) {
      const int count = pSection->GetCount();
      for (int i = 0; i < count; ++i) {
        ZorBaseUnknown_var element = pSection->GetAt(i);
        auto* pSectionItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(element.Get());
        // A section child that is no item is reported and skipped, and the ones after it are still
        // visited.
        if (!ZOR_CHECK_PTR(pSectionItem)) continue;
        // Without marking, a match ends the visit of this section only.
        if (!visitItem(pSectionItem)) break;
      }
    } else if (!pSeparator) {
      // Reached only when all three casts failed, so the condition is false and the foreign widget
      // is reported; the walk then continues.
      ZOR_DBU_CHECK(pItem || pSection || pSeparator, "pItem||pSection||pSeparator");
    }
  }
  // An entry that is not in the popup can still be shown on the face.
  if (!found) RecordSelected(ipCandidate);

  ZorVidLayLayer* layer = _pTopLineLayer.Get();
  // By now the selection and the marks are updated; without a layer only the face is left alone.
  if (!layer) {
    ZOR_DBU_REPORT_NULL("_pTopLineLayer");
    return;
  }
  DropTopLine();
  // Initialize may let a subclass change what the face shows; keep the item while it runs.
  ZorDbuFlyoutDataItem_var selected(_pSelectedItemData);
  // Must run before the style sheet and template are asked for, so that they match the item's
  // refreshed data.
  selected->Initialize();
  ZorVidCtl* widget = ZorVidCtl::GenerateUsingDataTemplate(
      selected, selected->GetStyleSheet(), selected->GetTopLineDataTemplate(_iFlyoutStyle),
      nullptr);
  // If no widget could be generated, this sets null and the layer is left empty.
  layer->SetContent(widget);
  _pTopLineWidget = widget;
  if (widget) widget->Release();  // the layer holds it now
}

// Calls the visitor for the items in the popup and in its sections, in row order, until it answers
// false. Unlike in UpdateSelection, a stop inside a section ends the whole walk. The result is
// false only when the grid or its iterator is missing; a walk stopped early still gives true.
template <class Visitor>
bool ZorDbuVIDFlyout::WalkItems(Visitor iVisit) {
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return false;
  ZorVidLayGridRowIterator_var iterator = grid->CreateRowIterator();
  ZorVidLayGridRowIterator* pIterator = iterator.Get();
  if (!ZOR_CHECK_PTR(pIterator)) return false;
  while (ZorVidCtl* widget = pIterator->Next()) {
    ZorDbuVIDFlyoutItem* pItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(widget);
    ZorDbuVIDFlyoutSection* pSection = dynamic_cast<ZorDbuVIDFlyoutSection*>(widget);
    ZorDbuVIDFlyoutItemSeparator* pSeparator = dynamic_cast<ZorDbuVIDFlyoutItemSeparator*>(widget);
    if (pItem) {
      if (!iVisit(pItem)) return true;
    } else if (pSection) {
      const int count = pSection->GetCount();
      for (int i = 0; i < count; ++i) {
        ZorBaseUnknown_var element = pSection->GetAt(i);
        auto* pSectionItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(element.Get());
        if (!ZOR_CHECK_PTR(pSectionItem)) continue;
        if (!iVisit(pSectionItem)) return true;
      }
    } else if (!pSeparator) {
      ZOR_DBU_CHECK(pItem || pSection || pSeparator, "pItem||pSection||pSeparator");
    }
  }
  return true;
}

void ZorDbuVIDFlyout::VisualizeSelectedItemAsSelected(unsigned char iFlag) {
  // With nothing recorded there is no entry to mark, and the call is reported.
  if (!ZOR_CHECK_PTR(_pSelectedItemData)) return;
  ZorDbuFlyoutDataItem_var selected(_pSelectedItemData);
  // Changes the mark of the first item with the recorded ID and stops there; the marks of other
  // items are not touched, unlike in UpdateSelection.
  WalkItems([&](ZorDbuVIDFlyoutItem* ipItem) {
    ZorDbuFlyoutDataItem* data = ipItem->GetDataItem();
    if (!data || !data->IsEqual(selected)) return true;
    ipItem->SetSelect(iFlag);
    return false;
  });
}

void ZorDbuVIDFlyout::CB_ComponentSelect(ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
  if (!ZOR_CHECK_PTR(ipArgs)) return;
  // The origin is the item widget that was picked, even when the event arrives through a section's
  // handler.
  ZorDbuVIDFlyoutItem* pSelectedItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(ipArgs->GetOrigin());
  if (!ZOR_CHECK_PTR(pSelectedItem)) return;
  // Listeners of the pick may destroy the flyout or clear its popup: keep both until done.
  ZorDbuVIDFlyout_var self(this);
  ZorDbuVIDFlyoutItem_var clicked(pSelectedItem);
  if (ZorDbuFlyoutDataItem* data = pSelectedItem->GetDataItem()) {
    UpdateSelection(data);
  } else {
    DropTopLine();
  }
  // From here the order matters to listeners: the event is consumed and the popup closed before
  // SelectedItem is announced and the flyout's own event goes out, so they find the new selection
  // in place.
  ipArgs->Consume();
  SetPopupVisibleFlag(0);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedItem", 1);
  Raise(this, FlyoutComponentSelectEvent(), "0!=Dispatch(pArgs)");
}

// ---- 5. the popup ------------------------------------------------------------------------------

void ZorDbuVIDFlyout::CB_ChkBtnPress(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // Passes the press on as the flyout's own event. The check state is not changed here; that is
  // left to SetCheckState.
  ZorDbuVIDFlyout_var self(this);
  Raise(this, ChkBtnPressEvent(), "0!=Dispatch(pArgs)");
}

void ZorDbuVIDFlyout::CB_PushBtnPress(ZorBaseUnknown*, ZorSYPEventArgs*) {
  ZorDbuVIDFlyout_var self(this);
  if (_iInitPopup) {
    Raise(this, PshBtnPressEvent(), "0 != Dispatch(pArgs)");
    // Cleared after the event, so later presses open the popup without raising it again.
    _iInitPopup = 0;
  }
  // Hidden disabled items must leave no gaps.
  if (!_iShowDisabledItemsFlag) RefreshLayout();
  // The popup is opened before the grid is measured, because opening runs Initialize on the items
  // and that may change their size.
  SetPopupVisibleFlag(1);
  ZorVidLayGrid* grid = PopupGrid();
  if (!grid) return;
  const ZorMathPoint2Df gridDimension = grid->GetDimension();
  const ZorMathPoint2Df ownDimension = GetDimension();
  // Sets the area's requested size, which the width below is read from, so the two steps cannot be
  // swapped.
  SetPopupDimension(ZorMathPoint2Df(gridDimension.x, gridDimension.y));
  // The popup hangs below the face, right edges aligned. It is as wide as its area, which holds
  // the scroll bar beside a grid too tall to show whole.
  ZorVidCtlScrollableArea* area = _pScrollableArea.Get();
  const float popupWidth = area ? area->GetRequestedMinimumDimension().x : gridDimension.x;
  // For a face 100 wide and 24 high over a grid of 180 by 300, the offset is -80 across and 24
  // down. If the grid is 900 high, the scroll bar makes the popup 200 wide and the offset across
  // becomes -100.
  SetPositionOffset(ZorMathVector2Df(ownDimension.x - popupWidth, ownDimension.y));
}

void ZorDbuVIDFlyout::SetPopupVisibleFlag(unsigned char iFlag) {
  if (_iPopupVisibleFlag == iFlag) return;
  ZorDbuVIDFlyoutButton* pPushButton =
      dynamic_cast<ZorDbuVIDFlyoutButton*>(TryRetrieveSypNamedObject("PushButton"));
  // Without the push button the popup state stays as it was and nothing is announced.
  if (!ZOR_CHECK_PTR(pPushButton)) return;
  pPushButton->SetCheckState(iFlag);
  ZorDbuVIDFlyoutButton* dropDown =
      dynamic_cast<ZorDbuVIDFlyoutButton*>(TryRetrieveSypNamedObject("DropDownButton"));
  // The drop-down button is optional: when the template has none, that is not reported.
  if (dropDown) dropDown->SetCheckState(iFlag);
  if (!iFlag) {
    // Closing also clears the hover state, so the button does not keep its highlight once the
    // popup is gone.
    pPushButton->SetMouseOverFlag(0);
    if (dropDown) {
      dropDown->SetMouseOverFlag(0);
      // Goes through 1 so that the last call is a real change to 0, whatever the flag held before.
      dropDown->SetOverFlag(1);
      dropDown->SetOverFlag(0);
      // Ends at 1 with a change announced, so a checked face redraws its drop-down look.
      if (_iCheckState) {
        dropDown->SetOverFlagIndirect(0);
        dropDown->SetOverFlagIndirect(1);
      }
    }
  } else {
    ZorApplicationFrame::SetBusyCursor();
    ZorVidLayGrid* grid = PopupGrid();
    if (!grid) return;
    // Items may refresh their data before they are seen.
    if (!WalkItems([](ZorDbuVIDFlyoutItem* ipItem) {
          if (ZorDbuFlyoutDataItem* data = ipItem->GetDataItem()) data->Initialize();
          // Answering true keeps the walk going, so the items inside sections are initialised too.
          return true;
        }))
      return;
  }
  // Set last, so that whoever reacts to the announcement finds the buttons updated and the items
  // initialised.
  _iPopupVisibleFlag = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "PopupVisibleFlag", 1);
}

void ZorDbuVIDFlyout::SetPopupDimension(const ZorMathPoint2Df& iDimension) {
  // Keeps the full size as given; the height limit below applies only to what is requested from
  // the scrollable area.
  _popupDimension = iDimension;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "PopupDimension", 1);
  ZorVidCtlScrollableArea* area = _pScrollableArea.Get();
  if (!area) {
    ZOR_DBU_REPORT_NULL("_pScrollableArea");
    return;
  }
  ZorMathPoint2Df requested = iDimension;
  // A grid of 180 by 900 requests 200 by 800: the height is cut and the scroll bar's width added.
  // At exactly 800 nothing has to scroll, so the size is passed on unchanged.
  if (requested.y > kMaxPopupHeight) {
    requested.y = kMaxPopupHeight;
    requested.x += kScrollBarWidth;
  }
  area->SetRequestedMinimumDimension(requested);
  area->Update();
}

/*
 * Lays out one group of flyout items in a grid, row by row, with a header title. The constructor
 * builds an item widget for each data element and Append adds more behind them; RefreshLayout
 * later packs the visible ones together and hides a section left with none. The section is also
 * its own collection: it keeps no item list beside the grid, so count and access read the grid's
 * children.
 */
#include "ZorDbuVIDFlyoutSection.h"

#include "ZorDbuCheckTexts.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementModuleClass(ZorDbuVIDFlyoutSection, ZorVidCtl, "DraftingBaseSettings", b) {
  using C = ZorDbuVIDFlyoutSection;
  b.BaseClass("ZorVidCtl").DefaultFactory<C>();
  b.ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
  b.Property("NbOfColumns", "int", &C::GetNbOfColumns, &C::SetNbOfColumns);
  b.Property("HeaderTitle", "ZorUnicodeString", &C::GetHeaderTitle, &C::SetHeaderTitle);
}

namespace {

// Items of a section fill their cells across only: the section's columns keep their width.
ZorVidLayGridConstraints ItemCell(int iPosition, int iColumns) {
  // Positions start at 0: with 3 columns, position 4 gives column 4 % 3 = 1 and row 4 / 3 = 1.
  // Callers check iColumns > 0 first, as zero would be a division by zero.
  return ZorVidLayGridConstraints(iPosition % iColumns, iPosition / iColumns, 1, 1, 1, 0, 0, 0);
}

}  // namespace

ZorDbuVIDFlyoutSection::ZorDbuVIDFlyoutSection() = default;

ZorDbuVIDFlyoutSection::ZorDbuVIDFlyoutSection(ZorDbuFlyoutSectionData* ipSectionData,
                                               unsigned char iShowDisabledItemsFlag,
                                               int iFlyoutStyle)
    : _iFlyoutStyle(iFlyoutStyle), _iShowDisabledItemsFlag(iShowDisabledItemsFlag) {
  if (!ZOR_CHECK_PTR(ipSectionData)) return;
  SetName(ipSectionData->GetID());
  SetCustomStyle("ZorDbuVIDFlyoutSection.sypstyle", "Default", "");
  // TemplateDataUpdated fills _pGrid, so the template has to be in place before the grid is read
  // below.
  EnsureTemplate();
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return;
  }
  SetHeaderTitle(ipSectionData->GetHeaderTitle());
  SetNbOfColumns(ipSectionData->GetNumberOfColumns());
  SetLaidOutWhenInvisible(0);
  if (!ZOR_DBU_CHECK(_iNbOfColumns > 0, "_iNbOfColumns>0")) return;
  const int count = ipSectionData->GetCount();
  // Data positions start at 1 and cells at 0, hence i - 1 below. A hidden item still uses up a
  // cell here; RefreshLayout closes such gaps.
  for (int i = 1; i <= count; ++i) {
    ZorBaseUnknown_var element = ipSectionData->GetAt(i);
    auto* pDataItem = dynamic_cast<ZorDbuFlyoutDataItem*>(element.Get());
    // A non-item ends the section: what follows it is not shown.
    if (!ZOR_CHECK_PTR(pDataItem)) return;
    ZorDbuVIDFlyoutItem_var pLine =
        ZorAdopt(new ZorDbuVIDFlyoutItem(pDataItem, _iShowDisabledItemsFlag, _iFlyoutStyle));
    if (!ZOR_CHECK_PTR(pLine)) continue;
    grid->SetConstraints(pLine, ItemCell(i - 1, _iNbOfColumns));
  }
}

ZorDbuVIDFlyoutSection::~ZorDbuVIDFlyoutSection() = default;

void ZorDbuVIDFlyoutSection::TemplateDataUpdated() {
  _pGrid = dynamic_cast<ZorVidLayGrid*>(RetrieveSypNamedObject("LineGrid"));
  if (!_pGrid.Get()) ZOR_DBU_REPORT_NULL("_pGrid");
}

void ZorDbuVIDFlyoutSection::SetHeaderTitle(const ZorUnicodeString& iTitle) {
  _sHeaderTitle = iTitle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "HeaderTitle", 1);
}

void ZorDbuVIDFlyoutSection::SetNbOfColumns(int iNbOfColumns) {
  // No check here: the layout reports a value below 1 when it runs.
  _iNbOfColumns = iNbOfColumns;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "NbOfColumns", 1);
}

ZorISYPCollection_var ZorDbuVIDFlyoutSection::GetItems() {
  return ZorISYPCollection::Of(this);
}

void ZorDbuVIDFlyoutSection::RefreshLayout() {
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return;
  }
  ZorVidLayGridRowIterator_var iterator = grid->CreateRowIterator();
  ZorVidLayGridRowIterator* pIterator = iterator.Get();
  if (!ZOR_CHECK_PTR(pIterator)) return;
  int k = 0;
  while (ZorVidCtl* widget = pIterator->Next()) {
    // Leaving here skips the final SetVisible, so the section keeps the visibility it had.
    if (!ZOR_DBU_CHECK(_iNbOfColumns > 0, "_iNbOfColumns>0")) return;
    auto* pItem = dynamic_cast<ZorDbuVIDFlyoutItem*>(widget);
    if (!ZOR_CHECK_PTR(pItem)) continue;
    // Comes first because it sets the visibility that decides below whether k advances.
    pItem->RefreshEnability();
    // A hidden item gets cell k too but does not use it up. With A, hidden B and C in 2 columns, A
    // goes to cell 0, B and C both to cell 1, and k ends at 2.
    grid->SetConstraints(pItem, ItemCell(k, _iNbOfColumns));
    if (pItem->GetVisible()) ++k;
  }
  // A section with nothing to show takes no room in the popup.
  SetVisible(k > 0 ? 1 : 0);
}

ZorBaseUnknown_var ZorDbuVIDFlyoutSection::GetAt(int iIndex) {
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return nullptr;
  }
  // Indexes start at 0 here, unlike the section data read in the constructor. One out of range
  // gives null without a report.
  if (iIndex < 0 || iIndex >= grid->GetChildCount()) return nullptr;
  return grid->GetChild(iIndex);
}

int ZorDbuVIDFlyoutSection::GetCount() {
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return 0;
  }
  return grid->GetChildCount();
}

void ZorDbuVIDFlyoutSection::Append(const ZorListValZorBaseUnknown_var&) {
  ZOR_CHECK_FAILED("");
}

void ZorDbuVIDFlyoutSection::Append(const ZorBaseUnknown_var& iObject) {
  auto* pDataItem = dynamic_cast<ZorDbuFlyoutDataItem*>(iObject.Get());
  if (!ZOR_CHECK_PTR(pDataItem)) return;
  if (!ZOR_DBU_CHECK(_iNbOfColumns > 0, "_iNbOfColumns>0")) return;
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return;
  }
  // Hidden children count as well: with 5 children and 3 columns the new item goes to column 2,
  // row 1.
  const int k = grid->GetChildCount();
  ZorDbuVIDFlyoutItem_var pItem =
      ZorAdopt(new ZorDbuVIDFlyoutItem(pDataItem, _iShowDisabledItemsFlag, _iFlyoutStyle));
  if (!ZOR_CHECK_PTR(pItem)) return;
  grid->SetConstraints(pItem, ItemCell(k, _iNbOfColumns));
}

void ZorDbuVIDFlyoutSection::AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) {
  // A non-item is reported and skipped while the rest are still added, whereas the constructor
  // stops at the first one.
  for (const ZorBaseUnknown_var& element : iArray) Append(element);
}

void ZorDbuVIDFlyoutSection::Remove(const ZorBaseUnknown_var&) {
  ZOR_CHECK_FAILED("");
}

void ZorDbuVIDFlyoutSection::RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>&) {
  ZOR_CHECK_FAILED("");
}

// The loop ends because each request takes its widget out of the grid at once, which lowers the
// child count; only the destruction waits.
void ZorDbuVIDFlyoutSection::Clear() {
  ZorVidLayGrid* grid = _pGrid.Get();
  if (!grid) {
    ZOR_DBU_REPORT_NULL("_pGrid");
    return;
  }
  // Delayed: the clear may come from a handler of one of these items.
  while (grid->GetChildCount() > 0)
    grid->GetChild(grid->GetChildCount() - 1)->RequestDelayedDestruction();
}

int ZorDbuVIDFlyoutSection::Contains(const ZorBaseUnknown_var&) {
  ZOR_CHECK_FAILED("");
  return 0;
}

HRESULT ZorDbuVIDFlyoutSection::QueryInterface(const char* iInterfaceName, void** oppInterface) {
  // The null test must come first, since a std::string cannot be built from a null pointer. A null
  // name goes on to the base class.
  if (iInterfaceName && std::string(iInterfaceName) == "ZorISYPCollection")
    return ZorSYPCollectionFace::Answer(this, this, oppInterface);
  return ZorVidCtl::QueryInterface(iInterfaceName, oppInterface);
}

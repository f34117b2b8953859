/*
 * Holds the data of one flyout section: a header title, a column count and an ordered list of
 * components. It presents itself as a collection, so entries can be added through Append or
 * AppendList and read back by position. Entries can be added but not taken out again, since the
 * removal methods merely report a failed check.
 */
#include "ZorDbuFlyoutSectionData.h"

#include "ZorDbsDialogModule.h"
#include "ZorDbuCheckTexts.h"
#include "ZorSYPMetaClassBuilder.h"

// Created by its factory; its adapter declares the same tables as its builder.
ZorImplementModuleClass(ZorDbuFlyoutSectionData, ZorDbuFlyoutData, "DraftingBaseSettings", b) {
  using C = ZorDbuFlyoutSectionData;
  b.Property("ID", "ZorString", &C::GetID, &C::SetID);
  b.ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
  b.Property("NumberOfColumns", "int", &C::GetNumberOfColumns, &C::SetNumberOfColumns);
  b.Property("HeaderTitle", "ZorUnicodeString", &C::GetHeaderTitle, &C::SetHeaderTitle);
}

const ZorMetaClass* ZorDbuFlyoutSectionDataSYPIntrospectableAdapter() {
  return ZorDbuFlyoutSectionDataSYPMetaClassBuilder();
}

ZorBaseUnknown* ZorDbuFlyoutSectionDataFactory() {
  return new ZorDbuFlyoutSectionData;
}

// Five columns apply until NumberOfColumns is set.
ZorDbuFlyoutSectionData::ZorDbuFlyoutSectionData() : _iNumberOfColumns(5) {}

ZorDbuFlyoutSectionData::~ZorDbuFlyoutSectionData() = default;

ZorISYPCollection_var ZorDbuFlyoutSectionData::GetItems() {
  return ZorISYPCollection::Of(this);
}

ZorBaseUnknown_var ZorDbuFlyoutSectionData::GetAt(int iIndex) {
  // Positions start at 1: with three components, 1 to 3 give an entry, while 0 and 4 are reported
  // and give null.
  if (!ZOR_DBU_CHECK(0 < iIndex && iIndex <= _lComponents.Size(),
                     "(0<iIndex)&&(iIndex<=_lComponents.Size())"))
    return nullptr;
  return _lComponents[iIndex];
}

// Adding a whole list this way is not supported; bulk callers use AppendList.
void ZorDbuFlyoutSectionData::Append(const ZorListValZorBaseUnknown_var&) {
  ZOR_CHECK_FAILED("");
}

void ZorDbuFlyoutSectionData::Append(const ZorBaseUnknown_var& iObject) {
  // Only items: sections and separators do not nest.
  ZorDbuFlyoutDataItem* pDataItem = dynamic_cast<ZorDbuFlyoutDataItem*>(iObject.Get());
  // A null object fails the cast as well, so it is reported and left out.
  if (!ZOR_CHECK_PTR(pDataItem)) return;
  _lComponents.Append(iObject);
}

void ZorDbuFlyoutSectionData::AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) {
  // Unlike Append, no type test: what a caller hands in bulk is taken as it is.
  for (const ZorBaseUnknown_var& element : iArray) _lComponents.Append(element);
}

void ZorDbuFlyoutSectionData::Remove(const ZorBaseUnknown_var&) {
  ZOR_CHECK_FAILED("");
}

void ZorDbuFlyoutSectionData::RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>&) {
  ZOR_CHECK_FAILED("");
}

// Not supported: the answer is 0 whatever the section holds, so it says nothing about membership.
int ZorDbuFlyoutSectionData::Contains(const ZorBaseUnknown_var&) {
  ZOR_CHECK_FAILED("");
  return 0;
}

HRESULT ZorDbuFlyoutSectionData::QueryInterface(const char* iInterfaceName, void** oppInterface) {
  // The null test must come first, because a std::string cannot be built from a null pointer.
  if (iInterfaceName && std::string(iInterfaceName) == "ZorISYPCollection")
    return ZorSYPCollectionFace::Answer(this, this, oppInterface);
  return ZorDbuFlyoutData::QueryInterface(iInterfaceName, oppInterface);
}

#pragma once

// The popup widget of a flyout section: a title over a grid of item widgets in a number of
// columns. It copies title and columns from its data when built and lives on its own grid
// afterwards. Its collection (0-based) holds the item widgets.
//
// Introspection: "Items" (read-only ZorISYPCollection), "NbOfColumns" ("int"), "HeaderTitle"
// (ZorUnicodeString).

#include "ZorDbsDialogExport.h"
#include "ZorDbuFlyoutSectionData.h"
#include "ZorISYPCollection.h"
#include "ZorVidCtl.h"
#include "ZorVidLayGrid.h"

class ZOR_DBS_EXPORT ZorDbuVIDFlyoutSection : public ZorVidCtl, public ZorSYPCollectionSlots {
  ZorDeclareClass;

 public:
  ZorDbuVIDFlyoutSection(ZorDbuFlyoutSectionData* ipSectionData,
                         unsigned char iShowDisabledItemsFlag, int iFlyoutStyle);
  // For creation by class name: no style sheet, no grid.
  ZorDbuVIDFlyoutSection();
  ~ZorDbuVIDFlyoutSection() override;

  // The title above the items; the setter assigns without comparing and announces.
  ZorUnicodeString GetHeaderTitle() const { return _sHeaderTitle; }
  void SetHeaderTitle(const ZorUnicodeString& iTitle);
  // The columns of the items; the setter stores without comparing or checking and announces;
  // the items move at the next layout.
  int GetNbOfColumns() const { return _iNbOfColumns; }
  void SetNbOfColumns(int iNbOfColumns);
  // The flyout's style, given when the section was made.
  int GetFlyoutStyle() const { return _iFlyoutStyle; }

  // The section seen as the collection of its item widgets.
  ZorISYPCollection_var GetItems();
  // Places the visible items one after another and hides the section when none is visible.
  void RefreshLayout();

  // ZorSYPCollectionSlots (0-based, item widgets):
  ZorBaseUnknown_var GetAt(int iIndex) override;
  int GetCount() override;
  void Append(const ZorListValZorBaseUnknown_var& iList) override;
  void Append(const ZorBaseUnknown_var& iObject) override;
  void AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Remove(const ZorBaseUnknown_var& iObject) override;
  void RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Clear() override;
  int Contains(const ZorBaseUnknown_var& iObject) override;

  // ZorVidCtl:
  void TemplateDataUpdated() override;
  // ZorBaseUnknown: "ZorISYPCollection" answers the collection face, other names as the base.
  HRESULT QueryInterface(const char* iInterfaceName, void** oppInterface) override;

 private:
  int _iNbOfColumns = 5;
  int _iFlyoutStyle = 0;
  ZorUnicodeString _sHeaderTitle;
  ZorWeakRef<ZorVidLayGrid> _pGrid;  // the template's child "LineGrid"
  unsigned char _iShowDisabledItemsFlag = 1;
};
ZorDeclareReferences(ZorDbuVIDFlyoutSection);

#pragma once

// The selection of a list model: a set of indexes. A change raises "SelectionChanged" (mode 1,
// args ZorVidMdlSelectionChangedEventArgs) from the widget that shows the selection (the list
// view), else from the selection model itself. Rows removed from the model leave the selection,
// and the rows below move up in it.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorSYPEvent.h"
#include "ZorVidMdlStandardList.h"

// The args of SelectionChanged.
class ZOR_EXPORT ZorVidMdlSelectionChangedEventArgs : public ZorSYPEventArgs {
  ZorDeclareClass;

 public:
  ZorVidMdlSelectionChangedEventArgs(ZorSYPEvent* ipEvent, ZorBaseUnknown* ipOrigin,
                                     ZorVidMdlIndexList iSelected, ZorVidMdlIndexList iDeselected)
      : ZorSYPEventArgs(ipEvent, ipOrigin),
        _selected(std::move(iSelected)),
        _deselected(std::move(iDeselected)) {}
  // What the change added to the selection and took out of it, each in index order.
  const ZorVidMdlIndexList& GetSelected() const { return _selected; }
  const ZorVidMdlIndexList& GetDeselected() const { return _deselected; }

 private:
  ZorVidMdlIndexList _selected;
  ZorVidMdlIndexList _deselected;
};

class ZOR_EXPORT ZorVidMdlSelectionModel : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // Flags of Select.
  enum { AddToSelection = 0, ReplaceSelection = 1, RemoveFromSelection = 2, ToggleSelection = 3 };

  ZorVidMdlSelectionModel();
  ~ZorVidMdlSelectionModel() override;

  // Raised from the owner when the selection changed; created once.
  static ZorSYPEvent* SelectionChanged();

  // The model whose indexes are selected (a reference is kept); clears the selection.
  void SetModel(ZorVidMdlStandardList* ipModel);
  ZorVidMdlStandardList* GetModel() const { return _spModel; }
  // The widget the change events come from; not owned.
  void SetOwner(ZorBaseUnknown* ipOwner) { _owner = ipOwner; }

  // Indexes outside the model are reported and left out. Raises one SelectionChanged when the
  // selection changed.
  HRESULT Select(const ZorVidMdlIndexList& iIndexes, int iFlag);
  // Empties the selection, raising SelectionChanged when it was not empty.
  HRESULT Clear();
  // In index order.
  const ZorVidMdlIndexList& GetSelectedIndexes() const { return _selected; }
  // How many cells are selected, and whether one is; one each.
  int GetSelectedCount() const { return static_cast<int>(_selected.size()); }
  bool IsSelected(const ZorVidMdlIndex& iIndex) const;

 private:
  void Change(ZorVidMdlIndexList iNewSelection);
  void CB_RowsRemoved(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_RowsInserted(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  ZorVidMdlStandardList_var _spModel;
  int _iRemovedToken = 0;
  int _iInsertedToken = 0;
  ZorBaseUnknown_WR _owner;
  ZorVidMdlIndexList _selected;
};
ZorDeclareReferences(ZorVidMdlSelectionModel);

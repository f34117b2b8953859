#pragma once

// A list view: one row widget per row of its source model, built from a data template with the
// row's column-0 object as data object (a text, or an object without a data template, gets a
// label). The view owns a selection model over its source model.
//
// Introspection: "ToolTipType" ("int"), "DisplayedRow" (read-only "int", -1 for none),
// "SourceModel" ("ZorVidMdlStandardList" object), "SelectionModel" (read-only object).
// Event "SelectionChanged" (mode 1, args ZorVidMdlSelectionChangedEventArgs), raised from the
// view when its selection changes.

#include "ZorString.h"
#include "ZorVidCtl.h"
#include "ZorVidMdlSelectionModel.h"
#include "ZorVidMdlStandardList.h"

class ZOR_EXPORT ZorVidCtlListView : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlListView();
  ~ZorVidCtlListView() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The data template of the rows; rows built before are built again.
  void SetDataTemplate(const ZorString& iStyleSheet, const ZorString& iTemplateName);
  // The data template's style sheet and name, as SetDataTemplate gave them; one each.
  const ZorString& GetDataTemplateStyleSheet() const { return _sStyleSheet; }
  const ZorString& GetDataTemplateName() const { return _sTemplateName; }

  // The view keeps a reference to the model and follows its changes; null empties the view.
  void SetSourceModel(ZorVidMdlStandardList* ipModel);
  // The model shown, and the model of its selection (the view's own); each not counted.
  ZorVidMdlStandardList* GetSourceModel() const { return _spModel; }
  ZorVidMdlSelectionModel* GetSelectionModel() const { return _spSelection; }

  // How tooltips of the rows show; the renderer's codes.
  int GetToolTipType() const { return _iToolTipType; }
  void SetToolTipType(int iType);

  // Scrolls the row of the index into view.
  HRESULT DisplayItem(const ZorVidMdlIndex& iIndex);
  // The row DisplayItem scrolled to last.
  int GetDisplayedRow() const { return _iDisplayedRow; }

  // The widget showing the row; not counted; null, reported, outside the model.
  ZorVidCtl* GetRowWidget(int iRow) const;

 protected:
  // ZorVidCtl: rows stack downwards.
  ZorMathPoint2Df ComputeContentDimension() const override;

 private:
  ZorVidCtl_var MakeRowWidget(int iRow);
  void Rebuild();
  void CB_RowsInserted(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_RowsRemoved(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_DataChanged(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void Unsubscribe();

  ZorString _sStyleSheet;
  ZorString _sTemplateName;
  ZorVidMdlStandardList_var _spModel;
  ZorVidMdlSelectionModel_var _spSelection;
  std::vector<ZorWeakRef<ZorVidCtl>> _lRowWidgets;  // one per model row, children of this view
  std::vector<int> _lTokens;
  int _iToolTipType = 0;
  int _iDisplayedRow = -1;
};
ZorDeclareReferences(ZorVidCtlListView);

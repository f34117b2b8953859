#include "ZorVidCtlComboBox.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlComboBox, ZorVidCtlListView, "System", builder) {
  using C = ZorVidCtlComboBox;
  builder.DefaultFactory<C>()
      .Property("SelectedRow", "int", &C::GetSelectedRow, &C::SetSelectedRow)
      .ReadOnly("SelectedText", "ZorUnicodeString", &C::GetSelectedText);
}

ZorVidCtlComboBox::ZorVidCtlComboBox() {
  // The selection model raises its change from this combo (its owner).
  AddHandler(ZorVidMdlSelectionModel::SelectionChanged(),
             ZorSYPEventHandler::Member(this, &ZorVidCtlComboBox::CB_SelectionChanged));
}

ZorVidCtlComboBox::~ZorVidCtlComboBox() = default;

int ZorVidCtlComboBox::GetSelectedRow() const {
  const ZorVidMdlIndexList& selected = GetSelectionModel()->GetSelectedIndexes();
  return selected.empty() ? -1 : selected.front().row;
}

void ZorVidCtlComboBox::SetSelectedRow(int iRow) {
  if (GetSelectedRow() == iRow) return;
  ZorVidMdlStandardList* model = GetSourceModel();
  // The selection model's change announces SelectedRow.
  if (model && iRow >= 0 && iRow < model->GetRowCount())
    GetSelectionModel()->Select({ZorVidMdlIndex(iRow, 0)},
                                ZorVidMdlSelectionModel::ReplaceSelection);
  else
    GetSelectionModel()->Clear();
}

ZorUnicodeString ZorVidCtlComboBox::GetSelectedText() const {
  const int row = GetSelectedRow();
  ZorVidMdlStandardList* model = GetSourceModel();
  if (row < 0 || !model) return ZorUnicodeString();
  return model->GetValue(ZorVidMdlIndex(row, 0)).ToUnicodeString();
}

void ZorVidCtlComboBox::CB_SelectionChanged(ZorBaseUnknown*, ZorSYPEventArgs*) {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedRow", 1);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedText", 1);
}

ZorString ZorVidCtlComboBox::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlComboBox") : ZorVidCtlListView::GetResourceFilename(i - 1);
}

/*
 * Turns a list view into a combo with one selected row, which can be filled through a model or
 * through a collection of items. The selection lives in the selection model alone: row and text
 * are derived from it at each query, and its change event is passed on as changes of "SelectedRow"
 * and "SelectedText". The collection is made at the first call of GetItems, and each change to it
 * rewrites the model's rows.
 */
#include "ZorVidCtlComboBox.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlComboBox, ZorVidCtlListView, "System", builder) {
  using C = ZorVidCtlComboBox;
  builder.DefaultFactory<C>()
      .Property("SelectedRow", "int", &C::GetSelectedRow, &C::SetSelectedRow)
      .ReadOnly("SelectedText", "ZorUnicodeString", &C::GetSelectedText)
      .ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
}

ZorVidCtlComboBox::ZorVidCtlComboBox() {
  // The selection model raises its change from this combo (its owner).
  AddHandler(ZorVidMdlSelectionModel::SelectionChanged(),
             ZorSYPEventHandler::Member(this, &ZorVidCtlComboBox::CB_SelectionChanged));
}

ZorVidCtlComboBox::~ZorVidCtlComboBox() {
  // The listener holds a plain pointer to this combo, while the collection may live on through
  // other references; left in place it would call into a dead object.
  if (_spItems && _iItemsToken)
    _spItems->GetIntrospectableAdapter()->RemovePropertyListener(_iItemsToken);
}

ZorISYPCollection* ZorVidCtlComboBox::GetItems() {
  if (!_spItems) {
    _spItems = ZorAdopt(new ZorSYPCollection());
    // Without a model the combo has no rows to fill; it makes its own.
    if (!GetSourceModel()) SetSourceModel(ZorAdopt(new ZorVidMdlStandardList(1)));
    // Registered once, together with the creation of the collection. The token is kept for the
    // destructor.
    _iItemsToken = _spItems->GetIntrospectableAdapter()->AddPropertyListener(
        [this](ZorBaseUnknown&, const char*) { RowsFromItems(); }, this);
  }
  return _spItems.Get();
}

void ZorVidCtlComboBox::RowsFromItems() {
  ZorVidMdlStandardList* model = GetSourceModel();
  if (!model || !_spItems) return;
  // The rows are rebuilt from the start at each change, so rows put directly into the model do not
  // survive it.
  model->Clear();
  for (int i = 0; i < _spItems->GetCountValue(); ++i) {
    ZorBaseUnknown_var item;
    // Declared inside the loop, so an item without a label gives an empty row instead of repeating
    // its predecessor's text, and row i still belongs to item i.
    ZorSYPValue label;
    if (SUCCEEDED(_spItems->GetAt(i, item)) && item && item->GetIntrospectableAdapter())
      item->GetIntrospectableAdapter()->GetPropertyValue("Label", label);
    model->Append(ZorSYPValue(label.ToUnicodeString()));
  }
}

int ZorVidCtlComboBox::GetSelectedRow() const {
  const ZorVidMdlIndexList& selected = GetSelectionModel()->GetSelectedIndexes();
  // Should several rows be selected, the first in the list counts.
  return selected.empty() ? -1 : selected.front().row;
}

void ZorVidCtlComboBox::SetSelectedRow(int iRow) {
  // Any row outside the model clears the selection: with three rows, 3 and -1 do the same.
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
  // Column 0 is the one that RowsFromItems fills and SetSelectedRow selects.
  return model->GetValue(ZorVidMdlIndex(row, 0)).ToUnicodeString();
}

void ZorVidCtlComboBox::CB_SelectionChanged(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The text has no setter of its own, so it must be announced along with the row.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedRow", 1);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedText", 1);
}

ZorString ZorVidCtlComboBox::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlComboBox") : ZorVidCtlListView::GetResourceFilename(i - 1);
}

/*
 * Keeps a collection of items and a selected index side by side. The index is not checked against
 * the collection when set, so it may be chosen before the items arrive; the label lookup deals
 * with a mismatch. Labels are read from each item's "Label" property at every call.
 */
#include "ZorVidCtlCombo.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlCombo, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlCombo;
  builder.DefaultFactory<C>()
      .ReadOnly("Items", "ZorISYPCollection", &C::GetItems)
      .Property("SelectedIndex", "int", &C::GetSelectedIndex, &C::SetSelectedIndex);
}

ZorVidCtlCombo::ZorVidCtlCombo() : _spItems(ZorAdopt(new ZorSYPCollection())) {}

ZorVidCtlCombo::~ZorVidCtlCombo() = default;

void ZorVidCtlCombo::SetSelectedIndex(int iIndex) {
  // All negative values mean no selection and become -1, so going from -1 to -5 is no change.
  if (iIndex < -1) iIndex = -1;
  if (_iSelectedIndex == iIndex) return;
  _iSelectedIndex = iIndex;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedIndex", 1);
}

ZorUnicodeString ZorVidCtlCombo::GetSelectedLabel() const {
  ZorBaseUnknown_var item;
  // Index 3 with two items fails in GetAt and gives an empty label.
  if (_iSelectedIndex < 0 || FAILED(_spItems->GetAt(_iSelectedIndex, item))) return {};
  ZorSYPValue label;
  if (FAILED(ZorSYPIntrospection::GetProperty(item, "Label", label))) return {};
  return label.ToUnicodeString();
}

std::vector<ZorUnicodeString> ZorVidCtlCombo::GetLabels() const {
  std::vector<ZorUnicodeString> labels;
  for (int i = 0; i < _spItems->GetCountValue(); ++i) {
    ZorBaseUnknown_var item;
    ZorSYPValue label;
    if (SUCCEEDED(_spItems->GetAt(i, item)) &&
        SUCCEEDED(ZorSYPIntrospection::GetProperty(item, "Label", label)))
      labels.push_back(label.ToUnicodeString());
    else
      labels.emplace_back();
  }
  return labels;
}

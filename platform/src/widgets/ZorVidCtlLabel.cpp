/*
 * A control that shows a text and an icon name, each announced through the introspection adapter
 * when it really changes.
 */
#include "ZorVidCtlLabel.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlLabel, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlLabel;
  builder.DefaultFactory<C>()
      .Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText)
      .Property("Icon", "ZorUnicodeString", &C::GetIconName, &C::SetIconName);
}

ZorVidCtlLabel::ZorVidCtlLabel() = default;

ZorVidCtlLabel::~ZorVidCtlLabel() = default;

void ZorVidCtlLabel::SetText(const ZorUnicodeString& iText) {
  // Setting the same text again is silent, so bindings are not run for nothing.
  if (_sText == iText) return;
  _sText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
}

void ZorVidCtlLabel::SetIconName(const ZorUnicodeString& iIconName) {
  if (_sIconName == iIconName) return;
  _sIconName = iIconName;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Icon", 1);
}

ZorString ZorVidCtlLabel::GetResourceFilename(int i) const {
  // Index 0 gives the label's own name, 1 that of the base control, and 2 an empty string.
  return i <= 0 ? ZorString("ZorVidCtlLabel") : ZorVidCtl::GetResourceFilename(i - 1);
}

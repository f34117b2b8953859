/*
 * Gives a control four properties that can be read and written by name. Each setter stores a value
 * only when it differs and then reports the change under the name registered here, so listeners
 * hear real changes only.
 */
#include "ZorVidCtlLabel.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlLabel, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlLabel;
  builder.DefaultFactory<C>()
      .Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText)
      .Property("Icon", "ZorUnicodeString", &C::GetIconName, &C::SetIconName)
      .BoolProperty("WordWrap", &C::GetWordWrap, &C::SetWordWrap)
      .BoolProperty("Warning", &C::GetWarning, &C::SetWarning);
}

ZorVidCtlLabel::ZorVidCtlLabel() = default;

ZorVidCtlLabel::~ZorVidCtlLabel() = default;

void ZorVidCtlLabel::SetText(const ZorUnicodeString& iText) {
  if (_sText == iText) return;
  _sText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
}

void ZorVidCtlLabel::SetIconName(const ZorUnicodeString& iIconName) {
  if (_sIconName == iIconName) return;
  _sIconName = iIconName;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Icon", 1);
}

void ZorVidCtlLabel::SetWordWrap(int iWordWrap) {
  // Any non-zero value becomes 1 before the comparison, so 2 set over 1 is no change and reports
  // nothing.
  iWordWrap = iWordWrap ? 1 : 0;
  if (_iWordWrap == iWordWrap) return;
  _iWordWrap = iWordWrap;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "WordWrap", 1);
}

void ZorVidCtlLabel::SetWarning(int iWarning) {
  iWarning = iWarning ? 1 : 0;
  if (_iWarning == iWarning) return;
  _iWarning = iWarning;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Warning", 1);
}

// Index 0 or below gives this class's own name; higher ones go to the base class less one, so 1
// here asks it for 0.
ZorString ZorVidCtlLabel::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlLabel") : ZorVidCtl::GetResourceFilename(i - 1);
}

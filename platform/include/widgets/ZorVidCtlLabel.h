#pragma once

// A label: a text and an optional icon, shown and never edited.
//
// Introspection: "Text" and "Icon" ("ZorUnicodeString"); setters compare, store, then announce.

#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidCtlLabel : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlLabel();
  ~ZorVidCtlLabel() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The label's text and icon (by resource name); each setter compares, stores and announces.
  const ZorUnicodeString& GetText() const { return _sText; }
  void SetText(const ZorUnicodeString& iText);
  const ZorUnicodeString& GetIconName() const { return _sIconName; }
  void SetIconName(const ZorUnicodeString& iIconName);

 private:
  ZorUnicodeString _sText;
  ZorUnicodeString _sIconName;
};
ZorDeclareReferences(ZorVidCtlLabel);

#pragma once

// A length typed in a line editor that accepts numbers from 0 to 100 metres in the drafting
// paper unit, with the no-overload check of its option. The control stores nothing itself; a
// page binds Text and NoOverloadCheckState to an option.
//
// Introspection: "NoOverloadCheckState" ("bool"), "Text" (ZorUnicodeString).

#include "ZorDbsDialogExport.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_DBS_EXPORT ZorDbsDoubleEditorWithNoOverload : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorDbsDoubleEditorWithNoOverload();
  ~ZorDbsDoubleEditorWithNoOverload() override;

  // Whether the no-overload box is checked (0 or 1); the setter compares, stores, announces.
  unsigned char GetNoOverloadCheckState() const { return _iNoOverloadCheckState; }
  void SetNoOverloadCheckState(unsigned char iState);
  // The number as its editor shows it; the setter compares, stores, announces.
  ZorUnicodeString GetText() const { return _sText; }
  void SetText(const ZorUnicodeString& iText);

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;
  void TemplateDataUpdated() override;

 private:
  unsigned char _iNoOverloadCheckState = 0;
  ZorUnicodeString _sText;
};
ZorDeclareReferences(ZorDbsDoubleEditorWithNoOverload);

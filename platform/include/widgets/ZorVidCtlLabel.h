#pragma once

// A label: a text and an optional icon, shown and never edited.
//
// Introspection: "Text" and "Icon" ("ZorUnicodeString"), "WordWrap" and "Warning" ("bool");
// setters compare, store, then announce.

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
  // A long text goes on over several lines within the room the label is given, instead of
  // asking for the room of its longest line.
  int GetWordWrap() const { return _iWordWrap; }
  void SetWordWrap(int iWordWrap);
  // The text tells the user why something was refused: shown in the warning colour.
  int GetWarning() const { return _iWarning; }
  void SetWarning(int iWarning);

 private:
  ZorUnicodeString _sText;
  ZorUnicodeString _sIconName;
  int _iWordWrap = 0;
  int _iWarning = 0;
};
ZorDeclareReferences(ZorVidCtlLabel);

#pragma once

// A push button: a text, an icon name, and, when checkable, a check state that a press flips.
//
// Introspection: "Text" and "Icon" ("ZorUnicodeString"), "Checkable", "CheckState" and
// "PointerOver" ("int" marked "bool": the pointer is over the button, as the renderer reports
// it, for templates that show a hover look). Their setters compare, store, then announce. Event
// "Click" (mode 1, args ZorSYPEventArgs), raised by every press from the button itself.

#include "ZorSYPEvent.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidCtlButton : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlButton();
  ~ZorVidCtlButton() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The event raised by each press; created once per process.
  static ZorSYPEvent* Click();

  // The button's text and icon (by resource name); each setter compares, stores and announces.
  const ZorUnicodeString& GetText() const { return _sText; }
  void SetText(const ZorUnicodeString& iText);
  const ZorUnicodeString& GetIconName() const { return _sIconName; }
  void SetIconName(const ZorUnicodeString& iIconName);

  // Whether a press flips the check state; the setter compares, stores and announces.
  int GetCheckable() const { return _iCheckable; }
  void SetCheckable(int iCheckable);
  // The check state is kept whether or not the button is checkable: controls built on the button
  // show a state they compute, and only a press depends on the flag.
  int GetCheckState() const { return _iCheckState; }
  void SetCheckState(int iCheckState);

  // Whether the pointer is over the button (set by the renderer); the setter compares, stores and
  // announces.
  int GetPointerOver() const { return _iPointerOver; }
  void SetPointerOver(int iPointerOver);

  // A press, as the user's: a checkable button first flips its check state, so Click handlers
  // read the new state; then Click is raised. A disabled button ignores it. Returns the result
  // of the dispatch (non-zero when a handler ran).
  int Press();

 private:
  ZorUnicodeString _sText;
  ZorUnicodeString _sIconName;
  int _iCheckable = 0;
  int _iCheckState = 0;
  int _iPointerOver = 0;
};
ZorDeclareReferences(ZorVidCtlButton);

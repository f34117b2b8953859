#pragma once

// A message box: a small dialog with an action icon, a title and an informative text above its
// standard buttons.
//
// Unlike a dialog, a box ends itself once closed (life cycle LifeCycleEndsItself by default):
// it is created with new and its creator keeps no reference. With auto-close on, every button
// closes the box; without it only Close (32) does, as in any dialog.
//
// Introspection, beyond the dialog's: "InformativeText" ("ZorUnicodeString"), "ActionIcon"
// ("int"), "Active" and "AutoClose" ("int" marked "bool"); setters compare, store, then
// announce the change.

#include "ZorVidFraDialog.h"

class ZOR_EXPORT ZorVidFraMessageBox : public ZorVidFraDialog {
  ZorDeclareClass;

 public:
  // The icons a message box shows.
  enum ActionIcon {
    IconNone = 0,
    IconError = 1,
    IconQuestion = 2,
    IconInformation = 3,
    IconWarning = 4
  };

  ZorVidFraMessageBox(ZorCommand* ipParent, const ZorString& iName);
  ~ZorVidFraMessageBox() override;
  // ZorVidCtl: this class's name, then ZorVidFraDialog's chain.
  ZorString GetResourceFilename(int i) const override;

  // The text under the message; the setter compares, stores and announces.
  const ZorUnicodeString& GetInformativeText() const { return _sInformativeText; }
  void SetInformativeText(const ZorUnicodeString& iText);
  // One of ActionIcon; any other code is refused with a report.
  int GetActionIcon() const { return _iActionIcon; }
  HRESULT SetActionIcon(int iIcon);
  // An active box takes the keyboard focus when shown; the setter compares, stores and
  // announces.
  int GetActive() const { return _iActive; }
  void SetActive(int iFlag);
  // Whether every button closes the box; the setter compares, stores and announces.
  int GetAutoClose() const { return _iAutoClose; }
  void SetAutoClose(int iFlag);

 protected:
  // ZorVidFraDialog:
  bool ButtonCloses(int iButton) const override;

 private:
  ZorUnicodeString _sInformativeText;
  int _iActionIcon = IconNone;
  int _iActive = 0;
  int _iAutoClose = 0;
};

#pragma once

// A dialog frame: a top-level window around one applicative widget, with a title, a row of
// standard buttons and the window flags that the host's renderer honours.
//
// Standard buttons are bits of one set (ZorVidFraDialog::ButtonCode). Yes, OK and Apply accept;
// No, Cancel and Close reject. A press raises AcceptButtonClicked or RejectButtonClicked with the
// button's code. Close (32) is the one button that closes the dialog by itself; every other
// button leaves the dialog shown for its handlers to decide, so a handler can refuse an OK.
//
// Headless: showing never blocks, even for a modal dialog; the host's renderer runs the modal
// loop. Tests and scripts press buttons with PressButton, and find what is on screen with
// VisibleDialogs.
//
// Life cycle. A dialog starts hidden. It closes when a closing button is pressed or when the
// window's close button is used; closing hides it. After closing, a dialog whose life cycle is
// LifeCycleEndsItself requests its own delayed destruction, which releases its creator's
// reference (see ZorVidCtl::RequestDelayedDestruction): such a dialog is created with new and
// its creator keeps no reference to it. With LifeCycleOwnerEnds, the default, the owner hides and
// destroys it.
//
// Introspection: "Title" ("ZorUnicodeString"); "StandardButtons", "DefaultButton",
// "EscapeButton" ("int"); "CloseButtonFlag", "Compact", "Resizable", "Modal" ("int" marked
// "bool"). Their setters compare, store, then announce the change. Events "AcceptButtonClicked"
// and "RejectButtonClicked" (mode 0, args ZorVidFraDialogButtonClickedEventArgs).

#include <vector>

#include "ZorCommand.h"
#include "ZorSYPEvent.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidFraDialog : public ZorVidCtl {
  ZorDeclareClass;

 public:
  // The standard buttons, one bit each.
  enum ButtonCode {
    ButtonYes = 1,
    ButtonOK = 2,
    ButtonApply = 4,
    ButtonNo = 8,
    ButtonCancel = 16,
    ButtonClose = 32,  // closes the dialog, then raises RejectButtonClicked
    AllButtons = 63
  };
  // Who ends the dialog once it is closed: the dialog itself, or its owner (the default).
  enum LifeCycle { LifeCycleEndsItself = 1, LifeCycleOwnerEnds = 2 };

  // ipParent is the command the dialog belongs to, held weakly; it may be null.
  ZorVidFraDialog(ZorCommand* ipParent, const ZorString& iName);
  ~ZorVidFraDialog() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The events a press raises: one for the accepting buttons, one for the rejecting ones (each
  // created once).
  static ZorSYPEvent* AcceptButtonClicked();
  static ZorSYPEvent* RejectButtonClicked();

  // The command the dialog belongs to; null when none was given or it is gone.
  ZorCommand* GetParentCommand() const { return _parent.Get(); }

  // The window's title; the setter compares, stores and announces.
  const ZorUnicodeString& GetTitle() const { return _sTitle; }
  void SetTitle(const ZorUnicodeString& iTitle);

  // The bit set of the dialog's buttons. Unknown bits are refused with a report. A default or
  // escape button that is no longer in the set is dropped.
  int GetStandardButtons() const { return _iStandardButtons; }
  HRESULT SetStandardButtons(int iButtons);
  // One button of the set, or 0 for none; anything else is refused with a report. The default
  // button answers the Enter key, the escape button the Escape key; each setter refuses alike.
  int GetDefaultButton() const { return _iDefaultButton; }
  HRESULT SetDefaultButton(int iButton);
  int GetEscapeButton() const { return _iEscapeButton; }
  HRESULT SetEscapeButton(int iButton);

  // The window's own close button (the title bar's); on by default. The setter compares,
  // stores and announces.
  int GetCloseButtonFlag() const { return _iCloseButtonFlag; }
  void SetCloseButtonFlag(int iFlag);
  // Window flags for the renderer: compact look, resizable, modal. The setters compare, store and
  // announce each.
  int GetCompact() const { return _iCompact; }
  void SetCompact(int iFlag);
  int GetResizable() const { return _iResizable; }
  void SetResizable(int iFlag);
  int GetModal() const { return _iModal; }
  void SetModal(int iFlag);

  // The dialog's LifeCycle; the setter refuses (reports) any other value.
  int GetLifeCycle() const { return _iLifeCycle; }
  HRESULT SetLifeCycle(int iLifeCycle);

  // The content of the dialog, an owned child; null removes the current one.
  ZorVidCtl* GetApplicativeWidget() const;
  void SetApplicativeWidget(ZorVidCtl* ipWidget);

  // Shows the dialog; never blocks, even when modal.
  void Show() { SetVisible(1); }
  // Hides the dialog without closing it.
  void Hide() { SetVisible(0); }

  // What a user's click on a standard button does. E_FAIL (reported) when the dialog is not
  // shown, E_INVALIDARG (reported) when iButton is not one of its buttons.
  HRESULT PressButton(int iButton);
  // The Enter and Escape keys: each presses the default or escape button; S_FALSE when there
  // is none.
  HRESULT PressDefaultButton();
  HRESULT PressEscapeButton();
  // The window's close button: closes the dialog and raises RejectButtonClicked with the code 0.
  // E_FAIL (reported) when the dialog is not shown or has no close button.
  HRESULT CloseWindow();

  // The dialogs and message boxes currently shown, in the order they were created; not counted
  // for the caller.
  static std::vector<ZorVidFraDialog*> VisibleDialogs();

 protected:
  // Whether pressing iButton closes the dialog.
  virtual bool ButtonCloses(int iButton) const;

 private:
  HRESULT CheckButton(int iButton, const char* iRole) const;
  void RaiseButtonClicked(int iButton, bool iAccept);
  void Closed();

  ZorWeakRef<ZorCommand> _parent;
  ZorUnicodeString _sTitle;
  int _iStandardButtons = 0;
  int _iDefaultButton = 0;
  int _iEscapeButton = 0;
  int _iCloseButtonFlag = 1;
  int _iCompact = 0;
  int _iResizable = 1;
  int _iModal = 0;
  int _iLifeCycle = LifeCycleOwnerEnds;
  // Owned as a child; weak here, so a widget taken away from the dialog is no longer its content.
  ZorWeakRef<ZorVidCtl> _applicativeWidget;
};
ZorDeclareReferences(ZorVidFraDialog);

// The args of AcceptButtonClicked and RejectButtonClicked: the code of the pressed button, or 0
// for the window's close button.
class ZOR_EXPORT ZorVidFraDialogButtonClickedEventArgs : public ZorSYPEventArgs {
  ZorDeclareClass;

 public:
  ZorVidFraDialogButtonClickedEventArgs(ZorSYPEvent* ipEvent, ZorBaseUnknown* ipOrigin, int iButton)
      : ZorSYPEventArgs(ipEvent, ipOrigin), _iButton(iButton) {}
  // The code of the pressed button, 0 for the window's close button.
  int GetButton() const { return _iButton; }

 private:
  int _iButton;
};
ZorDeclareReferences(ZorVidFraDialogButtonClickedEventArgs);

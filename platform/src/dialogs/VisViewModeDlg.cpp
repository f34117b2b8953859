/*
 * A view-mode dialog with OK and Cancel that remembers the mode it was given. Closing it by its
 * window hides it and raises its own Closed event.
 */
#include "VisViewModeDlg.h"

ZorImplementClass(VisViewModeDlg, ZorVidFraDialog, "System");

VisViewModeDlg::VisViewModeDlg(ZorCommand* ipParent, int iViewMode)
    : ZorVidFraDialog(ipParent, "VisViewModeDlg"), _iViewMode(iViewMode) {
  // The button set comes first: a default or escape button outside the current set is refused.
  SetStandardButtons(ButtonOK | ButtonCancel);
  SetDefaultButton(ButtonOK);
  SetEscapeButton(ButtonCancel);
}

VisViewModeDlg::~VisViewModeDlg() = default;

VisViewModeDlg* VisViewModeDlg::CreateWithoutAppearance(ZorCommand* ipParent, int iViewMode) {
  VisViewModeDlg* dialog = new VisViewModeDlg(ipParent, iViewMode);
  dialog->Show();
  return dialog;
}

ZorSYPEvent* VisViewModeDlg::Closed() {
  static ZorSYPEvent* event =
      ZorVidEventFactory::NewEvent("Closed", 0, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

void VisViewModeDlg::CloseByWindow() {
  // Keeps the dialog alive if a handler drops the last other reference.
  ZorBaseUnknown_var self(this);
  Hide();
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(Closed(), this));
  Dispatch(args);
}

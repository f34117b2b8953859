#pragma once

// The platform's view-mode dialog: a dialog frame (OK accepts, Cancel rejects) holding the view
// mode the user picks. Closing its window raises Closed.

#include "ZorExport.h"
#include "ZorSYPEvent.h"
#include "ZorVidFraDialog.h"

class ZOR_EXPORT VisViewModeDlg : public ZorVidFraDialog {
  ZorDeclareClass;

 public:
  // A dialog of the command ipParent (held weakly), starting at iViewMode, without the
  // appearance page; shown at once. One reference for the caller.
  static VisViewModeDlg* CreateWithoutAppearance(ZorCommand* ipParent, int iViewMode);
  ~VisViewModeDlg() override;

  // Raised when the window's close button is used (mode 0, args ZorSYPEventArgs).
  static ZorSYPEvent* Closed();

  // The view mode chosen in the dialog; the setter stores only.
  int GetViewMode() const { return _iViewMode; }
  void SetViewMode(int iViewMode) { _iViewMode = iViewMode; }

  // The window's close button: hides the dialog and raises Closed.
  void CloseByWindow();

 private:
  VisViewModeDlg(ZorCommand* ipParent, int iViewMode);
  int _iViewMode;
};
ZorDeclareReferences(VisViewModeDlg);

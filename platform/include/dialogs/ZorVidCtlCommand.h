#pragma once

// A control in the role of a command: what a control hands to the dialogs and message boxes it
// opens as their parent command (ZorVidCtl::AsCommand), so those calls take a ZorCommand and
// are checked by the compiler instead of casting the control.
//
// The command belongs to its control: made on the first AsCommand, released with the control,
// and holding the control weakly, so neither keeps the other alive beyond that. Its father is
// the command of the nearest enclosing control or, for a dialog, the dialog's parent command;
// AsCommand brings it up to date, since a control may move in the tree.

#include "ZorCommand.h"
#include "ZorExport.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidCtlCommand : public ZorCommand {
  ZorDeclareClass;

 public:
  ~ZorVidCtlCommand() override;

  // The control this command stands for; null once the control is gone.
  ZorVidCtl* GetControl() const { return _control.Get(); }

  // The control behind a command, or null for a command that stands for no control (or whose
  // control is gone).
  static ZorVidCtl* ControlOf(const ZorCommand* ipCommand);

 private:
  friend class ZorVidCtl;
  explicit ZorVidCtlCommand(ZorVidCtl& iControl);

  ZorWeakRef<ZorVidCtl> _control;
};
ZorDeclareReferences(ZorVidCtlCommand);

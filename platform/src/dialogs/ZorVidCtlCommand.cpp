/*
 * Lets a control stand where a command is expected. AsCommand wraps the control, and ControlOf
 * finds the control again from the command.
 */
#include "ZorVidCtlCommand.h"

#include "ZorVidFraDialog.h"

ZorImplementClass(ZorVidCtlCommand, ZorCommand, "System");

ZorVidCtlCommand::ZorVidCtlCommand(ZorVidCtl& iControl)
    : ZorCommand(nullptr, iControl.GetName()), _control(&iControl) {}

ZorVidCtlCommand::~ZorVidCtlCommand() = default;

// Gives null for a null command and for one that does not wrap a control.
ZorVidCtl* ZorVidCtlCommand::ControlOf(const ZorCommand* ipCommand) {
  auto* command = dynamic_cast<const ZorVidCtlCommand*>(ipCommand);
  return command ? command->GetControl() : nullptr;
}

ZorCommand* ZorVidCtl::AsCommand() {
  // Made on first use and then reused, so a control keeps the same command.
  if (!_spCommand) _spCommand = ZorAdopt<ZorBaseUnknown>(new ZorVidCtlCommand(*this));
  auto* command = static_cast<ZorVidCtlCommand*>(_spCommand.Get());
  // A dialog belongs to the command that opened it; any other control to its enclosing one.
  ZorCommand* father = nullptr;
  if (auto* dialog = dynamic_cast<ZorVidFraDialog*>(this)) {
    father = dialog->GetParentCommand();
  } else if (ZorVidCtl* parent = GetParent()) {
    father = parent->AsCommand();
  }
  // Set again on each call, because the control may have moved to another parent since. The
  // recursion above refreshes the enclosing commands too.
  command->SetFather(father);
  return command;
}

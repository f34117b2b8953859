/*
 * Holds a command's name and the father it belongs to.
 */
#include "ZorCommand.h"

ZorImplementClass(ZorCommand, ZorBaseUnknown, "System");

ZorCommand::ZorCommand(ZorCommand* ipFather, const ZorString& iName)
    : _sName(iName), _father(ipFather) {}

ZorCommand::~ZorCommand() = default;

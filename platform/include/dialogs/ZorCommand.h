#pragma once

// A command of the host: the owner of dialogs and the node through which they report to the
// application. Commands form a tree of their own: each knows its father, held weakly, so a
// dialog or a sub-command never keeps its owner alive.
//
// Only what dialogs need is here; notifications between commands go through
// ZorCallbackManager.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorString.h"

class ZOR_EXPORT ZorCommand : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorCommand(ZorCommand* ipFather = nullptr, const ZorString& iName = ZorString());
  ~ZorCommand() override;

  // The command's name, as its creator gave it.
  const ZorString& GetName() const { return _sName; }
  // Null once the father is gone.
  ZorCommand* GetFather() const { return _father.Get(); }
  void SetFather(ZorCommand* ipFather) { _father = ipFather; }

 private:
  ZorString _sName;
  ZorWeakRef<ZorCommand> _father;
};
ZorDeclareReferences(ZorCommand);

#pragma once

// What an object carries only once it is needed: its weak-reference block, its event handlers
// and its introspectable adapter.

#include <memory>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorSYPEvent.h"
#include "ZorSYPIntrospectableAdapter.h"

struct ZorObjectExtras {
  struct HandlerSlot {
    int token;
    ZorSYPEvent* pEvent;
    ZorSYPEventHandler handler;
  };
  ZorWeakBlock* pWeak = nullptr;
  std::vector<HandlerSlot> handlers;
  int nextHandlerToken = 1;
  std::unique_ptr<ZorSYPIntrospectableAdapter> pAdapter;
};

#pragma once

// The engine behind a world, for the platform's own tests and benchmarks only: they compare
// with bare engine calls and provoke engine faults. Modules never include this.

#include <duktape.h>

#include <cstddef>

#include "ES/ESWorld.h"
#include "ZorExport.h"

namespace ES {

struct ZOR_EXPORT WorldTestAccess {
  static duk_context* Context(World& iWorld);
  // How many values the world holds: those of the calls running and those made outside calls.
  static size_t LiveValueCount(World& iWorld);
};

}  // namespace ES

#pragma once

// How the kernel finds a script module in a loaded library: the library exports
//
//   extern "C" ZOR_EXPORT const ES::ModuleDescriptor* <Module>_get();
//
// answering a static descriptor. The kernel checks it (version, initialisation function,
// module name) before it calls the initialisation with its world and three values of its own,
// which the module passes back unread to World::GetModule.

namespace ES {

class World;

typedef bool (*ModuleInitFunction)(World* ipWorld, void* ipLibrary, void* ipDescriptor,
                                   void* ipReserved);

// The layout is fixed: modules built apart from the kernel fill it in this order.
struct ModuleDescriptor {
  int version;  // ModuleDescriptorVersion
  // Called by the kernel to initialise the module in a world.
  ModuleInitFunction init;
  // The module's name; must match the name the kernel was asked for.
  const char* moduleName;
};

typedef const ModuleDescriptor* (*ModuleGetFunction)();

constexpr int ModuleDescriptorVersion = 1;

}  // namespace ES

#pragma once

// A script world: one ECMAScript (ES5.1) heap with its global functions, the values the host
// makes for it and the modules initialised in it.
//
// Nothing here throws or aborts. A script error (syntax, uncaught exception, wrong call) makes
// RunString/RunFile answer false and is reported through the check facility as
// "<file>:<line>: <error>", e.g. "page.js:3: ReferenceError: identifier 'x' undefined"; the
// same text stays available through LastError.
//
// Limits: the heap may not grow past the memory limit (an allocation past it fails as a
// script error). The time limit is checked whenever the script calls the host (a host
// function or print), through the engine's execution-timeout hook every 16 K instructions and
// every 16 K steps of a regular expression match, and when the engine asks for memory: once it
// has passed, the script gets a RangeError, and again at once if it catches it, and the
// engine's requests for memory are refused, until the run ends. So neither a loop that calls
// nothing nor one long native operation that builds strings can hang the host. The report of
// such a run is "<file>:<line>: RangeError: script time limit of N ms exceeded", whichever of
// these stopped it. Only native work that neither allocates nor runs instructions (a search in
// a long text) goes on to its end; a host that must end then needs a watchdog of its own.
//
// An internal fatal error of the engine is reported and ends the run it happened in; the
// world is then unusable (every further run is refused) and frees its memory without touching
// the broken heap again.

#include <cstddef>
#include <functional>
#include <memory>

#include "ZorExport.h"
#include "ZorUnicodeString.h"

namespace ES {

class Module;
struct ModuleDescriptor;
struct WorldTestAccess;
namespace detail {
struct Kernel;
}

class ZOR_EXPORT World {
 public:
  // The limits a new world starts with, each: 128 MiB of heap, 10 s a run.
  static constexpr size_t DefaultMemoryLimit = 128u << 20;
  static constexpr int DefaultTimeLimitMs = 10000;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // False when the heap could not be made or after a fatal engine error.
  bool IsUsable() const;

  // 0 for no limit. A limit below what the heap holds already applies to later growth only.
  void SetMemoryLimit(size_t iBytes);
  // The memory limit in force; 0 for none.
  size_t GetMemoryLimit() const;
  // What the heap holds now, in bytes.
  size_t GetMemoryUsed() const;
  // 0 for no limit; counted from the start of each run.
  void SetTimeLimit(int iMilliseconds);
  int GetTimeLimit() const;

  // Where print(...) writes its lines, without the line end. Empty: standard output.
  void SetOutput(std::function<void(const ZorUnicodeString&)> iWriter);

  // Runs a script in the global scope; globals it defines stay for later runs.
  bool RunString(const ZorUnicodeString& iSource, const ZorUnicodeString& iFileName);
  // Runs a script file; a file that cannot be read is reported and answers false.
  bool RunFile(const ZorUnicodeString& iPath);
  // The report of the last failed run or module load; empty after a success.
  const ZorUnicodeString& LastError() const;

  // Finds "<iModuleName>_get" in a loaded library (dlopen handle), checks the descriptor and
  // initialises the module in this world. False, reported, on any failure.
  bool LoadModule(void* ipLibrary, const char* iModuleName);
  // The same from a descriptor already found; ipLibrary may be null.
  bool InitModule(const ModuleDescriptor* ipDescriptor, const char* iModuleName,
                  void* ipLibrary = nullptr);
  // Checks a descriptor against the module name; reports and answers false when it is unfit.
  static bool CheckModuleDescriptor(const ModuleDescriptor* ipDescriptor, const char* iModuleName);

  // The module object of that name, made on first request. The three values are the ones the
  // kernel gave the module's initialisation. Null (reported) for an empty name.
  Module* GetModule(const char* iModuleName, void* ipLibrary, void* ipDescriptor, void* ipReserved);
  // Null when no module of that name was asked for.
  Module* FindModule(const char* iModuleName) const;

  struct Impl;

 private:
  friend struct detail::Kernel;
  friend struct WorldTestAccess;
  std::unique_ptr<Impl> _pImpl;
};

}  // namespace ES

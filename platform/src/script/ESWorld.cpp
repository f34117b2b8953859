#include "ES/ESWorld.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "ES/ESModuleDescriptor.h"
#include "ES/ESWorldTestAccess.h"
#include "ESDuktapeInternals.h"
#include "ESKernel.h"
#include "ZorCheck.h"
#include "ZorFileRead.h"

namespace ES {

namespace {

// Duktape hands the heap's one user pointer to the allocator and to the fatal handler alike.
void* DukAlloc(void* ipData, duk_size_t iSize) {
  World::Impl* world = static_cast<World::Impl*>(ipData);
  if (world->RefusesMemory(iSize)) return nullptr;
  return world->memory.Allocate(iSize);
}
void* DukRealloc(void* ipData, void* ipBlock, duk_size_t iSize) {
  World::Impl* world = static_cast<World::Impl*>(ipData);
  if (iSize > ESHeapMemory::SizeOf(ipBlock) && world->RefusesMemory(iSize)) return nullptr;
  return world->memory.Reallocate(ipBlock, iSize);
}
void DukFree(void* ipData, void* ipBlock) {
  static_cast<World::Impl*>(ipData)->memory.Free(ipBlock);
}

// Script-visible names the kernel defines in every world.
duk_ret_t SetUpGlobals(duk_context* ipCtx, void*) {
  duk_push_c_function(ipCtx, &detail::Kernel::Print, DUK_VARARGS);
  duk_put_global_string(ipCtx, "print");
  // Scripts may not replace it: error reports rely on what it notes.
  duk_get_global_string(ipCtx, "Duktape");
  duk_push_string(ipCtx, "errThrow");
  duk_push_c_function(ipCtx, &detail::Kernel::OnThrow, 1);
  duk_def_prop(ipCtx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WEC | DUK_DEFPROP_FORCE);
  duk_pop(ipCtx);
  return 0;
}

struct RunData {
  const std::string* pSource;
  const std::string* pFileName;
  World::Impl* pWorld;
};

duk_ret_t RunBody(duk_context* ipCtx, void* ipData) {
  RunData* data = static_cast<RunData*>(ipData);
  duk_push_lstring(ipCtx, data->pFileName->data(), data->pFileName->size());
  duk_compile_lstring_filename(ipCtx, 0, data->pSource->data(), data->pSource->size());
  duk_call(ipCtx, 0);
  return 1;
}

// What a failed run reports: "file:line: text". Each step runs protected on its own, as the
// thrown value's properties and toString are the script's and may fail or run out of time;
// a failed step leaves its part to the next way of finding it.
struct ErrorReport {
  std::string file;
  int line = 0;
  std::string text;
  bool plain = false;    // describe objects by their kind only, calling nothing of the script
  bool timeout = false;  // the engine's own error of a run out of time
};

// [ error ] -> [ ]: where an Error object says it was made, and whether it is the engine's own
// timeout error.
duk_ret_t LocateErrorBody(duk_context* ipCtx, void* ipData) {
  ErrorReport* report = static_cast<ErrorReport*>(ipData);
  if (!duk_is_error(ipCtx, 0)) return 0;
  if (duk_get_error_code(ipCtx, 0) == DUK_ERR_RANGE_ERROR) {
    duk_get_prop_string(ipCtx, 0, "message");
    const char* message = duk_get_string(ipCtx, -1);
    report->timeout = message && !std::strcmp(message, "execution timeout");
    duk_pop(ipCtx);
  }
  duk_get_prop_string(ipCtx, 0, "lineNumber");
  int line = duk_is_number(ipCtx, -1) ? duk_get_int(ipCtx, -1) : 0;
  if (line <= 0) return 0;
  duk_get_prop_string(ipCtx, 0, "fileName");
  duk_size_t length = 0;
  const char* file = duk_get_lstring(ipCtx, -1, &length);
  report->line = line;
  if (file) report->file.assign(file, length);
  return 0;
}

// True when ToString would find something to call; an object made without a prototype (or
// with a prototype that has neither) has no text of its own.
bool HasTextOfItsOwn(duk_context* ipCtx, duk_idx_t iValue) {
  for (const char* method : {"toString", "valueOf"}) {
    duk_get_prop_string(ipCtx, iValue, method);
    bool callable = duk_is_callable(ipCtx, -1);
    duk_pop(ipCtx);
    if (callable) return true;
  }
  return false;
}

// [ error ] -> [ ]: the error's own text, "uncaught exception: <text>" for other values.
duk_ret_t ErrorTextBody(duk_context* ipCtx, void* ipData) {
  ErrorReport* report = static_cast<ErrorReport*>(ipData);
  bool isError = duk_is_error(ipCtx, 0);
  if (duk_is_symbol(ipCtx, 0)) {
    duk_get_global_string(ipCtx, "String");
    duk_dup(ipCtx, 0);
    duk_call(ipCtx, 1);
  } else if (duk_is_object(ipCtx, 0) && (report->plain || !HasTextOfItsOwn(ipCtx, 0))) {
    duk_push_string(ipCtx, isError                  ? "[object Error]"
                           : duk_is_array(ipCtx, 0) ? "[object Array]"
                                                    : "[object Object]");
  } else {
    duk_dup(ipCtx, 0);
  }
  duk_size_t length = 0;
  const char* text = duk_to_lstring(ipCtx, -1, &length);
  if (!isError) {
    report->text = "uncaught exception: ";
    report->text.append(text, length);
    return 0;
  }
  // Syntax errors repeat their line in the message; the prefix already says it.
  char suffix[32];
  int suffixLength = std::snprintf(suffix, sizeof suffix, " (line %d)", report->line);
  if (report->line > 0 && suffixLength > 0 && length >= static_cast<duk_size_t>(suffixLength) &&
      !std::memcmp(text + length - suffixLength, suffix, suffixLength)) {
    length -= suffixLength;
  }
  report->text.assign(text, length);
  return 0;
}

// The report of the error on top of the stack, which stays there.
std::string DescribeError(World::Impl& ioWorld, duk_context* ipCtx, const std::string& iFileName) {
  ErrorReport report;
  // Reporting is the host's work: its memory is never refused.
  ++ioWorld.iHostWork;
  if (duk_check_stack(ipCtx, 8)) {
    duk_dup(ipCtx, -1);
    if (duk_safe_call(ipCtx, &LocateErrorBody, &report, 1, 1) != DUK_EXEC_SUCCESS) {
      report = ErrorReport();
    }
    duk_pop(ipCtx);
  }
  if (report.line <= 0) {
    report.line = ioWorld.iThrowLine;
    report.file = ioWorld.sThrowFile;
  }
  if (report.file.empty()) report.file = iFileName;
  if (ioWorld.bTimedOut || report.timeout) {
    // Whatever ended the run once its time was up (the engine's own "execution timeout", a
    // refused allocation, an error of the script's catch block), the limit is what stopped it.
    report.text = "RangeError: " + ioWorld.TimeLimitText();
  } else {
    // A toString that fails leaves the value described by its kind.
    for (bool plain : {false, true}) {
      if (!duk_check_stack(ipCtx, 8)) break;
      report.plain = plain;
      duk_dup(ipCtx, -1);
      bool ok = duk_safe_call(ipCtx, &ErrorTextBody, &report, 1, 1) == DUK_EXEC_SUCCESS;
      duk_pop(ipCtx);
      if (ok) break;
      report.text.clear();
    }
  }
  if (report.text.empty()) report.text = "script error";
  --ioWorld.iHostWork;
  if (report.line <= 0) return report.file + ": " + report.text;
  return report.file + ":" + std::to_string(report.line) + ": " + report.text;
}

std::string DescriptorProblem(const ModuleDescriptor* ipDescriptor, const char* iModuleName) {
  std::string module = iModuleName ? iModuleName : "";
  if (module.empty()) return "script module without a name";
  std::string prefix = "script module '" + module + "': ";
  if (!ipDescriptor) return prefix + "no descriptor";
  if (ipDescriptor->version != ModuleDescriptorVersion) {
    return prefix + "descriptor version " + std::to_string(ipDescriptor->version) + ", expected " +
           std::to_string(ModuleDescriptorVersion);
  }
  if (!ipDescriptor->init) return prefix + "descriptor without initialisation function";
  if (!ipDescriptor->moduleName || module != ipDescriptor->moduleName) {
    return prefix + "descriptor names module '" +
           (ipDescriptor->moduleName ? ipDescriptor->moduleName : "") + "'";
  }
  return std::string();
}

}  // namespace

// --- World::Impl ---------------------------------------------------------------------------

World::Impl::Impl(World* ipWorld) : pWorld(ipWorld) {
  memory.SetLimit(World::DefaultMemoryLimit);
}

bool World::Impl::IsUsable(const char* iWhat) {
  if (pCtx && !bDead) return true;
  Fail(std::string(iWhat) + ": the script world is unusable");
  return false;
}

namespace {

// Kept apart so that only the jump buffer lives in the frame setjmp returns to twice.
bool CallWithRecovery(std::jmp_buf& ioRecovery, const std::function<bool()>& iBody) {
  if (setjmp(ioRecovery) != 0) return false;
  return iBody();
}

}  // namespace

bool World::Impl::Enter(const std::function<bool()>& iBody) {
  if (pRecovery) return iBody();
  std::jmp_buf recovery;
  CallState saved = SaveCalls();
  pRecovery = &recovery;
  bool ok = CallWithRecovery(recovery, iBody);
  pRecovery = nullptr;
  if (bDead) {
    // The frames a fatal error jumped over never ended their calls.
    RestoreCalls(saved);
    iHostWork = 0;
    return false;
  }
  return ok;
}

bool World::Impl::Protected(duk_safe_call_function ipBody, void* ipData, int iResults,
                            const char* iWhat) {
  if (!IsUsable(iWhat)) return false;
  auto body = [&]() -> bool {
    duk_context* ctx = Context();
    if (!duk_check_stack(ctx, iResults + 8)) {
      ZOR_ERROR(std::string(iWhat) + ": the script value stack is full");
      return false;
    }
    // One result at least, so that a failure has a slot for its error.
    int results = iResults > 0 ? iResults : 1;
    ++iHostWork;
    bool ok = duk_safe_call(ctx, ipBody, ipData, 0, results) == DUK_EXEC_SUCCESS;
    --iHostWork;
    if (ok) {
      if (iResults == 0) duk_pop(ctx);
      return true;
    }
    duk_size_t length = 0;
    const char* text = duk_safe_to_lstring(ctx, -results, &length);
    ZOR_ERROR(std::string(iWhat) + ": " + std::string(text ? text : "", length));
    duk_pop_n(ctx, results);
    return false;
  };
  // Inside a run the run's recovery point serves; the jump buffer is set up only otherwise.
  if (pRecovery) return body();
  return Enter(body);
}

void World::Impl::StartClock() {
  bTimedOut = false;
  bClockRunning = true;
  iClockCountdown = 256;
  iMemoryCountdown = 0;
  if (iTimeLimitMs > 0)
    deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeLimitMs);
}

bool World::Impl::CheckClock() {
  iClockCountdown = 256;
  if (!bClockRunning || iTimeLimitMs <= 0) return false;
  if (std::chrono::steady_clock::now() >= deadline) bTimedOut = true;
  return bTimedOut;
}

bool World::Impl::RefusesMemory(size_t iSize) {
  if (!bClockRunning || iTimeLimitMs <= 0) return false;
  if (!bTimedOut) {
    // A clock read costs about as much as a small allocation: a large block, which means long
    // native work, reads it each time, small ones every so often.
    if (iSize < 4096 && --iMemoryCountdown > 0) return false;
    iMemoryCountdown = 64;
    if (!CheckClock()) return false;
  }
  if (!RefusesMemoryNow()) return false;
  // Whatever the refusal ends, the script's next instruction is stopped at once.
  zor_duk_interrupt_soon(pCtx);
  return true;
}

bool World::Impl::RefusesMemoryNow() const {
  return bClockRunning && bTimedOut && iHostWork == 0 && pCtx && !zor_duk_is_raising_error(pCtx);
}

std::string World::Impl::TimeLimitText() const {
  char text[64];
  std::snprintf(text, sizeof text, TimeLimitFormat, iTimeLimitMs);
  return text;
}

void World::Impl::Fail(const std::string& iText) {
  ZOR_ERROR(iText);
  lastError = ZorUnicodeString(iText);
}

void World::Impl::WriteLine(const char* iText, size_t iLength) {
  try {
    if (output) {
      output(ZorUnicodeString(std::string(iText, iLength)));
    } else {
      std::fwrite(iText, 1, iLength, stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    }
  } catch (...) {
    ZOR_ERROR("print: the script output failed");
  }
}

// --- engine callbacks ----------------------------------------------------------------------

World::Impl* detail::Kernel::ImplOf(duk_context* ipCtx) {
  return static_cast<World::Impl*>(zor_duk_heap_udata(ipCtx));
}

void detail::Kernel::OnFatal(void* ipData, const char* iMessage) {
  World::Impl* world = static_cast<World::Impl*>(ipData);
  world->bDead = true;
  world->Fail(std::string("script kernel: fatal engine error: ") + (iMessage ? iMessage : ""));
  if (world->pRecovery) std::longjmp(*world->pRecovery, 1);
  // Every entry into the engine sets a recovery point, so this is never reached; Duktape
  // must not get control back from its fatal handler.
  std::abort();
}

// Duktape.errThrow: notes the script code nearest to every throw, for values that carry no
// location of their own. The thrown value passes unchanged.
duk_ret_t detail::Kernel::OnThrow(duk_context* ipCtx) {
  World::Impl* world = ImplOf(ipCtx);
  world->iThrowLine = 0;
  world->sThrowFile.clear();
  // Entry -1 is this function; a throw from a native function (JSON.parse) has its caller
  // further down. The depth searched is bounded: deep native nesting is not worth the time.
  for (duk_int_t level = -2; level >= -16; --level) {
    duk_inspect_callstack_entry(ipCtx, level);
    if (!duk_is_object(ipCtx, -1)) {
      duk_pop(ipCtx);
      break;
    }
    duk_get_prop_string(ipCtx, -1, "lineNumber");
    int line = duk_get_int_default(ipCtx, -1, 0);
    duk_pop(ipCtx);
    if (line > 0) {
      world->iThrowLine = line;
      duk_get_prop_string(ipCtx, -1, "function");
      duk_get_prop_string(ipCtx, -1, "fileName");
      duk_size_t length = 0;
      const char* file = duk_get_lstring(ipCtx, -1, &length);
      if (file) world->sThrowFile.assign(file, length);
      duk_pop_3(ipCtx);
      break;
    }
    duk_pop(ipCtx);
  }
  duk_dup(ipCtx, 0);
  return 1;
}

// Throws to the script; the engine's declarations do not say it never returns.
duk_ret_t detail::Kernel::ThrowTimeUp(duk_context* ipCtx, int iLimitMs) {
  duk_error_raw(ipCtx, DUK_ERR_RANGE_ERROR, nullptr, 0, World::Impl::TimeLimitFormat, iLimitMs);
  return 0;
}

// print(...): one line of the arguments' texts joined by a space. Only trivially destructible
// locals live here: the engine may throw (a failing toString, no memory) from any call.
duk_ret_t detail::Kernel::Print(duk_context* ipCtx) {
  World::Impl* world = ImplOf(ipCtx);
  if (world->TimeIsUp()) return ThrowTimeUp(ipCtx, world->iTimeLimitMs);
  duk_idx_t count = duk_get_top(ipCtx);
  duk_push_string(ipCtx, " ");
  duk_insert(ipCtx, 0);
  duk_join(ipCtx, count);
  duk_size_t length = 0;
  const char* line = duk_get_lstring(ipCtx, -1, &length);
  world->WriteLine(line, length);
  return 0;
}

// --- World ---------------------------------------------------------------------------------

World::World() : _pImpl(std::make_unique<Impl>(this)) {
  Impl& world = *_pImpl;
  world.pCtx = duk_create_heap(&DukAlloc, &DukRealloc, &DukFree, &world, &detail::Kernel::OnFatal);
  if (!world.pCtx) {
    ZOR_ERROR("script kernel: cannot create a Duktape heap");
    return;
  }
  world.Protected(&SetUpGlobals, nullptr, 0, "script kernel set-up");
}

World::~World() {
  Impl& world = *_pImpl;
  if (world.pCtx && !world.bDead) {
    // Finalizers run here and may still call host functions, on a clock of their own.
    world.StartClock();
    world.Enter([&world] {
      duk_destroy_heap(world.pCtx);
      return true;
    });
  }
  world.pCtx = nullptr;
  world.ReleaseValuesFrom(0);
  world.DropPools();
  for (auto& entry : world.lModules) detail::Kernel::DeleteModule(entry.second);
  world.lModules.clear();
  // After a fatal error the heap was left as it was; its blocks go without the engine.
  world.memory.FreeAll();
}

bool World::IsUsable() const {
  return _pImpl->pCtx && !_pImpl->bDead;
}

void World::SetMemoryLimit(size_t iBytes) {
  _pImpl->memory.SetLimit(iBytes);
}

size_t World::GetMemoryLimit() const {
  return _pImpl->memory.Limit();
}

size_t World::GetMemoryUsed() const {
  return _pImpl->memory.Used();
}

void World::SetTimeLimit(int iMilliseconds) {
  _pImpl->iTimeLimitMs = iMilliseconds > 0 ? iMilliseconds : 0;
}

int World::GetTimeLimit() const {
  return _pImpl->iTimeLimitMs;
}

void World::SetOutput(std::function<void(const ZorUnicodeString&)> iWriter) {
  _pImpl->output = std::move(iWriter);
}

const ZorUnicodeString& World::LastError() const {
  return _pImpl->lastError;
}

bool World::RunString(const ZorUnicodeString& iSource, const ZorUnicodeString& iFileName) {
  Impl& world = *_pImpl;
  const std::string& fileName = iFileName.Std();
  if (!world.IsUsable(("cannot run " + fileName).c_str())) return false;
  world.lastError.Reset();
  // A run from inside a host call belongs to the run that made the call, and to its clock.
  bool outermost = world.iDepth == 0;
  if (outermost) world.StartClock();
  world.sThrowFile.clear();
  world.iThrowLine = 0;
  RunData data{&iSource.Std(), &fileName, &world};
  Impl::CallState saved = world.SaveCalls();
  bool ok = world.Enter([&world, &data, &fileName] {
    duk_context* ctx = world.Context();
    if (!duk_check_stack(ctx, 4)) {
      world.Fail(fileName + ": the script value stack is full");
      return false;
    }
    if (duk_safe_call(ctx, &RunBody, &data, 0, 1) == DUK_EXEC_SUCCESS) {
      duk_pop(ctx);
      return true;
    }
    std::string report = DescribeError(world, ctx, fileName);
    duk_pop(ctx);
    world.Fail(report);
    return false;
  });
  // A host call the engine unwound by an error never ended itself.
  world.RestoreCalls(saved);
  if (outermost) world.StopClock();
  return ok;
}

bool World::RunFile(const ZorUnicodeString& iPath) {
  // Only a regular file is a script: a FIFO or device would hang or never end.
  zor::files::ReadResult read = zor::files::ReadRegularFile(iPath.ConvertToChar());
  if (!read.Ok()) {
    _pImpl->Fail("cannot read script file '" + iPath.Std() + "'");
    return false;
  }
  std::string content = std::move(read.bytes);
  return RunString(ZorUnicodeString(std::move(content)), iPath);
}

bool World::CheckModuleDescriptor(const ModuleDescriptor* ipDescriptor, const char* iModuleName) {
  std::string problem = DescriptorProblem(ipDescriptor, iModuleName);
  if (problem.empty()) return true;
  ZOR_ERROR(problem);
  return false;
}

bool World::LoadModule(void* ipLibrary, const char* iModuleName) {
  Impl& world = *_pImpl;
  std::string module = iModuleName ? iModuleName : "";
  if (module.empty()) {
    world.Fail("script module without a name");
    return false;
  }
  if (!ipLibrary) {
    world.Fail("script module '" + module + "': no library");
    return false;
  }
  std::string symbol = module + "_get";
  dlerror();
  void* entry = dlsym(ipLibrary, symbol.c_str());
  if (!entry) {
    world.Fail("script module '" + module + "': the library has no " + symbol);
    return false;
  }
  ModuleGetFunction get = reinterpret_cast<ModuleGetFunction>(entry);
  return InitModule(get(), iModuleName, ipLibrary);
}

bool World::InitModule(const ModuleDescriptor* ipDescriptor, const char* iModuleName,
                       void* ipLibrary) {
  Impl& world = *_pImpl;
  std::string problem = DescriptorProblem(ipDescriptor, iModuleName);
  if (!problem.empty()) {
    world.Fail(problem);
    return false;
  }
  std::string module = iModuleName;
  if (!world.IsUsable(("cannot initialise script module '" + module + "'").c_str())) return false;
  bool ok = false;
  try {
    ok = ipDescriptor->init(this, ipLibrary, const_cast<ModuleDescriptor*>(ipDescriptor), nullptr);
  } catch (...) {
    world.Fail("script module '" + module + "': initialisation failed with an exception");
    return false;
  }
  if (!ok) {
    world.Fail("script module '" + module + "': initialisation failed");
    return false;
  }
  world.lastError.Reset();
  return true;
}

Module* World::GetModule(const char* iModuleName, void* ipLibrary, void* ipDescriptor,
                         void* ipReserved) {
  (void)ipDescriptor;
  (void)ipReserved;
  std::string name = iModuleName ? iModuleName : "";
  if (name.empty()) {
    ZOR_ERROR("script module without a name");
    return nullptr;
  }
  auto found = _pImpl->lModules.find(name);
  if (found != _pImpl->lModules.end()) return found->second;
  Module* module = detail::Kernel::NewModule(this, name, ipLibrary);
  _pImpl->lModules.emplace(name, module);
  return module;
}

Module* World::FindModule(const char* iModuleName) const {
  auto found = _pImpl->lModules.find(iModuleName ? iModuleName : "");
  return found == _pImpl->lModules.end() ? nullptr : found->second;
}

duk_context* WorldTestAccess::Context(World& iWorld) {
  return iWorld._pImpl->pCtx;
}

size_t WorldTestAccess::LiveValueCount(World& iWorld) {
  const World::Impl& world = *iWorld._pImpl;
  return world.lValues.size() + world.lScalarArguments.iUsed + world.lStringArguments.iUsed;
}

}  // namespace ES

// The engine's execution-timeout hook, called with the heap's data (the world) every 16 K
// instructions, every 16 K steps of a regular expression match, and before the next
// instruction once an allocation was refused. Once the run's time is up it keeps answering
// true, so a script that catches the timeout error is stopped again at once instead of
// looping on.
extern "C" int zor_duk_exec_timeout_check(void* ipHeapData) {
  auto* world = static_cast<ES::World::Impl*>(ipHeapData);
  if (!world || !world->bClockRunning) return 0;
  return world->bTimedOut || world->CheckClock() ? 1 : 0;
}

// Asked by the engine before it collects garbage to retry an allocation that failed: one the
// kernel refused because the time is up is not retried (ten collections of a large heap take
// seconds).
extern "C" int zor_duk_refuses_memory(void* ipHeapData) {
  auto* world = static_cast<ES::World::Impl*>(ipHeapData);
  return world && world->RefusesMemoryNow() ? 1 : 0;
}

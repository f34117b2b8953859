// Script modules, their namespaces, and the trampoline through which scripts call the host
// functions they registered.

#include "ES/ESNamespace.h"

#include <cstring>
#include <exception>

#include "ESDuktapeInternals.h"
#include "ESKernel.h"
#include "ZorCheck.h"

namespace ES {

using detail::Kernel;

namespace {

// Magic numbers of Duktape functions are 16 bits wide and name the registered function.
constexpr size_t MaxFunctions = 0x7FFF;

bool IsResultType(const char* iType) {
  static const char* const types[] = {"ES::Value*", "ES::String*", "ES::Object*", "ES::Array*"};
  if (!iType) return false;
  for (const char* type : types)
    if (!std::strcmp(type, iType)) return true;
  return false;
}

struct DefineOp {
  const std::string* pName;
  int index;
  bool clash;
};

duk_ret_t DefineBody(duk_context* ipCtx, void* ipData) {
  DefineOp* op = static_cast<DefineOp*>(ipData);
  duk_push_global_object(ipCtx);
  if (duk_has_prop_lstring(ipCtx, -1, op->pName->data(), op->pName->size())) {
    op->clash = true;
    return 0;
  }
  duk_push_c_function(ipCtx, &Kernel::CallHost, DUK_VARARGS);
  duk_set_magic(ipCtx, -1, op->index);
  duk_put_prop_lstring(ipCtx, -2, op->pName->data(), op->pName->size());
  return 0;
}

// Calls a registered function with the call's arguments. Host code runs here, in a frame of
// its own, so that its objects are gone before the trampoline goes back to the engine.
Value* Invoke(World::Impl& ioWorld, duk_context* ipCtx, int iIndex, int iCount) {
  if (iIndex < 0 || iIndex >= static_cast<int>(ioWorld.lFunctions.size())) {
    ioWorld.sCallError = "unknown host function";
    return nullptr;
  }
  FunctionPtr function = ioWorld.lFunctions[iIndex].function;
  ArgumentsArray arguments(ioWorld, ipCtx, iCount);
  try {
    Value* result = function(arguments);
    if (result != &arguments) return result;
    // The arguments themselves: they go with this frame, so the script gets a copy.
    HostArray* copy = ioWorld.NewArray();
    for (int i = 0; i < arguments.Length(); ++i) copy->Set(i, arguments.Get(i));
    return copy;
  } catch (const std::exception& e) {
    ioWorld.sCallError = ioWorld.lFunctions[iIndex].name + ": host function failed: " + e.what();
  } catch (...) {
    ioWorld.sCallError = ioWorld.lFunctions[iIndex].name + ": host function failed";
  }
  return nullptr;
}

duk_ret_t ThrowCallError(duk_context* ipCtx, World::Impl& ioWorld) {
  duk_push_error_object_raw(ipCtx, DUK_ERR_ERROR, nullptr, 0, "%s", ioWorld.sCallError.c_str());
  ioWorld.sCallError.clear();
  return duk_throw(ipCtx);
}

}  // namespace

// Every registered function is this one Duktape function; its magic names the host function.
// Only trivially destructible locals live here: pushing the result may throw when the heap is
// out of memory, and then the entry that catches the error ends the call.
duk_ret_t Kernel::CallHost(duk_context* ipCtx) {
  int index = 0;
  int count = 0;
  World::Impl* world = static_cast<World::Impl*>(zor_duk_native_call(ipCtx, &index, &count));
  if (world->TimeIsUp()) return ThrowTimeUp(ipCtx, world->iTimeLimitMs);
  World::Impl::CallState saved = world->BeginCall(ipCtx);
  Value* result = Invoke(*world, ipCtx, index, count);
  if (!world->sCallError.empty()) {
    world->EndCall(saved);
    return ThrowCallError(ipCtx, *world);
  }
  // A text of this world, the common answer, is pushed here; Push sorts out everything else.
  if (result && result->_iKind == KindHostString && result->_pWorld == world->pWorld) {
    const HostString* text = static_cast<const HostString*>(result);
    duk_push_lstring(ipCtx, text->Data(), text->Size());
  } else {
    Push(*world, ipCtx, result, 0);
  }
  world->EndCall(saved);
  return 1;
}

Module* Kernel::NewModule(World* ipWorld, const std::string& iName, void* ipLibrary) {
  return new Module(ipWorld, iName, ipLibrary);
}

void Kernel::DeleteModule(Module* ipModule) {
  delete ipModule;
}

// --- Module --------------------------------------------------------------------------------

Module::Module(World* ipWorld, std::string iName, void* ipLibrary)
    : _sName(iName), _pLibrary(ipLibrary), _namespace(ipWorld, std::move(iName)) {}

Module::~Module() = default;

// --- Namespace -----------------------------------------------------------------------------

Namespace::Namespace(World* ipWorld, std::string iModuleName)
    : _pWorld(ipWorld), _sModuleName(std::move(iModuleName)) {}

Namespace::~Namespace() = default;

const FunctionRecord* Namespace::Find(const std::string& iName) const {
  for (const FunctionRecord& record : _lFunctions)
    if (record.name == iName) return &record;
  return nullptr;
}

bool Namespace::AddFunction(const char* iResultType, const char* iName, FunctionPtr iFunction,
                            const char* iParamType) {
  World::Impl& world = Kernel::ImplOf(_pWorld);
  std::string name = iName ? iName : "";
  std::string module = "module '" + _sModuleName + "'";
  if (name.empty()) {
    ZOR_ERROR("script function without a name in " + module);
    return false;
  }
  std::string function = "script function '" + name + "' of " + module;
  if (iFunction.IsNull()) {
    ZOR_ERROR(function + " has no implementation");
    return false;
  }
  if (!iParamType || std::strcmp(iParamType, "ES::Array&")) {
    ZOR_ERROR(function + ": parameter type '" + (iParamType ? iParamType : "") +
              "', expected 'ES::Array&'");
    return false;
  }
  if (!IsResultType(iResultType)) {
    ZOR_ERROR(function + ": result type '" + (iResultType ? iResultType : "") +
              "' is no script value pointer");
    return false;
  }
  for (const World::Impl::Registered& registered : world.lFunctions) {
    if (registered.name == name) {
      ZOR_ERROR(function + ": the name is taken by module '" + registered.moduleName + "'");
      return false;
    }
  }
  if (world.lFunctions.size() >= MaxFunctions) {
    ZOR_ERROR(function + ": too many script functions in one world");
    return false;
  }
  world.lFunctions.push_back({iFunction, name, _sModuleName, false});
  FunctionRecord record;
  record.resultType = iResultType;
  record.name = name;
  record.function = iFunction;
  record.paramType = iParamType;
  _lFunctions.push_back(std::move(record));
  return true;
}

bool Namespace::Commit() {
  World::Impl& world = Kernel::ImplOf(_pWorld);
  bool all = true;
  for (FunctionRecord& record : _lFunctions) {
    if (record.committed) continue;
    int index = -1;
    for (size_t i = 0; i < world.lFunctions.size(); ++i)
      if (world.lFunctions[i].name == record.name) index = static_cast<int>(i);
    if (index < 0) {
      all = false;
      continue;
    }
    DefineOp op{&record.name, index, false};
    if (!world.Protected(&DefineBody, &op, 0, "committing script functions")) {
      all = false;
      continue;
    }
    if (op.clash) {
      ZOR_ERROR("script function '" + record.name + "' of module '" + _sModuleName +
                "' would replace the script global of that name");
      all = false;
      continue;
    }
    record.committed = true;
    world.lFunctions[index].committed = true;
  }
  return all;
}

}  // namespace ES

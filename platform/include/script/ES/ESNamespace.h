#pragma once

// How a script module offers its functions: it asks the world for its module object, takes the
// module's namespace, adds its functions and commits them. Committed functions are global
// functions of every script of the world.

#include <string>
#include <vector>

#include "ES/ESFunctionPtr.h"
#include "ZorExport.h"

namespace ES {

class Module;
class World;
namespace detail {
struct Kernel;
}

// One added function, as it was declared.
struct FunctionRecord {
  std::string resultType;  // "ES::String*", "ES::Array*", "ES::Object*" or "ES::Value*"
  // The name scripts call it by.
  std::string name;
  // The function to call.
  FunctionPtr function;
  std::string paramType;  // "ES::Array&"
  // Whether Commit made it a global function.
  bool committed = false;
};

// The functions one script module offers to the scripts of a world.
class ZOR_EXPORT Namespace {
 public:
  Namespace(const Namespace&) = delete;
  Namespace& operator=(const Namespace&) = delete;

  // The module the namespace belongs to.
  const std::string& GetModuleName() const { return _sModuleName; }

  // Records a function for the next Commit. Refused (reported, false): no name, a null
  // function, a parameter type other than "ES::Array&", a result type that is no kernel value
  // pointer, a name another function of the world already has.
  bool AddFunction(const char* iResultType, const char* iName, FunctionPtr iFunction,
                   const char* iParamType);

  // Makes every added function not yet committed a global function of the world's scripts.
  // A name that already means something else to scripts (a built-in, a script's own global) is
  // reported and left alone. False when any function was left out.
  bool Commit();

  // Every function added, committed or not, in the order added.
  const std::vector<FunctionRecord>& GetFunctions() const { return _lFunctions; }
  // Null when the namespace has no function of that name.
  const FunctionRecord* Find(const std::string& iName) const;

 private:
  friend class Module;
  Namespace(World* ipWorld, std::string iModuleName);
  ~Namespace();

  World* _pWorld;  // owns this namespace
  std::string _sModuleName;
  std::vector<FunctionRecord> _lFunctions;
};

// What the world keeps for one script module.
class ZOR_EXPORT Module {
 public:
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The module's name.
  const std::string& GetName() const { return _sName; }
  // Where the module adds its functions.
  Namespace* GetNamespace() { return &_namespace; }
  // The loaded library the module came from; null for a module initialised directly.
  void* GetLibrary() const { return _pLibrary; }

 private:
  friend struct detail::Kernel;
  Module(World* ipWorld, std::string iName, void* ipLibrary);
  ~Module();

  std::string _sName;
  void* _pLibrary;  // not owned
  Namespace _namespace;
};

}  // namespace ES

#pragma once

// A host function that scripts call by name. It receives the call's arguments as one array
// (element i is the script's argument i) and answers a new value of the world, or null for a
// script null. It may be declared to return any of the value kinds; the kernel sees a value.

#include "ES/ESValue.h"
#include "ZorExport.h"

namespace ES {

class ZOR_EXPORT FunctionPtr {
 public:
  // The four shapes a host function may have, one for each kind of value it answers.
  typedef Value* (*ValueFunction)(Array& iArgs);
  typedef String* (*StringFunction)(Array& iArgs);
  typedef Object* (*ObjectFunction)(Array& iArgs);
  typedef Array* (*ArrayFunction)(Array& iArgs);

  // A pointer to no function, or to a function of one of the shapes above.
  FunctionPtr() = default;
  FunctionPtr(ValueFunction ipFunction) : _kind(ipFunction ? Kind::Value : Kind::None) {
    _f.value = ipFunction;
  }
  FunctionPtr(StringFunction ipFunction) : _kind(ipFunction ? Kind::String : Kind::None) {
    _f.string = ipFunction;
  }
  FunctionPtr(ObjectFunction ipFunction) : _kind(ipFunction ? Kind::Object : Kind::None) {
    _f.object = ipFunction;
  }
  FunctionPtr(ArrayFunction ipFunction) : _kind(ipFunction ? Kind::Array : Kind::None) {
    _f.array = ipFunction;
  }

  // True for a pointer to no function.
  bool IsNull() const { return _kind == Kind::None; }

  // Calls the function; a null function answers null.
  Value* operator()(Array& iArgs) const {
    switch (_kind) {
      case Kind::Value:
        return _f.value(iArgs);
      case Kind::String:
        return _f.string(iArgs);
      case Kind::Object:
        return _f.object(iArgs);
      case Kind::Array:
        return _f.array(iArgs);
      case Kind::None:
        break;
    }
    return nullptr;
  }

  friend bool operator==(const FunctionPtr& a, const FunctionPtr& b) {
    if (a._kind != b._kind) return false;
    switch (a._kind) {
      case Kind::Value:
        return a._f.value == b._f.value;
      case Kind::String:
        return a._f.string == b._f.string;
      case Kind::Object:
        return a._f.object == b._f.object;
      case Kind::Array:
        return a._f.array == b._f.array;
      case Kind::None:
        break;
    }
    return true;
  }
  friend bool operator!=(const FunctionPtr& a, const FunctionPtr& b) { return !(a == b); }

 private:
  // Each pointer is called through its own type: calling through a cast would be undefined.
  enum class Kind : unsigned char { None, Value, String, Object, Array };
  Kind _kind = Kind::None;
  union {
    ValueFunction value;
    StringFunction string;
    ObjectFunction object;
    ArrayFunction array;
  } _f{};
};

}  // namespace ES

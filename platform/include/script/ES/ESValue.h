#pragma once

// Script values as host code sees them.
//
// Every value is made by a world and owned by it: a value made while a script calls a host
// function is freed when that call hands its result back to the script; a value made outside
// any call lives until the world goes. So a host function never deletes what it gets or makes,
// and never keeps a value past its own call.
//
// No operation throws or fails towards the caller: a value that cannot be read answers an
// unvalued value (IsValued() false), and a failed script operation is reported through the
// check facility.

#include <cstddef>
#include <cstring>

#include "ZorExport.h"
#include "ZorUnicodeString.h"

namespace ES {

class Array;
class World;
namespace detail {
struct Kernel;
}

enum class Type { Undefined, Null, Boolean, Number, String, Object, Array };

// A script value: undefined, null, a boolean, a number, a string, an object or an array.
class ZOR_EXPORT Value {
 public:
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  // The kind of value, as the script sees it.
  Type GetType() const { return _type; }
  // True for a value that is neither undefined nor null. An array cast from a value that is no
  // array is not valued either.
  bool IsValued() const { return _type != Type::Undefined && _type != Type::Null; }
  // Tests of the kind of value, one each.
  bool IsUndefined() const { return _type == Type::Undefined; }
  bool IsNull() const { return _type == Type::Null; }
  bool IsBoolean() const { return _type == Type::Boolean; }
  bool IsNumber() const { return _type == Type::Number; }
  bool IsString() const { return _type == Type::String; }
  // Arrays and functions are objects too.
  bool IsObject() const { return _type == Type::Object || _type == Type::Array; }
  // True for an array.
  bool IsArray() const { return _type == Type::Array; }

  // The script's own conversions: 2 gives "2", null gives "null", [1, "a"] gives "1,a".
  // An object whose toString fails gives the empty text, and the failure is reported.
  virtual ZorUnicodeString ToString() const = 0;
  // The script's ToNumber; NaN where the script would get NaN.
  virtual double ToNumber() const = 0;

  // Null for the shared unvalued value.
  World* GetWorld() const { return _pWorld; }

 protected:
  Value(World* ipWorld, Type iType, int iKind);
  // For the kernel, which knows how many host calls are running: made on every call.
  Value(World* ipWorld, Type iType, int iKind, int iDepth)
      : _pWorld(ipWorld), _type(iType), _iKind(iKind), _iDepth(iDepth) {}
  // Inline: the kernel makes and drops an argument array on every call.
  virtual ~Value() = default;

 private:
  friend struct detail::Kernel;
  World* _pWorld;  // not owned; owns this value
  Type _type;
  int _iKind;   // which kernel class this is
  int _iDepth;  // how many host calls were running when it was made
};

// A script string.
class ZOR_EXPORT String : public Value {
 public:
  // A new string of the world. Null world: reported, and null (a script null if returned).
  static String* NewPtr(World* ipWorld, const ZorUnicodeString& iText);
  // The same from UTF-8 text; null text gives the empty string. Inline, so that the length of
  // a literal is known where it is written.
  static String* NewPtr(World* ipWorld, const char* iUtf8) {
    return NewPtr(ipWorld, iUtf8, iUtf8 ? std::strlen(iUtf8) : 0);
  }
  // The same from iLength bytes of UTF-8 text, zero bytes included.
  static String* NewPtr(World* ipWorld, const char* iUtf8, size_t iLength);

 protected:
  using Value::Value;
};

// Property access by index or name. Reads of missing properties answer an unvalued value;
// writes answer false when refused (reported).
class ZOR_EXPORT Object : public Value {
 public:
  // The value itself when it is an object (arrays and functions too); otherwise (and for null)
  // the shared unvalued array. Never null.
  static Object* Cast(Value* ipValue);

  // The own enumerable property names as an array of strings, array indexes first in ascending
  // order, then the other names in the order they were made.
  virtual Array* GetOwnPropertyNames() = 0;

  // The property at that index or of that name; an unvalued value when missing. Each overload reads
  // one property.
  virtual Value* Get(int iIndex) = 0;
  virtual Value* Get(const ZorUnicodeString& iName) = 0;
  // By a name that is itself a value, such as an entry of GetOwnPropertyNames.
  Value* Get(const Value& iName) { return Get(iName.ToString()); }

  // Writes a text or a value at that index or name; each overload writes one property.
  virtual bool Set(int iIndex, const ZorUnicodeString& iText) = 0;
  // A null value stores null.
  virtual bool Set(int iIndex, Value* ipValue) = 0;
  virtual bool Set(const ZorUnicodeString& iName, const ZorUnicodeString& iText) = 0;
  virtual bool Set(const ZorUnicodeString& iName, Value* ipValue) = 0;

 protected:
  using Value::Value;
};

// A script array.
class ZOR_EXPORT Array : public Object {
 public:
  // The value itself when it is an array; otherwise (and for null) the shared unvalued array,
  // which is empty and refuses writes. Never null.
  static Array* Cast(Value* ipValue);
  // A new empty array of the world. Null world: reported, and the shared unvalued array.
  static Array* NewPtr(World* ipWorld);

  // The number of elements.
  virtual int Length() const = 0;

 protected:
  using Object::Object;
};

}  // namespace ES

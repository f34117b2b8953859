// The value classes behind ES::Value, ES::String, ES::Object and ES::Array, and their
// conversion to and from Duktape values.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ESDuktapeInternals.h"
#include "ESKernel.h"
#include "ZorCheck.h"

namespace ES {

using detail::Kernel;

namespace {

// Deeper host arrays are not followed: only a host array that holds itself gets this far.
constexpr int MaxNesting = 64;

// The shared unvalued value: undefined, and an empty array that refuses writes.
class UnvaluedArray : public Array {
 public:
  // It has no world, so Kernel::Push skips its check for values of another world and goes by the
  // kind alone.
  UnvaluedArray() : Array(nullptr, Type::Undefined, KindUnvalued) {}
  ZorUnicodeString ToString() const override { return ZorUnicodeString("undefined"); }
  double ToNumber() const override { return NAN; }
  // The result has length 0, so a loop over the names ends at once.
  Array* GetOwnPropertyNames() override { return this; }
  // Returning itself lets a chain of reads such as Get("a") then Get(0) run to its end without a
  // null check in between.
  Value* Get(int) override { return this; }
  Value* Get(const ZorUnicodeString&) override { return this; }
  bool Set(int, const ZorUnicodeString&) override { return Refuse(); }
  bool Set(int, Value*) override { return Refuse(); }
  bool Set(const ZorUnicodeString&, const ZorUnicodeString&) override { return Refuse(); }
  bool Set(const ZorUnicodeString&, Value*) override { return Refuse(); }
  int Length() const override { return 0; }

 private:
  static bool Refuse() {
    ZOR_ERROR("script value: cannot set a property of an unvalued value");
    return false;
  }
};

// Scripts format numbers their own way ("2", "0.1", "1e+21"); integers are the common case
// and are formatted here, anything else by the engine.
bool FormatIntegral(double iNumber, std::string& oText) {
  // NaN and the infinities are spelled here, so they get their text even without a world, where
  // NumberText has no engine to ask.
  if (std::isnan(iNumber)) {
    oText = "NaN";
    return true;
  }
  if (std::isinf(iNumber)) {
    oText = iNumber > 0 ? "Infinity" : "-Infinity";
    return true;
  }
  // The bound is 2^53; up to there a double holds integers exactly and scripts write them as plain
  // digits. 2.5 and 1e21 return false with oText untouched, which NumberText relies on.
  if (iNumber != std::floor(iNumber) || std::fabs(iNumber) > 9007199254740992.0) return false;
  // Without this case "%.0f" would write negative zero as "-0".
  if (iNumber == 0) {
    oText = "0";  // also for -0
    return true;
  }
  // The longest text is a sign, 16 digits and the terminator, 18 characters in all.
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", iNumber);
  oText = text;
  return true;
}

// Protected hands its body a single pointer, so input and output travel in this record. Each body
// reads only the fields it needs: slot, number or pText as input, number or pResult as output.
struct Conversion {
  duk_idx_t slot;
  double number;
  const std::string* pText;
  std::string* pResult;
};

// The text belongs to the engine value on the stack, so it is copied out before the body ends.
duk_ret_t NumberToStringBody(duk_context* ipCtx, void* ipData) {
  Conversion* data = static_cast<Conversion*>(ipData);
  duk_push_number(ipCtx, data->number);
  duk_size_t length = 0;
  const char* text = duk_to_lstring(ipCtx, -1, &length);
  data->pResult->assign(text, length);
  return 0;
}

// The engine applies the number rules of scripts: " 12 " gives 12, "0x10" gives 16 and "12px"
// gives NaN.
duk_ret_t TextToNumberBody(duk_context* ipCtx, void* ipData) {
  Conversion* data = static_cast<Conversion*>(ipData);
  duk_push_lstring(ipCtx, data->pText->data(), data->pText->size());
  data->number = duk_to_number(ipCtx, -1);
  return 0;
}

// The conversion replaces the stack value in place, so it works on a duplicate; otherwise the
// object in the slot would turn into its own text. It may run the object's toString, which may
// throw, hence the protected call.
duk_ret_t SlotToStringBody(duk_context* ipCtx, void* ipData) {
  Conversion* data = static_cast<Conversion*>(ipData);
  duk_dup(ipCtx, data->slot);
  duk_size_t length = 0;
  const char* text = duk_to_lstring(ipCtx, -1, &length);
  data->pResult->assign(text, length);
  return 0;
}

// As in SlotToStringBody, the duplicate keeps the object in its slot, and the conversion may run
// script code such as valueOf.
duk_ret_t SlotToNumberBody(duk_context* ipCtx, void* ipData) {
  Conversion* data = static_cast<Conversion*>(ipData);
  duk_dup(ipCtx, data->slot);
  data->number = duk_to_number(ipCtx, -1);
  return 0;
}

// Integers, NaN and the infinities need no engine. Another number gives an empty text when there
// is no world or when the engine fails before the result is assigned.
std::string NumberText(World::Impl* ipWorld, double iNumber) {
  std::string text;
  if (FormatIntegral(iNumber, text) || !ipWorld) return text;
  Conversion data{0, iNumber, nullptr, &text};
  ipWorld->Protected(&NumberToStringBody, &data, 0, "script value to text");
  return text;
}

// Number parsing is left to the engine, so without a world the answer is NaN even for a text like
// "12".
double TextNumber(World::Impl* ipWorld, const std::string& iText) {
  if (!ipWorld) return NAN;
  Conversion data{0, NAN, &iText, nullptr};
  if (!ipWorld->Protected(&TextToNumberBody, &data, 0, "script value to number")) return NAN;
  return data.number;
}

World::Impl* ImplOrNull(World* ipWorld) {
  return ipWorld ? &Kernel::ImplOf(ipWorld) : nullptr;
}

// Declared ahead because JoinElements and DatumText call each other for nested arrays.
std::string DatumText(World::Impl* ipWorld, const HostDatum& iDatum, int iNesting);

// Array.prototype.join(","): holes, undefined and null give empty texts.
std::string JoinElements(World::Impl* ipWorld, const std::vector<HostDatum>& iElements, int iLength,
                         int iNesting) {
  // Elements 1, undefined and "a" give "1,,a": the comma depends on the position alone, not on
  // whether the element has a text.
  std::string text;
  for (int i = 0; i < iLength; ++i) {
    if (i) text += ',';
    if (i < static_cast<int>(iElements.size())) text += DatumText(ipWorld, iElements[i], iNesting);
  }
  return text;
}

// Null gives an empty text here because it is an element of a join; on its own,
// HostScalar::ToString writes it as "null".
std::string DatumText(World::Impl* ipWorld, const HostDatum& iDatum, int iNesting) {
  switch (iDatum.type) {
    case Type::Undefined:
    case Type::Null:
      return std::string();
    case Type::Boolean:
      return iDatum.number ? "true" : "false";
    case Type::Number:
      return NumberText(ipWorld, iDatum.number);
    case Type::String:
      return iDatum.text;
    case Type::Object:
    case Type::Array:
      break;
  }
  if (!iDatum.pObject) return std::string();
  if (Kernel::KindOf(iDatum.pObject) == KindHostArray) {
    // HostArray::ToString starts at 0 and each array inside adds 1, so an array met at nesting 64
    // is reported and left empty. Without the limit, an array that holds itself would recurse
    // until the native stack ran out.
    if (iNesting >= MaxNesting) {
      ZOR_ERROR("script value to text: arrays nested too deep");
      return std::string();
    }
    const HostArray* array = static_cast<const HostArray*>(iDatum.pObject);
    return JoinElements(ipWorld, array->Elements(), array->Length(), iNesting + 1);
  }
  // Script objects are turned into text by the engine through their own ToString, which starts a
  // protected call of its own.
  return iDatum.pObject->ToString().Std();
}

}  // namespace

// Only the canonical spelling counts as an index: "12" gives 12, while "012", "-1" and "1.5" give
// -1 and stay ordinary names. Otherwise "012" and "12" would reach the same element, which they
// don't do in scripts.
int ESArrayIndexOf(const std::string& iName) {
  if (iName.empty() || iName.size() > 10) return -1;
  if (iName.size() > 1 && iName[0] == '0') return -1;
  // Ten digits can exceed an int but not a long long, so the range is checked once after the loop:
  // "2147483647" is an index, "2147483648" is a name.
  long long index = 0;
  for (char c : iName) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index <= 0x7FFFFFFF ? static_cast<int>(index) : -1;
}

// --- Value, String, Array -------------------------------------------------------------------

Value::Value(World* ipWorld, Type iType, int iKind)
    : _pWorld(ipWorld),
      _type(iType),
      _iKind(iKind),
      _iDepth(ipWorld ? Kernel::ImplOf(ipWorld).iDepth : 0) {}

// The size goes along with the bytes, so a text with a zero byte inside is not cut short. A null
// world gives null here, unlike Array::NewPtr.
String* String::NewPtr(World* ipWorld, const ZorUnicodeString& iText) {
  if (!ZOR_CHECK_PTR(ipWorld)) return nullptr;
  const std::string& text = iText.Std();
  return Kernel::ImplOf(ipWorld).NewString(text.data(), text.size());
}

String* String::NewPtr(World* ipWorld, const char* iUtf8, size_t iLength) {
  if (!ZOR_CHECK_PTR(ipWorld)) return nullptr;
  // A null text counts as empty whatever length came with it, so NewString gets a valid pointer.
  if (!iUtf8) iLength = 0;
  return Kernel::ImplOf(ipWorld).NewString(iUtf8 ? iUtf8 : "", iLength);
}

// A null world gives the unvalued array instead of null: the caller can still use the pointer, but
// its writes are refused.
Array* Array::NewPtr(World* ipWorld) {
  if (!ZOR_CHECK_PTR(ipWorld)) return Kernel::Unvalued();
  return Kernel::ImplOf(ipWorld).NewArray();
}

// The result is never null. A null pointer or a value that is no object gives the unvalued value,
// on which reads and refused writes still work.
Object* Object::Cast(Value* ipValue) {
  if (ipValue && ipValue->IsObject()) return static_cast<Object*>(ipValue);
  return Kernel::Unvalued();
}

Array* Array::Cast(Value* ipValue) {
  if (ipValue && ipValue->GetType() == Type::Array) return static_cast<Array*>(ipValue);
  return Kernel::Unvalued();
}

// One object, made on first use, serves all worlds. It can be shared because it refuses writes,
// and it is not on any world's lValues, so ReleaseValuesFrom does not delete it.
Array* Kernel::Unvalued() {
  static UnvaluedArray unvalued;
  return &unvalued;
}

// --- host values ---------------------------------------------------------------------------

HostString* World::Impl::MakeString(const char* iText, size_t iLength) {
  // The current call depth is stored in the string, and lValues holds it until ReleaseValuesFrom
  // takes it off.
  HostString* string = new HostString(pWorld, iDepth, iText, iLength);
  lValues.push_back(string);
  return string;
}

HostArray* World::Impl::NewArray() {
  HostArray* array;
  if (lFreeArrays.IsEmpty()) {
    array = new HostArray(pWorld);
  } else {
    array = lFreeArrays.Take();
    // A recycled array still carries the depth of the call that used it before. CanKeep compares
    // depths, so the old one would let it accept or refuse the wrong objects. A new array gets its
    // depth in the Value constructor.
    Kernel::SetDepth(array, iDepth);
  }
  lValues.push_back(array);
  return array;
}

void World::Impl::ReleaseValuesFrom(size_t iMark) {
  // Newest first, each off the list before it goes.
  while (lValues.size() > iMark) {
    Value* value = lValues.back();
    lValues.pop_back();
    // In this switch, continue means the value went to a free list, and break means it is deleted
    // below. With a mark of 3 and five values on the list, the values at 4 and then 3 go, and the
    // first three stay.
    switch (Kernel::KindOf(value)) {
      case KindHostScalar:
        if (lFreeScalars.IsFull()) break;
        lFreeScalars.Give(static_cast<HostScalar*>(value));
        continue;
      case KindHostString:
        // A string with a large buffer is deleted rather than pooled, so that the free list does
        // not hold on to that memory.
        if (lFreeStrings.IsFull() || static_cast<HostString*>(value)->HoldsLargeBuffer()) break;
        lFreeStrings.Give(static_cast<HostString*>(value));
        continue;
      case KindHostArray:
        if (lFreeArrays.IsFull()) break;
        // Clearing comes before pooling because NewArray hands the array out again as it is.
        // Strings need no such step, as Reuse overwrites their text.
        static_cast<HostArray*>(value)->Clear();
        lFreeArrays.Give(static_cast<HostArray*>(value));
        continue;
      default:
        break;
    }
    Kernel::Delete(value);
  }
}

// Items from iSize upwards are deleted before the resize, since the list holds plain pointers and
// shrinking it would only drop them.
template <class T>
void ValueStack<T>::Trim(size_t iSize) {
  for (size_t i = iSize; i < lItems.size(); ++i) Kernel::Delete(lItems[i]);
  lItems.resize(iSize);
}
// Trim is defined in this source and not in a header, so its two item types are instantiated here
// for code elsewhere to link to.
template struct ValueStack<HostScalar>;
template struct ValueStack<HostString>;

// Values on the free lists have left lValues, so ReleaseValuesFrom no longer reaches them; they
// have to be deleted here.
void World::Impl::DropPools() {
  lScalarArguments.CutTo(0, 0);
  lStringArguments.CutTo(0, 0);
  while (!lFreeScalars.IsEmpty()) Kernel::Delete(lFreeScalars.Take());
  while (!lFreeStrings.IsEmpty()) Kernel::Delete(lFreeStrings.Take());
  while (!lFreeArrays.IsEmpty()) Kernel::Delete(lFreeArrays.Take());
}

ZorUnicodeString HostScalar::ToString() const {
  switch (GetType()) {
    case Type::Null:
      return ZorUnicodeString("null");
    case Type::Boolean:
      return ZorUnicodeString(_dNumber ? "true" : "false");
    case Type::Number:
      return ZorUnicodeString(NumberText(ImplOrNull(GetWorld()), _dNumber));
    default:
      return ZorUnicodeString("undefined");
  }
}

HostString::HostString(World* ipWorld, int iDepth, const char* iText, size_t iLength)
    : String(ipWorld, Type::String, KindHostString, iDepth), _pText(_aSmall), _pBuffer(_aSmall) {
  // Both pointers must be set before this call: Grow compares _pBuffer with _aSmall to decide
  // whether there is a buffer to delete.
  Reuse(iText, iLength, iDepth);
}

HostString::~HostString() {
  // The destructor goes by _pBuffer and not by _pText: only a buffer that is not the built-in
  // _aSmall came from new.
  if (_pBuffer != _aSmall) delete[] _pBuffer;
}

// The old text is not kept: Reuse writes the new one.
void HostString::Grow(size_t iLength) {
  // At least doubling keeps repeated growth cheap: a capacity of 64 becomes 128 for 65 bytes, and
  // 300 for 300 bytes. The new buffer is allocated before the old one goes, so a failed allocation
  // leaves the string as it was.
  size_t capacity = std::max(iLength, _iCapacity * 2);
  char* buffer = new char[capacity];
  if (_pBuffer != _aSmall) delete[] _pBuffer;
  _pBuffer = buffer;
  _pText = buffer;
  _iCapacity = capacity;
}

double HostString::ToNumber() const {
  return TextNumber(ImplOrNull(GetWorld()), Text());
}

HostArray::HostArray(World* ipWorld) : Array(ipWorld, Type::Array, KindHostArray) {}

ZorUnicodeString HostArray::ToString() const {
  return ZorUnicodeString(JoinElements(ImplOrNull(GetWorld()), _lElements, Length(), 0));
}

// Arrays become numbers by way of their text, as in scripts: an array holding just 7 gives 7, and
// one holding 1 and 2 gives "1,2" and so NaN.
double HostArray::ToNumber() const {
  return TextNumber(ImplOrNull(GetWorld()), ToString().Std());
}

Array* HostArray::GetOwnPropertyNames() {
  // Indexes come first, then the named properties in the order they were added. Elements 5,
  // undefined, 7 and a property x give "0", "2", "x"; the length is not listed.
  HostArray* names = Kernel::ImplOf(GetWorld()).NewArray();
  // An undefined element counts as a hole.
  for (int i = 0; i < Length(); ++i)
    if (_lElements[i].type != Type::Undefined) {
      HostDatum name;
      name.type = Type::String;
      name.text = std::to_string(i);
      names->_lElements.push_back(std::move(name));
    }
  for (const auto& named : _lNamed) {
    HostDatum name;
    name.type = Type::String;
    name.text = named.first;
    names->_lElements.push_back(std::move(name));
  }
  return names;
}

Value* HostArray::Get(int iIndex) {
  // A negative index is an ordinary name, as in scripts. ESArrayIndexOf rejects the minus sign, so
  // the overload for names does not call back here.
  if (iIndex < 0) return Get(ZorUnicodeString(std::to_string(iIndex)));
  if (iIndex >= Length()) return Kernel::Unvalued();
  // Numbers, booleans, null and texts come back as new values, so they don't change when the
  // element is overwritten later. An object comes back as the very pointer that was stored.
  return Kernel::ValueOf(Kernel::ImplOf(GetWorld()), _lElements[iIndex]);
}

Value* HostArray::Get(const ZorUnicodeString& iName) {
  // Names that spell an index go to the elements, so Get("3") and Get(3) agree, while "03" is
  // looked up among the named properties.
  int index = ESArrayIndexOf(iName.Std());
  if (index >= 0) return Get(index);
  World::Impl& world = Kernel::ImplOf(GetWorld());
  if (iName == "length") return world.NewScalar(Type::Number, Length());
  for (const auto& named : _lNamed)
    if (named.first == iName.Std()) return Kernel::ValueOf(world, named.second);
  return Kernel::Unvalued();
}

bool HostArray::Store(int iIndex, HostDatum iDatum) {
  if (iIndex < 0) return Store(std::to_string(iIndex), std::move(iDatum));
  // Elements are dense; a far index would make every hole before it.
  if (iIndex > Length() + 1000000) {
    ZOR_ERROR("script array: index " + std::to_string(iIndex) + " too far past the length " +
              std::to_string(Length()));
    return false;
  }
  // Storing at index 5 in an array of length 2 makes the length 6 and leaves 2 to 4 undefined,
  // which count as holes.
  if (iIndex >= Length()) _lElements.resize(static_cast<size_t>(iIndex) + 1);
  _lElements[iIndex] = std::move(iDatum);
  return true;
}

bool HostArray::Store(const std::string& iName, HostDatum iDatum) {
  // The same test as in Get decides where the value goes; if the two differed, a value stored by
  // name could not be found again.
  int index = ESArrayIndexOf(iName);
  if (index >= 0) return Store(index, std::move(iDatum));
  if (iName == "length") {
    ZOR_ERROR("script array: the length of a host array is not writable");
    return false;
  }
  // A known name keeps its place and gets the new value, so each name occurs once and the order of
  // first insertion stays.
  for (auto& named : _lNamed) {
    if (named.first == iName) {
      named.second = std::move(iDatum);
      return true;
    }
  }
  _lNamed.emplace_back(iName, std::move(iDatum));
  return true;
}

namespace {

HostDatum TextDatum(const ZorUnicodeString& iText) {
  HostDatum datum;
  datum.type = Type::String;
  datum.text = iText.Std();
  return datum;
}

}  // namespace

bool HostArray::Set(int iIndex, const ZorUnicodeString& iText) {
  return Store(iIndex, TextDatum(iText));
}

bool HostArray::Set(int iIndex, Value* ipValue) {
  // This check must come before the store: for an object the datum holds a bare pointer, which
  // would dangle if the object went before the array.
  if (!Kernel::CanKeep(ipValue, Kernel::DepthOf(this))) return false;
  return Store(iIndex, Kernel::DatumOf(ipValue));
}

bool HostArray::Set(const ZorUnicodeString& iName, const ZorUnicodeString& iText) {
  return Store(iName.Std(), TextDatum(iText));
}

bool HostArray::Set(const ZorUnicodeString& iName, Value* ipValue) {
  if (!Kernel::CanKeep(ipValue, Kernel::DepthOf(this))) return false;
  return Store(iName.Std(), Kernel::DatumOf(ipValue));
}

// --- script objects ------------------------------------------------------------------------

bool ScriptObjectBase::IsLive(World::Impl& iWorld) const {
  // A wrapper is only a stack index, so it holds good just while its own host call is the current
  // one. The serial tells two calls on the same context apart; without it, slot 0 of a later call
  // would pass for the old object.
  if (iWorld.pCallCtx == _pCtx && iWorld.iSerial == _iSerial && !iWorld.bDead) return true;
  ZOR_ERROR("script value: used after the host call it came with returned");
  return false;
}

namespace {

// One record serves the bodies below. The pointers refer to locals and arguments of the calling
// method, which stay alive until Protected returns; pNames and length carry results back.
struct PropertyOp {
  duk_idx_t slot;
  int index;  // -1: by name
  const std::string* pName;
  const HostDatum* pDatum;  // the value to write, or
  const Value* pValue;      // this one
  World::Impl* pWorld;
  HostArray* pNames;
  double length;
};

duk_ret_t GetBody(duk_context* ipCtx, void* ipData) {
  PropertyOp* op = static_cast<PropertyOp*>(ipData);
  if (op->index >= 0) {
    duk_get_prop_index(ipCtx, op->slot, static_cast<duk_uarridx_t>(op->index));
  } else {
    duk_get_prop_lstring(ipCtx, op->slot, op->pName->data(), op->pName->size());
  }
  // The value read stays on the stack. This matches the result count of 1 that the Get methods
  // pass to Protected, and Kernel::Adopt then takes it from the top.
  return 1;
}

duk_ret_t PutBody(duk_context* ipCtx, void* ipData) {
  PropertyOp* op = static_cast<PropertyOp*>(ipData);
  // The value goes on the stack first, because the put calls below take it from there. The slot
  // counts from the bottom of the frame, so the push does not shift it.
  if (op->pDatum) {
    Kernel::PushDatum(*op->pWorld, ipCtx, *op->pDatum, 0);
  } else {
    Kernel::Push(*op->pWorld, ipCtx, op->pValue, 0);
  }
  if (op->index >= 0) {
    duk_put_prop_index(ipCtx, op->slot, static_cast<duk_uarridx_t>(op->index));
  } else {
    duk_put_prop_lstring(ipCtx, op->slot, op->pName->data(), op->pName->size());
  }
  return 0;
}

// Own enumerable names, array indexes first in ascending order.
duk_ret_t KeysBody(duk_context* ipCtx, void* ipData) {
  PropertyOp* op = static_cast<PropertyOp*>(ipData);
  duk_enum(ipCtx, op->slot, DUK_ENUM_OWN_PROPERTIES_ONLY | DUK_ENUM_SORT_ARRAY_INDICES);
  int position = 0;
  while (duk_next(ipCtx, -1, 0)) {
    duk_size_t length = 0;
    const char* name = duk_to_lstring(ipCtx, -1, &length);
    // The temporary strings are gone at the end of this statement, so none is alive when the next
    // Duktape call might throw past it.
    op->pNames->Set(position++, ZorUnicodeString(std::string(name, length)));
    duk_pop(ipCtx);
  }
  duk_pop(ipCtx);
  return 0;
}

duk_ret_t LengthBody(duk_context* ipCtx, void* ipData) {
  PropertyOp* op = static_cast<PropertyOp*>(ipData);
  // Kept as a double because a script length can exceed an int; ScriptArray::Length cuts it down.
  op->length = static_cast<double>(duk_get_length(ipCtx, op->slot));
  return 0;
}

}  // namespace

template <class Base>
ScriptObjectOf<Base>::ScriptObjectOf(World* ipWorld, Type iType, int iKind, duk_context* ipCtx,
                                     duk_idx_t iSlot, unsigned iSerial)
    : Base(ipWorld, iType, iKind), ScriptObjectBase(ipCtx, iSlot, iSerial) {}

template <class Base>
ZorUnicodeString ScriptObjectOf<Base>::ToString() const {
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  std::string text;
  if (!IsLive(world)) return ZorUnicodeString();
  Conversion data{Slot(), 0, nullptr, &text};
  // A failed conversion gives an empty text, just as a wrapper that is no longer live does.
  if (!world.Protected(&SlotToStringBody, &data, 0, "script value to text")) text.clear();
  return ZorUnicodeString(std::move(text));
}

template <class Base>
double ScriptObjectOf<Base>::ToNumber() const {
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return NAN;
  Conversion data{Slot(), NAN, nullptr, nullptr};
  if (!world.Protected(&SlotToNumberBody, &data, 0, "script value to number")) return NAN;
  return data.number;
}

template <class Base>
Array* ScriptObjectOf<Base>::GetOwnPropertyNames() {
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return Kernel::Unvalued();
  // The names are copied into a host array, so they are a snapshot: properties the script adds
  // later do not appear in it.
  HostArray* names = world.NewArray();
  PropertyOp op{Slot(), -1, nullptr, nullptr, nullptr, &world, names, 0};
  if (!world.Protected(&KeysBody, &op, 0, "script property names")) return Kernel::Unvalued();
  return names;
}

template <class Base>
Value* ScriptObjectOf<Base>::Get(int iIndex) {
  if (iIndex < 0) return Get(ZorUnicodeString(std::to_string(iIndex)));
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return Kernel::Unvalued();
  PropertyOp op{Slot(), iIndex, nullptr, nullptr, nullptr, &world, nullptr, 0};
  // Even a read needs protection, since a property may be a getter that runs script code and
  // throws. The failure shows to the caller as the unvalued value.
  if (!world.Protected(&GetBody, &op, 1, "script property read")) return Kernel::Unvalued();
  return Kernel::Adopt(world, Ctx());
}

template <class Base>
Value* ScriptObjectOf<Base>::Get(const ZorUnicodeString& iName) {
  int index = ESArrayIndexOf(iName.Std());
  if (index >= 0) return Get(index);
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return Kernel::Unvalued();
  PropertyOp op{Slot(), -1, &iName.Std(), nullptr, nullptr, &world, nullptr, 0};
  if (!world.Protected(&GetBody, &op, 1, "script property read")) return Kernel::Unvalued();
  return Kernel::Adopt(world, Ctx());
}

template <class Base>
bool ScriptObjectOf<Base>::Set(int iIndex, const ZorUnicodeString& iText) {
  if (iIndex < 0) return Set(ZorUnicodeString(std::to_string(iIndex)), iText);
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return false;
  // The datum owns a text, so it is built here and not in PutBody: an engine error leaves that
  // body without running destructors, while this frame ends normally.
  HostDatum datum = TextDatum(iText);
  PropertyOp op{Slot(), iIndex, nullptr, &datum, nullptr, &world, nullptr, 0};
  return world.Protected(&PutBody, &op, 0, "script property write");
}

template <class Base>
bool ScriptObjectOf<Base>::Set(int iIndex, Value* ipValue) {
  if (iIndex < 0) return Set(ZorUnicodeString(std::to_string(iIndex)), ipValue);
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return false;
  // HostArray::Set asks CanKeep first, but here no pointer is kept. PutBody turns the value into
  // an engine value, and a host array is copied, so later changes to it do not reach the script.
  PropertyOp op{Slot(), iIndex, nullptr, nullptr, ipValue, &world, nullptr, 0};
  return world.Protected(&PutBody, &op, 0, "script property write");
}

template <class Base>
bool ScriptObjectOf<Base>::Set(const ZorUnicodeString& iName, const ZorUnicodeString& iText) {
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return false;
  HostDatum datum = TextDatum(iText);
  PropertyOp op{Slot(), -1, &iName.Std(), &datum, nullptr, &world, nullptr, 0};
  return world.Protected(&PutBody, &op, 0, "script property write");
}

template <class Base>
bool ScriptObjectOf<Base>::Set(const ZorUnicodeString& iName, Value* ipValue) {
  World::Impl& world = Kernel::ImplOf(this->GetWorld());
  if (!IsLive(world)) return false;
  PropertyOp op{Slot(), -1, &iName.Std(), nullptr, ipValue, &world, nullptr, 0};
  return world.Protected(&PutBody, &op, 0, "script property write");
}

// The member templates are defined in this source, so both bases are instantiated here: Object for
// script objects and Array for script arrays.
template class ScriptObjectOf<Object>;
template class ScriptObjectOf<Array>;

int ScriptArray::Length() const {
  World::Impl& world = Kernel::ImplOf(GetWorld());
  if (!IsLive(world)) return 0;
  PropertyOp op{Slot(), -1, nullptr, nullptr, nullptr, &world, nullptr, 0};
  if (!world.Protected(&LengthBody, &op, 0, "script array length")) return 0;
  // A script array can be longer than an int can tell, up to 4294967295, so the length is capped
  // before the cast, which would otherwise be undefined.
  return op.length > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(op.length);
}

// --- the argument array --------------------------------------------------------------------

ZorUnicodeString ArgumentsArray::ToString() const {
  std::string text;
  for (int i = 0; i < _iCount; ++i) {
    if (i) text += ',';
    // Get is not const because it makes a value in the world; the argument array itself does not
    // change.
    Value* element = const_cast<ArgumentsArray*>(this)->Get(i);
    if (element->IsValued()) text += element->ToString().Std();
  }
  return ZorUnicodeString(std::move(text));
}

double ArgumentsArray::ToNumber() const {
  return TextNumber(ImplOrNull(GetWorld()), ToString().Std());
}

Array* ArgumentsArray::GetOwnPropertyNames() {
  HostArray* names = Kernel::ImplOf(GetWorld()).NewArray();
  // Undefined arguments are listed too, unlike the holes of a host array: a call with 1, undefined
  // and 2 gives "0", "1", "2".
  for (int i = 0; i < _iCount; ++i) names->Set(i, ZorUnicodeString(std::to_string(i)));
  return names;
}

Value* ArgumentsArray::Get(int iIndex) {
  // An argument the script left out reads as unvalued, so a host function can ask for an optional
  // one without checking the count.
  if (iIndex < 0 || iIndex >= _iCount) return Kernel::Unvalued();
  World::Impl& world = *_pImpl;
  // The arguments are slots of the call's own frame. Once another call is current, the same index
  // would name a different value.
  if (world.pCallCtx != _pCtx || world.iSerial != _iSerial) {
    ZOR_ERROR("script value: used after the host call it came with returned");
    return Kernel::Unvalued();
  }
  // Arguments are read in place: none of these reads can throw.
  zor_duk_primitive primitive;
  switch (zor_duk_read_primitive(_pCtx, iIndex, &primitive)) {
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED:
      return Kernel::Unvalued();
    case DUK_TYPE_NULL:
      return world.NewArgumentScalar(Type::Null, 0);
    case DUK_TYPE_BOOLEAN:
      return world.NewArgumentScalar(Type::Boolean, primitive.number);
    case DUK_TYPE_NUMBER:
      return world.NewArgumentScalar(Type::Number, primitive.number);
    case DUK_TYPE_STRING:
      // The argument's slot keeps the bytes until the call returns, and the string goes then.
      return world.NewArgumentString(primitive.text ? primitive.text : "",
                                     primitive.text ? primitive.length : 0);
    default:
      break;
  }
  // Objects are not copied: the wrapper takes the argument's index as its slot, so writing through
  // it changes the script's own object.
  if (duk_is_array(_pCtx, iIndex))
    return world.Make<ScriptArray>(Type::Array, KindScriptArray, _pCtx, iIndex, _iSerial);
  return world.Make<ScriptObject>(Type::Object, KindScriptObject, _pCtx, iIndex, _iSerial);
}

Value* ArgumentsArray::Get(const ZorUnicodeString& iName) {
  int index = ESArrayIndexOf(iName.Std());
  if (index >= 0) return Get(index);
  if (iName == "length") return Kernel::ImplOf(GetWorld()).NewScalar(Type::Number, _iCount);
  return Kernel::Unvalued();
}

namespace {

bool RefuseArgumentWrite() {
  // The argument array has no storage of its own, as Get reads the call's stack, so the four Set
  // overloads end here.
  ZOR_ERROR("script value: the argument array of a host call is read-only");
  return false;
}

}  // namespace

bool ArgumentsArray::Set(int, const ZorUnicodeString&) {
  return RefuseArgumentWrite();
}
bool ArgumentsArray::Set(int, Value*) {
  return RefuseArgumentWrite();
}
bool ArgumentsArray::Set(const ZorUnicodeString&, const ZorUnicodeString&) {
  return RefuseArgumentWrite();
}
bool ArgumentsArray::Set(const ZorUnicodeString&, Value*) {
  return RefuseArgumentWrite();
}

// --- conversions -----------------------------------------------------------------------------

Value* Kernel::Adopt(World::Impl& iWorld, duk_context* ipCtx) {
  // Takes the value on top of the stack. Primitives are read first and then popped; objects stay
  // on the stack during a host call, because their wrappers need the slot.
  switch (duk_get_type(ipCtx, -1)) {
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED:
      duk_pop(ipCtx);
      return Unvalued();
    case DUK_TYPE_NULL:
      duk_pop(ipCtx);
      return iWorld.NewScalar(Type::Null, 0);
    case DUK_TYPE_BOOLEAN: {
      double flag = duk_get_boolean(ipCtx, -1) ? 1 : 0;
      duk_pop(ipCtx);
      return iWorld.NewScalar(Type::Boolean, flag);
    }
    case DUK_TYPE_NUMBER: {
      double number = duk_get_number(ipCtx, -1);
      duk_pop(ipCtx);
      return iWorld.NewScalar(Type::Number, number);
    }
    case DUK_TYPE_STRING: {
      duk_size_t length = 0;
      const char* text = duk_get_lstring(ipCtx, -1, &length);
      // The string is made before the pop, since afterwards nothing on the stack keeps the
      // engine's bytes alive.
      Value* value = iWorld.NewString(text, length);
      duk_pop(ipCtx);
      return value;
    }
    default:
      break;
  }
  // The object's present position becomes the wrapper's slot. Each object read this way therefore
  // takes one more place in the frame, which a host function looping over many objects should
  // reckon with.
  duk_idx_t slot = duk_get_top_index(ipCtx);
  if (!iWorld.pCallCtx) {
    // Outside a host call there is no frame to hold the slot until the value goes.
    duk_pop(ipCtx);
    ZOR_ERROR("script value: an object read outside a host call");
    return Unvalued();
  }
  if (duk_is_array(ipCtx, slot))
    return iWorld.Make<ScriptArray>(Type::Array, KindScriptArray, ipCtx, slot, iWorld.iSerial);
  return iWorld.Make<ScriptObject>(Type::Object, KindScriptObject, ipCtx, slot, iWorld.iSerial);
}

bool Kernel::CanKeep(const Value* ipValue, int iDepth) {
  // Null and primitives can be kept at any depth, because DatumOf copies their contents instead of
  // pointing to them.
  if (!ipValue || !ipValue->IsObject()) return true;
  // The argument array is a local of Invoke and is gone when the host function returns, whatever
  // the depths say.
  if (ipValue->_iKind == KindArguments) {
    ZOR_ERROR("script value: the argument array of a host call cannot be kept");
    return false;
  }
  // A larger depth means a more deeply nested host call, whose values go first. An array of depth
  // 1 may not keep an object of depth 2, but an array of depth 2 may keep one of depth 1.
  if (ipValue->_iDepth > iDepth) {
    ZOR_ERROR("script value: an object cannot be kept by an array that outlives it");
    return false;
  }
  return true;
}

HostDatum Kernel::DatumOf(const Value* ipValue) {
  HostDatum datum;
  // A null pointer becomes script null, while the unvalued value keeps the type undefined and so
  // makes a hole in an array.
  if (!ipValue) {
    datum.type = Type::Null;
    return datum;
  }
  datum.type = ipValue->GetType();
  switch (ipValue->_iKind) {
    case KindHostScalar:
      datum.number = static_cast<const HostScalar*>(ipValue)->ToNumber();
      break;
    case KindHostString:
      datum.text.assign(static_cast<const HostString*>(ipValue)->Data(),
                        static_cast<const HostString*>(ipValue)->Size());
      break;
    case KindUnvalued:
      break;
    default:
      // The datum does not own the object; callers that store it ask CanKeep first. The const is
      // dropped because ValueOf hands the object back for use as a normal value.
      datum.pObject = const_cast<Value*>(ipValue);
      break;
  }
  return datum;
}

Value* Kernel::ValueOf(World::Impl& iWorld, const HostDatum& iDatum) {
  switch (iDatum.type) {
    case Type::Undefined:
      return Unvalued();
    case Type::Null:
    case Type::Boolean:
    case Type::Number:
      return iWorld.NewScalar(iDatum.type, iDatum.number);
    case Type::String:
      return iWorld.NewString(iDatum.text.data(), iDatum.text.size());
    case Type::Object:
    case Type::Array:
      break;
  }
  // The stored object itself is returned, not a copy, so changes made through it are seen through
  // the array too.
  return iDatum.pObject ? iDatum.pObject : Unvalued();
}

// Runs where the engine may throw: no C++ object with a destructor may be alive here across a
// Duktape call.
void Kernel::PushDatum(World::Impl& iWorld, duk_context* ipCtx, const HostDatum& iDatum,
                       int iNesting) {
  duk_require_stack(ipCtx, 2);
  switch (iDatum.type) {
    case Type::Undefined:
      duk_push_undefined(ipCtx);
      return;
    case Type::Null:
      duk_push_null(ipCtx);
      return;
    case Type::Boolean:
      duk_push_boolean(ipCtx, iDatum.number != 0);
      return;
    case Type::Number:
      duk_push_number(ipCtx, iDatum.number);
      return;
    case Type::String:
      duk_push_lstring(ipCtx, iDatum.text.data(), iDatum.text.size());
      return;
    case Type::Object:
    case Type::Array:
      break;
  }
  // The nesting is passed on unchanged, because the array branch of Push already added 1 for this
  // element. A null object pointer ends up as script null.
  Push(iWorld, ipCtx, iDatum.pObject, iNesting);
}

void Kernel::Push(World::Impl& iWorld, duk_context* ipCtx, const Value* ipValue, int iNesting) {
  // A host call starts with room on its stack, and every wrapper operation leaves room behind
  // it; only the elements of arrays need more.
  if (iNesting > 0) duk_require_stack(ipCtx, 2);
  // Each path through this method leaves exactly one value on the stack, also after an error.
  // PutBody and the array branches rely on that when they store what was pushed.
  if (!ipValue) {
    duk_push_null(ipCtx);
    return;
  }
  // Slots and objects of another world mean nothing in this engine heap. The unvalued value has no
  // world and passes this test.
  if (ipValue->_pWorld && &ImplOf(ipValue->_pWorld) != &iWorld) {
    ZOR_ERROR("script value: a value of another world");
    duk_push_undefined(ipCtx);
    return;
  }
  switch (ipValue->_iKind) {
    case KindUnvalued:
      duk_push_undefined(ipCtx);
      return;
    case KindHostScalar: {
      double number = ipValue->ToNumber();
      if (ipValue->IsNull()) {
        duk_push_null(ipCtx);
      } else if (ipValue->IsBoolean()) {
        duk_push_boolean(ipCtx, number != 0);
      } else if (ipValue->IsNumber()) {
        duk_push_number(ipCtx, number);
      } else {
        duk_push_undefined(ipCtx);
      }
      return;
    }
    case KindHostString: {
      const HostString* text = static_cast<const HostString*>(ipValue);
      duk_push_lstring(ipCtx, text->Data(), text->Size());
      return;
    }
    case KindHostArray: {
      // The same limit as for texts stops an array that holds itself. Here the level that is too
      // deep becomes undefined and the levels above are still built.
      if (iNesting >= MaxNesting) {
        ZOR_ERROR("script value: arrays nested too deep");
        duk_push_undefined(ipCtx);
        return;
      }
      // The script gets a new array with copies of the elements. A host array stored twice in
      // another one therefore becomes two separate script arrays.
      const HostArray* array = static_cast<const HostArray*>(ipValue);
      duk_require_stack(ipCtx, 2);
      duk_idx_t target = duk_push_array(ipCtx);
      const std::vector<HostDatum>& elements = array->Elements();
      for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].type == Type::Undefined) continue;  // a hole
        PushDatum(iWorld, ipCtx, elements[i], iNesting + 1);
        duk_put_prop_index(ipCtx, target, static_cast<duk_uarridx_t>(i));
      }
      // Trailing holes still count in the length.
      if (!elements.empty() && elements.back().type == Type::Undefined) {
        // Elements 4, undefined, undefined write only index 0, which would leave a script length
        // of 1; setting the length makes it 3.
        duk_push_number(ipCtx, static_cast<double>(elements.size()));
        duk_put_prop_string(ipCtx, target, "length");
      }
      for (const auto& named : array->Named()) {
        PushDatum(iWorld, ipCtx, named.second, iNesting + 1);
        duk_put_prop_lstring(ipCtx, target, named.first.data(), named.first.size());
      }
      return;
    }
    case KindScriptObject:
    case KindScriptArray: {
      // ScriptObjectBase is not related to Value, so the cast first goes down to the concrete
      // class that the kind names and then up to this base, which adjusts the address correctly.
      const ScriptObjectBase* object =
          ipValue->_iKind == KindScriptArray
              ? static_cast<const ScriptObjectBase*>(static_cast<const ScriptArray*>(ipValue))
              : static_cast<const ScriptObjectBase*>(static_cast<const ScriptObject*>(ipValue));
      // The slot is valid only on its own context and during its own call. The duplicate refers to
      // the same object, so a script that gets its object back can compare it as equal.
      if (object->Ctx() == ipCtx && object->IsLive(iWorld)) {
        duk_dup(ipCtx, object->Slot());
      } else {
        duk_push_undefined(ipCtx);
      }
      return;
    }
    case KindArguments: {
      const ArgumentsArray* arguments = static_cast<const ArgumentsArray*>(ipValue);
      duk_require_stack(ipCtx, 2);
      duk_idx_t target = duk_push_array(ipCtx);
      for (int i = 0; i < arguments->Length(); ++i) {
        // The arguments lie at the bottom of the frame from index 0 and the new array is pushed
        // above them, so i still names the argument. Writing the argument array into a script
        // object gets here; Invoke copies a returned one itself.
        duk_dup(ipCtx, i);
        duk_put_prop_index(ipCtx, target, static_cast<duk_uarridx_t>(i));
      }
      return;
    }
  }
  // A kind without a case above becomes undefined, so that callers still find one value on the
  // stack.
  duk_push_undefined(ipCtx);
}

}  // namespace ES

#pragma once

// Inside the script kernel: the world's state and the value classes behind the ES:: wrappers.
//
// Duktape reports script errors by longjmp. A longjmp that crosses a C++ frame skips its
// destructors, so the kernel keeps to one rule: a Duktape call that may throw runs either in
// protected mode (duk_safe_call, duk_pcall) or in a frame that holds only trivially
// destructible locals (the host function trampoline, print). Host code between them never
// sees a longjmp.

#include <duktape.h>

#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ES/ESFunctionPtr.h"
#include "ES/ESNamespace.h"
#include "ES/ESValue.h"
#include "ES/ESWorld.h"
#include "ESHeapMemory.h"

namespace ES {

class HostArray;
class HostScalar;
class HostString;

// Which class a value is; the kernel dispatches on it where the public classes have no say.
enum ValueKind {
  KindUnvalued,    // the shared unvalued array, also standing for undefined
  KindHostScalar,  // undefined, null, boolean or number made by the host
  KindHostString,
  KindHostArray,
  KindScriptObject,  // an object of the script, held in a slot of the call's value stack
  KindScriptArray,
  KindArguments  // the argument array of a host call
};

// Released values of one class kept for reuse: a fixed stack, so that taking and giving back
// are a load and a store (host calls make and release values on every call).
template <class T, size_t Capacity>
struct ValuePool {
  bool IsEmpty() const { return iCount == 0; }
  bool IsFull() const { return iCount == Capacity; }
  T* Take() { return apItems[--iCount]; }
  void Give(T* ip) { apItems[iCount++] = ip; }
  T* apItems[Capacity];  // the first iCount are owned
  size_t iCount = 0;
};

// Values handed out from the top and taken back by cutting the stack to an earlier height: a
// call's values of one class all go at once when it returns, at no cost per value. The values
// stay the world's, for the next calls; more than a pool's worth above the height go then.
template <class T>
struct ValueStack {
  T* Next() { return iUsed < lItems.size() ? lItems[iUsed++] : nullptr; }
  void Push(T* ip) {
    lItems.push_back(ip);
    ++iUsed;
  }
  void CutTo(size_t iHeight, size_t iKeep) {
    iUsed = iHeight;
    if (lItems.size() > iHeight + iKeep) Trim(iHeight + iKeep);
  }
  void Trim(size_t iSize);  // deletes the items from iSize on
  std::vector<T*> lItems;   // owned
  size_t iUsed = 0;         // the first iUsed are handed out
};

// A primitive held by the host: what a host array element or a scalar value is.
struct HostDatum {
  Type type = Type::Undefined;
  double number = 0;         // Number; Boolean as 0 or 1
  std::string text;          // String
  Value* pObject = nullptr;  // Object or Array: a value of the same world, not owned
};

struct World::Impl {
  explicit Impl(World* ipWorld);

  // --- state of the host calls running ---------------------------------------------------
  // Saved by every entry into the engine and put back when it returns, also when a longjmp
  // skipped the end of a host call.
  struct CallState {
    size_t mark;             // values made before
    size_t scalarArguments;  // argument values read before
    size_t stringArguments;
    int depth;              // host calls running
    unsigned serial;        // which call the script values belong to
    duk_context* pCallCtx;  // the context of the innermost call
  };
  // Inline, as every host call goes through them.
  CallState SaveCalls() const {
    return {lValues.size(), lScalarArguments.iUsed, lStringArguments.iUsed, iDepth, iSerial,
            pCallCtx};
  }
  void RestoreCalls(const CallState& iState) {
    ReleaseCallValues(iState.mark);
    lScalarArguments.CutTo(iState.scalarArguments, PoolSize);
    lStringArguments.CutTo(iState.stringArguments, PoolSize);
    iDepth = iState.depth;
    iSerial = iState.serial;
    pCallCtx = iState.pCallCtx;
  }
  CallState BeginCall(duk_context* ipCtx) {
    CallState saved = SaveCalls();
    ++iDepth;
    iSerial = ++iNextSerial;
    pCallCtx = ipCtx;
    return saved;
  }
  void EndCall(const CallState& iState) { RestoreCalls(iState); }

  // The context wrapper operations run on: the innermost call's, else the heap's own.
  duk_context* Context() const { return pCallCtx ? pCallCtx : pCtx; }

  // --- values ----------------------------------------------------------------------------
  template <class T, class... Args>
  T* Make(Args&&... iArgs) {
    T* p = new T(pWorld, std::forward<Args>(iArgs)...);
    lValues.push_back(p);
    return p;
  }
  // Scalars, strings and arrays are made on every host call, so released ones are kept for
  // reuse.
  inline HostScalar* NewScalar(Type iType, double iNumber);
  inline HostString* NewString(const char* iText, size_t iLength);
  // The primitive arguments a call reads: off the argument stacks, not in the list of values. A
  // string borrows the argument's bytes, which the call's stack slot keeps for the whole call.
  inline HostScalar* NewArgumentScalar(Type iType, double iNumber);
  inline HostString* NewArgumentString(const char* iText, size_t iLength);
  HostString* MakeString(const char* iText, size_t iLength);  // a new one: the pool is empty
  HostArray* NewArray();
  void ReleaseValuesFrom(size_t iMark);
  inline void ReleaseCallValues(size_t iMark);
  // Enough for the values of a few nested calls; more go back to the system. The pools have
  // room for this many, so that releasing a value never allocates.
  static constexpr size_t PoolSize = 64;
  void DropPools();

  // --- engine entry ----------------------------------------------------------------------
  // Runs iBody with a recovery point for fatal engine errors, unless an outer entry has one.
  // False when iBody fails or a fatal error ended it.
  bool Enter(const std::function<bool()>& iBody);
  // Runs a Duktape operation in protected mode on Context(); it leaves iResults values on the
  // stack. On failure the error is reported after iWhat and nothing is left.
  bool Protected(duk_safe_call_function ipBody, void* ipData, int iResults, const char* iWhat);
  bool IsUsable(const char* iWhat);

  // --- time limit ------------------------------------------------------------------------
  // The clock runs from the start of the outermost run to its end (and while the heap is torn
  // down); outside of it nothing is timed.
  void StartClock();
  void StopClock() {
    bClockRunning = false;
    bTimedOut = false;
  }
  // True once the run's time is up; reads the clock only every few hundred calls.
  bool TimeIsUp() {
    if (bTimedOut) return true;
    if (iTimeLimitMs <= 0 || --iClockCountdown > 0) return false;
    return CheckClock();
  }
  bool CheckClock();
  // Whether the engine's request for iSize more bytes is refused because the time is up. The
  // interpreter checks the clock only between instructions, and one instruction can build
  // strings for minutes (a join of a million elements in a loop); refusing its memory ends it
  // with an error. Memory for raising that error, and for the host's own work on the engine
  // (which then ends soon), is never refused.
  bool RefusesMemory(size_t iSize);
  // The same once the clock was read: then a failed allocation is not retried.
  bool RefusesMemoryNow() const;
  // How every path that stops a script names the limit.
  static constexpr const char* TimeLimitFormat = "script time limit of %d ms exceeded";
  std::string TimeLimitText() const;

  void Fail(const std::string& iText);  // reports and keeps the text as the last error
  void WriteLine(const char* iText, size_t iLength);

  World* pWorld;
  duk_context* pCtx = nullptr;
  ESHeapMemory memory;
  bool bDead = false;
  std::jmp_buf* pRecovery = nullptr;  // the outermost entry's; not owned

  std::vector<Value*> lValues;  // every live value, oldest first; owned
  ValuePool<HostScalar, PoolSize> lFreeScalars;
  ValuePool<HostString, PoolSize> lFreeStrings;
  ValuePool<HostArray, PoolSize> lFreeArrays;
  ValueStack<HostScalar> lScalarArguments;
  ValueStack<HostString> lStringArguments;  // borrowing the arguments' bytes
  int iDepth = 0;
  unsigned iSerial = 0;
  unsigned iNextSerial = 0;
  duk_context* pCallCtx = nullptr;

  struct Registered {
    FunctionPtr function;
    std::string name;
    std::string moduleName;
    bool committed = false;
  };
  std::vector<Registered> lFunctions;       // indexed by the trampoline's magic
  std::map<std::string, Module*> lModules;  // owned

  int iTimeLimitMs = World::DefaultTimeLimitMs;
  std::chrono::steady_clock::time_point deadline;
  int iClockCountdown = 0;
  int iMemoryCountdown = 0;
  bool bClockRunning = false;
  bool bTimedOut = false;
  int iHostWork = 0;  // host operations on the engine running (Protected, error reports)

  std::function<void(const ZorUnicodeString&)> output;
  ZorUnicodeString lastError;
  std::string sCallError;  // why the current host call failed, thrown to the script

  // Where the script code nearest to the last throw is: the location of a thrown value that
  // carries none of its own (a text, a number, an object without prototype).
  std::string sThrowFile;
  int iThrowLine = 0;
};

// Operations on the value classes that need the world's insides.
struct detail::Kernel {
  static World::Impl& ImplOf(World* ipWorld) { return *ipWorld->_pImpl; }
  static World::Impl* ImplOf(duk_context* ipCtx);
  static int KindOf(const Value* ip) { return ip->_iKind; }
  static int DepthOf(const Value* ip) { return ip->_iDepth; }
  static void SetDepth(Value* ip, int iDepth) { ip->_iDepth = iDepth; }
  static void SetType(Value* ip, Type iType) { ip->_type = iType; }
  static void Delete(Value* ip) { delete ip; }

  // The shared unvalued value; an empty array that refuses writes.
  static Array* Unvalued();

  // Wraps the value on top of the context's stack: primitives are copied and popped, objects
  // stay in their slot for the rest of the call.
  static Value* Adopt(World::Impl& iWorld, duk_context* ipCtx);
  // Pushes a value for the script; null pushes null. Throws only when the engine is out of
  // memory, so it runs in protected mode or in a frame without destructors.
  static void Push(World::Impl& iWorld, duk_context* ipCtx, const Value* ipValue, int iNesting);
  static void PushDatum(World::Impl& iWorld, duk_context* ipCtx, const HostDatum& iDatum,
                        int iNesting);
  // A value a container of depth iDepth may keep: primitives always, objects only when they
  // live at least as long as the container.
  static bool CanKeep(const Value* ipValue, int iDepth);
  static HostDatum DatumOf(const Value* ipValue);
  static Value* ValueOf(World::Impl& iWorld, const HostDatum& iDatum);

  // Module and namespace construction for the world.
  static Module* NewModule(World* ipWorld, const std::string& iName, void* ipLibrary);
  static void DeleteModule(Module* ipModule);

  // The Duktape functions of the kernel.
  static duk_ret_t CallHost(duk_context* ipCtx);
  static duk_ret_t Print(duk_context* ipCtx);
  static duk_ret_t OnThrow(duk_context* ipCtx);
  static duk_ret_t ThrowTimeUp(duk_context* ipCtx, int iLimitMs);
  static void OnFatal(void* ipData, const char* iMessage);
};

// --- value classes ---------------------------------------------------------------------------

class HostScalar : public Value {
 public:
  HostScalar(World* ipWorld, int iDepth, Type iType, double iNumber)
      : Value(ipWorld, iType, KindHostScalar, iDepth), _dNumber(iNumber) {}
  ZorUnicodeString ToString() const override;
  double ToNumber() const override { return _dNumber; }
  // Gives a pooled scalar a new value and the depth of the call it now belongs to.
  void Reuse(Type iType, double iNumber, int iDepth) {
    detail::Kernel::SetType(this, iType);
    detail::Kernel::SetDepth(this, iDepth);
    _dNumber = iNumber;
  }

 private:
  double _dNumber;
};

HostScalar* World::Impl::NewScalar(Type iType, double iNumber) {
  HostScalar* scalar;
  if (lFreeScalars.IsEmpty()) {
    scalar = new HostScalar(pWorld, iDepth, iType, iNumber);
  } else {
    scalar = lFreeScalars.Take();
    scalar->Reuse(iType, iNumber, iDepth);
  }
  lValues.push_back(scalar);
  return scalar;
}

HostScalar* World::Impl::NewArgumentScalar(Type iType, double iNumber) {
  HostScalar* scalar = lScalarArguments.Next();
  if (!scalar) {
    scalar = new HostScalar(pWorld, iDepth, iType, iNumber);
    lScalarArguments.Push(scalar);
    return scalar;
  }
  scalar->Reuse(iType, iNumber, iDepth);
  return scalar;
}

// Most texts a host function answers are short: they are kept in the object itself, so that a
// pooled string takes a new text with a plain copy. A string argument is only read, so its
// string borrows the engine's bytes, which the call's stack slot keeps for the whole call.
class HostString : public String {
 public:
  HostString(World* ipWorld, int iDepth, const char* iText, size_t iLength);
  ~HostString() override;
  ZorUnicodeString ToString() const override {
    return ZorUnicodeString(std::string_view(_pText, _iLength));
  }
  double ToNumber() const override;
  const char* Data() const { return _pText; }
  size_t Size() const { return _iLength; }
  std::string Text() const { return std::string(_pText, _iLength); }
  // Gives a pooled string a copy of a new text and the depth of the call it now belongs to.
  void Reuse(const char* iText, size_t iLength, int iDepth) {
    detail::Kernel::SetDepth(this, iDepth);
    if (iLength > _iCapacity) Grow(iLength);
    CopyBytes(_pBuffer, iText, iLength);
    _pText = _pBuffer;
    _iLength = iLength;
  }
  // The same without a copy, for bytes that outlive the string's call.
  void Borrow(const char* iText, size_t iLength, int iDepth) {
    detail::Kernel::SetDepth(this, iDepth);
    _pText = iLength ? iText : _pBuffer;
    _iLength = iLength;
  }
  // Whether the pool should rather let it go than keep a large buffer.
  bool HoldsLargeBuffer() const { return _iCapacity > LargeCapacity; }

 private:
  static constexpr size_t SmallCapacity = 48;
  static constexpr size_t LargeCapacity = 64 * 1024;
  void Grow(size_t iLength);
  // Short texts, the common case, are copied in two overlapping words without a library call.
  static void CopyBytes(char* opTarget, const char* iSource, size_t iLength) {
    if (iLength >= 8 && iLength <= 16) {
      CopyOverlapping<std::uint64_t>(opTarget, iSource, iLength);
    } else if (iLength >= 4 && iLength < 8) {
      CopyOverlapping<std::uint32_t>(opTarget, iSource, iLength);
    } else if (iLength > 16) {
      std::memcpy(opTarget, iSource, iLength);
    } else {
      for (size_t i = 0; i < iLength; ++i) opTarget[i] = iSource[i];
    }
  }
  // The first and the last word of a text of one to two words.
  template <class Word>
  static void CopyOverlapping(char* opTarget, const char* iSource, size_t iLength) {
    Word head, tail;
    std::memcpy(&head, iSource, sizeof head);
    std::memcpy(&tail, iSource + iLength - sizeof tail, sizeof tail);
    std::memcpy(opTarget, &head, sizeof head);
    std::memcpy(opTarget + iLength - sizeof tail, &tail, sizeof tail);
  }

  const char* _pText;  // _pBuffer, or borrowed bytes
  char* _pBuffer;      // _aSmall or owned
  size_t _iLength = 0;
  size_t _iCapacity = SmallCapacity;
  char _aSmall[SmallCapacity];
};

HostString* World::Impl::NewString(const char* iText, size_t iLength) {
  if (lFreeStrings.IsEmpty()) return MakeString(iText, iLength);
  HostString* string = lFreeStrings.Take();
  string->Reuse(iText, iLength, iDepth);
  lValues.push_back(string);
  return string;
}

HostString* World::Impl::NewArgumentString(const char* iText, size_t iLength) {
  HostString* string = lStringArguments.Next();
  if (!string) {
    string = new HostString(pWorld, iDepth, nullptr, 0);
    lStringArguments.Push(string);
  }
  string->Borrow(iText, iLength, iDepth);
  return string;
}

// A call that made just its text, the common case, gives it back here.
void World::Impl::ReleaseCallValues(size_t iMark) {
  size_t count = lValues.size();
  if (count == iMark + 1 && detail::Kernel::KindOf(lValues.back()) == KindHostString &&
      !lFreeStrings.IsFull()) {
    HostString* string = static_cast<HostString*>(lValues.back());
    if (!string->HoldsLargeBuffer()) {
      lValues.pop_back();
      lFreeStrings.Give(string);
      return;
    }
  }
  if (count > iMark) ReleaseValuesFrom(iMark);
}

class HostArray : public Array {
 public:
  explicit HostArray(World* ipWorld);
  ZorUnicodeString ToString() const override;
  double ToNumber() const override;
  Array* GetOwnPropertyNames() override;
  Value* Get(int iIndex) override;
  Value* Get(const ZorUnicodeString& iName) override;
  bool Set(int iIndex, const ZorUnicodeString& iText) override;
  bool Set(int iIndex, Value* ipValue) override;
  bool Set(const ZorUnicodeString& iName, const ZorUnicodeString& iText) override;
  bool Set(const ZorUnicodeString& iName, Value* ipValue) override;
  int Length() const override { return static_cast<int>(_lElements.size()); }

  const std::vector<HostDatum>& Elements() const { return _lElements; }
  void Clear() {
    _lElements.clear();
    _lNamed.clear();
  }
  const std::vector<std::pair<std::string, HostDatum>>& Named() const { return _lNamed; }

 private:
  bool Store(int iIndex, HostDatum iDatum);
  bool Store(const std::string& iName, HostDatum iDatum);

  std::vector<HostDatum> _lElements;
  std::vector<std::pair<std::string, HostDatum>> _lNamed;  // in the order they were made
};

// An object of the script, held in a slot of its host call's value stack. It is usable only
// during that call.
class ScriptObjectBase {
 public:
  ScriptObjectBase(duk_context* ipCtx, duk_idx_t iSlot, unsigned iSerial)
      : _pCtx(ipCtx), _iSlot(iSlot), _iSerial(iSerial) {}
  duk_context* Ctx() const { return _pCtx; }
  duk_idx_t Slot() const { return _iSlot; }
  // Reports and answers false once the call it belongs to has returned.
  bool IsLive(World::Impl& iWorld) const;

 private:
  duk_context* _pCtx;  // not owned
  duk_idx_t _iSlot;
  unsigned _iSerial;
};

template <class Base>
class ScriptObjectOf : public Base, public ScriptObjectBase {
 public:
  ScriptObjectOf(World* ipWorld, Type iType, int iKind, duk_context* ipCtx, duk_idx_t iSlot,
                 unsigned iSerial);
  ZorUnicodeString ToString() const override;
  double ToNumber() const override;
  Array* GetOwnPropertyNames() override;
  Value* Get(int iIndex) override;
  Value* Get(const ZorUnicodeString& iName) override;
  bool Set(int iIndex, const ZorUnicodeString& iText) override;
  bool Set(int iIndex, Value* ipValue) override;
  bool Set(const ZorUnicodeString& iName, const ZorUnicodeString& iText) override;
  bool Set(const ZorUnicodeString& iName, Value* ipValue) override;
};

typedef ScriptObjectOf<Object> ScriptObject;

class ScriptArray : public ScriptObjectOf<Array> {
 public:
  using ScriptObjectOf<Array>::ScriptObjectOf;
  int Length() const override;
};

// The arguments of a host call: element i is the value in slot i of the call's stack. It
// lives on the trampoline's stack, not in the world's list.
class ArgumentsArray : public Array {
 public:
  ArgumentsArray(World::Impl& iWorld, duk_context* ipCtx, int iCount)
      : Array(iWorld.pWorld, Type::Array, KindArguments, iWorld.iDepth),
        _pImpl(&iWorld),
        _pCtx(ipCtx),
        _iCount(iCount),
        _iSerial(iWorld.iSerial) {}
  ~ArgumentsArray() override = default;
  ZorUnicodeString ToString() const override;
  double ToNumber() const override;
  Array* GetOwnPropertyNames() override;
  Value* Get(int iIndex) override;
  Value* Get(const ZorUnicodeString& iName) override;
  bool Set(int iIndex, const ZorUnicodeString& iText) override;
  bool Set(int iIndex, Value* ipValue) override;
  bool Set(const ZorUnicodeString& iName, const ZorUnicodeString& iText) override;
  bool Set(const ZorUnicodeString& iName, Value* ipValue) override;
  int Length() const override { return _iCount; }
  duk_context* Ctx() const { return _pCtx; }

 private:
  World::Impl* _pImpl;  // the world's insides; not owned
  duk_context* _pCtx;   // not owned
  int _iCount;
  unsigned _iSerial;
};

// A canonical array index ("0", "17"), or -1.
int ESArrayIndexOf(const std::string& iName);

}  // namespace ES

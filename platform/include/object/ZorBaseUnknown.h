#pragma once

// The object model: intrusive reference counts, counted (_var) and weak (_WR) references,
// meta-classes, and the per-object event handlers and introspection adapter.
//
// An object starts with one reference, held by its creator. A _var adopts nothing: it adds a
// reference when it takes a pointer and releases it when it lets go, so a creator that hands a
// new object to a _var releases its own reference (or uses ZorAdopt).

#include <cstddef>
#include <memory>
#include <utility>

#include "ZorExport.h"
#include "ZorTypes.h"

class ZorMetaClass;
class ZorSYPEvent;
class ZorSYPEventArgs;
class ZorSYPEventHandler;
class ZorSYPIntrospectableAdapter;
struct ZorObjectExtras;
struct ZorWeakBlock;

// Declares the meta-class operations inside a class body.
#define ZorDeclareClass                               \
 public:                                              \
  static const ZorMetaClass* MetaObject();            \
  const ZorMetaClass* GetMetaObject() const override; \
                                                      \
 private:

// Defines them; the meta-class is created once, on first use, and named after the class.
#define ZorImplementClass(Class, BaseClass, Framework)                   \
  const ZorMetaClass* Class::MetaObject() {                              \
    static const ZorMetaClass* meta =                                    \
        ZorMetaClass::Intern(#Class, &BaseClass::MetaObject, Framework); \
    return meta;                                                         \
  }                                                                      \
  const ZorMetaClass* Class::GetMetaObject() const {                     \
    return Class::MetaObject();                                          \
  }                                                                      \
  static const ZorMetaClassRegistrar zorMetaClassRegistrar_##Class(&Class::MetaObject)

class ZOR_EXPORT ZorBaseUnknown {
 public:
  ZorBaseUnknown();
  virtual ~ZorBaseUnknown();
  ZorBaseUnknown(const ZorBaseUnknown&) = delete;
  ZorBaseUnknown& operator=(const ZorBaseUnknown&) = delete;

  // Adds a reference and answers the new count.
  ULONG AddRef();
  // Drops a reference and answers the new count; the object is deleted when it reaches 0.
  ULONG Release();
  // The references held now.
  ULONG RefCount() const { return _refCount; }

  // The meta-class of the class, and of the object's own class (its most derived one).
  static const ZorMetaClass* MetaObject();
  virtual const ZorMetaClass* GetMetaObject() const;
  // The name of the object's own class.
  const char* ClassName() const;
  // 1 when the object's class is exactly iClassName.
  int IsA(const char* iClassName) const;
  // 1 when the object's class is iClassName or derives from it.
  int IsAKindOf(const char* iClassName) const;

  // Interfaces are queried by name: the default answers the object itself for any class name
  // it is a kind of. The answer carries one reference for the caller.
  virtual HRESULT QueryInterface(const char* iInterfaceName, void** oppInterface);

  // The parent in the widget tree, through which mode-1 events travel. Not owned.
  virtual ZorBaseUnknown* GetSYPParent() const { return nullptr; }

  // Events. A handler is owned by this object (the event source) and holds its receiver weakly.
  // Returns a token for RemoveHandler.
  int AddHandler(ZorSYPEvent* ipEvent, const ZorSYPEventHandler& iHandler, int iFlags = 0);
  // Removes the handler AddHandler answered that token for; an unknown token does nothing.
  void RemoveHandler(int iToken);
  // Delivers to the handlers on the args' origin and, in mode 1, on its parents, until a handler
  // consumes the args. Non-zero when at least one handler ran.
  int Dispatch(ZorSYPEventArgs* ipArgs);
  // Whether a handler of the event is added on this object, so a source may skip making args
  // nobody would receive.
  bool HasHandlers(const ZorSYPEvent* ipEvent) const;

  // The adapter through which property changes are announced; null for a class without
  // introspection.
  ZorSYPIntrospectableAdapter* GetIntrospectableAdapter();

 private:
  friend struct ZorWeakBlock;
  friend class ZorWeakRefBase;
  ZorWeakBlock* WeakBlock();
  ZorObjectExtras& Extras();

  ULONG _refCount;
  ZorObjectExtras* _pExtras;  // created on first need; owned
};

// Counted reference.
template <class T>
class ZorVar {
 public:
  ZorVar() = default;
  ZorVar(T* ip) : _p(ip) {
    if (_p) _p->AddRef();
  }
  ZorVar(const ZorVar& i) : ZorVar(i._p) {}
  ZorVar(ZorVar&& i) noexcept : _p(i._p) { i._p = nullptr; }
  template <class U>
  ZorVar(const ZorVar<U>& i) : ZorVar(static_cast<T*>(i.Get())) {}
  ~ZorVar() {
    if (_p) _p->Release();
  }
  // Each assignment takes a reference to the new object and releases the old one.
  ZorVar& operator=(const ZorVar& i) { return *this = i._p; }
  ZorVar& operator=(ZorVar&& i) noexcept {
    if (this != &i) {
      T* old = _p;
      _p = i._p;
      i._p = nullptr;
      if (old) old->Release();
    }
    return *this;
  }
  ZorVar& operator=(T* ip) {
    if (ip) ip->AddRef();
    T* old = _p;
    _p = ip;
    if (old) old->Release();
    return *this;
  }

  // The object, not counted for the caller; null for an empty reference.
  T* Get() const { return _p; }
  // Access to the object; the reference must not be empty.
  T* operator->() const { return _p; }
  // The object itself; the reference must not be empty.
  T& operator*() const { return *_p; }
  // The object as a plain pointer, not counted.
  operator T*() const { return _p; }
  // True when the reference holds an object.
  explicit operator bool() const { return _p != nullptr; }

  // Gives up the reference without releasing it.
  T* Detach() {
    T* p = _p;
    _p = nullptr;
    return p;
  }

  friend bool operator==(const ZorVar& a, const ZorVar& b) { return a._p == b._p; }
  friend bool operator!=(const ZorVar& a, const ZorVar& b) { return a._p != b._p; }

 private:
  T* _p = nullptr;
};

// Takes over the reference a creator holds: ZorAdopt(new X) gives a _var owning the only count.
template <class T>
ZorVar<T> ZorAdopt(T* ipNew) {
  ZorVar<T> v(ipNew);
  if (ipNew) ipNew->Release();
  return v;
}

// Shared liveness record of an object; outlives the object while weak references exist.
struct ZOR_EXPORT ZorWeakBlock {
  // The object; null once it is gone.
  ZorBaseUnknown* pObject;
  // The weak references, and the object itself while it lives.
  ULONG weakCount;
  // Counts one more holder of the record.
  void Retain() { ++weakCount; }
  // Counts one holder less; the last one deletes the record.
  void Drop() {
    if (--weakCount == 0) delete this;
  }
};

// What every weak reference shares: the liveness record of its object.
class ZOR_EXPORT ZorWeakRefBase {
 protected:
  ZorWeakRefBase() = default;
  explicit ZorWeakRefBase(ZorBaseUnknown* ip);
  ZorWeakRefBase(const ZorWeakRefBase& i);
  // Refers to the other reference's object.
  ZorWeakRefBase& operator=(const ZorWeakRefBase& i);
  ~ZorWeakRefBase();
  // Refers to another object, or to none for null.
  void Reset(ZorBaseUnknown* ip);
  // The object, or null once it is gone.
  ZorBaseUnknown* Raw() const { return _pBlock ? _pBlock->pObject : nullptr; }

 private:
  ZorWeakBlock* _pBlock = nullptr;
};

// Weak reference: yields null once its object is gone.
template <class T>
class ZorWeakRef : private ZorWeakRefBase {
 public:
  ZorWeakRef() = default;
  ZorWeakRef(T* ip) : ZorWeakRefBase(ip) {}
  // Refers to another object, or to none for null.
  ZorWeakRef& operator=(T* ip) {
    Reset(ip);
    return *this;
  }
  // The object, not counted; null once it is gone.
  T* Get() const { return static_cast<T*>(Raw()); }
  // A counted reference, or null when the object is gone.
  ZorVar<T> Lock() const { return ZorVar<T>(Get()); }
  // True while the object lives.
  explicit operator bool() const { return Raw() != nullptr; }
};

// Registers a class's meta-class in the class dictionary when its library is loaded.
struct ZOR_EXPORT ZorMetaClassRegistrar {
  explicit ZorMetaClassRegistrar(const ZorMetaClass* (*iMetaObject)());
};

typedef ZorVar<ZorBaseUnknown> ZorBaseUnknown_var;
typedef ZorWeakRef<ZorBaseUnknown> ZorBaseUnknown_WR;

// Declares X_var and X_WR for a class.
#define ZorDeclareReferences(Class)  \
  typedef ZorVar<Class> Class##_var; \
  typedef ZorWeakRef<Class> Class##_WR

#include "ZorMetaClass.h"

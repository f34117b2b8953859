#pragma once

// The introspectable face of an object: properties read and written by name through the
// meta-class tables, and the announcement of property changes to bindings and listeners.
//
// Every object of an introspectable class has one adapter, owned by the object
// (ZorBaseUnknown::GetIntrospectableAdapter). Listeners are called synchronously, in the order
// they were added; a listener added with a receiver holds it weakly.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorSYPValue.h"
#include "ZorTypes.h"

struct ZorSYPPropertyInfo;

class ZOR_EXPORT ZorSYPIntrospectableAdapter {
 public:
  // What a listener receives: the object and the name of the changed property.
  typedef std::function<void(ZorBaseUnknown& iObject, const char* iPropertyName)> Listener;

  // A listener that is an object of the caller's, held weakly: skipped and dropped once it is
  // gone, and kept alive while it runs. Adding one allocates nothing beyond its entry, for
  // callers that add listeners by the hundred (the bindings of a page).
  class Observer {
   public:
    // Called with the object and the name of the changed property.
    virtual void PropertyChanged(ZorBaseUnknown& iObject, const char* iPropertyName) = 0;

   protected:
    ~Observer() = default;
  };

  explicit ZorSYPIntrospectableAdapter(ZorBaseUnknown& iOwner) : _owner(iOwner) {}

  // The object this adapter belongs to.
  ZorBaseUnknown& Owner() const { return _owner; }

  // S_OK and the value; E_FAIL, with a report naming the class and property, when the property
  // does not exist.
  HRESULT GetPropertyValue(const char* iName, ZorSYPValue& oValue) const;
  // E_FAIL with a report when the property does not exist or is read-only; E_INVALIDARG with a
  // report when the value does not convert to the property's type or does not fit its setter,
  // and the setter then is not called. The setter decides whether it announces the change.
  HRESULT SetPropertyValue(const char* iName, const ZorSYPValue& iValue);
  // The same for a property already found in the owner's tables (of its class or of a base),
  // whose type name is iKind: for callers that pass values to one property again and again.
  HRESULT GetPropertyValue(const ZorSYPPropertyInfo& iInfo, ZorSYPValue& oValue) const;
  HRESULT SetPropertyValue(const ZorSYPPropertyInfo& iInfo, ZorSYPValue::Kind iKind,
                           const ZorSYPValue& iValue);

  // Tells the listeners that iName changed. iFlag is passed on by callers as 1.
  HRESULT DispatchModifyProperty(const char* iName, int iFlag);

  // Each returns a token for RemovePropertyListener. With a receiver, the listener or observer
  // is skipped and dropped once the receiver is gone.
  int AddPropertyListener(Listener iListener, ZorBaseUnknown* ipReceiver = nullptr);
  int AddPropertyObserver(std::weak_ptr<Observer> iObserver, ZorBaseUnknown* ipReceiver = nullptr);
  void RemovePropertyListener(int iToken);

  // Announces a property change of ipObject through its adapter; reports
  // "Bad Introspectable implementation!" when the object has none.
  static HRESULT DispatchModifyProperty(ZorBaseUnknown* ipObject, const char* iName, int iFlag);

 private:
  // Kept in token order (tokens only grow), so a token is found by binary search. The listener
  // is shared so a dispatch can hold it while it runs without copying it; an entry has either a
  // listener or an observer.
  struct Entry {
    int token;
    std::shared_ptr<const Listener> listener;
    std::weak_ptr<Observer> observer;
    ZorBaseUnknown_WR receiver;
    bool hasReceiver;
  };
  int AddEntry(Entry iEntry);
  ZorBaseUnknown& _owner;  // the adapter lives inside its owner
  std::vector<Entry> _listeners;
  int _nextToken = 1;
};

// Reads and writes any property by name, for callers that hold only a ZorBaseUnknown.
class ZOR_EXPORT ZorSYPIntrospection {
 public:
  // Each reads or writes the property through the object's adapter, as GetPropertyValue and
  // SetPropertyValue do; E_FAIL, reported, for a null object or one without introspection.
  static HRESULT GetProperty(ZorBaseUnknown* ipObject, const char* iName, ZorSYPValue& oValue);
  static HRESULT SetProperty(ZorBaseUnknown* ipObject, const char* iName,
                             const ZorSYPValue& iValue);
};

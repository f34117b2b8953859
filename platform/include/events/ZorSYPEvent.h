#pragma once

// Events of the UI framework. An event is created once per class by the widget event factory;
// an object raises it by dispatching event args; handlers added on the object receive
// (sender, args). In mode 1 the args travel from the origin up through the parent widgets until a
// handler consumes them; mode 2 (the flyout's own events) and mode 0 stay on the origin.

#include <functional>
#include <string>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"

// An event: its name, its mode (in mode 1 it also travels up through the parent widgets), the
// class of its args and of its owner.
class ZOR_EXPORT ZorSYPEvent {
 public:
  ZorSYPEvent(std::string iName, int iMode, const ZorMetaClass* ipArgsMeta,
              const ZorMetaClass* ipOwnerMeta)
      : _name(std::move(iName)), _mode(iMode), _pArgsMeta(ipArgsMeta), _pOwnerMeta(ipOwnerMeta) {}
  // The name, the mode, the args' class and the owner's class, as given; one each.
  const char* GetName() const { return _name.c_str(); }
  int GetMode() const { return _mode; }
  const ZorMetaClass* GetArgsMetaClass() const { return _pArgsMeta; }
  const ZorMetaClass* GetOwnerMetaClass() const { return _pOwnerMeta; }

 private:
  std::string _name;
  int _mode;
  const ZorMetaClass* _pArgsMeta;
  const ZorMetaClass* _pOwnerMeta;
};

// Makes the events of the widget classes, once each.
class ZOR_EXPORT ZorVidEventFactory {
 public:
  // The event named iName of iOwnerMeta's class, created on first call and kept for the life of
  // the process; later calls with the same owner and name answer the same event.
  static ZorSYPEvent* NewEvent(const char* iName, int iMode, const ZorMetaClass* ipArgsMeta,
                               const ZorMetaClass* ipOwnerMeta);
};

// What a handler receives: the event, the object that raised it, and whether a handler consumed it.
class ZOR_EXPORT ZorSYPEventArgs : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorSYPEventArgs(ZorSYPEvent* ipEvent, ZorBaseUnknown* ipOrigin)
      : _pEvent(ipEvent), _origin(ipOrigin) {}
  // The event raised.
  ZorSYPEvent* GetEvent() const { return _pEvent; }
  // The object that raised the event; null once it is gone.
  ZorBaseUnknown* GetOrigin() const { return _origin.Get(); }
  // Stops the travel: no later handler gets the args. Both the call and its test.
  void Consume() { _consumed = true; }
  bool IsConsumed() const { return _consumed; }

 private:
  ZorSYPEvent* _pEvent;  // not owned; events live for the process
  ZorBaseUnknown_WR _origin;
  bool _consumed = false;
};
ZorDeclareReferences(ZorSYPEventArgs);

// A handler: a callable with a receiver held weakly. When the receiver is gone the handler is
// skipped, so a destroyed component is never called.
class ZOR_EXPORT ZorSYPEventHandler {
 public:
  // What a handler runs: the receiver, the sender, the args.
  typedef std::function<void(ZorBaseUnknown& iReceiver, ZorBaseUnknown* ipSender,
                             ZorSYPEventArgs* ipArgs)>
      Function;

  ZorSYPEventHandler() = default;
  ZorSYPEventHandler(ZorBaseUnknown* ipReceiver, Function iFunction)
      : _receiver(ipReceiver),
        _function(std::move(iFunction)),
        _hasReceiver(ipReceiver != nullptr) {}
  // A handler with no receiver: always called.
  explicit ZorSYPEventHandler(std::function<void(ZorBaseUnknown*, ZorSYPEventArgs*)> iFunction);

  // Calls through a member function of the receiver: void (C::*)(ZorBaseUnknown*,
  // ZorSYPEventArgs*).
  template <class C>
  static ZorSYPEventHandler Member(C* ipReceiver,
                                   void (C::*iMethod)(ZorBaseUnknown*, ZorSYPEventArgs*)) {
    return ZorSYPEventHandler(ipReceiver,
                              [iMethod](ZorBaseUnknown& r, ZorBaseUnknown* s, ZorSYPEventArgs* a) {
                                (static_cast<C&>(r).*iMethod)(s, a);
                              });
  }

  // Runs the handler; false when its receiver is gone.
  bool Invoke(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) const;
  // False once the receiver is gone.
  bool IsAlive() const { return !_hasReceiver || _receiver.Get() != nullptr; }

 private:
  ZorBaseUnknown_WR _receiver;
  Function _function;
  std::function<void(ZorBaseUnknown*, ZorSYPEventArgs*)> _free;
  bool _hasReceiver = false;
};

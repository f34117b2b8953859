#pragma once

// Notifications between objects that do not know each other: a publisher dispatches a named
// notification, and every callback added on that publisher for that name runs, in the order
// added. Subscribers and publishers are held weakly: a callback of a destroyed subscriber is
// never called, and a ZorEventSubscriber removes its callbacks when it is destroyed.

#include <functional>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"

class ZOR_EXPORT ZorNotification : public ZorBaseUnknown {
  ZorDeclareClass;
};
ZorDeclareReferences(ZorNotification);

typedef int ZorCallbackId;

// Base of objects that receive notifications through member functions.
class ZOR_EXPORT ZorEventSubscriber : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // What a subscriber's callback method receives.
  typedef void (ZorEventSubscriber::*Method)(const char* iEventName, ZorBaseUnknown* ipPublisher,
                                             ZorNotification* ipNotification, void* iClientData,
                                             ZorCallbackId iCallbackId);
  ~ZorEventSubscriber() override;

  // A derived class passes its method as static_cast<ZorEventSubscriber::Method>(&D::OnX).
  ZorCallbackId AddCallback(ZorBaseUnknown* ipPublisher, const char* iEventName, Method iMethod,
                            void* iClientData = nullptr);
  // Removes this subscriber's callbacks on the publisher for that name and client data.
  void RemoveCallbacksOn(ZorBaseUnknown* ipPublisher, const char* iEventName,
                         void* iClientData = nullptr);
};

class ZOR_EXPORT ZorCallbackManager {
 public:
  // What a callback receives: the name, the publisher, the notification, the client data and its
  // own id.
  typedef std::function<void(const char* iEventName, ZorBaseUnknown* ipPublisher,
                             ZorNotification* ipNotification, void* iClientData,
                             ZorCallbackId iCallbackId)>
      Callback;

  // The process's one manager.
  static ZorCallbackManager& Instance();

  // ipSubscriber, when given, is held weakly and keys RemoveCallbacksOn.
  ZorCallbackId AddCallback(ZorBaseUnknown* ipPublisher, const char* iEventName, Callback iCallback,
                            void* iClientData = nullptr, ZorBaseUnknown* ipSubscriber = nullptr);
  // Removes one callback by id, the subscriber's callbacks on a publisher for a name and client
  // data, or each callback of a subscriber; these three remove.
  void RemoveCallback(ZorCallbackId iId);
  void RemoveCallbacksOn(ZorBaseUnknown* ipSubscriber, ZorBaseUnknown* ipPublisher,
                         const char* iEventName, void* iClientData);
  void RemoveAllCallbacksOf(ZorBaseUnknown* ipSubscriber);

  // Runs the callbacks of the publisher for the name; returns how many ran. ipSender is the
  // object that caused the notification (often the publisher itself).
  int DispatchCallbacks(ZorBaseUnknown* ipPublisher, const char* iEventName,
                        ZorNotification* ipNotification, ZorBaseUnknown* ipSender);
  // How many callbacks the publisher has for the name.
  int CountCallbacks(ZorBaseUnknown* ipPublisher, const char* iEventName) const;
  // Changes whenever a callback is added or removed, so a publisher can keep what it counted.
  unsigned long long Generation() const { return _generation; }

 private:
  struct Entry {
    ZorCallbackId id;
    ZorBaseUnknown_WR publisher;
    ZorBaseUnknown* pPublisherKey;  // compared only, never dereferenced
    std::string eventName;
    Callback callback;
    void* clientData;
    ZorBaseUnknown_WR subscriber;
    ZorBaseUnknown* pSubscriberKey;
  };
  std::vector<Entry> _entries;
  ZorCallbackId _nextId = 1;
  unsigned long long _generation = 0;
};

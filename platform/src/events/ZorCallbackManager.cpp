/*
 * Keeps one process-wide list of callbacks, keyed by publisher address and event name, and runs
 * the matching ones when a publisher dispatches. ZorEventSubscriber wraps its member methods as
 * callbacks in that list and takes them out again in its destructor. Entries stay in the order
 * they were added, which is also the order they run in. The list may change while callbacks run,
 * so dispatching works from ids and not from positions.
 */
#include "ZorCallbackManager.h"

#include <algorithm>

#include "ZorCheck.h"

ZorImplementClass(ZorNotification, ZorBaseUnknown, "System");
ZorImplementClass(ZorEventSubscriber, ZorBaseUnknown, "System");

ZorEventSubscriber::~ZorEventSubscriber() {
  // Entries made by AddCallback hold this object's raw address, both as a key and in the wrapped
  // call, so they must go before the memory does.
  ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
}

ZorCallbackId ZorEventSubscriber::AddCallback(ZorBaseUnknown* ipPublisher, const char* iEventName,
                                              Method iMethod, void* iClientData) {
  if (!ZOR_CHECK(iMethod != nullptr)) return 0;
  ZorEventSubscriber* self = this;
  return ZorCallbackManager::Instance().AddCallback(
      ipPublisher, iEventName,
      [self, iMethod](const char* name, ZorBaseUnknown* publisher, ZorNotification* notif,
                      void* data,
                      ZorCallbackId id) { (self->*iMethod)(name, publisher, notif, data, id); },
      iClientData, this);
}

void ZorEventSubscriber::RemoveCallbacksOn(ZorBaseUnknown* ipPublisher, const char* iEventName,
                                           void* iClientData) {
  ZorCallbackManager::Instance().RemoveCallbacksOn(this, ipPublisher, iEventName, iClientData);
}

ZorCallbackManager& ZorCallbackManager::Instance() {
  static ZorCallbackManager* manager = new ZorCallbackManager;  // lives to the end
  return *manager;
}

ZorCallbackId ZorCallbackManager::AddCallback(ZorBaseUnknown* ipPublisher, const char* iEventName,
                                              Callback iCallback, void* iClientData,
                                              ZorBaseUnknown* ipSubscriber) {
  if (!ZOR_CHECK_PTR(ipPublisher) || !ZOR_CHECK_PTR(iEventName) || !ZOR_CHECK(iCallback)) return 0;
  // Ids count upwards, so one held by a running dispatch does not match a callback added later.
  ZorCallbackId id = _nextId++;
  ++_generation;
  // The raw addresses serve as keys for comparing, even when an object is already being destroyed;
  // the weak references tell whether it is still alive.
  _entries.push_back({id, ZorBaseUnknown_WR(ipPublisher), ipPublisher, iEventName,
                      std::move(iCallback), iClientData, ZorBaseUnknown_WR(ipSubscriber),
                      ipSubscriber});
  return id;
}

void ZorCallbackManager::RemoveCallback(ZorCallbackId iId) {
  ++_generation;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                [iId](const Entry& e) { return e.id == iId; }),
                 _entries.end());
}

void ZorCallbackManager::RemoveCallbacksOn(ZorBaseUnknown* ipSubscriber,
                                           ZorBaseUnknown* ipPublisher, const char* iEventName,
                                           void* iClientData) {
  std::string name = iEventName ? iEventName : "";
  ++_generation;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                [&](const Entry& e) {
                                  // All four must match: a callback added with client data stays
                                  // when null is passed here.
                                  return e.pSubscriberKey == ipSubscriber &&
                                         e.pPublisherKey == ipPublisher && e.eventName == name &&
                                         e.clientData == iClientData;
                                }),
                 _entries.end());
}

void ZorCallbackManager::RemoveAllCallbacksOf(ZorBaseUnknown* ipSubscriber) {
  // Callbacks added without a subscriber have a null key, so a null argument would otherwise
  // remove all of those.
  if (!ipSubscriber) return;
  ++_generation;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                [&](const Entry& e) { return e.pSubscriberKey == ipSubscriber; }),
                 _entries.end());
}

int ZorCallbackManager::DispatchCallbacks(ZorBaseUnknown* ipPublisher, const char* iEventName,
                                          ZorNotification* ipNotification, ZorBaseUnknown*) {
  if (!ipPublisher || !iEventName) return 0;
  // Holds the notification until the last callback has returned, even if one of them lets go of
  // it.
  ZorNotification_var keepNotification(ipNotification);
  // Callbacks may add or remove callbacks, so the matching ids are taken first and each is
  // looked up again before it runs.
  std::vector<ZorCallbackId> ids;
  // The weak reference is tested beside the address because a new object may be given the address
  // of a dead publisher.
  for (const Entry& e : _entries)
    if (e.pPublisherKey == ipPublisher && e.publisher.Get() == ipPublisher &&
        e.eventName == iEventName)
      ids.push_back(e.id);
  int called = 0;
  for (ZorCallbackId id : ids) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end()) continue;
    // A null lock alone is ambiguous: either no subscriber was given, or it has died. Only the
    // second skips the callback.
    const bool hasSubscriber = it->pSubscriberKey != nullptr;
    ZorBaseUnknown_var subscriber = it->subscriber.Lock();
    if (hasSubscriber && !subscriber) continue;
    Callback callback = it->callback;  // the entry may go away while it runs
    void* data = it->clientData;
    callback(iEventName, ipPublisher, ipNotification, data, id);
    ++called;
  }
  return called;
}

int ZorCallbackManager::CountCallbacks(ZorBaseUnknown* ipPublisher, const char* iEventName) const {
  int count = 0;
  for (const Entry& e : _entries)
    if (e.pPublisherKey == ipPublisher && e.eventName == (iEventName ? iEventName : "")) ++count;
  return count;
}

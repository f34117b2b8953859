#include "ZorSYPEvent.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

ZorImplementClass(ZorSYPEventArgs, ZorBaseUnknown, "System");

ZorSYPEvent* ZorVidEventFactory::NewEvent(const char* iName, int iMode,
                                          const ZorMetaClass* ipArgsMeta,
                                          const ZorMetaClass* ipOwnerMeta) {
  // Events are identities that handlers compare by address, so they are never freed.
  static auto* events =
      new std::map<std::pair<const ZorMetaClass*, std::string>, std::unique_ptr<ZorSYPEvent>>;
  std::string name = iName ? iName : "";
  auto key = std::make_pair(ipOwnerMeta, name);
  auto it = events->find(key);
  if (it != events->end()) return it->second.get();
  auto event = std::make_unique<ZorSYPEvent>(name, iMode, ipArgsMeta, ipOwnerMeta);
  ZorSYPEvent* raw = event.get();
  events->emplace(key, std::move(event));
  return raw;
}

ZorSYPEventHandler::ZorSYPEventHandler(
    std::function<void(ZorBaseUnknown*, ZorSYPEventArgs*)> iFunction)
    : _free(std::move(iFunction)) {}

bool ZorSYPEventHandler::Invoke(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) const {
  if (!_hasReceiver) {
    if (_free) _free(ipSender, ipArgs);
    return static_cast<bool>(_free);
  }
  // Holding the receiver for the call lets a handler release the last other reference to it.
  ZorBaseUnknown_var receiver = _receiver.Lock();
  if (!receiver || !_function) return false;
  _function(*receiver, ipSender, ipArgs);
  return true;
}

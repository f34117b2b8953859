/*
 * Gives access to an object's properties by name and tells its listeners when one changes.
 * ZorSYPIntrospection gets the adapter from the object, the adapter finds the property in the
 * owner's meta-class, and the value goes through the declared getter or setter. Setters such as
 * those of ZorVidFraMessageBox then call DispatchModifyProperty, which runs the entries of
 * _listeners. That list stays sorted by token, and the dispatch relies on this to find each entry
 * again.
 */
#include "ZorSYPIntrospectableAdapter.h"

#include <algorithm>
#include <string>

#include "ZorCheck.h"
#include "ZorMetaClass.h"
#include "ZorSYPMetaClassBuilder.h"

namespace {

// A null name becomes empty quotes, as building a std::string from null is undefined.
std::string Quoted(const char* iName) {
  return std::string("\"") + (iName ? iName : "") + "\"";
}

// The adapter of an object for a by-name access, or null with a report.
ZorSYPIntrospectableAdapter* AdapterFor(ZorBaseUnknown* ipObject, const char* iName) {
  if (!ZOR_CHECK_PTR(ipObject)) return nullptr;
  ZorSYPIntrospectableAdapter* adapter = ipObject->GetIntrospectableAdapter();
  if (!adapter)
    ZOR_ERROR(std::string("class ") + ipObject->ClassName() +
              " is not introspectable: no property " + Quoted(iName));
  return adapter;
}

}  // namespace

HRESULT ZorSYPIntrospectableAdapter::GetPropertyValue(const char* iName,
                                                      ZorSYPValue& oValue) const {
  const ZorSYPPropertyInfo* info = _owner.GetMetaObject()->FindProperty(iName);
  if (!info) {
    ZOR_ERROR("no property " + Quoted(iName) + " in class " + _owner.ClassName());
    return E_FAIL;
  }
  return GetPropertyValue(*info, oValue);
}

HRESULT ZorSYPIntrospectableAdapter::GetPropertyValue(const ZorSYPPropertyInfo& iInfo,
                                                      ZorSYPValue& oValue) const {
  // Without a getter oValue keeps what it held.
  if (!iInfo.getter) {
    ZOR_ERROR("property " + Quoted(iInfo.name.c_str()) + " of class " + _owner.ClassName() +
              " cannot be read");
    return E_FAIL;
  }
  oValue = iInfo.getter(_owner);
  return S_OK;
}

HRESULT ZorSYPIntrospectableAdapter::SetPropertyValue(const char* iName,
                                                      const ZorSYPValue& iValue) {
  const ZorSYPPropertyInfo* info = _owner.GetMetaObject()->FindProperty(iName);
  if (!info) {
    ZOR_ERROR("no property " + Quoted(iName) + " in class " + _owner.ClassName());
    return E_FAIL;
  }
  // The declared type name decides the kind: for an "int" property the text "3" reaches the setter
  // as the int 3, while "three" gives E_INVALIDARG and the setter does not run.
  return SetPropertyValue(*info, ZorSYPValue::KindOfTypeName(info->typeName.c_str()), iValue);
}

HRESULT ZorSYPIntrospectableAdapter::SetPropertyValue(const ZorSYPPropertyInfo& iInfo,
                                                      ZorSYPValue::Kind iKind,
                                                      const ZorSYPValue& iValue) {
  const char* name = iInfo.name.c_str();
  if (iInfo.IsReadOnly()) {
    ZOR_ERROR("property " + Quoted(name) + " of class " + _owner.ClassName() + " is read-only");
    return E_FAIL;
  }
  // The setter sees a value of its declared type; one that does not convert never reaches it.
  // One of that type already goes as it is.
  ZorSYPValue converted;
  const bool asIs = iValue.GetKind() == iKind;
  if (!asIs && !iValue.ConvertTo(iKind, converted)) {
    ZOR_ERROR("value refused for property " + Quoted(name) + " of class " + _owner.ClassName() +
              " (type " + iInfo.typeName + ")");
    return E_INVALIDARG;
  }
  // The setter's own result is not visible here, so a refusal is seen as a change of the shared
  // counter: 4 before and 5 after gives E_INVALIDARG, 4 and 4 gives S_OK.
  const unsigned long refusedBefore = zor_syp_detail::RefusedValues();
  iInfo.setter(_owner, asIs ? iValue : converted);
  return zor_syp_detail::RefusedValues() == refusedBefore ? S_OK : E_INVALIDARG;
}

HRESULT ZorSYPIntrospectableAdapter::DispatchModifyProperty(const char* iName, int) {
  if (!ZOR_CHECK_PTR(iName)) return E_INVALIDARG;
  if (_listeners.empty()) return S_OK;
  // A listener may release the last other reference to the owner, and the adapter lives inside
  // it. An owner already being destroyed (no count left) must not be revived.
  ZorBaseUnknown_var keepOwner;
  if (_owner.RefCount() > 0) keepOwner = &_owner;
  // Listeners may add or remove listeners: the tokens are taken first and each entry is looked
  // up again before it runs; one added meanwhile waits for the next change. A few tokens, the
  // usual case, are kept on the stack.
  int fewTokens[8];
  std::vector<int> manyTokens;
  const size_t count = _listeners.size();
  int* tokens = fewTokens;
  // Up to 8 tokens fit in the array; with 9 the vector takes over. It is sized once, so the
  // pointer into it stays valid.
  if (count > sizeof fewTokens / sizeof fewTokens[0]) {
    manyTokens.resize(count);
    tokens = manyTokens.data();
  }
  for (size_t i = 0; i < count; ++i) tokens[i] = _listeners[i].token;
  const std::string name = iName;  // the caller's text may go with a listener's changes
  for (size_t i = 0; i < count; ++i) {
    const int token = tokens[i];
    // The binary search holds because AddEntry appends rising tokens and erasing keeps the order.
    auto it = std::lower_bound(_listeners.begin(), _listeners.end(), token,
                               [](const Entry& e, int t) { return e.token < t; });
    if (it == _listeners.end() || it->token != token) continue;  // removed meanwhile
    // Held until the end of this turn, so the receiver outlives the call made for it.
    ZorBaseUnknown_var receiver = it->receiver.Lock();
    // hasReceiver tells an entry added without a receiver, which still runs, from one whose
    // receiver has died, which is dropped here.
    if (it->hasReceiver && !receiver) {
      _listeners.erase(it);
      continue;
    }
    if (it->listener) {
      // A listener may remove its own entry while it runs; this copy keeps the function alive
      // until it returns, and the iterator is not used after the call.
      std::shared_ptr<const Listener> listener = it->listener;
      (*listener)(_owner, name.c_str());
      continue;
    }
    // The list holds observers weakly, so one that has been freed elsewhere is found here and
    // dropped.
    std::shared_ptr<Observer> observer = it->observer.lock();
    if (!observer) {
      _listeners.erase(it);
      continue;
    }
    observer->PropertyChanged(_owner, name.c_str());
  }
  return S_OK;
}

int ZorSYPIntrospectableAdapter::AddPropertyListener(Listener iListener,
                                                     ZorBaseUnknown* ipReceiver) {
  if (!ZOR_CHECK(iListener)) return 0;
  // The 0 is a placeholder that AddEntry replaces with the real token.
  return AddEntry({0,
                   std::make_shared<const Listener>(std::move(iListener)),
                   {},
                   ZorBaseUnknown_WR(ipReceiver),
                   ipReceiver != nullptr});
}

int ZorSYPIntrospectableAdapter::AddPropertyObserver(std::weak_ptr<Observer> iObserver,
                                                     ZorBaseUnknown* ipReceiver) {
  if (!ZOR_CHECK(!iObserver.expired())) return 0;
  return AddEntry(
      {0, nullptr, std::move(iObserver), ZorBaseUnknown_WR(ipReceiver), ipReceiver != nullptr});
}

int ZorSYPIntrospectableAdapter::AddEntry(Entry iEntry) {
  // Rising tokens appended at the end keep the list sorted for the dispatch, and a removed token
  // is not given out again.
  iEntry.token = _nextToken++;
  _listeners.push_back(std::move(iEntry));
  return _listeners.back().token;
}

void ZorSYPIntrospectableAdapter::RemovePropertyListener(int iToken) {
  // A token that is not in the list, such as one dropped by a dispatch, is ignored.
  for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
    if (it->token == iToken) {
      _listeners.erase(it);
      return;
    }
  }
}

HRESULT ZorSYPIntrospectableAdapter::DispatchModifyProperty(ZorBaseUnknown* ipObject,
                                                            const char* iName, int iFlag) {
  if (!ZOR_CHECK_PTR(ipObject)) return E_FAIL;
  ZorSYPIntrospectableAdapter* adapter = ipObject->GetIntrospectableAdapter();
  if (!adapter) {
    ZOR_CHECK_FAILED("Bad Introspectable implementation!");
    return E_FAIL;
  }
  return adapter->DispatchModifyProperty(iName, iFlag);
}

HRESULT ZorSYPIntrospection::GetProperty(ZorBaseUnknown* ipObject, const char* iName,
                                         ZorSYPValue& oValue) {
  ZorSYPIntrospectableAdapter* adapter = AdapterFor(ipObject, iName);
  // A null adapter has already been reported by AdapterFor.
  return adapter ? adapter->GetPropertyValue(iName, oValue) : E_FAIL;
}

HRESULT ZorSYPIntrospection::SetProperty(ZorBaseUnknown* ipObject, const char* iName,
                                         const ZorSYPValue& iValue) {
  ZorSYPIntrospectableAdapter* adapter = AdapterFor(ipObject, iName);
  return adapter ? adapter->SetPropertyValue(iName, iValue) : E_FAIL;
}

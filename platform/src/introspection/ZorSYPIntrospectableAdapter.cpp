#include "ZorSYPIntrospectableAdapter.h"

#include <algorithm>
#include <string>

#include "ZorCheck.h"
#include "ZorMetaClass.h"
#include "ZorSYPMetaClassBuilder.h"

namespace {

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
  if (!info->getter) {
    ZOR_ERROR("property " + Quoted(iName) + " of class " + _owner.ClassName() + " cannot be read");
    return E_FAIL;
  }
  oValue = info->getter(_owner);
  return S_OK;
}

HRESULT ZorSYPIntrospectableAdapter::SetPropertyValue(const char* iName,
                                                      const ZorSYPValue& iValue) {
  const ZorSYPPropertyInfo* info = _owner.GetMetaObject()->FindProperty(iName);
  if (!info) {
    ZOR_ERROR("no property " + Quoted(iName) + " in class " + _owner.ClassName());
    return E_FAIL;
  }
  if (info->IsReadOnly()) {
    ZOR_ERROR("property " + Quoted(iName) + " of class " + _owner.ClassName() + " is read-only");
    return E_FAIL;
  }
  // The setter sees a value of its declared type; one that does not convert never reaches it.
  ZorSYPValue converted;
  if (!iValue.ConvertTo(ZorSYPValue::KindOfTypeName(info->typeName.c_str()), converted)) {
    ZOR_ERROR("value refused for property " + Quoted(iName) + " of class " + _owner.ClassName() +
              " (type " + info->typeName + ")");
    return E_INVALIDARG;
  }
  const unsigned long refusedBefore = zor_syp_detail::RefusedValues();
  info->setter(_owner, converted);
  return zor_syp_detail::RefusedValues() == refusedBefore ? S_OK : E_INVALIDARG;
}

HRESULT ZorSYPIntrospectableAdapter::DispatchModifyProperty(const char* iName, int) {
  if (!ZOR_CHECK_PTR(iName)) return E_INVALIDARG;
  // A listener may release the last other reference to the owner, and the adapter lives inside
  // it. An owner already being destroyed (no count left) must not be revived.
  ZorBaseUnknown_var keepOwner;
  if (_owner.RefCount() > 0) keepOwner = &_owner;
  // Listeners may add or remove listeners: the tokens are taken first and each entry is looked
  // up again before it runs; one added meanwhile waits for the next change.
  std::vector<int> tokens;
  tokens.reserve(_listeners.size());
  for (const Entry& entry : _listeners) tokens.push_back(entry.token);
  const std::string name = iName;  // the caller's text may go with a listener's changes
  for (int token : tokens) {
    auto it = std::lower_bound(_listeners.begin(), _listeners.end(), token,
                               [](const Entry& e, int t) { return e.token < t; });
    if (it == _listeners.end() || it->token != token) continue;  // removed meanwhile
    ZorBaseUnknown_var receiver = it->receiver.Lock();
    if (it->hasReceiver && !receiver) {
      _listeners.erase(it);
      continue;
    }
    std::shared_ptr<const Listener> listener = it->listener;
    (*listener)(_owner, name.c_str());
  }
  return S_OK;
}

int ZorSYPIntrospectableAdapter::AddPropertyListener(Listener iListener,
                                                     ZorBaseUnknown* ipReceiver) {
  if (!ZOR_CHECK(iListener)) return 0;
  int token = _nextToken++;
  _listeners.push_back({token, std::make_shared<const Listener>(std::move(iListener)),
                        ZorBaseUnknown_WR(ipReceiver), ipReceiver != nullptr});
  return token;
}

void ZorSYPIntrospectableAdapter::RemovePropertyListener(int iToken) {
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
  return adapter ? adapter->GetPropertyValue(iName, oValue) : E_FAIL;
}

HRESULT ZorSYPIntrospection::SetProperty(ZorBaseUnknown* ipObject, const char* iName,
                                         const ZorSYPValue& iValue) {
  ZorSYPIntrospectableAdapter* adapter = AdapterFor(ipObject, iName);
  return adapter ? adapter->SetPropertyValue(iName, iValue) : E_FAIL;
}

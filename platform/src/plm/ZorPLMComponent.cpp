/*
 * Presents one PLM object record through up to three interfaces: component, alias and instance.
 * ZorPLMObject makes a small view object for each such request, if its view mask allows it. Each
 * view keeps the object alive and sends further interface queries back to it, so a caller can move
 * from one view to another. The object holds no pointer to its views, which avoids a reference
 * cycle.
 */
#include "ZorPLMComponent.h"

#include <cstring>

ZorImplementClass(ZorIAdpPLMIdentificator, ZorBaseUnknown, "System");
ZorImplementClass(ZorIPLMComponent, ZorBaseUnknown, "System");
ZorImplementClass(ZorIAlias, ZorBaseUnknown, "System");
ZorImplementClass(ZorIValue, ZorBaseUnknown, "System");
ZorImplementClass(ZorIInstance, ZorBaseUnknown, "System");
ZorImplementClass(ZorPLMObject, ZorBaseUnknown, "System");

ZorIAdpPLMIdentificator::ZorIAdpPLMIdentificator(const ZorPLMObjectRecord& iRecord)
    : _record(iRecord) {}
ZorIAdpPLMIdentificator::~ZorIAdpPLMIdentificator() = default;
ZorIPLMComponent::~ZorIPLMComponent() = default;
ZorIAlias::~ZorIAlias() = default;
ZorIValue::ZorIValue(const ZorUnicodeString& iValue) : _sValue(iValue) {}
ZorIValue::~ZorIValue() = default;
ZorIInstance::~ZorIInstance() = default;

namespace {

// The views hold the object, so a caller may keep a view and drop the object.
class ComponentFace : public ZorIPLMComponent {
 public:
  explicit ComponentFace(ZorPLMObject* ipObject) : _spObject(ipObject) {}
  // Each call creates a new identificator, whose initial reference goes to the caller.
  HRESULT GetAdpID(ZorIAdpPLMIdentificator*& oIdentificator) override {
    oIdentificator = new ZorIAdpPLMIdentificator(_spObject->Record());
    return S_OK;
  }
  HRESULT QueryInterface(const char* iName, void** oppInterface) override {
    return _spObject->QueryInterface(iName, oppInterface);
  }

 private:
  ZorPLMObject_var _spObject;
};

class AliasFace : public ZorIAlias {
 public:
  explicit AliasFace(ZorPLMObject* ipObject) : _spObject(ipObject) {}
  ZorUnicodeString GetAlias() override { return ZorUnicodeString(_spObject->Record().alias); }
  HRESULT QueryInterface(const char* iName, void** oppInterface) override {
    return _spObject->QueryInterface(iName, oppInterface);
  }

 private:
  ZorPLMObject_var _spObject;
};

class InstanceFace : public ZorIInstance {
 public:
  explicit InstanceFace(ZorPLMObject* ipObject) : _spObject(ipObject) {}
  // Null means that the record has no such attribute; an attribute with an empty value still gives
  // a value object. The caller receives its initial reference.
  ZorIValue* GetValue(const ZorString& iName) override {
    std::string value;
    if (!_spObject->Record().FindAttribute(iName.Std(), value)) return nullptr;
    return new ZorIValue(ZorUnicodeString(value));
  }
  HRESULT QueryInterface(const char* iName, void** oppInterface) override {
    return _spObject->QueryInterface(iName, oppInterface);
  }

 private:
  ZorPLMObject_var _spObject;
};

}  // namespace

ZorPLMObject::ZorPLMObject(const ZorPLMObjectRecord& iRecord, int iViews)
    : _record(iRecord), _iViews(iViews) {}

ZorPLMObject::~ZorPLMObject() = default;

// Asking twice for the same view gives two separate objects, so view pointers cannot be compared
// to tell whether two views show the same object.
HRESULT ZorPLMObject::QueryInterface(const char* iInterfaceName, void** oppInterface) {
  if (!oppInterface || !iInterfaceName) return E_INVALIDARG;
  *oppInterface = nullptr;
  ZorBaseUnknown* view = nullptr;
  if (!std::strcmp(iInterfaceName, "ZorIPLMComponent") && (_iViews & ComponentView))
    view = new ComponentFace(this);
  else if (!std::strcmp(iInterfaceName, "ZorIAlias") && (_iViews & AliasView))
    view = new AliasFace(this);
  else if (!std::strcmp(iInterfaceName, "ZorIInstance") && (_iViews & InstanceView))
    view = new InstanceFace(this);
  if (view) {
    *oppInterface = view;  // created with the one reference the caller receives
    return S_OK;
  }
  // A view name excluded by the mask is refused here. Other names go to the base class, which
  // answers with this object itself and adds a reference.
  if (!std::strcmp(iInterfaceName, "ZorIPLMComponent") ||
      !std::strcmp(iInterfaceName, "ZorIAlias") || !std::strcmp(iInterfaceName, "ZorIInstance"))
    return E_FAIL;
  return ZorBaseUnknown::QueryInterface(iInterfaceName, oppInterface);
}

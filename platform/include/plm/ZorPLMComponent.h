#pragma once

// A PLM object as its users see it: through interfaces queried by name. A ZorPLMObject answers
// "ZorIPLMComponent" (its identification), "ZorIAlias" (its display name) and "ZorIInstance"
// (its attribute values), each a small view that keeps the object alive.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorPLMStore.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

// What identifies a stored object: its type, external identifier, revision and physical id.
class ZOR_EXPORT ZorIAdpPLMIdentificator : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorIAdpPLMIdentificator(const ZorPLMObjectRecord& iRecord);
  ~ZorIAdpPLMIdentificator() override;
  // The stored object's record.
  const ZorPLMObjectRecord& Record() const { return _record; }

 private:
  ZorPLMObjectRecord _record;
};
ZorDeclareReferences(ZorIAdpPLMIdentificator);

// The component view of a stored object.
class ZOR_EXPORT ZorIPLMComponent : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorIPLMComponent() override;
  // The identificator with one reference for the caller.
  virtual HRESULT GetAdpID(ZorIAdpPLMIdentificator*& oIdentificator) = 0;
};
ZorDeclareReferences(ZorIPLMComponent);

// The alias view of a stored object.
class ZOR_EXPORT ZorIAlias : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorIAlias() override;
  // The object's alias, the name people know it by.
  virtual ZorUnicodeString GetAlias() = 0;
};
ZorDeclareReferences(ZorIAlias);

// One attribute value, owned by whoever asked for it.
class ZOR_EXPORT ZorIValue : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorIValue(const ZorUnicodeString& iValue);
  ~ZorIValue() override;
  // The value as text.
  ZorUnicodeString Show() const { return _sValue; }

 private:
  ZorUnicodeString _sValue;
};
ZorDeclareReferences(ZorIValue);

// The instance view of a stored object: its attributes.
class ZOR_EXPORT ZorIInstance : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorIInstance() override;
  // The value of the attribute with one reference for the caller, or null when there is none.
  virtual ZorIValue* GetValue(const ZorString& iName) = 0;
};
ZorDeclareReferences(ZorIInstance);

// A stored object, with the views QueryInterface gives.
class ZOR_EXPORT ZorPLMObject : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // Which views the object offers; all of them for a stored object. Fewer serve to test callers
  // against objects of other kinds.
  enum View { ComponentView = 1, AliasView = 2, InstanceView = 4, AllViews = 7 };

  explicit ZorPLMObject(const ZorPLMObjectRecord& iRecord, int iViews = AllViews);
  ~ZorPLMObject() override;
  // The stored object's record.
  const ZorPLMObjectRecord& Record() const { return _record; }

  // ZorBaseUnknown: "ZorIPLMComponent", "ZorIAlias" and "ZorIInstance" give a new view.
  HRESULT QueryInterface(const char* iInterfaceName, void** oppInterface) override;

 private:
  ZorPLMObjectRecord _record;
  int _iViews;
};
ZorDeclareReferences(ZorPLMObject);

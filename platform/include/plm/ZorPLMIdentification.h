#pragma once

// Identification services of PLM objects: the unique key of a component, asked through a query,
// and the physical identifier, a UUID reached through PLM identifiers.
//
// A component has a unique key with a unicity guarantee only when it has an external identifier
// (ZorPLMStore.h); the key's text is ZorPLMObjectRecord::UniqueKeyText().

#include "ZorExport.h"
#include "ZorPLMComponent.h"
#include "ZorTypes.h"
#include "ZorUnicodeString.h"

// The unique key of a stored object: its type, external id and revision.
class ZOR_EXPORT ZorAdpComponentUniqueKey {
 public:
  // S_OK when the key identifies one object for good; E_FAIL for an object without one.
  HRESULT UnicityGuarantee() const;
  // The key as one text; E_FAIL for an unset key.
  HRESULT AsString(ZorUnicodeString& oText) const;

 private:
  friend class ZorAdpComponentQuery;
  bool _bSet = false;
  std::string _text;
};

// Answers the unique key of an identified object.
class ZOR_EXPORT ZorAdpComponentQuery {
 public:
  // The error monitor of the host is not used; failures are answered as results.
  explicit ZorAdpComponentQuery(void* ipErrorMonitor = nullptr);
  // E_INVALIDARG for a null identificator.
  HRESULT GetUniqueKey(ZorIAdpPLMIdentificator* ipIdentificator, ZorAdpComponentUniqueKey& oKey,
                       void* ipReserved = nullptr) const;
};

// Raw bytes.
// Bytes as the database stores them.
class ZOR_EXPORT ZorDbBinary {
 public:
  ZorDbBinary() = default;
  ZorDbBinary(const unsigned char* ipBytes, int iCount);
  // The number of bytes.
  int GetSize() const { return static_cast<int>(_bytes.size()); }
  // Two lower-case hexadecimal digits per byte.
  ZorUnicodeString GetHexaValue() const;

 private:
  std::string _bytes;
};

// A physical identifier of any form.
class ZOR_EXPORT ZorPLMID_Any {
 public:
  // The UUID's 16 bytes; E_FAIL for an identifier without one.
  HRESULT GetZorUuid(ZorDbBinary& oRaw) const;

 private:
  friend class ZorPLMID_Simple;
  std::string _hex;
};

// A simple identifier: one physical identifier.
class ZOR_EXPORT ZorPLMID_Simple {
 public:
  // The physical identifier it holds.
  HRESULT GetPhysicalId(ZorPLMID_Any& oAny) const;

 private:
  friend class ZorPLMID;
  std::string _hex;
};

// The identifier of a stored object.
class ZOR_EXPORT ZorPLMID {
 public:
  // E_INVALIDARG for a null identificator, E_FAIL for one without a physical identifier.
  static HRESULT GetPLMIDFromAdpIdentificator(ZorIAdpPLMIdentificator* ipIdentificator,
                                              ZorPLMID& oId);
  // Every stored object has a simple identifier: one physical identifier.
  HRESULT IsSimple(int& oIsSimple, ZorPLMID_Simple& oSimple) const;

 private:
  std::string _hex;
};

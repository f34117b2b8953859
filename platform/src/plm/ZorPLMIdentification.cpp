/*
 * Converts the identity of a PLM object between its record, a unique key text, a hexadecimal
 * physical id and raw bytes. A key or id is first filled from an identificator and can then be
 * read. The physical id passes as text from ZorPLMID through the simple and general forms, and is
 * checked as hexadecimal when GetZorUuid decodes it.
 */
#include "ZorPLMIdentification.h"

#include <cstdio>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// A key can be set yet have empty text: AsString then succeeds, but uniqueness is not guaranteed.
HRESULT ZorAdpComponentUniqueKey::UnicityGuarantee() const {
  return _bSet && !_text.empty() ? S_OK : E_FAIL;
}

HRESULT ZorAdpComponentUniqueKey::AsString(ZorUnicodeString& oText) const {
  if (!_bSet) return E_FAIL;
  oText = ZorUnicodeString(_text);
  return S_OK;
}

ZorAdpComponentQuery::ZorAdpComponentQuery(void*) {}

HRESULT ZorAdpComponentQuery::GetUniqueKey(ZorIAdpPLMIdentificator* ipIdentificator,
                                           ZorAdpComponentUniqueKey& oKey, void*) const {
  if (!ipIdentificator) return E_INVALIDARG;
  oKey._bSet = true;
  oKey._text = ipIdentificator->Record().UniqueKeyText();
  return S_OK;
}

ZorDbBinary::ZorDbBinary(const unsigned char* ipBytes, int iCount) {
  if (ipBytes && iCount > 0) _bytes.assign(reinterpret_cast<const char*>(ipBytes), iCount);
}

ZorUnicodeString ZorDbBinary::GetHexaValue() const {
  std::string hex;
  // The unsigned type keeps high bytes positive, so 255 prints as ff. Two digits and the
  // terminator fill the buffer, and 10 becomes 0a.
  for (unsigned char b : _bytes) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    hex += buffer;
  }
  return ZorUnicodeString(hex);
}

// Needs exactly 32 digits of either case. The pair 3f becomes 3 * 16 + 15 = 63. The output is
// assigned after all pairs pass, so a failure leaves it unchanged.
HRESULT ZorPLMID_Any::GetZorUuid(ZorDbBinary& oRaw) const {
  if (_hex.size() != 32) return E_FAIL;
  unsigned char bytes[16];
  for (int i = 0; i < 16; ++i) {
    const int high = HexDigit(_hex[2 * i]), low = HexDigit(_hex[2 * i + 1]);
    if (high < 0 || low < 0) return E_FAIL;
    bytes[i] = static_cast<unsigned char>(high * 16 + low);
  }
  oRaw = ZorDbBinary(bytes, 16);
  return S_OK;
}

HRESULT ZorPLMID_Simple::GetPhysicalId(ZorPLMID_Any& oAny) const {
  if (_hex.empty()) return E_FAIL;
  oAny._hex = _hex;
  return S_OK;
}

HRESULT ZorPLMID::GetPLMIDFromAdpIdentificator(ZorIAdpPLMIdentificator* ipIdentificator,
                                               ZorPLMID& oId) {
  if (!ipIdentificator) return E_INVALIDARG;
  if (ipIdentificator->Record().physicalId.empty()) return E_FAIL;
  oId._hex = ipIdentificator->Record().physicalId;
  return S_OK;
}

// Succeeds even for an empty id; callers must look at oIsSimple.
HRESULT ZorPLMID::IsSimple(int& oIsSimple, ZorPLMID_Simple& oSimple) const {
  oIsSimple = !_hex.empty();
  oSimple._hex = _hex;
  return S_OK;
}

/*
 * Holds a UUID as its 16 raw bytes and leaves generation, text forms and the null test to libuuid.
 */
#include "ZorUuid.h"

#include <uuid/uuid.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ZorCheck.h"

static_assert(sizeof(uuid_t) == 16, "a UUID is 16 bytes");

ZorUuid::ZorUuid() {
  uuid_generate_random(_bytes);
}

// A null pointer gives the null UUID instead of uninitialised bytes.
ZorUuid::ZorUuid(const unsigned char iBytes[16]) {
  if (ZOR_CHECK_PTR(iBytes))
    std::memcpy(_bytes, iBytes, sizeof _bytes);
  else
    uuid_clear(_bytes);
}

ZorUuid::ZorUuid(const ZorUuid& iOther) {
  std::memcpy(_bytes, iOther._bytes, sizeof _bytes);
}

ZorUuid& ZorUuid::operator=(const ZorUuid& iOther) {
  // memmove, unlike memcpy, allows the overlap of assigning a UUID to itself.
  std::memmove(_bytes, iOther._bytes, sizeof _bytes);
  return *this;
}

HRESULT ZorUuid::UUID_to_chaine(char oBuffer[72], int iFormat) const {
  if (!ZOR_CHECK_PTR(oBuffer)) return E_INVALIDARG;
  char text[37];  // uuid_unparse writes 36 characters and the terminator
  switch (iFormat) {
    case LowerCase:
      uuid_unparse_lower(_bytes, oBuffer);
      return S_OK;
    case UpperCase:
      uuid_unparse_upper(_bytes, oBuffer);
      return S_OK;
    case Braced:
      uuid_unparse_lower(_bytes, text);
      // 36 characters, two braces and the terminator take 39 of the 72 bytes.
      std::snprintf(oBuffer, 72, "{%s}", text);
      return S_OK;
    default:
      break;
  }
  // A caller that ignores the result still reads an empty string, not what the buffer held before.
  oBuffer[0] = '\0';
  ZOR_ERROR("unknown UUID text format " + std::to_string(iFormat));
  return E_INVALIDARG;
}

void ZorUuid::GetBytes(unsigned char oBytes[16]) const {
  if (ZOR_CHECK_PTR(oBytes)) std::memcpy(oBytes, _bytes, sizeof _bytes);
}

bool ZorUuid::IsNull() const {
  return uuid_is_null(_bytes) != 0;
}

#pragma once

// Universally unique identifiers (RFC 4122). A default-constructed ZorUuid is a fresh random one.

#include <cstring>

#include "ZorExport.h"
#include "ZorTypes.h"

class ZOR_EXPORT ZorUuid {
 public:
  // Text formats of UUID_to_chaine.
  enum Format {
    LowerCase = 0,  // "0f8e6c1a-...", 36 characters
    UpperCase = 1,  // "0F8E6C1A-...", 36 characters
    Braced = 2      // "{0f8e6c1a-...}", 38 characters, lower case
  };

  ZorUuid();
  // The UUID made of these 16 bytes, most significant first.
  explicit ZorUuid(const unsigned char iBytes[16]);
  ZorUuid(const ZorUuid& iOther);
  ZorUuid& operator=(const ZorUuid& iOther);

  // Writes the text, terminated, into oBuffer of at least 72 bytes. An unknown format is
  // reported and writes an empty text; E_INVALIDARG then, S_OK otherwise.
  HRESULT UUID_to_chaine(char oBuffer[72], int iFormat = LowerCase) const;

  // The UUID's 16 bytes; a null buffer is reported.
  void GetBytes(unsigned char oBytes[16]) const;
  // True for the null UUID (all zero).
  bool IsNull() const;

  friend bool operator==(const ZorUuid& a, const ZorUuid& b) {
    return std::memcmp(a._bytes, b._bytes, sizeof a._bytes) == 0;
  }
  friend bool operator!=(const ZorUuid& a, const ZorUuid& b) { return !(a == b); }

 private:
  unsigned char _bytes[16];
};

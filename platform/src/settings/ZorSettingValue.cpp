/*
 * Converts values to and from JSON, and copies, compares and checks what they hold. A read picks
 * the conversion by the wanted type, fills a temporary value and moves it to the caller only once
 * every element has fitted, so a failed read leaves the caller's value as it was. Writing walks
 * the elements and lets overloads choose the JSON form of each.
 */
#include "ZorSettingValue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "ZorSettingJson.h"
#include "ZorSettingView.h"

namespace {

// Indexed by the numeric value of ZorSettingType, as is the table below: both must keep the order
// of the enum.
const char* const kTypeNames[] = {"int", "unsigned int", "double", "ZorUnicodeString", "ZorString"};
// The same, measured once: a name read from a file is matched in place.
constexpr std::string_view kTypeViews[] = {"int", "unsigned int", "double", "ZorUnicodeString",
                                           "ZorString"};

template <class T>
bool ElementFromJson(const nlohmann::json& iJson, T& oValue);

template <>
bool ElementFromJson(const nlohmann::json& iJson, int& oValue) {
  // Unsigned numbers go first because is_number_integer is true for them too: read as int64_t,
  // 18446744073709551615 would turn into -1 and pass the range test below.
  if (iJson.is_number_unsigned()) {
    auto v = iJson.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    oValue = static_cast<int>(v);
    return true;
  }
  if (!iJson.is_number_integer()) return false;
  auto v = iJson.get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) return false;
  oValue = static_cast<int>(v);
  return true;
}

template <>
bool ElementFromJson(const nlohmann::json& iJson, unsigned int& oValue) {
  // Only whole-number JSON is taken: 3.0 is parsed as a float and refused, while 4294967295 is the
  // largest number accepted.
  if (!iJson.is_number_integer()) return false;
  if (!iJson.is_number_unsigned() && iJson.get<int64_t>() < 0) return false;
  auto v = iJson.get<uint64_t>();
  if (v > UINT_MAX) return false;
  oValue = static_cast<unsigned int>(v);
  return true;
}

// Integers are taken as well, so 3 reads as 3.0; infinities and NaN are refused, as JSON has no
// form for them.
template <>
bool ElementFromJson(const nlohmann::json& iJson, double& oValue) {
  if (!iJson.is_number()) return false;
  oValue = iJson.get<double>();
  return std::isfinite(oValue);
}

template <class T>
bool ArrayFromJson(const nlohmann::json& iJson, ZorSettingValue& oValue, std::string& oProblem) {
  const bool array = iJson.is_array();
  if (array && iJson.size() > static_cast<size_t>(ZorSettingMaxCount)) {
    oProblem = "holds more than " + std::to_string(ZorSettingMaxCount) + " values";
    return false;
  }
  // A bare element counts as an array of one, so 7 and [7] read the same. An empty array gives a
  // value with no elements that still has the type of T.
  const int count = array ? static_cast<int>(iJson.size()) : 1;
  auto element = [&](int i) -> const nlohmann::json& { return array ? iJson[i] : iJson; };
  ZorSettingValue value;
  bool ok = true;
  if constexpr (std::is_arithmetic_v<T>) {
    T* values = value.ResizeNumbers<T>(count);
    for (int i = 0; ok && i < count; ++i) ok = ElementFromJson(element(i), values[i]);
  } else {
    // Every element is checked before any is copied: get_ref throws on one that is not a string,
    // and AssignTexts calls the function twice per element, to measure and then to copy.
    for (int i = 0; ok && i < count; ++i) ok = element(i).is_string();
    if (ok)
      value.AssignTexts(ZorSettingTraits<T>::kType, count, [&](int i) {
        return std::string_view(element(i).template get_ref<const std::string&>());
      });
  }
  if (!ok) {
    oProblem = std::string("does not hold ") +
               kTypeNames[static_cast<int>(ZorSettingTraits<T>::kType)] + " values";
    return false;
  }
  oValue = std::move(value);
  return true;
}

nlohmann::json ElementToJson(int iValue) {
  return iValue;
}
nlohmann::json ElementToJson(unsigned int iValue) {
  return iValue;
}
nlohmann::json ElementToJson(double iValue) {
  return iValue;
}
nlohmann::json ElementToJson(std::string_view iValue) {
  return std::string(iValue);
}

}  // namespace

const char* ZorSettingTypeName(ZorSettingType iType) {
  return kTypeNames[static_cast<int>(iType)];
}

// An unknown name leaves oType untouched.
bool ZorSettingTypeFromName(std::string_view iName, ZorSettingType& oType) {
  for (int i = 0; i < 5; ++i) {
    if (iName == kTypeViews[i]) {
      oType = static_cast<ZorSettingType>(i);
      return true;
    }
  }
  return false;
}

// Expects _type to be set already and no block to be owned, since an old one would not be freed.
// For texts the last end offset is the total of their bytes: "ab" and "cde" have ends 2 and 5, so
// the block is 2 * 4 + 5 = 13 bytes. Offsets count from the first text byte, so a plain byte copy
// stays valid.
void ZorSettingValue::CopyFrom(const ZorSettingValue& iOther) {
  if (iOther.Inline()) {
    _u = iOther._u;
  } else {
    const std::size_t bytes =
        ZorSettingIsText(_type)
            ? sizeof(std::uint32_t) * iOther._count +
                  static_cast<const std::uint32_t*>(iOther._u.block)[iOther._count - 1]
            : (_type == ZorSettingType::Double ? sizeof(double) : sizeof(int)) * iOther._count;
    _u.block = ::operator new(bytes);
    std::memcpy(_u.block, iOther._u.block, bytes);
  }
  _count = iOther._count;
}

// Values of different types are never equal, even two empty ones or a Text and an Identifier with
// the same bytes. Doubles compare as numbers: 0.0 equals -0.0.
bool operator==(const ZorSettingValue& iA, const ZorSettingValue& iB) {
  if (iA._type != iB._type || iA._count != iB._count) return false;
  const int n = iA.Size();
  switch (iA._type) {
    case ZorSettingType::Int:
      return std::equal(iA.Numbers<int>(), iA.Numbers<int>() + n, iB.Numbers<int>());
    case ZorSettingType::Unsigned:
      return std::equal(iA.Numbers<unsigned int>(), iA.Numbers<unsigned int>() + n,
                        iB.Numbers<unsigned int>());
    case ZorSettingType::Double:
      return std::equal(iA.Numbers<double>(), iA.Numbers<double>() + n, iB.Numbers<double>());
    case ZorSettingType::Text:
    case ZorSettingType::Identifier:
      for (int i = 0; i < n; ++i)
        if (iA.TextAt(i) != iB.TextAt(i)) return false;
      return true;
  }
  return false;
}

bool ZorIsValidUtf8(std::string_view iText) {
  size_t i = 0;
  const size_t n = iText.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(iText[i]);
    size_t extra;
    unsigned int cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The lead byte and its continuation bytes must all be left, or the loop below would read past
    // the end.
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(iText[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC,
      // which is above the three-byte minimum of 0x800. C0 80 gives 0 and is refused as overlong.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the Unicode range are not UTF-8.
    static const unsigned int kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool ZorSettingValueFromJson(const nlohmann::json& iJson, ZorSettingType iType,
                             ZorSettingValue& oValue, std::string& oProblem) {
  switch (iType) {
    case ZorSettingType::Int:
      return ArrayFromJson<int>(iJson, oValue, oProblem);
    case ZorSettingType::Unsigned:
      return ArrayFromJson<unsigned int>(iJson, oValue, oProblem);
    case ZorSettingType::Double:
      return ArrayFromJson<double>(iJson, oValue, oProblem);
    case ZorSettingType::Text:
      return ArrayFromJson<ZorUnicodeString>(iJson, oValue, oProblem);
    case ZorSettingType::Identifier:
      return ArrayFromJson<ZorString>(iJson, oValue, oProblem);
  }
  return false;
}

// The result is an array even for one element, so a bare 7 that was read is written as [7], and an
// empty value as [].
nlohmann::json ZorSettingValueToJson(const ZorSettingValue& iValue) {
  nlohmann::json array = nlohmann::json::array();
  iValue.ForEach([&array](auto iElement) { array.push_back(ElementToJson(iElement)); });
  return array;
}

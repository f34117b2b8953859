#pragma once

// The typed values a repository holds: every value is an array of one of five types. The
// variant's alternative index is the type, so a stored value always knows what it is.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ZorString.h"
#include "ZorUnicodeString.h"

enum class ZorSettingType : int { Int = 0, Unsigned, Double, Text, Identifier };

using ZorSettingValue =
    std::variant<std::vector<int>, std::vector<unsigned int>, std::vector<double>,
                 std::vector<ZorUnicodeString>, std::vector<ZorString>>;

template <class T>
struct ZorSettingTraits;
template <>
struct ZorSettingTraits<int> {
  static constexpr ZorSettingType kType = ZorSettingType::Int;
};
template <>
struct ZorSettingTraits<unsigned int> {
  static constexpr ZorSettingType kType = ZorSettingType::Unsigned;
};
template <>
struct ZorSettingTraits<double> {
  static constexpr ZorSettingType kType = ZorSettingType::Double;
};
template <>
struct ZorSettingTraits<ZorUnicodeString> {
  static constexpr ZorSettingType kType = ZorSettingType::Text;
};
template <>
struct ZorSettingTraits<ZorString> {
  static constexpr ZorSettingType kType = ZorSettingType::Identifier;
};

inline ZorSettingType ZorSettingTypeOf(const ZorSettingValue& iValue) {
  return static_cast<ZorSettingType>(iValue.index());
}

// The names used in declaration and settings files: the C++ type a caller reads with.
const char* ZorSettingTypeName(ZorSettingType iType);
bool ZorSettingTypeFromName(std::string_view iName, ZorSettingType& oType);

// An empty array of the type.
ZorSettingValue ZorSettingEmptyValue(ZorSettingType iType);

bool ZorIsValidUtf8(std::string_view iText);

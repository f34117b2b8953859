#include "ZorSettingValue.h"

#include <climits>
#include <cmath>

#include "ZorSettingJson.h"
#include "ZorSettingView.h"

namespace {

const char* const kTypeNames[] = {"int", "unsigned int", "double", "ZorUnicodeString", "ZorString"};
// The same, measured once: a name read from a file is matched in place.
constexpr std::string_view kTypeViews[] = {"int", "unsigned int", "double", "ZorUnicodeString",
                                           "ZorString"};

template <class T>
bool ElementFromJson(const nlohmann::json& iJson, T& oValue);

template <>
bool ElementFromJson(const nlohmann::json& iJson, int& oValue) {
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
  if (!iJson.is_number_integer()) return false;
  if (!iJson.is_number_unsigned() && iJson.get<int64_t>() < 0) return false;
  auto v = iJson.get<uint64_t>();
  if (v > UINT_MAX) return false;
  oValue = static_cast<unsigned int>(v);
  return true;
}

template <>
bool ElementFromJson(const nlohmann::json& iJson, double& oValue) {
  if (!iJson.is_number()) return false;
  oValue = iJson.get<double>();
  return std::isfinite(oValue);
}

template <>
bool ElementFromJson(const nlohmann::json& iJson, ZorUnicodeString& oValue) {
  if (!iJson.is_string()) return false;
  oValue = ZorUnicodeString(iJson.get_ref<const std::string&>());
  return true;
}

template <>
bool ElementFromJson(const nlohmann::json& iJson, ZorString& oValue) {
  if (!iJson.is_string()) return false;
  oValue = ZorString(iJson.get_ref<const std::string&>());
  return true;
}

template <class T>
bool ArrayFromJson(const nlohmann::json& iJson, ZorSettingValue& oValue, std::string& oProblem) {
  std::vector<T> values;
  bool ok = true;
  if (iJson.is_array()) {
    if (iJson.size() > static_cast<size_t>(ZorSettingMaxCount)) {
      oProblem = "holds more than " + std::to_string(ZorSettingMaxCount) + " values";
      return false;
    }
    values.resize(iJson.size());
    for (size_t i = 0; ok && i < iJson.size(); ++i) ok = ElementFromJson(iJson[i], values[i]);
  } else {
    values.resize(1);
    ok = ElementFromJson(iJson, values[0]);
  }
  if (!ok) {
    oProblem = std::string("does not hold ") +
               kTypeNames[static_cast<int>(ZorSettingTraits<T>::kType)] + " values";
    return false;
  }
  oValue = std::move(values);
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
nlohmann::json ElementToJson(const ZorUnicodeString& iValue) {
  return iValue.Std();
}
nlohmann::json ElementToJson(const ZorString& iValue) {
  return iValue.Std();
}

}  // namespace

const char* ZorSettingTypeName(ZorSettingType iType) {
  return kTypeNames[static_cast<int>(iType)];
}

bool ZorSettingTypeFromName(std::string_view iName, ZorSettingType& oType) {
  for (int i = 0; i < 5; ++i) {
    if (iName == kTypeViews[i]) {
      oType = static_cast<ZorSettingType>(i);
      return true;
    }
  }
  return false;
}

ZorSettingValue ZorSettingEmptyValue(ZorSettingType iType) {
  switch (iType) {
    case ZorSettingType::Int:
      return std::vector<int>();
    case ZorSettingType::Unsigned:
      return std::vector<unsigned int>();
    case ZorSettingType::Double:
      return std::vector<double>();
    case ZorSettingType::Text:
      return std::vector<ZorUnicodeString>();
    case ZorSettingType::Identifier:
      return std::vector<ZorString>();
  }
  return std::vector<int>();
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
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(iText[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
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

nlohmann::json ZorSettingValueToJson(const ZorSettingValue& iValue) {
  nlohmann::json array = nlohmann::json::array();
  std::visit(
      [&array](const auto& iValues) {
        for (const auto& v : iValues) array.push_back(ElementToJson(v));
      },
      iValue);
  return array;
}

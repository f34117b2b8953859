// zorhost settings: inspect and administer options from the command line.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZorHostCommands.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"

namespace {

// A setting's type is found by asking for each in turn: only the declared one answers other
// than -3.
enum class ValueType { Unknown, Int, Unsigned, Double, Text, Identifier };

const char* TypeName(ValueType iType) {
  switch (iType) {
    case ValueType::Int:
      return "int";
    case ValueType::Unsigned:
      return "unsigned int";
    case ValueType::Double:
      return "double";
    case ValueType::Text:
      return "text";
    case ValueType::Identifier:
      return "identifier";
    case ValueType::Unknown:
      break;
  }
  return "unknown";
}

const char* LockMeaning(char iCode) {
  switch (iCode) {
    case 'R':
      return "locked at a higher administrator level";
    case 'O':
      return "locked at this administrator level";
    case 'V':
      return "not locked";
    case 'r':
      return "locked by an administrator";
    case 'o':
      return "set by an administrator, left open";
    case 'v':
      return "not administered";
  }
  return "unknown";
}

std::string FormatDouble(double iValue) {
  char buffer[40];
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, iValue);
    if (std::strtod(buffer, nullptr) == iValue) break;
  }
  return buffer;
}

// Reads every value of a key as text; the count grows until the read no longer fills it.
template <class T, class Format>
int ReadAll(ZorSysSettingRepository& iRep, const char* iKey, std::vector<std::string>& oValues,
            Format iFormat) {
  for (int capacity = 16; capacity <= ZorSettingMaxCount; capacity *= 16) {
    std::vector<T> buffer(static_cast<size_t>(capacity));
    int n = iRep.ReadAttr(iKey, buffer.data(), capacity);
    if (n < 0) return n;
    if (n < capacity || capacity * 16 > ZorSettingMaxCount) {
      oValues.clear();
      for (int i = 0; i < n; ++i) oValues.push_back(iFormat(buffer[static_cast<size_t>(i)]));
      return n;
    }
  }
  return -1;
}

ValueType ReadValues(ZorSysSettingRepository& iRep, const char* iKey,
                     std::vector<std::string>& oValues) {
  if (ReadAll<int>(iRep, iKey, oValues, [](int v) { return std::to_string(v); }) != -3)
    return ValueType::Int;
  if (ReadAll<unsigned int>(iRep, iKey, oValues, [](unsigned v) { return std::to_string(v); }) !=
      -3)
    return ValueType::Unsigned;
  if (ReadAll<double>(iRep, iKey, oValues, FormatDouble) != -3) return ValueType::Double;
  if (ReadAll<ZorUnicodeString>(iRep, iKey, oValues,
                                [](const ZorUnicodeString& v) { return v.Std(); }) != -3)
    return ValueType::Text;
  if (ReadAll<ZorString>(iRep, iKey, oValues, [](const ZorString& v) { return v.Std(); }) != -3)
    return ValueType::Identifier;
  return ValueType::Unknown;
}

bool ParseLong(const std::string& iText, long& oValue) {
  errno = 0;
  char* end = nullptr;
  oValue = std::strtol(iText.c_str(), &end, 10);
  return !iText.empty() && end && *end == '\0' && errno == 0;
}

int Fail(const std::string& iMessage) {
  std::fprintf(stderr, "zorhost: %s\n", iMessage.c_str());
  return 1;
}

ZorSysSettingRepository* OpenRepository(const std::string& iName) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(iName.c_str());
  if (!rep) Fail("no settings repository named '" + iName + "'");
  return rep;
}

char LockCode(ZorSysSettingRepository& iRep, const std::string& iKey) {
  ZorSettingInfo info;
  char code = '?';
  if (SUCCEEDED(iRep.GetInfo(iKey.c_str(), &info)) && SUCCEEDED(info.GetLock(code))) return code;
  return '?';
}

int Save(ZorSysSettingRepository& iRep) {
  if (FAILED(iRep.SaveRepository()))
    return Fail(std::string("could not save ") + iRep.GetName() + "; nothing was lost on disk");
  return 0;
}

int Get(ZorSysSettingRepository& iRep, const std::string& iKey) {
  std::vector<std::string> values;
  ValueType type = ReadValues(iRep, iKey.c_str(), values);
  if (type == ValueType::Unknown) return Fail("no setting '" + iKey + "' in " + iRep.GetName());
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
  char code = LockCode(iRep, iKey);
  std::printf("%s = %s\n  type %s, lock '%c' (%s)\n", iKey.c_str(), joined.c_str(), TypeName(type),
              code, LockMeaning(code));
  return 0;
}

template <class T, class Parse>
int WriteParsed(ZorSysSettingRepository& iRep, const std::string& iKey,
                const std::vector<std::string>& iTexts, Parse iParse) {
  std::vector<T> values;
  for (const std::string& text : iTexts) {
    T value{};
    if (!iParse(text, value)) return -100;
    values.push_back(value);
  }
  return iRep.WriteAttr(iKey.c_str(), values.data(), static_cast<int>(values.size()));
}

int Set(ZorSysSettingRepository& iRep, const std::string& iKey,
        const std::vector<std::string>& iTexts) {
  std::vector<std::string> current;
  ValueType type = ReadValues(iRep, iKey.c_str(), current);
  int rc = -3;
  switch (type) {
    case ValueType::Int:
      rc = WriteParsed<int>(iRep, iKey, iTexts, [](const std::string& t, int& v) {
        long l;
        if (!ParseLong(t, l) || l < INT32_MIN || l > INT32_MAX) return false;
        v = static_cast<int>(l);
        return true;
      });
      break;
    case ValueType::Unsigned:
      rc = WriteParsed<unsigned int>(iRep, iKey, iTexts, [](const std::string& t, unsigned& v) {
        long l;
        if (!ParseLong(t, l) || l < 0 || l > static_cast<long>(UINT32_MAX)) return false;
        v = static_cast<unsigned>(l);
        return true;
      });
      break;
    case ValueType::Double:
      rc = WriteParsed<double>(iRep, iKey, iTexts, [](const std::string& t, double& v) {
        char* end = nullptr;
        v = std::strtod(t.c_str(), &end);
        return !t.empty() && end && *end == '\0' && std::isfinite(v);
      });
      break;
    case ValueType::Text:
      rc = WriteParsed<ZorUnicodeString>(iRep, iKey, iTexts,
                                         [](const std::string& t, ZorUnicodeString& v) {
                                           v = ZorUnicodeString(t);
                                           return true;
                                         });
      break;
    case ValueType::Identifier:
      rc = WriteParsed<ZorString>(iRep, iKey, iTexts, [](const std::string& t, ZorString& v) {
        v = ZorString(t);
        return true;
      });
      break;
    case ValueType::Unknown:
      return Fail("no setting '" + iKey + "' in " + iRep.GetName());
  }
  if (rc == -100)
    return Fail("'" + iKey + "' holds " + TypeName(type) + " values; cannot read the value given");
  if (rc != 1) {
    char code = LockCode(iRep, iKey);
    if (rc == -1 && (code == 'r' || code == 'R'))
      return Fail("cannot set '" + iKey + "': " + LockMeaning(code));
    return Fail("cannot set '" + iKey + "' (error " + std::to_string(rc) + ")");
  }
  return Save(iRep);
}

int List(ZorSysSettingRepository& iRep) {
  for (const std::string& key : iRep.GetKeys()) {
    std::vector<std::string> values;
    ValueType type = ReadValues(iRep, key.c_str(), values);
    std::string joined;
    for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
    std::printf("%-48s %c  %-12s %s\n", key.c_str(), LockCode(iRep, key), TypeName(type),
                joined.c_str());
  }
  return 0;
}

int Reset(ZorSysSettingRepository& iRep, const std::vector<std::string>& iKeys) {
  std::vector<ZorString> keys(iKeys.begin(), iKeys.end());
  if (FAILED(iRep.ResetToAdminValues(keys.data(), static_cast<int>(keys.size()))))
    return Fail("some settings could not be reset: they are locked by an administrator");
  return Save(iRep);
}

int ChangeLock(ZorSysSettingRepository& iRep, const std::string& iKey, bool iLock) {
  if (ZorSettingEnvironment::GetAdminLevel() < 0)
    return Fail("locking needs --admin-level N: only administrators lock settings");
  ZorSettingInfo info;
  if (FAILED(iRep.GetInfo(iKey.c_str(), &info)))
    return Fail("no setting '" + iKey + "' in " + iRep.GetName());
  HRESULT hr = iLock ? info.Lock() : info.Unlock();
  if (FAILED(hr)) {
    char code = LockCode(iRep, iKey);
    return Fail("cannot " + std::string(iLock ? "lock" : "unlock") + " '" + iKey +
                "': " + LockMeaning(code));
  }
  return Save(iRep);
}

}  // namespace

int ZorHostSettings(const ZorHostArgs& iArgs) {
  std::vector<std::string> args;
  for (size_t i = 0; i < iArgs.size(); ++i) {
    if (iArgs[i] == "--admin-level") {
      long level = -1;
      if (i + 1 >= iArgs.size() || !ParseLong(iArgs[i + 1], level) || level < 0)
        return Fail("--admin-level needs a level number (0 is the highest)");
      size_t levels = ZorSettingEnvironment::ReferenceDirectories().size();
      if (static_cast<size_t>(level) >= levels)
        return Fail("administrator level " + std::to_string(level) + " does not exist: " +
                    "ZorReferenceSettingPath names " + std::to_string(levels) + " level(s)");
      ZorSettingEnvironment::SetAdminLevel(static_cast<int>(level));
      ZorSettingEnvironment::Reload();
      ++i;
    } else {
      args.push_back(iArgs[i]);
    }
  }
  if (args.size() < 2)
    return Fail("usage: zorhost settings get|set|reset|list|lock|unlock REPO ...");
  const std::string& verb = args[0];
  ZorSysSettingRepository* rep = OpenRepository(args[1]);
  if (!rep) return 1;
  std::vector<std::string> rest(args.begin() + 2, args.end());
  if (verb == "get" && rest.size() == 1) return Get(*rep, rest[0]);
  if (verb == "set" && rest.size() >= 2)
    return Set(*rep, rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
  if (verb == "reset" && !rest.empty()) return Reset(*rep, rest);
  if (verb == "list" && rest.empty()) return List(*rep);
  if ((verb == "lock" || verb == "unlock") && rest.size() == 1)
    return ChangeLock(*rep, rest[0], verb == "lock");
  return Fail("usage: zorhost settings get|set|reset|list|lock|unlock REPO KEY [VALUE...]");
}

// zorhost settings: inspect and administer options from the command line.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ZorHostCommands.h"
#include "ZorPrintable.h"
#include "ZorSettingAudit.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingExchange.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"

namespace {

// A setting's type is found by asking for each in turn: only the declared one answers other
// than -3.
enum class ValueType { Unknown, Int, Unsigned, Double, Text, Identifier };

// The switch has no default, so a compiler can warn when a new type is left out.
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

// The case of the letter matters: 'O' is a lock while 'o' is open, whereas 'R' and 'r' are both
// locks. The '?' that LockCode gives when it finds no code comes out as "unknown".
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

// Gives the shortest of three precisions that reads back as the same double, so a listing neither
// loses digits nor shows noise. 0.1 is done at 15 digits; the sum 0.1 + 0.2 needs 17 and prints
// 0.30000000000000004. 17 digits are enough for any finite double.
std::string FormatDouble(double iValue) {
  // Ample room: sign, 17 digits, point and an exponent such as e-308 make 24 characters.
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
    // Error codes go back unchanged and leave oValues alone; ReadValues tells the types apart by
    // them.
    if (n < 0) return n;
    // A full buffer may hide further values, so a read that fills 16 is repeated with 256, as long
    // as ZorSettingMaxCount allows the larger size. The last size that fits is final.
    if (n < capacity || capacity * 16 > ZorSettingMaxCount) {
      oValues.clear();
      for (int i = 0; i < n; ++i) oValues.push_back(iFormat(buffer[static_cast<size_t>(i)]));
      return n;
    }
  }
  // Reached only if ZorSettingMaxCount were below 16, when the loop would not run at all.
  return -1;
}

// Asks for the types in a fixed order and stops at the first that does not answer -3. ReadAll has
// then filled oValues as a side effect, so callers get the type and the texts from one call.
// Another error code still settles the type but adds no values.
ValueType ReadValues(ZorSysSettingRepository& iRep, const char* iKey,
                     std::vector<std::string>& oValues) {
  // -2: the store refuses the key itself (an empty one): no type answers for it.
  const int asInt = ReadAll<int>(iRep, iKey, oValues, [](int v) { return std::to_string(v); });
  if (asInt == -2) return ValueType::Unknown;
  if (asInt != -3) return ValueType::Int;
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

// Prints the message as it is, so callers must pass text from outside through Shown first. The
// returned 1 is the exit status, which lets them write "return Fail(...)".
int Fail(const std::string& iMessage) {
  std::fprintf(stderr, "zorhost: %s\n", iMessage.c_str());
  return 1;
}

// Keys, values and names come from files that others write, and from the command line: printed
// raw, a newline would forge a line of the listing and an escape sequence would reach the
// terminal.
std::string Shown(const std::string& iText) {
  return ZorPrintable(iText);
}

std::string Joined(const std::vector<std::string>& iValues) {
  std::string joined;
  for (const std::string& v : iValues) joined += (joined.empty() ? "" : ", ") + Shown(v);
  return joined;
}

std::string NoSuchSetting(ZorSysSettingRepository& iRep, const std::string& iKey) {
  return "no setting '" + Shown(iKey) + "' in " + Shown(iRep.GetName());
}

// Null means that the message is already printed and the caller has just to return.
ZorSysSettingRepository* OpenRepository(const std::string& iName) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(iName.c_str());
  if (!rep) Fail("no settings repository named '" + Shown(iName) + "'");
  return rep;
}

// Serves listings and messages, so a failure is no error here: it gives '?', which LockMeaning
// words as "unknown".
char LockCode(ZorSysSettingRepository& iRep, const std::string& iKey) {
  ZorSettingInfo info;
  char code = '?';
  if (SUCCEEDED(iRep.GetInfo(iKey.c_str(), &info)) && SUCCEEDED(info.GetLock(code))) return code;
  return '?';
}

// The last step of set, reset, remove, lock and unlock: they change the repository object first
// and come here to have it stored. Their exit status is 0 only if this succeeds in full.
int Save(ZorSysSettingRepository& iRep) {
  const HRESULT hr = iRep.SaveRepository();
  if (FAILED(hr))
    return Fail("could not save " + Shown(iRep.GetName()) + "; nothing was lost on disk");
  // A database level kept what another administrator saved meanwhile (reported above).
  if (hr == S_FALSE)
    return Fail("saved " + Shown(iRep.GetName()) +
                ", but another administrator changed the same settings meanwhile: theirs were "
                "kept");
  return 0;
}

int Get(ZorSysSettingRepository& iRep, const std::string& iKey) {
  std::vector<std::string> values;
  ValueType type = ReadValues(iRep, iKey.c_str(), values);
  if (type == ValueType::Unknown) return Fail(NoSuchSetting(iRep, iKey));
  char code = LockCode(iRep, iKey);
  std::printf("%s = %s\n  type %s, lock '%c' (%s)\n", Shown(iKey).c_str(), Joined(values).c_str(),
              TypeName(type), code, LockMeaning(code));
  return 0;
}

// Parses every text before anything is written: a refused text leaves the setting as it was.
// oBad names the first text that is not a value of the type.
template <class T, class Parse>
int WriteParsed(ZorSysSettingRepository& iRep, const std::string& iKey,
                const std::vector<std::string>& iTexts, Parse iParse, std::string& oBad) {
  std::vector<T> values;
  for (const std::string& text : iTexts) {
    T value{};
    if (!iParse(text, value)) {
      oBad = text;
      // A code of this function's own, apart from the results of WriteAttr that Set tells apart
      // (1, -1, -2), so that Set knows oBad is filled.
      return -100;
    }
    values.push_back(value);
  }
  // All values go in one call, replacing the setting's list; 1 is success.
  return iRep.WriteAttr(iKey.c_str(), values.data(), static_cast<int>(values.size()));
}

// What a text must be to be a value of the type, for the refusal's message.
const char* ExpectedText(ValueType iType) {
  // The two kinds of text share the wording after the switch. The ranges named here must match the
  // bounds that Set passes to ZorHostParseInteger.
  switch (iType) {
    case ValueType::Int:
      return "a whole decimal number from -2147483648 to 2147483647";
    case ValueType::Unsigned:
      return "a whole decimal number from 0 to 4294967295";
    case ValueType::Double:
      return "a finite decimal number such as 12, -0.5 or 1e-3";
    default:
      break;
  }
  return "valid UTF-8 text";
}

// The type that the setting already has decides how the texts are read: "12" is stored as a number
// or as text accordingly. It follows that set cannot create a setting; an unknown key is refused.
int Set(ZorSysSettingRepository& iRep, const std::string& iKey,
        const std::vector<std::string>& iTexts) {
  std::vector<std::string> current;
  ValueType type = ReadValues(iRep, iKey.c_str(), current);
  if (type == ValueType::Unknown) return Fail(NoSuchSetting(iRep, iKey));
  // Extra values would be stored behind the one that every reader takes.
  if (current.size() == 1 && iTexts.size() != 1)
    return Fail("'" + Shown(iKey) + "' holds one value; " + std::to_string(iTexts.size()) +
                " were given");
  std::string bad;
  // Starts as a failure, so that only a write that answers 1 gets past the checks below.
  int rc = -3;
  switch (type) {
    case ValueType::Int:
      rc = WriteParsed<int>(
          iRep, iKey, iTexts,
          [](const std::string& t, int& v) {
            long long l;
            // The range is checked in the wider type, before the cast: 2147483648 is refused
            // instead of turning negative.
            if (!ZorHostParseInteger(t, INT_MIN, INT_MAX, l)) return false;
            v = static_cast<int>(l);
            return true;
          },
          bad);
      break;
    case ValueType::Unsigned:
      rc = WriteParsed<unsigned int>(
          iRep, iKey, iTexts,
          [](const std::string& t, unsigned& v) {
            long long l;
            // The lower bound of 0 refuses "-1", which a cast would turn into 4294967295.
            if (!ZorHostParseInteger(t, 0, UINT_MAX, l)) return false;
            v = static_cast<unsigned>(l);
            return true;
          },
          bad);
      break;
    case ValueType::Double:
      rc = WriteParsed<double>(iRep, iKey, iTexts, ZorHostParseDecimal, bad);
      break;
    case ValueType::Text:
      rc = WriteParsed<ZorUnicodeString>(
          iRep, iKey, iTexts,
          [](const std::string& t, ZorUnicodeString& v) {
            // There is nothing to parse, so this succeeds for any text; whether the text is
            // acceptable is left to WriteAttr, whose -2 is worded below.
            v = ZorUnicodeString(t);
            return true;
          },
          bad);
      break;
    case ValueType::Identifier:
      rc = WriteParsed<ZorString>(
          iRep, iKey, iTexts,
          [](const std::string& t, ZorString& v) {
            v = ZorString(t);
            return true;
          },
          bad);
      break;
    case ValueType::Unknown:
      break;
  }
  // Tested first, because bad holds the refused text in this case alone and nothing has been
  // written.
  if (rc == -100)
    return Fail("'" + Shown(iKey) + "' holds " + TypeName(type) +
                " values; cannot read the value given: '" + Shown(bad) + "' is not " +
                ExpectedText(type));
  if (rc != 1) {
    char code = LockCode(iRep, iKey);
    // The lock is looked up after the write has failed, just to word the message. It is not asked
    // beforehand: WriteAttr is what enforces it.
    if (rc == -1 && (code == 'r' || code == 'R'))
      return Fail("cannot set '" + Shown(iKey) + "': " + LockMeaning(code));
    if (rc == -2 && (type == ValueType::Text || type == ValueType::Identifier))
      return Fail("cannot set '" + Shown(iKey) + "': the value is not " + ExpectedText(type));
    return Fail("cannot set '" + Shown(iKey) + "' (error " + std::to_string(rc) + ")");
  }
  return Save(iRep);
}

// One line a key: the name padded to 48 columns, the lock code, the type, then the values. A key
// whose type is not found still gets its line, marked "unknown", and the listing goes on.
int List(ZorSysSettingRepository& iRep) {
  for (const std::string& key : iRep.GetKeys()) {
    std::vector<std::string> values;
    ValueType type = ReadValues(iRep, key.c_str(), values);
    std::printf("%-48s %c  %-12s %s\n", Shown(key).c_str(), LockCode(iRep, key), TypeName(type),
                Joined(values).c_str());
  }
  return 0;
}

int Reset(ZorSysSettingRepository& iRep, const std::vector<std::string>& iKeys) {
  // A misspelt key would otherwise be "reset" without a word; nothing is reset then.
  for (const std::string& key : iKeys) {
    ZorSettingInfo info;
    if (FAILED(iRep.GetInfo(key.c_str(), &info))) return Fail(NoSuchSetting(iRep, key));
  }
  std::vector<ZorString> keys(iKeys.begin(), iKeys.end());
  // On failure the function returns before Save, so a reset that was refused for some keys is not
  // stored for the others either.
  if (FAILED(iRep.ResetToAdminValues(keys.data(), static_cast<int>(keys.size()))))
    return Fail("some settings could not be reset: they are locked by an administrator");
  return Save(iRep);
}

// DelAttribute answers 1 for done and -3 for a key that is not there; any other code is explained
// by the setting's lock.
int Remove(ZorSysSettingRepository& iRep, const std::string& iKey) {
  const int rc = iRep.DelAttribute(iKey.c_str());
  if (rc == -3) return Fail(NoSuchSetting(iRep, iKey));
  if (rc != 1)
    return Fail("cannot remove '" + Shown(iKey) + "': " + LockMeaning(LockCode(iRep, iKey)));
  return Save(iRep);
}

int ChangeLock(ZorSysSettingRepository& iRep, const std::string& iKey, bool iLock) {
  // A negative level means that no administrator level was given. Checked first, so that a user
  // hears the real reason rather than a lock code.
  if (ZorSettingEnvironment::GetAdminLevel() < 0)
    return Fail("locking needs --admin-level N: only administrators lock settings");
  ZorSettingInfo info;
  // GetInfo also ties info to the setting: Lock and Unlock below take no key and act through it.
  if (FAILED(iRep.GetInfo(iKey.c_str(), &info))) return Fail(NoSuchSetting(iRep, iKey));
  HRESULT hr = iLock ? info.Lock() : info.Unlock();
  if (FAILED(hr)) {
    char code = LockCode(iRep, iKey);
    return Fail("cannot " + std::string(iLock ? "lock" : "unlock") + " '" + Shown(iKey) +
                "': " + LockMeaning(code));
  }
  return Save(iRep);
}

// A level's export, or a file's text: "user", "level:N" or a file name.
bool ReadSource(const std::string& iSource, std::string& oText) {
  std::string error;
  if (iSource == "user" || iSource.rfind("level:", 0) == 0) {
    // -1 stands for the user's own settings and stays when the source is "user". For "level:2" the
    // text after the 6 characters of "level:" is parsed, so "level:" and "level:x" are refused.
    long long level = -1;
    if (iSource != "user" && !ZorHostParseInteger(iSource.substr(6), 0, INT_MAX, level)) {
      Fail("'" + Shown(iSource) + "' names no level: use level:N");
      return false;
    }
    // The empty name is also what the export command passes when no --repository is given.
    if (!ZorSettingExchange::Export(static_cast<int>(level), "", oText, error)) {
      Fail("cannot read " + Shown(iSource) + ": " + Shown(error));
      return false;
    }
    return true;
  }
  // Binary, so that the exchange code gets the bytes exactly as the file holds them.
  std::ifstream in(iSource, std::ios::binary);
  if (!in) {
    Fail("cannot read '" + Shown(iSource) + "'");
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  oText = bytes.str();
  return true;
}

// The level comes from the environment, where main has put any --level N; what is left to parse
// here is --repository.
int Export(const ZorHostArgs& iArgs) {
  std::string repository;
  for (size_t i = 0; i < iArgs.size(); ++i) {
    if (iArgs[i] == "--repository" && i + 1 < iArgs.size())
      repository = iArgs[++i];
    else
      return Fail("usage: zorhost settings export [--level N] [--repository R]");
  }
  std::string text, error;
  if (!ZorSettingExchange::Export(ZorSettingEnvironment::GetAdminLevel(), repository, text, error))
    return Fail("cannot export: " + Shown(error));
  // Written raw and by length, unlike the other listings: escaping would alter a text that import
  // is meant to read back.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

// The first word other than --dry-run is the source, and a second one is refused. Since ReadSource
// resolves it, "user" and "level:N" are accepted as well as a file name.
int Import(const ZorHostArgs& iArgs) {
  std::string file;
  bool dryRun = false;
  for (const std::string& arg : iArgs) {
    if (arg == "--dry-run")
      dryRun = true;
    else if (file.empty())
      file = arg;
    else
      return Fail("usage: zorhost settings import FILE [--level N] [--dry-run]");
  }
  if (file.empty()) return Fail("usage: zorhost settings import FILE [--level N] [--dry-run]");
  std::string text, error;
  if (!ReadSource(file, text)) return 1;
  std::vector<std::string> changes;
  bool conflicts = false;
  // True together with conflicts means that the import took place but some settings kept another
  // administrator's values. That is why the changes are printed first and the status still becomes
  // 1 at the end.
  if (!ZorSettingExchange::Import(text, ZorSettingEnvironment::GetAdminLevel(), dryRun, changes,
                                  error, &conflicts))
    return Fail("cannot import '" + Shown(file) + "': " + Shown(error));
  for (const std::string& change : changes) std::printf("%s\n", Shown(change).c_str());
  if (changes.empty())
    std::printf("nothing to change\n");
  else if (dryRun)
    std::printf("(dry run: nothing was changed)\n");
  if (conflicts)
    return Fail(
        "imported, but another administrator changed some of the same settings "
        "meanwhile: theirs were kept");
  return 0;
}

int Diff(const ZorHostArgs& iArgs) {
  if (iArgs.size() != 2)
    return Fail("usage: zorhost settings diff A B (each a file, level:N or user)");
  std::string a, b, error;
  // The || stops at the first source that cannot be read, so there is one message even when both
  // are bad.
  if (!ReadSource(iArgs[0], a) || !ReadSource(iArgs[1], b)) return 1;
  std::vector<std::string> lines;
  if (!ZorSettingExchange::Diff(a, b, lines, error)) return Fail(Shown(error));
  for (const std::string& line : lines) std::printf("%s\n", Shown(line).c_str());
  return 0;
}

int Audit(const ZorHostArgs& iArgs) {
  std::string repository, key, since;
  for (size_t i = 0; i < iArgs.size(); ++i) {
    // An option standing last has no value and so falls through to the usage text, as an unknown
    // word does.
    const bool hasValue = i + 1 < iArgs.size();
    if (iArgs[i] == "--repository" && hasValue)
      repository = iArgs[++i];
    else if (iArgs[i] == "--key" && hasValue)
      key = iArgs[++i];
    else if (iArgs[i] == "--since" && hasValue)
      since = iArgs[++i];
    else
      return Fail(
          "usage: zorhost settings audit [--level N] [--repository R] [--key K] [--since DATE]");
  }
  std::vector<std::string> lines;
  std::string error;
  // The filters that were not given are passed as empty texts, and the level is negative when no
  // --level was given.
  if (!ZorSettingAudit::Lines(ZorSettingEnvironment::GetAdminLevel(), repository, key, since, lines,
                              error))
    return Fail("cannot read the audit: " + Shown(error));
  for (const std::string& line : lines) std::printf("%s\n", Shown(line).c_str());
  return 0;
}

}  // namespace

// --admin-level has been taken out by the caller, wherever it stood.
int ZorHostSettings(const ZorHostArgs& iArgs) {
  const ZorHostArgs& args = iArgs;
  if (!args.empty()) {
    // These four take no repository name as their second word, so they must be picked out before
    // the code below opens one: "diff A B" would otherwise look for a repository called A.
    const ZorHostArgs rest(args.begin() + 1, args.end());
    if (args[0] == "export") return Export(rest);
    if (args[0] == "import") return Import(rest);
    if (args[0] == "diff") return Diff(rest);
    if (args[0] == "audit") return Audit(rest);
  }
  // An empty command line ends here too, which makes args[0] and args[1] valid from here on.
  if (args.size() < 2)
    return Fail(
        "usage: zorhost settings get|set|reset|remove|list|lock|unlock REPO ..., or "
        "export|import|diff|audit ...");
  const std::string& verb = args[0];
  // Opened before the verb is looked at, so a wrong repository name is reported ahead of a wrong
  // verb.
  ZorSysSettingRepository* rep = OpenRepository(args[1]);
  if (!rep) return 1;
  std::vector<std::string> rest(args.begin() + 2, args.end());
  if (verb == "get" && rest.size() == 1) return Get(*rep, rest[0]);
  // The first word after the repository is the key and the others are values: "set R K 1 2" calls
  // Set with K and the texts "1" and "2".
  if (verb == "set" && rest.size() >= 2)
    return Set(*rep, rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
  if (verb == "reset" && !rest.empty()) return Reset(*rep, rest);
  if (verb == "remove" && rest.size() == 1) return Remove(*rep, rest[0]);
  if (verb == "list" && rest.empty()) return List(*rep);
  if ((verb == "lock" || verb == "unlock") && rest.size() == 1)
    return ChangeLock(*rep, rest[0], verb == "lock");
  // Reached by an unknown verb and by a known one with the wrong number of words.
  return Fail("usage: zorhost settings get|set|reset|remove|list|lock|unlock REPO KEY [VALUE...]");
}

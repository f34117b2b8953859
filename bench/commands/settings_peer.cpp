// The yardstick of `zorhost settings get|set|list` as whole commands: a plain program that does
// the same work with nlohmann-json and nothing else. It reads the declarations and the user's
// file, prints values as the host does, and saves as durably: a temporary file written and
// fsynced, renamed over the old one, the directory fsynced. No layers, no locks, no merge.
//
//   settings_peer get DECLARATIONS USERFILE KEY
//   settings_peer set DECLARATIONS USERFILE KEY VALUE
//   settings_peer list DECLARATIONS USERFILE

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;

bool ReadJson(const std::string& iPath, json& oDoc) {
  std::ifstream in(iPath, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  oDoc = json::parse(bytes.str(), nullptr, false);
  return !oDoc.is_discarded() && oDoc.is_object();
}

// The user's values of a key, else its declared default.
const json& ValuesOf(const json& iDeclaration, const json& iUser, const std::string& iKey) {
  auto values = iUser.find("values");
  if (values != iUser.end() && values->is_object()) {
    auto own = values->find(iKey);
    // A value is stored as its list, or as an object that holds the list under "value".
    if (own != values->end()) return own->is_object() ? own->at("value") : *own;
  }
  return iDeclaration.at("default");
}

std::string Joined(const json& iValues) {
  std::string out;
  for (const json& v : iValues) {
    if (!out.empty()) out += ", ";
    out += v.is_string() ? v.get<std::string>() : v.dump();
  }
  return out;
}

// The value text as the declared type takes it; false when it is not one.
bool Parse(const std::string& iType, const std::string& iText, json& oValue) {
  if (iType == "int" || iType == "unsigned int") {
    char* end = nullptr;
    const long long v = std::strtoll(iText.c_str(), &end, 10);
    if (iText.empty() || *end) return false;
    oValue = v;
    return true;
  }
  if (iType == "double") {
    char* end = nullptr;
    const double v = std::strtod(iText.c_str(), &end);
    if (iText.empty() || *end) return false;
    oValue = v;
    return true;
  }
  oValue = iText;
  return true;
}

bool WriteDurably(const std::string& iPath, const std::string& iBytes) {
  const std::string temporary = iPath + ".tmp-" + std::to_string(getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::write(fd, iBytes.data(), iBytes.size()) == static_cast<ssize_t>(iBytes.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), iPath.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  const size_t slash = iPath.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : iPath.substr(0, slash);
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  ok = ::fsync(dirFd) == 0;
  return ::close(dirFd) == 0 && ok;
}

int Fail(const char* iMessage) {
  std::fprintf(stderr, "settings_peer: %s\n", iMessage);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4)
    return Fail("usage: settings_peer get|set|list DECLARATIONS USERFILE [KEY [VALUE]]");
  const std::string verb = argv[1], userFile = argv[3];
  json declarations, user;
  if (!ReadJson(argv[2], declarations)) return Fail("cannot read the declarations");
  if (!ReadJson(userFile, user)) user = json::object();
  const json& keys = declarations["keys"];
  if (verb == "list" && argc == 4) {
    for (auto it = keys.begin(); it != keys.end(); ++it)
      std::printf("%-48s %-12s %s\n", it.key().c_str(),
                  it.value().value("type", std::string()).c_str(),
                  Joined(ValuesOf(it.value(), user, it.key())).c_str());
    return 0;
  }
  if (argc < 5) return Fail("no key");
  const std::string key = argv[4];
  auto declared = keys.find(key);
  if (declared == keys.end()) return Fail("no such setting");
  const std::string type = declared->value("type", std::string());
  if (verb == "get" && argc == 5) {
    std::printf("%s = %s\n  type %s\n", key.c_str(), Joined(ValuesOf(*declared, user, key)).c_str(),
                type.c_str());
    return 0;
  }
  if (verb == "set" && argc == 6) {
    json value;
    if (!Parse(type, argv[5], value)) return Fail("not a value of the type");
    json& stored = user["values"][key];
    if (stored.is_object())
      stored["value"] = json::array({value});
    else
      stored = json::array({value});
    return WriteDurably(userFile, user.dump(2) + "\n") ? 0 : Fail("cannot save");
  }
  return Fail("usage: settings_peer get|set|list DECLARATIONS USERFILE [KEY [VALUE]]");
}

// Message catalogs: reading the files, looking texts up, putting parameters in.

#include "ZorMsgCatalog.h"

#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ZorCheck.h"
#include "ZorFileRead.h"
#include "ZorResources.h"

namespace {

// One catalog file as read: each key with its text, escapes already resolved. A refused file has
// no texts, and the flag tells it from a file that was read but holds no message.
struct Catalog {
  std::map<std::string, std::string> texts;
  bool refused = false;  // the file is there but was not read (not a regular file, too large)
};

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127. A "-" is no key character, so in "a-b" the key ends at "a" and the line fails
// for want of "=".
bool IsKeyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Catalog names come from components and templates: a plain name, never a path.
bool IsCatalogName(const std::string& iName) {
  // The name becomes part of a file path, so slashes are kept out by the character test and ".."
  // is refused anywhere: "a.b" passes, "a..b" and "../a" do not.
  if (iName.empty() || iName == "." || iName == "..") return false;
  for (char c : iName)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return iName.find("..") == std::string::npos;
}

// Reads lines one at a time into the catalog it was given, which must outlive it. The cursor
// fields restart with each line; only _firstLines carries over, so that duplicates are found
// across the whole file.
class Parser {
 public:
  Parser(std::string iFile, Catalog& oCatalog) : _file(std::move(iFile)), _catalog(oCatalog) {}

  // Accepts key = "text"; with an optional # comment after it. The entry is stored only at the
  // very end, so a line that fails at any step leaves the catalog as it was. _text points at the
  // caller's string and is good only during this call.
  void ParseLine(const std::string& iLine, int iNumber) {
    _line = iNumber;
    _text = &iLine;
    _pos = 0;
    SkipSpaces();
    if (AtEnd() || Peek() == '#') return;
    const size_t keyStart = _pos;
    while (!AtEnd() && IsKeyChar(Peek())) ++_pos;
    const std::string key = iLine.substr(keyStart, _pos - keyStart);
    if (key.empty()) return Error("a key expected, found \"" + Rest() + "\"");
    SkipSpaces();
    if (AtEnd() || Peek() != '=') return Error("\"=\" expected after the key \"" + key + "\"");
    ++_pos;
    SkipSpaces();
    if (AtEnd() || Peek() != '"') return Error("a quoted text expected after \"" + key + " =\"");
    ++_pos;
    std::string value;
    bool closed = false;
    while (!AtEnd()) {
      // The cursor moves past each character as it is taken, so after the closing quote it already
      // stands where the ";" is looked for.
      char c = iLine[_pos++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        value += c;
        continue;
      }
      // A backslash that ends the line escapes nothing; leaving the loop with closed still false
      // reports it as a missing quote.
      if (AtEnd()) break;
      char e = iLine[_pos++];
      if (e == 'n') {
        value += '\n';
      } else if (e == 't') {
        value += '\t';
      } else if (e == '"' || e == '\\') {
        value += e;
      } else {
        return Error(std::string("unknown escape \"\\") + e + "\" in the text of \"" + key + "\"");
      }
    }
    if (!closed) return Error("the text of \"" + key + "\" does not end with a quote");
    SkipSpaces();
    if (AtEnd() || Peek() != ';') return Error("\";\" expected after the text of \"" + key + "\"");
    ++_pos;
    SkipSpaces();
    if (!AtEnd() && Peek() != '#')
      return Error("unexpected \"" + Rest() + "\" after the text of \"" + key + "\"");
    // Checked after the syntax, so a malformed line does not claim its key and a later correct
    // line with the same key is still accepted.
    auto known = _firstLines.find(key);
    if (known != _firstLines.end())
      return Error("duplicate key \"" + key + "\" (first at line " + std::to_string(known->second) +
                   "), the first is kept");
    _firstLines[key] = iNumber;
    _catalog.texts[key] = value;
  }

 private:
  bool AtEnd() const { return _pos >= _text->size(); }
  char Peek() const { return (*_text)[_pos]; }
  std::string Rest() const { return _text->substr(_pos); }
  void SkipSpaces() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r')) ++_pos;
  }
  void Error(const std::string& iText) {
    ZOR_ERROR(_file + ":" + std::to_string(_line) + ": " + iText + "; line ignored");
  }

  std::string _file;
  Catalog& _catalog;
  std::map<std::string, int> _firstLines;
  const std::string* _text = nullptr;
  size_t _pos = 0;
  int _line = 0;
};

// The result is never null: a file that cannot be read gives an empty catalog marked refused. Find
// relies on this, since a null entry in the cache stands for a missing file.
std::shared_ptr<const Catalog> ReadCatalog(const std::string& iName, const std::string& iPath) {
  const zor::files::ReadResult read = zor::files::ReadRegularFile(iPath);
  auto catalog = std::make_shared<Catalog>();
  if (!read.Ok()) {
    ZOR_ERROR("message catalog \"" + iName + "\" " + read.Problem());
    catalog->refused = true;
    return catalog;
  }
  Parser parser(iName + ".zmsg", *catalog);
  std::istringstream in(read.bytes);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) parser.ParseLine(line, ++number);
  return catalog;
}

// Catalogs by name and resource directories: a test pointing at other resources reads anew.
// Missing catalogs are remembered too, since resource name chains ask for many that are absent.
std::map<std::string, std::shared_ptr<const Catalog>>& Cache() {
  // Allocated once and not deleted, so messages can still be looked up while other static objects
  // are destroyed at exit.
  static auto* cache = new std::map<std::string, std::shared_ptr<const Catalog>>;
  return *cache;
}

// Unreadable: the catalog's file was refused when read, reported then; JustRefused: just now.
enum class Found { Yes, NoCatalog, NoKey, Refused, Unreadable, JustRefused };

// Sets oText only for Found::Yes. The name is checked before anything else, so a refused name
// reaches neither the cache nor the file search.
Found Find(const std::string& iCatalog, const std::string& iKey, std::string& oText) {
  if (!IsCatalogName(iCatalog)) return Found::Refused;
  std::string cacheKey = iCatalog;
  // A newline cannot occur in an accepted name, so it marks clearly where the name ends and the
  // directories begin.
  for (const std::string& dir : ZorResources::Directories()) cacheKey += "\n" + dir;
  auto it = Cache().find(cacheKey);
  const bool justRead = it == Cache().end();
  // The outcome is cached whatever it is: null for a missing file, a refused catalog or a read
  // one. The disk is not searched again for the same name and directories until ClearCache.
  if (justRead) {
    const std::string path = ZorResources::Find("msgcatalog/" + iCatalog + ".zmsg");
    it = Cache().emplace(cacheKey, path.empty() ? nullptr : ReadCatalog(iCatalog, path)).first;
  }
  if (!it->second) return Found::NoCatalog;
  if (it->second->refused) return justRead ? Found::JustRefused : Found::Unreadable;
  auto text = it->second->texts.find(iKey);
  if (text == it->second->texts.end()) return Found::NoKey;
  oText = text->second;
  return Found::Yes;
}

}  // namespace

// The quiet lookup: a missing catalog or key is not reported here and oText keeps its value,
// though the first read of a bad file still reports its own errors.
bool ZorMsgCatalog::Lookup(const ZorString& iCatalog, const ZorString& iKey,
                           ZorUnicodeString& oText) {
  std::string text;
  if (Find(iCatalog.Std(), iKey.Std(), text) != Found::Yes) return false;
  oText = ZorUnicodeString(text);
  return true;
}

// Every failure falls back to the default text, which then goes through the same parameter
// replacement as a catalog text, so a default may use /P1 too.
ZorUnicodeString ZorMsgCatalog::BuildMessage(const ZorString& iCatalog, const ZorString& iKey,
                                             const ZorUnicodeString* ipParams, int iCount,
                                             const ZorUnicodeString& iDefault) {
  std::string text;
  switch (Find(iCatalog.Std(), iKey.Std(), text)) {
    case Found::Yes:
      break;
    case Found::Refused:
      ZOR_ERROR("message catalog name refused, a plain name is expected: \"" + iCatalog.Std() +
                "\"");
      text = iDefault.Std();
      break;
    case Found::NoCatalog:
      ZOR_ERROR("message catalog \"" + iCatalog.Std() +
                "\" not found in the resources (msgcatalog/" + iCatalog.Std() + ".zmsg)");
      text = iDefault.Std();
      break;
    // ReadCatalog has just reported the reason, so a second report is left out; later calls get
    // Unreadable and do report.
    case Found::JustRefused:
      text = iDefault.Std();
      break;
    case Found::Unreadable:
      ZOR_ERROR("message catalog \"" + iCatalog.Std() +
                "\" was refused when read; the default text is used");
      text = iDefault.Std();
      break;
    case Found::NoKey:
      ZOR_ERROR("message \"" + iKey.Std() + "\" not found in catalog " + iCatalog.Std());
      text = iDefault.Std();
      break;
  }
  // From here on iCount can be trusted as the bound for ipParams: a null array or a negative count
  // becomes zero parameters.
  if (iCount > 0 && !ZOR_CHECK_PTR(ipParams)) iCount = 0;
  if (iCount < 0) iCount = 0;
  // "/P" and a number: the number is read whole, so "/P12" is the twelfth parameter.
  std::string out;
  out.reserve(text.size());
  // One pass from text to out: inserted parameters are not scanned again, so a parameter that
  // itself contains "/P2" appears as written. With parameters "a" and "b", "/P2 in /P1" gives "b
  // in a".
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "/P") == 0 && i + 2 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[i + 2]))) {
      size_t end = i + 2;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      const std::string digits = text.substr(i + 2, end - i - 2);
      // More than six digits become 0, which the range test below rejects; this keeps std::stol
      // from throwing on a number too large for a long. "/P0" is rejected the same way.
      const long n = digits.size() > 6 ? 0 : std::stol(digits);
      if (n >= 1 && n <= iCount) {
        out += ipParams[n - 1].Std();
      } else {
        ZOR_ERROR("message \"" + iKey.Std() + "\" of catalog " + iCatalog.Std() + " uses /P" +
                  digits + " but " + std::to_string(iCount) +
                  (iCount == 1 ? " parameter was" : " parameters were") + " given");
        // The placeholder stays in the message as written, so the reader sees which parameter is
        // missing.
        out += text.substr(i, end - i);
      }
      i = end;
      continue;
    }
    out += text[i++];
  }
  return ZorUnicodeString(out);
}

// The next lookup reads its file again, and problems in that file are reported again.
void ZorMsgCatalog::ClearCache() {
  Cache().clear();
}

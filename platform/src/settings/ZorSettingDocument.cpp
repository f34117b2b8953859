#include "ZorSettingDocument.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ZorFileRead.h"

using nlohmann::json;

namespace zor::settings {

namespace {

// nlohmann's messages start with an internal tag that says nothing to a reader.
std::string ParseProblem(const char* iWhat) {
  std::string text = iWhat;
  size_t close = text.find("] ");
  if (text.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    text.erase(0, close + 2);
  return text;
}

// Builds the document as nlohmann's own parser does, counting as it goes, and stops at the first
// bound passed. The builder keeps its own stack, so depth costs no recursion while parsing; the
// bound on depth protects the recursive destruction of the result.
class BoundedBuilder {
 public:
  BoundedBuilder(json& oDoc, std::string& oProblem) : _dom(oDoc, false), _problem(oProblem) {}

  bool null() { return Scalar() && _dom.null(); }
  bool boolean(bool iValue) { return Scalar() && _dom.boolean(iValue); }
  bool number_integer(json::number_integer_t iValue) {
    return Scalar() && _dom.number_integer(iValue);
  }
  bool number_unsigned(json::number_unsigned_t iValue) {
    return Scalar() && _dom.number_unsigned(iValue);
  }
  bool number_float(json::number_float_t iValue, const std::string& iText) {
    return Scalar() && _dom.number_float(iValue, iText);
  }
  bool string(std::string& iValue) { return Scalar() && _dom.string(iValue); }
  bool binary(json::binary_t& iValue) { return Scalar() && _dom.binary(iValue); }
  bool start_object(std::size_t iSize) { return Open() && _dom.start_object(iSize); }
  bool key(std::string& iKey) { return Entry() && _dom.key(iKey); }
  bool end_object() {
    --_depth;
    return _dom.end_object();
  }
  bool start_array(std::size_t iSize) { return Open() && _dom.start_array(iSize); }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& iError) {
    _problem = ParseProblem(iError.what());
    return false;
  }

 private:
  bool Scalar() {
    if (++_scalars <= kMaxScalars) return true;
    _problem = "holds more than " + std::to_string(kMaxScalars) + " values";
    return false;
  }
  bool Entry() {
    if (++_entries <= kMaxEntries) return true;
    _problem = "holds more than " + std::to_string(kMaxEntries) + " entries";
    return false;
  }
  bool Open() {
    if (++_depth > kMaxNesting) {
      _problem = "nested more than " + std::to_string(kMaxNesting) + " levels deep";
      return false;
    }
    return Entry();
  }

  nlohmann::detail::json_sax_dom_parser<json> _dom;
  std::string& _problem;
  size_t _entries = 0;
  size_t _scalars = 0;
  int _depth = 0;
};

}  // namespace

bool ParseDocument(const std::string& iBytes, json& oDoc, std::string& oProblem) {
  // The parser takes a NUL for the end of its input: whatever follows would vanish unseen.
  if (size_t nul = iBytes.find('\0'); nul != std::string::npos) {
    oProblem = "holds a NUL byte at offset " + std::to_string(nul);
    return false;
  }
  oProblem.clear();
  json doc;
  BoundedBuilder builder(doc, oProblem);
  bool ok = false;
  try {
    ok = json::sax_parse(iBytes, &builder, json::input_format_t::json, true);
  } catch (const json::exception& e) {
    oProblem = ParseProblem(e.what());
    ok = false;
  }
  if (!ok || !oProblem.empty()) {
    if (oProblem.empty()) oProblem = "not a JSON document";
    return false;
  }
  oDoc = std::move(doc);
  return true;
}

Document ReadDocument(const std::string& iPath, const std::string* iKnown) {
  Document result;
  files::ReadResult read = files::ReadRegularFile(iPath);
  switch (read.status) {
    case files::ReadStatus::Missing:
      result.state = FileState::Missing;
      return result;
    case files::ReadStatus::Unreadable:
      result.state = FileState::Unreadable;
      result.problem = std::strerror(read.error);
      return result;
    case files::ReadStatus::NotRegular: {
      // A directory is a mistake of the one who made it, not content to keep aside.
      struct stat st {};
      if (stat(iPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        result.state = FileState::Unreadable;
        result.problem = std::strerror(EISDIR);
        return result;
      }
      result.state = FileState::Damaged;
      result.problem = read.Problem();
      return result;
    }
    case files::ReadStatus::TooLarge:
      result.state = FileState::Damaged;
      result.problem = read.Problem();
      return result;
    case files::ReadStatus::Ok:
      break;
  }
  result.bytes = std::move(read.bytes);
  if (iKnown && result.bytes == *iKnown) {
    result.state = FileState::Ok;
    result.known = true;
    return result;
  }
  result.state =
      ParseDocument(result.bytes, result.doc, result.problem) ? FileState::Ok : FileState::Damaged;
  return result;
}

}  // namespace zor::settings

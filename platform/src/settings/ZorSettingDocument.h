#pragma once

// Reading one settings or declaration file from outside, without trusting it: only a regular
// file within the size limit is read, a NUL byte or anything after the document is damage, and
// the parser stops at a nesting depth or a number of entries that no repository comes near, so
// a hostile file costs neither the stack nor gigabytes of memory.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../files/ZorFileRead.h"
#include "ZorExport.h"

namespace zor::settings {

enum class FileState {
  Missing,     // no file: nothing to read
  Unreadable,  // it exists but cannot be read (a directory, no permission)
  Damaged,     // read, but not one sane JSON document
  Ok,
};

struct Document {
  FileState state = FileState::Missing;
  std::string problem;  // in words, for Unreadable and Damaged
  std::string bytes;    // what was read, for Damaged and Ok
  nlohmann::json doc;   // for Ok
};

// A file's bytes known by their length and a 64-bit hash, so a store need not keep a copy of
// each file it read to see whether the file is still as it was.
struct FileFingerprint {
  bool valid = false;
  size_t size = 0;
  size_t hash = 0;

  static FileFingerprint Of(std::string_view iBytes);
};

// The bounds are what a file within the size limit holds at most as a save writes it, so that
// a load takes whatever a save wrote: a save writes each key and its array on a line of at
// least 7 bytes per entry ("    \"k\": [0],\n" holds two), and a value in at least 2 bytes
// ("0,"). Only denser files, which no save writes, are refused for their count.
// Containers and keys of one file.
constexpr size_t kMaxEntries = files::kDefaultReadLimit / 7;
// Values of arrays and other scalars.
constexpr size_t kMaxScalars = files::kDefaultReadLimit / 2;
// Settings need four levels; far more is damage.
constexpr int kMaxNesting = 64;

// How much of those bounds a document takes, counted as the reader counts: each container and
// each key is an entry, any other value a scalar.
struct DocumentSize {
  size_t entries = 0;
  size_t scalars = 0;

  void Add(const nlohmann::json& iValue);
  // Empty when the reader takes that many; else what the reader reports.
  std::string Problem() const;
};

// Whether iPath is a regular file whose bytes iKnown matches. The file is read a block at a
// time, not kept: a save that finds its own file has no copy of a large file to make.
bool FileMatches(const std::string& iPath, const FileFingerprint& iKnown);
constexpr size_t kMatchBlock = size_t{64} << 10;

Document ReadDocument(const std::string& iPath);
// The bytes only, with the same states: a file read Ok is left to the caller to parse.
Document ReadBytes(const std::string& iPath);

// One value of a settings file as it stood, read without building a document.
struct StreamedScalar {
  enum class Kind : unsigned char { Integer, Unsigned, Float, Text, Boolean, Null };
  Kind kind = Kind::Null;
  union {
    std::int64_t integer;
    std::uint64_t unsignedInteger;
    double number;
    bool boolean;
  };
  std::string text;
  StreamedScalar() : integer(0) {}
};
// The scalars of one value: most values are one, held in place.
class StreamedScalars {
 public:
  size_t size() const { return _size; }
  bool empty() const { return !_size; }
  StreamedScalar* begin() { return _size > 1 ? _more.data() : &_first; }
  StreamedScalar* end() { return begin() + _size; }
  const StreamedScalar* begin() const { return _size > 1 ? _more.data() : &_first; }
  const StreamedScalar* end() const { return begin() + _size; }
  StreamedScalar& operator[](size_t iIndex) { return begin()[iIndex]; }
  const StreamedScalar& operator[](size_t iIndex) const { return begin()[iIndex]; }
  StreamedScalar& front() { return *begin(); }
  const StreamedScalar& front() const { return *begin(); }
  StreamedScalar& back() { return begin()[_size - 1]; }
  void clear() {
    _size = 0;
    _more.clear();
  }
  StreamedScalar& emplace_back() {
    if (_size == 0) {
      ++_size;
      return _first;
    }
    if (_size == 1) _more.push_back(std::move(_first));
    ++_size;
    return _more.emplace_back();
  }

 private:
  StreamedScalar _first;
  std::vector<StreamedScalar> _more;  // all of them, once there are several
  size_t _size = 0;
};
struct StreamedValue {
  std::string key;
  bool typed = false;    // {"type": ..., "value": ...}
  std::string typeName;  // when typed, unless knownType
  // When typed with one of the type names, which one (a ZorSettingType); else -1.
  signed char knownType = -1;
  bool array = false;  // an array, not one scalar
  StreamedScalars scalars;
  ZOR_EXPORT nlohmann::json ToJson() const;  // as a document would hold it
  void Clear();                              // as new, its strings keeping their room
};
// The usual settings file: an object with at most one "values" object of values, typed values
// and arrays of scalars, and at most one "locked" array of strings.
struct StreamedLayer {
  std::vector<StreamedValue> values;  // sorted by key, each key once
  std::vector<std::string> locked;    // as found
};
// True when iBytes is such a usual file, read into oLayer within the bounds ParseDocument
// keeps. False for anything else, damaged or merely unusual: ParseDocument then tells which.
ZOR_EXPORT bool StreamSettings(const std::string& iBytes, StreamedLayer& oLayer);

// Takes the values and locks of a usual file one at a time, as they are read, so that a large
// file goes straight into what holds it.
class StreamedSink {
 public:
  // About how many values come.
  virtual void Expect(size_t iValues) = 0;
  // ioValue is the reader's and holds the next value once this returns: what is kept is copied
  // or moved out. False stops the reading, and the file is not taken as a usual one.
  virtual bool TakeValue(StreamedValue& ioValue) = 0;
  virtual void TakeLock(std::string iLock) = 0;
  // Forgets every value and lock taken so far: the file is read again another way, or not
  // taken.
  virtual void Restart() = 0;

 protected:
  ~StreamedSink() = default;
};
// The same, each value given to ioSink as it is read. When false, ioSink was told to restart.
bool StreamSettings(const std::string& iBytes, StreamedSink& ioSink);
// False, with the problem in words, when iBytes is not one sane JSON document.
ZOR_EXPORT bool ParseDocument(const std::string& iBytes, nlohmann::json& oDoc,
                              std::string& oProblem);

}  // namespace zor::settings

#pragma once

// Reading one settings or declaration file from outside, without trusting it: only a regular
// file within the size limit is read, a NUL byte or anything after the document is damage, and
// the parser stops at a nesting depth or a number of entries that no repository comes near, so
// a hostile file costs neither the stack nor gigabytes of memory.

#include <nlohmann/json.hpp>
#include <string>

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
  nlohmann::json doc;   // for Ok, unless known
  bool known = false;   // Ok, and the bytes are those the caller knew: they were not parsed
};

// Containers and keys of one file; a repository holds a few hundred.
constexpr size_t kMaxEntries = 100000;
// Values of arrays: a few times the most one key may hold.
constexpr size_t kMaxScalars = size_t{4} << 20;
// Settings need four levels; far more is damage.
constexpr int kMaxNesting = 64;

// With iKnown, a file that holds exactly those bytes is not parsed again.
Document ReadDocument(const std::string& iPath, const std::string* iKnown = nullptr);
// False, with the problem in words, when iBytes is not one sane JSON document.
bool ParseDocument(const std::string& iBytes, nlohmann::json& oDoc, std::string& oProblem);

}  // namespace zor::settings

/*
 * Turns the content of a settings level into text, reads such text back, and lists the differences
 * between two contents. The text is a header line followed by one JSON object a line, for a
 * repository or for a key within one. ZorParseLevel accepts what ZorFormatLevel writes and refuses
 * the whole text at the first line that breaks the format. Values travel as JSON text, which is
 * also what ZorLevelChanges compares and shows.
 */
#include "ZorSettingLevelText.h"

#include <nlohmann/json.hpp>

#include "ZorSettingKeys.h"
#include "ZorSettingValue.h"

using nlohmann::json;

namespace {

// The number here and kVersion must change together: the header states what is written, kVersion
// the highest version that is read.
const char kHeader[] = "{\"format\":\"zor-settings\",\"version\":1}";
const int kVersion = 1;

// Gives a JSON string literal with its quotes; a quote, backslash or line break inside is escaped,
// so the result stays on one line.
std::string Quoted(const std::string& iText) {
  return json(iText).dump();
}

std::string Shown(const ZorLevelEntry* iEntry) {
  if (!iEntry || !iEntry->value) return "(none)";
  return *iEntry->value;
}

}  // namespace

// The value is inserted as it is, so it must already be JSON text without line breaks. A key that
// is locked but has no value gives a line such as {"repository":"r","key":"k","locked":true}.
std::string ZorFormatLevel(const ZorLevelContent& iContent) {
  std::string out = std::string(kHeader) + "\n";
  for (const auto& [repository, keys] : iContent) {
    const std::string named = "{\"repository\":" + Quoted(repository);
    // A repository gets a line of its own even when it has no keys; without it an empty repository
    // would be lost on reading back.
    out += named + "}\n";
    for (const auto& [key, entry] : keys) {
      out += named + ",\"key\":" + Quoted(key);
      if (entry.value) out += ",\"type\":" + Quoted(entry.type) + ",\"value\":" + *entry.value;
      if (entry.locked) out += ",\"locked\":true";
      out += "}\n";
    }
  }
  return out;
}

// On failure oContent is left empty, never half filled, and oProblem starts with the line number,
// counted from 1. A final line break is optional, but an empty line in between is refused as not
// being JSON.
bool ZorParseLevel(const std::string& iText, ZorLevelContent& oContent, std::string& oProblem) {
  oContent.clear();
  size_t start = 0;
  int number = 0;
  auto fail = [&](const std::string& iWhy) {
    oProblem = "line " + std::to_string(number) + ": " + iWhy;
    oContent.clear();
    return false;
  };
  while (start < iText.size()) {
    size_t end = iText.find('\n', start);
    if (end == std::string::npos) end = iText.size();
    const std::string line = iText.substr(start, end - start);
    start = end + 1;
    ++number;
    json doc = json::parse(line, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    // The header has its own members, so it is judged here and skips the checks below, which would
    // refuse "format" as unknown.
    if (number == 1) {
      if (!doc.contains("format") || doc["format"] != "zor-settings" || !doc.contains("version") ||
          !doc["version"].is_number_integer())
        return fail("not an export of settings (it must begin with " + std::string(kHeader) + ")");
      if (doc["version"].get<long long>() > kVersion)
        return fail("written in version " + doc["version"].dump() +
                    " of the format, newer than this program reads (" + std::to_string(kVersion) +
                    ")");
      continue;
    }
    for (const auto& member : doc.items())
      if (member.key() != "repository" && member.key() != "key" && member.key() != "type" &&
          member.key() != "value" && member.key() != "locked")
        return fail("unknown member " + Quoted(member.key()));
    if (!doc.contains("repository") || !doc["repository"].is_string())
      return fail("no \"repository\"");
    const std::string repository = doc["repository"];
    if (!zor::settings::IsPlainName(repository.c_str()))
      return fail("the repository name " + Quoted(repository) + " is not a plain name");
    // Creates the repository if it is new, so a key line is accepted without a repository line
    // before it, and a repository named on several lines gathers their keys.
    ZorLevelRepository& keys = oContent[repository];
    if (!doc.contains("key")) {
      if (doc.size() != 1) return fail("a repository's line holds its name only");
      continue;
    }
    if (!doc["key"].is_string() || !zor::settings::IsValidKey(doc["key"].get<std::string>()))
      return fail("the key is not a key name");
    const std::string key = doc["key"];
    ZorLevelEntry entry;
    if (doc.contains("value")) {
      ZorSettingType type;
      if (!doc.contains("type") || !doc["type"].is_string() ||
          !ZorSettingTypeFromName(doc["type"].get<std::string>(), type))
        return fail(Quoted(key) + " has no known \"type\"");
      // Unlike in settings files written by hand, a lone scalar is not taken as an array of one: 5
      // is refused, [5] accepted.
      if (!doc["value"].is_array() || doc["value"].empty())
        return fail(Quoted(key) + " has a \"value\" that is not an array of values");
      entry.type = doc["type"];
      // Dumping again gives compact text, so [1, 2] is kept as [1,2] and compares equal to the
      // same value from another source in that form.
      entry.value = doc["value"].dump();
    } else if (doc.contains("type")) {
      return fail(Quoted(key) + " has a \"type\" but no \"value\"");
    }
    if (doc.contains("locked")) {
      if (!doc["locked"].is_boolean())
        return fail(Quoted(key) + " has a \"locked\" that is not true or false");
      entry.locked = doc["locked"];
    }
    // Also catches "locked":false without a value, which would say nothing about the key.
    if (!entry.value && !entry.locked)
      return fail(Quoted(key) + " holds neither a value nor a lock");
    // emplace does not overwrite an existing key, so a repeated one is noticed here instead of the
    // later line silently winning.
    if (!keys.emplace(key, std::move(entry)).second)
      return fail(Quoted(key) + " of " + Quoted(repository) + " is given twice");
  }
  if (number == 0) return fail("empty");
  return true;
}

// Gives a line for a changed value and another for a changed lock, sorted by repository and key.
// Without iBothWays, a repository found in iFrom but not in iTo is passed over. Within a
// repository that is compared, a key missing from iTo is still listed, for example: r "k": value
// [1] -> (none).
std::vector<std::string> ZorLevelChanges(const ZorLevelContent& iFrom, const ZorLevelContent& iTo,
                                         bool iBothWays) {
  static const ZorLevelRepository kNone;
  std::vector<std::string> lines;
  // The maps serve as sorted sets of names: indexing adds a name once, and the int is not used.
  std::map<std::string, int> repositories;
  for (const auto& named : iTo) repositories[named.first];
  if (iBothWays)
    for (const auto& named : iFrom) repositories[named.first];
  for (const auto& named : repositories) {
    const std::string& repository = named.first;
    auto from = iFrom.find(repository);
    auto to = iTo.find(repository);
    const ZorLevelRepository& before = from == iFrom.end() ? kNone : from->second;
    const ZorLevelRepository& after = to == iTo.end() ? kNone : to->second;
    std::map<std::string, int> keys;
    for (const auto& key : before) keys[key.first];
    for (const auto& key : after) keys[key.first];
    for (const auto& key : keys) {
      auto old = before.find(key.first);
      auto now = after.find(key.first);
      const ZorLevelEntry* a = old == before.end() ? nullptr : &old->second;
      const ZorLevelEntry* b = now == after.end() ? nullptr : &now->second;
      const std::string where = repository + " " + Quoted(key.first) + ": ";
      const bool valueA = a && a->value, valueB = b && b->value;
      // If the first test finds both sides alike and valueA is true, both values exist and can be
      // dereferenced. A change of type alone counts too, even where the text is the same.
      if (valueA != valueB || (valueA && (*a->value != *b->value || a->type != b->type)))
        lines.push_back(where + "value " + Shown(a) + " -> " + Shown(b));
      const bool lockA = a && a->locked, lockB = b && b->locked;
      if (lockA != lockB)
        lines.push_back(where + (lockB ? "lock open -> locked" : "lock locked -> open"));
    }
  }
  return lines;
}

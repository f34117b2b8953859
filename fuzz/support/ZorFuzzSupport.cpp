#include "ZorFuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "ZorSettingInfo.h"
#include "ZorSettingRepository.h"

ZorFuzzQuietSink& ZorFuzzQuiet() {
  static ZorFuzzQuietSink* sink = [] {
    auto* quiet = new ZorFuzzQuietSink;  // lives to the end of the run
    ZorCheckFacility::SetSink(quiet);
    return quiet;
  }();
  return *sink;
}

const std::string& ZorFuzzScratchDir() {
  static const std::string dir = [] {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zorfuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) ZorFuzzPropertyBroken("cannot make a scratch directory");
    return pattern;
  }();
  return dir;
}

void ZorFuzzWriteFile(const std::string& iPath, const uint8_t* ipData, size_t iSize) {
  std::FILE* file = std::fopen(iPath.c_str(), "wb");
  if (!file) ZorFuzzPropertyBroken("cannot write " + iPath);
  if (iSize && std::fwrite(ipData, 1, iSize, file) != iSize)
    ZorFuzzPropertyBroken("short write to " + iPath);
  std::fclose(file);
}

void ZorFuzzPropertyBroken(const std::string& iWhat) {
  std::fprintf(stderr, "fuzz property broken: %s\n", iWhat.c_str());
  std::abort();
}

namespace {

template <class T>
bool ReadAs(ZorSettingRepository& iRepository, const char* iKey, const char* iType,
            std::string& ioOut) {
  T values[64];
  const int count = iRepository.ReadSetting(iKey, values, 64);
  if (count < 0) return false;
  ioOut += iType;
  for (int i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<T, ZorString> || std::is_same_v<T, ZorUnicodeString>)
      ioOut += " '" + values[i].Std() + "'";
    else
      ioOut += " " + nlohmann::json(values[i]).dump();
  }
  return true;
}

// Counts as it goes and never builds a tree, so any depth is safe to measure.
struct ShapeCounter : nlohmann::json_sax<nlohmann::json> {
  ZorFuzzJsonShape shape;
  int depth = 0;
  bool Scalar() {
    ++shape.scalars;
    return true;
  }
  bool Open() {
    ++shape.entries;
    shape.depth = std::max(shape.depth, ++depth);
    return true;
  }
  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(number_integer_t) override { return Scalar(); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(); }
  bool string(string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override {
    ++shape.entries;
    return true;
  }
  bool end_object() override {
    --depth;
    return true;
  }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override {
    --depth;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

}  // namespace

std::string ZorFuzzSnapshot(ZorSettingRepository& iRepository, const std::string& iSkippedKey) {
  std::string out;
  for (const std::string& key : iRepository.GetKeys()) {
    if (key == iSkippedKey) continue;
    out += key + ":";
    const char* name = key.c_str();
    ReadAs<int>(iRepository, name, "int", out) ||
        ReadAs<unsigned>(iRepository, name, "unsigned", out) ||
        ReadAs<double>(iRepository, name, "double", out) ||
        ReadAs<ZorUnicodeString>(iRepository, name, "unicode", out) ||
        ReadAs<ZorString>(iRepository, name, "string", out) || (out += "unreadable", true);
    ZorSettingInfo info;
    char code = '?';
    if (iRepository.GetInfo(name, &info) == S_OK) info.GetLock(code);
    out += std::string(" lock ") + code + "\n";
  }
  return out;
}

bool ZorFuzzMeasureJson(const std::string& iBytes, ZorFuzzJsonShape& oShape) {
  ShapeCounter counter;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(iBytes, &counter, nlohmann::json::input_format_t::json, true);
  } catch (const nlohmann::json::exception&) {
    ok = false;
  }
  oShape = counter.shape;
  return ok;
}

void ZorFuzzEmptyDirectory(const std::string& iDir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(iDir, ec))
    if (!entry.is_directory()) std::filesystem::remove(entry.path(), ec);
}

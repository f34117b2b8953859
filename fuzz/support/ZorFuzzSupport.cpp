/*
 * Builds what fuzz targets share on first use: the lambda behind each function-local static runs
 * once, and later calls return the same sink or directory. Trouble with the directory or an input
 * file ends in the same abort as a broken property.
 */
#include "ZorFuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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
    // mkdtemp replaces the X characters in place, so pattern holds the finished path afterwards.
    if (!mkdtemp(pattern.data())) ZorFuzzPropertyBroken("cannot make a scratch directory");
    return pattern;
  }();
  return dir;
}

void ZorFuzzWriteFile(const std::string& iPath, const uint8_t* ipData, size_t iSize) {
  std::FILE* file = std::fopen(iPath.c_str(), "wb");
  if (!file) ZorFuzzPropertyBroken("cannot write " + iPath);
  // An empty input skips fwrite, so ipData may be null then; the file still exists with zero
  // bytes.
  if (iSize && std::fwrite(ipData, 1, iSize, file) != iSize)
    ZorFuzzPropertyBroken("short write to " + iPath);
  std::fclose(file);
}

void ZorFuzzPropertyBroken(const std::string& iWhat) {
  std::fprintf(stderr, "fuzz property broken: %s\n", iWhat.c_str());
  std::abort();
}

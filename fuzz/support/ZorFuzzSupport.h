#pragma once

// What every fuzz target shares: a quiet check sink, a scratch directory, and a way to fail on
// a broken property so the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ZorCheck.h"

// Swallows reports: the targets feed broken input on purpose, and a report is the right answer.
class ZorFuzzQuietSink : public ZorCheckSink {
 public:
  void Report(const ZorCheckReport&) override { ++_count; }
  size_t Count() const { return _count; }

 private:
  size_t _count = 0;
};

// Installs the quiet sink once, for the whole run.
ZorFuzzQuietSink& ZorFuzzQuiet();

// A directory of its own for this process, made once and reused by every input.
const std::string& ZorFuzzScratchDir();

void ZorFuzzWriteFile(const std::string& iPath, const uint8_t* ipData, size_t iSize);

// Aborts with the property's text, so the fuzzer records the input as a crash.
[[noreturn]] void ZorFuzzPropertyBroken(const std::string& iWhat);

#define ZOR_FUZZ_REQUIRE(cond, what)                                        \
  do {                                                                      \
    if (!(cond)) ZorFuzzPropertyBroken(std::string(#cond) + ": " + (what)); \
  } while (0)

// Runs a fuzz target over stored inputs without libFuzzer, so every build of the tests replays
// the seed corpus and each input that once found a fault. Arguments are files or directories.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize);

namespace {

void Replay(const std::filesystem::path& iFile) {
  std::ifstream in(iFile, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int iArgc, char** ipArgv) {
  size_t count = 0;
  for (int i = 1; i < iArgc; ++i) {
    std::filesystem::path path = ipArgv[i];
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) Replay(entry.path()), ++count;
    } else if (std::filesystem::is_regular_file(path)) {
      Replay(path), ++count;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  return count > 0 ? 0 : 1;
}

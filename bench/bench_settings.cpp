// Typed reads and writes of "DraftingOptions" against a plain hash map of the same keys, in the
// same run: the map is the floor a repository lookup can be measured against.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ZorCallbackManager.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

const char* const kDoubleKeys[] = {
    "DrwLegendTableTitleHeight",        "DrwLegendTableImageWidth",
    "DrwLegendTableLegendWidth",        "DrwLegendTableCountPerViewWidth",
    "DrwLegendTableTotalCountWidth",    "DrwLegendTableHeadersHeight",
    "DrwLegendTableReportedItemsHeight"};
const char* const kIntKeys[] = {"DrwPaperLengthUnit",
                                "DrwLegendTableImageHeight",
                                "DrwLegendTableTitleHeightNoOverload",
                                "DrwLegendTableImageWidthNoOverload",
                                "DrwLegendTableLegendWidthNoOverload",
                                "DrwLegendTableHeadersHeightNoOverload",
                                "DrwLegendTableReportedItemsHeightNoOverload"};
constexpr size_t kNbKeys = 7;

// A scratch settings directory, optionally below administrator levels that hold values.
class FreshSettings {
 public:
  explicit FreshSettings(int iAdminLevels = 0) {
    setenv("ZOR_SETTINGS_DIR", _user.Path().c_str(), 1);
    std::string path;
    for (int i = 0; i < iAdminLevels; ++i) {
      _levels.push_back(std::make_unique<ZorTempDir>());
      ZorWriteFile(_levels.back()->File("DraftingOptions.json"),
                   R"({"values": {"DrwLegendTableTitleHeight": [0.02]}})");
      path += (path.empty() ? "" : ":") + _levels.back()->Path();
    }
    if (path.empty())
      unsetenv("ZorReferenceSettingPath");
    else
      setenv("ZorReferenceSettingPath", path.c_str(), 1);
    ZorSettingEnvironment::SetAdminLevel(-1);
    ZorSettingEnvironment::Reload();
    _pRep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  ~FreshSettings() {
    unsetenv("ZorReferenceSettingPath");
    ZorSettingEnvironment::Reload();
  }
  ZorSysSettingRepository& Rep() { return *_pRep; }

 private:
  ZorTempDir _user;
  std::vector<std::unique_ptr<ZorTempDir>> _levels;
  ZorSysSettingRepository* _pRep;
};

// The map holds every key of the repository, not only those looked up: a small map is searched
// linearly by the standard library, which would compare against a different structure.
template <class T>
std::unordered_map<std::string, T> PlainMap() {
  FreshSettings settings;
  std::unordered_map<std::string, T> map;
  for (const std::string& key : settings.Rep().GetKeys()) map[key] = T(1);
  return map;
}

// --- the floor: std::unordered_map ------------------------------------------------------------

// Keys already held as std::string: the map's best case.
void BM_MapReadDouble(benchmark::State& state) {
  auto map = PlainMap<double>();
  std::vector<std::string> keys(kDoubleKeys, kDoubleKeys + kNbKeys);
  size_t i = 0;
  for (auto _ : state) {
    double value = map.find(keys[i])->second;
    benchmark::DoNotOptimize(value);
    if (++i == kNbKeys) i = 0;
  }
}

// Keys given as C strings, as repository callers give them: one std::string per lookup.
void BM_MapReadDoubleFromCString(benchmark::State& state) {
  auto map = PlainMap<double>();
  size_t i = 0;
  for (auto _ : state) {
    double value = map.find(kDoubleKeys[i])->second;
    benchmark::DoNotOptimize(value);
    if (++i == kNbKeys) i = 0;
  }
}

void BM_MapReadInt(benchmark::State& state) {
  auto map = PlainMap<int>();
  std::vector<std::string> keys(kIntKeys, kIntKeys + kNbKeys);
  size_t i = 0;
  for (auto _ : state) {
    int value = map.find(keys[i])->second;
    benchmark::DoNotOptimize(value);
    if (++i == kNbKeys) i = 0;
  }
}

void BM_MapWriteDouble(benchmark::State& state) {
  auto map = PlainMap<double>();
  std::vector<std::string> keys(kDoubleKeys, kDoubleKeys + kNbKeys);
  size_t i = 0;
  double value = 0.001;
  for (auto _ : state) {
    map.find(keys[i])->second = value;
    value += 0.001;
    if (++i == kNbKeys) i = 0;
  }
  benchmark::DoNotOptimize(map);
}

// --- the repository -----------------------------------------------------------------------------

void BM_ReadAttrDouble(benchmark::State& state) {
  FreshSettings settings(static_cast<int>(state.range(0)));
  ZorSysSettingRepository& rep = settings.Rep();
  size_t i = 0;
  for (auto _ : state) {
    double value = 0;
    benchmark::DoNotOptimize(rep.ReadAttr(kDoubleKeys[i], &value));
    benchmark::DoNotOptimize(value);
    if (++i == kNbKeys) i = 0;
  }
}

void BM_ReadAttrInt(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  size_t i = 0;
  for (auto _ : state) {
    int value = 0;
    benchmark::DoNotOptimize(rep.ReadAttr(kIntKeys[i], &value));
    benchmark::DoNotOptimize(value);
    if (++i == kNbKeys) i = 0;
  }
}

// Each write changes the value, so each one stores and notifies.
void BM_WriteAttrDouble(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  size_t i = 0;
  double value = 0.001;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rep.WriteAttr(kDoubleKeys[i], &value));
    value += 0.001;
    if (++i == kNbKeys) i = 0;
  }
}

void BM_WriteAttrInt(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  size_t i = 0;
  int value = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rep.WriteAttr(kIntKeys[i], &value));
    ++value;
    if (++i == kNbKeys) i = 0;
  }
}

// The same with one listener, as when a page or a subscriber watches the repository.
void BM_WriteAttrDoubleHeard(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  int heard = 0;
  ZorCallbackId id = ZorCallbackManager::Instance().AddCallback(
      ZorSettingRepository::GetRepository("DraftingOptions"),
      ZorSettingRepository::Repository_Modified(),
      [&heard](const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId) { ++heard; });
  size_t i = 0;
  double value = 0.001;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rep.WriteAttr(kDoubleKeys[i], &value));
    value += 0.001;
    if (++i == kNbKeys) i = 0;
  }
  ZorCallbackManager::Instance().RemoveCallback(id);
  benchmark::DoNotOptimize(heard);
}

// Writing what is already stored: compared, neither stored nor notified.
void BM_WriteAttrDoubleUnchanged(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  const double value = 0.004;
  for (const char* key : kDoubleKeys) rep.WriteAttr(key, &value);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rep.WriteAttr(kDoubleKeys[i], &value));
    if (++i == kNbKeys) i = 0;
  }
}

// --- loading and saving ------------------------------------------------------------------------

// A user file of range(0) keys, read again from disk: what a host pays at start per repository.
void BM_LoadRepository(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  for (int k = 0; k < state.range(0); ++k) {
    const double value = 0.001 * k;
    rep.WriteAttr(("BenchKey" + std::to_string(k)).c_str(), &value);
  }
  rep.SaveRepository();
  for (auto _ : state) ZorSettingEnvironment::Reload();
}

// One changed key saved into a file of range(0) keys: the file is replaced and flushed to disk.
void BM_SaveRepository(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  for (int k = 0; k < state.range(0); ++k) {
    const double value = 0.001 * k;
    rep.WriteAttr(("BenchKey" + std::to_string(k)).c_str(), &value);
  }
  rep.SaveRepository();
  double value = 0.5;
  for (auto _ : state) {
    value += 0.001;
    rep.WriteAttr("DrwLegendTableTitleHeight", &value);
    benchmark::DoNotOptimize(rep.SaveRepository());
  }
}

}  // namespace

BENCHMARK(BM_MapReadDouble);
BENCHMARK(BM_MapReadDoubleFromCString);
BENCHMARK(BM_MapReadInt);
BENCHMARK(BM_MapWriteDouble);
BENCHMARK(BM_ReadAttrDouble)->Arg(0)->Arg(2)->ArgName("adminLevels");
BENCHMARK(BM_ReadAttrInt);
BENCHMARK(BM_WriteAttrDouble);
BENCHMARK(BM_WriteAttrInt);
BENCHMARK(BM_WriteAttrDoubleHeard);
BENCHMARK(BM_WriteAttrDoubleUnchanged);
BENCHMARK(BM_LoadRepository)->Arg(10)->Arg(1000)->ArgName("keys");
BENCHMARK(BM_SaveRepository)->Arg(10)->Arg(1000)->ArgName("keys");
BENCHMARK_MAIN();

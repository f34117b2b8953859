// Typed reads and writes of "DraftingOptions" against a plain hash map of the same keys, in the
// same run: the map is the floor a repository lookup can be measured against.
//
// Then a repository of 10 to 100,000 keys that are not declared (a third each double, int and
// text, so each is saved with its type) loaded, saved and held beside its peers in the same run:
// QSettings with an INI file, a plain nlohmann document dumped to a file, and an unordered_map
// of variants. The "Alternated" benchmarks time the sides in turn within each iteration and
// report each side's median and their ratios as counters, so that a machine whose load changes
// weighs on every side alike. What each side flushes to disk when saving durably:
//   repository  temporary file fsync, rename, directory fsync (under a lock file, re-reading
//               the file under the lock to merge)
//   QSettings   temporary file fdatasync (QSaveFile), rename, and here a directory fsync after
//               sync() so that both sides survive a power cut alike (under its lock file,
//               re-reading a changed file to merge)
//   nlohmann    temporary file fsync, rename, directory fsync (no lock, no merge)
// The "NoSync" variants turn fsync and fdatasync into no-ops for every side at once, which
// leaves what a save costs the processor: formatting, writing and renaming.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <variant>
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

// A user file of iCount double keys, saved.
void SaveBenchKeys(ZorSysSettingRepository& ioRep, std::int64_t iCount) {
  for (int k = 0; k < iCount; ++k) {
    const double value = 0.001 * k;
    ioRep.WriteAttr(("BenchKey" + std::to_string(k)).c_str(), &value);
  }
  ioRep.SaveRepository();
}

// A user file of range(0) keys, read again from disk: what a host pays at start per repository.
void BM_LoadRepository(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  SaveBenchKeys(rep, state.range(0));
  for (auto _ : state) ZorSettingEnvironment::Reload();
}

// One changed key saved into a file of range(0) keys: the file is replaced and flushed to disk.
void BM_SaveRepository(benchmark::State& state) {
  FreshSettings settings;
  ZorSysSettingRepository& rep = settings.Rep();
  SaveBenchKeys(rep, state.range(0));
  double value = 0.5;
  for (auto _ : state) {
    value += 0.001;
    rep.WriteAttr("DrwLegendTableTitleHeight", &value);
    benchmark::DoNotOptimize(rep.SaveRepository());
  }
}

// --- the peers: one repository of undeclared keys, four sizes ----------------------------------

// fsync and fdatasync of this process, the library's and Qt's included: off while gNoSync.
bool gNoSync = false;

// Allocations counted while gCounting; live bytes by the allocator's own size of each block.
bool gCounting = false;
long long gLiveBytes = 0;
long long gLiveBlocks = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int iFd) {
  return gNoSync ? 0 : static_cast<int>(syscall(SYS_fsync, iFd));
}
extern "C" __attribute__((visibility("default"))) int fdatasync(int iFd) {
  return gNoSync ? 0 : static_cast<int>(syscall(SYS_fdatasync, iFd));
}

void* operator new(std::size_t iSize) {
  void* p = std::malloc(iSize ? iSize : 1);
  if (!p) throw std::bad_alloc();
  if (gCounting) {
    gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    ++gLiveBlocks;
  }
  return p;
}
void operator delete(void* iP) noexcept {
  if (iP && gCounting) {
    gLiveBytes -= static_cast<long long>(malloc_usable_size(iP));
    --gLiveBlocks;
  }
  std::free(iP);
}
void operator delete(void* iP, std::size_t) noexcept {
  operator delete(iP);
}

namespace {

const char kPeerRepository[] = "ZorBenchRepository";

std::string PeerKey(int iIndex) {
  char key[32];
  std::snprintf(key, sizeof key, "DrwBenchSetting%05d", iIndex);
  return key;
}
// Longer than a short string, as most text settings are.
std::string PeerText(int iIndex) {
  char text[32];
  std::snprintf(text, sizeof text, "Text value %05d", iIndex);
  return text;
}
double PeerDouble(int iIndex) {
  return 0.25 + iIndex * 0.001;
}

// The repository's file for iCount keys, as the repository itself writes it.
std::string RepositoryFile(int iCount) {
  std::string out = "{\n  \"values\": {";
  const char* separator = "\n";
  for (int k = 0; k < iCount; ++k) {
    nlohmann::json entry;
    switch (k % 3) {
      case 0:
        entry = {{"type", "double"}, {"value", {PeerDouble(k)}}};
        break;
      case 1:
        entry = {{"type", "int"}, {"value", {k}}};
        break;
      default:
        entry = {{"type", "ZorUnicodeString"}, {"value", {PeerText(k)}}};
    }
    out += separator;
    separator = ",\n";
    out += "    \"" + PeerKey(k) + "\": " + entry.dump();
  }
  return out + (iCount ? "\n  }" : "}") + "\n}\n";
}

// A settings directory holding the repository with iCount keys, made the current one.
class PeerRepository {
 public:
  explicit PeerRepository(int iCount) {
    ZorWriteFile(_dir.File(std::string(kPeerRepository) + ".json"), RepositoryFile(iCount));
    // A host's settings directory has mostly not changed in the seconds before a load, which
    // then need not look through it for a killed writer's leftovers.
    struct timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    utimensat(AT_FDCWD, _dir.Path().c_str(), times, 0);
    Use();
  }
  ~PeerRepository() {
    gNoSync = false;
    unsetenv("ZOR_SETTINGS_DIR");
  }
  void Use() {
    setenv("ZOR_SETTINGS_DIR", _dir.Path().c_str(), 1);
    unsetenv("ZorReferenceSettingPath");
    ZorSettingEnvironment::SetAdminLevel(-1);
    ZorSettingEnvironment::Reload();
    _pRep = ZorSysSettingRepository::GetRepository(kPeerRepository);
  }
  ZorSysSettingRepository& Rep() { return *_pRep; }
  const ZorTempDir& Dir() const { return _dir; }

 private:
  ZorTempDir _dir;
  ZorSysSettingRepository* _pRep = nullptr;
};

// The same keys in an INI file written by QSettings itself.
class PeerIni {
 public:
  explicit PeerIni(int iCount) : _path(QString::fromStdString(_dir.File("peer.ini"))) {
    QSettings ini(_path, QSettings::IniFormat);
    for (int k = 0; k < iCount; ++k) ini.setValue(QString::fromStdString(PeerKey(k)), Value(k));
    ini.sync();
  }
  static QVariant Value(int k) {
    if (k % 3 == 0) return PeerDouble(k);
    if (k % 3 == 1) return k;
    return QString::fromStdString(PeerText(k));
  }
  const QString& Path() const { return _path; }
  // QSettings keeps files it parsed and reads one again only once its size or time changed:
  // a new time for each load makes each one read the file.
  void Touch() {
    struct timespec times[2] = {{++_stamp, 0}, {_stamp, 0}};
    utimensat(AT_FDCWD, _path.toStdString().c_str(), times, 0);
  }
  void SyncDirectory() const {
    int fd = open(_dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }

 private:
  ZorTempDir _dir;
  QString _path;
  time_t _stamp = 1000000000;
};

// A plain document replaced as the repository replaces its file.
void DumpDurably(const nlohmann::json& iDoc, const std::string& iDir) {
  const std::string path = iDir + "/plain.json";
  const std::string temporary = path + ".tmp";
  const std::string bytes = iDoc.dump();
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  fsync(fd);
  close(fd);
  rename(temporary.c_str(), path.c_str());
  int dirFd = open(iDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}

// From a few keys to far more than any real repository; 19,000 keys hold about 95,000 entries
// of the file's bounds, as each key not declared takes five.
const int kPeerSizes[] = {10, 100, 1000, 10000, 19000, 100000};

void PeerArgs(benchmark::internal::Benchmark* ioBench) {
  ioBench->ArgName("keys");
  for (int keys : kPeerSizes) ioBench->Arg(keys);
}

// The whole file, read as a plain program reads one.
std::string ReadWholeFile(const std::string& iPath) {
  std::string bytes;
  int fd = open(iPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0) bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = read(fd, &bytes[done], bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(done);
  return bytes;
}

// Load: the file read and every value held.
void BM_PeerLoadRepository(benchmark::State& state) {
  PeerRepository repo(static_cast<int>(state.range(0)));
  for (auto _ : state) ZorSettingEnvironment::Reload();
}
void BM_PeerLoadQSettings(benchmark::State& state) {
  PeerIni ini(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    ini.Touch();
    state.ResumeTiming();
    QSettings settings(ini.Path(), QSettings::IniFormat);
    benchmark::DoNotOptimize(settings.value(QStringLiteral("DrwBenchSetting00000")));
  }
}
// The file is read in the timing, as the repository reads it.
void BM_PeerLoadNlohmann(benchmark::State& state) {
  PeerRepository repo(static_cast<int>(state.range(0)));
  const std::string file = repo.Dir().File(std::string(kPeerRepository) + ".json");
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(ReadWholeFile(file)));
}

// Save: one changed value, then the whole file replaced.
// The first save after a load merges into the file as it is on disk; a save that finds the file
// as this process last saved it writes from the entries. A host saves many times: the save
// before the loop is the first, FirstSave measures it alone.
void SaveRepository(benchmark::State& state) {
  PeerRepository repo(static_cast<int>(state.range(0)));
  gNoSync = state.range(1) != 0;
  double value = 0.5;
  repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
  repo.Rep().SaveRepository();
  for (auto _ : state) {
    value += 0.001;
    repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
    benchmark::DoNotOptimize(repo.Rep().SaveRepository());
  }
  gNoSync = false;
}
void BM_PeerFirstSaveRepository(benchmark::State& state) {
  PeerRepository repo(static_cast<int>(state.range(0)));
  gNoSync = state.range(1) != 0;
  double value = 0.5;
  for (auto _ : state) {
    state.PauseTiming();
    ZorSettingEnvironment::Reload();
    state.ResumeTiming();
    value += 0.001;
    repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
    benchmark::DoNotOptimize(repo.Rep().SaveRepository());
  }
  gNoSync = false;
}
void SaveQSettings(benchmark::State& state) {
  PeerIni ini(static_cast<int>(state.range(0)));
  QSettings settings(ini.Path(), QSettings::IniFormat);
  gNoSync = state.range(1) != 0;
  double value = 0.5;
  for (auto _ : state) {
    value += 0.001;
    settings.setValue(QStringLiteral("DrwBenchSetting00000"), value);
    settings.sync();
    ini.SyncDirectory();
  }
  gNoSync = false;
}
void SaveNlohmann(benchmark::State& state) {
  PeerRepository repo(static_cast<int>(state.range(0)));
  nlohmann::json doc =
      nlohmann::json::parse(ZorReadFile(repo.Dir().File(std::string(kPeerRepository) + ".json")));
  gNoSync = state.range(1) != 0;
  double value = 0.5;
  for (auto _ : state) {
    value += 0.001;
    doc["values"]["DrwBenchSetting00000"]["value"][0] = value;
    DumpDurably(doc, repo.Dir().Path());
  }
  gNoSync = false;
}
void BM_PeerSaveRepository(benchmark::State& state) {
  SaveRepository(state);
}
void BM_PeerSaveQSettings(benchmark::State& state) {
  SaveQSettings(state);
}
void BM_PeerSaveNlohmann(benchmark::State& state) {
  SaveNlohmann(state);
}
void SaveArgs(benchmark::internal::Benchmark* ioBench) {
  ioBench->ArgNames({"keys", "noSync"});
  for (int keys : kPeerSizes)
    for (int noSync : {0, 1}) ioBench->Args({keys, noSync});
}

// --- the peers alternated: each side timed in turn in one benchmark ------------------------------

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One side of a comparison: what is timed, and what readies it outside the timing.
struct Side {
  const char* name;
  std::function<void()> run;
  std::function<void()> prepare = [] {};
};

double Median(std::vector<double> iSamples) {
  if (iSamples.empty()) return 0;
  std::sort(iSamples.begin(), iSamples.end());
  const size_t middle = iSamples.size() / 2;
  return iSamples.size() % 2 ? iSamples[middle] : (iSamples[middle - 1] + iSamples[middle]) / 2;
}

// Each iteration runs every side once, in turn, the order reversed every other iteration, so
// that the machine's load and the caches fall on every side alike. Counters, per side, are the
// median time of one run ("<side>_us") and per key ("<side>_ns_per_key"); "ratio_<side>" is
// the first side's median over that side's.
void Alternate(benchmark::State& state, std::vector<Side> iSides, double (*iClock)()) {
  std::vector<std::vector<double>> samples(iSides.size());
  bool reversed = false;
  for (auto _ : state) {
    for (size_t n = 0; n < iSides.size(); ++n) {
      const size_t i = reversed ? iSides.size() - 1 - n : n;
      iSides[i].prepare();
      const double start = iClock();
      iSides[i].run();
      samples[i].push_back(iClock() - start);
    }
    reversed = !reversed;
  }
  const double keys = static_cast<double>(state.range(0));
  const double ours = Median(samples[0]);
  for (size_t i = 0; i < iSides.size(); ++i) {
    const double median = Median(samples[i]);
    const std::string name = iSides[i].name;
    state.counters[name + "_us"] = median * 1e6;
    state.counters[name + "_ns_per_key"] = median * 1e9 / keys;
    if (i > 0 && median > 0) state.counters["ratio_" + name] = ours / median;
  }
}

// Load, processor time: the repository's file read and every value held, beside nlohmann
// parsing the same bytes read from the same file, and QSettings reading its INI file of the
// same keys.
void BM_PeerLoadAlternated(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PeerRepository repo(count);
  PeerIni ini(count);
  const std::string file = repo.Dir().File(std::string(kPeerRepository) + ".json");
  Alternate(state,
            {{"repository", [] { ZorSettingEnvironment::Reload(); }},
             {"nlohmann",
              [&file] { benchmark::DoNotOptimize(nlohmann::json::parse(ReadWholeFile(file))); }},
             {"qsettings",
              [&ini] {
                QSettings settings(ini.Path(), QSettings::IniFormat);
                benchmark::DoNotOptimize(settings.value(QStringLiteral("DrwBenchSetting00000")));
              },
              [&ini] { ini.Touch(); }}},
            CpuSeconds);
}

// Save, processor time with every sync off on both sides: one changed value, then the file
// replaced, by the repository (under its lock, looking at the file first) and by nlohmann
// dumping the same document and writing it the same way.
void BM_PeerSaveCpuAlternated(benchmark::State& state) {
  PeerRepository repo(static_cast<int>(state.range(0)));
  nlohmann::json doc =
      nlohmann::json::parse(ZorReadFile(repo.Dir().File(std::string(kPeerRepository) + ".json")));
  double value = 0.5;
  repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
  repo.Rep().SaveRepository();
  gNoSync = true;
  Alternate(state,
            {{"repository",
              [&] {
                value += 0.001;
                repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
                benchmark::DoNotOptimize(repo.Rep().SaveRepository());
              }},
             {"nlohmann",
              [&] {
                doc["values"]["DrwBenchSetting00000"]["value"][0] = value;
                DumpDurably(doc, repo.Dir().Path());
              }}},
            CpuSeconds);
  gNoSync = false;
}

// Durable save, elapsed time: the same with every sync, beside nlohmann with the same write,
// fsync, rename and directory fsync (the like-for-like peer) and QSettings' sync.
void BM_PeerDurableSaveAlternated(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PeerRepository repo(count);
  PeerIni ini(count);
  QSettings settings(ini.Path(), QSettings::IniFormat);
  nlohmann::json doc =
      nlohmann::json::parse(ZorReadFile(repo.Dir().File(std::string(kPeerRepository) + ".json")));
  double value = 0.5;
  repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
  repo.Rep().SaveRepository();
  Alternate(state,
            {{"repository",
              [&] {
                value += 0.001;
                repo.Rep().WriteAttr("DrwBenchSetting00000", &value);
                benchmark::DoNotOptimize(repo.Rep().SaveRepository());
              }},
             {"nlohmann",
              [&] {
                doc["values"]["DrwBenchSetting00000"]["value"][0] = value;
                DumpDurably(doc, repo.Dir().Path());
              }},
             {"qsettings",
              [&] {
                settings.setValue(QStringLiteral("DrwBenchSetting00000"), value);
                settings.sync();
                ini.SyncDirectory();
              }}},
            WallSeconds);
}

// Heap per stored key: what stays allocated after loading range(0) keys, less what an empty
// repository keeps, divided by the keys.
void ReportHeap(benchmark::State& state, long long iBytes, long long iBlocks) {
  const double keys = static_cast<double>(state.range(0));
  state.counters["bytesPerKey"] = static_cast<double>(iBytes) / keys;
  state.counters["allocsPerKey"] = static_cast<double>(iBlocks) / keys;
}
std::pair<long long, long long> Counted(const std::function<void()>& iWork) {
  gLiveBytes = gLiveBlocks = 0;
  gCounting = true;
  iWork();
  gCounting = false;
  return {gLiveBytes, gLiveBlocks};
}
void BM_PeerHeapRepository(benchmark::State& state) {
  PeerRepository empty(0);
  PeerRepository full(static_cast<int>(state.range(0)));
  std::pair<long long, long long> base, loaded;
  for (auto _ : state) {
    empty.Use();
    base = Counted([] { ZorSettingEnvironment::Reload(); });
    setenv("ZOR_SETTINGS_DIR", full.Dir().Path().c_str(), 1);
    loaded = Counted([] { ZorSettingEnvironment::Reload(); });
  }
  ReportHeap(state, loaded.first - base.first, loaded.second - base.second);
}
using PeerMap = std::unordered_map<std::string, std::variant<double, int, std::string>>;
void BM_PeerHeapMap(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::pair<long long, long long> held;
  for (auto _ : state) {
    auto map = std::make_unique<PeerMap>();
    held = Counted([&] {
      for (int k = 0; k < count; ++k) {
        switch (k % 3) {
          case 0:
            map->emplace(PeerKey(k), PeerDouble(k));
            break;
          case 1:
            map->emplace(PeerKey(k), k);
            break;
          default:
            map->emplace(PeerKey(k), PeerText(k));
        }
      }
    });
  }
  ReportHeap(state, held.first, held.second);
}

// A changed double written into the loaded repository, beside find and assign in the map.
void BM_PeerWriteAttrDouble(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PeerRepository repo(count);
  std::vector<std::string> keys;
  for (int k = 0; k < count; k += 3) keys.push_back(PeerKey(k));
  size_t i = 0;
  double value = 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(repo.Rep().WriteAttr(keys[i].c_str(), &value));
    value += 0.001;
    if (++i == keys.size()) i = 0;
  }
}
void BM_PeerMapWriteDouble(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PeerMap map;
  for (int k = 0; k < count; ++k) map.emplace(PeerKey(k), PeerDouble(k));
  std::vector<std::string> keys;
  for (int k = 0; k < count; k += 3) keys.push_back(PeerKey(k));
  size_t i = 0;
  double value = 0.5;
  for (auto _ : state) {
    map.find(keys[i])->second = value;
    value += 0.001;
    if (++i == keys.size()) i = 0;
  }
  benchmark::DoNotOptimize(map);
}
}  // namespace

// The peers first, side by side per size, before any "DraftingOptions" store exists: a reload
// reloads every store.
BENCHMARK(BM_PeerLoadRepository)->Apply(PeerArgs);
BENCHMARK(BM_PeerLoadQSettings)->Apply(PeerArgs);
BENCHMARK(BM_PeerLoadNlohmann)->Apply(PeerArgs);
BENCHMARK(BM_PeerSaveRepository)->Apply(SaveArgs);
BENCHMARK(BM_PeerFirstSaveRepository)->Apply(SaveArgs);
BENCHMARK(BM_PeerSaveQSettings)->Apply(SaveArgs);
BENCHMARK(BM_PeerSaveNlohmann)->Apply(SaveArgs);
BENCHMARK(BM_PeerLoadAlternated)->Apply(PeerArgs);
BENCHMARK(BM_PeerSaveCpuAlternated)->Apply(PeerArgs);
BENCHMARK(BM_PeerDurableSaveAlternated)->Apply(PeerArgs);
BENCHMARK(BM_PeerHeapRepository)->Apply(PeerArgs)->Iterations(1);
BENCHMARK(BM_PeerHeapMap)->Apply(PeerArgs)->Iterations(1);
BENCHMARK(BM_PeerWriteAttrDouble)->Arg(1000)->ArgName("keys");
BENCHMARK(BM_PeerMapWriteDouble)->Arg(1000)->ArgName("keys");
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

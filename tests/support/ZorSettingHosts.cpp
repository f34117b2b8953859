/*
 * Puts setting repositories under load from several processes and checks that nothing is lost or
 * damaged. ZorRunSettingHosts() forks readers, then writers that wait at a pipe until all of them
 * exist. Each writer changes its own keys in files it may share with others, saves after every
 * change and records the state it expects. The readers parse the files all the while, until a stop
 * file appears. At the end the parent compares the records with the files on disk and looks for
 * leftover files and held locks; whatever is wrong becomes a line in the result's problems.
 */
#include "ZorSettingHosts.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"

namespace {

const char* const kRepositories[] = {"DraftingOptions", "SketcherGridOptions"};
constexpr int kKeysPerRepository = 3;

// What a writer believes about one of its keys. A locked key always has a value: only keys with a
// value are locked, and a locked one is not reset. After a reset the old number stays in value but
// no longer counts.
struct KeyState {
  bool hasValue = false;
  int value = 0;
  bool locked = false;
};

// The process number in the name keeps writers off each other's keys. They share files, yet each
// can predict the final state of its own keys.
std::string KeyName(int iProcess, int iSlot) {
  return "Host" + std::to_string(iProcess) + "_" + std::to_string(iSlot);
}

std::string ReadAll(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WaitFor(int iFd) {
  char byte;
  // No byte is ever sent: read returns 0 once every copy of the pipe's write end is closed. Only
  // an interrupting signal makes it wait again.
  while (read(iFd, &byte, 1) < 0 && errno == EINTR) {
  }
}

// One host: returns the exit code, 0 when every change and save succeeded.
int Writer(const ZorSettingHostsRun& iRun, int iProcess, int iGate) {
  WaitFor(iGate);
  // Spreads the writers over the levels: with 3 levels, process 4 works at level 1. The final
  // check picks the level by the same rule.
  const int level = iProcess % static_cast<int>(iRun.levels.size());
  ZorSettingEnvironment::SetAdminLevel(level);
  ZorSettingEnvironment::Reload();
  std::map<std::string, KeyState> states[2];
  // The seed depends only on the process number, so a writer makes the same choices on every run.
  // Unsigned overflow wraps, which the generator below relies on.
  unsigned seed = 2654435761u * static_cast<unsigned>(iProcess + 1);
  int saves = 0;
  for (int change = 0; change < iRun.changes; ++change) {
    seed = seed * 1664525u + 1013904223u;
    const int r = change % 2;
    ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(kRepositories[r]);
    if (!rep) return 2;
    // The shift leaves 24 bits, so the cast cannot turn negative and the slot is always 0, 1 or 2.
    const std::string key = KeyName(iProcess, static_cast<int>(seed >> 8) % kKeysPerRepository);
    KeyState& state = states[r][key];
    const unsigned choice = (seed >> 16) % 10;
    // Of ten choices, 6 and 7 reset an unlocked key, 8 and 9 turn its lock on or off, and the rest
    // write. A key without a value cannot be reset or locked, so it is written whatever the
    // choice, and so is a locked key on 6 or 7.
    if (state.hasValue && !state.locked && choice >= 6 && choice < 8) {
      if (rep->ResetToAdminValues(std::vector<const char*>{key.c_str()}.data(), 1) != S_OK)
        return 3;
      state.hasValue = false;
    } else if (state.hasValue && choice >= 8) {
      ZorSettingInfo info;
      if (rep->GetInfo(key.c_str(), &info) != S_OK) return 4;
      if ((state.locked ? info.Unlock() : info.Lock()) != S_OK) return 5;
      state.locked = !state.locked;
    } else {
      // Different for every write of a run while there are fewer than 100000 changes: process 2,
      // change 17 writes 200017. A wrong value on disk thus points to the write it came from.
      const int value = iProcess * 100000 + change;
      if (rep->WriteAttr(key.c_str(), &value) != 1) return 6;
      state.hasValue = true;
      state.value = value;
    }
    // Saving after each change makes the writers of a level meet in the same file again and again.
    // A save that replaced the file with only its own view would drop the others' keys, which the
    // final check would find.
    if (rep->SaveRepository() != S_OK) return 7;
    ++saves;
  }
  nlohmann::json expected = nlohmann::json::object();
  for (int r = 0; r < 2; ++r)
    for (const auto& [key, state] : states[r])
      expected[kRepositories[r]][key] = {state.hasValue, state.value, state.locked};
  // Reached only when every change succeeded. The temporary stream closes at the end of the
  // statement, which matters because the process leaves through _exit, where open streams are not
  // flushed.
  std::ofstream(iRun.scratch + "/expected-" + std::to_string(iProcess) + ".json")
      << expected.dump();
  return 0;
}

// Reads every file over and over until the stop file appears; exits 0 when none was damaged.
int Reader(const ZorSettingHostsRun& iRun, int iIndex) {
  long reads = 0, damaged = 0;
  const std::string stop = iRun.scratch + "/stop";
  std::string seen;
  // Looked at only between rounds, so a round that has begun is always finished.
  while (!std::filesystem::exists(stop)) {
    for (const std::string& level : iRun.levels) {
      for (const char* repository : kRepositories) {
        const std::string path = level + "/" + repository + ".json";
        std::ifstream probe(path);
        if (!probe) continue;  // not written yet
        probe.close();
        const std::string bytes = ReadAll(path);
        ++reads;
        // A reader may see the old or the new content, but always a whole JSON object; an empty or
        // half-written file counts as damaged. accept comes first because parse throws on
        // malformed text.
        if (!nlohmann::json::accept(bytes) || !nlohmann::json::parse(bytes).is_object()) {
          if (damaged++ == 0) seen = path + ":\n" + bytes;
        }
      }
    }
  }
  std::ofstream(iRun.scratch + "/reader-" + std::to_string(iIndex) + ".txt")
      << reads << " " << damaged << "\n"
      << seen;
  return damaged == 0 ? 0 : 1;
}

bool LockFree(const std::string& iPath) {
  const int fd = open(iPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return true;
  // Tries the lock without waiting, through a descriptor of its own, so a lock held elsewhere
  // makes it fail. Closing the descriptor gives back a lock it did get. A file that cannot be
  // opened counts as free.
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

}  // namespace

ZorSettingHostsResult ZorRunSettingHosts(const ZorSettingHostsRun& iRun) {
  ZorSettingHostsResult result;
  std::string path;
  for (const std::string& level : iRun.levels) path += (path.empty() ? "" : ":") + level;
  // Set before any fork, so every child inherits the same levels, joined by colons.
  setenv("ZorReferenceSettingPath", path.c_str(), 1);

  // Forked before the pipe exists. A reader that inherited the write end would hold it open, and
  // the writers would never be released.
  std::vector<pid_t> readers;
  for (int i = 0; i < iRun.readers; ++i) {
    pid_t pid = fork();
    if (pid == 0) _exit(Reader(iRun, i));
    readers.push_back(pid);
  }
  int gate[2];
  if (pipe(gate) != 0) return {0, 0, 0, "no pipe\n"};
  std::vector<pid_t> writers;
  for (int p = 0; p < iRun.processes; ++p) {
    pid_t pid = fork();
    if (pid == 0) {
      // Without this the writer would keep the pipe open itself and wait forever at its own gate.
      close(gate[1]);
      _exit(Writer(iRun, p, gate[0]));
    }
    writers.push_back(pid);
  }
  close(gate[0]);
  const auto started = std::chrono::steady_clock::now();
  close(gate[1]);  // releases every writer at once
  for (int p = 0; p < iRun.processes; ++p) {
    int status = 0;
    waitpid(writers[p], &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      result.saves += iRun.changes;
    else
      result.problems +=
          "host " + std::to_string(p) + " failed with status " + std::to_string(status) + "\n";
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Written only after the last writer has ended, so the readers cover the whole run. They would
  // never return without it.
  std::ofstream(iRun.scratch + "/stop") << "stop";
  for (size_t i = 0; i < readers.size(); ++i) {
    int status = 0;
    waitpid(readers[i], &status, 0);
    // The first line holds the two counts, followed by the path and content of the first damaged
    // file, if there was one.
    std::istringstream report(ReadAll(iRun.scratch + "/reader-" + std::to_string(i) + ".txt"));
    long reads = 0, damaged = 0;
    report >> reads >> damaged;
    result.reads += reads;
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      result.problems += "reader " + std::to_string(i) + " saw " + std::to_string(damaged) +
                         " damaged files, first " + report.str() + "\n";
  }

  // What each host changed last, on disk at its level.
  for (int p = 0; p < iRun.processes; ++p) {
    const std::string expectedText =
        ReadAll(iRun.scratch + "/expected-" + std::to_string(p) + ".json");
    if (!nlohmann::json::accept(expectedText)) continue;  // reported above
    const std::string& level = iRun.levels[p % iRun.levels.size()];
    const nlohmann::json expected = nlohmann::json::parse(expectedText);
    for (const auto& [repository, keys] : expected.items()) {
      const std::string file = level + "/" + repository + ".json";
      const std::string bytes = ReadAll(file);
      if (!nlohmann::json::accept(bytes)) {
        result.problems += file + " is damaged\n";
        continue;
      }
      const nlohmann::json doc = nlohmann::json::parse(bytes);
      const nlohmann::json values = doc.value("values", nlohmann::json::object());
      const nlohmann::json locked = doc.value("locked", nlohmann::json::array());
      for (const auto& [key, state] : keys.items()) {
        const bool hasValue = state[0].get<bool>();
        const bool isLocked = state[2].get<bool>();
        const bool onDisk = values.contains(key);
        // A key that was reset last must be missing from the file; any other must hold the last
        // number written, stored as an int.
        if (onDisk != hasValue ||
            (hasValue && values[key] != nlohmann::json{{"type", "int"}, {"value", {state[1]}}}))
          result.problems += file + ": \"" + key + "\" is " +
                             (onDisk ? values[key].dump() : "missing") + ", expected " +
                             (hasValue ? state[1].dump() : "none") + "\n";
        bool lockOnDisk = false;
        for (const nlohmann::json& lock : locked) lockOnDisk = lockOnDisk || lock == key;
        if (lockOnDisk != isLocked)
          result.problems += file + ": \"" + key + "\" is " + (lockOnDisk ? "" : "not ") +
                             "locked, expected the opposite\n";
      }
    }
  }
  for (const std::string& level : iRun.levels) {
    for (const auto& entry : std::filesystem::directory_iterator(level)) {
      const std::string name = entry.path().filename().string();
      // Names left behind by a save that did not finish or by a file set aside as corrupt. After a
      // good run there are none.
      if (name.find(".corrupt-") != std::string::npos || name.find(".tmp-") != std::string::npos)
        result.problems += "left in " + level + ": " + name + "\n";
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0 &&
          !LockFree(entry.path().string()))
        result.problems += "the lock file " + name + " is still held\n";
    }
  }
  return result;
}

/*
 * Starts the program with fork and execve, collects its output through one pipe until the writers
 * close it, then reaps the child. One deadline covers both the reading and the waiting. If the
 * pipe or the fork fails, the result keeps its defaults: status -1, no signal, not timed out.
 */
#include "ZorTimedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// The pointers lead into ioTexts, so the strings must outlive them unchanged. execve needs the
// closing null.
std::vector<char*> Pointers(std::vector<std::string>& ioTexts) {
  std::vector<char*> pointers;
  for (std::string& text : ioTexts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ZorTimedResult ZorRunTimed(const std::string& iProgram, const std::vector<std::string>& iArgs,
                           const std::vector<std::string>& iEnvironment,
                           const std::string& iWorkingDirectory, int iTimeoutSeconds) {
  ZorTimedResult result;
  std::vector<std::string> argv{iProgram};
  argv.insert(argv.end(), iArgs.begin(), iArgs.end());
  std::vector<std::string> envp = iEnvironment;
  // Built before the fork, because allocating memory in the child is not async-signal-safe.
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);

  int pipeFds[2];
  // Close-on-exec drops the pipe's own descriptors at execve; the copies dup2 makes on 1 and 2
  // stay open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    if (chdir(iWorkingDirectory.c_str()) != 0) _exit(126);
    execve(iProgram.c_str(), argvPointers.data(), envPointers.data());
    _exit(127);
  }
  // Without this the parent itself would hold a write end, and read would not report the end of
  // the output.
  close(pipeFds[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iTimeoutSeconds);
  char buffer[65536];
  for (bool open = true; open;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fd{pipeFds[0], POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the time left is worked out
    // again.
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0)
      result.out.append(buffer, static_cast<size_t>(n));
    else
      open = false;  // the child and whatever it started closed their ends
  }
  close(pipeFds[0]);
  // The output has ended; the child may still be exiting, or hang with its output closed.
  int status = 0;
  for (;;) {
    // After a kill the wait may block; before it, the child is polled every 10 ms so that the
    // deadline still counts.
    const pid_t done = waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return result;
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      kill(pid, SIGKILL);
    } else if (done == 0) {
      usleep(10000);
    }
  }
  // A timeout leaves status -1 and signal 0, so the SIGKILL sent here is not reported as the
  // program's own end.
  if (result.timedOut) return result;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

#pragma once

// Runs a program in a new process with its own arguments, environment and working directory,
// and a time limit: what a hostile-argument test needs to tell an exit from a signal or a hang.
// The arguments go to execve as they are, with no shell between, so any byte but NUL reaches
// the program.

#include <string>
#include <vector>

struct ZorTimedResult {
  int status = -1;        // the exit code, or -1 when the process did not exit
  int signal = 0;         // the signal that ended it, if any
  bool timedOut = false;  // killed at the time limit
  std::string out;        // stdout and stderr together
};

// iEnvironment holds "NAME=value" texts and is the whole environment of the child.
ZorTimedResult ZorRunTimed(const std::string& iProgram, const std::vector<std::string>& iArgs,
                           const std::vector<std::string>& iEnvironment,
                           const std::string& iWorkingDirectory, int iTimeoutSeconds);

#pragma once

// The subcommands of zorhost. Each takes the arguments after its own name and returns the
// process exit status.

#include <cstdio>
#include <string>
#include <vector>

typedef std::vector<std::string> ZorHostArgs;

int ZorHostClasses(const ZorHostArgs& iArgs);
int ZorHostSettings(const ZorHostArgs& iArgs);
int ZorHostRun(const ZorHostArgs& iArgs);
int ZorHostShow(const ZorHostArgs& iArgs);
int ZorHostOptions(const ZorHostArgs& iArgs);
int ZorHostPLM(const ZorHostArgs& iArgs);

// Loads the drafting module or prints why it cannot; true when loaded.
bool ZorHostLoadDraftingModule();

// Takes every "--admin-level N" (or "--admin-level=N") out of ioArgs and makes this process the
// administrator of that level. False, after saying why on stderr, for a level that is not a
// number or does not exist, or for two different levels.
bool ZorHostTakeAdminLevel(ZorHostArgs& ioArgs);

// Takes every iFlag out of ioArgs; true when there was one.
bool ZorHostTakeFlag(ZorHostArgs& ioArgs, const char* iFlag);

// Writes the path of every shared library mapped into the process, one a line: what a command
// made the dynamic loader bring in (--loaded-libraries).
void ZorHostPrintLoadedLibraries(FILE* iOut);

// Numbers on the command line are whole texts: a decimal integer within [iMin, iMax], or a
// finite decimal number (digits, an optional fraction and exponent). No blanks, no hexadecimal,
// nothing after the number.
bool ZorHostParseInteger(const std::string& iText, long long iMin, long long iMax,
                         long long& oValue);
bool ZorHostParseDecimal(const std::string& iText, double& oValue);

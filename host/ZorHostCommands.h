#pragma once

// The subcommands of zorhost. Each takes the arguments after its own name and returns the
// process exit status.

#include <string>
#include <vector>

typedef std::vector<std::string> ZorHostArgs;

int ZorHostClasses(const ZorHostArgs& iArgs);
int ZorHostSettings(const ZorHostArgs& iArgs);
int ZorHostRun(const ZorHostArgs& iArgs);
int ZorHostShow(const ZorHostArgs& iArgs);
int ZorHostPLM(const ZorHostArgs& iArgs);

// Loads the drafting module or prints why it cannot; true when loaded.
bool ZorHostLoadDraftingModule();

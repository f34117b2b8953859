// zorhost: loads the drafting module as a host does and gives people its pages and commands.

#include <cstdio>
#include <cstring>
#include <string>

#include "ZorHostCommands.h"

namespace {

void PrintUsage(FILE* iOut) {
  std::fputs(
      "usage: zorhost COMMAND [ARGS]\n"
      "  classes                         list the module's registration table\n"
      "  settings get REPO KEY           show a setting's value and lock code\n"
      "  settings set REPO KEY VALUE...  change a setting and save it\n"
      "  settings reset REPO KEY...      drop your values so the administered ones show\n"
      "  settings list REPO              list every setting of a repository\n"
      "  settings lock|unlock REPO KEY   (administrators) lock or unlock a setting\n"
      "  run SCRIPT.js                   run a page script with the module's script functions\n"
      "  show CLASS --tree               build a component with its template, print its widgets\n"
      "  plm add|list|remove|seed ...    fill the PLM store of templates and standards\n"
      "options:\n"
      "  --admin-level N                 act as the administrator of level N\n"
      "                                  (the Nth directory of ZorReferenceSettingPath)\n",
      iOut);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  std::string command = argv[1];
  ZorHostArgs args(argv + 2, argv + argc);
  if (command == "classes") return ZorHostClasses(args);
  if (command == "settings") return ZorHostSettings(args);
  if (command == "run") return ZorHostRun(args);
  if (command == "show") return ZorHostShow(args);
  if (command == "plm") return ZorHostPLM(args);
  std::fprintf(stderr, "zorhost: unknown command '%s'\n", command.c_str());
  PrintUsage(stderr);
  return 2;
}

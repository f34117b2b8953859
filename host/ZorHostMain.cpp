// zorhost: loads the drafting module as a host does and gives people its pages and commands.

#include <cstdio>
#include <cstring>
#include <string>

#include "ZorHostCommands.h"
#include "ZorPrintable.h"

namespace {

// The caller picks the stream: stdout when the text was asked for with --help or help, stderr when
// the command line named no command or an unknown one.
void PrintUsage(FILE* iOut) {
  std::fputs(
      "usage: zorhost [OPTIONS] COMMAND [ARGS] [OPTIONS]\n"
      "  options                         open the drafting options window\n"
      "          [--page NAME] [--search TEXT] [--screenshot FILE.png] [--pages]\n"
      "  classes                         list the module's registration table\n"
      "  settings get REPO KEY           show a setting's value and lock code\n"
      "  settings set REPO KEY VALUE...  change a setting and save it\n"
      "  settings reset REPO KEY...      drop your values so the administered ones show\n"
      "  settings list REPO              list every setting of a repository\n"
      "  settings lock|unlock REPO KEY   (administrators) lock or unlock a setting\n"
      "  settings remove REPO KEY        remove a setting's value at your level\n"
      "  settings export [--repository R]\n"
      "                                  print a level's values and locks, sorted (the user's\n"
      "                                  own, or level N with --level N)\n"
      "  settings import FILE [--dry-run] make the level hold what an export gives, all of it\n"
      "                                  or nothing; --dry-run shows the changes only\n"
      "  settings diff A B               the changes from A to B: files, level:N or user\n"
      "  settings audit [--repository R] [--key K] [--since DATE]\n"
      "                                  who changed what at the administrator levels (at\n"
      "                                  level N only with --level N)\n"
      "  run [--time-limit MS] SCRIPT.js run a page script with the module's script functions;\n"
      "                                  it is stopped after MS milliseconds (default 10000,\n"
      "                                  0 for none)\n"
      "  show CLASS --tree [--press NAME]...\n"
      "                                  build a component with its template, press the named\n"
      "                                  buttons of its page in order, print its widgets\n"
      "  show CLASS [--screenshot FILE.png]\n"
      "                                  show the component in a window (or render it to a PNG)\n"
      "  plm add|list|remove|seed ...    fill the PLM store of templates and standards\n"
      "options (before or after the command):\n"
      "  --admin-level N                 act as the administrator of level N (the Nth entry\n"
      "                                  of ZorReferenceSettingPath: a directory, or a\n"
      "                                  database as postgresql://user@host:port/database);\n"
      "                                  the settings commands also take --level N\n"
      "  --loaded-libraries              when the command ends, list the shared libraries it\n"
      "                                  loaded, one a line on stderr\n"
      "values:\n"
      "  numbers are whole decimal texts: 12, -3, 0.25, 1e-3; blanks, hexadecimal (0x10) and\n"
      "  text after the number are refused, as are integers out of the setting's range.\n"
      "  A setting that holds one value takes exactly one.\n"
      "  Keys and values are printed with control characters escaped (\\t, \\n, \\x1B).\n",
      iOut);
}

// The command and its arguments, with the general options taken out wherever they stood.
int Run(const std::string& iCommand, ZorHostArgs& ioArgs) {
  // Names are compared exactly, and the handler's result becomes the exit status as it stands.
  if (iCommand == "classes") return ZorHostClasses(ioArgs);
  if (iCommand == "settings") return ZorHostSettings(ioArgs);
  if (iCommand == "run") return ZorHostRun(ioArgs);
  if (iCommand == "show") return ZorHostShow(ioArgs);
  if (iCommand == "options") return ZorHostOptions(ioArgs);
  if (iCommand == "plm") return ZorHostPLM(ioArgs);
  std::fprintf(stderr, "zorhost: unknown command '%s'\n", ZorPrintable(iCommand).c_str());
  PrintUsage(stderr);
  return 2;
}

}  // namespace

// Takes the general options from both sides of the command, applies them and hands the remaining
// words to Run. The order matters: an administrator level must be in force before the command
// reads settings.
int main(int argc, char** argv) {
  // General options may come before the command, as the usage shows them.
  int first = 1;
  ZorHostArgs general;
  // The first word that is none of these ends the loop and is taken as the command. With
  // "--admin-level 1 settings get R K", two words go to general and first stops at 3, on
  // "settings". The 14 is the length of "--admin-level=".
  while (first < argc && (!std::strcmp(argv[first], "--admin-level") ||
                          !std::strncmp(argv[first], "--admin-level=", 14) ||
                          !std::strcmp(argv[first], "--loaded-libraries"))) {
    general.push_back(argv[first++]);
    // The separate form brings its number along, whatever it looks like; the bounds check keeps an
    // option standing last from reading past the arguments.
    if (general.back() == "--admin-level" && first < argc) general.push_back(argv[first++]);
  }
  bool listLibraries = ZorHostTakeFlag(general, "--loaded-libraries");
  // The status of every path that runs no command; printing the help changes it to 0.
  int status = 2;
  // Help is looked for before the level is checked, so it prints even when --admin-level names a
  // level that does not exist.
  if (first < argc && (!std::strcmp(argv[first], "--help") || !std::strcmp(argv[first], "help"))) {
    PrintUsage(stdout);
    status = 0;
  } else if (first >= argc) {
    PrintUsage(stderr);
  } else if (ZorHostTakeAdminLevel(general)) {
    const std::string command = argv[first];
    ZorHostArgs args(argv + first + 1, argv + argc);
    // The settings commands name the level they act on with --level, the same option.
    if (command == "settings")
      for (std::string& arg : args) {
        // Rewriting the word lets ZorHostTakeAdminLevel handle both spellings. "--level=2" becomes
        // "--admin-level=2", 8 being the length of "--level=". The "level:N" sources of diff do
        // not start with dashes and stay as they are.
        if (arg == "--level") arg = "--admin-level";
        if (arg.rfind("--level=", 0) == 0) arg = "--admin-level=" + arg.substr(8);
      }
    // The call stands left of the || on purpose: it also removes the flag from args. The other way
    // round, a flag given before the command would skip the call, and a second one would reach the
    // command as an argument.
    listLibraries = ZorHostTakeFlag(args, "--loaded-libraries") || listLibraries;
    // A level given on both sides must be the same: "--admin-level 1 settings list R --level 1"
    // passes, while "--level 2" there is refused. The refusal has printed its reason, and the
    // status stays 2.
    if (ZorHostTakeAdminLevel(args)) status = Run(command, args);
  }
  if (listLibraries) {
    std::fflush(stdout);  // the command's own output first, when both go to one place
    // Listed last, because libraries are loaded while the command runs; a failed command gets its
    // list too.
    ZorHostPrintLoadedLibraries(stderr);
  }
  return status;
}

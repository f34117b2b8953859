// zorhost show CLASS --tree, run as a user would run it.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "ZorTestEnvironment.h"

namespace {

struct HostRun {
  int status;
  std::string out;
  std::string err;
};

// iResources, when given, is a resource directory searched before the shipped one. Without a
// display, show without --tree refuses to open a window instead of waiting on one.
HostRun Show(const std::string& iArguments, const ZorTempDir& iSettings,
             const std::string& iResources = std::string()) {
  const std::string errors = iSettings.File("stderr.txt");
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ZOR_SETTINGS_DIR='" + iSettings.Path() +
      "' " + (iResources.empty() ? "" : "ZOR_RESOURCE_PATH='" + iResources + "' ") + "'" +
      ZOR_TEST_HOST_PATH + "' show " + iArguments + " 2>'" + errors + "'";
  HostRun run{-1, "", ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ZorReadFile(errors);
  return run;
}

TEST(ZorHostShow, PrintsTheBuiltTreeOfAComponentOneLinePerWidget) {
  ZorTempDir settings;
  HostRun run = Show("ZorDrwLegendTableLayoutVID --tree", settings);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find("ZorDrwLegendTableLayoutVID visible=1 enabled=1\n  ZorVidLayGrid "))
      << run.out;
  // Texts come from the component's catalog once its template is built.
  EXPECT_NE(std::string::npos, run.out.find("\n    ZorVidCtlLabel \"TitleHeightLabel\" visible=1 "
                                            "enabled=1 text=\"Title height\"\n"))
      << run.out;
}

// Each widget line ends with what the template bound it to: every lock button to its option's
// keys, every editor and check to its option and to its lock button.
TEST(ZorHostShow, WidgetLinesShowTheirBindings) {
  ZorTempDir settings;
  HostRun run = Show("ZorDrwLegendTableLayoutVID --tree", settings);
  EXPECT_EQ(0, run.status);
  for (const std::string option :
       {"TitleHeight", "TitleAlignment", "ImageWidth", "ImageHeight", "ImageAlignment",
        "LegendWidth", "LegendAlignment", "CountPerViewWidth", "CountPerViewAlignment",
        "TotalCountWidth", "TotalCountAlignment", "HeadersHeight", "ReportedItemsHeight"}) {
    const std::string lock = "\"" + option + "Lock\" ";
    const size_t at = run.out.find("    ZorDbsLockButtonVID " + lock);
    ASSERT_NE(std::string::npos, at) << option << "\n" << run.out;
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    EXPECT_NE(std::string::npos,
              line.find(" binds SettingRepository<-SettingRepository SettingKeys<-" + option +
                        "SettingKeys"))
        << line;
    EXPECT_EQ(line.size(), line.find("SettingKeys<-" + option + "SettingKeys") +
                               std::string("SettingKeys<-" + option + "SettingKeys").size())
        << line;  // the bindings end the line
    const std::string fromLock = " Enabled<-" + option + "Lock.AssocWidgetEnableFlag\n";
    // Each editor carries the option's no-overload check; the image height has its own.
    const std::string noOverload = " NoOverloadCheckState<->" + option + "NoOverload";
    if (option == "ImageHeight") {
      EXPECT_NE(std::string::npos, run.out.find("\"" + option +
                                                "NoOverloadCheck\" visible=1 "
                                                "enabled=1 checked=0 binds CheckState<->" +
                                                option + "NoOverload" + fromLock));
    } else if (option.find("Alignment") != std::string::npos) {
      EXPECT_NE(std::string::npos, run.out.find("    ZorDbsAlignFlyoutWithNoOverload \"" + option +
                                                "Editor\" visible=1 enabled=1 binds Alignment<->" +
                                                option + noOverload + fromLock))
          << option;
    } else {
      EXPECT_NE(std::string::npos,
                run.out.find("    ZorDbsDoubleEditorWithNoOverload \"" + option + "Editor\""))
          << option;
      // The repository first: the tooltip reads the option's reset value from it.
      EXPECT_NE(std::string::npos,
                run.out.find(" binds SettingRepository<-SettingRepository Text<->" + option +
                             noOverload + fromLock))
          << option;
    }
  }
  EXPECT_NE(std::string::npos,
            run.out.find("    ZorDbsDoubleEditorWithNoOverload \"TitleHeightEditor\" visible=1 "
                         "enabled=1 text=\"10\" binds SettingRepository<-SettingRepository "
                         "Text<->TitleHeight"
                         " NoOverloadCheckState<->TitleHeightNoOverload"
                         " Enabled<-TitleHeightLock.AssocWidgetEnableFlag\n"))
      << run.out;
}

// The alignment editors show a flyout of alignment icons whose entries are "Item1" to "Item3".
TEST(ZorHostShow, LegendTablePageShowsAlignmentFlyoutsWithTheirItems) {
  ZorTempDir settings;
  HostRun run = Show("ZorDrwLegendTableLayoutVID --tree", settings);
  EXPECT_EQ(0, run.status);
  const size_t at = run.out.find("ZorDbsAlignFlyoutWithNoOverload \"TitleAlignmentEditor\"");
  ASSERT_NE(std::string::npos, at) << run.out;
  const std::string rest = run.out.substr(at);
  size_t previous = 0;
  for (const char* item : {"Item1", "Item2", "Item3"}) {
    const size_t found = rest.find(std::string("ZorDbuVIDFlyoutItem \"") + item + "\"");
    ASSERT_NE(std::string::npos, found) << item;
    EXPECT_LT(previous, found) << item;
    previous = found;
  }
  EXPECT_NE(std::string::npos, rest.find("icon=\"AlignCenter.png\""));
}

// A flyout created by name is empty: the host shows it with its class's sample entries, the
// first one selected and marked.
TEST(ZorHostShow, FlyoutShowsSampleItemsWithTheSelectedMark) {
  ZorTempDir settings;
  HostRun run = Show("ZorDbuVIDFlyout --tree", settings);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find("ZorDbuVIDFlyout \"SampleFlyout\" ")) << run.out;
  for (const char* item : {"Item1", "Item2", "Item3", "Shading", "Wireframe"})
    EXPECT_NE(std::string::npos, run.out.find(std::string("ZorDbuVIDFlyoutItem \"") + item + "\""))
        << item;
  EXPECT_NE(std::string::npos,
            run.out.find("ZorVidGPNinePatchSquare \"SmartGP\" visible=1 enabled=1 "
                         "texture=\"NuvUiHUDBoxSelected20.png\"\n"))
      << run.out;
}

TEST(ZorHostShow, PlatformControlWithoutTemplate) {
  ZorTempDir settings;
  HostRun run = Show("ZorVidCtlCheckButton --tree", settings);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("ZorVidCtlCheckButton visible=1 enabled=1 checked=0\n", run.out);
}

// Sheets of a resource directory put components in their own styles: the host reports the
// element that would start the round again, builds the rest, and ends normally.
TEST(ZorHostShow, ComponentsInTheirOwnStylesAreLeftOutAndReported) {
  const struct {
    const char* label;
    std::vector<std::pair<std::string, std::string>> sheets;
    std::string tree;
    std::string report;
  } cases[] = {
      {"in its own style",
       {{"ZorDbsPlusAndLabelLineVID.sypstyle",
         "<StyleSheet><Style Name=\"Default\"><ZorDbsPlusAndLabelLineVID/></Style></StyleSheet>"}},
       "ZorDbsPlusAndLabelLineVID visible=1 enabled=1\n",
       "ZorDbsPlusAndLabelLineVID.sypstyle:1: <ZorDbsPlusAndLabelLineVID>: a "
       "ZorDbsPlusAndLabelLineVID would build style \"Default\" of "
       "ZorDbsPlusAndLabelLineVID.sypstyle inside itself; left out"},
      {"in each other's styles",
       {{"ZorDbsPlusAndLabelLineVID.sypstyle",
         "<StyleSheet>\n<Style Name=\"Default\">\n<ZorDrwLegendTableLayoutVID/>\n</Style>\n"
         "</StyleSheet>\n"},
        {"ZorDbsLegendTableLayoutVID.sypstyle",
         "<StyleSheet>\n<Style Name=\"Std\">\n<Label Name=\"Before\"/>\n"
         "<ZorDbsPlusAndLabelLineVID/>\n</Style>\n</StyleSheet>\n"}},
       "ZorDbsPlusAndLabelLineVID visible=1 enabled=1\n  ZorDrwLegendTableLayoutVID visible=1 "
       "enabled=1\n    ZorVidCtlLabel \"Before\" visible=1 enabled=1\n",
       "ZorDbsLegendTableLayoutVID.sypstyle:4: <ZorDbsPlusAndLabelLineVID>: a "
       "ZorDbsPlusAndLabelLineVID would build style \"Default\" of "
       "ZorDbsPlusAndLabelLineVID.sypstyle inside itself; left out"},
  };
  for (const auto& c : cases) {
    ZorTempDir settings, resources;
    ASSERT_EQ(0, mkdir(resources.File("stylesheets").c_str(), 0755));
    for (const auto& sheet : c.sheets)
      ZorWriteFile(resources.File("stylesheets/" + sheet.first), sheet.second);
    HostRun run = Show("ZorDbsPlusAndLabelLineVID --tree", settings, resources.Path());
    EXPECT_EQ(0, run.status) << c.label << "\n" << run.err;
    EXPECT_EQ(c.tree, run.out) << c.label;
    EXPECT_NE(std::string::npos, run.err.find(c.report)) << c.label << "\n" << run.err;
  }
}

// A sheet that is a FIFO would block a reader for ever: the host reports it and ends.
TEST(ZorHostShow, SheetThatIsAFifoIsReportedAndTheHostEnds) {
  ZorTempDir settings, resources;
  ASSERT_EQ(0, mkdir(resources.File("stylesheets").c_str(), 0755));
  ASSERT_EQ(0, mkdir(resources.File("msgcatalog").c_str(), 0755));
  ASSERT_EQ(
      0, mkfifo(resources.File("stylesheets/ZorDbsLegendTableLayoutVID.sypstyle").c_str(), 0644));
  ASSERT_EQ(0, mkfifo(resources.File("msgcatalog/ZorDbsLegendTableLayoutVID.zmsg").c_str(), 0644));
  alarm(30);  // a hang fails the test
  HostRun run = Show("ZorDrwLegendTableLayoutVID --tree", settings, resources.Path());
  alarm(0);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("ZorDrwLegendTableLayoutVID visible=1 enabled=1\n", run.out);
  EXPECT_NE(
      std::string::npos,
      run.err.find("style sheet \"ZorDbsLegendTableLayoutVID.sypstyle\" is not a regular file"))
      << run.err;
}

TEST(ZorHostShow, RefusesUnknownClassesAndMissingArguments) {
  ZorTempDir settings;
  const struct {
    const char* arguments;
    int status;
  } cases[] = {{"ZorNoSuchClass --tree", 1},
               {"ZorVidMdlStandardList --tree", 1},  // not a control
               {"--tree", 2},
               {"ZorVidCtlButton", 2},
               {"ZorVidCtlButton --tree --colour", 2}};
  for (const auto& c : cases) {
    HostRun run = Show(c.arguments, settings);
    EXPECT_EQ(c.status, run.status) << c.arguments;
    EXPECT_EQ("", run.out) << c.arguments;
  }
}

}  // namespace

// zorhost options and show as commands: screenshots for headless machines, and a clear refusal
// when a window is asked for without a display.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "ZorTestEnvironment.h"

namespace {

// Each test starts the zorhost program through a shell and judges it from outside, by its exit
// status, its printed text and the PNG files it leaves. Run is the one way in: it hides the
// display, points ZOR_SETTINGS_DIR at a temporary directory and returns status and text together.
// Images go to a second directory, so they never mix with the settings. Both directories belong to
// the fixture, so the runs of one test share them and the next test starts with new ones.
class ZorHostWindowCommand : public ::testing::Test {
 protected:
  // stdout and stderr together, without a display whatever the machine has.
  ZorCommandResult Run(const std::string& iArgs) {
    // The arguments go in unquoted so that one string can carry several; a caller must quote a
    // value that contains a space, as is done for "Legend table". QT_QPA_PLATFORM is removed too,
    // so a platform chosen in the calling shell cannot decide the result.
    return ZorRunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ZOR_SETTINGS_DIR=" +
                         ZorShellQuoted(settings.Path()) + " " +
                         ZorShellQuoted(ZOR_TEST_HOST_PATH) + " " + iArgs + " 2>&1");
  }
  ZorTempDir settings;
  ZorTempDir out;
};

TEST_F(ZorHostWindowCommand, ScreenshotOfEachPageIsWrittenOffscreen) {
  ZorCommandResult pages = Run("options --pages");
  ASSERT_EQ(0, pages.status) << pages.out;
  // The whole output is compared, so adding, renaming or reordering a page means changing this
  // string.
  EXPECT_EQ("Legend table\nDrafting\nTables\nStandards\nSheet templates\nDisplay\n", pages.out);
  for (const char* page : {"Legend table", "Drafting", "Display"}) {
    const std::string file = out.File(std::string(page) + ".png");
    ZorCommandResult r =
        Run("options --page " + ZorShellQuoted(page) + " --screenshot " + ZorShellQuoted(file));
    EXPECT_EQ(0, r.status) << page << ": " << r.out;
    // QImage is null both for a file that is absent and for one it cannot decode, so one check
    // covers both.
    QImage shot(QString::fromStdString(file));
    ASSERT_FALSE(shot.isNull()) << page;
    EXPECT_GE(shot.width(), 600) << page;
    EXPECT_GE(shot.height(), 400) << page;
  }
  ZorCommandResult show =
      Run("show ZorDbsPlusAndLabelLineVID --screenshot " + ZorShellQuoted(out.File("plus.png")));
  EXPECT_EQ(0, show.status) << show.out;
  EXPECT_FALSE(QImage(QString::fromStdString(out.File("plus.png"))).isNull());
}

// A press inside a named widget opens the flyout's popup, which the screenshot draws in: taller
// than the closed flyout alone.
TEST_F(ZorHostWindowCommand, ScreenshotShowsAFlyoutOpenedByAPress) {
  const std::string closed = out.File("closed.png"), open = out.File("open.png");
  ASSERT_EQ(0,
            Run("show ZorHostRenderStyleFlyoutVID --screenshot " + ZorShellQuoted(closed)).status);
  ZorCommandResult r =
      Run("show ZorHostRenderStyleFlyoutVID --press RenderStyleFlyout/PushButton "
          "--screenshot " +
          ZorShellQuoted(open));
  ASSERT_EQ(0, r.status) << r.out;
  // The margin of 40 pixels keeps a small difference in height from passing as an open popup.
  EXPECT_GT(QImage(QString::fromStdString(open)).height(),
            QImage(QString::fromStdString(closed)).height() + 40);
  ZorCommandResult missing =
      Run("show ZorHostRenderStyleFlyoutVID --press RenderStyleFlyout/Nothing "
          "--screenshot " +
          ZorShellQuoted(open));
  // A button path that is not found ends with status 1, while the refusals in the table of the
  // next test end with 2.
  EXPECT_EQ(1, missing.status);
  EXPECT_NE(std::string::npos,
            missing.out.find("the page has no button named 'RenderStyleFlyout/Nothing'"))
      << missing.out;
}

TEST_F(ZorHostWindowCommand, RefusesWhatItCannotShow) {
  const struct {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"options", 2, "zorhost options: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"show ZorVidCtlButton", 2, "zorhost show: no display"},
      {"options --page Nowhere --screenshot x.png", 2, "no page named 'Nowhere'"},
      {"options --colour", 2, "usage: zorhost options"},
      {"options --admin-level 3", 2, "administrator level 3 does not exist"},
      {"show ZorVidCtlButton --tree --screenshot x.png", 2, "usage: zorhost show"},
  };
  for (const auto& c : cases) {
    ZorCommandResult r = Run(c.args);
    EXPECT_EQ(c.status, r.status) << c.args << ": " << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.says)) << c.args << ": " << r.out;
  }
}

}  // namespace

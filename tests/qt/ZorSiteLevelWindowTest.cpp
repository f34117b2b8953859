// An open options window follows a database level: an administrator's change and lock show
// without a restart, and the status line says when the level is served from the seat's copy.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "ZorPostgresTestServer.h"
#include "ZorQtSiteLevelWatch.h"
#include "ZorQtTestSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSysSettingRepository.h"

namespace {

const char* const kLegend = "ZorDrwLegendTableLayoutVID";

class ZorSiteLevelWindow : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    server = ZorPostgresTestServer::Shared();
    if (!server)
      GTEST_SKIP() << "no PostgreSQL server for the tests: " << ZorPostgresTestServer::Problem();
    location = server->NewDatabase();
    setenv("ZorReferenceSettingPath", location.c_str(), 1);
    Reload();
  }
  void Admin(const std::string& iArgs) {
    ZorCommandResult result = ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(admin.Path()) +
                                            " " + ZorShellQuoted(ZOR_TEST_HOST_PATH) +
                                            " settings --level 0 " + iArgs + " 2>&1");
    ASSERT_EQ(0, result.status) << iArgs << ": " << result.out;
  }

  ZorPostgresTestServer* server = nullptr;
  std::string location;
  ZorTempDir admin;
};

TEST_F(ZorSiteLevelWindow, AnAdministratorsChangeShowsInAnOpenWindow) {
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  auto* lock = Find<QToolButton>(*window, kLegend, "TitleHeightLock");
  ASSERT_TRUE(editor && lock);
  ASSERT_EQ("10", editor->text());
  ASSERT_TRUE(editor->isEnabled());

  Admin("set DraftingOptions DrwLegendTableTitleHeight 0.02");
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->text() == "20"; }, 10000))
      << editor->text().toStdString();
  EXPECT_TRUE(editor->isEnabled());
  Admin("lock DraftingOptions DrwLegendTableTitleHeight");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->isEnabled(); }, 10000))
      << lock->toolTip().toStdString();
  EXPECT_EQ("Locked by an administrator: you cannot change it", lock->toolTip());
  EXPECT_EQ("20", editor->text());
}

TEST_F(ZorSiteLevelWindow, TheStatusLineSaysWhenTheLevelIsServedFromTheCopy) {
  Admin("set DraftingOptions DrwLegendTableTitleHeight 0.02");
  // The seat starts after the administrator's change (a repository an earlier window kept open
  // would otherwise still hold the value from before it), reads the level once, and so keeps
  // its copy.
  Reload();
  double height = 0;
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->ReadAttr("DrwLegendTableTitleHeight", &height));
  ASSERT_EQ(0.02, height);
  ASSERT_TRUE(server->Stop());
  Reload();
  {
    auto window = OpenWindow();
    // The whole line, as its tooltip shows it; the line itself shortens to the window.
    const std::string status = window->StatusLine()->toolTip().toStdString();
    EXPECT_NE(std::string::npos,
              status.find("Level 0 (" + ZorSettingEnvironment::DescribeLevel(location) +
                          ") cannot be reached: this seat uses its copy of revision 1"))
        << status;
    EXPECT_EQ(std::string::npos, status.find(ZorPostgresTestServer::Password())) << status;
    EXPECT_EQ("20", FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble")->text());
  }
  ASSERT_TRUE(server->Restart());
}

TEST_F(ZorSiteLevelWindow, AnOpenWindowFollowsTheLevelAgainOnceItsServerIsBack) {
  Admin("set DraftingOptions DrwLegendTableTitleHeight 0.02");
  Reload();
  auto window = OpenWindow();
  auto* editor = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  ASSERT_TRUE(editor);
  ASSERT_EQ("20", editor->text());
  const std::string lost = "cannot be reached: this seat uses its copy of revision 1";
  auto status = [&] { return window->StatusLine()->toolTip().toStdString(); };

  ASSERT_TRUE(server->Stop());
  EXPECT_TRUE(QTest::qWaitFor([&] { return status().find(lost) != std::string::npos; }, 10000))
      << status();
  EXPECT_EQ(std::vector<int>(), window->SiteLevelWatch()->Watched());
  ASSERT_TRUE(server->Restart());
  EXPECT_TRUE(QTest::qWaitFor([&] { return status().find(lost) == std::string::npos; }, 40000))
      << status();
  // The window listens on the new connection.
  EXPECT_EQ(ZorSettingEnvironment::SiteLevelSockets(), window->SiteLevelWatch()->Watched());
  ASSERT_EQ(1u, window->SiteLevelWatch()->Watched().size());
  Admin("set DraftingOptions DrwLegendTableTitleHeight 0.03");
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->text() == "30"; }, 10000))
      << editor->text().toStdString();
}

}  // namespace

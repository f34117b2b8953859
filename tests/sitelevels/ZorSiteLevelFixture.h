#pragma once

// A settings environment with a database level on a private PostgreSQL server: level 0 a
// directory, level 1 the database (or the other way round), and the user's own directory.
// zorhost runs as another seat or another administrator, with its own settings directory.

#include <gtest/gtest.h>

#include <string>

#include "ZorPostgresTestServer.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

class ZorSiteLevelTest : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    server = ZorPostgresTestServer::Shared();
    if (!server)
      GTEST_SKIP() << "no PostgreSQL server for the tests: " << ZorPostgresTestServer::Problem();
    location = server->NewDatabase();
    database = ZorPostgresTestServer::DatabaseOf(location);
    Levels(1);
  }

  // Level iDatabase is the database, the other of levels 0 and 1 a directory.
  void Levels(int iDatabase) {
    databaseLevel = iDatabase;
    const std::string path =
        iDatabase == 0 ? location + ":" + directory.Path() : directory.Path() + ":" + location;
    setenv("ZorReferenceSettingPath", path.c_str(), 1);
    Mode(-1);
  }
  void Mode(int iLevel) {
    ZorSettingEnvironment::SetAdminLevel(iLevel);
    Reload();
  }

  // zorhost as another process, with its own settings directory; stdout and stderr together.
  ZorCommandResult Host(const std::string& iArgs, const std::string& iLocation = "") {
    std::string path = std::getenv("ZorReferenceSettingPath");
    if (!iLocation.empty()) path.replace(path.find(location), location.size(), iLocation);
    return ZorRunCommand("ZOR_SETTINGS_DIR=" + ZorShellQuoted(otherSeat.Path()) +
                         " ZorReferenceSettingPath=" + ZorShellQuoted(path) + " " +
                         ZorShellQuoted(ZOR_TEST_HOST_PATH) + " " + iArgs + " 2>&1");
  }
  // Runs zorhost as the database level's administrator and expects it to succeed.
  void Admin(const std::string& iArgs) {
    ZorCommandResult result =
        Host("settings --level " + std::to_string(databaseLevel) + " " + iArgs);
    ASSERT_EQ(0, result.status) << iArgs << ": " << result.out;
  }

  // Polls the database levels until iDone holds, for at most iSeconds.
  template <class Done>
  bool PollUntil(Done iDone, int iSeconds = 10) {
    for (int i = 0; i < iSeconds * 20 && !iDone(); ++i) ZorSettingEnvironment::PollSiteLevels(50);
    return iDone();
  }

  ZorSysSettingRepository& Sys(const char* iName = "DraftingOptions") {
    return *ZorSysSettingRepository::GetRepository(iName);
  }
  ZorSettingRepository& Set(const char* iName = "DraftingOptions") {
    return *ZorSettingRepository::GetRepository(iName);
  }
  int Int(const char* iKey) {
    int value = -100;
    EXPECT_EQ(1, Sys().ReadAttr(iKey, &value)) << iKey;
    return value;
  }
  char Code(const char* iKey) {
    ZorSettingInfo info;
    char code = '?';
    if (Set().GetInfo(iKey, &info, 0) != S_OK || info.GetLock(code) != S_OK) return '?';
    return code;
  }
  std::string Sql(const std::string& iSql) {
    ZorCommandResult result = server->Sql(database, iSql);
    EXPECT_EQ(0, result.status) << iSql << ": " << result.out;
    return result.out;
  }

  ZorPostgresTestServer* server = nullptr;
  std::string location;
  std::string database;
  int databaseLevel = 1;
  ZorTempDir directory;
  ZorTempDir otherSeat;
};

#include "ZorPLMSqlConnection.h"
#include "ZorPlatformPlugin.h"

std::unique_ptr<ZorPLMSqlConnection> ZorPLMSqlBackends::OpenSqlite(const std::string& iPath,
                                                                   ZorPLMOpenMode iMode,
                                                                   std::string& oError) {
  auto open = reinterpret_cast<ZorPLMSqliteOpenFunction>(
      ZorPlatformPlugin::Entry("ZorPLMSqlite", "ZorPLMSqlite_Open", oError));
  return std::unique_ptr<ZorPLMSqlConnection>(open ? open(iPath, iMode, oError) : nullptr);
}

std::unique_ptr<ZorPLMSqlConnection> ZorPLMSqlBackends::OpenPostgres(
    const std::string& iConnectionString, ZorPLMOpenMode iMode, std::string& oError) {
  auto open = reinterpret_cast<ZorPLMPostgresOpenFunction>(
      ZorPlatformPlugin::Entry("ZorPostgres", "ZorPLMPostgres_Open", oError));
  return std::unique_ptr<ZorPLMSqlConnection>(open ? open(iConnectionString, iMode, oError)
                                                   : nullptr);
}

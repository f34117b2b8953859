/*
 * Opens a site's database connection through a function looked up by name in a plugin, and gives
 * the caller sole ownership of the result.
 */
#include "ZorPlatformPlugin.h"
#include "ZorSiteConnection.h"

std::unique_ptr<ZorSiteConnection> ZorSiteBackends::OpenPostgres(const std::string& iLocation,
                                                                 std::string& oError) {
  auto open = reinterpret_cast<ZorSitePostgresOpenFunction>(
      ZorPlatformPlugin::Entry("ZorPostgres", "ZorSitePostgres_Open", oError));
  return std::unique_ptr<ZorSiteConnection>(open ? open(iLocation, oError) : nullptr);
}

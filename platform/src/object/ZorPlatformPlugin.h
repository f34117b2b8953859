#pragma once

// Parts of the platform that pull in large libraries (a database client with its TLS, Kerberos
// and LDAP chain) live in plugin libraries beside the platform library, loaded the first time a
// process needs them: a command that never opens a database never maps one.

#include <string>

class ZorPlatformPlugin {
 public:
  // The entry point iEntry of lib<iPlugin>.so, found in Directory(); the library stays loaded
  // for the life of the process. Null, with the reason in oError, when it cannot be loaded or
  // has no such entry.
  static void* Entry(const char* iPlugin, const char* iEntry, std::string& oError);

  // Where the plugins are: "zor" in the directory the platform library was loaded from, a
  // private directory as plugins have no version of their own.
  static std::string Directory();
};

#pragma once

// Small tools the settings tests share: files of a directory, and a listener that records the
// change notifications of one repository view.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZorCallbackManager.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"

inline bool ZorFileExists(const std::string& iPath) {
  struct stat st;
  return stat(iPath.c_str(), &st) == 0;
}

// The names in a directory, sorted, without "." and "..".
inline std::vector<std::string> ZorListDirectory(const std::string& iPath) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(iPath.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Records the text of every Repository_Modified notification published by one view.
class ZorNotificationRecorder {
 public:
  explicit ZorNotificationRecorder(ZorBaseUnknown* ipPublisher) {
    _id = ZorCallbackManager::Instance().AddCallback(
        ipPublisher, ZorSettingRepository::Repository_Modified(),
        [this](const char*, ZorBaseUnknown*, ZorNotification* ipNotif, void*, ZorCallbackId) {
          texts.push_back(ipNotif && ipNotif->IsAKindOf("ZorSettingNotif")
                              ? static_cast<ZorSettingNotif*>(ipNotif)->GetText().Std()
                              : std::string("<not a ZorSettingNotif>"));
        });
  }
  ~ZorNotificationRecorder() { ZorCallbackManager::Instance().RemoveCallback(_id); }
  ZorNotificationRecorder(const ZorNotificationRecorder&) = delete;
  ZorNotificationRecorder& operator=(const ZorNotificationRecorder&) = delete;

  std::vector<std::string> texts;

 private:
  ZorCallbackId _id;
};

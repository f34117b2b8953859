#pragma once

// Lock information of one setting, copied by assignment.
//
// Lock codes, as GetLock yields them:
//   administrator mode at level L ('R' > 'O' > 'V'):
//     'R'  locked at a level above L: read-only here
//     'O'  locked at level L: this administrator owns the lock
//     'V'  not locked at L or above
//   user mode:
//     'r'  locked by an administrator
//     'o'  given a value by an administrator but left open
//     'v'  not administered
// Lock() and Unlock() work in administrator mode at the administrator's own level; they fail
// for a user, for a key locked above that level, and for an empty info.

#include <string>

#include "ZorExport.h"
#include "ZorTypes.h"

class ZorSettingStore;

class ZOR_EXPORT ZorSettingInfo {
 public:
  ZorSettingInfo() = default;

  // S_OK and the code the setting had when the info was taken or last locked or unlocked here;
  // E_FAIL for an empty info. Lock and Unlock each change the setting's lock (see above).
  HRESULT GetLock(char& oCode) const;
  HRESULT Lock();
  HRESULT Unlock();

  // The setting's key, and whether the info refers to a setting at all; one each.
  const std::string& GetKey() const { return _key; }
  bool IsValid() const { return _pStore != nullptr; }

 private:
  friend class ZorSettingStore;
  ZorSettingStore* _pStore = nullptr;  // stores live for the process
  std::string _key;
  char _code = 0;
};

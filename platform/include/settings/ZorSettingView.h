#pragma once

// What the three repository views share. A view is one face of the store of its name: a write
// through one view is read at once through the others.
//
// Layers, most authoritative first: the administrator levels (the directories of
// ZorReferenceSettingPath, level 0 first), the user's own values, the declared defaults. A key
// locked at an administrator level reads that level's value below it and cannot be written
// there. See ZorSettingInfo.h for the lock codes.
//
// Return codes of typed reads and writes: a read returns the count read (at most the count
// asked), a write returns 1; -1 is a general failure (a locked key, a failed store), -2 a
// checking error (null key or buffer, count out of 1..ZorSettingMaxCount), -3 a key that is
// neither declared nor written, or declared with another type.

#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorSettingInfo.h"
#include "ZorString.h"
#include "ZorTypes.h"

class ZorSettingStore;

constexpr int ZorSettingMaxCount = 1 << 20;

class ZOR_EXPORT ZorSettingView : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // The repository's name.
  const char* GetName() const;

  // S_OK and the key's lock information; E_FAIL for an unknown key or a null info.
  HRESULT GetInfo(const char* iKey, ZorSettingInfo* oInfo, int iFlag = 0);
  // Removes the key at the current layer (the user's value, or this administrator level's);
  // 1 on success, -1 when locked above, -3 when unknown.
  int DelAttribute(const char* iKey);
  // Drops the current layer's value of each key so that the administrator's value or the
  // declared default shows again. Returns S_OK, or E_FAIL when a key was locked above.
  HRESULT ResetToAdminValues(const char* const* iKeys, int iCount);
  HRESULT ResetToAdminValues(const ZorString* iKeys, int iCount);
  // Whether the current layer holds its own value of the key, shown and different from what a
  // reset would bring back (the administrator's value or the declared default). False for an
  // unknown key and for a key locked above, whose own value is not shown.
  bool DiffersFromAdminValue(const char* iKey) const;
  // The length or number a reset would bring back (the administrator's value or the declared
  // default), with the return codes of a typed read.
  int ReadResetValue(const char* iKey, double* oValues, int iCount) const;

  // Writes the current layer to disk, atomically. S_OK when written or when nothing changed;
  // E_FAIL (reported) when the file could not be replaced: the old file stays and the
  // repository stays modified.
  HRESULT SaveRepository(void* iReserved = nullptr);

  // Every key the repository knows (declared or written), sorted.
  std::vector<std::string> GetKeys() const;

  // Whether a write may create the key: not empty, valid UTF-8 and without control characters
  // (bytes below 0x20 and 0x7F), which would forge lines of listings and entries of change
  // notifications. Writes of any other new key fail with -2.
  static bool IsValidKey(const char* iKey);

  // The store behind the view, for the platform's own use.
  ZorSettingStore& Store() const { return *_pStore; }

 protected:
  explicit ZorSettingView(ZorSettingStore& iStore) : _pStore(&iStore) {}

  ZorSettingStore* _pStore;  // the store owns its views
};

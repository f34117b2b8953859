#pragma once

#include "ZorSettingView.h"
#include "ZorUnicodeString.h"

// The lock-aware view of a repository, with change notifications.
class ZOR_EXPORT ZorSettingRepository : public ZorSettingView {
  ZorDeclareClass;

 public:
  // The shared view of that name, or null when no repository of that name exists; the flags are not
  // used.
  static ZorSettingRepository* GetRepository(const char* iName, int iFlag1 = 0, int iFlag2 = 1,
                                             void* iReserved = nullptr);
  // The name of the notification dispatched after a change, with a ZorSettingNotif.
  static const char* Repository_Modified();

  // Reads up to iCount values of the key, each overload for one value type; the count read, or a
  // code of ZorSettingView.h.
  int ReadSetting(const char* iKey, unsigned int* oValues, int iCount = 1);
  int ReadSetting(const char* iKey, ZorString* oValues, int iCount = 1);
  int ReadSetting(const char* iKey, ZorUnicodeString* oValues, int iCount = 1);
  int ReadSetting(const char* iKey, int* oValues, int iCount = 1);
  int ReadSetting(const char* iKey, double* oValues, int iCount = 1);

  // Writes iCount values of the key at the current layer, each overload for one value type; 1, or a
  // code of ZorSettingView.h. iFlag is not used.
  int WriteSetting(const char* iKey, const unsigned int* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iKey, const ZorString* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iKey, const ZorUnicodeString* iValues, int iCount = 1,
                   int iFlag = 0);
  int WriteSetting(const char* iKey, const int* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iKey, const double* iValues, int iCount = 1, int iFlag = 0);

 private:
  friend class ZorSettingStore;
  using ZorSettingView::ZorSettingView;
};

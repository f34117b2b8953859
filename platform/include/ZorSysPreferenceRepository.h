#pragma once

#include "ZorSettingView.h"
#include "ZorUnicodeString.h"

// The user's preferences of one name. Preferences have no administrator layers; they are kept
// apart from the settings of the same name.
class ZOR_EXPORT ZorSysPreferenceRepository : public ZorSettingView {
  ZorDeclareClass;

 public:
  static ZorSysPreferenceRepository* GetPreferenceRepository(const char* iName);

  int ReadPreference(const char* iKey, unsigned int* oValues, int iCount = 1);
  int ReadPreference(const char* iKey, ZorUnicodeString* oValues, int iCount = 1);
  int WritePreference(const char* iKey, const unsigned int* iValues, int iCount = 1);
  int WritePreference(const char* iKey, const ZorUnicodeString* iValues, int iCount = 1);

 private:
  friend class ZorSettingStore;
  using ZorSettingView::ZorSettingView;
};

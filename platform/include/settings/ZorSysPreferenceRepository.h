#pragma once

#include "ZorSettingView.h"
#include "ZorUnicodeString.h"

// The user's preferences of one name. Preferences have no administrator layers; they are kept
// apart from the settings of the same name.
class ZOR_EXPORT ZorSysPreferenceRepository : public ZorSettingView {
  ZorDeclareClass;

 public:
  // The shared preferences of that name; null when they cannot be had (a name that is not a
  // plain name, say).
  static ZorSysPreferenceRepository* GetPreferenceRepository(const char* iName);

  // Each reads or writes up to iCount values of the key; the count read, 1 for a write, or a code
  // of ZorSettingView.h.
  int ReadPreference(const char* iKey, unsigned int* oValues, int iCount = 1);
  int ReadPreference(const char* iKey, ZorUnicodeString* oValues, int iCount = 1);
  int WritePreference(const char* iKey, const unsigned int* iValues, int iCount = 1);
  int WritePreference(const char* iKey, const ZorUnicodeString* iValues, int iCount = 1);

 private:
  friend class ZorSettingStore;
  using ZorSettingView::ZorSettingView;
};

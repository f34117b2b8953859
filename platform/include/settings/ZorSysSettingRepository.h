#pragma once

#include <cstddef>

#include "ZorSettingView.h"
#include "ZorUnicodeString.h"

// Typed access to a repository, for the module's options.
class ZOR_EXPORT ZorSysSettingRepository : public ZorSettingView {
  ZorDeclareClass;

 public:
  // The shared repository of that name, or null (reported) when none is declared or saved or
  // the name is not a plain name.
  static ZorSysSettingRepository* GetRepository(const char* iName, int iFlag = 0);

  // Reads up to iCount values of the key into oValues, each overload for one value type; the count
  // read, or a code of ZorSettingView.h.
  int ReadAttr(const char* iKey, int* oValues, int iCount = 1);
  int ReadAttr(const char* iKey, unsigned int* oValues, int iCount = 1);
  int ReadAttr(const char* iKey, double* oValues, int iCount = 1);
  int ReadAttr(const char* iKey, ZorUnicodeString* oValues, int iCount);
  int ReadAttr(const char* iKey, ZorString* oValues, int iCount);
  // One text, without a count; returns 1.
  int ReadAttr(const char* iKey, ZorUnicodeString* oValue);

  // Writes iCount values of the key at the current layer, each overload for one value type (the
  // last one a single text); 1, or a code of ZorSettingView.h.
  int WriteAttr(const char* iKey, const int* iValues, int iCount = 1);
  int WriteAttr(const char* iKey, const unsigned int* iValues, int iCount = 1);
  int WriteAttr(const char* iKey, const double* iValues, int iCount = 1);
  int WriteAttr(const char* iKey, const ZorUnicodeString* iValues, int iCount);
  int WriteAttr(const char* iKey, const ZorString* iValues, int iCount);
  int WriteAttr(const char* iKey, const ZorUnicodeString* iValue);

  // A whole fixed-size array, WriteAttr(key, &values): all N values are written.
  template <class T, size_t N>
  int WriteAttr(const char* iKey, const T (*iValues)[N]) {
    return iValues ? WriteAttr(iKey, *iValues, static_cast<int>(N)) : -2;
  }

 private:
  friend class ZorSettingStore;
  using ZorSettingView::ZorSettingView;
};

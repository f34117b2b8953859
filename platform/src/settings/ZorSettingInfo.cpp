/*
 * Lock and Unlock go through the store, which is handed _code; GetLock answers from _code without
 * asking the store.
 */
#include "ZorSettingInfo.h"

#include "ZorSettingStore.h"

HRESULT ZorSettingInfo::GetLock(char& oCode) const {
  if (!_pStore) return E_FAIL;
  oCode = _code;
  return S_OK;
}

HRESULT ZorSettingInfo::Lock() {
  if (!_pStore) return E_FAIL;
  return _pStore->SetLock(_key, true, _code);
}

HRESULT ZorSettingInfo::Unlock() {
  if (!_pStore) return E_FAIL;
  return _pStore->SetLock(_key, false, _code);
}

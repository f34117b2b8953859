/*
 * Answers whether a given provider is the connected one by comparing its name with the
 * ConnectedProvider attribute of the PLMConnection settings.
 */
#include "ZorAdpConnectionServices.h"

#include "ZorSysSettingRepository.h"

HRESULT ZorAdpConnectionServices::IsConnected(const ZorString& iProviderName,
                                              unsigned char& oConnected) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("PLMConnection", 0);
  if (!rep) return E_FAIL;
  ZorUnicodeString provider;
  if (rep->ReadAttr("ConnectedProvider", &provider) != 1) return E_FAIL;
  // An empty provider name counts as not connected, even if the stored one is empty too.
  oConnected = !iProviderName.IsEmpty() && provider.Std() == iProviderName.Std() ? 1 : 0;
  return S_OK;
}

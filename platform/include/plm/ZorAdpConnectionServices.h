#pragma once

// Whether the host is connected to a PLM provider. The connection state is the setting
// "ConnectedProvider" of the "PLMConnection" repository: the name of the provider connected to,
// or "" for none.

#include "ZorExport.h"
#include "ZorString.h"
#include "ZorTypes.h"

class ZOR_EXPORT ZorAdpConnectionServices {
 public:
  // S_OK with oConnected 1 when connected to iProviderName, else 0; E_FAIL when the state cannot
  // be read (oConnected is then left as it was).
  static HRESULT IsConnected(const ZorString& iProviderName, unsigned char& oConnected);
};

#include "ZorDbsPLMMaturityPolicy.h"

#include "ZorAdpConnectionServices.h"
#include "ZorCheck.h"
#include "ZorGetEnv.h"
#include "ZorMsgCatalog.h"

namespace ZorDbsPLMMaturityPolicy {

// The connection is asked first, so the environment variable counts only once a connection is
// confirmed.
unsigned char MaturityMustBeReleased() {
  unsigned char connected = 0;
  // A connection state that cannot be read counts as no connection: the check applies.
  if (!ZOR_CHECK(SUCCEEDED(ZorAdpConnectionServices::IsConnected("TST", connected)))) return 1;
  if (!connected) return 1;
  // Only the pointer is tested: a variable set to "0" still asks for the check.
  return ZorGetEnv("Zor_CheckMaturityEvenIfTST_LA") != nullptr;
}

void WarningTexts(const char* iCatalog, ZorUnicodeString& oTitle, ZorUnicodeString& oText) {
  oText = ZorMsgCatalog::BuildMessage(iCatalog, "InvalidMaturityMsg", nullptr, 0, "");
  oTitle = ZorMsgCatalog::BuildMessage(iCatalog, "InvalidMaturityTitle", nullptr, 0, "");
}

}  // namespace ZorDbsPLMMaturityPolicy

#pragma once

#include "ZorCallbackManager.h"
#include "ZorUnicodeString.h"

// Sent with Repository_Modified(): the names of the attributes whose effective value or lock
// changed, each followed by a tab.
class ZOR_EXPORT ZorSettingNotif : public ZorNotification {
  ZorDeclareClass;

 public:
  explicit ZorSettingNotif(const ZorUnicodeString& iText) : _text(iText) {}
  // The changed names, each followed by a tab.
  const ZorUnicodeString& GetText() const { return _text; }
  // Whether iKey is one of the changed names, whole.
  bool Names(const char* iKey) const;

 private:
  ZorUnicodeString _text;
};

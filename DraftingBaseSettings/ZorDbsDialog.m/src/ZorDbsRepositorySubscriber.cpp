/*
 * Listens for changes of one setting repository and passes the names of the changed settings to
 * OnRepositoryModified. The subscription lasts from constructor to destructor.
 */
#include "ZorDbsRepositorySubscriber.h"

#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"

ZorImplementClass(ZorDbsRepositorySubscriber, ZorEventSubscriber, "DraftingBaseSettings");

ZorDbsRepositorySubscriber::ZorDbsRepositorySubscriber(const ZorString& iRepositoryName)
    : _pSettingRepository(ZorSettingRepository::GetRepository(iRepositoryName, 0, 1, nullptr)) {
  AddCallback(_pSettingRepository, ZorSettingRepository::Repository_Modified(),
              static_cast<ZorEventSubscriber::Method>(&ZorDbsRepositorySubscriber::OnOptionChanged),
              nullptr);
}

ZorDbsRepositorySubscriber::~ZorDbsRepositorySubscriber() {
  // Must come before the pointer is cleared, since the pointer identifies the publisher to
  // unsubscribe from.
  RemoveCallbacksOn(_pSettingRepository, ZorSettingRepository::Repository_Modified(), nullptr);
  _pSettingRepository = nullptr;
}

void ZorDbsRepositorySubscriber::OnOptionChanged(const char*, ZorBaseUnknown*,
                                                 ZorNotification* ipNotification, void*,
                                                 ZorCallbackId) {
  ZorListValZorString names;
  // The kind test makes the cast below valid. Other notifications, or none, still reach
  // OnRepositoryModified, with an empty list.
  if (ipNotification && ipNotification->IsAKindOf("ZorSettingNotif")) {
    ZorUnicodeString text = static_cast<ZorSettingNotif*>(ipNotification)->GetText();
    // A name ends at its tab; an empty name (a tab at the front) ends the list.
    int tab = text.SearchSubString("\t", 0);
    while (tab > 0) {
      names.Append(text.SubString(0, tab).ToZorString());
      // Drops the name and its tab, so the next search starts at the following name: "A\tB\t"
      // gives A, then B.
      text.Remove(0, tab + 1);
      tab = text.SearchSubString("\t", 0);
    }
  }
  OnRepositoryModified(names);
}

#pragma once

// Base for reacting to changes of a setting repository: each change notification becomes the
// list of the modified attribute names, handed to OnRepositoryModified.

#include "ZorCallbackManager.h"
#include "ZorDbsDialogExport.h"
#include "ZorLists.h"

class ZorSettingRepository;

class ZOR_DBS_EXPORT ZorDbsRepositorySubscriber : public ZorEventSubscriber {
  ZorDeclareClass;

 public:
  ~ZorDbsRepositorySubscriber() override;

  // Called with the names of the attributes that one change notification lists.
  virtual void OnRepositoryModified(const ZorListValZorString& iModifiedAttributes) = 0;

 protected:
  explicit ZorDbsRepositorySubscriber(const ZorString& iRepositoryName);

 private:
  void OnOptionChanged(const char* iEventName, ZorBaseUnknown* ipPublisher,
                       ZorNotification* ipNotification, void* iClientData,
                       ZorCallbackId iCallbackId);

  ZorSettingRepository* _pSettingRepository;  // shared by the platform; not owned, may be null
};

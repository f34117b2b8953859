#pragma once

// A fresh settings directory with the module's registration table in the class dictionary.

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorTestEnvironment.h"

class ZorModuleTest : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    ZorClassDictionary::Instance().RegisterModule(Info());
  }
  static const ZorModuleInfo& Info() { return *ZorDbsDialog_GetModuleInfo(); }
};

#pragma once

// What the sketcher adapter's tests share: a concrete subclass as a host would write it, a
// counter of the adapter's notifications, and a fixture with the sketcher's two repositories.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Zor2DBaseSketcherSettingsAdapt.h"
#include "ZorCallbackManager.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

constexpr char kSharedName[] = "SketcherOptions";
constexpr char kSpecificName[] = "SketcherGridOptions";

// The host's side: assigns the repositories and answers the default diagnostic colour.
class ZorTestSketcherSettings : public Zor2DBaseSketcherSettingsAdapt {
 public:
  struct DefaultColorCall {
    Zor2DCstDiag kind;
    unsigned int* pRed;
    unsigned int* pGreen;
    unsigned int redSeen;  // what the red output held when the subclass was asked
  };

  ZorTestSketcherSettings(ZorSysSettingRepository* ipShared, ZorSysSettingRepository* ipSpecific) {
    Assign(ipShared, ipSpecific);
  }

  void Assign(ZorSysSettingRepository* ipShared, ZorSysSettingRepository* ipSpecific) {
    _pSettRep = ipShared;
    _pSpecificSettRep = ipSpecific;
  }
  ZorSysSettingRepository* SharedRepository() const { return _pSettRep; }
  ZorSysSettingRepository* SpecificRepository() const { return _pSpecificSettRep; }

  unsigned int GetDefaultDiagColor(Zor2DCstDiag iKind, unsigned int* iRed,
                                   unsigned int* iGreen) override {
    defaultColorCalls.push_back({iKind, iRed, iGreen, iRed ? *iRed : 0u});
    return defaultColor;
  }

  unsigned int defaultColor = 0x123456;
  std::vector<DefaultColorCall> defaultColorCalls;
};

// Counts the adapter's notifications by name, as a listener of the sketcher would see them.
class ZorSketcherNotifications {
 public:
  explicit ZorSketcherNotifications(ZorBaseUnknown* ipPublisher) {
    for (const char* name : AllNames()) {
      _ids.push_back(ZorCallbackManager::Instance().AddCallback(
          ipPublisher, name,
          [this](const char* iName, ZorBaseUnknown* ipFrom, ZorNotification* ipNotification, void*,
                 ZorCallbackId) {
            ++_counts[iName];
            publishers.push_back(ipFrom);
            notifications.push_back(ipNotification);
          }));
    }
  }
  ~ZorSketcherNotifications() {
    for (ZorCallbackId id : _ids) ZorCallbackManager::Instance().RemoveCallback(id);
  }
  ZorSketcherNotifications(const ZorSketcherNotifications&) = delete;
  ZorSketcherNotifications& operator=(const ZorSketcherNotifications&) = delete;

  static std::vector<const char*> AllNames() {
    return {ZorSketcherSettings::GridModification(),     ZorSketcherSettings::SnapModification(),
            ZorSketcherSettings::CpltModification(),     ZorSketcherSettings::GeomUIModification(),
            ZorSketcherSettings::Visu3DUIModification(), ZorSketcherSettings::MultiModification()};
  }

  int Count(const char* iName) const {
    auto it = _counts.find(iName);
    return it == _counts.end() ? 0 : it->second;
  }
  int Total() const {
    int total = 0;
    for (const auto& entry : _counts) total += entry.second;
    return total;
  }
  // Exactly one notification went out, and it was iName.
  bool OnlyOnce(const char* iName) const { return Total() == 1 && Count(iName) == 1; }
  void Clear() {
    _counts.clear();
    publishers.clear();
    notifications.clear();
  }

  std::vector<ZorBaseUnknown*> publishers;
  std::vector<ZorNotification*> notifications;

 private:
  std::map<std::string, int> _counts;
  std::vector<ZorCallbackId> _ids;
};

class ZorSketcherAdapterTest : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    shared = ZorSysSettingRepository::GetRepository(kSharedName);
    specific = ZorSysSettingRepository::GetRepository(kSpecificName);
    ASSERT_NE(nullptr, shared);
    ASSERT_NE(nullptr, specific);
    adapter = ZorAdopt(new ZorTestSketcherSettings(shared, specific));
    heard = std::make_unique<ZorSketcherNotifications>(adapter.Get());
    checks.Clear();
  }
  void TearDown() override {
    heard.reset();
    adapter = nullptr;
    ZorSettingsTest::TearDown();
  }

  // Each repository in the other's place: a key known in only one of them is then unknown
  // where the adapter looks, so its read delivers nothing and fails. Checked, so that a later
  // declaration of a key in both files cannot make these tests pass for the wrong reason.
  void SwapRepositories(const std::vector<const char*>& iKeys) {
    adapter->Assign(specific, shared);
    for (const char* key : iKeys) {
      ZorSettingInfo info;
      const bool inShared = SUCCEEDED(shared->GetInfo(key, &info));
      const bool inSpecific = SUCCEEDED(specific->GetInfo(key, &info));
      ASSERT_NE(inShared, inSpecific) << key << " must be known in exactly one repository";
    }
    checks.Clear();
  }

  // Locks keys as an administrator of level 0, then comes back as the user: the user's writes
  // of those keys then fail.
  void LockAsAdministrator(const char* iRepositoryName, const std::vector<const char*>& iKeys) {
    AddAdminLevel();
    ZorSettingEnvironment::SetAdminLevel(0);
    Reload();
    ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(iRepositoryName);
    ASSERT_NE(nullptr, rep);
    for (const char* key : iKeys) {
      ZorSettingInfo info;
      ASSERT_EQ(S_OK, rep->GetInfo(key, &info)) << key;
      ASSERT_EQ(S_OK, info.Lock()) << key;
    }
    ASSERT_EQ(S_OK, rep->SaveRepository());
    ZorSettingEnvironment::SetAdminLevel(-1);
    Reload();
    checks.Clear();
  }

  ZorSysSettingRepository* shared = nullptr;
  ZorSysSettingRepository* specific = nullptr;
  ZorVar<ZorTestSketcherSettings> adapter;
  std::unique_ptr<ZorSketcherNotifications> heard;
};

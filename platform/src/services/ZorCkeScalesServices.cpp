#include "ZorCkeScalesServices.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorServicesTestHooks.h"
#include "ZorSysSettingRepository.h"

ZorImplementClass(ZorICkeScalesServices, ZorBaseUnknown, "System");

namespace {

const ZorScalesServicesOverride::State* gpOverride = nullptr;

constexpr int kFirst = ZorICkeScalesServices::FirstRange;
constexpr int kLast = ZorICkeScalesServices::LastRange;
constexpr int kNormalRange = 1;

bool IsRange(int iRange) {
  return iRange >= kFirst && iRange <= kLast;
}

// What the settings say, before validation.
ZorScalesServicesOverride::State ReadSettings() {
  ZorScalesServicesOverride::State state;
  state.current = kNormalRange;
  ZorSysSettingRepository* pScalesRep = ZorSysSettingRepository::GetRepository("KnowledgeScales");
  if (!ZOR_CHECK_PTR(pScalesRep)) {
    for (int range = kFirst; range <= kLast; ++range) state.available.push_back(range);
    return state;
  }
  int ranges[kLast] = {};
  int count = pScalesRep->ReadAttr("AvailableRanges", ranges, kLast);
  for (int i = 0; i < count; ++i) state.available.push_back(ranges[i]);
  pScalesRep->ReadAttr("CurrentRange", &state.current, 1);
  return state;
}

// The available ranges, ascending and unique. A site whose list offers no valid range gets
// every range rather than a page without any.
std::vector<int> AvailableRanges(const ZorScalesServicesOverride::State& iState) {
  std::vector<int> ranges;
  for (int range : iState.available) {
    if (IsRange(range))
      ranges.push_back(range);
    else
      ZOR_ERROR("KnowledgeScales: AvailableRanges holds " + std::to_string(range) +
                ", which is no scale range (1 to 5); it is ignored");
  }
  std::sort(ranges.begin(), ranges.end());
  ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());
  if (ranges.empty())
    for (int range = kFirst; range <= kLast; ++range) ranges.push_back(range);
  return ranges;
}

class ZorCkeScalesServices : public ZorICkeScalesServices {
 public:
  HRESULT GetRangeIdentifiers(ZorListVal<int>& oRangeIds) override {
    oRangeIds.RemoveAll();
    for (int range : AvailableRanges(State())) oRangeIds.Append(range);
    return S_OK;
  }

  // A current range that the site does not offer falls back to the first one offered, so a page
  // never shows a range it cannot list.
  int GetCurrentRangeIdentifier() override {
    ZorScalesServicesOverride::State state = State();
    std::vector<int> ranges = AvailableRanges(state);
    if (std::find(ranges.begin(), ranges.end(), state.current) != ranges.end())
      return state.current;
    return ranges.front();
  }

  ZorUnicodeString GetRangeName(int iRangeId) override {
    static const char* const names[] = {"Normal", "Large", "Extra large", "Small", "Extra small"};
    if (!IsRange(iRangeId)) return ZorUnicodeString();
    return ZorUnicodeString(names[iRangeId - kFirst]);
  }

 private:
  static ZorScalesServicesOverride::State State() {
    return gpOverride ? *gpOverride : ReadSettings();
  }
};

}  // namespace

ZorICkeScalesServices_var ZorGlobalFunctions2::GetScalesServices() {
  if (gpOverride && gpOverride->missing) return ZorICkeScalesServices_var();
  // Shared for the life of the process; it holds no state of its own.
  static ZorCkeScalesServices* pServices = new ZorCkeScalesServices;
  return ZorICkeScalesServices_var(pServices);
}

ZorScalesServicesOverride::ZorScalesServicesOverride(Missing_t) : _pPrevious(gpOverride) {
  _state.missing = true;
  gpOverride = &_state;
}

ZorScalesServicesOverride::ZorScalesServicesOverride(std::vector<int> iAvailableRanges,
                                                     int iCurrentRange)
    : _pPrevious(gpOverride) {
  _state.available = std::move(iAvailableRanges);
  _state.current = iCurrentRange;
  gpOverride = &_state;
}

ZorScalesServicesOverride::~ZorScalesServicesOverride() {
  gpOverride = _pPrevious;
}

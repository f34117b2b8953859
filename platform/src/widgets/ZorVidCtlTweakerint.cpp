/*
 * Holds an integer kept within an adjustable range and notifies when it changes. Both setters go
 * through the same clamp, so the value stays inside the current limits.
 */
#include "ZorVidCtlTweakerint.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlTweakerint, ZorVidCtl, "System", builder) {
  builder.DefaultFactory<ZorVidCtlTweakerint>().Property(
      "Value", "int", &ZorVidCtlTweakerint::GetValue, &ZorVidCtlTweakerint::SetValue);
}

// The full range by default: the controls built on the tweaker use the value as they please.
ZorVidCtlTweakerint::ZorVidCtlTweakerint() : _iMinimum(INT_MIN), _iMaximum(INT_MAX) {}

ZorVidCtlTweakerint::~ZorVidCtlTweakerint() = default;

void ZorVidCtlTweakerint::SetValue(int iValue) {
  const int value = std::clamp(iValue, _iMinimum, _iMaximum);
  // Compared after clamping, so pushing further past a limit the value already sits on raises no
  // notification.
  if (_iValue == value) return;
  _iValue = value;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Value", 1);
}

HRESULT ZorVidCtlTweakerint::SetRange(int iMinimum, int iMaximum) {
  // std::clamp requires ordered limits; equal ones are accepted and pin the value.
  if (iMinimum > iMaximum) {
    ZOR_ERROR("tweaker range refused: minimum " + std::to_string(iMinimum) + " above maximum " +
              std::to_string(iMaximum));
    return E_INVALIDARG;
  }
  _iMinimum = iMinimum;
  _iMaximum = iMaximum;
  // Pulls the current value into the new limits: 50 under a range of 0 to 10 becomes 10 and
  // notifies.
  SetValue(_iValue);
  return S_OK;
}

ZorString ZorVidCtlTweakerint::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlTweakerint") : ZorVidCtl::GetResourceFilename(i - 1);
}

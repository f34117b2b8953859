/*
 * Gives the sketcher options their built-in behaviour: values come from constants in the code and
 * the setters keep nothing, so a value that is set cannot be read back unless a subclass overrides
 * both sides. A few options are aliases that forward to another option's getter or setter, and
 * overriding the shared one changes its aliases too. The modify methods at the end announce a
 * change under a fixed name through the callback manager. The setters here do not call them,
 * whatever their notify argument says.
 */
#include "ZorSketcherSettings.h"

#include "ZorCallbackManager.h"
#include "ZorCheck.h"

ZorImplementClass(ZorSketcherSettings, ZorBaseUnknown, "System");

namespace {

// Grid spacing defaults, by scale 1 to 5, in the sketcher's length unit.
const double kDefaultSpacing[5] = {100.0, 10000.0, 1000000.0, 1.0, 0.01};

double DefaultSpacing(ZorCkeScale iScale) {
  // A scale outside 1 to 5 falls back to the first range.
  const int scale = static_cast<int>(iScale);
  // Scales count from 1 and the table from 0, hence the minus one: scale 2 reads index 1, which is
  // 10000.0, while scale 6 reads index 0, which is 100.0. The test keeps the index inside the five
  // entries.
  return kDefaultSpacing[scale >= 1 && scale <= 5 ? scale - 1 : 0];
}

// Writes through the three pointers without testing them, so callers must have checked them first.
void SetColor(unsigned int* oRed, unsigned int* oGreen, unsigned int* oBlue, unsigned int iRed,
              unsigned int iGreen, unsigned int iBlue) {
  *oRed = iRed;
  *oGreen = iGreen;
  *oBlue = iBlue;
}

// The settings object is passed as both the first and the last argument, with null between them:
// the dispatch carries the name and the object, but not which value changed.
void Notify(ZorSketcherSettings* ipSettings, const char* iName) {
  ZorCallbackManager::Instance().DispatchCallbacks(ipSettings, iName, nullptr, ipSettings);
}

}  // namespace

// These names tie a dispatch to its listeners: the modify methods at the end send the same
// strings. Code that matches them by text depends on the exact spelling. The literals live as long
// as the program, so the pointers may be kept.
const char* ZorSketcherSettings::GridModification() {
  return "ZorSketcherSettings_GridModification";
}
const char* ZorSketcherSettings::SnapModification() {
  return "ZorSketcherSettings_SnapModification";
}
const char* ZorSketcherSettings::CpltModification() {
  return "ZorSketcherSettings_CpltModification";
}
const char* ZorSketcherSettings::GeomUIModification() {
  return "ZorSketcherSettings_GeomUIModification";
}
const char* ZorSketcherSettings::Visu3DUIModification() {
  return "ZorSketcherSettings_Visu3DUIModification";
}
const char* ZorSketcherSettings::MultiModification() {
  return "ZorSketcherSettings_MultiModification";
}

ZorSketcherSettings::ZorSketcherSettings() = default;
ZorSketcherSettings::~ZorSketcherSettings() = default;

HRESULT ZorSketcherSettings::SaveRepository() {
  // E_NOTIMPL is a failure code, so a caller that tests the result learns that nothing was saved.
  return E_NOTIMPL;
}

// ---- getters: the options' defaults --------------------------------------------------------

int ZorSketcherSettings::GetGridVisuMode() {
  return 1;
}
int ZorSketcherSettings::GetGridGroundMode() {
  return 0;
}
int ZorSketcherSettings::GetGridSnapMode() {
  return 1;
}
int ZorSketcherSettings::GetGridAdaptativeMode() {
  return 0;
}
double ZorSketcherSettings::GetGridPrimSpac(ZorCkeScale iScale) {
  return DefaultSpacing(iScale);
}
// The step is the same for each scale, although the primary spacing changes with it.
int ZorSketcherSettings::GetGridSecStep(ZorCkeScale) {
  return 10;
}
// An on/off option: off until a subclass says otherwise.
int ZorSketcherSettings::GetAllowDistortions(ZorCkeScale) {
  return 0;
}
double ZorSketcherSettings::GetGridVPrimSpac(ZorCkeScale iScale) {
  return DefaultSpacing(iScale);
}
int ZorSketcherSettings::GetGridVSecStep(ZorCkeScale) {
  return 10;
}
int ZorSketcherSettings::GetAnimate() {
  return 1;
}
int ZorSketcherSettings::GetCreateCenter() {
  return 1;
}
int ZorSketcherSettings::GetPosSupports() {
  return 1;
}
int ZorSketcherSettings::GetPosHorVertTo() {
  return 1;
}
int ZorSketcherSettings::GetDirHorVert() {
  return 1;
}
// The shared value behind the perpendicular, parallel and tangent getters; overriding this one
// method changes the answer of all three.
int ZorSketcherSettings::GetDirParaPerpTan() {
  return 1;
}
// The three directions share one option; through the virtual table, so overrides apply.
int ZorSketcherSettings::GetDirPerpend() {
  return GetDirParaPerpTan();
}
int ZorSketcherSettings::GetDirParallel() {
  return GetDirParaPerpTan();
}
int ZorSketcherSettings::GetDirTangent() {
  return GetDirParaPerpTan();
}
int ZorSketcherSettings::GetCreateConstraint() {
  return 0;
}
// Follows GetCreateConstraint, so it is 0 here and becomes 1 when a subclass turns constraint
// creation on, without an override of its own.
int ZorSketcherSettings::GetValidateConstraint() {
  return GetCreateConstraint();
}
// The constraint type is ignored and the general switch is not consulted: this answers 1 even
// while GetValidateConstraint answers 0, so a caller that needs both must ask both.
int ZorSketcherSettings::GetValidateCstType(Zor2DCstType) {
  return 1;
}
int ZorSketcherSettings::GetDragWithEndPts() {
  return 1;
}
int ZorSketcherSettings::GetDragMode() {
  return 1;
}
int ZorSketcherSettings::GetDragElts() {
  return 1;
}
int ZorSketcherSettings::GetDiagElts() {
  return 1;
}

void ZorSketcherSettings::GetColorDiagElts(Zor2DCstDiag iKind, unsigned int* iRed,
                                           unsigned int* iGreen, unsigned int* iBlue) {
  // All three pointers are required: if one is null the method returns before writing, so the
  // caller does not get part of a colour.
  if (!ZOR_CHECK(iRed && iGreen && iBlue)) return;
  // Four kinds have a colour. For other kinds the caller gets back what it passed in, so it should
  // initialise the three values before the call.
  switch (iKind) {
    case Zor2DCstDiagOverDefined:
      SetColor(iRed, iGreen, iBlue, 255, 0, 255);
      break;
    case Zor2DCstDiagNotConsistent:
      SetColor(iRed, iGreen, iBlue, 255, 0, 0);
      break;
    case Zor2DCstDiagNotChanged:
      SetColor(iRed, iGreen, iBlue, 128, 0, 0);
      break;
    case Zor2DCstDiagWellDefined:
      SetColor(iRed, iGreen, iBlue, 0, 255, 0);
      break;
    default:
      break;  // no colour of its own: the outputs stay as they are
  }
}

void ZorSketcherSettings::GetColorIsolatedElts(unsigned int* iRed, unsigned int* iGreen,
                                               unsigned int* iBlue) {
  ZOR_CHECK(iRed && iGreen && iBlue);
}

void ZorSketcherSettings::GetColorProtectedElts(unsigned int* iRed, unsigned int* iGreen,
                                                unsigned int* iBlue) {
  ZOR_CHECK(iRed && iGreen && iBlue);
}

void ZorSketcherSettings::GetColorConstructElts(unsigned int* iRed, unsigned int* iGreen,
                                                unsigned int* iBlue) {
  // The colour is written only when the check passes; equal components make it a grey.
  if (ZOR_CHECK(iRed && iGreen && iBlue)) SetColor(iRed, iGreen, iBlue, 140, 140, 140);
}

void ZorSketcherSettings::GetColorSmartPick(unsigned int* iRed, unsigned int* iGreen,
                                            unsigned int* iBlue) {
  if (ZOR_CHECK(iRed && iGreen && iBlue)) SetColor(iRed, iGreen, iBlue, 67, 102, 85);
}

int ZorSketcherSettings::GetShowPosition() {
  return 0;
}
// Independent of GetShowPosition: this one is on by default while that one is off, and neither
// looks at the other.
int ZorSketcherSettings::GetShowPositionOnCursor() {
  return 1;
}

// ---- setters: nothing is stored here --------------------------------------------------------

void ZorSketcherSettings::SetGridVisuMode(int, int) {}
// Both the value and the notify argument are dropped. A subclass that stores the value also has to
// dispatch the change itself, for instance through GridModify for a grid option.
void ZorSketcherSettings::SetGridGroundMode(int, int) {}
void ZorSketcherSettings::SetGridSnapMode(int, int) {}
void ZorSketcherSettings::SetGridPrimSpac(double, int, ZorCkeScale) {}
void ZorSketcherSettings::SetGridSecStep(int, int, ZorCkeScale) {}
void ZorSketcherSettings::SetAllowDistortions(int, int, ZorCkeScale) {}
void ZorSketcherSettings::SetGridVPrimSpac(double, int, ZorCkeScale) {}
void ZorSketcherSettings::SetGridVSecStep(int, int, ZorCkeScale) {}
void ZorSketcherSettings::SetAnimate(int, int) {}
void ZorSketcherSettings::SetCreateCenter(int, int) {}
void ZorSketcherSettings::SetPosSupports(int, int) {}
void ZorSketcherSettings::SetPosHorVertTo(int, int) {}
void ZorSketcherSettings::SetDirHorVert(int, int) {}
void ZorSketcherSettings::SetDirParaPerpTan(int, int) {}
// The three directions have one setter, as they have one getter. With a subclass that stores the
// shared value, SetDirPerpend(0, 1) becomes SetDirParaPerpTan(0, 1), and the parallel and tangent
// getters then return 0 as well.
void ZorSketcherSettings::SetDirPerpend(int iDir, int iNotify) {
  SetDirParaPerpTan(iDir, iNotify);
}
void ZorSketcherSettings::SetDirParallel(int iDir, int iNotify) {
  SetDirParaPerpTan(iDir, iNotify);
}
void ZorSketcherSettings::SetDirTangent(int iDir, int iNotify) {
  SetDirParaPerpTan(iDir, iNotify);
}
void ZorSketcherSettings::SetCreateConstraint(int, int) {}
// Mirrors GetValidateConstraint: getter and setter must forward to the same option, or a stored
// value would not be read back. The notify argument is passed on too.
void ZorSketcherSettings::SetValidateConstraint(int iValidate, int iNotify) {
  SetCreateConstraint(iValidate, iNotify);
}
void ZorSketcherSettings::SetDragWithEndPts(int, int) {}
void ZorSketcherSettings::SetDragMode(int, int) {}
void ZorSketcherSettings::SetDragElts(int, int) {}
void ZorSketcherSettings::SetDiagElts(int, int) {}
void ZorSketcherSettings::SetColorDiagElts(Zor2DCstDiag, unsigned int, unsigned int, unsigned int,
                                           int) {}
void ZorSketcherSettings::SetColorIsolatedElts(unsigned int, unsigned int, unsigned int, int) {}
void ZorSketcherSettings::SetColorProtectedElts(unsigned int, unsigned int, unsigned int, int) {}
void ZorSketcherSettings::SetColorConstructElts(unsigned int, unsigned int, unsigned int, int) {}
void ZorSketcherSettings::SetColorSmartPick(unsigned int, unsigned int, unsigned int, int) {}
void ZorSketcherSettings::SetShowPosition(int, int) {}
void ZorSketcherSettings::SetShowPositionOnCursor(int, int) {}
int ZorSketcherSettings::GetViewNormalTo() {
  return 1;
}
void ZorSketcherSettings::SetViewNormalTo(int, int) {}

// ---- notifications ---------------------------------------------------------------------------

void ZorSketcherSettings::DispatchMultiModify() {
  // Sends one dispatch under the multi name; the grid, snap and other names are not sent along
  // with it.
  Notify(this, MultiModification());
}
// Each of these sends its own name and changes no option, so call it after the new values are in
// place, or a listener that reads them back gets the old ones.
void ZorSketcherSettings::GridModify() {
  Notify(this, GridModification());
}
void ZorSketcherSettings::GeomUIModify() {
  Notify(this, GeomUIModification());
}
void ZorSketcherSettings::SnapModify() {
  Notify(this, SnapModification());
}
void ZorSketcherSettings::Visu3DUIModify() {
  Notify(this, Visu3DUIModification());
}
void ZorSketcherSettings::CpltModify() {
  Notify(this, CpltModification());
}

// Zor2DBaseSketcherSettingsAdapt: the sketcher's options served from two repositories.
//
//   1. keys and helpers
//   2. life cycle and saving
//   3. on/off and mode options
//   4. per-scale grid options
//   5. colours
//   6. forwarding and fixed answers
//   7. notifications
//
// Nothing is cached: every getter reads, every setter writes at once. A failure is reported with
// the failed condition's source text, spacing included, so the checks in sections 3 to 5 are
// kept out of the formatter's reach.

#include "Zor2DBaseSketcherSettingsAdapt.h"

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorSysSettingRepository.h"

// Maps the sketcher's stored options to named attributes in two repositories, held as plain
// pointers that may be null. Getters fall back to built-in answers, so a missing repository does
// not stop a caller; setters write first and then, if asked, dispatch the callback that fits the
// kind of option. Scale-dependent grid options are arrays of five and colours arrays of three.
// Some options hold no value of their own and forward to another. Writes reach the repositories at
// once, but saving them is a separate call that needs both pointers.
ZorImplementClass(Zor2DBaseSketcherSettingsAdapt, ZorSketcherSettings, "DraftingBaseSettings");

// ================================================================================================
// 1. keys and helpers
// ================================================================================================

namespace {

// In the specific repository.
const char mstrGridDisplay[] = "Drw_settings_GridDisplay";
// The strings are the storage names: with a changed string, a value saved under the old one would
// no longer be found and the default would be returned instead.
const char mstrGridSnapPt[] = "Drw_settings_GridSnapPt";
// The horizontal names carry no direction and only the vertical ones have a V, here and in the
// secondary steps.
const char mstrGridHPrSpacing[] = "Drw_settings_GridPrimarySpacing";
const char mstrGridVPrSpacing[] = "Drw_settings_GridVPrimarySpacing";
const char mstrGridHSecStep[] = "Drw_settings_GridSecondaryStep";
const char mstrGridVSecStep[] = "Drw_settings_GridVSecondaryStep";
const char mstrAllowDistortions[] = "Drw_settings_AllowDistortions";
const char mstrDiagElts[] = "Drw_settings_DiagElts";
const char mstrColorDiagOverDefinedElts[] = "Drw_settings_DiagOverDefinedEltsColor";
const char mstrColorDiagNotConsistentElts[] = "Drw_settings_DiagNotConsistentEltsColor";
const char mstrColorDiagNotChangedElts[] = "Drw_settings_DiagNotChangedEltsColor";
const char mstrColorDiagWellDefinedElts[] = "Drw_settings_DiagWellDefinedEltsColor";

// In the shared repository.
const char mstrCreateCenter[] = "Drw_settings_CreateCenter";
const char mstrCpltPosSupport[] = "Drw_settings_CpltPosSupport";
const char mstrCpltPosHorVertTo[] = "Drw_settings_CpltPosHorVertTo";
const char mstrCpltDirHorVert[] = "Drw_settings_CpltDirHorVert";
const char mstrCpltDirParPerpTan[] = "Drw_settings_CpltDirParPerpTan";
// The only key here without the common prefix; it has to stay that way to find stored values.
const char mstrCstCreation[] = "CstCreation";
const char mstrDragWithEndPts[] = "Drw_settings_DragWithEndPts";
const char mstrDragMode[] = "Drw_settings_DragModeR14";
const char mstrDragElts[] = "Drw_settings_DragElts";
const char mstrColorConstructElts[] = "Drw_settings_ConstructEltsColor";
const char mstrColorSmartPick[] = "Drw_settings_SmartPickColor";
const char mstrShowPosition[] = "Drw_settings_ShowPosition";

// Number of entries in each per-scale array and the upper bound in ScaleIndex, so the default
// lists and the accepted scale values have to change together with it.
const int kScaleCount = 5;
// Indexed by scale minus one: scale 1 defaults to 100, scale 3 to 1000000 and scale 5 to 0.01. The
// first entry also answers when the repository is missing or a spacing is refused.
const double kDefaultSpacing[kScaleCount] = {100.0, 10000.0, 1000000.0, 1.0, 0.01};
// One default for all five scales and both directions, unlike the spacings.
const int kDefaultSecStep = 10;
// Callers test the value for truth, so the default of every scale allows distortions. Without
// its repository the option answers 0: nothing is known, so nothing is allowed.
const int kDefaultAllowDistortions = 10;
const int kAllowDistortionsWithoutRepository = 0;

// The entry of a scale in a per-scale array; a scale outside 1 to 5 takes the first range's.
int ScaleIndex(ZorCkeScale iScale) {
  // Scale 3 gives index 2, while 0 and 6 both give 0, so the result always lies inside an array of
  // kScaleCount entries.
  const int scale = static_cast<int>(iScale);
  return scale >= 1 && scale <= kScaleCount ? scale - 1 : 0;
}

// Folds any nonzero value to 1: 5 and -1 are both stored as 1.
int OnOff(int iValue) {
  return iValue ? 1 : 0;
}

}  // namespace

// Unpacks red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xFF00FF gives 255, 0,
// 255. Higher bits are masked away.
void Zor2DBaseSketcherSettingsAdapt::GetRGB(unsigned int iColor, unsigned int* oRed,
                                            unsigned int* oGreen, unsigned int* oBlue) {
  // If one output is null, none is written.
  if (!oRed || !oGreen || !oBlue) return;
  *oRed = (iColor >> 16) & 0xFF;
  *oGreen = (iColor >> 8) & 0xFF;
  *oBlue = iColor & 0xFF;
}

// Inverse of GetRGB for components from 0 to 255: 128, 0, 0 packs to 0x800000. Nothing is masked,
// so a green of 256 would set a bit of red; callers have to stay in range.
void Zor2DBaseSketcherSettingsAdapt::SetRGB(unsigned int* oColor, unsigned int iRed,
                                            unsigned int iGreen, unsigned int iBlue) {
  if (!oColor) return;
  *oColor = (((iRed << 8) | iGreen) << 8) | iBlue;
}

// ================================================================================================
// 2. life cycle and saving
// ================================================================================================

ZorBaseUnknown* Zor2DBaseSketcherSettingsAdapt::CreateItself() {
  // No instance is created at this level, so whoever calls this has to be ready for null.
  return nullptr;
}

// The repositories belong to the platform and are assigned by the subclass: never counted here.
Zor2DBaseSketcherSettingsAdapt::Zor2DBaseSketcherSettingsAdapt()
    : _pSettRep(nullptr), _pSpecificSettRep(nullptr) {}

Zor2DBaseSketcherSettingsAdapt::~Zor2DBaseSketcherSettingsAdapt() {
  // Only the pointers are cleared. Destruction does not save, so a caller that wants its changes
  // kept has to call SaveRepository before.
  _pSettRep = nullptr;
  _pSpecificSettRep = nullptr;
}

// The shared repository first; when it cannot be saved the specific one is left unsaved too, so
// the two files never disagree because only one of them was written.
HRESULT Zor2DBaseSketcherSettingsAdapt::SaveRepository() {
  // Both pointers are tested before anything is saved, so a missing specific repository leaves the
  // shared one unsaved too.
  if (!ZOR_CHECK_PTR(_pSettRep)) return E_FAIL;
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return E_FAIL;
  if (!ZOR_CHECK(SUCCEEDED(_pSettRep->SaveRepository()))) return E_FAIL;
  // The shared repository has already been saved at this point; a failure here returns E_FAIL
  // without undoing that.
  if (!ZOR_CHECK(SUCCEEDED(_pSpecificSettRep->SaveRepository()))) return E_FAIL;
  return S_OK;
}

// clang-format off

// ================================================================================================
// 3. on/off and mode options
// ================================================================================================
//
// A getter starts from the default and returns what the read left (the default when nothing was
// stored). A setter stores without comparing: the repository is the only copy, and the caller
// says with the notify flag whether listeners hear of it. A failed write notifies nobody.

int Zor2DBaseSketcherSettingsAdapt::GetGridVisuMode() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return val;
  // The count is checked but not acted on: a result other than 1 is reported, and val is returned
  // all the same.
  ZOR_CHECK(1==_pSpecificSettRep->ReadAttr(mstrGridDisplay, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetGridVisuMode(int iMode, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  // WriteAttr takes an address, so the folded value needs a local of its own.
  int val = OnOff(iMode);
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrGridDisplay, &val))) return;
  // The write comes before the callback, so a listener that reads the option back while being
  // notified gets the new value.
  if (iNotify) GridModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetGridSnapMode() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return val;
  ZOR_CHECK(1==_pSpecificSettRep->ReadAttr(mstrGridSnapPt, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetGridSnapMode(int iMode, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  int val = OnOff(iMode);
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrGridSnapPt, &val))) return;
  // Snapping has its own callback, so a listener to grid changes alone does not hear of it.
  if (iNotify) SnapModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetDiagElts() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return val;
  ZOR_CHECK(1==_pSpecificSettRep->ReadAttr(mstrDiagElts, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetDiagElts(int iDiag, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  int val = OnOff(iDiag);
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrDiagElts, &val))) return;
  // The switch is stored in the specific repository, yet it is announced like the geometry options
  // of the shared one; the callback follows the kind of option, not the place where it is kept.
  if (iNotify) GeomUIModify();
}

// This option and the rest of the section live in the shared repository, so they still work when
// the specific one is missing.
int Zor2DBaseSketcherSettingsAdapt::GetCreateCenter() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrCreateCenter, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetCreateCenter(int iCreate, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iCreate);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrCreateCenter, &val))) return;
  if (iNotify) GeomUIModify();
}

// One of the four completion options that GetCreateConstraint tests. Its default of 1 means that
// with nothing stored the constraint flag is consulted.
int Zor2DBaseSketcherSettingsAdapt::GetPosSupports() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrCpltPosSupport, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetPosSupports(int iPos, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iPos);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrCpltPosSupport, &val))) return;
  // The four completion setters use the same callback as the constraint setter, and each of them
  // can change what GetCreateConstraint answers.
  if (iNotify) CpltModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetPosHorVertTo() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrCpltPosHorVertTo, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetPosHorVertTo(int iPos, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iPos);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrCpltPosHorVertTo, &val))) return;
  if (iNotify) CpltModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetDirHorVert() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrCpltDirHorVert, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetDirHorVert(int iDir, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iDir);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrCpltDirHorVert, &val))) return;
  if (iNotify) CpltModify();
}

// The one stored flag behind the perpendicular, parallel and tangent accessors further down.
int Zor2DBaseSketcherSettingsAdapt::GetDirParaPerpTan() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrCpltDirParPerpTan, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetDirParaPerpTan(int iDir, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iDir);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrCpltDirParPerpTan, &val))) return;
  if (iNotify) CpltModify();
}

// Constraints are created only when some completion is on: with all four off, the stored flag
// does not matter and is not read.
int Zor2DBaseSketcherSettingsAdapt::GetCreateConstraint() {
  int val = 0;
  // Evaluation stops at the first option that is on: when GetPosSupports answers 1, the other
  // three are not read. The calls are made on this object's getters, so overrides in a subclass
  // take part if these are virtual.
  if (!GetPosSupports() && !GetPosHorVertTo() && !GetDirHorVert() && !GetDirParaPerpTan())
    return val;
  // With the shared repository missing, the four getters above answer their default 1 and the test
  // lets control through; this check is then what yields 0.
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrCstCreation, &val));
  return val;
}

// The stored flag and the getter's answer can differ: writing 1 while the four completions are off
// stores 1, but GetCreateConstraint answers 0 until one of them is turned on.
void Zor2DBaseSketcherSettingsAdapt::SetCreateConstraint(int iCreate, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iCreate);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrCstCreation, &val))) return;
  if (iNotify) CpltModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetDragWithEndPts() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrDragWithEndPts, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetDragWithEndPts(int iDrag, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iDrag);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrDragWithEndPts, &val))) return;
  if (iNotify) GeomUIModify();
}

// Can answer 0, 1 or 2, unlike the on/off getters. A stored value is returned without a range
// test, since the limit is applied by the setter.
int Zor2DBaseSketcherSettingsAdapt::GetDragMode() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrDragMode, &val));
  return val;
}

// Modes 0, 1 and 2 exist; anything else falls back to mode 1.
void Zor2DBaseSketcherSettingsAdapt::SetDragMode(int iMode, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  // Both -1 and 3 are stored as 1. OnOff would not do here, because it would turn mode 2 into 1.
  int val = (iMode >= 0 && iMode <= 2) ? iMode : 1;
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrDragMode, &val))) return;
  if (iNotify) GeomUIModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetDragElts() {
  int val = 1;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrDragElts, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetDragElts(int iDrag, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iDrag);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrDragElts, &val))) return;
  if (iNotify) GeomUIModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetShowPosition() {
  // Off by default, whereas the drag and completion options start at 1.
  int val = 0;
  if (!ZOR_CHECK_PTR(_pSettRep)) return val;
  ZOR_CHECK(1==_pSettRep->ReadAttr(mstrShowPosition, &val));
  return val;
}

void Zor2DBaseSketcherSettingsAdapt::SetShowPosition(int iShow, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  int val = OnOff(iShow);
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrShowPosition, &val))) return;
  if (iNotify) CpltModify();
}

// ================================================================================================
// 4. per-scale grid options
// ================================================================================================
//
// A getter reads the five values over the per-scale defaults and does not test the result:
// whatever the repository leaves unread stays at its default. A setter changes only the entry
// of its scale: writing one value would replace the whole array and lose the other scales, so
// it reads the five values, replaces its entry and writes the five back.

double Zor2DBaseSketcherSettingsAdapt::GetGridPrimSpac(ZorCkeScale iScale) {
  // The scale is not looked at here: without a repository scale 2 also answers 100, although its
  // own default is 10000.
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return kDefaultSpacing[0];
  // The defaults go into a local array because the read overwrites it in place; scale 5 therefore
  // answers 0.01 as long as its entry is not filled by the read.
  double tab[kScaleCount] = {kDefaultSpacing[0], kDefaultSpacing[1], kDefaultSpacing[2],
                             kDefaultSpacing[3], kDefaultSpacing[4]};
  _pSpecificSettRep->ReadAttr(mstrGridHPrSpacing, tab, kScaleCount);
  return tab[ScaleIndex(iScale)];
}

// A spacing must be positive; anything else (zero, negative, not a number) gives the default.
void Zor2DBaseSketcherSettingsAdapt::SetGridPrimSpac(double iSpacing, int iNotify, ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  double gridSpacingH[kScaleCount] = {kDefaultSpacing[0], kDefaultSpacing[1], kDefaultSpacing[2], kDefaultSpacing[3], kDefaultSpacing[4]};
  // Must come before the entry is replaced, or the read would overwrite the new value. When
  // nothing is stored yet, the write below also stores the defaults of the other four scales.
  _pSpecificSettRep->ReadAttr(mstrGridHPrSpacing, gridSpacingH, kScaleCount);
  // The test is written as greater than zero so that a NaN, for which it is false, takes the
  // fallback too. That fallback is the first entry for each scale: -1 for scale 5 stores 100 at
  // index 4.
  gridSpacingH[ScaleIndex(iScale)] = iSpacing > 0.0 ? iSpacing : kDefaultSpacing[0];
  // The address of the whole array is passed, so the argument's type carries the five entries that
  // the read is told of by a count.
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrGridHPrSpacing, &gridSpacingH))) return;
  if (iNotify) GridModify();
}

// The vertical direction has its own key but the same defaults, so the two directions agree until
// one of them is stored.
double Zor2DBaseSketcherSettingsAdapt::GetGridVPrimSpac(ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return kDefaultSpacing[0];
  double tab[kScaleCount] = {kDefaultSpacing[0], kDefaultSpacing[1], kDefaultSpacing[2],
                             kDefaultSpacing[3], kDefaultSpacing[4]};
  _pSpecificSettRep->ReadAttr(mstrGridVPrSpacing, tab, kScaleCount);
  return tab[ScaleIndex(iScale)];
}

void Zor2DBaseSketcherSettingsAdapt::SetGridVPrimSpac(double iSpacing, int iNotify, ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  double gridSpacingV[kScaleCount] = {kDefaultSpacing[0], kDefaultSpacing[1], kDefaultSpacing[2], kDefaultSpacing[3], kDefaultSpacing[4]};
  _pSpecificSettRep->ReadAttr(mstrGridVPrSpacing, gridSpacingV, kScaleCount);
  // Same fallback as in the horizontal direction: 0 for scale 2 stores 100 at index 1.
  gridSpacingV[ScaleIndex(iScale)] = iSpacing > 0.0 ? iSpacing : kDefaultSpacing[0];
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrGridVPrSpacing, &gridSpacingV))) return;
  if (iNotify) GridModify();
}

int Zor2DBaseSketcherSettingsAdapt::GetGridSecStep(ZorCkeScale iScale) {
  // Unlike for the spacings, this answer equals the default of each scale, since all five are 10.
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return kDefaultSecStep;
  int tab[kScaleCount] = {kDefaultSecStep, kDefaultSecStep, kDefaultSecStep, kDefaultSecStep,
                          kDefaultSecStep};
  _pSpecificSettRep->ReadAttr(mstrGridHSecStep, tab, kScaleCount);
  return tab[ScaleIndex(iScale)];
}

void Zor2DBaseSketcherSettingsAdapt::SetGridSecStep(int iStep, int iNotify, ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  int gridStepH[kScaleCount] = {kDefaultSecStep, kDefaultSecStep, kDefaultSecStep, kDefaultSecStep, kDefaultSecStep};
  _pSpecificSettRep->ReadAttr(mstrGridHSecStep, gridStepH, kScaleCount);
  // The smallest accepted step is 1; 0 and -3 are both stored as 10.
  gridStepH[ScaleIndex(iScale)] = iStep > 0 ? iStep : kDefaultSecStep;
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrGridHSecStep, &gridStepH))) return;
  if (iNotify) GridModify();
}

// Reads the vertical key alone, so a step set through SetGridSecStep does not show up here.
int Zor2DBaseSketcherSettingsAdapt::GetGridVSecStep(ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return kDefaultSecStep;
  int tab[kScaleCount] = {kDefaultSecStep, kDefaultSecStep, kDefaultSecStep, kDefaultSecStep,
                          kDefaultSecStep};
  _pSpecificSettRep->ReadAttr(mstrGridVSecStep, tab, kScaleCount);
  return tab[ScaleIndex(iScale)];
}

void Zor2DBaseSketcherSettingsAdapt::SetGridVSecStep(int iStep, int iNotify, ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  int gridStepV[kScaleCount] = {kDefaultSecStep, kDefaultSecStep, kDefaultSecStep, kDefaultSecStep, kDefaultSecStep};
  // The four entries of the other scales pass through this read and back into the repository
  // unchanged.
  _pSpecificSettRep->ReadAttr(mstrGridVSecStep, gridStepV, kScaleCount);
  gridStepV[ScaleIndex(iScale)] = iStep > 0 ? iStep : kDefaultSecStep;
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrGridVSecStep, &gridStepV))) return;
  if (iNotify) GridModify();
}

// An entry that the setter has not touched can answer 10, one that it has written answers 0 or 1.
// A comparison with 1 would therefore miss the default; the value is to be tested for nonzero.
int Zor2DBaseSketcherSettingsAdapt::GetAllowDistortions(ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return kAllowDistortionsWithoutRepository;
  int tab[kScaleCount] = {kDefaultAllowDistortions, kDefaultAllowDistortions,
                          kDefaultAllowDistortions, kDefaultAllowDistortions,
                          kDefaultAllowDistortions};
  _pSpecificSettRep->ReadAttr(mstrAllowDistortions, tab, kScaleCount);
  return tab[ScaleIndex(iScale)];
}

void Zor2DBaseSketcherSettingsAdapt::SetAllowDistortions(int iAllow, int iNotify, ZorCkeScale iScale) {
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  int allowDistortions[kScaleCount] = {kDefaultAllowDistortions, kDefaultAllowDistortions, kDefaultAllowDistortions, kDefaultAllowDistortions, kDefaultAllowDistortions};
  _pSpecificSettRep->ReadAttr(mstrAllowDistortions, allowDistortions, kScaleCount);
  // Only this entry is folded to 0 or 1. Turning scale 2 off while nothing is stored writes 10, 0,
  // 10, 10, 10, so the other scales still count as allowed.
  allowDistortions[ScaleIndex(iScale)] = OnOff(iAllow);
  if (!ZOR_CHECK(1==_pSpecificSettRep->WriteAttr(mstrAllowDistortions, &allowDistortions)))
    return;
  if (iNotify) GridModify();
}

// ================================================================================================
// 5. colours
// ================================================================================================
//
// Stored as three unsigned values, red, green, blue. The outputs get the defaults first and are
// overwritten only by a complete read.

void Zor2DBaseSketcherSettingsAdapt::GetColorConstructElts(unsigned int* iRed, unsigned int* iGreen,
                                                           unsigned int* iBlue) {
  // A single null output ends the call before anything is written, so the caller's other two
  // variables keep their content.
  if (!ZOR_CHECK(iRed && iGreen && iBlue)) return;
  *iRed = 140;
  *iGreen = 140;
  *iBlue = 140;
  // The outputs already hold 140, 140, 140, which is what the caller gets from this return.
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  // The read goes into a local array so that an incomplete one never reaches the outputs: if two
  // of the three values came back, the check below would fail and the caller would keep the whole
  // default instead of a mixture.
  unsigned int tab[3] = {*iRed, *iGreen, *iBlue};
  if (!ZOR_CHECK(3==_pSettRep->ReadAttr(mstrColorConstructElts, tab, 3))) return;
  *iRed = tab[0];
  *iGreen = tab[1];
  *iBlue = tab[2];
}

// The components are stored as given; nothing here limits them to 255.
void Zor2DBaseSketcherSettingsAdapt::SetColorConstructElts(unsigned int iRed, unsigned int iGreen,
                                                           unsigned int iBlue, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  unsigned int tab[3] = {iRed, iGreen, iBlue};
  // A successful write is reported as 1 even for three values, whereas a complete read of a colour
  // is reported as 3; the two checks are not interchangeable.
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrColorConstructElts, tab, 3))) return;
  if (iNotify) GeomUIModify();
}

// Works like the construction colour, with 67, 102, 85 left in the outputs when the repository is
// missing or the read is incomplete.
void Zor2DBaseSketcherSettingsAdapt::GetColorSmartPick(unsigned int* iRed, unsigned int* iGreen,
                                                       unsigned int* iBlue) {
  if (!ZOR_CHECK(iRed && iGreen && iBlue)) return;
  *iRed = 67;
  *iGreen = 102;
  *iBlue = 85;
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  unsigned int tab[3] = {*iRed, *iGreen, *iBlue};
  if (!ZOR_CHECK(3==_pSettRep->ReadAttr(mstrColorSmartPick, tab, 3))) return;
  *iRed = tab[0];
  *iGreen = tab[1];
  *iBlue = tab[2];
}

// Stores the three values under one key, so a colour is replaced as a whole and never one
// component at a time.
void Zor2DBaseSketcherSettingsAdapt::SetColorSmartPick(unsigned int iRed, unsigned int iGreen,
                                                       unsigned int iBlue, int iNotify) {
  if (!ZOR_CHECK_PTR(_pSettRep)) return;
  unsigned int tab[3] = {iRed, iGreen, iBlue};
  if (!ZOR_CHECK(1==_pSettRep->WriteAttr(mstrColorSmartPick, tab, 3))) return;
  if (iNotify) GeomUIModify();
}

// The subclass is asked on every call, whatever the kind: it may rely on seeing each request.
// The four known kinds then override its answer with their own default and stored colour.
void Zor2DBaseSketcherSettingsAdapt::GetColorDiagElts(Zor2DCstDiag iKind, unsigned int* iRed,
                                                      unsigned int* iGreen, unsigned int* iBlue) {
  if (!ZOR_CHECK(iRed && iGreen && iBlue)) return;
  // The call receives two of the outputs, but whatever it may leave in them is replaced by GetRGB
  // below; only its return value can reach the caller.
  unsigned int color = GetDefaultDiagColor(iKind, iRed, iGreen);
  // Stays null for a kind without a key, which is how the code after the switch knows that there
  // is nothing to read.
  const char* pName = nullptr;
  switch (iKind) {
    case Zor2DCstDiagOverDefined:
      // Replaces the subclass's colour with 0xFF00FF, which GetRGB then splits back into 255, 0,
      // 255.
      SetRGB(&color, 255, 0, 255);
      pName = mstrColorDiagOverDefinedElts;
      break;
    case Zor2DCstDiagNotConsistent:
      SetRGB(&color, 255, 0, 0);
      pName = mstrColorDiagNotConsistentElts;
      break;
    case Zor2DCstDiagNotChanged:
      SetRGB(&color, 128, 0, 0);
      pName = mstrColorDiagNotChangedElts;
      break;
    case Zor2DCstDiagWellDefined:
      SetRGB(&color, 0, 255, 0);
      pName = mstrColorDiagWellDefinedElts;
      break;
    default:
      break;
  }
  // From here on the outputs hold a complete default, so each return below leaves a usable colour:
  // the subclass's for an unknown kind, the built-in one for a known kind.
  GetRGB(color, iRed, iGreen, iBlue);
  if (!pName) return;
  if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
  unsigned int tab[3] = {*iRed, *iGreen, *iBlue};
  // The key was chosen by the switch, so one read serves the four kinds; a result other than 3
  // keeps the default.
  if (!ZOR_CHECK(3==_pSpecificSettRep->ReadAttr(pName, tab, 3))) return;
  *iRed = tab[0];
  *iGreen = tab[1];
  *iBlue = tab[2];
}

// A kind without a key stores nothing, yet the notification still goes out when asked for.
void Zor2DBaseSketcherSettingsAdapt::SetColorDiagElts(Zor2DCstDiag iKind, unsigned int iRed,
                                                      unsigned int iGreen, unsigned int iBlue,
                                                      int iNotify) {
  // The range test relies on the four known kinds being consecutive in the enumeration, from
  // over-defined to well-defined. A new kind placed between them would pass it and be stored by
  // the switch's last branch under the well-defined key.
  const bool hasKey = iKind >= Zor2DCstDiagOverDefined && iKind <= Zor2DCstDiagWellDefined;
  if (hasKey) {
    // The pointer is tested inside the branch, so a kind without a key reaches the notification
    // even when the specific repository is missing.
    if (!ZOR_CHECK_PTR(_pSpecificSettRep)) return;
    unsigned int tab[3] = {iRed, iGreen, iBlue};
    switch (iKind) {
      case Zor2DCstDiagOverDefined:
        // Each case names its key in the checked expression itself, so a failure report shows
        // which colour could not be written.
        if (!ZOR_CHECK(1 ==_pSpecificSettRep->WriteAttr(mstrColorDiagOverDefinedElts, tab, 3)))
          return;
        break;
      case Zor2DCstDiagNotConsistent:
        if (!ZOR_CHECK(1 ==_pSpecificSettRep->WriteAttr(mstrColorDiagNotConsistentElts, tab, 3)))
          return;
        break;
      case Zor2DCstDiagNotChanged:
        if (!ZOR_CHECK(1 ==_pSpecificSettRep->WriteAttr(mstrColorDiagNotChangedElts, tab, 3)))
          return;
        break;
      // The range test above leaves only the well-defined kind for this branch.
      default:
        if (!ZOR_CHECK(1 ==_pSpecificSettRep->WriteAttr(mstrColorDiagWellDefinedElts, tab, 3)))
          return;
        break;
    }
  }
  if (iNotify) GeomUIModify();
}

// clang-format on

// ================================================================================================
// 6. forwarding and fixed answers
// ================================================================================================

// The three directions share one option; through the virtual table, so a subclass's override of
// the shared option applies to all of them.
int Zor2DBaseSketcherSettingsAdapt::GetDirPerpend() {
  return GetDirParaPerpTan();
}
int Zor2DBaseSketcherSettingsAdapt::GetDirParallel() {
  return GetDirParaPerpTan();
}
int Zor2DBaseSketcherSettingsAdapt::GetDirTangent() {
  return GetDirParaPerpTan();
}
// Sets all three directions at once: after a successful SetDirPerpend(0, 0), GetDirParallel and
// GetDirTangent answer 0 as well.
void Zor2DBaseSketcherSettingsAdapt::SetDirPerpend(int iDir, int iNotify) {
  SetDirParaPerpTan(iDir, iNotify);
}
void Zor2DBaseSketcherSettingsAdapt::SetDirParallel(int iDir, int iNotify) {
  SetDirParaPerpTan(iDir, iNotify);
}
void Zor2DBaseSketcherSettingsAdapt::SetDirTangent(int iDir, int iNotify) {
  SetDirParaPerpTan(iDir, iNotify);
}

// Validation follows creation: the drafting sketcher has no separate option for it.
int Zor2DBaseSketcherSettingsAdapt::GetValidateConstraint() {
  // Validation is therefore also answered 0 when the four completion options are off, whatever
  // flag is stored.
  return GetCreateConstraint();
}
// Writes the creation flag itself, so turning validation off turns creation off too, and the later
// of the two setters decides both.
void Zor2DBaseSketcherSettingsAdapt::SetValidateConstraint(int iValidate, int iNotify) {
  SetCreateConstraint(iValidate, iNotify);
}

// Options the drafting sketcher does not offer: a fixed answer, and setters that store nothing.
int Zor2DBaseSketcherSettingsAdapt::GetAnimate() {
  return 1;
}
int Zor2DBaseSketcherSettingsAdapt::GetShowPositionOnCursor() {
  return 1;
}
int Zor2DBaseSketcherSettingsAdapt::GetViewNormalTo() {
  return 1;
}
int Zor2DBaseSketcherSettingsAdapt::GetGridGroundMode() {
  return 0;
}
// The outputs are left untouched, so a caller has to give its variables a value before the call.
void Zor2DBaseSketcherSettingsAdapt::GetColorIsolatedElts(unsigned int*, unsigned int*,
                                                          unsigned int*) {}
void Zor2DBaseSketcherSettingsAdapt::GetColorProtectedElts(unsigned int*, unsigned int*,
                                                           unsigned int*) {}
// The notify flag is ignored along with the value: nothing changes, so no callback is dispatched.
void Zor2DBaseSketcherSettingsAdapt::SetAnimate(int, int) {}
void Zor2DBaseSketcherSettingsAdapt::SetShowPositionOnCursor(int, int) {}
void Zor2DBaseSketcherSettingsAdapt::SetViewNormalTo(int, int) {}
void Zor2DBaseSketcherSettingsAdapt::SetGridGroundMode(int, int) {}
void Zor2DBaseSketcherSettingsAdapt::SetColorIsolatedElts(unsigned int, unsigned int, unsigned int,
                                                          int) {}
void Zor2DBaseSketcherSettingsAdapt::SetColorProtectedElts(unsigned int, unsigned int, unsigned int,
                                                           int) {}

// Constraint types the drafting sketcher does not validate.
int Zor2DBaseSketcherSettingsAdapt::GetValidateCstType(Zor2DCstType iType) {
  // Type 4 answers 0 and type 3 answers 1. Types that are not listed count as validated, so a new
  // type that should be left out has to be added to the cases.
  switch (iType) {
    case 1:
    case 2:
    case 4:
    case 10:
    case 101:
    case 102:
    case 109:
    case 130:
      return 0;
    default:
      return 1;
  }
}

// ================================================================================================
// 7. notifications
// ================================================================================================

void Zor2DBaseSketcherSettingsAdapt::DispatchMultiModify() {
  // Passes this object both first and last with a null in between. The five methods below make the
  // same call and differ only in the event they name, which is what lets a listener subscribe to
  // one group of options.
  ZorCallbackManager::Instance().DispatchCallbacks(this, ZorSketcherSettings::MultiModification(),
                                                   nullptr, this);
}
// Sent for grid display, spacings, steps and distortions, but not for snapping.
void Zor2DBaseSketcherSettingsAdapt::GridModify() {
  ZorCallbackManager::Instance().DispatchCallbacks(this, ZorSketcherSettings::GridModification(),
                                                   nullptr, this);
}
// Sent for diagnosis, centre creation, the drag options and the three colour setters that store a
// value.
void Zor2DBaseSketcherSettingsAdapt::GeomUIModify() {
  ZorCallbackManager::Instance().DispatchCallbacks(this, ZorSketcherSettings::GeomUIModification(),
                                                   nullptr, this);
}
// Sent by SetGridSnapMode alone among the setters here.
void Zor2DBaseSketcherSettingsAdapt::SnapModify() {
  ZorCallbackManager::Instance().DispatchCallbacks(this, ZorSketcherSettings::SnapModification(),
                                                   nullptr, this);
}
void Zor2DBaseSketcherSettingsAdapt::Visu3DUIModify() {
  ZorCallbackManager::Instance().DispatchCallbacks(
      this, ZorSketcherSettings::Visu3DUIModification(), nullptr, this);
}
// Sent for the completion options, constraint creation and the position display, and through
// forwarding also for the three directions and validation.
void Zor2DBaseSketcherSettingsAdapt::CpltModify() {
  ZorCallbackManager::Instance().DispatchCallbacks(this, ZorSketcherSettings::CpltModification(),
                                                   nullptr, this);
}

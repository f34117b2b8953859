#pragma once

// The drafting sketcher settings: serves the sketcher's grid, snap, constraint-completion, drag
// and colour options from two system setting repositories, writes changes through at once and
// notifies the sketcher's listeners when asked to.
//
// Abstract: a concrete subclass in the host assigns _pSettRep and _pSpecificSettRep and answers
// GetDefaultDiagColor. Listeners subscribe with ZorCallbackManager on the adapter itself.

#include "ZorDbsDialogExport.h"
#include "ZorSketcherSettings.h"

class ZorSysSettingRepository;

class ZOR_DBS_EXPORT Zor2DBaseSketcherSettingsAdapt : public ZorSketcherSettings {
  ZorDeclareClass;

 public:
  // The class is abstract: there is nothing to create.
  static ZorBaseUnknown* CreateItself();

  ~Zor2DBaseSketcherSettingsAdapt() override;

  // ---- ZorSketcherSettings ---------------------------------------------------------------------

  // Saves the shared repository, then the specific one; E_FAIL at the first failure.
  HRESULT SaveRepository() override;

  int GetGridVisuMode() override;
  int GetGridGroundMode() override;
  int GetGridSnapMode() override;
  double GetGridPrimSpac(ZorCkeScale iScale) override;
  int GetGridSecStep(ZorCkeScale iScale) override;
  int GetAllowDistortions(ZorCkeScale iScale) override;
  double GetGridVPrimSpac(ZorCkeScale iScale) override;
  int GetGridVSecStep(ZorCkeScale iScale) override;
  int GetAnimate() override;
  int GetCreateCenter() override;
  int GetPosSupports() override;
  int GetPosHorVertTo() override;
  int GetDirHorVert() override;
  int GetDirParaPerpTan() override;
  int GetDirPerpend() override;
  int GetDirParallel() override;
  int GetDirTangent() override;
  int GetCreateConstraint() override;
  int GetValidateConstraint() override;
  int GetValidateCstType(Zor2DCstType iType) override;
  int GetDragWithEndPts() override;
  int GetDragMode() override;
  int GetDragElts() override;
  int GetDiagElts() override;
  void GetColorDiagElts(Zor2DCstDiag iKind, unsigned int* iRed, unsigned int* iGreen,
                        unsigned int* iBlue) override;
  void GetColorIsolatedElts(unsigned int* iRed, unsigned int* iGreen, unsigned int* iBlue) override;
  void GetColorProtectedElts(unsigned int* iRed, unsigned int* iGreen,
                             unsigned int* iBlue) override;
  void GetColorConstructElts(unsigned int* iRed, unsigned int* iGreen,
                             unsigned int* iBlue) override;
  void GetColorSmartPick(unsigned int* iRed, unsigned int* iGreen, unsigned int* iBlue) override;
  int GetShowPosition() override;
  int GetShowPositionOnCursor() override;

  void SetGridVisuMode(int iMode, int iNotify) override;
  void SetGridGroundMode(int iMode, int iNotify) override;
  void SetGridSnapMode(int iMode, int iNotify) override;
  void SetGridPrimSpac(double iSpacing, int iNotify, ZorCkeScale iScale) override;
  void SetGridSecStep(int iStep, int iNotify, ZorCkeScale iScale) override;
  void SetAllowDistortions(int iAllow, int iNotify, ZorCkeScale iScale) override;
  void SetGridVPrimSpac(double iSpacing, int iNotify, ZorCkeScale iScale) override;
  void SetGridVSecStep(int iStep, int iNotify, ZorCkeScale iScale) override;
  void SetAnimate(int iAnimate, int iNotify) override;
  void SetCreateCenter(int iCreate, int iNotify) override;
  void SetPosSupports(int iPos, int iNotify) override;
  void SetPosHorVertTo(int iPos, int iNotify) override;
  void SetDirHorVert(int iDir, int iNotify) override;
  void SetDirParaPerpTan(int iDir, int iNotify) override;
  void SetDirPerpend(int iDir, int iNotify) override;
  void SetDirParallel(int iDir, int iNotify) override;
  void SetDirTangent(int iDir, int iNotify) override;
  void SetCreateConstraint(int iCreate, int iNotify) override;
  void SetValidateConstraint(int iValidate, int iNotify) override;
  void SetDragWithEndPts(int iDrag, int iNotify) override;
  void SetDragMode(int iMode, int iNotify) override;
  void SetDragElts(int iDrag, int iNotify) override;
  void SetDiagElts(int iDiag, int iNotify) override;
  void SetColorDiagElts(Zor2DCstDiag iKind, unsigned int iRed, unsigned int iGreen,
                        unsigned int iBlue, int iNotify) override;
  void SetColorIsolatedElts(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                            int iNotify) override;
  void SetColorProtectedElts(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                             int iNotify) override;
  void SetColorConstructElts(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                             int iNotify) override;
  void SetColorSmartPick(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                         int iNotify) override;
  void SetShowPosition(int iShow, int iNotify) override;
  void SetShowPositionOnCursor(int iShow, int iNotify) override;
  int GetViewNormalTo() override;
  void SetViewNormalTo(int iView, int iNotify) override;

  void DispatchMultiModify() override;
  void GridModify() override;
  void GeomUIModify() override;
  void SnapModify() override;
  void Visu3DUIModify() override;
  void CpltModify() override;

  // ---- for the subclass ------------------------------------------------------------------------

  // The packed colour 0xRRGGBB of a diagnostic kind without a colour of its own. Called by
  // GetColorDiagElts on every call, before the kind is looked at, with that call's kind and its
  // red and green outputs.
  virtual unsigned int GetDefaultDiagColor(Zor2DCstDiag iKind, unsigned int* iRed,
                                           unsigned int* iGreen) = 0;

 protected:
  Zor2DBaseSketcherSettingsAdapt();

  ZorSysSettingRepository* _pSettRep;          // shared sketcher options; the subclass's, not owned
  ZorSysSettingRepository* _pSpecificSettRep;  // grid, snap, distortion, diagnostics; not owned

 private:
  // 0xRRGGBB into its components; nothing when an output is null.
  static void GetRGB(unsigned int iColor, unsigned int* oRed, unsigned int* oGreen,
                     unsigned int* oBlue);
  // The components into 0xRRGGBB, unmasked; nothing when the output is null.
  static void SetRGB(unsigned int* oColor, unsigned int iRed, unsigned int iGreen,
                     unsigned int iBlue);
};
ZorDeclareReferences(Zor2DBaseSketcherSettingsAdapt);

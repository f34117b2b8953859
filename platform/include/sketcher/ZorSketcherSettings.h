#pragma once

// What the 2D sketcher asks of its settings: grid, snap, constraint completion, drag and colour
// options, and the notifications that tell its listeners about changes. Listeners subscribe with
// ZorCallbackManager on the settings object itself, under the names below.
//
// This base answers every getter with the option's default and ignores every setter; a settings
// adapter overrides them to serve the options from its repositories. The order of the virtual
// operations is part of the contract with the sketcher: add new ones at the end only.

#include "ZorBaseUnknown.h"
#include "ZorCkeScale.h"
#include "ZorExport.h"
#include "ZorTypes.h"

// Diagnostic kinds of sketched elements; other values name kinds without a colour of their own.
typedef int Zor2DCstDiag;
enum : int {
  Zor2DCstDiagOverDefined = 1,
  Zor2DCstDiagNotConsistent = 2,
  Zor2DCstDiagNotChanged = 3,
  Zor2DCstDiagWellDefined = 4
};

// Constraint types, by number.
typedef int Zor2DCstType;

class ZOR_EXPORT ZorSketcherSettings : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // The notification names, one function each.
  static const char* GridModification();
  static const char* SnapModification();
  static const char* CpltModification();
  static const char* GeomUIModification();
  static const char* Visu3DUIModification();
  static const char* MultiModification();

  ~ZorSketcherSettings() override;

  // Saves the repositories the options live in; E_NOTIMPL in this base, which stores nothing.
  virtual HRESULT SaveRepository();

  // ---- getters -------------------------------------------------------------------------------
  // Each answers its option; this base answers the option's default.
  virtual int GetGridVisuMode();
  virtual int GetGridGroundMode();
  virtual int GetGridSnapMode();
  virtual int GetGridAdaptativeMode();
  virtual double GetGridPrimSpac(ZorCkeScale iScale);
  virtual int GetGridSecStep(ZorCkeScale iScale);
  virtual int GetAllowDistortions(ZorCkeScale iScale);
  virtual double GetGridVPrimSpac(ZorCkeScale iScale);
  virtual int GetGridVSecStep(ZorCkeScale iScale);
  virtual int GetAnimate();
  virtual int GetCreateCenter();
  virtual int GetPosSupports();
  virtual int GetPosHorVertTo();
  virtual int GetDirHorVert();
  virtual int GetDirParaPerpTan();
  virtual int GetDirPerpend();
  virtual int GetDirParallel();
  virtual int GetDirTangent();
  virtual int GetCreateConstraint();
  virtual int GetValidateConstraint();
  virtual int GetValidateCstType(Zor2DCstType iType);
  virtual int GetDragWithEndPts();
  virtual int GetDragMode();
  virtual int GetDragElts();
  virtual int GetDiagElts();
  virtual void GetColorDiagElts(Zor2DCstDiag iKind, unsigned int* iRed, unsigned int* iGreen,
                                unsigned int* iBlue);
  virtual void GetColorIsolatedElts(unsigned int* iRed, unsigned int* iGreen, unsigned int* iBlue);
  virtual void GetColorProtectedElts(unsigned int* iRed, unsigned int* iGreen, unsigned int* iBlue);
  virtual void GetColorConstructElts(unsigned int* iRed, unsigned int* iGreen, unsigned int* iBlue);
  virtual void GetColorSmartPick(unsigned int* iRed, unsigned int* iGreen, unsigned int* iBlue);
  virtual int GetShowPosition();
  virtual int GetShowPositionOnCursor();

  // ---- setters: the value, then the notify flag, then the scale of per-scale options ---------
  // Each stores its option and, with iNotify, tells the listeners; this base ignores them.
  virtual void SetGridVisuMode(int iMode, int iNotify);
  virtual void SetGridGroundMode(int iMode, int iNotify);
  virtual void SetGridSnapMode(int iMode, int iNotify);
  virtual void SetGridPrimSpac(double iSpacing, int iNotify, ZorCkeScale iScale);
  virtual void SetGridSecStep(int iStep, int iNotify, ZorCkeScale iScale);
  virtual void SetAllowDistortions(int iAllow, int iNotify, ZorCkeScale iScale);
  virtual void SetGridVPrimSpac(double iSpacing, int iNotify, ZorCkeScale iScale);
  virtual void SetGridVSecStep(int iStep, int iNotify, ZorCkeScale iScale);
  virtual void SetAnimate(int iAnimate, int iNotify);
  virtual void SetCreateCenter(int iCreate, int iNotify);
  virtual void SetPosSupports(int iPos, int iNotify);
  virtual void SetPosHorVertTo(int iPos, int iNotify);
  virtual void SetDirHorVert(int iDir, int iNotify);
  virtual void SetDirParaPerpTan(int iDir, int iNotify);
  virtual void SetDirPerpend(int iDir, int iNotify);
  virtual void SetDirParallel(int iDir, int iNotify);
  virtual void SetDirTangent(int iDir, int iNotify);
  virtual void SetCreateConstraint(int iCreate, int iNotify);
  virtual void SetValidateConstraint(int iValidate, int iNotify);
  virtual void SetDragWithEndPts(int iDrag, int iNotify);
  virtual void SetDragMode(int iMode, int iNotify);
  virtual void SetDragElts(int iDrag, int iNotify);
  virtual void SetDiagElts(int iDiag, int iNotify);
  virtual void SetColorDiagElts(Zor2DCstDiag iKind, unsigned int iRed, unsigned int iGreen,
                                unsigned int iBlue, int iNotify);
  virtual void SetColorIsolatedElts(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                                    int iNotify);
  virtual void SetColorProtectedElts(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                                     int iNotify);
  virtual void SetColorConstructElts(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                                     int iNotify);
  virtual void SetColorSmartPick(unsigned int iRed, unsigned int iGreen, unsigned int iBlue,
                                 int iNotify);
  virtual void SetShowPosition(int iShow, int iNotify);
  virtual void SetShowPositionOnCursor(int iShow, int iNotify);
  virtual int GetViewNormalTo();
  virtual void SetViewNormalTo(int iView, int iNotify);

  // ---- notifications: each dispatches its name with this object as publisher and sender ------
  virtual void DispatchMultiModify();
  virtual void GridModify();
  virtual void GeomUIModify();
  virtual void SnapModify();
  virtual void Visu3DUIModify();
  virtual void CpltModify();

 protected:
  ZorSketcherSettings();
};
ZorDeclareReferences(ZorSketcherSettings);

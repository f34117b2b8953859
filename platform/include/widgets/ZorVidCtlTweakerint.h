#pragma once

// An integer tweaker: a control holding an int value kept within a minimum and a maximum.
//
// Introspection: "Value" ("int"); its setter clamps, compares, stores, then announces the change.

#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidCtlTweakerint : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlTweakerint();
  ~ZorVidCtlTweakerint() override;

  // The value, kept within the bounds.
  int GetValue() const { return _iValue; }
  // Clamped into [minimum, maximum].
  void SetValue(int iValue);
  // The bounds, each as SetRange gave them.
  int GetMinimum() const { return _iMinimum; }
  int GetMaximum() const { return _iMaximum; }
  // Refuses, with a report, a minimum above the maximum; the value is clamped into the new range.
  HRESULT SetRange(int iMinimum, int iMaximum);

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;

 private:
  int _iValue = 0;
  int _iMinimum;
  int _iMaximum;
};
ZorDeclareReferences(ZorVidCtlTweakerint);

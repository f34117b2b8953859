#pragma once

// A classic dialog: a window under a parent widget (the application's main window, or another
// dialog), shown or hidden through its visibility value.

#include "ZorExport.h"
#include "ZorString.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorDlgDialog : public ZorVidCtl {
  ZorDeclareClass;

 public:
  // What GetVisibility answers.
  enum Visibility { Hidden = 0, Shown = 2 };
  // The parent, when given, owns the dialog as a child.
  ZorDlgDialog(ZorVidCtl* ipParent, const ZorString& iName);
  ~ZorDlgDialog() override;

  // 0 hides the dialog; any other value shows it.
  void SetVisibility(int iVisibility);
  int GetVisibility() const { return _iVisibility; }

 private:
  int _iVisibility = Hidden;
};
ZorDeclareReferences(ZorDlgDialog);

#pragma once

// The render style preference command: it opens the view-mode dialog at the stored
// "RenderStyle", stores the mode chosen when the user accepts, and ends itself (and the dialog)
// on OK, Cancel or close.

#include "ZorCommand.h"
#include "ZorDbsDialogExport.h"
#include "ZorSYPEvent.h"
#include "ZorString.h"

class VisViewModeDlg;

class ZOR_DBS_EXPORT ZorDbsPrefRenderStyleManager : public ZorCommand {
  ZorDeclareClass;

 public:
  // Builds everything at once.
  explicit ZorDbsPrefRenderStyleManager(const ZorString& iRepName);
  ~ZorDbsPrefRenderStyleManager() override;

  // Opens the view-mode dialog at the stored style and routes its buttons to the handlers below.
  void Build();
  // OK: stores the chosen mode as "RenderStyle", then ends the command and the dialog.
  void CBOnOk(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  // Cancel or close: ends the command and the dialog, storing nothing.
  void CBOnClose(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // Not counted; null once ended or when it could not be made.
  VisViewModeDlg* GetDialog() const;

 private:
  void End();
  ZorWeakRef<ZorBaseUnknown> _pDialog;  // a VisViewModeDlg that ends itself with the manager
  ZorString _sRepName;
};
ZorDeclareReferences(ZorDbsPrefRenderStyleManager);

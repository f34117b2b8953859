#pragma once

// The PLM object chooser: a command that shows the objects of the PLM store within a scope (the
// knowledge types and attribute values its caller sets), lets the user pick some and ends with
// an OK or a Cancel notification on its command.
//
//   run mode 2  starts: opens the store (ZorPLMStore::DefaultLocation) and shows the first page
//               of the scope's objects. A store that is missing, damaged or unreachable is
//               reported, the chooser shows no object and Problem() says why.
//   run mode 4  ends: the chooser hides and lets the store go.
//
// While it runs the chooser shows a modal dialog, "PLMObjectChooserDialog": a line saying what is
// shown (or why nothing is), and a list of the shown objects, "alias  (unique key)", of which the
// user selects some; OK accepts the selected rows, Cancel and the window's close button cancel.
// Each row also says the object's maturity and, when the caller would refuse it, why, so the
// user sees that before picking it.
// The same is offered in code, for hosts and tests: ShownObjects(), ShowPage(), SetSelection(),
// Accept() and Cancel(). Running() lists the choosers being shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorCallbackManager.h"
#include "ZorCkeServices.h"
#include "ZorCommand.h"
#include "ZorExport.h"
#include "ZorListVal.h"
#include "ZorPLMStore.h"
#include "ZorVidCtl.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlListView.h"
#include "ZorVidFraDialog.h"

// Options of the chooser's navigation; the mode selects how objects are opened once picked.
// How the chooser opens its navigation.
class ZOR_EXPORT ZorOskNavOpenParameters {
 public:
  // The navigation mode; stored only.
  void SetMode(int iMode) { _iMode = iMode; }
  int GetMode() const { return _iMode; }

 private:
  int _iMode = 0;
};

class ZOR_EXPORT ZorPLMChooserOKNotification : public ZorNotification {
  ZorDeclareClass;
};
class ZOR_EXPORT ZorPLMChooserCancelNotification : public ZorNotification {
  ZorDeclareClass;
};

// The chooser's command: its notifications are dispatched on it, each under its class name.
class ZOR_EXPORT ZorPLMChooserCommand : public ZorCommand {
  ZorDeclareClass;

 public:
  // What a notification callback receives: the command that sent it, the notification, the data
  // given with the callback.
  typedef std::function<void(ZorCommand* iFromCommand, ZorNotification* iNotification, void* iData)>
      Callback;

  explicit ZorPLMChooserCommand(const ZorString& iName);
  ~ZorPLMChooserCommand() override;

  // Calls iCallback each time ipFromCommand sends a notification of ipNotification's class, for
  // as long as ipSubscriber lives (a control, whose handlers are its own members).
  static ZorCallbackId AddAnalyseNotificationCB(ZorBaseUnknown* ipSubscriber,
                                                ZorCommand* ipFromCommand,
                                                ZorNotification* ipNotification, Callback iCallback,
                                                void* iData);
  // Sends ipNotification from this command; returns how many callbacks ran.
  int SendNotification(ZorNotification* ipNotification);
};
ZorDeclareReferences(ZorPLMChooserCommand);

class ZOR_EXPORT ZorPLMObjectChooser : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  // The objects shown on one page.
  static const int kPageSize = 50;
  // The codes of SetRunMode.
  enum RunMode { RunModeStart = 2, RunModeEnd = 4 };

  ZorPLMObjectChooser(ZorVidCtl* ipParentWindow, const ZorString& iName);
  ~ZorPLMObjectChooser() override;

  // The chooser's name, as its creator gave it.
  const ZorString& GetName() const { return _sName; }

  // The scope, each setter one part of it: the types, the attribute values, the navigation.
  // A null type in the list stands for a type that was not found and matches nothing.
  HRESULT SetObjectScopeFromType(const ZorListVal<ZorIType_var>& iTypes);
  HRESULT SetAttributesScope(const ZorListVal<ZorICkeParm*>& iAttributes);
  HRESULT SetNavigationParameters(const ZorOskNavOpenParameters& iParameters, int iOptionMask);
  // Selection modes the user may switch between; oCurrent receives the mode in force.
  HRESULT SetSelectionModes(const ZorListVal<int>& iModes, int& oCurrent);
  // The scope the setters above built: types, attributes and navigation.
  const ZorPLMScope& GetScope() const { return _scope; }

  // Not counted for the caller; alive as long as the chooser.
  HRESULT GetCommand(ZorCommand*& oCommand) const;
  // The notifications the command sends when the user accepts or cancels; each not counted.
  ZorNotification* GetOKNotification() const { return _spOK.Get(); }
  ZorNotification* GetCancelNotification() const { return _spCancel.Get(); }

  // Why the caller would refuse a shown object ("not released"), or "" for one it takes; asked
  // each time the rows are shown.
  using Refusal = std::function<std::string(const ZorPLMObjectRecord&)>;
  void SetRefusal(Refusal iRefusal) { _refusal = std::move(iRefusal); }
  // A shown object's row: "alias  (unique key), maturity IN_WORK", then ", refused: why".
  std::string RowText(const ZorPLMObjectRecord& iRecord) const;

  // 2 starts, 4 ends; any other code is refused with E_INVALIDARG.
  HRESULT SetRunMode(int iMode);
  // True between the start and the end of a run.
  bool IsRunning() const { return _bRunning; }

  // The picked objects, each a new ZorPLMObject with one reference for the caller.
  HRESULT GetSelectedObjects(ZorListVal<ZorBaseUnknown*>& oObjects) const;

  // The user's side: the objects shown now, one page of the matching ones.
  const std::vector<ZorPLMObjectRecord>& ShownObjects() const { return _lShown; }
  // Why the store could not be read, or empty.
  const std::string& Problem() const { return _sProblem; }
  // The position of the first shown object among the matching ones; ShowPage moves it.
  int GetPageOffset() const { return _iOffset; }
  // Shows the matching objects from that position on; E_FAIL when not running or for a negative
  // position.
  HRESULT ShowPage(int iOffset);
  // Indexes into ShownObjects(), in the order picked; E_INVALIDARG (nothing changed) for one out
  // of range.
  HRESULT SetSelection(const std::vector<int>& iIndexes);
  // Send OK or Cancel, each ending the run; E_FAIL when the chooser is not running.
  HRESULT Accept();
  HRESULT Cancel();

  // The choosers running now, in the order they started; not counted.
  static std::vector<ZorPLMObjectChooser*> Running();
  // The dialog while the chooser runs; not counted for the caller.
  ZorVidFraDialog* GetDialog() const { return _spDialog.Get(); }
  // The dialog's list of objects while the chooser runs; not counted.
  ZorVidCtlListView* GetListView() const { return _spList.Get(); }

 private:
  void Refresh();
  void ShowDialog();
  void CloseDialog();
  void CB_DialogAccepted(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_DialogRejected(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  ZorString _sName;
  ZorWeakRef<ZorVidCtl> _parentWindow;
  ZorPLMChooserCommand_var _spCommand;
  ZorNotification_var _spOK;
  ZorNotification_var _spCancel;
  ZorPLMScope _scope;
  std::unique_ptr<ZorPLMStore> _pStore;
  std::vector<ZorPLMObjectRecord> _lShown;
  std::vector<ZorPLMObjectRecord> _lSelected;
  std::string _sProblem;
  Refusal _refusal;
  int _iOffset = 0;
  bool _bRunning = false;
  ZorVidFraDialog_var _spDialog;
  ZorVidCtlListView_var _spList;
  ZorVidCtlLabel_var _spStatus;
  ZorVidMdlStandardList_var _spRows;
};
ZorDeclareReferences(ZorPLMObjectChooser);

// Makes object choosers.
class ZOR_EXPORT ZorIPLMChooserFactory : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorIPLMChooserFactory() override;
  // A new chooser with one reference for the caller.
  HRESULT CreatePLMChooser(ZorVidCtl* ipParentWindow, const ZorString& iName,
                           ZorPLMObjectChooser*& oChooser);
};
ZorDeclareReferences(ZorIPLMChooserFactory);

// The PLM user-interface services.
class ZOR_EXPORT ZorPLMUIBasicServices {
 public:
  // The chooser factory with one reference for the caller.
  static HRESULT GetPLMChooserFactory(ZorIPLMChooserFactory*& oFactory);
};

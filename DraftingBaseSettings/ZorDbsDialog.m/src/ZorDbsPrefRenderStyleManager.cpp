/*
 * Lets the user pick a render style in a dialog and stores it as "RenderStyle" in the repository
 * named at construction. The constructor builds the dialog at once and routes its events here: OK
 * writes the chosen mode and then ends, while reject and close end without writing. Ending
 * releases both the dialog and the manager, so the command must not be used after it.
 */
#include "ZorDbsPrefRenderStyleManager.h"

#include <cstdio>

#include "VisViewModeDlg.h"
#include "ZorDelayedRelease.h"
#include "ZorSysLogError.h"
#include "ZorSysSettingRepository.h"

ZorImplementClass(ZorDbsPrefRenderStyleManager, ZorCommand, "DraftingBaseSettings");

namespace {
// The classic assertion line of the error log.
void LogAssertion(int iLine) {
  char text[287];
  std::snprintf(text, sizeof text, ">> ASSERTION FAILED %.32s: %.40s [File: %.128s:%4d].<<\n",
                "ON POINTER ", "", __FILE__, iLine);
  ZorSysLogError(text);
}
}  // namespace

ZorDbsPrefRenderStyleManager::ZorDbsPrefRenderStyleManager(const ZorString& iRepName)
    : ZorCommand(nullptr, "ZorDbsPrefRenderStyleManager"), _sRepName(iRepName) {
  Build();
}

ZorDbsPrefRenderStyleManager::~ZorDbsPrefRenderStyleManager() {
  // A manager ended without OK or close still takes its dialog with it.
  if (VisViewModeDlg* dialog = GetDialog()) dialog->RequestDelayedDestruction();
}

VisViewModeDlg* ZorDbsPrefRenderStyleManager::GetDialog() const {
  return dynamic_cast<VisViewModeDlg*>(_pDialog.Get());
}

void ZorDbsPrefRenderStyleManager::Build() {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(_sRepName, 0);
  if (!rep) {
    LogAssertion(__LINE__);
    return;
  }
  // Stays 0, the style the dialog then opens with, if the read stores nothing.
  int renderStyle = 0;
  rep->ReadAttr("RenderStyle", &renderStyle, 1);
  // The dialog holds its creator's reference until the manager ends it.
  VisViewModeDlg* dialog = VisViewModeDlg::CreateWithoutAppearance(this, renderStyle);
  if (!dialog) {
    LogAssertion(__LINE__);
    return;
  }
  _pDialog = dialog;
  const struct {
    ZorSYPEvent* i_pEvent;
    void (ZorDbsPrefRenderStyleManager::*handler)(ZorBaseUnknown*, ZorSYPEventArgs*);
  } routes[] = {{ZorVidFraDialog::AcceptButtonClicked(), &ZorDbsPrefRenderStyleManager::CBOnOk},
                {ZorVidFraDialog::RejectButtonClicked(), &ZorDbsPrefRenderStyleManager::CBOnClose},
                {VisViewModeDlg::Closed(), &ZorDbsPrefRenderStyleManager::CBOnClose}};
  // A null event loses only its own route; the others are still connected.
  for (const auto& route : routes) {
    ZorSYPEvent* i_pEvent = route.i_pEvent;
    if (!ZOR_CHECK_PTR(i_pEvent)) continue;
    dialog->AddHandler(i_pEvent, ZorSYPEventHandler::Member(this, route.handler));
  }
}

void ZorDbsPrefRenderStyleManager::CBOnOk(ZorBaseUnknown*, ZorSYPEventArgs*) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(_sRepName, 0);
  VisViewModeDlg* dialog = GetDialog();
  if (!rep || !dialog) {
    LogAssertion(__LINE__);
    return;
  }
  // The mode must be read before End(), which drops the link to the dialog.
  int viewMode = dialog->GetViewMode();
  rep->WriteAttr("RenderStyle", &viewMode, 1);
  End();
}

// Serves both the reject button and the Closed event. Whichever arrives after End() finds no
// dialog and returns, so the manager's release is not requested twice.
void ZorDbsPrefRenderStyleManager::CBOnClose(ZorBaseUnknown*, ZorSYPEventArgs*) {
  if (!GetDialog()) {
    LogAssertion(__LINE__);
    return;
  }
  End();
}

void ZorDbsPrefRenderStyleManager::End() {
  // The dialog first, then the manager; both go at the next idle point.
  if (VisViewModeDlg* dialog = GetDialog()) dialog->RequestDelayedDestruction();
  // With the link cleared, the destructor finds no dialog and does not request its destruction
  // again.
  _pDialog = nullptr;
  ZorRequestDelayedRelease(this);
}

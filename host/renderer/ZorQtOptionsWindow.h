#pragma once

// The drafting options window: a view of its model (ZorOptionsModel), one tab per page, each
// page's components rendered by the Qt renderer. OK saves what the model saves; Cancel drops it.
//
// Beyond the pages themselves: a search field that keeps only the options whose label, key or
// tooltip matches and highlights them; a mark on each option whose value differs from its
// default or its administrator's value, with a reset beside it; lock tooltips that say who locked
// an option; a status line with the settings directory and the administrator levels in force.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorOptionsModel.h"
#include "ZorQtElidedLabel.h"
#include "ZorQtRenderer.h"
#include "ZorVidCtl.h"

class QDialogButtonBox;
class QGridLayout;
class QLabel;

class QLineEdit;
class QTabWidget;
class QToolButton;
class ZorQtSiteLevelWatch;

class ZorQtOptionsWindow : public QDialog {
 public:
  // One option of the model as the window shows it: its name, and the heading, mark and Reset the
  // window adds.
  struct Option : ZorOption {
    QString label;
    QPointer<QLabel> heading;  // a whole component's heading, beside it in the page's grid
    QPointer<QLabel> mark;
    QPointer<QToolButton> reset;
    QPointer<QLabel> refusal;  // beside the fields, while one holds a text that cannot be taken
  };

  // iLoadScripts initialises the module's script functions in the page scripts' world. iPages
  // are the window's pages (the shipped table unless a caller gives its own).
  explicit ZorQtOptionsWindow(std::function<bool(ES::World&)> iLoadScripts,
                              QWidget* ipParent = nullptr,
                              std::vector<ZorOptionsPage> iPages = ZorOptionsPages());
  ~ZorQtOptionsWindow() override;

  QStringList PageTitles() const;
  // By title, case aside; false when there is no such page.
  bool SelectPage(const QString& iTitle);
  QTabWidget* Tabs() const { return _pTabs; }
  QLineEdit* SearchField() const { return _pSearch; }
  // "No options match ..." while a search finds nothing.
  QLabel* NoMatchLine() const { return _pNoMatch; }
  ZorQtElidedLabel* StatusLine() const { return _pStatus; }
  ZorQtSiteLevelWatch* SiteLevelWatch() const { return _pSiteLevelWatch; }
  ZorQtRenderer& Renderer() { return _renderer; }
  const std::vector<Option>& Options() const { return _options; }
  // The option whose keys begin with iKey, or null.
  const Option* FindOption(const std::string& iKey) const;
  // The component of a page by class name, or null.
  ZorVidCtl* Component(const std::string& iClassName) const;

  // Keeps the options that match (label, key or tooltip) and highlights them; empty shows all.
  void SetSearch(const QString& iText);
  // Brings marks, lock tooltips and values back in line with the repositories now.
  void Refresh();
  // What a press of Reset beside the option does.
  void ResetOption(const Option& iOption);

  ZorOptionsModel& Model() { return *_pModel; }
  QDialogButtonBox* Buttons() const { return _pButtons; }

  // Saves what OK saves and stays open; false (and says so) when a field holds a text that cannot
  // be taken, which is then shown, or when a repository could not be saved.
  bool Apply();
  // Every option of the page in view back to its administrator's value or default.
  void RestoreDefaults();

  // QDialog: OK saves every repository the pages bound or changed; Cancel restores what they
  // changed.
  void accept() override;
  void reject() override;
  // Keeps the window's size, position and page for the next time, however it closes.
  void done(int iResult) override;

 protected:
  // QWidget: Enter commits the field typed in; it does not press OK and close the window.
  void keyPressEvent(QKeyEvent* ipEvent) override;
  bool eventFilter(QObject* ipWatched, QEvent* ipEvent) override;

 private:
  void BuildPage(int iIndex);
  void Decorate(Option& ioOption, QGridLayout* ipGrid = nullptr, int iRow = 0);
  void BoldenGroupHeadings(ZorVidCtl& iComponent);
  void ScheduleRefresh();
  void PlaceAsLastClosed();
  void GiveMnemonics();
  void OrderTabs();
  void Describe(Option& ioOption);
  void WatchRefusals(size_t iOption);
  void ShowRefusal(size_t iOption);
  bool SayRefused();

  ZorQtRenderer _renderer;
  std::unique_ptr<ZorOptionsModel> _pModel;
  std::vector<Option> _options;
  std::vector<int> _callbacks;
  std::vector<QMetaObject::Connection> _watches;
  ZorBaseUnknown_var _spAnchor;  // receiver of the callbacks this window adds
  QTabWidget* _pTabs = nullptr;  // owned by the window, as every widget below
  QLineEdit* _pSearch = nullptr;
  ZorQtElidedLabel* _pStatus = nullptr;
  QLabel* _pNoMatch = nullptr;
  QPointer<QWidget> _pFocusRing;  // moves among the pages' widgets with the focus
  QDialogButtonBox* _pButtons = nullptr;
  ZorQtSiteLevelWatch* _pSiteLevelWatch = nullptr;
  bool _refreshPending = false;
  int _pageInView = 0;  // the page last chosen, by a click, a key or SelectPage
  bool _searchMovesPage = false;
  QString _search;
  // A group heading of a component's grid and the rows it heads.
  struct Group {
    ZorWeakRef<ZorVidCtl> heading;
    const ZorVidCtl* grid;  // the component's grid; not owned
    int firstRow, lastRow;
  };
  std::vector<Group> _groups;
};

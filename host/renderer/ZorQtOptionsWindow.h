#pragma once

// The drafting options window: one tab per page, each page built from the module's components by
// class name (with their style sheets) or from a style sheet driven by a page script, all bound
// to the settings repositories. OK saves what the pages changed; Cancel drops it.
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
#include "ZorQtRenderer.h"
#include "ZorVidCtl.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class ZorSettingRepository;
namespace ES {
class World;
}

// The pages of the window, in tab order: components by class name, or a style sheet with its
// page script. A page whose classes are not registered shows that it is not available.
struct ZorOptionsPage {
  const char* title;
  std::vector<const char*> classes;
  const char* styleSheet;  // with script: the page's own sheet, style "Default"
  const char* script;      // a page script under scripts/, or null
  // A heading over each component, in the order of classes, where a page holds several that
  // look alike (the choosers); none when empty.
  std::vector<const char*> headings = {};
};
const std::vector<ZorOptionsPage>& ZorOptionsPages();

class ZorQtOptionsWindow : public QDialog {
 public:
  // One option as the window found it on a page: its grid row and, for options behind a lock
  // button, its repository and keys.
  struct Option {
    int page = 0;
    QString label;
    ZorWeakRef<ZorVidCtl> labelWidget;
    std::vector<ZorWeakRef<ZorVidCtl>> widgets;   // the row's widgets, label included
    ZorWeakRef<ZorVidCtl> lock;                   // the row's lock button, if any
    ZorSettingRepository* pRepository = nullptr;  // repositories live for the process
    std::vector<std::string> keys;
    char code = 0;  // the lock code the lock button last folded
    QPointer<QLabel> mark;
    QPointer<QToolButton> reset;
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
  QLabel* StatusLine() const { return _pStatus; }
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

  // QDialog: OK saves every repository the pages edit; Cancel restores what they changed.
  void accept() override;
  void reject() override;

 protected:
  // QWidget: Enter commits the field typed in; it does not press OK and close the window.
  void keyPressEvent(QKeyEvent* ipEvent) override;

 private:
  void BuildPage(int iIndex, const ZorOptionsPage& iPage);
  void FindOptions(int iPage, ZorVidCtl& iComponent, ZorVidCtl& iTree);
  void Decorate(Option& ioOption);
  void ScheduleRefresh();
  void Subscribe(ZorSettingRepository* ipRepository);
  QString StatusText() const;
  // The page script's side: page state to the script and back.
  bool RunPageScript(ZorVidCtl& iRoot, const std::string& iCall);

  ZorQtRenderer _renderer;
  std::function<bool(ES::World&)> _loadScripts;
  std::vector<ZorOptionsPage> _pages;
  std::unique_ptr<ES::World> _pWorld;
  std::vector<ZorVidCtl_var> _components;
  std::vector<const char*> _componentClasses;
  std::vector<Option> _options;
  std::vector<ZorSettingRepository*> _repositories;
  std::vector<int> _callbacks;
  ZorBaseUnknown_var _spAnchor;  // receiver of the handlers and callbacks this window adds
  QTabWidget* _pTabs = nullptr;  // owned by the window, as every widget below
  QLineEdit* _pSearch = nullptr;
  QLabel* _pStatus = nullptr;
  bool _refreshPending = false;
  bool _applyingScript = false;
  QString _search;
};

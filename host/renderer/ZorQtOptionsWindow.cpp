// The drafting options window.
//
//   1. The pages table
//   2. Building the window and its pages
//   3. Finding the options of a page, decorating them
//   4. Search, marks, lock tooltips, reset
//   5. Page scripts
//   6. OK and Cancel

#include "ZorQtOptionsWindow.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "ES/ESWorld.h"
#include "ZorCallbackManager.h"
#include "ZorClassDictionary.h"
#include "ZorResources.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSettingRepository.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidLayGrid.h"
#include "ZorVidMdlStandardList.h"

// ---- 1. the pages table -----------------------------------------------------------------------

const std::vector<ZorOptionsPage>& ZorOptionsPages() {
  static const std::vector<ZorOptionsPage> pages = {
      {"Legend table", {"ZorDrwLegendTableLayoutVID"}, nullptr, nullptr},
      {"Drafting", {}, "DraftingOptionsPage.sypstyle", "DraftingOptionsPage.js"},
      {"Tables", {"ZorDbsCustomListsUsedToSortTablesButtonVID"}, nullptr, nullptr},
      {"Standards",
       {"ZorDftTemplateStandardsVID", "ZorVusSheetPLMStandardsVID", "ZorDifWemStandardsVID"},
       nullptr,
       nullptr,
       {"Drafting standard", "Sheet standard", "3D annotation standard"}},
      {"Sheet templates",
       {"ZorDrwFrameTemplateVID", "ZorDrwTitleBlockTemplateVID", "ZorDrwRevisionTableTemplateVID"},
       nullptr,
       nullptr,
       {"Frame template", "Title block template", "Revision table template"}},
      {"Display", {"ZorHostRenderStyleFlyoutVID"}, nullptr, nullptr},
  };
  return pages;
}

namespace {

QString LockToolTip(char iCode) {
  const int level = ZorSettingEnvironment::GetAdminLevel();
  switch (iCode) {
    case 'R':
      return "Locked by an administrator of a level above yours: you cannot change it";
    case 'O':
      return QString(
                 "Locked by you (administrator level %1): the levels below cannot change "
                 "it. Click to unlock")
          .arg(level);
    case 'V':
      return QString("Not locked. Click to lock it for the levels below yours (level %1)")
          .arg(level);
    case 'r':
      return "Locked by an administrator: you cannot change it";
    case 'o':
      return "Not locked: an administrator set its value and left it open to you";
    default:
      return "Not locked: nobody administers this option";
  }
}

char LockCode(ZorSettingRepository* ipRepository, const std::string& iKey) {
  ZorSettingInfo info;
  char code = 'v';
  if (!ipRepository || FAILED(ipRepository->GetInfo(iKey.c_str(), &info)) ||
      FAILED(info.GetLock(code)))
    return '?';
  return code;
}

void Walk(ZorVidCtl& iControl, const std::function<void(ZorVidCtl&)>& iVisit) {
  iVisit(iControl);
  for (int i = 0; i < iControl.GetChildCount(); ++i)
    if (ZorVidCtl* child = iControl.GetChild(i)) Walk(*child, iVisit);
}

void SetToolTipIfEmpty(ZorVidCtl* ipWidget, const QString& iText) {
  if (ipWidget && ipWidget->GetToolTip().IsEmpty()) ipWidget->SetToolTip(ZorQtText(iText));
}

}  // namespace

// ---- 2. building the window -------------------------------------------------------------------

ZorQtOptionsWindow::ZorQtOptionsWindow(std::function<bool(ES::World&)> iLoadScripts,
                                       QWidget* ipParent, std::vector<ZorOptionsPage> iPages)
    : QDialog(ipParent),
      _loadScripts(std::move(iLoadScripts)),
      _pages(std::move(iPages)),
      _spAnchor(ZorAdopt(new ZorBaseUnknown)) {
  setWindowTitle("Drafting Options");
  setObjectName("DraftingOptionsWindow");
  auto* layout = new QVBoxLayout(this);
  _pSearch = new QLineEdit(this);
  _pSearch->setObjectName("OptionsSearch");
  _pSearch->setPlaceholderText("Search options by name, key or description");
  _pSearch->setClearButtonEnabled(true);
  _pSearch->setAccessibleName("Search options");
  _pSearch->setToolTip("Shows only the options whose label, setting key or tooltip holds the text");
  layout->addWidget(_pSearch);
  QObject::connect(_pSearch, &QLineEdit::textChanged, this,
                   [this](const QString& iText) { SetSearch(iText); });
  _pTabs = new QTabWidget(this);
  _pTabs->setObjectName("OptionsPages");
  layout->addWidget(_pTabs, 1);
  _pStatus = new QLabel(this);
  _pStatus->setObjectName("OptionsStatus");
  _pStatus->setWordWrap(true);
  _pStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _pStatus->setStyleSheet("QLabel{color:#505050;}");
  layout->addWidget(_pStatus);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setToolTip("Save every change and close");
  buttons->button(QDialogButtonBox::Cancel)->setToolTip("Undo what you changed here and close");
  // Enter commits the field being typed in; it must not also press OK and close the window.
  for (QAbstractButton* b : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(b)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  _renderer.InstallIdleStep();
  for (size_t i = 0; i < _pages.size(); ++i) BuildPage(static_cast<int>(i), _pages[i]);
  _pStatus->setText(StatusText());
  // Database levels push their changes: the window takes them in while it is open, and its
  // status line says when a level is served from this seat's copy.
  auto* siteLevels = new QTimer(this);
  QObject::connect(siteLevels, &QTimer::timeout, this, [this]() {
    ZorSettingEnvironment::PollSiteLevels(0);
    const QString status = StatusText();
    if (_pStatus->text() != status) _pStatus->setText(status);
  });
  siteLevels->start(100);
  Refresh();
  resize(760, 640);
}

ZorQtOptionsWindow::~ZorQtOptionsWindow() {
  for (int id : _callbacks) ZorCallbackManager::Instance().RemoveCallback(id);
}

QStringList ZorQtOptionsWindow::PageTitles() const {
  QStringList titles;
  for (const ZorOptionsPage& page : _pages) titles << page.title;
  return titles;
}

bool ZorQtOptionsWindow::SelectPage(const QString& iTitle) {
  const QStringList titles = PageTitles();
  for (int i = 0; i < titles.size(); ++i)
    if (titles[i].compare(iTitle, Qt::CaseInsensitive) == 0) {
      _pTabs->setCurrentIndex(i);
      return true;
    }
  return false;
}

ZorVidCtl* ZorQtOptionsWindow::Component(const std::string& iClassName) const {
  for (size_t i = 0; i < _components.size(); ++i)
    if (_componentClasses[i] && iClassName == _componentClasses[i]) return _components[i];
  return nullptr;
}

void ZorQtOptionsWindow::BuildPage(int iIndex, const ZorOptionsPage& iPage) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QString(iPage.title).replace(' ', ""));
  auto* layout = new QVBoxLayout(page);
  scroll->setWidget(page);
  _pTabs->addTab(scroll, iPage.title);

  std::vector<QString> missing;
  for (size_t i = 0; i < iPage.classes.size(); ++i) {
    const char* className = iPage.classes[i];
    ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
    ZorBaseUnknown_var created;
    if (dictionary.FindMetaClass(className)) created = ZorAdopt(dictionary.Create(className));
    ZorVidCtl_var component = dynamic_cast<ZorVidCtl*>(created.Get());
    if (!component) {
      missing.push_back(className);
      continue;
    }
    _components.push_back(component);
    _componentClasses.push_back(className);
    const char* heading = i < iPage.headings.size() ? iPage.headings[i] : nullptr;
    if (heading) {
      auto* title = new QLabel(heading, page);
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
      layout->addWidget(title);
    }
    if (ZorQtView* view = _renderer.Render(component, page)) {
      if (heading) view->Widget()->setAccessibleName(heading);
      layout->addWidget(view->Widget());
    }
    FindOptions(iIndex, *component, *component);
  }
  if (iPage.styleSheet) {
    ZorVidCtl_var root = ZorAdopt(new ZorVidCtl);
    root->SetName(ZorString(QString(iPage.title).replace(' ', "").toStdString() + "Page"));
    if (SUCCEEDED(root->SetCustomStyle(iPage.styleSheet, "Default", "")) &&
        SUCCEEDED(root->EnsureTemplate())) {
      _components.push_back(root);
      _componentClasses.push_back(nullptr);
      if (ZorQtView* view = _renderer.Render(root, page)) layout->addWidget(view->Widget());
      if (iPage.script) {
        // Every pick and every committed text goes to the script, which answers with the page.
        ZorWeakRef<ZorVidCtl> weak(root.Get());
        const ZorSYPEventHandler handler(
            _spAnchor, [this, weak](ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
              auto* origin = dynamic_cast<ZorVidCtl*>(ipArgs ? ipArgs->GetOrigin() : nullptr);
              ZorVidCtl_var pageRoot = weak.Lock();
              if (!pageRoot || !origin || _applyingScript) return;
              RunPageScript(*pageRoot, "Page.changed(page, " +
                                           nlohmann::json(origin->GetName().Std()).dump() + ");");
            });
        root->AddHandler(ZorVidMdlSelectionModel::SelectionChanged(), handler);
        root->AddHandler(ZorVidCtlLineEditor::TextCommitted(), handler);
        _pWorld = std::make_unique<ES::World>();
        const std::string path = ZorResources::Find(std::string("scripts/") + iPage.script);
        const bool loaded = _pWorld->IsUsable() && _loadScripts && _loadScripts(*_pWorld) &&
                            !path.empty() && _pWorld->RunFile(path.c_str());
        if (!loaded || !RunPageScript(*root, "Page.fill(page);"))
          missing.push_back(QString("the page script ") + iPage.script);
      }
      FindOptions(iIndex, *root, *root);
    } else {
      missing.push_back(QString("the style sheet ") + iPage.styleSheet);
    }
  }
  if (!missing.empty()) {
    QStringList names;
    for (const QString& m : missing) names << m;
    auto* placeholder = new QLabel(
        QString("%1: not available in this build (%2).").arg(iPage.title, names.join(", ")), page);
    placeholder->setObjectName("NotAvailable");
    placeholder->setWordWrap(true);
    placeholder->setStyleSheet("QLabel{color:#707070;font-style:italic;padding:12px;}");
    layout->addWidget(placeholder);
  }
  layout->addStretch(1);
}

// ---- 3. finding the options -------------------------------------------------------------------

// An option is a row of a grid that starts with a label. Its lock button, if any, names the
// keys behind it through the component property it is bound to.
void ZorQtOptionsWindow::FindOptions(int iPage, ZorVidCtl& iComponent, ZorVidCtl& iTree) {
  Walk(iTree, [&](ZorVidCtl& iNode) {
    auto* grid = dynamic_cast<ZorVidLayGrid*>(&iNode);
    if (!grid) return;
    std::map<int, std::vector<ZorVidCtl*>> rows;
    for (int i = 0; i < grid->GetChildCount(); ++i)
      if (ZorVidCtl* child = grid->GetChild(i))
        rows[child->GetGridConstraints().row].push_back(child);
    for (auto& [row, widgets] : rows) {
      auto* label = dynamic_cast<ZorVidCtlLabel*>(widgets.front());
      if (!label || widgets.size() < 2 || label->GetGridConstraints().column != 0) continue;
      Option option;
      option.page = iPage;
      option.label = ZorQtText(label->GetText());
      option.labelWidget = label;
      for (ZorVidCtl* w : widgets) {
        option.widgets.emplace_back(w);
        if (!w->IsAKindOf("ZorDbsLockButtonVID")) continue;
        option.lock = w;
        for (const ZorSYPBindingInfo& b : ZorSYP::GetBindings(w)) {
          ZorSYPValue value;
          if (b.widgetProperty == "SettingKeys" &&
              SUCCEEDED(
                  ZorSYPIntrospection::GetProperty(&iComponent, b.sourceProperty.c_str(), value)))
            for (const ZorString& key : value.ToStringList()) option.keys.push_back(key.Std());
          if (b.widgetProperty == "SettingRepository" &&
              SUCCEEDED(
                  ZorSYPIntrospection::GetProperty(&iComponent, b.sourceProperty.c_str(), value)))
            option.pRepository = dynamic_cast<ZorSettingRepository*>(value.ToObject());
        }
      }
      if (option.lock.Get() && !option.pRepository && !option.keys.empty())
        option.pRepository = ZorSettingRepository::GetRepository("DraftingOptions");
      Subscribe(option.pRepository);
      _options.push_back(std::move(option));
      Decorate(_options.back());
    }
  });
}

// The mark and the reset go in two more columns of the option's own grid row.
void ZorQtOptionsWindow::Decorate(Option& ioOption) {
  // An option's editor may be a composite (a length field or an alignment flyout with its
  // no-overload check): each control inside says what it edits.
  for (const ZorWeakRef<ZorVidCtl>& weak : ioOption.widgets) {
    ZorVidCtl* top = weak.Get();
    if (!top || top == ioOption.labelWidget.Get() || top == ioOption.lock.Get()) continue;
    if (QWidget* qw = _renderer.WidgetOf(top)) qw->setAccessibleName(ioOption.label);
    Walk(*top, [&](ZorVidCtl& iNode) {
      ZorVidCtl* w = &iNode;
      const bool interactive = w->IsAKindOf("ZorVidCtlButton") ||
                               w->IsAKindOf("ZorVidCtlLineEditor") ||
                               w->IsAKindOf("ZorVidCtlListView") || w->IsAKindOf("ZorDbuVIDFlyout");
      if (!interactive && w != top) return;
      QWidget* qw = _renderer.WidgetOf(w);
      if (w->IsAKindOf("ZorVidCtlCheckButton") && !w->IsAKindOf("ZorDbsLockButtonVID") &&
          w->GetName().Std().find("NoOverload") != std::string::npos) {
        SetToolTipIfEmpty(w, "No overload: " + ioOption.label +
                                 " keeps this value in drawings that set their own");
        if (qw) qw->setAccessibleName("No overload of " + ioOption.label);
        return;
      }
      if (!ioOption.keys.empty()) {
        SetToolTipIfEmpty(
            w, ioOption.label + " (setting " + QString::fromStdString(ioOption.keys.front()) + ")");
      } else {
        SetToolTipIfEmpty(w, ioOption.label);
      }
      if (qw && w != top && qw->accessibleName().isEmpty()) qw->setAccessibleName(ioOption.label);
    });
  }
  if (ZorVidCtl* lock = ioOption.lock.Get())
    if (QWidget* qw = _renderer.WidgetOf(lock)) qw->setAccessibleName("Lock " + ioOption.label);
  if (!ioOption.pRepository || ioOption.keys.empty()) return;
  ZorVidCtl* label = ioOption.labelWidget.Get();
  QWidget* labelWidget = label ? _renderer.WidgetOf(label) : nullptr;
  auto* grid = labelWidget && labelWidget->parentWidget()
                   ? qobject_cast<QGridLayout*>(labelWidget->parentWidget()->layout())
                   : nullptr;
  if (!grid) return;
  const int row = label->GetGridConstraints().row;
  auto* parent = labelWidget->parentWidget();
  ioOption.mark = new QLabel(QString::fromUtf8("\u25cf"), parent);
  ioOption.mark->setStyleSheet("QLabel{color:#d07000;}");
  ioOption.mark->setToolTip("Changed: differs from the administrator's value or the default");
  ioOption.mark->setAccessibleName(ioOption.label + " changed");
  ioOption.reset = new QToolButton(parent);
  ioOption.reset->setText("Reset");
  ioOption.reset->setToolTip("Back to the administrator's value or the default");
  ioOption.reset->setAccessibleName("Reset " + ioOption.label);
  ioOption.reset->setObjectName(QString::fromStdString(ioOption.keys.front()) + "Reset");
  grid->addWidget(ioOption.mark, row, 98);
  grid->addWidget(ioOption.reset, row, 99);
  const std::string key = ioOption.keys.front();
  QObject::connect(ioOption.reset, &QToolButton::clicked, this, [this, key]() {
    if (const Option* option = FindOption(key)) ResetOption(*option);
  });
}

const ZorQtOptionsWindow::Option* ZorQtOptionsWindow::FindOption(const std::string& iKey) const {
  for (const Option& option : _options)
    if (!option.keys.empty() && option.keys.front() == iKey) return &option;
  return nullptr;
}

void ZorQtOptionsWindow::Subscribe(ZorSettingRepository* ipRepository) {
  if (!ipRepository ||
      std::find(_repositories.begin(), _repositories.end(), ipRepository) != _repositories.end())
    return;
  _repositories.push_back(ipRepository);
  // A change, from a page or elsewhere in the host, shows in the marks and the values.
  _callbacks.push_back(ZorCallbackManager::Instance().AddCallback(
      ipRepository, ZorSettingRepository::Repository_Modified(),
      [this](const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId) {
        ScheduleRefresh();
      },
      nullptr, _spAnchor));
}

// ---- 4. search, marks, lock tooltips, reset ---------------------------------------------------

void ZorQtOptionsWindow::ScheduleRefresh() {
  // Notifications come from inside a setter a binding is running: refresh after it.
  if (_refreshPending) return;
  _refreshPending = true;
  QTimer::singleShot(0, this, [this]() { Refresh(); });
}

void ZorQtOptionsWindow::Refresh() {
  _refreshPending = false;
  // Components read their values from the repositories without announcing changes made there:
  // announcing their value properties again brings every bound editor up to date.
  for (const ZorVidCtl_var& component : _components) {
    const ZorMetaClass* meta = component->GetMetaObject();
    for (const ZorSYPPropertyInfo* p : meta->AllProperties()) {
      const ZorSYPValue::Kind kind = ZorSYPValue::KindOfTypeName(p->typeName.c_str());
      if (kind == ZorSYPValue::Kind::Object || kind == ZorSYPValue::Kind::StringList) continue;
      if (meta->FindProperty(p->name.c_str()) != p) continue;
      ZorSYPIntrospectableAdapter::DispatchModifyProperty(component, p->name.c_str(), 1);
    }
  }
  for (Option& option : _options) {
    if (!option.pRepository || option.keys.empty()) continue;
    const char code = LockCode(option.pRepository, option.keys.front());
    // The lock button folds its codes when bound; a user's codes change only when an
    // administrator's change arrives, and then it folds them again. An administrator's own
    // button follows its own clicks.
    if (option.code && code != option.code && ZorSettingEnvironment::GetAdminLevel() < 0)
      if (ZorVidCtl* lock = option.lock.Get()) {
        ZorListValZorString keys;
        for (const std::string& key : option.keys) keys.Append(ZorString(key));
        ZorSYPIntrospection::SetProperty(lock, "SettingKeys", ZorSYPValue(keys));
      }
    option.code = code;
    const QString tip = LockToolTip(code);
    const bool lockedForMe = code == 'R' || code == 'r';
    if (ZorVidCtl* lock = option.lock.Get()) lock->SetToolTip(ZorQtText(tip));
    // A locked option keeps its value visible; its editors say why they cannot be used.
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* w = weak.Get(); w && w != option.lock.Get() && w != option.labelWidget.Get())
        Walk(*w, [&](ZorVidCtl& iNode) {
          if (QWidget* qw = _renderer.WidgetOf(&iNode))
            qw->setToolTip(lockedForMe ? tip : ZorQtText(iNode.GetToolTip()));
        });
    bool differs = false;
    for (const std::string& key : option.keys)
      differs = differs || option.pRepository->DiffersFromAdminValue(key.c_str());
    if (option.mark) option.mark->setVisible(differs);
    if (option.reset) {
      option.reset->setVisible(true);
      option.reset->setEnabled(differs && !lockedForMe);
    }
  }
  SetSearch(_search);
}

void ZorQtOptionsWindow::ResetOption(const Option& iOption) {
  if (!iOption.pRepository || iOption.keys.empty()) return;
  std::vector<const char*> keys;
  for (const std::string& key : iOption.keys) keys.push_back(key.c_str());
  if (FAILED(iOption.pRepository->ResetToAdminValues(keys.data(), static_cast<int>(keys.size()))))
    QMessageBox::warning(this, "Reset", iOption.label + " is locked by an administrator.");
  Refresh();
}

void ZorQtOptionsWindow::SetSearch(const QString& iText) {
  _search = iText.trimmed();
  const bool searching = !_search.isEmpty();
  std::vector<int> matchesPerPage(_pages.size(), 0);
  for (Option& option : _options) {
    bool match = !searching || option.label.contains(_search, Qt::CaseInsensitive);
    for (const std::string& key : option.keys)
      match = match || QString::fromStdString(key).contains(_search, Qt::CaseInsensitive);
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* w = weak.Get())
        match = match || ZorQtText(w->GetToolTip()).contains(_search, Qt::CaseInsensitive);
    if (match) ++matchesPerPage[static_cast<size_t>(option.page)];
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorQtView* view = _renderer.ViewOf(weak.Get())) view->SetFilteredOut(!match);
    if (option.mark && !match) option.mark->setVisible(false);
    if (option.reset) option.reset->setVisible(match);
    // Style sheets are costly to apply: only a change of highlight sets one.
    const QString highlight = searching && match
                                  ? "QLabel{background:#fff2a8;border-radius:3px;font-weight:bold;}"
                                  : QString();
    if (QWidget* label = _renderer.WidgetOf(option.labelWidget.Get()))
      if (label->styleSheet() != highlight) label->setStyleSheet(highlight);
  }
  // Pages without a match step aside, and the first page with one comes forward.
  int first = -1;
  for (int i = 0; i < _pTabs->count(); ++i) {
    const bool any = matchesPerPage[static_cast<size_t>(i)] > 0;
    _pTabs->setTabVisible(i, !searching || any);
    const QString title = _pages[static_cast<size_t>(i)].title;
    _pTabs->setTabText(i, searching && any ? QString("%1 (%2)").arg(title).arg(
                                                 matchesPerPage[static_cast<size_t>(i)])
                                           : title);
    if (any && first < 0) first = i;
  }
  if (searching && first >= 0 && !_pTabs->isTabVisible(_pTabs->currentIndex()))
    _pTabs->setCurrentIndex(first);
}

QString ZorQtOptionsWindow::StatusText() const {
  const int level = ZorSettingEnvironment::GetAdminLevel();
  const std::vector<std::string> levels = ZorSettingEnvironment::ReferenceDirectories();
  QString text = "Settings: " + QString::fromStdString(ZorSettingEnvironment::UserDirectory());
  if (levels.empty()) {
    text += "  |  No administrator levels (ZorReferenceSettingPath is empty)";
  } else {
    QStringList dirs;
    for (size_t i = 0; i < levels.size(); ++i)
      dirs << QString("%1: %2").arg(i).arg(
          QString::fromStdString(ZorSettingEnvironment::DescribeLevel(levels[i])));
    text += "  |  Administrator levels: " + dirs.join(", ");
  }
  for (const std::string& warning : ZorSettingEnvironment::LevelWarnings())
    text += "  |  " + QString::fromStdString(warning);
  text += level >= 0 ? QString("  |  You edit as the administrator of level %1").arg(level)
                     : QString("  |  You edit as a user");
  return text;
}

// ---- 5. page scripts --------------------------------------------------------------------------

// The page as the script sees it: each named combo box as {items, selected}, each named line
// editor as {text}. The script changes them; what it hands back is shown.
bool ZorQtOptionsWindow::RunPageScript(ZorVidCtl& iRoot, const std::string& iCall) {
  if (!_pWorld) return false;
  nlohmann::json page = nlohmann::json::object();
  Walk(iRoot, [&](ZorVidCtl& iNode) {
    const std::string name = iNode.GetName().Std();
    if (name.empty()) return;
    if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iNode)) {
      nlohmann::json items = nlohmann::json::array();
      if (ZorVidMdlStandardList* model = combo->GetSourceModel())
        for (int r = 0; r < model->GetRowCount(); ++r)
          items.push_back(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString().Std());
      page[name] = {{"items", items}, {"selected", combo->GetSelectedRow()}};
    } else if (auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(&iNode)) {
      page[name] = {{"text", editor->GetText().Std()}};
    }
  });
  std::string answer;
  _pWorld->SetOutput([&answer](const ZorUnicodeString& iLine) { answer = iLine.Std(); });
  const std::string source =
      "var page = " + page.dump() + ";\n" + iCall + "\nprint(JSON.stringify(page));\n";
  const bool ran = _pWorld->RunString(source.c_str(), "page");
  _pWorld->SetOutput(nullptr);
  if (!ran) return false;
  nlohmann::json result = nlohmann::json::parse(answer, nullptr, false);
  if (!result.is_object()) return false;
  _applyingScript = true;
  Walk(iRoot, [&](ZorVidCtl& iNode) {
    auto it = result.find(iNode.GetName().Std());
    if (iNode.GetName().IsEmpty() || it == result.end() || !it->is_object()) return;
    if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iNode)) {
      const nlohmann::json& items = (*it)["items"];
      if (items.is_array()) {
        ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
        for (const nlohmann::json& item : items)
          model->Append(ZorSYPValue(ZorUnicodeString(
              (item.is_string() ? item.get<std::string>() : item.dump()).c_str())));
        combo->SetSourceModel(model);
      }
      const nlohmann::json& selected = (*it)["selected"];
      combo->SetSelectedRow(selected.is_number_integer() ? selected.get<int>() : -1);
    } else if (auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(&iNode)) {
      const nlohmann::json& text = (*it)["text"];
      if (text.is_string()) editor->SetText(ZorUnicodeString(text.get<std::string>().c_str()));
    }
  });
  _applyingScript = false;
  return true;
}

// ---- 6. OK and Cancel -------------------------------------------------------------------------

void ZorQtOptionsWindow::accept() {
  QStringList failed;
  for (ZorSettingRepository* rep : _repositories)
    if (FAILED(rep->SaveRepository())) failed << rep->GetName();
  // Pages that edit repositories without a lock button on the page (the page scripts' range
  // values, the custom lists, the render style) are saved too.
  for (const char* name : {"DraftingOptions", "DrawingRenderStyle"})
    if (ZorSettingRepository* rep = ZorSettingRepository::GetRepository(name))
      if (std::find(_repositories.begin(), _repositories.end(), rep) == _repositories.end() &&
          FAILED(rep->SaveRepository()))
        failed << name;
  if (!failed.isEmpty()) {
    // Nothing is lost: the files on disk stay as they were and the changes stay here.
    QMessageBox::warning(this, "Drafting Options",
                         "Could not save " + failed.join(", ") +
                             ". Your changes are kept in this window; see the error log.");
    return;
  }
  QDialog::accept();
}

void ZorQtOptionsWindow::keyPressEvent(QKeyEvent* ipEvent) {
  if (ipEvent->key() == Qt::Key_Return || ipEvent->key() == Qt::Key_Enter) {
    ipEvent->accept();
    return;
  }
  QDialog::keyPressEvent(ipEvent);
}

void ZorQtOptionsWindow::reject() {
  // The window is the host's only editor while it is open: every unsaved change is one the
  // pages made, and reloading from disk takes back exactly those.
  ZorSettingEnvironment::Reload();
  QDialog::reject();
}

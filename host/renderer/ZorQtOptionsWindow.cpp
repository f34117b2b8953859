// The drafting options window, a view of its model.
//
//   1. Building the window and its pages
//   2. Decorating the options
//   3. Refused texts
//   4. Search, marks, lock tooltips, reset
//   5. Apply, Restore Defaults, OK and Cancel

#include "ZorQtOptionsWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorQtElidedLabel.h"
#include "ZorQtFocusRing.h"
#include "ZorQtLegendPreviewView.h"
#include "ZorQtSiteLevelWatch.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidLayGrid.h"

namespace {

// Visits a control before its children and skips null children. The child count is read again at
// each step, so a visitor that adds or removes children changes what is still visited.
void Walk(ZorVidCtl& iControl, const std::function<void(ZorVidCtl&)>& iVisit) {
  iVisit(iControl);
  for (int i = 0; i < iControl.GetChildCount(); ++i)
    if (ZorVidCtl* child = iControl.GetChild(i)) Walk(*child, iVisit);
}

// A tooltip the template already gave is kept; only an empty one is filled in.
void SetToolTipIfEmpty(ZorVidCtl* ipWidget, const QString& iText) {
  if (ipWidget && ipWidget->GetToolTip().IsEmpty()) ipWidget->SetToolTip(ZorQtText(iText));
}

// A palette, not a style sheet: a widget with a sheet of its own is polished through a style
// made for it, at every window opened.
void SetTextColour(QWidget& ioWidget, const QColor& iColour) {
  QPalette palette = ioWidget.palette();
  palette.setColor(QPalette::WindowText, iColour);
  ioWidget.setPalette(palette);
}

}  // namespace

// ---- 1. building the window -------------------------------------------------------------------

ZorQtOptionsWindow::ZorQtOptionsWindow(std::function<bool(ES::World&)> iLoadScripts,
                                       QWidget* ipParent, std::vector<ZorOptionsPage> iPages)
    : QDialog(ipParent), _spAnchor(ZorAdopt(new ZorBaseUnknown)) {
  setWindowTitle("Drafting Options");
  setObjectName("DraftingOptionsWindow");
  auto* layout = new QVBoxLayout(this);
  _pSearch = new QLineEdit(this);
  _pSearch->setObjectName("OptionsSearch");
  _pSearch->setPlaceholderText("Search options by name, key or description");
  _pSearch->setClearButtonEnabled(true);
  _pSearch->setAccessibleName("Search options");
  _pSearch->setToolTip("Shows only the options whose label, setting key or tooltip holds the text");
  _pSearch->installEventFilter(this);
  layout->addWidget(_pSearch);
  QObject::connect(_pSearch, &QLineEdit::textChanged, this,
                   [this](const QString& iText) { SetSearch(iText); });
  auto* find = new QShortcut(QKeySequence::Find, this);
  QObject::connect(find, &QShortcut::activated, this, [this]() {
    _pSearch->setFocus(Qt::ShortcutFocusReason);
    _pSearch->selectAll();
  });
  _pNoMatch = new QLabel(this);
  _pNoMatch->setObjectName("NoOptionsMatch");
  SetTextColour(*_pNoMatch, QColor(0x70, 0x70, 0x70));
  QFont italic = _pNoMatch->font();
  italic.setItalic(true);
  _pNoMatch->setFont(italic);
  _pNoMatch->setMargin(4);
  _pNoMatch->hide();
  layout->addWidget(_pNoMatch);
  _pTabs = new QTabWidget(this);
  _pTabs->setObjectName("OptionsPages");
  // The page a person chose; where a search moves the view does not change it.
  QObject::connect(_pTabs, &QTabWidget::currentChanged, this, [this](int iIndex) {
    if (!_searchMovesPage && iIndex >= 0 && _pTabs->isTabVisible(iIndex)) _pageInView = iIndex;
  });
  layout->addWidget(_pTabs, 1);
  _pStatus = new ZorQtElidedLabel(this);
  _pStatus->setObjectName("OptionsStatus");
  SetTextColour(*_pStatus, QColor(0x50, 0x50, 0x50));
  layout->addWidget(_pStatus);
  _pButtons = new QDialogButtonBox(QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Ok |
                                       QDialogButtonBox::Apply | QDialogButtonBox::Cancel,
                                   this);
  _pButtons->button(QDialogButtonBox::Ok)->setToolTip("Save every change and close");
  _pButtons->button(QDialogButtonBox::Apply)
      ->setToolTip("Save every change and keep the window open");
  _pButtons->button(QDialogButtonBox::Cancel)
      ->setToolTip("Undo what you changed since the window opened or Apply was pressed, and close");
  _pButtons->button(QDialogButtonBox::RestoreDefaults)
      ->setToolTip(
          "Back to the administrator's values or the defaults for every option of this "
          "page; Cancel takes it back");
  // Enter commits the field being typed in; it must not also press OK and close the window.
  for (QAbstractButton* b : _pButtons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(b)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
  layout->addWidget(_pButtons);
  QObject::connect(_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QObject::connect(_pButtons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
                   [this]() { Apply(); });
  QObject::connect(_pButtons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked,
                   this, [this]() { RestoreDefaults(); });

  _renderer.InstallIdleStep();
  _pModel = std::make_unique<ZorOptionsModel>(std::move(iLoadScripts), std::move(iPages));
  for (size_t i = 0; i < _pModel->Pages().size(); ++i) BuildPage(static_cast<int>(i));
  // A change, from a page or elsewhere in the host, shows in the marks and the values.
  for (ZorSettingRepository* repository : _pModel->Repositories())
    _callbacks.push_back(ZorCallbackManager::Instance().AddCallback(
        repository, ZorSettingRepository::Repository_Modified(),
        [this](const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId) {
          ScheduleRefresh();
        },
        nullptr, _spAnchor));
  _pStatus->SetFullText(QString::fromStdString(ZorOptionsModel::StatusText()));
  GiveMnemonics();
  OrderTabs();
  _pFocusRing = new ZorQtFocusRing(this);
  // Database levels push their changes: the window takes them in while it is open, and its
  // status line says when a level is served from this seat's copy.
  _pSiteLevelWatch = new ZorQtSiteLevelWatch(
      [this]() {
        const QString status = QString::fromStdString(ZorOptionsModel::StatusText());
        if (_pStatus->FullText() != status) _pStatus->SetFullText(status);
      },
      this);
  Refresh();
  // Below this the pages scroll rather than crush their rows.
  setMinimumSize(480, 360);
  PlaceAsLastClosed();
}

// Where the user last left it, if that is still on a screen; else a size that shows a page whole.
void ZorQtOptionsWindow::PlaceAsLastClosed() {
  resize(760, 640);
  ZorOptionsModel::Place place;
  if (!ZorOptionsModel::ReadPlace(place)) return;
  const QRect kept(place.x, place.y, std::max(place.width, minimumWidth()),
                   std::max(place.height, minimumHeight()));
  SelectPage(QString::fromStdString(place.page));
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(kept)) {
      // Moved in so its title bar can be reached, and no larger than the screen.
      const QRect room = screen->availableGeometry();
      resize(kept.size().boundedTo(room.size()));
      move(std::clamp(kept.x(), room.left(), room.right() - width() + 1),
           std::clamp(kept.y(), room.top(), room.bottom() - height() + 1));
      return;
    }
}

void ZorQtOptionsWindow::done(int iResult) {
  ZorOptionsModel::Place place;
  place.x = pos().x();
  place.y = pos().y();
  place.width = width();
  place.height = height();
  place.page = _pageInView >= 0 && _pageInView < _pTabs->count()
                   ? _pModel->Pages()[static_cast<size_t>(_pageInView)].title
                   : std::string();
  // Not a reason to keep the window open: the options are saved or dropped already.
  if (FAILED(ZorOptionsModel::WritePlace(place)))
    ZOR_ERROR("the options window could not keep its size and page");
  QDialog::done(iResult);
}

ZorQtOptionsWindow::~ZorQtOptionsWindow() {
  // The fields lose their focus as the window goes, after the options they tell of.
  for (const QMetaObject::Connection& watch : _watches) QObject::disconnect(watch);
  for (int id : _callbacks) ZorCallbackManager::Instance().RemoveCallback(id);
  // The pages' widgets go with the pages, at once: each view then finds its widget gone rather
  // than hiding it and posting its deletion one by one.
  _pModel.reset();
  delete _pTabs;
  _pTabs = nullptr;
}

QStringList ZorQtOptionsWindow::PageTitles() const {
  QStringList titles;
  for (const ZorOptionsModel::Page& page : _pModel->Pages())
    titles << QString::fromStdString(page.title);
  return titles;
}

// The whole title must match, but its case does not matter: with the pages of ZorOptionsPages,
// "sheet templates" selects tab 4. An unknown title leaves the current tab alone and answers
// false.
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
  return _pModel->Component(iClassName);
}

void ZorQtOptionsWindow::BuildPage(int iIndex) {
  const ZorOptionsModel::Page& model = _pModel->Pages()[static_cast<size_t>(iIndex)];
  const QString pageTitle = QString::fromStdString(model.title);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QString(pageTitle).replace(' ', ""));
  auto* layout = new QVBoxLayout(page);
  scroll->setWidget(page);
  _pTabs->addTab(scroll, pageTitle);

  // Components under headings share one grid, heading then component on each row, so that they
  // line up as the rows of one component do; the last column takes the room left.
  bool headed = false;
  for (const ZorOptionsModel::Part& part : model.parts) headed = headed || !part.heading.empty();
  QGridLayout* parts = nullptr;
  if (headed) {
    parts = new QGridLayout;
    parts->setColumnStretch(100, 1);
    layout->addLayout(parts);
  }
  std::map<const ZorVidCtl*, std::pair<QLabel*, int>> headings;
  for (const ZorOptionsModel::Part& part : model.parts) {
    const QString heading = QString::fromStdString(part.heading);
    const int row = parts ? parts->rowCount() : 0;
    if (parts && !heading.isEmpty()) {
      auto* title = new QLabel(heading, page);
      parts->addWidget(title, row, 0);
      headings[part.component.Get()] = {title, row};
    }
    ZorQtView* view = _renderer.Render(part.component, page);
    if (!view) continue;
    if (!heading.isEmpty()) view->Widget()->setAccessibleName(heading);
    BoldenGroupHeadings(*part.component);
    if (parts) {
      parts->addWidget(view->Widget(), row, 1);
    } else if (part.component->IsAKindOf("ZorDbsLegendTableLayoutVID")) {
      // The table its options lay out, beside them, redrawn as they change.
      auto* beside = new QHBoxLayout;
      beside->addWidget(view->Widget(), 0, Qt::AlignTop);
      beside->addWidget(new ZorQtLegendPreviewView(part.component, page), 1, Qt::AlignTop);
      layout->addLayout(beside);
    } else {
      layout->addWidget(view->Widget());
    }
  }
  for (const ZorOption& found : _pModel->Options()) {
    if (found.page != iIndex) continue;
    Option option;
    static_cast<ZorOption&>(option) = found;
    option.label = QString::fromStdString(found.name);
    int row = -1;
    if (found.namedByHeading && !found.widgets.empty()) {
      auto it = headings.find(found.widgets.front().Get());
      if (it != headings.end()) std::tie(option.heading, row) = it->second;
    }
    _options.push_back(std::move(option));
    if (_options.back().labelWidget.Get() || row >= 0) Decorate(_options.back(), parts, row);
    WatchRefusals(_options.size() - 1);
  }
  if (!model.missing.empty()) {
    QStringList names;
    for (const std::string& m : model.missing) names << QString::fromStdString(m);
    auto* placeholder = new QLabel(
        QString("%1: not available in this build (%2).").arg(pageTitle, names.join(", ")), page);
    placeholder->setObjectName("NotAvailable");
    placeholder->setWordWrap(true);
    placeholder->setStyleSheet("QLabel{color:#707070;font-style:italic;padding:12px;}");
    layout->addWidget(placeholder);
  }
  layout->addStretch(1);
}

// ---- 2. decorating the options ---------------------------------------------------------------

// A label alone on its row of a component's grid heads the rows below it.
void ZorQtOptionsWindow::BoldenGroupHeadings(ZorVidCtl& iComponent) {
  Walk(iComponent, [&](ZorVidCtl& iNode) {
    if (!dynamic_cast<ZorVidLayGrid*>(&iNode)) return;
    std::map<int, std::vector<ZorVidCtl*>> rows;
    for (int i = 0; i < iNode.GetChildCount(); ++i)
      if (ZorVidCtl* child = iNode.GetChild(i))
        rows[child->GetGridConstraints().row].push_back(child);
    for (const auto& [row, widgets] : rows) {
      auto* label = qobject_cast<QLabel*>(_renderer.WidgetOf(widgets.front()));
      if (widgets.size() != 1 || !label || widgets.front()->GetGridConstraints().column != 0 ||
          label->text().isEmpty())
        continue;
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      label->setObjectName("GroupHeading");
      // Its group runs to the next heading of the grid.
      if (!_groups.empty() && _groups.back().grid == &iNode) _groups.back().lastRow = row - 1;
      _groups.push_back({widgets.front(), &iNode, row + 1, std::numeric_limits<int>::max()});
    }
  });
}

// The mark and the reset go in two more columns of the option's own grid row, or of the row of
// the page's grid that holds a whole component (ipGrid, iRow).
void ZorQtOptionsWindow::Decorate(Option& ioOption, QGridLayout* ipGrid, int iRow) {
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
      // A field is named by its option, over the name the renderer made from its own; a button
      // keeps the name its text gives.
      auto* button = dynamic_cast<ZorVidCtlButton*>(w);
      const bool field = !button || button->GetText().IsEmpty();
      if (qw && w != top && (field || qw->accessibleName().isEmpty()))
        qw->setAccessibleName(ioOption.label);
    });
  }
  if (ZorVidCtl* lock = ioOption.lock.Get())
    if (QWidget* qw = _renderer.WidgetOf(lock)) qw->setAccessibleName("Lock " + ioOption.label);
  if (!ioOption.pRepository || ioOption.keys.empty()) return;
  ZorVidCtl* label = ioOption.labelWidget.Get();
  QWidget* labelWidget = label ? _renderer.WidgetOf(label) : ioOption.heading.data();
  QGridLayout* grid = label && labelWidget ? _renderer.GridOf(label) : ipGrid;
  if (!grid || !labelWidget || !labelWidget->parentWidget()) return;
  const int row = label ? label->GetGridConstraints().row : iRow;
  auto* parent = labelWidget->parentWidget();
  // Fields keep their own widths: the room left goes past the Reset, where a refusal shows.
  grid->setColumnStretch(100, 1);
  ioOption.mark = new QLabel(QString::fromUtf8("\u25cf"), parent);
  // A palette, not a style sheet: one per option would be parsed and polished each.
  QPalette markColour = ioOption.mark->palette();
  markColour.setColor(QPalette::WindowText, QColor(0xd0, 0x70, 0x00));
  ioOption.mark->setPalette(markColour);
  ioOption.mark->setToolTip("Changed: differs from the administrator's value or the default");
  ioOption.mark->setAccessibleName(ioOption.label + " changed");
  // Hidden, the mark keeps its room: the editors, checks and locks never move when it shows.
  QSizePolicy markPolicy = ioOption.mark->sizePolicy();
  markPolicy.setRetainSizeWhenHidden(true);
  ioOption.mark->setSizePolicy(markPolicy);
  ioOption.reset = new QToolButton(parent);
  ioOption.reset->setText("Reset");
  ioOption.reset->setToolTip("Back to the administrator's value or the default");
  ioOption.reset->setAccessibleName("Reset " + ioOption.label);
  ioOption.reset->setObjectName(QString::fromStdString(ioOption.keys.front()) + "Reset");
  grid->addWidget(ioOption.mark, row, 98);
  grid->addWidget(ioOption.reset, row, 99);
  // By its place, not its key: options of several repositories share keys ("standard").
  const size_t index = static_cast<size_t>(&ioOption - _options.data());
  QObject::connect(ioOption.reset, &QToolButton::clicked, this, [this, index]() {
    if (index < _options.size()) ResetOption(_options[index]);
  });
}

// Alt and a letter of its label goes to the option's first field; the letters of the buttons
// are theirs.
void ZorQtOptionsWindow::GiveMnemonics() {
  QString reserved;
  for (QAbstractButton* b : _pButtons->buttons()) {
    const int amp = b->text().indexOf('&');
    if (amp >= 0 && amp + 1 < b->text().size()) reserved += b->text()[amp + 1].toLower();
  }
  std::map<int, QString> used;
  for (Option& option : _options) {
    auto* label = option.labelWidget.Get()
                      ? qobject_cast<QLabel*>(_renderer.WidgetOf(option.labelWidget.Get()))
                      : option.heading.data();
    QWidget* field = nullptr;
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* top = weak.Get(); top && top != option.labelWidget.Get() && !field)
        Walk(*top, [&](ZorVidCtl& iNode) {
          QWidget* qw = _renderer.WidgetOf(&iNode);
          if (!field && qw && (qw->focusPolicy() & Qt::TabFocus) && &iNode != option.lock.Get())
            field = qw;
        });
    if (!label || !field || label->text().contains('&')) continue;
    QString& taken = used[option.page];
    const QString text = label->text();
    // A word's first letter reads best; any other letter of the label will do.
    int at = -1;
    for (int pass = 0; pass < 2 && at < 0; ++pass)
      for (int i = 0; i < text.size() && at < 0; ++i) {
        const QChar c = text[i].toLower();
        const bool wordStart = i == 0 || text[i - 1] == ' ';
        if (c.isLetter() && (pass == 1 || wordStart) && !taken.contains(c) && !reserved.contains(c))
          at = i;
      }
    if (at < 0) continue;
    taken += text[at].toLower();
    label->setText(QString(text).insert(at, '&'));
    label->setBuddy(field);
  }
}

// Tab goes down each page as it reads, each row from its label on, its Reset last, then to the
// buttons: the order the widgets were made in puts every Reset after the whole page.
void ZorQtOptionsWindow::OrderTabs() {
  std::vector<QWidget*> chain{_pSearch, _pTabs->tabBar()};
  for (const Option& option : _options) {
    std::vector<ZorVidCtl*> tops;
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* top = weak.Get()) tops.push_back(top);
    std::stable_sort(tops.begin(), tops.end(), [](ZorVidCtl* a, ZorVidCtl* b) {
      return a->GetGridConstraints().column < b->GetGridConstraints().column;
    });
    for (ZorVidCtl* top : tops)
      Walk(*top, [&](ZorVidCtl& iNode) {
        QWidget* qw = _renderer.WidgetOf(&iNode);
        if (qw && (qw->focusPolicy() & Qt::TabFocus)) chain.push_back(qw);
      });
    if (option.reset) chain.push_back(option.reset);
  }
  for (QDialogButtonBox::StandardButton b :
       {QDialogButtonBox::RestoreDefaults, QDialogButtonBox::Apply, QDialogButtonBox::Ok,
        QDialogButtonBox::Cancel})
    chain.push_back(_pButtons->button(b));
  // A flyout's popup is a window of its own: its controls keep their own order.
  chain.erase(std::remove_if(chain.begin(), chain.end(),
                             [this](QWidget* ipWidget) { return ipWidget->window() != this; }),
              chain.end());
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  QWidget::setTabOrder(chain.back(), chain.front());
}

// Each field of the option says what it is, what it holds and who may change it.
void ZorQtOptionsWindow::Describe(Option& ioOption) {
  const char code = ZorOptionsModel::LockCode(ioOption);
  for (const ZorWeakRef<ZorVidCtl>& weak : ioOption.widgets) {
    ZorVidCtl* top = weak.Get();
    if (!top || top == ioOption.labelWidget.Get()) continue;
    Walk(*top, [&](ZorVidCtl& iNode) {
      QWidget* qw = _renderer.WidgetOf(&iNode);
      if (!qw || !(qw->focusPolicy() & Qt::TabFocus)) return;
      QString value;
      std::string unit;
      if (auto* edit = qobject_cast<QLineEdit*>(qw)) {
        value = edit->text();
        unit = ZorOptionsModel::UnitOf(iNode, top);
      } else if (auto* combo = qobject_cast<QComboBox*>(qw)) {
        value = combo->currentText();
      } else if (auto* button = qobject_cast<QAbstractButton*>(qw);
                 button && button->isCheckable() && &iNode != ioOption.lock.Get()) {
        value = button->isChecked() ? "checked" : "not checked";
      }
      const QString name = qw->accessibleName().isEmpty() ? ioOption.label : qw->accessibleName();
      // Each description set is announced to the accessibility layer: only a change is set.
      const QString description = QString::fromStdString(
          ZorOptionsModel::Description(name.toStdString(), value.toStdString(), unit, code));
      if (qw->accessibleDescription() != description) qw->setAccessibleDescription(description);
    });
  }
}

// Compares the first key only: an option with keys A and B is found by A, not by B. If two options
// share a first key, the earlier one is returned.
const ZorQtOptionsWindow::Option* ZorQtOptionsWindow::FindOption(const std::string& iKey) const {
  for (const Option& option : _options)
    if (!option.keys.empty() && option.keys.front() == iKey) return &option;
  return nullptr;
}

// ---- 3. refused texts ------------------------------------------------------------------------

// Each field of the option tells, as it is typed in, whether the message beside it shows.
void ZorQtOptionsWindow::WatchRefusals(size_t iOption) {
  Option& option = _options[iOption];
  for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
    if (ZorVidCtl* top = weak.Get())
      Walk(*top, [&](ZorVidCtl& iNode) {
        auto* edit = qobject_cast<QLineEdit*>(_renderer.WidgetOf(&iNode));
        if (!edit || !iNode.IsAKindOf("ZorVidCtlLineEditor")) return;
        _watches.push_back(QObject::connect(edit, &QLineEdit::textChanged, this,
                                            [this, iOption]() { ShowRefusal(iOption); }));
        _watches.push_back(QObject::connect(edit, &QLineEdit::editingFinished, this,
                                            [this, iOption]() { ShowRefusal(iOption); }));
      });
}

void ZorQtOptionsWindow::ShowRefusal(size_t iOption) {
  Option& option = _options[iOption];
  Describe(option);
  QString message;
  for (const ZorOptionsModel::Refusal& r : ZorOptionsModel::Refusals(option))
    if (!r.shownByComponent) message = QString::fromStdString(r.message);
  if (message.isEmpty() && !option.refusal) return;
  if (!option.refusal) {
    // Beside the option's row, after its Reset: nothing on the row moves when it shows.
    ZorVidCtl* label = option.labelWidget.Get();
    QWidget* labelWidget = label ? _renderer.WidgetOf(label) : nullptr;
    auto* grid = labelWidget && labelWidget->parentWidget()
                     ? qobject_cast<QGridLayout*>(labelWidget->parentWidget()->layout())
                     : nullptr;
    if (!grid) return;
    option.refusal = new QLabel(labelWidget->parentWidget());
    option.refusal->setObjectName("RefusalMessage");
    option.refusal->setWordWrap(true);
    QPalette warning = option.refusal->palette();
    warning.setColor(QPalette::WindowText, ZorQtWarningColour());
    option.refusal->setPalette(warning);
    grid->addWidget(option.refusal, label->GetGridConstraints().row, 100);
  }
  option.refusal->setText(message);
  option.refusal->setAccessibleName(option.label + ": " + message);
  option.refusal->setVisible(!message.isEmpty());
}

// Says which option holds a text that cannot be taken, and shows it; false when none does.
bool ZorQtOptionsWindow::SayRefused() {
  const std::vector<const ZorOption*> refused = _pModel->Refused();
  if (refused.empty()) return false;
  const ZorOption& first = *refused.front();
  const std::vector<ZorOptionsModel::Refusal> refusals = ZorOptionsModel::Refusals(first);
  if (first.page >= 0 && first.page < _pTabs->count()) _pTabs->setCurrentIndex(first.page);
  QStringList names;
  for (const ZorOption* option : refused) names << QString::fromStdString(option->name);
  QString text =
      QString("%1: \"%2\" cannot be taken. %3")
          .arg(QString::fromStdString(first.name), QString::fromStdString(refusals.front().typed),
               QString::fromStdString(refusals.front().message));
  if (names.size() > 1) text += "\nAlso to mend: " + names.mid(1).join(", ") + ".";
  QMessageBox::warning(this, "Drafting Options", text);
  for (const ZorWeakRef<ZorVidCtl>& weak : first.widgets)
    if (ZorVidCtl* top = weak.Get()) {
      bool focused = false;
      Walk(*top, [&](ZorVidCtl& iNode) {
        auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(&iNode);
        QWidget* qw = editor ? _renderer.WidgetOf(editor) : nullptr;
        if (focused || !qw || editor->GetAcceptable()) return;
        qw->setFocus(Qt::OtherFocusReason);
        focused = true;
      });
      if (focused) break;
    }
  return true;
}

// ---- 4. search, marks, lock tooltips, reset ---------------------------------------------------

void ZorQtOptionsWindow::ScheduleRefresh() {
  // Notifications come from inside a setter a binding is running: refresh after it.
  if (_refreshPending) return;
  _refreshPending = true;
  // Runs once control is back in the event loop. The pending flag turns a burst into one run: five
  // keys changed by one reset cause a single scheduled refresh. With the window as context, the
  // timer is dropped if the window goes first.
  QTimer::singleShot(0, this, [this]() { Refresh(); });
}

void ZorQtOptionsWindow::Refresh() {
  _refreshPending = false;
  _pModel->Refresh();
  for (Option& option : _options) {
    if (!option.pRepository || option.keys.empty()) continue;
    const char code = ZorOptionsModel::LockCode(option);
    const QString tip = QString::fromStdString(ZorOptionsModel::LockText(code));
    const bool lockedForMe = code == 'R' || code == 'r';
    if (ZorVidCtl* lock = option.lock.Get()) lock->SetToolTip(ZorQtText(tip));
    // A locked option keeps its value visible; its editors say why they cannot be used.
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* w = weak.Get(); w && w != option.lock.Get() && w != option.labelWidget.Get())
        Walk(*w, [&](ZorVidCtl& iNode) {
          ZorQtView* view = _renderer.ViewOf(&iNode);
          if (view && lockedForMe && view->Widget()) {
            view->Widget()->setToolTip(tip);
          } else if (view && !lockedForMe) {
            view->ApplyToolTip();  // the tree's, as a folded container passes it on
          }
        });
    Describe(option);
    const bool differs = ZorOptionsModel::Differs(option);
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
  if (FAILED(_pModel->Reset(iOption)))
    QMessageBox::warning(this, "Reset", iOption.label + " is locked by an administrator.");
  Refresh();
}

void ZorQtOptionsWindow::SetSearch(const QString& iText) {
  _search = iText.trimmed();
  const bool searching = !_search.isEmpty();
  std::vector<int> matchesPerPage(_pModel->Pages().size(), 0);
  for (Option& option : _options) {
    bool match = !searching;
    for (const std::string& text : ZorOptionsModel::SearchTexts(option))
      match = match || QString::fromStdString(text).contains(_search, Qt::CaseInsensitive);
    if (match) ++matchesPerPage[static_cast<size_t>(option.page)];
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorQtView* view = _renderer.ViewOf(weak.Get())) view->SetFilteredOut(!match);
    if (option.mark) {
      // Hidden, a mark keeps its room only on a row in sight: a row a search leaves out folds.
      QSizePolicy policy = option.mark->sizePolicy();
      if (policy.retainSizeWhenHidden() != match) {
        policy.setRetainSizeWhenHidden(match);
        option.mark->setSizePolicy(policy);
      }
      if (!match) option.mark->setVisible(false);
    }
    if (option.heading) option.heading->setVisible(match);
    if (option.reset) option.reset->setVisible(match);
    // Style sheets are costly to apply: only a change of highlight sets one.
    const QString highlight = searching && match
                                  ? "QLabel{background:#fff2a8;border-radius:3px;font-weight:bold;}"
                                  : QString();
    QWidget* label = option.labelWidget.Get() ? _renderer.WidgetOf(option.labelWidget.Get())
                                              : option.heading.data();
    if (label && label->styleSheet() != highlight) label->setStyleSheet(highlight);
  }
  // A group heading shows while one of its options does.
  for (const Group& group : _groups) {
    bool shown = !searching;
    for (const Option& option : _options) {
      ZorVidCtl* label = option.labelWidget.Get();
      if (shown || !label || label->GetParent() != group.grid) continue;
      const int row = label->GetGridConstraints().row;
      if (row < group.firstRow || row > group.lastRow) continue;
      for (const std::string& text : ZorOptionsModel::SearchTexts(option))
        shown = shown || QString::fromStdString(text).contains(_search, Qt::CaseInsensitive);
    }
    if (ZorQtView* view = _renderer.ViewOf(group.heading.Get())) view->SetFilteredOut(!shown);
  }
  // Pages without a match step aside, and the first page with one comes forward.
  int first = -1;
  _searchMovesPage = true;  // the tab bar steps through tabs as they hide: none is chosen
  for (int i = 0; i < _pTabs->count(); ++i) {
    const bool any = matchesPerPage[static_cast<size_t>(i)] > 0;
    // The tab bar lays out and measures every tab again at each call: only a change is set.
    if (_pTabs->isTabVisible(i) != (!searching || any)) _pTabs->setTabVisible(i, !searching || any);
    const QString title = QString::fromStdString(_pModel->Pages()[static_cast<size_t>(i)].title);
    const QString text =
        searching && any ? QString("%1 (%2)").arg(title).arg(matchesPerPage[static_cast<size_t>(i)])
                         : title;
    if (_pTabs->tabText(i) != text) _pTabs->setTabText(i, text);
    if (any && first < 0) first = i;
  }
  // The chosen page while it has a match, else the first that has; back to it once cleared.
  const bool chosenShown =
      _pageInView >= 0 && _pageInView < _pTabs->count() && _pTabs->isTabVisible(_pageInView);
  if (chosenShown && (!searching || first >= 0))
    _pTabs->setCurrentIndex(_pageInView);
  else if (searching && first >= 0)
    _pTabs->setCurrentIndex(first);
  _searchMovesPage = false;
  _pNoMatch->setText(searching && first < 0 ? QString("No options match \"%1\".").arg(_search)
                                            : QString());
  _pNoMatch->setVisible(searching && first < 0);
}

bool ZorQtOptionsWindow::eventFilter(QObject* ipWatched, QEvent* ipEvent) {
  // Escape in a search that holds text clears it; in an empty one it closes as anywhere else.
  if (ipWatched == _pSearch && ipEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(ipEvent)->key() == Qt::Key_Escape && !_pSearch->text().isEmpty()) {
    _pSearch->clear();
    return true;
  }
  return QDialog::eventFilter(ipWatched, ipEvent);
}

// ---- 5. Apply, Restore Defaults, OK and Cancel --------------------------------------------------

bool ZorQtOptionsWindow::Apply() {
  if (SayRefused()) return false;
  QStringList failed;
  for (const std::string& name : _pModel->Save()) failed << QString::fromStdString(name);
  if (!failed.isEmpty()) {
    // Nothing is lost: the files on disk stay as they were and the changes stay here.
    QMessageBox::warning(this, "Drafting Options",
                         "Could not save " + failed.join(", ") +
                             ". Your changes are kept in this window; see the error log.");
    return false;
  }
  Refresh();
  return true;
}

void ZorQtOptionsWindow::RestoreDefaults() {
  const int page = _pTabs->currentIndex();
  if (page < 0) return;
  QStringList kept;
  for (const std::string& name : _pModel->RestoreDefaults(page))
    kept << QString::fromStdString(name);
  Refresh();
  if (!kept.isEmpty())
    QMessageBox::information(
        this, "Restore Defaults",
        "Locked by an administrator, these keep their values: " + kept.join(", ") + ".");
}

void ZorQtOptionsWindow::accept() {
  if (!Apply()) return;
  QDialog::accept();
}

void ZorQtOptionsWindow::keyPressEvent(QKeyEvent* ipEvent) {
  // The dialog's own handler would press a default button on Enter, so the key ends here. Other
  // keys go on to it, and Escape still cancels through reject.
  if (ipEvent->key() == Qt::Key_Return || ipEvent->key() == Qt::Key_Enter) {
    ipEvent->accept();
    return;
  }
  QDialog::keyPressEvent(ipEvent);
}

void ZorQtOptionsWindow::reject() {
  ZorOptionsModel::Cancel();
  QDialog::reject();
}

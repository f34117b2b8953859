// The Qt renderer: texts and icons, the view base listening to the tree, rendering and the idle
// step. The views of the platform's kinds are in one file per family (ZorQtContainerViews,
// ZorQtLeafViews, ZorQtListViews, ZorQtFlyoutView, ZorQtDialogView), the kinds table in
// ZorQtKinds.cpp.

#include "ZorQtRenderer.h"

#include <QAbstractEventDispatcher>
#include <QHash>
#include <QPixmap>
#include <algorithm>
#include <unordered_map>

#include "ZorResources.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidFraDialog.h"

// ---- texts, icons ------------------------------------------------------------------------------

QString ZorQtText(const ZorUnicodeString& iText) {
  return QString::fromStdString(iText.Std());
}

ZorUnicodeString ZorQtText(const QString& iText) {
  return ZorUnicodeString(iText.toStdString().c_str());
}

QColor ZorQtWarningColour() {
  return QColor(0xb0, 0x00, 0x00);
}

QPixmap ZorQtRenderer::Pixmap(const ZorUnicodeString& iName) {
  static QHash<QString, QPixmap> cache;
  const QString name = ZorQtText(iName);
  if (name.isEmpty()) return QPixmap();
  auto it = cache.find(name);
  if (it != cache.end()) return *it;
  const std::string path = IconPath(iName.Std());
  QPixmap pixmap;
  if (!path.empty()) pixmap.load(QString::fromStdString(path));
  cache.insert(name, pixmap);
  return pixmap;
}

std::string ZorQtRenderer::IconPath(const std::string& iName) {
  if (iName.empty()) return std::string();
  // Every label with an icon asks, in every window: a file search each time costs more than the
  // label. The resource directories are part of the key, so a changed search path looks again.
  static std::unordered_map<std::string, std::string> cache;
  std::string key = iName;
  for (const std::string& dir : ZorResources::Directories()) key += '\n' + dir;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Icon names are resource names: ZorResources refuses anything that would leave them.
  std::string path = ZorResources::Find("icons/" + iName);
  cache.emplace(std::move(key), path);
  return path;
}

QIcon ZorQtRenderer::Icon(const ZorUnicodeString& iName) {
  QPixmap pixmap = Pixmap(iName);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

namespace {

// A humane accessible name from a widget's Name: "TitleHeightEditor" gives "Title height
// editor".
QString HumanName(const ZorString& iName) {
  QString out;
  for (char c : iName.Std()) {
    if (std::isupper(static_cast<unsigned char>(c)) && !out.isEmpty()) {
      out += ' ';
      out += QChar(c).toLower();
    } else {
      out += QChar(c);
    }
  }
  return out;
}

}  // namespace

// ---- the view base -----------------------------------------------------------------------------

ZorQtView::ZorQtView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl)
    : _renderer(iRenderer), _control(&iControl), _spAnchor(ZorAdopt(new ZorBaseUnknown)) {}

ZorQtView::~ZorQtView() {
  if (ZorVidCtl* control = _control.Get()) {
    if (_iListenerToken && control->GetIntrospectableAdapter())
      control->GetIntrospectableAdapter()->RemovePropertyListener(_iListenerToken);
    if (_iChildrenToken) control->RemoveHandler(_iChildrenToken);
  }
  // The widget may be in the middle of one of its own Qt handlers.
  if (_widget) {
    _widget->hide();
    _widget->deleteLater();
  }
}

void ZorQtView::Attach(QWidget* ipWidget) {
  _widget = ipWidget;
  ZorVidCtl* control = _control.Get();
  if (!control) return;
  if (ZorSYPIntrospectableAdapter* adapter = control->GetIntrospectableAdapter()) {
    _iListenerToken = adapter->AddPropertyListener(
        [this](ZorBaseUnknown&, const char* iName) {
          if (Shown()) Update(iName);
        },
        _spAnchor);
  }
  _iChildrenToken = control->AddHandler(
      ZorVidCtl::ChildrenChanged(),
      ZorSYPEventHandler(_spAnchor, [this](ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs*) {
        _renderer.ChildrenChanged(_control.Get());
      }));
  if (!_widget) return;  // folded
  if (!control->GetName().IsEmpty())
    _widget->setObjectName(QString::fromStdString(control->GetName().Std()));
}

QString ZorQtView::NameFromControl() const {
  ZorVidCtl* control = _control.Get();
  return control && !control->GetName().IsEmpty() ? HumanName(control->GetName()) : QString();
}

void ZorQtView::NameAfterControl() {
  // Each name given is announced to the accessibility layer: one that its text gave already
  // (a label, a button) is not replaced.
  if (!_widget || !_widget->accessibleName().isEmpty()) return;
  const QString name = NameFromControl();
  if (!name.isEmpty()) _widget->setAccessibleName(name);
}

void ZorQtView::Update(const std::string& iProperty) {
  ZorVidCtl* control = Control();
  if (!control || !Shown()) return;
  const bool all = iProperty.empty();
  if (all || iProperty == "Visible" || iProperty == "LaidOutWhenInvisible") ApplyVisible();
  if (all || iProperty == "Enabled") ApplyEnabled();
  if (all || iProperty == "ToolTip") ApplyToolTip();
  // A folded view has no area of its own to size.
  if (_widget && (all || iProperty == "MinimumDimension")) {
    // Qt gives a widget its extra data at the first minimum size set, the same as before or not.
    const ZorMathPoint2Df& d = control->GetMinimumDimension();
    const QSize minimum(static_cast<int>(d.x), static_cast<int>(d.y));
    if (_widget->minimumSize() != minimum) _widget->setMinimumSize(minimum);
  }
}

ZorQtView* ZorQtView::FoldedParent() const {
  ZorVidCtl* control = Control();
  ZorVidCtl* parent = control ? control->GetParent() : nullptr;
  ZorQtView* view = parent ? _renderer.ViewOf(parent) : nullptr;
  return view && !view->Widget() ? view : nullptr;
}

std::vector<ZorQtView*> ZorQtView::PlacedChildViews() const {
  std::vector<ZorQtView*> views;
  if (ZorVidCtl* control = Control())
    for (int i = 0; i < control->GetChildCount(); ++i)
      if (ZorQtView* view = _renderer.ViewOf(control->GetChild(i)))
        if (!view->PlacedElsewhere()) views.push_back(view);
  return views;
}

void ZorQtView::ApplyVisible() {
  ZorVidCtl* control = Control();
  if (!control || !Shown()) return;
  if (!_widget) {
    for (ZorQtView* child : PlacedChildViews()) child->ApplyVisible();
    return;
  }
  // Hidden by a folded parent as by its own state; the outermost hidden one says whether the
  // room stays, as its widget would have.
  bool visible = control->GetVisible() && !_filteredOut;
  bool retain = control->GetLaidOutWhenInvisible() != 0 && !_filteredOut;
  for (const ZorQtView* up = FoldedParent(); up; up = up->FoldedParent()) {
    ZorVidCtl* c = up->Control();
    if (!c) break;
    if (!c->GetVisible() || up->_filteredOut) {
      visible = false;
      retain = c->GetLaidOutWhenInvisible() != 0 && !up->_filteredOut;
    }
  }
  QSizePolicy policy = _widget->sizePolicy();
  policy.setRetainSizeWhenHidden(retain);
  _widget->setSizePolicy(policy);
  // Only a change is made: a widget made under a parent not yet shown shows with it, and
  // showing it now would only ask its parent's layout again.
  const bool explicitly = _widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
  if (visible) {
    const bool showsWithParent =
        !explicitly && _widget->parentWidget() && !_widget->parentWidget()->isVisible();
    if (_widget->isHidden() && !showsWithParent) _widget->show();
  } else if (!(explicitly && _widget->isHidden())) {
    _widget->hide();
  }
}

void ZorQtView::ApplyEnabled() {
  ZorVidCtl* control = Control();
  if (!control || !Shown()) return;
  if (!_widget) {
    for (ZorQtView* child : PlacedChildViews()) child->ApplyEnabled();
    return;
  }
  bool enabled = control->GetEnabled() != 0;
  for (const ZorQtView* up = FoldedParent(); up && enabled; up = up->FoldedParent())
    enabled = up->Control() && up->Control()->GetEnabled() != 0;
  // Qt follows a parent's state itself; only the widget's own is set, on a change.
  if (_widget->testAttribute(Qt::WA_ForceDisabled) == enabled) _widget->setEnabled(enabled);
}

void ZorQtView::ApplyToolTip() {
  ZorVidCtl* control = Control();
  if (!control || !Shown()) return;
  if (!_widget) {
    for (ZorQtView* child : PlacedChildViews()) child->ApplyToolTip();
    return;
  }
  ZorUnicodeString tip = control->GetToolTip();
  for (const ZorQtView* up = FoldedParent(); up && tip.IsEmpty(); up = up->FoldedParent())
    if (up->Control()) tip = up->Control()->GetToolTip();
  const QString text = ZorQtText(tip);
  if (_widget->toolTip() != text) _widget->setToolTip(text);
}

void ZorQtView::MoveTo(QWidget* ipParent) {
  if (_widget && _widget->parentWidget() != ipParent) _widget->setParent(ipParent);
}

void ZorQtView::SetFilteredOut(bool iFilteredOut) {
  if (_filteredOut == iFilteredOut) return;
  _filteredOut = iFilteredOut;
  ApplyVisible();
}

void ZorQtView::PlaceChildren() {}

std::vector<ZorQtView*> ZorQtView::ChildViews(QWidget* ipParent, bool iMayFold) {
  std::vector<ZorQtView*> views;
  ZorVidCtl* control = Control();
  if (!control) return views;
  for (int i = 0; i < control->GetChildCount(); ++i) {
    ZorVidCtl* child = control->GetChild(i);
    if (_renderer.Claimed(child)) continue;
    if (ZorQtView* view = _renderer.Render(child, ipParent, iMayFold)) views.push_back(view);
  }
  return views;
}

// ---- rendering and the idle step -------------------------------------------------------------

ZorQtRenderer::ZorQtRenderer() = default;

ZorQtRenderer::~ZorQtRenderer() {
  delete _idleHook.data();
  _views.clear();
}

ZorQtView* ZorQtRenderer::ViewOf(const ZorVidCtl* ipControl) const {
  auto it = _views.find(ipControl);
  // A key may outlive its control (and its address be reused): the view's weak reference says.
  if (it == _views.end() || it->second->Control() != ipControl || !it->second->Shown())
    return nullptr;
  return it->second.get();
}

QWidget* ZorQtRenderer::WidgetOf(const ZorVidCtl* ipControl) const {
  ZorQtView* view = ViewOf(ipControl);
  return view ? view->Widget() : nullptr;
}

QGridLayout* ZorQtRenderer::GridOf(const ZorVidCtl* ipControl) const {
  ZorQtView* view = ViewOf(ipControl);
  return view ? view->PlacedIn() : nullptr;
}

ZorQtView* ZorQtRenderer::Render(ZorVidCtl* ipControl, QWidget* ipParent, bool iMayFold) {
  if (!ipControl) return nullptr;
  if (ZorQtView* view = ViewOf(ipControl)) {
    if (ipParent && !view->PlacedElsewhere()) view->MoveTo(ipParent);
    return view;
  }
  _views.erase(ipControl);  // a stale entry
  // Created by name, a control is complete: its template is built before it is shown.
  ipControl->EnsureTemplate();
  Factory& factory = FactoryOf(*ipControl);
  std::unique_ptr<ZorQtView> made = factory(*this, *ipControl);
  ZorQtView* view = made.get();
  _views[ipControl] = std::move(made);
  view->_mayFold = iMayFold;
  view->Attach(view->Create(ipParent));
  view->Update(std::string());
  view->NameAfterControl();
  view->PlaceChildren();
  if (_viewCreated) _viewCreated(*view);
  return view;
}

void ZorQtRenderer::Forget(const ZorVidCtl* ipControl) {
  _views.erase(ipControl);
}

bool ZorQtRenderer::Claimed(const ZorVidCtl* ipControl) const {
  for (const ZorWeakRef<ZorVidCtl>& claimed : _claimed)
    if (ipControl && claimed.Get() == ipControl) return true;
  return false;
}

void ZorQtRenderer::ChildrenChanged(ZorVidCtl* ipControl) {
  if (ipControl) _dirty.emplace_back(ipControl);
}

bool ZorQtRenderer::ProcessIdle() {
  if (_inIdle) return false;
  _inIdle = true;
  bool did = ZorVidCtl::ProcessDelayedDestructions() > 0;
  // Children changes, once per control, parents before the children they may move.
  std::vector<ZorWeakRef<ZorVidCtl>> dirty;
  dirty.swap(_dirty);
  std::vector<const ZorVidCtl*> done;
  for (const ZorWeakRef<ZorVidCtl>& weak : dirty) {
    ZorVidCtl_var control = weak.Lock();
    if (!control || std::find(done.begin(), done.end(), control.Get()) != done.end()) continue;
    done.push_back(control.Get());
    if (ZorQtView* view = ViewOf(control)) {
      view->PlaceChildren();
      did = true;
    }
  }
  // Views of gone controls, and of widgets Qt deleted with their parents.
  for (auto it = _views.begin(); it != _views.end();) {
    ZorQtView* view = it->second.get();
    const bool orphan =
        view->Widget() && !view->Widget()->parentWidget() && !view->Widget()->isWindow();
    if (!view->Control() || !view->Shown() || orphan) {
      it = _views.erase(it);
      did = true;
    } else {
      ++it;
    }
  }
  _claimed.erase(std::remove_if(_claimed.begin(), _claimed.end(),
                                [](const ZorWeakRef<ZorVidCtl>& iWeak) { return !iWeak.Get(); }),
                 _claimed.end());
  ShowDialogs();
  _inIdle = false;
  return did;
}

void ZorQtRenderer::ShowDialogs() {
  for (ZorVidFraDialog* dialog : ZorVidFraDialog::VisibleDialogs())
    if (!ViewOf(dialog)) Render(dialog, nullptr);
}

void ZorQtRenderer::InstallIdleStep() {
  if (_idleHook) return;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return;
  _idleHook = new QObject;
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, _idleHook,
                   [this]() { ProcessIdle(); });
}

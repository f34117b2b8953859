// The flyout and its popup.

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ZorQtContainerView.h"
#include "ZorQtViews.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidGPNinePatchSquare.h"

namespace {

// The flyout: the tree's face (the selected entry and the push button) stays where the flyout
// is; the tree's popup area ("ScrollableArea" around the grid "List") is shown in a Qt popup
// while PopupVisibleFlag is set, below the face with the right edges aligned. A pick is the
// pointer's press on an entry's mark texture; closing the popup otherwise clears the flag.
// From the keyboard: arrow keys move a hover over the entries (never onto a separator or a
// section's title), Enter picks, Escape closes and gives the focus back to the face.
class ZorQtFlyoutView;

class ZorQtFlyoutPopup : public QFrame {
 public:
  ZorQtFlyoutPopup(QWidget* ipOwner, ZorQtFlyoutView* ipView)
      : QFrame(ipOwner, Qt::Popup), _pView(ipView) {
    setFrameShape(QFrame::StyledPanel);
    setObjectName("FlyoutPopup");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
  }
  void Detach() { _pView = nullptr; }
  ZorQtFlyoutView* View() const { return _pView; }

 protected:
  void keyPressEvent(QKeyEvent* ipEvent) override;
  void hideEvent(QHideEvent* ipEvent) override;

 private:
  ZorQtFlyoutView* _pView;
};

class ZorQtFlyoutView : public ZorQtContainerView {
 public:
  using ZorQtContainerView::ZorQtContainerView;

  ~ZorQtFlyoutView() override {
    if (_pPopup) {
      _pPopup->Detach();
      _pPopup->hide();
    }
  }

  QWidget* Create(QWidget* ipParent) override {
    // The popup is made when it first opens: most flyouts of a window are never opened.
    QWidget* widget = ZorQtContainerView::Create(ipParent);
    ClaimArea();
    return widget;
  }

  void Update(const std::string& iProperty) override {
    ZorQtContainerView::Update(iProperty);
    const bool all = iProperty.empty();
    if (all || iProperty == "PopupVisibleFlag" || iProperty == "PopupDimension" ||
        iProperty == "PositionOffset")
      ShowPopup(PopupFlag());
    if (all || iProperty == "ToolTip" || iProperty == "ShortHelp")
      if (QWidget* face = FaceButton(); face && face->toolTip().isEmpty())
        face->setToolTip(Widget()->toolTip());
  }

  void PlaceChildren() override {
    ZorQtContainerView::PlaceChildren();
    // The face is the selected entry with its arrow beside it, at the start of the flyout's
    // area, not spread across it.
    for (const QPointer<QWidget>& placed : _placed)
      if (placed) _pLayout->setAlignment(placed, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QPointer<QGridLayout>& placed : _placedGrids)
      if (placed) _pLayout->setAlignment(placed, Qt::AlignLeft | Qt::AlignVCenter);
    ClaimArea();
    if (PopupFlag()) ShowPopup(true);
  }

  // The entries a person can reach, in the popup's order: items, loose or in sections, shown
  // and enabled. Separators and section titles are not entries.
  std::vector<ZorVidCtl*> Entries() const {
    std::vector<ZorVidCtl*> entries;
    ZorVidCtl* control = Control();
    ZorVidCtl* list = control ? control->TryRetrieveSypNamedObject("List") : nullptr;
    if (list) Collect(*list, entries);
    return entries;
  }

  // The keyboard's hover: leaves the last entry, enters this one.
  void Hover(ZorVidCtl* ipEntry) {
    if (ZorVidCtl_var last = _hovered.Lock(); last && last.Get() != ipEntry)
      if (ZorVidGPNinePatchSquare* mark = MarkOf(*last)) mark->RaisePointerLeave();
    _hovered = ipEntry;
    if (!ipEntry) return;
    if (ZorVidGPNinePatchSquare* mark = MarkOf(*ipEntry)) mark->RaisePointerEnter();
    if (auto* area = qobject_cast<QScrollArea*>(AreaWidget()))
      if (QWidget* w = Renderer().WidgetOf(ipEntry)) area->ensureWidgetVisible(w);
  }

  void Key(QKeyEvent& iEvent) {
    ZorVidCtl_var self(Control());
    const std::vector<ZorVidCtl*> entries = Entries();
    const auto at = std::find(entries.begin(), entries.end(), Current(entries));
    const int index = at == entries.end() ? -1 : static_cast<int>(at - entries.begin());
    const int count = static_cast<int>(entries.size());
    switch (iEvent.key()) {
      case Qt::Key_Down:
      case Qt::Key_Right:
        if (count)
          Hover(entries[static_cast<size_t>(index < 0 ? 0 : std::min(index + 1, count - 1))]);
        break;
      case Qt::Key_Up:
      case Qt::Key_Left:
        if (count) Hover(entries[static_cast<size_t>(index <= 0 ? 0 : index - 1)]);
        break;
      case Qt::Key_Home:
        if (count) Hover(entries.front());
        break;
      case Qt::Key_End:
        if (count) Hover(entries.back());
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        if (index >= 0)
          if (ZorVidGPNinePatchSquare_var mark = MarkOf(*entries[static_cast<size_t>(index)]))
            mark->RaisePointerPress();
        break;
      case Qt::Key_Escape:
        Close();
        break;
      default:
        iEvent.ignore();
        return;
    }
    iEvent.accept();
  }

  // The popup went away (a click outside it, or Escape): the tree's flag follows, and the face
  // has the focus again.
  void PopupHidden() {
    ZorVidCtl_var self(Control());
    Hover(nullptr);  // the keyboard's hover mark goes with the popup
    if (self && PopupFlag())
      ZorSYPIntrospection::SetProperty(self, "PopupVisibleFlag", ZorSYPValue(false));
    if (QWidget* face = FaceButton()) face->setFocus(Qt::PopupFocusReason);
  }

  void Close() {
    if (_pPopup) _pPopup->hide();
  }

  bool PopupFlag() const {
    ZorSYPValue value;
    return Control() &&
           SUCCEEDED(ZorSYPIntrospection::GetProperty(Control(), "PopupVisibleFlag", value)) &&
           value.ToInt() != 0;
  }

  // Shows the popup below the face, or hides it.
  void ShowPopup(bool iShow);

 protected:
  // Its widget is the face a person clicks; its grid folds into it, aligned as a whole.
  bool Foldable() const override { return false; }

 private:
  // The area is made in the popup, when the popup first opens: shown once in the flyout's own
  // grid, it would make the face taller and move what is around it.
  void ClaimArea() {
    ZorVidCtl* control = Control();
    ZorVidCtl* area = control ? control->TryRetrieveSypNamedObject("ScrollableArea") : nullptr;
    if (area && !Renderer().Claimed(area) && !Renderer().ViewOf(area)) Renderer().Claim(area);
  }

  void AdoptArea() {
    ZorVidCtl* control = Control();
    ZorVidCtl* areaControl =
        control ? control->TryRetrieveSypNamedObject("ScrollableArea") : nullptr;
    if (!areaControl || !_pPopup) return;
    ZorQtView* view = Renderer().ViewOf(areaControl);
    if (!view) {
      view = Renderer().Render(areaControl, _pPopup);
      if (!view || !view->Widget()) return;
      view->SetPlacedElsewhere(true);
      _pPopup->layout()->addWidget(view->Widget());
      return;
    }
    QWidget* area = view->Widget();
    if (!area) return;
    view->SetPlacedElsewhere(true);
    if (area->parentWidget() == _pPopup) return;
    if (QWidget* old = area->parentWidget())
      if (QLayout* layout = old->layout()) layout->removeWidget(area);
    area->setParent(_pPopup);
    _pPopup->layout()->addWidget(area);
  }

  QWidget* FaceButton() const {
    ZorVidCtl* control = Control();
    return control ? Renderer().WidgetOf(control->TryRetrieveSypNamedObject("PushButton"))
                   : nullptr;
  }

  QWidget* AreaWidget() const {
    ZorVidCtl* control = Control();
    return control ? Renderer().WidgetOf(control->TryRetrieveSypNamedObject("ScrollableArea"))
                   : nullptr;
  }

  static ZorVidGPNinePatchSquare* MarkOf(ZorVidCtl& iEntry) {
    return dynamic_cast<ZorVidGPNinePatchSquare*>(iEntry.TryRetrieveSypNamedObject("SmartGP"));
  }

  void Collect(ZorVidCtl& iNode, std::vector<ZorVidCtl*>& oEntries) const {
    for (int i = 0; i < iNode.GetChildCount(); ++i) {
      ZorVidCtl* child = iNode.GetChild(i);
      if (!child || !child->GetVisible()) continue;
      if (child->IsAKindOf("ZorDbuVIDFlyoutItem")) {
        if (child->GetEnabled() && MarkOf(*child)) oEntries.push_back(child);
      } else {
        Collect(*child, oEntries);
      }
    }
  }

  // The hovered entry, else the one whose mark is drawn (the selection when the popup opens).
  ZorVidCtl* Current(const std::vector<ZorVidCtl*>& iEntries) const {
    ZorVidCtl* hovered = _hovered.Get();
    if (hovered && std::find(iEntries.begin(), iEntries.end(), hovered) != iEntries.end())
      return hovered;
    for (ZorVidCtl* entry : iEntries)
      if (ZorVidGPNinePatchSquare* mark = MarkOf(*entry); mark && !mark->GetTexture().IsEmpty())
        return entry;
    return nullptr;
  }

  QPointer<ZorQtFlyoutPopup> _pPopup;  // owned by the flyout's widget
  ZorWeakRef<ZorVidCtl> _hovered;
  int _iPlaceRetries = 0;
};

void ZorQtFlyoutView::ShowPopup(bool iShow) {
  if (!iShow) {
    if (_pPopup && _pPopup->isVisible()) _pPopup->hide();
    return;
  }
  if (!Widget()) return;
  if (!_pPopup) _pPopup = new ZorQtFlyoutPopup(Widget(), this);
  // The area is the tree's child of the flyout's grid: on screen it lives in the popup.
  AdoptArea();
  QWidget* area = AreaWidget();
  if (!area) return;
  // Opened before its window is on screen (a page that opens it at once): placed once the
  // window is shown, for a while. A face hidden in a shown window (another tab) opens nothing.
  if (!Widget()->isVisible()) {
    if (!Widget()->window()->isVisible() && _iPlaceRetries++ < 100)
      QTimer::singleShot(0, _pPopup, [popup = _pPopup]() {
        if (popup && popup->View() && popup->View()->PopupFlag()) popup->View()->ShowPopup(true);
      });
    return;
  }
  _iPlaceRetries = 0;
  area->show();
  _pPopup->adjustSize();
  QSize size = _pPopup->sizeHint().expandedTo(QSize(Widget()->width(), 0));
  _pPopup->resize(size);
  // Below the face, the right edges aligned, as the tree places it.
  _pPopup->move(
      Widget()->mapToGlobal(QPoint(Widget()->width() - size.width(), Widget()->height())));
  if (!_pPopup->isVisible()) {
    _pPopup->show();
    _pPopup->setFocus(Qt::PopupFocusReason);
  }
}

void ZorQtFlyoutPopup::keyPressEvent(QKeyEvent* ipEvent) {
  if (_pView) {
    _pView->Key(*ipEvent);
    if (ipEvent->isAccepted()) return;
  }
  QFrame::keyPressEvent(ipEvent);
}

void ZorQtFlyoutPopup::hideEvent(QHideEvent* ipEvent) {
  QFrame::hideEvent(ipEvent);
  if (_pView) _pView->PopupHidden();
}

}  // namespace

std::unique_ptr<ZorQtView> ZorQtNewFlyoutView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtFlyoutView>(iRenderer, iControl);
}

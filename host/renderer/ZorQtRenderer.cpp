// The Qt renderer and its views of the platform's widget kinds.
//
//   1. Texts, icons
//   2. The view base: listening to the tree
//   3. Containers: controls, layers, grids, scrollable areas
//   4. Leaves: labels, buttons, check buttons, line and text editors, nine-patch textures,
//      colour squares
//   5. Lists: list views and combo boxes, through the selection model; flyouts and their popup
//   6. Dialogs and message boxes
//   7. The renderer: the kinds table, rendering, the idle step

#include "ZorQtRenderer.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "ZorResources.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidCtlListView.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidCtlTextEditor.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"
#include "ZorVidGPColorSquare.h"
#include "ZorVidGPNinePatchSquare.h"
#include "ZorVidLayGrid.h"

// ---- 1. texts, icons --------------------------------------------------------------------------

QString ZorQtText(const ZorUnicodeString& iText) {
  return QString::fromStdString(iText.Std());
}

ZorUnicodeString ZorQtText(const QString& iText) {
  return ZorUnicodeString(iText.toStdString().c_str());
}

QPixmap ZorQtRenderer::Pixmap(const ZorUnicodeString& iName) {
  static QHash<QString, QPixmap> cache;
  const QString name = ZorQtText(iName);
  if (name.isEmpty()) return QPixmap();
  auto it = cache.find(name);
  if (it != cache.end()) return *it;
  // Icon names are resource names: ZorResources refuses anything that would leave them.
  const std::string path = ZorResources::Find("icons/" + iName.Std());
  QPixmap pixmap;
  if (!path.empty()) pixmap.load(QString::fromStdString(path));
  cache.insert(name, pixmap);
  return pixmap;
}

QIcon ZorQtRenderer::Icon(const ZorUnicodeString& iName) {
  QPixmap pixmap = Pixmap(iName);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

namespace {

template <class C>
C* As(ZorQtView& iView) {
  return dynamic_cast<C*>(iView.Control());
}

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

// ---- 2. the view base -------------------------------------------------------------------------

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
          if (_widget) Update(iName);
        },
        _spAnchor);
  }
  _iChildrenToken = control->AddHandler(
      ZorVidCtl::ChildrenChanged(),
      ZorSYPEventHandler(_spAnchor, [this](ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs*) {
        _renderer.ChildrenChanged(_control.Get());
      }));
  if (_widget->accessibleName().isEmpty() && !control->GetName().IsEmpty())
    _widget->setAccessibleName(HumanName(control->GetName()));
  if (!control->GetName().IsEmpty())
    _widget->setObjectName(QString::fromStdString(control->GetName().Std()));
}

void ZorQtView::Update(const std::string& iProperty) {
  ZorVidCtl* control = Control();
  if (!control || !_widget) return;
  const bool all = iProperty.empty();
  if (all || iProperty == "Visible" || iProperty == "LaidOutWhenInvisible") ApplyVisible();
  if (all || iProperty == "Enabled") _widget->setEnabled(control->GetEnabled() != 0);
  if (all || iProperty == "ToolTip") _widget->setToolTip(ZorQtText(control->GetToolTip()));
  if (all || iProperty == "MinimumDimension") {
    const ZorMathPoint2Df& d = control->GetMinimumDimension();
    _widget->setMinimumSize(static_cast<int>(d.x), static_cast<int>(d.y));
  }
}

void ZorQtView::ApplyVisible() {
  ZorVidCtl* control = Control();
  if (!control || !_widget) return;
  QSizePolicy policy = _widget->sizePolicy();
  policy.setRetainSizeWhenHidden(control->GetLaidOutWhenInvisible() != 0 && !_filteredOut);
  _widget->setSizePolicy(policy);
  _widget->setVisible(control->GetVisible() && !_filteredOut);
}

void ZorQtView::SetFilteredOut(bool iFilteredOut) {
  if (_filteredOut == iFilteredOut) return;
  _filteredOut = iFilteredOut;
  ApplyVisible();
}

void ZorQtView::PlaceChildren() {}

std::vector<ZorQtView*> ZorQtView::ChildViews(QWidget* ipParent) {
  std::vector<ZorQtView*> views;
  ZorVidCtl* control = Control();
  if (!control) return views;
  for (int i = 0; i < control->GetChildCount(); ++i)
    if (ZorQtView* view = _renderer.Render(control->GetChild(i), ipParent)) views.push_back(view);
  return views;
}

// ---- 3. containers ----------------------------------------------------------------------------

namespace {

// A control's children share its area, stacked in child order; layers are the same. The
// widgets this view placed are remembered, so what the host adds beside them stays.
class ContainerView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    QWidget* widget = new QWidget(ipParent);
    _pLayout = new QGridLayout(widget);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    return widget;
  }

  void PlaceChildren() override {
    QWidget* host = ChildHost();
    std::vector<ZorQtView*> views = ChildViews(host);
    std::vector<QWidget*> current;
    for (ZorQtView* v : views)
      if (v->Widget() && !v->PlacedElsewhere()) current.push_back(v->Widget());
    // Children that left: their widgets leave the layout (their views go at the idle step).
    for (QPointer<QWidget>& placed : _placed)
      if (placed && std::find(current.begin(), current.end(), placed.data()) == current.end()) {
        _pLayout->removeWidget(placed);
        placed->hide();
      }
    _placed.clear();
    for (ZorQtView* v : views) {
      QWidget* w = v->Widget();
      if (!w || v->PlacedElsewhere()) continue;
      if (w->parentWidget() != host) w->setParent(host);
      _pLayout->removeWidget(w);
      Place(*v, *w);
      _placed.emplace_back(w);
      v->ApplyVisible();
    }
  }

  QGridLayout* Layout() const { return _pLayout; }

 protected:
  virtual QWidget* ChildHost() const { return Widget(); }
  virtual void Place(ZorQtView&, QWidget& ioWidget) { _pLayout->addWidget(&ioWidget, 0, 0); }

  QGridLayout* _pLayout = nullptr;  // owned by the widget
  std::vector<QPointer<QWidget>> _placed;
};

class GridView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  void Update(const std::string& iProperty) override {
    ContainerView::Update(iProperty);
    if (iProperty.empty() || iProperty == "Spacing")
      if (auto* grid = As<ZorVidLayGrid>(*this))
        _pLayout->setSpacing(static_cast<int>(grid->GetSpacing()));
  }

 protected:
  void Place(ZorQtView& iView, QWidget& ioWidget) override {
    const ZorVidLayGridConstraints& c = iView.Control()->GetGridConstraints();
    Qt::Alignment align;
    if (!c.fillHorizontal) align |= Qt::AlignLeft;
    if (!c.fillVertical) align |= Qt::AlignVCenter;
    _pLayout->addWidget(&ioWidget, c.row, c.column, c.rowSpan, c.columnSpan, align);
    if (c.expandHorizontal) _pLayout->setColumnStretch(c.column, 1);
    if (c.expandVertical) _pLayout->setRowStretch(c.row, 1);
  }
};

class ScrollableAreaView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  QWidget* Create(QWidget* ipParent) override {
    auto* area = new QScrollArea(ipParent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    _pInner = new QWidget;
    _pLayout = new QGridLayout(_pInner);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    area->setWidget(_pInner);
    return area;
  }

  void Update(const std::string& iProperty) override {
    ContainerView::Update(iProperty);
    auto* area = As<ZorVidCtlScrollableArea>(*this);
    if (!area) return;
    if (iProperty.empty() || iProperty == "RequestedMinimumDimension") {
      const ZorMathPoint2Df& d = area->GetRequestedMinimumDimension();
      Widget()->setMinimumSize(static_cast<int>(d.x), static_cast<int>(d.y));
    }
    if (iProperty.empty() || iProperty == "ScrollOffset") {
      auto* qarea = static_cast<QScrollArea*>(Widget());
      qarea->ensureVisible(static_cast<int>(area->GetScrollOffset().x),
                           static_cast<int>(area->GetScrollOffset().y), 0, 0);
    }
  }

 protected:
  QWidget* ChildHost() const override { return _pInner; }

 private:
  QWidget* _pInner = nullptr;  // owned by the area
};

// ---- 4. leaves --------------------------------------------------------------------------------

class LabelView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override { return new QLabel(ipParent); }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* label = As<ZorVidCtlLabel>(*this);
    if (!label || !(iProperty.empty() || iProperty == "Text" || iProperty == "Icon")) return;
    auto* qlabel = static_cast<QLabel*>(Widget());
    const QString text = ZorQtText(label->GetText());
    const std::string icon = label->GetIconName().Std();
    const std::string path = icon.empty() ? std::string() : ZorResources::Find("icons/" + icon);
    if (!path.empty() && text.isEmpty()) {
      qlabel->setPixmap(ZorQtRenderer::Pixmap(label->GetIconName()));
    } else if (!path.empty()) {
      qlabel->setTextFormat(Qt::RichText);
      qlabel->setText("<img src=\"" + QString::fromStdString(path).toHtmlEscaped() + "\"> " +
                      text.toHtmlEscaped());
    } else {
      qlabel->setTextFormat(Qt::PlainText);
      qlabel->setText(text);
    }
    if (!text.isEmpty()) qlabel->setAccessibleName(text);
  }
};

// A Qt button that tells the tree where the pointer is, and leaves its check state to the tree.
template <class Base>
class PointerButton : public Base {
 public:
  PointerButton(QWidget* ipParent, ZorWeakRef<ZorVidCtlButton> iButton)
      : Base(ipParent), _button(iButton) {}

 protected:
  void enterEvent(QEnterEvent* ipEvent) override {
    if (ZorVidCtlButton_var button = _button.Lock()) button->SetPointerOver(1);
    Base::enterEvent(ipEvent);
  }
  void leaveEvent(QEvent* ipEvent) override {
    if (ZorVidCtlButton_var button = _button.Lock()) button->SetPointerOver(0);
    Base::leaveEvent(ipEvent);
  }
  // The tree flips its own state on a press; Qt's own toggle would come first and disagree.
  void nextCheckState() override {}

 private:
  ZorWeakRef<ZorVidCtlButton> _button;
};

template <class QButton>
class ButtonViewOf : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    auto* button = new PointerButton<QButton>(ipParent, As<ZorVidCtlButton>(*this));
    // A click takes the focus, as push buttons do: the editor left commits what was typed in
    // it before the button acts (an Add after typing values keeps them).
    button->setFocusPolicy(Qt::StrongFocus);
    ZorWeakRef<ZorVidCtlButton> weak(As<ZorVidCtlButton>(*this));
    QObject::connect(button, &QAbstractButton::clicked, button, [weak]() {
      // Press flips a checkable button's state, then raises Click: the tree's order.
      if (ZorVidCtlButton_var b = weak.Lock()) b->Press();
    });
    return button;
  }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* button = As<ZorVidCtlButton>(*this);
    if (!button) return;
    auto* qbutton = static_cast<QAbstractButton*>(Widget());
    const bool all = iProperty.empty();
    if (all || iProperty == "Text") {
      qbutton->setText(ZorQtText(button->GetText()));
      if (!button->GetText().IsEmpty()) qbutton->setAccessibleName(qbutton->text());
    }
    if (all || iProperty == "Icon") {
      QIcon icon = ZorQtRenderer::Icon(button->GetIconName());
      qbutton->setIcon(icon);
      if (!icon.isNull()) qbutton->setIconSize(ZorQtRenderer::Pixmap(button->GetIconName()).size());
    }
    if (all || iProperty == "Checkable" || iProperty == "CheckState") {
      QSignalBlocker block(qbutton);
      // A button whose state the tree computes (a lock button) shows it even if not checkable.
      qbutton->setCheckable(button->GetCheckable() || button->GetCheckState());
      qbutton->setChecked(button->GetCheckState() != 0);
    }
  }
};

typedef ButtonViewOf<QToolButton> ButtonView;
typedef ButtonViewOf<QCheckBox> CheckButtonView;

// The text with its one decimal comma read as the point the validators take; empty when the
// editor takes no number or the text has no such comma (a second separator makes it ambiguous).
QString DecimalCommaAsPoint(ZorVidCtlLineEditor& iEditor, const QString& iText) {
  ZorVidValidator* validator = iEditor.GetValidator();
  if (!validator || !validator->IsAKindOf("ZorVidDoubleValidator")) return QString();
  if (iText.count(',') != 1 || iText.contains('.')) return QString();
  return QString(iText).replace(',', '.');
}

QString RefusalText(ZorVidCtlLineEditor& iEditor, const QString& iText) {
  ZorVidValidator* validator = iEditor.GetValidator();
  if (validator && validator->IsAKindOf("ZorVidDoubleValidator"))
    return QString("\"%1\" is not a number: type digits with one decimal separator (. or ,)")
        .arg(iText);
  return QString("\"%1\" cannot be entered here").arg(iText);
}

class LineEditorView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    auto* edit = new QLineEdit(ipParent);
    ZorWeakRef<ZorVidCtlLineEditor> weak(As<ZorVidCtlLineEditor>(*this));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [weak, edit](const QString& iText) {
      ZorVidCtlLineEditor_var editor = weak.Lock();
      if (!editor || editor->SetEditText(ZorQtText(iText)) == S_OK) return;
      const int cursor = edit->cursorPosition();
      QSignalBlocker block(edit);
      // A number's decimal comma is its decimal separator, as typed.
      const QString point = DecimalCommaAsPoint(*editor, iText);
      if (!point.isEmpty() && editor->SetEditText(ZorQtText(point)) == S_OK) {
        edit->setText(point);
        edit->setCursorPosition(cursor);
        return;
      }
      // The validator refuses what cannot become a value: the field goes back to the tree's
      // text, and says why, so that nothing typed is dropped unseen.
      edit->setText(ZorQtText(editor->GetEditText()));
      edit->setCursorPosition(std::max(0, cursor - 1));
      QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), RefusalText(*editor, iText),
                         edit);
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [weak]() {
      if (ZorVidCtlLineEditor_var editor = weak.Lock()) editor->Commit();
    });
    return edit;
  }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* editor = As<ZorVidCtlLineEditor>(*this);
    if (!editor) return;
    auto* edit = static_cast<QLineEdit*>(Widget());
    const bool all = iProperty.empty();
    if (all || iProperty == "EditText" || iProperty == "Text") {
      const QString text = ZorQtText(editor->GetEditText());
      if (edit->text() != text) {
        QSignalBlocker block(edit);
        edit->setText(text);
      }
    }
    if (all || iProperty == "ReadOnly") edit->setReadOnly(editor->GetReadOnly() != 0);
    if (all || iProperty == "EditText" || iProperty == "Text" || iProperty == "Validator") {
      // A text the validator does not accept yet is marked, not refused: the user may not be done.
      const QString look =
          editor->GetAcceptable() ? QString() : QStringLiteral("QLineEdit{color:#b00000;}");
      if (edit->styleSheet() != look) edit->setStyleSheet(look);
    }
  }
};

// A texture lies under the content it marks (a flyout entry's label and icon): the pointer
// reaches the content, so the texture watches its parent for the pointer entering, leaving and
// pressing within its area, and tells the tree.
class NinePatchWidget : public QWidget {
 public:
  NinePatchWidget(QWidget* ipParent, ZorWeakRef<ZorVidGPNinePatchSquare> iSquare)
      : QWidget(ipParent), _square(iSquare) {
    if (ipParent) ipParent->installEventFilter(this);
  }

 protected:
  bool event(QEvent* ipEvent) override {
    if (ipEvent->type() == QEvent::ParentAboutToChange && parentWidget())
      parentWidget()->removeEventFilter(this);
    if (ipEvent->type() == QEvent::ParentChange && parentWidget())
      parentWidget()->installEventFilter(this);
    return QWidget::event(ipEvent);
  }

  bool eventFilter(QObject*, QEvent* ipEvent) override {
    const QEvent::Type type = ipEvent->type();
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::MouseButtonPress)
      return false;
    ZorVidGPNinePatchSquare_var square = _square.Lock();
    if (!square || !isVisible()) return false;
    if (type == QEvent::Enter) {
      square->RaisePointerEnter();
    } else if (type == QEvent::Leave) {
      square->RaisePointerLeave();
    } else {
      auto* press = static_cast<QMouseEvent*>(ipEvent);
      if (press->button() != Qt::LeftButton || !geometry().contains(press->position().toPoint()))
        return false;
      // A press that picks may rebuild what is around: this widget goes later, not now.
      return square->RaisePointerPress() != 0;
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    ZorVidGPNinePatchSquare* square = _square.Get();
    if (!square) return;
    QPixmap pixmap = ZorQtRenderer::Pixmap(square->GetTexture());
    if (pixmap.isNull()) return;
    QPainter painter(this);
    const int l = static_cast<int>(square->GetMarginLeft());
    const int t = static_cast<int>(square->GetMarginTop());
    const int r = static_cast<int>(square->GetMarginRight());
    const int b = static_cast<int>(square->GetMarginBottom());
    const int pw = pixmap.width(), ph = pixmap.height(), w = width(), h = height();
    // Corners kept, edges and centre stretched.
    const int xs[] = {0, l, pw - r, pw}, ys[] = {0, t, ph - b, ph};
    const int xd[] = {0, l, w - r, w}, yd[] = {0, t, h - b, h};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        painter.drawPixmap(QRect(xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]), pixmap,
                           QRect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]));
  }

 private:
  ZorWeakRef<ZorVidGPNinePatchSquare> _square;
};

class NinePatchView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  QWidget* Create(QWidget* ipParent) override {
    QWidget* widget = new NinePatchWidget(ipParent, As<ZorVidGPNinePatchSquare>(*this));
    _pLayout = new QGridLayout(widget);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    return widget;
  }

  void Update(const std::string& iProperty) override {
    ContainerView::Update(iProperty);
    if (Widget()) Widget()->update();
  }
};

// Several lines: Enter starts a new one; leaving the editor commits.
class TextEditWidget : public QPlainTextEdit {
 public:
  TextEditWidget(QWidget* ipParent, ZorWeakRef<ZorVidCtlTextEditor> iEditor)
      : QPlainTextEdit(ipParent), _editor(iEditor) {
    setTabChangesFocus(true);
  }

 protected:
  void focusOutEvent(QFocusEvent* ipEvent) override {
    if (ZorVidCtlTextEditor_var editor = _editor.Lock()) editor->Commit();
    QPlainTextEdit::focusOutEvent(ipEvent);
  }

 private:
  ZorWeakRef<ZorVidCtlTextEditor> _editor;
};

class TextEditorView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    ZorWeakRef<ZorVidCtlTextEditor> weak(As<ZorVidCtlTextEditor>(*this));
    auto* edit = new TextEditWidget(ipParent, weak);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, weak, edit]() {
      ZorVidCtlTextEditor_var editor = weak.Lock();
      if (!editor || _applying) return;
      // What the validator refuses does not stay on screen: the tree's text comes back.
      if (editor->SetEditText(ZorQtText(edit->toPlainText())) != S_OK) Show(*editor, *edit);
    });
    return edit;
  }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* editor = As<ZorVidCtlTextEditor>(*this);
    if (!editor) return;
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    const bool all = iProperty.empty();
    if (all || iProperty == "EditText" || iProperty == "Text") Show(*editor, *edit);
    if (all || iProperty == "ReadOnly") edit->setReadOnly(editor->GetReadOnly() != 0);
    if (all || iProperty == "EditText" || iProperty == "Text" || iProperty == "Validator") {
      const QString look =
          editor->GetAcceptable() ? QString() : QStringLiteral("QPlainTextEdit{color:#b00000;}");
      if (edit->styleSheet() != look) edit->setStyleSheet(look);
    }
  }

 private:
  void Show(ZorVidCtlTextEditor& iEditor, QPlainTextEdit& ioEdit) {
    const QString text = ZorQtText(iEditor.GetEditText());
    if (ioEdit.toPlainText() == text) return;
    _applying = true;
    ioEdit.setPlainText(text);
    ioEdit.moveCursor(QTextCursor::End);
    _applying = false;
  }
  bool _applying = false;
};

class ColorSquareWidget : public QWidget {
 public:
  ColorSquareWidget(QWidget* ipParent, ZorWeakRef<ZorVidGPColorSquare> iSquare)
      : QWidget(ipParent), _square(iSquare) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    ZorVidGPColorSquare* square = _square.Get();
    if (!square) return;
    const ZorVidColor& c = square->GetBackgroundColor();
    QPainter(this).fillRect(rect(), QColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()));
  }

 private:
  ZorWeakRef<ZorVidGPColorSquare> _square;
};

class ColorSquareView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  QWidget* Create(QWidget* ipParent) override {
    QWidget* widget = new ColorSquareWidget(ipParent, As<ZorVidGPColorSquare>(*this));
    _pLayout = new QGridLayout(widget);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    return widget;
  }

  void Update(const std::string& iProperty) override {
    ContainerView::Update(iProperty);
    if ((iProperty.empty() || iProperty == "BackgroundColor") && Widget()) Widget()->update();
  }
};

// ---- 5. lists ---------------------------------------------------------------------------------

// Selections go through the selection model; the tree's changes come back through its
// SelectionChanged event, raised from the view.
class ListViewBase : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

 protected:
  void FollowSelection() {
    if (ZorVidCtl* control = Control())
      control->AddHandler(
          ZorVidMdlSelectionModel::SelectionChanged(),
          ZorSYPEventHandler(Anchor(), [this](ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs*) {
            if (Widget()) ShowSelection();
          }));
  }
  virtual void ShowSelection() = 0;
  bool _applying = false;
};

class ListView : public ListViewBase {
 public:
  using ListViewBase::ListViewBase;

  QWidget* Create(QWidget* ipParent) override {
    auto* list = new QListWidget(ipParent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list]() {
      auto* view = As<ZorVidCtlListView>(*this);
      if (!view || _applying) return;
      ZorVidMdlIndexList indexes;
      for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected()) indexes.emplace_back(r, 0);
      ZorVidCtlListView_var keep(view);
      view->GetSelectionModel()->Select(indexes, ZorVidMdlSelectionModel::ReplaceSelection);
    });
    FollowSelection();
    return list;
  }

  void PlaceChildren() override {
    auto* list = static_cast<QListWidget*>(Widget());
    auto* view = As<ZorVidCtlListView>(*this);
    if (!view) return;
    _applying = true;
    // Qt deletes an item widget when its row goes (later, or at once when replaced), while a
    // row's widget belongs to the row's view. So each row sits in a cell the list owns, and
    // leaves its cell before the cells go.
    for (int r = 0; r < list->count(); ++r)
      if (QWidget* cell = list->itemWidget(list->item(r)))
        for (QWidget* w : cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          w->hide();
          w->setParent(nullptr);
        }
    list->clear();
    for (ZorQtView* row : ChildViews(list->viewport())) {
      auto* item = new QListWidgetItem(list);
      QWidget* w = row->Widget();
      if (!w) continue;
      auto* cell = new QWidget;
      auto* layout = new QVBoxLayout(cell);
      layout->setContentsMargins(0, 0, 0, 0);
      w->setParent(cell);
      layout->addWidget(w);
      // A row keeps at least its minimum size (a row background asks for one).
      item->setSizeHint(w->sizeHint().expandedTo(w->minimumSize()));
      list->setItemWidget(item, cell);
      row->ApplyVisible();
    }
    _applying = false;
    ShowSelection();
  }

  void ShowSelection() override {
    auto* list = static_cast<QListWidget*>(Widget());
    auto* view = As<ZorVidCtlListView>(*this);
    if (!view || !list) return;
    _applying = true;
    for (int r = 0; r < list->count(); ++r)
      list->item(r)->setSelected(view->GetSelectionModel()->IsSelected(ZorVidMdlIndex(r, 0)));
    _applying = false;
  }
};

class ComboBoxView : public ListViewBase {
 public:
  using ListViewBase::ListViewBase;

  QWidget* Create(QWidget* ipParent) override {
    auto* combo = new QComboBox(ipParent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ZorWeakRef<ZorVidCtlComboBox> weak(As<ZorVidCtlComboBox>(*this));
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [weak](int iRow) {
      if (ZorVidCtlComboBox_var box = weak.Lock()) box->SetSelectedRow(iRow);
    });
    FollowSelection();
    return combo;
  }

  // The rows are the model's texts; the row widgets of the list view are not shown.
  void PlaceChildren() override { Refill(); }

  void Update(const std::string& iProperty) override {
    ListViewBase::Update(iProperty);
    if (iProperty.empty() || iProperty == "SourceModel") Refill();
  }

  void ShowSelection() override {
    auto* combo = static_cast<QComboBox*>(Widget());
    auto* box = As<ZorVidCtlComboBox>(*this);
    if (!box || !combo) return;
    QSignalBlocker block(combo);
    combo->setCurrentIndex(box->GetSelectedRow());
  }

 private:
  void Refill() {
    auto* combo = static_cast<QComboBox*>(Widget());
    auto* box = As<ZorVidCtlComboBox>(*this);
    if (!box || !combo) return;
    QSignalBlocker block(combo);
    combo->clear();
    if (ZorVidMdlStandardList* model = box->GetSourceModel())
      for (int r = 0; r < model->GetRowCount(); ++r) {
        QString text = ZorQtText(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString());
        combo->addItem(text.isEmpty() ? QStringLiteral("(none)") : text);
      }
    combo->setCurrentIndex(box->GetSelectedRow());
  }
};

// The flyout: the tree's face (the selected entry and the push button) stays where the flyout
// is; the tree's popup area ("ScrollableArea" around the grid "List") is shown in a Qt popup
// while PopupVisibleFlag is set, below the face with the right edges aligned. A pick is the
// pointer's press on an entry's mark texture; closing the popup otherwise clears the flag.
// From the keyboard: arrow keys move a hover over the entries (never onto a separator or a
// section's title), Enter picks, Escape closes and gives the focus back to the face.
class FlyoutView;

class FlyoutPopup : public QFrame {
 public:
  FlyoutPopup(QWidget* ipOwner, FlyoutView* ipView) : QFrame(ipOwner, Qt::Popup), _pView(ipView) {
    setFrameShape(QFrame::StyledPanel);
    setObjectName("FlyoutPopup");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
  }
  void Detach() { _pView = nullptr; }
  FlyoutView* View() const { return _pView; }

 protected:
  void keyPressEvent(QKeyEvent* ipEvent) override;
  void hideEvent(QHideEvent* ipEvent) override;

 private:
  FlyoutView* _pView;
};

class FlyoutView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  ~FlyoutView() override {
    if (_pPopup) {
      _pPopup->Detach();
      _pPopup->hide();
    }
  }

  QWidget* Create(QWidget* ipParent) override {
    QWidget* widget = ContainerView::Create(ipParent);
    _pPopup = new FlyoutPopup(widget, this);
    return widget;
  }

  void Update(const std::string& iProperty) override {
    ContainerView::Update(iProperty);
    const bool all = iProperty.empty();
    if (all || iProperty == "PopupVisibleFlag" || iProperty == "PopupDimension" ||
        iProperty == "PositionOffset")
      ShowPopup(PopupFlag());
    if (all || iProperty == "ToolTip" || iProperty == "ShortHelp")
      if (QWidget* face = FaceButton(); face && face->toolTip().isEmpty())
        face->setToolTip(Widget()->toolTip());
  }

  void PlaceChildren() override {
    ContainerView::PlaceChildren();
    // The face is the selected entry with its arrow beside it, at the start of the flyout's
    // area, not spread across it.
    for (const QPointer<QWidget>& placed : _placed)
      if (placed) _pLayout->setAlignment(placed, Qt::AlignLeft | Qt::AlignVCenter);
    AdoptArea();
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

  void Close() { _pPopup->hide(); }

  bool PopupFlag() const {
    ZorSYPValue value;
    return Control() &&
           SUCCEEDED(ZorSYPIntrospection::GetProperty(Control(), "PopupVisibleFlag", value)) &&
           value.ToInt() != 0;
  }

  // Shows the popup below the face, or hides it.
  void ShowPopup(bool iShow);

 private:
  // The area lives in the popup from the start: shown once in the flyout's own grid, it would
  // make the face taller and move what is around it.
  void AdoptArea() {
    ZorVidCtl* control = Control();
    ZorQtView* view =
        control ? Renderer().ViewOf(control->TryRetrieveSypNamedObject("ScrollableArea")) : nullptr;
    QWidget* area = view ? view->Widget() : nullptr;
    if (!area || !_pPopup) return;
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

  QPointer<FlyoutPopup> _pPopup;  // owned by the flyout's widget
  ZorWeakRef<ZorVidCtl> _hovered;
  int _iPlaceRetries = 0;
};

void FlyoutView::ShowPopup(bool iShow) {
  if (!_pPopup) return;
  if (!iShow) {
    if (_pPopup->isVisible()) _pPopup->hide();
    return;
  }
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
  // The area is the tree's child of the flyout's grid: on screen it lives in the popup.
  AdoptArea();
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

void FlyoutPopup::keyPressEvent(QKeyEvent* ipEvent) {
  if (_pView) {
    _pView->Key(*ipEvent);
    if (ipEvent->isAccepted()) return;
  }
  QFrame::keyPressEvent(ipEvent);
}

void FlyoutPopup::hideEvent(QHideEvent* ipEvent) {
  QFrame::hideEvent(ipEvent);
  if (_pView) _pView->PopupHidden();
}

// ---- 6. dialogs -------------------------------------------------------------------------------

class DialogWidget : public QDialog {
 public:
  explicit DialogWidget(ZorWeakRef<ZorVidFraDialog> iDialog) : _dialog(iDialog) {}

 protected:
  void closeEvent(QCloseEvent* ipEvent) override {
    ZorVidFraDialog_var dialog = _dialog.Lock();
    // The tree decides: a dialog without a close button stays; one that closes hides itself.
    if (dialog && dialog->GetVisible()) {
      if (dialog->GetCloseButtonFlag()) dialog->CloseWindow();
      ipEvent->ignore();
      return;
    }
    QDialog::closeEvent(ipEvent);
  }
  void keyPressEvent(QKeyEvent* ipEvent) override {
    ZorVidFraDialog_var dialog = _dialog.Lock();
    if (dialog && (ipEvent->key() == Qt::Key_Return || ipEvent->key() == Qt::Key_Enter)) {
      dialog->PressDefaultButton();
      return;
    }
    if (dialog && ipEvent->key() == Qt::Key_Escape) {
      dialog->PressEscapeButton();
      return;
    }
    QDialog::keyPressEvent(ipEvent);
  }

 private:
  ZorWeakRef<ZorVidFraDialog> _dialog;
};

class DialogView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget*) override {
    auto* dialog = new DialogWidget(As<ZorVidFraDialog>(*this));
    auto* layout = new QVBoxLayout(dialog);
    _pTop = new QHBoxLayout;
    _pIcon = new QLabel(dialog);
    _pText = new QLabel(dialog);
    _pText->setWordWrap(true);
    _pTop->addWidget(_pIcon, 0, Qt::AlignTop);
    _pTop->addWidget(_pText, 1);
    layout->addLayout(_pTop);
    _pContent = new QWidget(dialog);
    _pContentLayout = new QVBoxLayout(_pContent);
    _pContentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pContent, 1);
    _pButtons = new QDialogButtonBox(dialog);
    layout->addWidget(_pButtons);
    ZorWeakRef<ZorVidFraDialog> weak(As<ZorVidFraDialog>(*this));
    QObject::connect(_pButtons, &QDialogButtonBox::clicked, dialog,
                     [weak, this](QAbstractButton* ipButton) {
                       const int code = _codes.value(ipButton, 0);
                       if (ZorVidFraDialog_var d = weak.Lock(); d && code) d->PressButton(code);
                     });
    return dialog;
  }

  void Update(const std::string& iProperty) override {
    auto* dialog = As<ZorVidFraDialog>(*this);
    auto* qdialog = static_cast<QDialog*>(Widget());
    if (!dialog || !qdialog) return;
    const bool all = iProperty.empty();
    if (all || iProperty == "Title") qdialog->setWindowTitle(ZorQtText(dialog->GetTitle()));
    if (all || iProperty == "Modal") qdialog->setModal(dialog->GetModal() != 0);
    if (all || iProperty == "CloseButtonFlag" || iProperty == "Resizable") {
      Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint;
      if (dialog->GetCloseButtonFlag()) flags |= Qt::WindowCloseButtonHint;
      qdialog->setWindowFlags(flags);
      qdialog->setSizeGripEnabled(dialog->GetResizable() != 0);
    }
    if (all || iProperty == "StandardButtons" || iProperty == "DefaultButton") RebuildButtons();
    if (auto* box = dynamic_cast<ZorVidFraMessageBox*>(dialog)) {
      if (all || iProperty == "InformativeText")
        _pText->setText(ZorQtText(box->GetInformativeText()));
      if (all || iProperty == "ActionIcon") {
        static const QStyle::StandardPixmap kIcons[] = {
            QStyle::SP_CustomBase, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
            QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning};
        const int icon = box->GetActionIcon();
        if (icon > 0 && icon < 5)
          _pIcon->setPixmap(qdialog->style()->standardIcon(kIcons[icon]).pixmap(32, 32));
        else
          _pIcon->clear();
      }
    }
    _pIcon->setVisible(_pIcon->pixmap().isNull() == false);
    _pText->setVisible(!_pText->text().isEmpty());
    if (all || iProperty == "Visible") {
      if (dialog->GetVisible()) {
        qdialog->show();
        qdialog->raise();
      } else {
        qdialog->hide();
      }
    }
  }

  void PlaceChildren() override {
    auto* dialog = As<ZorVidFraDialog>(*this);
    if (!dialog) return;
    if (ZorVidCtl* content = dialog->GetApplicativeWidget())
      if (ZorQtView* view = Renderer().Render(content, _pContent))
        if (view->Widget() && _pContentLayout->indexOf(view->Widget()) < 0)
          _pContentLayout->addWidget(view->Widget());
  }

 private:
  void RebuildButtons() {
    auto* dialog = As<ZorVidFraDialog>(*this);
    _pButtons->clear();
    _codes.clear();
    static const struct {
      int code;
      QDialogButtonBox::StandardButton button;
    } kButtons[] = {{ZorVidFraDialog::ButtonYes, QDialogButtonBox::Yes},
                    {ZorVidFraDialog::ButtonOK, QDialogButtonBox::Ok},
                    {ZorVidFraDialog::ButtonApply, QDialogButtonBox::Apply},
                    {ZorVidFraDialog::ButtonNo, QDialogButtonBox::No},
                    {ZorVidFraDialog::ButtonCancel, QDialogButtonBox::Cancel},
                    {ZorVidFraDialog::ButtonClose, QDialogButtonBox::Close}};
    for (const auto& b : kButtons) {
      if (!(dialog->GetStandardButtons() & b.code)) continue;
      QPushButton* button = _pButtons->addButton(b.button);
      _codes.insert(button, b.code);
      button->setDefault(dialog->GetDefaultButton() == b.code);
    }
  }

  QHBoxLayout* _pTop = nullptr;  // all owned by the dialog
  QLabel* _pIcon = nullptr;
  QLabel* _pText = nullptr;
  QWidget* _pContent = nullptr;
  QVBoxLayout* _pContentLayout = nullptr;
  QDialogButtonBox* _pButtons = nullptr;
  QHash<QAbstractButton*, int> _codes;
};

// ---- 7. the renderer --------------------------------------------------------------------------

std::map<std::string, ZorQtRenderer::Factory>& Kinds() {
  static std::map<std::string, ZorQtRenderer::Factory> kinds;
  return kinds;
}

template <class V>
ZorQtRenderer::Factory Make() {
  return [](ZorQtRenderer& r, ZorVidCtl& c) { return std::unique_ptr<ZorQtView>(new V(r, c)); };
}

// The platform's kinds; a control of a class without an entry is shown as its nearest base is.
bool RegisterPlatformKinds() {
  auto& kinds = Kinds();
  kinds.emplace("ZorVidCtl", Make<ContainerView>());
  kinds.emplace("ZorVidLayLayer", Make<ContainerView>());
  kinds.emplace("ZorVidLayGrid", Make<GridView>());
  kinds.emplace("ZorVidCtlScrollableArea", Make<ScrollableAreaView>());
  kinds.emplace("ZorVidCtlLabel", Make<LabelView>());
  kinds.emplace("ZorVidCtlButton", Make<ButtonView>());
  kinds.emplace("ZorVidCtlCheckButton", Make<CheckButtonView>());
  kinds.emplace("ZorVidCtlLineEditor", Make<LineEditorView>());
  kinds.emplace("ZorVidGPNinePatchSquare", Make<NinePatchView>());
  kinds.emplace("ZorVidCtlListView", Make<ListView>());
  kinds.emplace("ZorVidCtlComboBox", Make<ComboBoxView>());
  kinds.emplace("ZorVidFraDialog", Make<DialogView>());
  kinds.emplace("ZorVidCtlTextEditor", Make<TextEditorView>());
  kinds.emplace("ZorVidGPColorSquare", Make<ColorSquareView>());
  // The module's flyout, by class name: the renderer reads it through its properties only.
  kinds.emplace("ZorDbuVIDFlyout", Make<FlyoutView>());
  return true;
}

}  // namespace

void ZorQtRenderer::RegisterKind(const std::string& iClassName, Factory iFactory) {
  static const bool platform = RegisterPlatformKinds();
  (void)platform;
  Kinds()[iClassName] = std::move(iFactory);
}

std::string ZorQtRenderer::KindOf(const ZorVidCtl& iControl) {
  static const bool platform = RegisterPlatformKinds();
  (void)platform;
  for (const ZorMetaClass* meta = iControl.GetMetaObject(); meta; meta = meta->Base())
    if (Kinds().count(meta->ClassName())) return meta->ClassName();
  return "ZorVidCtl";
}

ZorQtRenderer::ZorQtRenderer() = default;

ZorQtRenderer::~ZorQtRenderer() {
  delete _idleHook.data();
  _views.clear();
}

ZorQtView* ZorQtRenderer::ViewOf(const ZorVidCtl* ipControl) const {
  auto it = _views.find(ipControl);
  // A key may outlive its control (and its address be reused): the view's weak reference says.
  if (it == _views.end() || it->second->Control() != ipControl || !it->second->Widget())
    return nullptr;
  return it->second.get();
}

QWidget* ZorQtRenderer::WidgetOf(const ZorVidCtl* ipControl) const {
  ZorQtView* view = ViewOf(ipControl);
  return view ? view->Widget() : nullptr;
}

ZorQtView* ZorQtRenderer::Render(ZorVidCtl* ipControl, QWidget* ipParent) {
  if (!ipControl) return nullptr;
  if (ZorQtView* view = ViewOf(ipControl)) {
    if (ipParent && !view->PlacedElsewhere() && view->Widget()->parentWidget() != ipParent)
      view->Widget()->setParent(ipParent);
    return view;
  }
  _views.erase(ipControl);  // a stale entry
  // Created by name, a control is complete: its template is built before it is shown.
  ipControl->EnsureTemplate();
  Factory& factory = Kinds()[KindOf(*ipControl)];
  std::unique_ptr<ZorQtView> made = factory(*this, *ipControl);
  ZorQtView* view = made.get();
  _views[ipControl] = std::move(made);
  view->Attach(view->Create(ipParent));
  view->Update(std::string());
  view->PlaceChildren();
  if (_viewCreated) _viewCreated(*view);
  return view;
}

void ZorQtRenderer::Forget(const ZorVidCtl* ipControl) {
  _views.erase(ipControl);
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
    if (!view->Control() || !view->Widget() || orphan) {
      it = _views.erase(it);
      did = true;
    } else {
      ++it;
    }
  }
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

// The leaves: labels, buttons, check buttons, line and text editors, nine-patch textures, colour
// squares.

#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ZorQtContainerView.h"
#include "ZorQtViews.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCheckButton.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidCtlTextEditor.h"
#include "ZorVidDoubleValidator.h"
#include "ZorVidGPColorSquare.h"
#include "ZorVidGPNinePatchSquare.h"

namespace {

class ZorQtLabelView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override { return new QLabel(ipParent); }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* label = ControlAs<ZorVidCtlLabel>();
    if (!label) return;
    auto* qlabel = static_cast<QLabel*>(Widget());
    const bool all = iProperty.empty();
    // Wrapped, a label takes the width its row gives it and grows in height.
    if (all || iProperty == "WordWrap") qlabel->setWordWrap(label->GetWordWrap() != 0);
    if (all || iProperty == "Warning") {
      if (label->GetWarning()) {
        // Text as well: in a list's row a label draws with the list's text colour.
        QPalette warning = qlabel->palette();
        warning.setColor(QPalette::WindowText, ZorQtWarningColour());
        warning.setColor(QPalette::Text, ZorQtWarningColour());
        qlabel->setPalette(warning);
        qlabel->setAccessibleDescription("Warning");
      } else if (qlabel->testAttribute(Qt::WA_SetPalette)) {
        qlabel->setPalette(QPalette());  // inherits its parent's again
        qlabel->setAccessibleDescription(QString());
      }
    }
    if (!(all || iProperty == "Text" || iProperty == "Icon" || iProperty == "ToolTip")) return;
    const QString text = ZorQtText(label->GetText());
    // Read by its text, a picture alone by its tooltip, unless someone named it otherwise; a
    // text that goes takes its name along.
    const bool namedHere =
        all || qlabel->accessibleName().isEmpty() || qlabel->accessibleName() == _name;
    const std::string icon = label->GetIconName().Std();
    const std::string path = ZorQtRenderer::IconPath(icon);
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
    const QString name = text.isEmpty() && !path.empty() ? ZorQtText(label->GetToolTip()) : text;
    // Each name set is announced to the accessibility layer: only a change is set.
    if (namedHere && (!name.isEmpty() || !_name.isEmpty()) && qlabel->accessibleName() != name)
      qlabel->setAccessibleName(name);
    // Until it has a name of its own, it keeps the one it was made with: its control's.
    _name = name.isEmpty() && all ? (qlabel->accessibleName().isEmpty() ? NameFromControl()
                                                                        : qlabel->accessibleName())
                                  : name;
    ZorQtNameListRow(qlabel);
  }

 private:
  QString _name;  // the accessible name this view gave, if any
};

// A Qt button that tells the tree where the pointer is, and leaves its check state to the tree.
template <class Base>
class ZorQtPointerButton : public Base {
 public:
  ZorQtPointerButton(QWidget* ipParent, const ZorWeakRef<ZorVidCtlButton>& iButton)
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
class ZorQtButtonViewOf : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    auto* button = new ZorQtPointerButton<QButton>(ipParent, ControlAs<ZorVidCtlButton>());
    // A click takes the focus, as push buttons do: the editor left commits what was typed in
    // it before the button acts (an Add after typing values keeps them).
    button->setFocusPolicy(Qt::StrongFocus);
    ZorWeakRef<ZorVidCtlButton> weak(ControlAs<ZorVidCtlButton>());
    QObject::connect(button, &QAbstractButton::clicked, button, [weak]() {
      // Press flips a checkable button's state, then raises Click: the tree's order.
      if (ZorVidCtlButton_var b = weak.Lock()) b->Press();
    });
    return button;
  }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* button = ControlAs<ZorVidCtlButton>();
    if (!button) return;
    auto* qbutton = static_cast<QAbstractButton*>(Widget());
    const bool all = iProperty.empty();
    if (all || iProperty == "Text") {
      qbutton->setText(ZorQtText(button->GetText()));
      if (!button->GetText().IsEmpty() && qbutton->accessibleName() != qbutton->text())
        qbutton->setAccessibleName(qbutton->text());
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

typedef ZorQtButtonViewOf<QToolButton> ZorQtButtonView;
typedef ZorQtButtonViewOf<QCheckBox> ZorQtCheckButtonView;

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

// A field for numbers is as wide as the longest number its range allows, with room for its frame
// and a few more digits while typing; any other field keeps the width its layout gives it.
int NumberFieldWidth(const QLineEdit& iEdit, const ZorVidDoubleValidator& iRange) {
  const QString widest =
      QString::number(-std::max(std::abs(iRange.GetMinimum()), std::abs(iRange.GetMaximum())), 'f',
                      std::clamp(iRange.GetDecimals(), 0, 6));
  const int digits = std::clamp(static_cast<int>(widest.size()), 6, 16);
  return iEdit.fontMetrics().horizontalAdvance(QString(digits + 2, '0')) + 12;
}

class ZorQtLineEditorView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    auto* edit = new QLineEdit(ipParent);
    ZorWeakRef<ZorVidCtlLineEditor> weak(ControlAs<ZorVidCtlLineEditor>());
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
    // A text that cannot be taken stays as typed, marked, for the user to mend: committing it
    // would put the old value back without a word.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [weak]() {
      if (ZorVidCtlLineEditor_var editor = weak.Lock(); editor && editor->GetAcceptable())
        editor->Commit();
    });
    return edit;
  }

  void Update(const std::string& iProperty) override {
    ZorQtView::Update(iProperty);
    auto* editor = ControlAs<ZorVidCtlLineEditor>();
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
    if (all || iProperty == "Validator") {
      auto* range = dynamic_cast<ZorVidDoubleValidator*>(editor->GetValidator());
      edit->setMaximumWidth(range ? NumberFieldWidth(*edit, *range) : QWIDGETSIZE_MAX);
    }
    if (all || iProperty == "EditText" || iProperty == "Text" || iProperty == "Validator") {
      // A text the validator does not accept yet is marked, not refused: the user may not be done.
      const QString look = editor->GetAcceptable()
                               ? QString()
                               : QString("QLineEdit{color:%1;}").arg(ZorQtWarningColour().name());
      if (edit->styleSheet() != look) edit->setStyleSheet(look);
    }
  }
};

// Several lines: Enter starts a new one; leaving the editor commits.
class ZorQtTextEditWidget : public QPlainTextEdit {
 public:
  ZorQtTextEditWidget(QWidget* ipParent, const ZorWeakRef<ZorVidCtlTextEditor>& iEditor)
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

class ZorQtTextEditorView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  QWidget* Create(QWidget* ipParent) override {
    ZorWeakRef<ZorVidCtlTextEditor> weak(ControlAs<ZorVidCtlTextEditor>());
    auto* edit = new ZorQtTextEditWidget(ipParent, weak);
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
    auto* editor = ControlAs<ZorVidCtlTextEditor>();
    if (!editor) return;
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    const bool all = iProperty.empty();
    if (all || iProperty == "EditText" || iProperty == "Text") Show(*editor, *edit);
    if (all || iProperty == "ReadOnly") edit->setReadOnly(editor->GetReadOnly() != 0);
    if (all || iProperty == "EditText" || iProperty == "Text" || iProperty == "Validator") {
      const QString look =
          editor->GetAcceptable()
              ? QString()
              : QString("QPlainTextEdit{color:%1;}").arg(ZorQtWarningColour().name());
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

// A texture lies under the content it marks (a flyout entry's label and icon): the pointer
// reaches the content, so the texture watches its parent for the pointer entering, leaving and
// pressing within its area, and tells the tree.
class ZorQtNinePatchWidget : public QWidget {
 public:
  ZorQtNinePatchWidget(QWidget* ipParent, const ZorWeakRef<ZorVidGPNinePatchSquare>& iSquare)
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

class ZorQtColorSquareWidget : public QWidget {
 public:
  ZorQtColorSquareWidget(QWidget* ipParent, const ZorWeakRef<ZorVidGPColorSquare>& iSquare)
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

// A square painted under its content (a nine-patch texture, a colour), repainted at every
// change of the square.
template <class PaintWidget, class Square>
class ZorQtSquareView : public ZorQtContainerView {
 public:
  using ZorQtContainerView::ZorQtContainerView;

  QWidget* Create(QWidget* ipParent) override {
    QWidget* widget = new PaintWidget(ipParent, ControlAs<Square>());
    _pLayout = new QGridLayout(widget);
    _pLayout->setContentsMargins(0, 0, 0, 0);
    return widget;
  }

  void Update(const std::string& iProperty) override {
    ZorQtContainerView::Update(iProperty);
    if (Widget()) Widget()->update();
  }
};

}  // namespace

std::unique_ptr<ZorQtView> ZorQtNewLabelView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtLabelView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewButtonView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtButtonView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewCheckButtonView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtCheckButtonView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewLineEditorView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtLineEditorView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewTextEditorView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtTextEditorView>(iRenderer, iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewNinePatchView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtSquareView<ZorQtNinePatchWidget, ZorVidGPNinePatchSquare>>(iRenderer,
                                                                                          iControl);
}

std::unique_ptr<ZorQtView> ZorQtNewColorSquareView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtSquareView<ZorQtColorSquareWidget, ZorVidGPColorSquare>>(iRenderer,
                                                                                        iControl);
}

// Dialogs and message boxes the tree shows, as Qt dialogs.

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ZorQtPlacement.h"
#include "ZorQtViews.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"

namespace {

// Hands close requests and the Return, Enter and Escape keys to the tree's dialog instead of
// letting Qt act on them. The reference is weak: once that dialog has gone, QDialog's own handling
// applies.
class ZorQtDialogWidget : public QDialog {
 public:
  explicit ZorQtDialogWidget(const ZorWeakRef<ZorVidFraDialog>& iDialog) : _dialog(iDialog) {}

 protected:
  void closeEvent(QCloseEvent* ipEvent) override {
    ZorVidFraDialog_var dialog = _dialog.Lock();
    // The tree decides: a dialog without a close button stays; one that closes hides itself.
    if (dialog && dialog->GetVisible()) {
      if (dialog->GetCloseButtonFlag()) dialog->CloseWindow();
      // Ignored even after CloseWindow, because Update hides the widget when the tree's Visible
      // changes; Qt must not hide it on its own.
      ipEvent->ignore();
      return;
    }
    QDialog::closeEvent(ipEvent);
  }
  void keyPressEvent(QKeyEvent* ipEvent) override {
    ZorVidFraDialog_var dialog = _dialog.Lock();
    // A key arrives here only when the focused widget left it unhandled. Returning early keeps
    // QDialog from also clicking its own default button.
    if (dialog && (ipEvent->key() == Qt::Key_Return || ipEvent->key() == Qt::Key_Enter)) {
      dialog->PressDefaultButton();
      return;
    }
    // QDialog would reject on Escape and hide the widget while the tree still holds the dialog as
    // visible.
    if (dialog && ipEvent->key() == Qt::Key_Escape) {
      dialog->PressEscapeButton();
      return;
    }
    QDialog::keyPressEvent(ipEvent);
  }

 private:
  ZorWeakRef<ZorVidFraDialog> _dialog;
};

// Create builds an empty frame of icon, text, content area and button row; Update fills it from
// the dialog's properties, and PlaceChildren puts the applicative widget into the content area.
class ZorQtDialogView : public ZorQtView {
 public:
  using ZorQtView::ZorQtView;

  // The parent is not used, so the dialog is a window of its own.
  QWidget* Create(QWidget*) override {
    auto* dialog = new ZorQtDialogWidget(ControlAs<ZorVidFraDialog>());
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
    ZorWeakRef<ZorVidFraDialog> weak(ControlAs<ZorVidFraDialog>());
    // The dialog widget is the connection's context, so the connection ends with it. The lambda
    // reads _codes through this, so the view must live as long as the widget. A button missing
    // from _codes gives 0 and presses nothing.
    QObject::connect(_pButtons, &QDialogButtonBox::clicked, dialog,
                     [weak, this](QAbstractButton* ipButton) {
                       const int code = _codes.value(ipButton, 0);
                       if (ZorVidFraDialog_var d = weak.Lock(); d && code) d->PressButton(code);
                     });
    return dialog;
  }

  // An empty property name means a full update, in which each block applies; otherwise only the
  // blocks for the named property run.
  void Update(const std::string& iProperty) override {
    auto* dialog = ControlAs<ZorVidFraDialog>();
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
    // A new default button rebuilds the row too, as the default mark is set while the buttons are
    // made.
    if (all || iProperty == "StandardButtons" || iProperty == "DefaultButton") RebuildButtons();
    if (auto* box = dynamic_cast<ZorVidFraMessageBox*>(dialog)) {
      if (all || iProperty == "InformativeText")
        _pText->setText(ZorQtText(box->GetInformativeText()));
      if (all || iProperty == "ActionIcon") {
        // Indexed by the action icon: 1 is critical, 2 question, 3 information, 4 warning. Entry 0
        // only fills the place; 0 and values outside the table clear the icon.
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
    // Hidden labels take no room in the layout. A dialog that is no message box never fills them,
    // so both stay hidden there.
    _pIcon->setVisible(_pIcon->pixmap().isNull() == false);
    _pText->setVisible(!_pText->text().isEmpty());
    // Handled last, so that a full update shows the window with its title, flags and buttons
    // already set.
    if (all || iProperty == "Visible") {
      if (dialog->GetVisible()) {
        // Opened from a window, it comes up over that window, not wherever the system puts it;
        // once more when its content has been laid out, as that sets its size.
        if (!qdialog->isVisible()) {
          // Read before show, after which the dialog itself may be the active window. The QPointer
          // turns null if the anchor is destroyed before the timer fires, and the timer's context
          // drops the call if the dialog is. A dialog already on screen is not placed again, so it
          // stays where the user moved it.
          QPointer<QWidget> anchor = QApplication::activeWindow();
          ZorQtPlaceOver(qdialog, anchor);
          QTimer::singleShot(0, qdialog, [qdialog, anchor]() { ZorQtPlaceOver(qdialog, anchor); });
        }
        qdialog->show();
        qdialog->raise();
      } else {
        qdialog->hide();
      }
    }
  }

  // May run repeatedly: the indexOf test keeps a widget already in the layout from being added
  // again, and a view without a widget is passed over.
  void PlaceChildren() override {
    auto* dialog = ControlAs<ZorVidFraDialog>();
    if (!dialog) return;
    if (ZorVidCtl* content = dialog->GetApplicativeWidget())
      if (ZorQtView* view = Renderer().Render(content, _pContent))
        if (view->Widget() && _pContentLayout->indexOf(view->Widget()) < 0)
          _pContentLayout->addWidget(view->Widget());
  }

 private:
  void RebuildButtons() {
    auto* dialog = ControlAs<ZorVidFraDialog>();
    // Clearing the box deletes its buttons, so _codes must be emptied with it or its keys would
    // point at deleted objects.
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
      // The standard buttons are a bit mask: with the OK and Cancel bits set, just those two rows
      // add a button. The box orders buttons by role and platform style, not by this table.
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
  // From each button, owned by the box, to the code PressButton takes.
  QHash<QAbstractButton*, int> _codes;
};

}  // namespace

std::unique_ptr<ZorQtView> ZorQtNewDialogView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl) {
  return std::make_unique<ZorQtDialogView>(iRenderer, iControl);
}

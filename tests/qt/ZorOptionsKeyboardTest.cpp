// The options window without a mouse: Ctrl+F and Escape in the search, Tab down a page and on
// to the buttons, Alt and a label's letter, a focus that can be seen, and what a screen reader
// is told of each field.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ZorQtFocusRing.h"
#include "ZorQtTestSupport.h"
#include "ZorSettingEnvironment.h"
#include "ZorSysSettingRepository.h"

namespace {

// Drives the options window by key presses and checks where the focus, the page in view and the
// texts for a screen reader end up. Each press goes to the widget that has the focus at that
// moment, so a chain of presses follows the focus from control to control. Stored values and the
// administrator level are set up before the window opens, so that it starts with them.
const char* const kLegend = "ZorDrwLegendTableLayoutVID";

class ZorOptionsKeyboard : public ZorQtTest {
 protected:
  // QTest delivers a key straight to the widget it is given, so the target is looked up anew for
  // each press; the window itself takes the key when nothing has the focus. Settling afterwards
  // lets the checks see the finished result.
  static void Press(ZorQtOptionsWindow& iWindow, int iKey, Qt::KeyboardModifiers iMods = {}) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &iWindow;
    QTest::keyClick(to, static_cast<Qt::Key>(iKey), iMods);
    Settle(&iWindow.Renderer());
  }
  static QString Current(ZorQtOptionsWindow& iWindow) {
    return iWindow.Tabs()->tabText(iWindow.Tabs()->currentIndex());
  }
};

// Ctrl+F, then Escape: found, not found, cleared; once cleared, the page chosen is in view
// again, whether before the search or among its results.
TEST_F(ZorOptionsKeyboard, CtrlFSearchesEscapeClearsAndThePageStays) {
  // The last row differs in that a tab is clicked during the search: Escape then stays on
  // Drafting. In the first row the search alone moved the view to Sheet templates, so Escape goes
  // back to Standards.
  const struct {
    const char* typed;
    const char* noMatch;  // the line shown, or "" when something matches
    const char* page;     // in view while searching
    const char* picked;   // a tab clicked while searching, or null
    const char* after;    // in view after Escape
  } cases[] = {
      {"template", "", "Sheet templates", nullptr, "Standards"},
      {"no such option", "No options match \"no such option\".", "", nullptr, "Standards"},
      {"ISO general", "", "Drafting", nullptr, "Standards"},
      {"standard", "", "Standards", "Drafting", "Drafting"},
  };
  auto window = OpenWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(window->SelectPage("Standards"));
    // Takes the focus out of the search field, where the previous case left it; otherwise the
    // check after Ctrl+F would pass even if the shortcut did nothing.
    window->Tabs()->currentWidget()->setFocus();
    Press(*window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(window->SearchField(), QApplication::focusWidget());
    QTest::keyClicks(window->SearchField(), c.typed);
    Settle(&window->Renderer());
    // A hidden line counts as empty text, so one comparison covers both the message and its
    // absence.
    EXPECT_EQ(QString(c.noMatch),
              window->NoMatchLine()->isVisible() ? window->NoMatchLine()->text() : QString());
    // Tab titles are compared by their beginning during a search, but whole after Escape, so the
    // plain title has to be back by then. An empty page name skips the check.
    if (*c.page) {
      EXPECT_TRUE(Current(*window).startsWith(c.page)) << Current(*window).toStdString();
    }
    if (c.picked) {
      QTabBar* bar = window->Tabs()->tabBar();
      for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i).startsWith(c.picked))
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
      Settle(&window->Renderer());
      ASSERT_TRUE(Current(*window).startsWith(c.picked));
      // Escape goes to the focused widget, and the search has to be the one to receive it after
      // the click on the tab bar.
      window->SearchField()->setFocus();
    }
    Press(*window, Qt::Key_Escape);
    EXPECT_EQ("", window->SearchField()->text());
    EXPECT_TRUE(window->isVisible()) << "Escape in the search clears it, it does not close";
    EXPECT_FALSE(window->NoMatchLine()->isVisible());
    EXPECT_EQ(QString(c.after), Current(*window));
  }
  Press(*window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible()) << "Escape in an empty search closes as Cancel";
}

// Tab from the search goes down the page, each row from left to right, then to the buttons.
TEST_F(ZorOptionsKeyboard, TabGoesDownThePageThenToApplyOkCancel) {
  // A stored width other than the default gives Legend width an enabled Reset; Tab passes over
  // disabled buttons. It is written before the window opens.
  const double wide = 0.05;  // one Reset to reach
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwLegendTableLegendWidth", &wide));
  auto window = OpenWindow();
  ASSERT_TRUE(window->SelectPage("Legend table"));
  QWidget* page = window->Tabs()->currentWidget();
  window->SearchField()->setFocus();
  Settle(&window->Renderer());
  std::vector<QWidget*> order;
  // The walk ends when Tab comes round to the search again or the focus is lost; the limit of 200
  // keeps a focus chain that never returns from looping forever.
  for (int i = 0; i < 200; ++i) {
    Press(*window, Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == window->SearchField()) break;
    order.push_back(now);
  }
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(window->Tabs()->tabBar(), order[0]);
  std::vector<QPoint> onPage;
  std::vector<QWidget*> after;
  // Once one stop lies outside the page, all later ones go to the second list, even if they are on
  // the page. A focus that jumps back to the page therefore fails the comparison with the four
  // buttons.
  for (size_t i = 1; i < order.size(); ++i) {
    if (page->isAncestorOf(order[i]) && after.empty())
      onPage.push_back(order[i]->mapTo(page, order[i]->rect().center()));
    else
      after.push_back(order[i]);
  }
  ASSERT_GE(onPage.size(), 20u);
  for (size_t i = 1; i < onPage.size(); ++i) {
    const QPoint a = onPage[i - 1], b = onPage[i];
    // Centres up to 8 pixels apart in height count as one row, as controls of a row may differ in
    // height. From (100,50) to (180,54) is the same row and passes because 180 > 100; on to
    // (20,80) is a new row and passes because 80 > 54.
    const bool sameRow = std::abs(a.y() - b.y()) <= 8;
    EXPECT_TRUE(sameRow ? b.x() > a.x() : b.y() > a.y())
        << i << ": " << a.x() << "," << a.y() << " then " << b.x() << "," << b.y();
  }
  QDialogButtonBox* buttons = window->Buttons();
  EXPECT_EQ((std::vector<QWidget*>{buttons->button(QDialogButtonBox::RestoreDefaults),
                                   buttons->button(QDialogButtonBox::Apply),
                                   buttons->button(QDialogButtonBox::Ok),
                                   buttons->button(QDialogButtonBox::Cancel)}),
            after);
  bool reachedReset = false;
  for (QWidget* w : order)
    reachedReset = reachedReset || w->accessibleName() == "Reset Legend width";
  EXPECT_TRUE(reachedReset);
}

// Alt and the underlined letter of a label go to its field, on every page.
TEST_F(ZorOptionsKeyboard, AltAndALabelsLetterGoToItsField) {
  auto window = OpenWindow();
  int tried = 0;
  for (int p = 0; p < window->Tabs()->count(); ++p) {
    window->Tabs()->setCurrentIndex(p);
    Settle(&window->Renderer());
    for (QLabel* label : window->Tabs()->currentWidget()->findChildren<QLabel*>()) {
      const int amp = label->text().indexOf('&');
      // Only a visible label with a buddy and a marked letter can be tried: the buddy is the field
      // that Qt focuses for the label's shortcut.
      if (!label->isVisible() || !label->buddy() || amp < 0) continue;
      if (!label->buddy()->isEnabled()) continue;
      SCOPED_TRACE(label->text().toStdString());
      // Starting from the search each time means that a field found focused got there by this key,
      // not by the one before.
      window->SearchField()->setFocus();
      // The letter follows the ampersand, and Qt's codes for Latin letters are those of the
      // capitals: "&Title" gives 't', then 'T', which is 84 or Qt::Key_T.
      const QChar letter = label->text()[amp + 1].toLower();
      QTest::keyClick(window->SearchField(), static_cast<Qt::Key>(letter.toUpper().unicode()),
                      Qt::AltModifier);
      Settle(&window->Renderer());
      EXPECT_EQ(label->buddy(), QApplication::focusWidget());
      ++tried;
    }
  }
  // Guards against a run in which nearly every label was skipped and nothing was really checked.
  EXPECT_GT(tried, 10);
}

// The control with the focus has a ring around it, whatever kind of control it is.
TEST_F(ZorOptionsKeyboard, FocusedControlHasAVisibleRing) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  auto window = OpenWindow();
  window->SelectPage("Legend table");
  auto* ring = window->findChild<ZorQtFocusRing*>("FocusRing");
  ASSERT_NE(nullptr, ring);
  for (const char* name : {"TitleHeightLock", "ImageHeightLock"}) {
    ZorVidCtl* component = window->Component(kLegend);
    QWidget* w = window->Renderer().WidgetOf(component->TryRetrieveSypNamedObject(name));
    if (!w) continue;
    // Gives the focus with the reason the Tab key would carry, which a widget can tell apart from
    // a mouse click.
    w->setFocus(Qt::TabFocusReason);
    Settle(&window->Renderer());
    EXPECT_EQ(w, ring->Target()) << name;
    EXPECT_TRUE(ring->isVisible()) << name;
    // Each geometry is relative to the widget's own parent, so this comparison relies on both
    // using the same coordinates.
    EXPECT_TRUE(ring->geometry().contains(w->geometry())) << name;
  }
  auto* field = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  field->setFocus(Qt::TabFocusReason);
  Settle(&window->Renderer());
  EXPECT_EQ(field, ring->Target());
  if (const char* shot = getenv("ZOR_TEST_SCREENSHOT_DIR"))
    window->grab().save(QString(shot) + "/options-focus.png");
}

// A screen reader hears the option, its value and who may change it.
TEST_F(ZorOptionsKeyboard, FieldsTellTheirOptionValueAndLock) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  {
    // The administrator's window lives only in this block, so it is gone before the level changes
    // and the settings are reloaded.
    auto window = OpenWindow();
    QTest::mouseClick(Find<QAbstractButton>(*window, kLegend, "TitleHeightLock"), Qt::LeftButton);
    Settle(&window->Renderer());
    auto* field = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
    EXPECT_EQ("Title height", field->accessibleName());
    EXPECT_TRUE(field->accessibleDescription().endsWith(", locked by you for the levels below"))
        << field->accessibleDescription().toStdString();
    // Accepting, as OK does, keeps the lock, so that the window opened below at the user's level
    // finds it.
    window->accept();
  }
  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  auto window = OpenWindow();
  auto* field = FindIn<QLineEdit>(*window, kLegend, "TitleHeightEditor", "edtDouble");
  const QString said = field->accessibleDescription();
  // The whole sentence is compared here: option, value with its unit spelled out, then the lock.
  // The same lock was "locked by you" to the administrator who set it.
  EXPECT_EQ("Title height, 10 millimetres, locked by an administrator", said);
  // Image width was never locked, so it can be typed in, and its description has to follow the new
  // value without mentioning a lock.
  auto* width = FindIn<QLineEdit>(*window, kLegend, "ImageWidthEditor", "edtDouble");
  Type(width, "25");
  Settle(&window->Renderer());
  EXPECT_TRUE(width->accessibleDescription().startsWith("Image width, 25"))
      << width->accessibleDescription().toStdString();
  EXPECT_FALSE(width->accessibleDescription().contains("locked"));
}

}  // namespace

// Flyouts on the options pages as people use them: the legend table's alignments picked with the
// mouse and from the keyboard, the Display page's render style.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <initializer_list>

#include "ZorDbuVIDFlyout.h"
#include "ZorDbuVIDFlyoutItem.h"
#include "ZorQtTestSupport.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidGPNinePatchSquare.h"

namespace {

const char* const kLegend = "ZorDrwLegendTableLayoutVID";

unsigned ReadUnsigned(const char* iRepository, const char* iKey) {
  unsigned value = 999;
  ZorSysSettingRepository::GetRepository(iRepository)->ReadAttr(iKey, &value);
  return value;
}

class ZorFlyoutWindow : public ZorQtTest {
 protected:
  void SetUp() override {
    ZorQtTest::SetUp();
    window = OpenWindow();
  }
  void TearDown() override {
    window.reset();
    ZorQtTest::TearDown();
  }

  // A widget of a page component by the names on its way down.
  ZorVidCtl* Named(const char* iComponent, std::initializer_list<const char*> iPath) const {
    ZorVidCtl* node = window->Component(iComponent);
    for (const char* name : iPath) node = node ? node->TryRetrieveSypNamedObject(name) : nullptr;
    return node;
  }
  QWidget* Screen(ZorVidCtl* ipControl) const { return window->Renderer().WidgetOf(ipControl); }

  // The popup's item widgets in order (the data items' IDs say which is which).
  static std::vector<ZorDbuVIDFlyoutItem*> Items(ZorDbuVIDFlyout& iFlyout) {
    std::vector<ZorDbuVIDFlyoutItem*> items;
    for (int i = 0; i < iFlyout.GetCount(); ++i)
      if (auto* item = dynamic_cast<ZorDbuVIDFlyoutItem*>(
              iFlyout.TryRetrieveSypNamedObject("List")->GetChild(i)))
        items.push_back(item);
    return items;
  }
  static ZorUnicodeString Mark(ZorDbuVIDFlyoutItem& iItem) {
    return static_cast<ZorVidGPNinePatchSquare*>(iItem.TryRetrieveSypNamedObject("SmartGP"))
        ->GetTexture();
  }

  // Opens the flyout as a person does, by clicking its push button; the Qt popup is then up.
  QWidget* Open(ZorDbuVIDFlyout& iFlyout) {
    auto* push =
        dynamic_cast<QToolButton*>(Screen(iFlyout.TryRetrieveSypNamedObject("PushButton")));
    EXPECT_NE(nullptr, push);
    if (!push) return nullptr;
    QTest::mouseClick(push, Qt::LeftButton);
    Settle(&window->Renderer());
    return QApplication::activePopupWidget();
  }

  // Where a person's pointer lands on an item: its centre, on whatever is drawn there.
  void ClickItem(ZorDbuVIDFlyoutItem& iItem) {
    QWidget* item = Screen(&iItem);
    ASSERT_NE(nullptr, item);
    const QPoint centre = item->rect().center();
    QWidget* target = item->childAt(centre) ? item->childAt(centre) : item;
    const QPoint at = target->mapFrom(item, centre);
    QTest::mouseMove(target, at);
    Settle(&window->Renderer());
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    Settle(&window->Renderer());
  }

  std::unique_ptr<ZorQtOptionsWindow> window;
};

TEST_F(ZorFlyoutWindow, AlignmentPickedWithTheMouseIsStored) {
  auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(Named(kLegend, {"TitleAlignmentEditor", "flyout"}));
  ASSERT_NE(nullptr, flyout);
  ASSERT_EQ(1u, ReadUnsigned("DraftingOptions", "DrwLegendTableTitleAlignment"));
  QWidget* popup = Open(*flyout);
  ASSERT_NE(nullptr, popup) << "the push opens a Qt popup";
  EXPECT_EQ("FlyoutPopup", popup->objectName());
  EXPECT_TRUE(flyout->GetPopupVisibleFlag());
  std::vector<ZorDbuVIDFlyoutItem*> items = Items(*flyout);
  ASSERT_EQ(3u, items.size());
  EXPECT_TRUE(Screen(items[2])->isVisible());
  EXPECT_FALSE(Mark(*items[0]).IsEmpty()) << "the selected entry is marked";

  // The real pointer over an entry draws its hover mark; leaving it takes the mark away.
  QWidget* right = Screen(items[2]);
  QTest::mouseMove(right, right->rect().center());
  Settle(&window->Renderer());
  const ZorUnicodeString hover = Mark(*items[2]);
  EXPECT_FALSE(hover.IsEmpty());
  QTest::mouseMove(Screen(items[1]), Screen(items[1])->rect().center());
  Settle(&window->Renderer());
  EXPECT_NE(hover, Mark(*items[2]));

  ClickItem(*items[2]);
  EXPECT_EQ(nullptr, QApplication::activePopupWidget()) << "a pick closes the popup";
  EXPECT_FALSE(flyout->GetPopupVisibleFlag());
  EXPECT_EQ(ZorString("Item3"), flyout->GetSelectedItem()->GetID());
  EXPECT_EQ(3u, ReadUnsigned("DraftingOptions", "DrwLegendTableTitleAlignment"));
}

TEST_F(ZorFlyoutWindow, AlignmentPickedFromTheKeyboardIsStoredAndEscapeGivesTheFocusBack) {
  auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(Named(kLegend, {"ImageAlignmentEditor", "flyout"}));
  ASSERT_NE(nullptr, flyout);
  auto* push = Screen(flyout->TryRetrieveSypNamedObject("PushButton"));
  // Escape closes without a pick, and the face has the focus again.
  QWidget* popup = Open(*flyout);
  ASSERT_NE(nullptr, popup);
  QTest::keyClick(popup, Qt::Key_Right);
  QTest::keyClick(popup, Qt::Key_Escape);
  Settle(&window->Renderer());
  EXPECT_EQ(nullptr, QApplication::activePopupWidget());
  EXPECT_FALSE(flyout->GetPopupVisibleFlag());
  EXPECT_TRUE(push->hasFocus());
  EXPECT_EQ(1u, ReadUnsigned("DraftingOptions", "DrwLegendTableImageAlignment"));

  // The keyboard opens it too (space on the face); arrows stop at the last entry; Enter picks.
  QTest::keyClick(push, Qt::Key_Space);
  Settle(&window->Renderer());
  popup = QApplication::activePopupWidget();
  ASSERT_NE(nullptr, popup);
  for (int i = 0; i < 5; ++i) QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Up);
  Settle(&window->Renderer());
  std::vector<ZorDbuVIDFlyoutItem*> items = Items(*flyout);
  EXPECT_FALSE(Mark(*items[1]).IsEmpty()) << "the keyboard's hover is marked";
  QTest::keyClick(popup, Qt::Key_Return);
  Settle(&window->Renderer());
  EXPECT_EQ(nullptr, QApplication::activePopupWidget());
  EXPECT_EQ(2u, ReadUnsigned("DraftingOptions", "DrwLegendTableImageAlignment"));
  EXPECT_TRUE(window->isVisible()) << "Enter in the popup picks; it does not close the window";
}

TEST_F(ZorFlyoutWindow, RenderStylePickedOnTheDisplayPageIsStored) {
  ASSERT_TRUE(window->SelectPage("Display"));
  Settle(&window->Renderer());
  auto* flyout =
      dynamic_cast<ZorDbuVIDFlyout*>(Named("ZorHostRenderStyleFlyoutVID", {"RenderStyleFlyout"}));
  ASSERT_NE(nullptr, flyout);
  ASSERT_NE(nullptr, flyout->GetSelectedItem());
  EXPECT_EQ(ZorString("Shading"), flyout->GetSelectedItem()->GetID()) << "the stored default, 1";
  ASSERT_NE(nullptr, Open(*flyout));
  std::vector<ZorDbuVIDFlyoutItem*> items = Items(*flyout);
  ASSERT_EQ(3u, items.size());
  ClickItem(*items[2]);
  EXPECT_EQ(ZorString("Wireframe"), flyout->GetSelectedItem()->GetID());
  int stored = -1;
  ZorSysSettingRepository::GetRepository("DrawingRenderStyle")->ReadAttr("RenderStyle", &stored);
  EXPECT_EQ(3, stored);
  EXPECT_EQ(nullptr, QApplication::activePopupWidget());
  // The window's OK writes it to disk with the rest.
  window->accept();
  EXPECT_NE(std::string::npos,
            ZorReadFile(userDir.File("DrawingRenderStyle.json")).find("RenderStyle"));
}

// Each render style is shown by a picture of it: in the popup, large enough to tell the styles
// apart, with its name beside it; on the page, a larger one of the selected style beside the
// face, which follows a pick. (The popup once showed 16-pixel icons and the page nothing.)
TEST_F(ZorFlyoutWindow, RenderStylesArePicturedInThePopupAndTheSelectedOneBesideTheFace) {
  const struct {
    const char* id;
    const char* name;
    const char* picture;
    const char* preview;
  } styles[] = {
      {"Shading", "Shading", "RenderStyleShading48.png", "RenderStyleShading96.png"},
      {"Edges", "Shading with edges", "RenderStyleShadingWithEdges48.png",
       "RenderStyleShadingWithEdges96.png"},
      {"Wireframe", "Wireframe", "RenderStyleWireframe48.png", "RenderStyleWireframe96.png"},
  };
  auto image = [](const char* iName) { return ZorQtRenderer::Pixmap(iName).toImage(); };
  auto shows = [](QLabel* ipLabel) { return ipLabel->pixmap().toImage(); };
  ASSERT_TRUE(window->SelectPage("Display"));
  Settle(&window->Renderer());
  const char* const component = "ZorHostRenderStyleFlyoutVID";
  auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(Named(component, {"RenderStyleFlyout"}));
  auto* preview = dynamic_cast<QLabel*>(Screen(Named(component, {"RenderStylePreview"})));
  ASSERT_TRUE(flyout && preview);
  QWidget* face = Screen(flyout);
  ASSERT_TRUE(preview->isVisible());
  EXPECT_EQ(image(styles[0].preview), shows(preview)) << "the stored style, shading";
  EXPECT_EQ(QSize(96, 96), preview->pixmap().size());
  EXPECT_EQ("Drawings in Shading", preview->accessibleName()) << "read aloud by what it shows";
  // Beside the face: on its right, close to it, level with it.
  const QRect faceAt(face->mapToGlobal(QPoint(0, 0)), face->size());
  const QRect previewAt(preview->mapToGlobal(QPoint(0, 0)), preview->size());
  EXPECT_GT(previewAt.left(), faceAt.right());
  EXPECT_LE(previewAt.left() - faceAt.right(), 24);
  EXPECT_LE(previewAt.top(), faceAt.center().y());
  EXPECT_GE(previewAt.bottom(), faceAt.center().y());

  QWidget* opened = Open(*flyout);
  ASSERT_NE(nullptr, opened);
  if (const char* dir = std::getenv("ZOR_SCREENSHOT_DIR"))
    opened->grab().save(QString(dir) + "/display-render-style-popup.png");
  std::vector<ZorDbuVIDFlyoutItem*> items = Items(*flyout);
  ASSERT_EQ(3u, items.size());
  std::vector<QImage> pictures;
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(styles[i].id);
    EXPECT_EQ(ZorString(styles[i].id), items[i]->GetDataItem()->GetID());
    QLabel *picture = nullptr, *name = nullptr;
    for (QLabel* label : Screen(items[i])->findChildren<QLabel*>()) {
      if (label->objectName() == "Picture") picture = label;
      if (label->objectName() == "Text") name = label;
    }
    ASSERT_TRUE(picture && name);
    EXPECT_TRUE(picture->isVisible() && name->isVisible());
    EXPECT_EQ(image(styles[i].picture), shows(picture));
    EXPECT_GE(picture->pixmap().width(), 48);
    EXPECT_GE(picture->pixmap().height(), 48);
    EXPECT_EQ(styles[i].name, name->text());
    // The name beside its picture, on its right.
    const QPoint pictureRight = picture->mapToGlobal(QPoint(picture->width(), 0));
    EXPECT_GE(name->mapToGlobal(QPoint(0, 0)).x(), pictureRight.x());
    for (const QImage& other : pictures) EXPECT_NE(other, shows(picture)) << "told apart";
    pictures.push_back(shows(picture));
  }
  ClickItem(*items[2]);
  EXPECT_EQ(image(styles[2].preview), shows(preview)) << "the preview follows the pick";
  EXPECT_EQ("Drawings in Wireframe", preview->accessibleName());
  EXPECT_EQ("Drawings in Wireframe", preview->toolTip());
  // From the keyboard as well.
  QTest::keyClick(Screen(flyout->TryRetrieveSypNamedObject("PushButton")), Qt::Key_Space);
  Settle(&window->Renderer());
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(nullptr, popup);
  QTest::keyClick(popup, Qt::Key_Up);
  QTest::keyClick(popup, Qt::Key_Return);
  Settle(&window->Renderer());
  EXPECT_EQ(ZorString("Edges"), flyout->GetSelectedItem()->GetID());
  EXPECT_EQ(image(styles[1].preview), shows(preview));
  if (const char* dir = std::getenv("ZOR_SCREENSHOT_DIR"))
    window->grab().save(QString(dir) + "/display-render-style-edges.png");
}

// The popup opens right under its face, with the right edges aligned, the first time as every
// time after (the first open once sat about 70 px low, over the rows below).
TEST_F(ZorFlyoutWindow, PopupOpensRightUnderItsFaceTheFirstTimeAsEveryTime) {
  const struct {
    const char* page;
    const char* component;
    std::initializer_list<const char*> path;
  } cases[] = {
      {"Legend table", kLegend, {"TitleAlignmentEditor", "flyout"}},
      {"Legend table", kLegend, {"ReportedItemsHeightEditor"}},  // not a flyout: skipped
      {"Display", "ZorHostRenderStyleFlyoutVID", {"RenderStyleFlyout"}},
  };
  for (const auto& c : cases) {
    auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(Named(c.component, c.path));
    if (!flyout) continue;
    ASSERT_TRUE(window->SelectPage(c.page));
    Settle(&window->Renderer());
    QWidget* face = Screen(flyout);
    QWidget* push = Screen(flyout->TryRetrieveSypNamedObject("PushButton"));
    ASSERT_TRUE(face && push);
    for (int open = 1; open <= 2; ++open) {
      QWidget* popup = Open(*flyout);
      ASSERT_NE(nullptr, popup) << c.page << ", open " << open;
      const QPoint under = push->mapToGlobal(QPoint(0, push->height()));
      const QPoint right = face->mapToGlobal(QPoint(face->width(), 0));
      EXPECT_EQ(under.y(), popup->geometry().top()) << c.page << ", open " << open;
      EXPECT_EQ(right.x(), popup->geometry().right() + 1) << c.page << ", open " << open;
      QTest::keyClick(popup, Qt::Key_Escape);
      Settle(&window->Renderer());
      ASSERT_EQ(nullptr, QApplication::activePopupWidget());
    }
  }
}

}  // namespace

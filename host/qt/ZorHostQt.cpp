/*
 * Starts Qt for the window commands and turns a window into a PNG. The platform is settled before
 * the application object is built, because Qt reads QT_QPA_PLATFORM while constructing it. That
 * application must still exist when a screenshot is taken.
 */
#include "ZorHostQt.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "ZorPrintable.h"

std::unique_ptr<QApplication> ZorHostStartQt(bool iOffscreen, const char* iCommand) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool hasPlatform = platform && *platform;
  // A platform already named in the environment wins over iOffscreen; an empty value counts as
  // unset.
  if (iOffscreen && !hasPlatform) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (!hasPlatform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "zorhost %s: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); use "
                 "--screenshot FILE.png to render offscreen\n",
                 iCommand);
    return nullptr;
  }
  // QApplication keeps references to argc and argv, so both must outlive this call.
  static int argc = 1;
  static char name[] = "zorhost";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

bool ZorHostScreenshot(QWidget& iWindow, const std::string& iFile) {
  iWindow.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QPixmap shot = iWindow.grab();
  // An open popup (a flyout's) is a window of its own: drawn over the window where it stands.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || top->windowType() != Qt::Popup || top->window() == &iWindow ||
        !top->parentWidget() || top->parentWidget()->window() != &iWindow)
      continue;
    // For a 200x100 window and a 100x50 popup at (-10, 30), the area starts at (-10, 0) and
    // measures 210x100: the window is drawn at (10, 0), the popup at (0, 30).
    const QPoint at = iWindow.mapFromGlobal(top->mapToGlobal(QPoint(0, 0)));
    const QRect area = QRect(QPoint(0, 0), shot.size()).united(QRect(at, top->size()));
    QPixmap canvas(area.size());
    canvas.fill(iWindow.palette().color(QPalette::Window));
    QPainter painter(&canvas);
    painter.drawPixmap(-area.topLeft(), shot);
    painter.drawPixmap(at - area.topLeft(), top->grab());
    painter.end();
    shot = canvas;
  }
  if (shot.isNull() || !shot.save(QString::fromStdString(iFile), "PNG")) {
    std::fprintf(stderr, "zorhost: could not write the screenshot %s\n",
                 ZorPrintable(iFile).c_str());
    return false;
  }
  return true;
}

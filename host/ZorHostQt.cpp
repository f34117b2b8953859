/*
 * Starts Qt for the host, or declines when there is no display to show on, and saves a window as a
 * PNG. The application object must exist before the window given to ZorHostScreenshot is built and
 * must outlive it, since Qt allows no widget without one.
 */
#include "ZorHostQt.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "ZorPrintable.h"

std::unique_ptr<QApplication> ZorHostStartQt(bool iOffscreen, const char* iCommand) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool hasPlatform = platform && *platform;
  if (iOffscreen && !hasPlatform) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (!hasPlatform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "zorhost %s: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); use "
                 "--screenshot FILE.png to render offscreen\n",
                 iCommand);
    return nullptr;
  }
  // Static because QApplication keeps referring to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "zorhost";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

bool ZorHostScreenshot(QWidget& iWindow, const std::string& iFile) {
  iWindow.show();
  // Gives the events that show() posts, layout and painting among them, a chance to be handled
  // before the grab.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QPixmap shot = iWindow.grab();
  if (shot.isNull() || !shot.save(QString::fromStdString(iFile), "PNG")) {
    std::fprintf(stderr, "zorhost: could not write the screenshot %s\n",
                 ZorPrintable(iFile).c_str());
    return false;
  }
  return true;
}

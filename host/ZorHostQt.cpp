#include "ZorHostQt.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ZorSettingEnvironment.h"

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
  static int argc = 1;
  static char name[] = "zorhost";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

bool ZorHostScreenshot(QWidget& iWindow, const std::string& iFile) {
  iWindow.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QPixmap shot = iWindow.grab();
  if (shot.isNull() || !shot.save(QString::fromStdString(iFile), "PNG")) {
    std::fprintf(stderr, "zorhost: could not write the screenshot %s\n", iFile.c_str());
    return false;
  }
  return true;
}

bool ZorHostEnterAdminLevel(const std::string& iLevel) {
  errno = 0;
  char* end = nullptr;
  const long level = std::strtol(iLevel.c_str(), &end, 10);
  if (iLevel.empty() || !end || *end || errno || level < 0) {
    std::fprintf(stderr, "zorhost: --admin-level needs a level number (0 is the highest)\n");
    return false;
  }
  const size_t levels = ZorSettingEnvironment::ReferenceDirectories().size();
  if (static_cast<size_t>(level) >= levels) {
    std::fprintf(stderr,
                 "zorhost: administrator level %ld does not exist: ZorReferenceSettingPath names "
                 "%zu level(s)\n",
                 level, levels);
    return false;
  }
  ZorSettingEnvironment::SetAdminLevel(static_cast<int>(level));
  ZorSettingEnvironment::Reload();
  return true;
}

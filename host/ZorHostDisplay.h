#pragma once

// What zorhost shows on a display: Qt, the renderer and the options window live in a library of
// their own, libZorHostQt, that only the commands showing a window load. Every other command
// (settings, run, classes, plm, show --tree) starts without mapping Qt.
//
// The interface carries no Qt type, so that the host's own sources compile without Qt.

#include <memory>
#include <string>

class ZorVidCtl;

class ZorHostDisplay {
 public:
  virtual ~ZorHostDisplay() = default;

  // Starts Qt, offscreen when asked (screenshots) or when QT_QPA_PLATFORM says so. Without a
  // display, false after saying so on stderr for the command iCommand.
  virtual bool Start(bool iOffscreen, const char* iCommand) = 0;

  // After Start. Shows iWidget in a dialog titled iTitle until it is closed, or renders it into
  // the PNG iScreenshot when one is named. The exit status: 1 when the PNG cannot be written.
  virtual int Show(ZorVidCtl& iWidget, const std::string& iTitle,
                   const std::string& iScreenshot) = 0;
  // After Start. The options window with the script functions of the loaded module iModule
  // (its dlopen handle), on iPage and filtered by iSearch when given; rendered into iScreenshot
  // when one is named. The exit status.
  virtual int Options(void* iModule, const std::string& iPage, const std::string& iSearch,
                      const std::string& iScreenshot) = 0;
};

// The library's one entry point, looked up by name.
extern "C" typedef ZorHostDisplay* (*ZorHostDisplayCreateFunction)();
#define ZOR_HOST_DISPLAY_CREATE "ZorHostQt_CreateDisplay"

// Loads libZorHostQt from the host's plugins and creates its display; null after saying why on
// stderr. Qt ends with the object.
std::unique_ptr<ZorHostDisplay> ZorHostLoadDisplay();

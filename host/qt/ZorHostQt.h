#pragma once

// What the window commands of zorhost share: starting Qt on the display or offscreen, and
// writing a screenshot.

#include <memory>
#include <string>

class QApplication;
class QWidget;

// The Qt application of the process. Offscreen when asked (screenshots) or when
// QT_QPA_PLATFORM says so; without a display (no DISPLAY or WAYLAND_DISPLAY) it is refused with
// a message on stderr and null is returned.
std::unique_ptr<QApplication> ZorHostStartQt(bool iOffscreen, const char* iCommand);

// Lays the window out as it is shown, renders it offscreen and writes it as a PNG; false, with a
// message, when the file cannot be written.
bool ZorHostScreenshot(QWidget& iWindow, const std::string& iFile);

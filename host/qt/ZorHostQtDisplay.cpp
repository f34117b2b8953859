// zorhost's display on Qt: what libZorHostQt gives the host through its one entry point.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>

#include "ES/ESWorld.h"
#include "ZorHostDisplay.h"
#include "ZorHostQt.h"
#include "ZorPrintable.h"
#include "ZorQtOptionsWindow.h"
#include "ZorQtRenderer.h"

namespace {

// Start must succeed before Show or Options is called, as both build widgets and these need the
// application kept here.
class ZorHostQtDisplay : public ZorHostDisplay {
 public:
  // From ZorHostDisplay
  bool Start(bool iOffscreen, const char* iCommand) override {
    _app = ZorHostStartQt(iOffscreen, iCommand);
    return _app != nullptr;
  }

  int Show(ZorVidCtl& iWidget, const std::string& iTitle, const std::string& iScreenshot) override {
    // Declared before the window, so the window and its child widgets are destroyed while the
    // renderer still exists.
    ZorQtRenderer renderer;
    renderer.InstallIdleStep();
    QDialog window;
    window.setWindowTitle(QString::fromStdString(iTitle));
    auto* layout = new QVBoxLayout(&window);
    if (ZorQtView* view = renderer.Render(&iWidget, &window)) layout->addWidget(view->Widget());
    // With a screenshot file no dialog loop runs; the result is 0 when the file was written and 1
    // when not.
    if (!iScreenshot.empty()) return ZorHostScreenshot(window, iScreenshot) ? 0 : 1;
    window.exec();
    return 0;
  }

  int Options(void* iModule, const std::string& iPage, const std::string& iSearch,
              const std::string& iScreenshot) override {
    // Only the pointer is captured, so the module must stay valid for as long as the window may
    // call this.
    ZorQtOptionsWindow window(
        [iModule](ES::World& ioWorld) { return ioWorld.LoadModule(iModule, "ZorDbsDialog"); });
    // An unknown page ends with 2, apart from the 1 of a failed screenshot, before the window is
    // shown.
    if (!iPage.empty() && !window.SelectPage(QString::fromStdString(iPage))) {
      std::fprintf(stderr, "zorhost options: no page named '%s'; the pages are:\n",
                   ZorPrintable(iPage).c_str());
      for (const QString& title : window.PageTitles())
        std::fprintf(stderr, "  %s\n", title.toUtf8().constData());
      return 2;
    }
    if (!iSearch.empty()) window.SearchField()->setText(QString::fromStdString(iSearch));
    if (!iScreenshot.empty()) return ZorHostScreenshot(window, iScreenshot) ? 0 : 1;
    window.exec();
    return 0;
  }

 private:
  std::unique_ptr<QApplication> _app;  // made by Start, ended with this object
};

}  // namespace

// C linkage keeps the name unmangled for lookup by name. The object is kept nowhere here, so the
// caller owns it.
extern "C" __attribute__((visibility("default"))) ZorHostDisplay* ZorHostQt_CreateDisplay() {
  return new ZorHostQtDisplay;
}

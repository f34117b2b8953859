#include "ZorQtTestSupport.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ES/ESWorld.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsServicesForJSFile.h"
#include "ZorHostDraftingModule.h"
#include "ZorVidCtl.h"

void ZorQtTest::SetUpTestSuite() {
  // CI machines have no display; the tests never need one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tests_qt";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives to the end
  (void)app;
  static const bool registered =
      ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0 &&
      ZorClassDictionary::Instance().RegisterModule(*ZorHostDrafting_GetModuleInfo()) > 0;
  (void)registered;
}

void ZorQtTest::TearDown() {
  Settle();
  ZorSettingsTest::TearDown();
}

std::unique_ptr<ZorQtOptionsWindow> ZorQtTest::OpenWindow() {
  auto window = std::make_unique<ZorQtOptionsWindow>(
      [](ES::World& ioWorld) { return ioWorld.InitModule(ZorDbsDialog_get(), "ZorDbsDialog"); });
  window->show();
  // Windows of the tests before (a dialog closed last) leave no window active offscreen.
  window->activateWindow();
  Settle(&window->Renderer());
  return window;
}

void ZorQtTest::Settle(ZorQtRenderer* ipRenderer) {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    // A running event loop deletes what was handed to deleteLater; processEvents alone does not.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (ipRenderer) ipRenderer->ProcessIdle();
  }
  ZorVidCtl::ProcessDelayedDestructions();
}

void ZorQtTest::Type(QWidget* ipEditor, const QString& iText) {
  ipEditor->setFocus();
  QTest::keyClick(ipEditor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(ipEditor, Qt::Key_Backspace);
  QTest::keyClicks(ipEditor, iText);
  QTest::keyClick(ipEditor, Qt::Key_Return);
}

QString ZorQtTest::ReadMessageBox(const std::function<void()>& iAction) {
  QString text;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&text]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !text.isEmpty()) return;
    text = box->text();
    box->done(QMessageBox::Ok);
  });
  poll.start(10);
  iAction();
  Settle();
  return text;
}

// Qt's font database keeps fontconfig's caches for the process; the leak checker would count
// them at exit. Our own allocations stay checked. (The sanitizer runtime finds this hook among
// the executable's exported symbols.)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so*\n";
}

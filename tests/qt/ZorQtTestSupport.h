#pragma once

// The window tests drive the real Qt widgets offscreen, as a person would: one QApplication for
// the process, on the offscreen platform whatever the machine has, and the drafting module
// registered as the host registers it.

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>

#include "ZorQtOptionsWindow.h"
#include "ZorTestEnvironment.h"

class ZorQtTest : public ZorSettingsTest {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // The options window on the embedded default settings, shown offscreen.
  std::unique_ptr<ZorQtOptionsWindow> OpenWindow();
  // Lets the event loop and the renderer's idle step run.
  static void Settle(ZorQtRenderer* ipRenderer = nullptr);
  // The Qt widget of a named widget of a page component.
  template <class W>
  static W* Find(ZorQtOptionsWindow& iWindow, const char* iComponent, const char* iName) {
    ZorVidCtl* component = iWindow.Component(iComponent);
    ZorVidCtl* widget = component ? component->TryRetrieveSypNamedObject(iName) : nullptr;
    return widget ? dynamic_cast<W*>(iWindow.Renderer().WidgetOf(widget)) : nullptr;
  }
  // The Qt widget of a named widget inside a named widget of a page component (a composite
  // editor's field or check).
  template <class W>
  static W* FindIn(ZorQtOptionsWindow& iWindow, const char* iComponent, const char* iName,
                   const char* iInner) {
    ZorVidCtl* component = iWindow.Component(iComponent);
    ZorVidCtl* outer = component ? component->TryRetrieveSypNamedObject(iName) : nullptr;
    ZorVidCtl* widget = outer ? outer->TryRetrieveSypNamedObject(iInner) : nullptr;
    return widget ? dynamic_cast<W*>(iWindow.Renderer().WidgetOf(widget)) : nullptr;
  }
  static void Type(QWidget* ipEditor, const QString& iText);
  // Runs iAction and closes the message box it opens, as a person reading it would; its text,
  // or "" when none opened.
  static QString ReadMessageBox(const std::function<void()>& iAction);
};

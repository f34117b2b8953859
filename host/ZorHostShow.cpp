// zorhost show CLASS: builds a component by class name with its template and shows it in a
// window (or, with --screenshot FILE.png, renders it offscreen into the file). With --tree it
// prints its widget tree instead, one line per widget with its key properties and what the
// template bound them to, so that trees can be compared as text. --press NAME presses a named
// button of the page first, as a person would (an administrator's lock button locks: run with
// --admin-level N).

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <cstdio>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorClassDictionary.h"
#include "ZorHostCommands.h"
#include "ZorHostQt.h"
#include "ZorPrintable.h"
#include "ZorQtRenderer.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtl.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlComboBox.h"

namespace {

// Texts and names come from style sheets and catalogs: control characters are escaped so that
// no text can break a line of the tree or reach the terminal.
std::string Quoted(const std::string& iText) {
  std::string out = "\"";
  for (char c : ZorPrintable(iText)) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The key properties a widget has, in a fixed order: what a reader compares between trees.
std::string KeyProperties(ZorVidCtl& iWidget) {
  static const struct {
    const char* property;
    const char* label;
    bool text;
  } keys[] = {{"Visible", "visible", false},
              {"Enabled", "enabled", false},
              {"CheckState", "checked", false},
              {"Text", "text", true},
              {"Icon", "icon", true}};
  std::string out;
  const ZorMetaClass* meta = iWidget.GetMetaObject();
  for (const auto& key : keys) {
    if (!meta->FindProperty(key.property)) continue;
    ZorSYPValue value;
    if (FAILED(ZorSYPIntrospection::GetProperty(&iWidget, key.property, value))) continue;
    if (key.text && value.ToUnicodeString().IsEmpty()) continue;  // most widgets have no icon
    out += std::string(" ") + key.label + "=" +
           (key.text ? Quoted(value.ToUnicodeString().Std()) : std::to_string(value.ToInt()));
  }
  // A combo box's selected row and rows.
  if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iWidget)) {
    std::string rows;
    if (ZorVidMdlStandardList* model = combo->GetSourceModel())
      for (int r = 0; r < model->GetRowCount(); ++r)
        rows +=
            (r ? ", " : "") + Quoted(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString().Std());
    out += " selected=" + std::to_string(combo->GetSelectedRow()) + " rows=[" + rows + "]";
  }
  return out;
}

// What the template bound the widget's properties to: "Text<->Title" both ways, "Text<-Title"
// from the component, "Text->Title" to it, "Enabled<-Lock.AssocWidgetEnableFlag" from another
// widget of the template.
std::string Bindings(const ZorVidCtl& iWidget) {
  std::string out;
  for (const ZorSYPBindingInfo& b : ZorSYP::GetBindings(&iWidget)) {
    const char* arrow = b.mode == ZorSYPBindingMode::TwoWay        ? "<->"
                        : b.mode == ZorSYPBindingMode::ToComponent ? "->"
                                                                   : "<-";
    out += (out.empty() ? " binds " : " ") + ZorPrintable(b.widgetProperty) + arrow +
           (b.element.empty() ? "" : ZorPrintable(b.element) + ".") +
           ZorPrintable(b.sourceProperty);
  }
  return out;
}

void Print(ZorVidCtl& iWidget, int iDepth) {
  std::string line(static_cast<size_t>(iDepth) * 2, ' ');
  line += ZorPrintable(iWidget.ClassName());
  if (!iWidget.GetName().IsEmpty()) line += " " + Quoted(iWidget.GetName().Std());
  line += KeyProperties(iWidget);
  line += Bindings(iWidget);
  std::printf("%s\n", line.c_str());
  for (int i = 0; i < iWidget.GetChildCount(); ++i)
    if (ZorVidCtl* child = iWidget.GetChild(i)) Print(*child, iDepth + 1);
}

// Presses each named button in turn, as a click would: a disabled button ignores the press, as
// it ignores a person's. The settings changed are not saved: the page is only shown.
bool Press(ZorVidCtl& iComponent, const std::vector<std::string>& iNames) {
  for (const std::string& name : iNames) {
    auto* button = dynamic_cast<ZorVidCtlButton*>(iComponent.TryRetrieveSypNamedObject(name));
    if (!button) {
      std::fprintf(stderr, "zorhost show: the page has no button named '%s'\n",
                   ZorPrintable(name).c_str());
      return false;
    }
    button->Press();
    ZorVidCtl::ProcessDelayedDestructions();
  }
  return true;
}

}  // namespace

int ZorHostShow(const ZorHostArgs& iArgs) {
  std::string className, screenshot;
  bool tree = false;
  std::vector<std::string> presses;
  for (size_t i = 0; i < iArgs.size(); ++i) {
    const std::string& arg = iArgs[i];
    if (arg == "--tree") {
      tree = true;
    } else if (arg == "--screenshot" && i + 1 < iArgs.size()) {
      screenshot = iArgs[++i];
    } else if (arg == "--press" && i + 1 < iArgs.size()) {
      presses.push_back(iArgs[++i]);
    } else if (className.empty() && !arg.empty() && arg[0] != '-') {
      className = arg;
    } else {
      std::fprintf(stderr, "zorhost show: unexpected argument '%s'\n", ZorPrintable(arg).c_str());
      return 2;
    }
  }
  if (className.empty() || (tree && !screenshot.empty())) {
    std::fprintf(stderr,
                 "usage: zorhost show CLASS [--tree | --screenshot FILE.png] [--press NAME]...\n");
    return 2;
  }
  std::unique_ptr<QApplication> app;
  if (!tree && !(app = ZorHostStartQt(!screenshot.empty(), "show"))) return 2;
  if (!ZorHostLoadDraftingModule()) return 1;
  ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
  if (!dictionary.FindMetaClass(className)) {
    std::fprintf(stderr, "zorhost show: unknown class '%s'\n", ZorPrintable(className).c_str());
    return 1;
  }
  ZorBaseUnknown_var created = ZorAdopt(dictionary.Create(className));
  if (!created) {
    std::fprintf(stderr, "zorhost show: class '%s' cannot be created by name\n",
                 ZorPrintable(className).c_str());
    return 1;
  }
  ZorVar<ZorVidCtl> component = dynamic_cast<ZorVidCtl*>(created.Get());
  if (!component) {
    std::fprintf(stderr, "zorhost show: '%s' is not a control\n", ZorPrintable(className).c_str());
    return 1;
  }
  // Created by name, the component is complete: its template is built now, as a page would.
  const HRESULT built = component->EnsureTemplate();
  ZorVidCtl::ProcessDelayedDestructions();
  if (!Press(*component, presses)) return 1;
  if (tree) {
    Print(*component, 0);
    return FAILED(built) ? 1 : 0;
  }
  ZorQtRenderer renderer;
  renderer.InstallIdleStep();
  QDialog window;
  window.setWindowTitle(QString::fromStdString(className));
  auto* layout = new QVBoxLayout(&window);
  if (ZorQtView* view = renderer.Render(component, &window)) layout->addWidget(view->Widget());
  if (!screenshot.empty()) return ZorHostScreenshot(window, screenshot) && !FAILED(built) ? 0 : 1;
  window.exec();
  return 0;
}

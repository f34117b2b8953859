// zorhost show CLASS: builds a component by class name with its template and shows it in a
// window (or, with --screenshot FILE.png, renders it offscreen into the file). With --tree it
// prints its widget tree instead, one line per widget with its key properties and what the
// template bound them to, so that trees can be compared as text. --press NAME presses a named
// button of the page first, as a person would (an administrator's lock button locks: run with
// --admin-level N).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ZorApplicationFrame.h"
#include "ZorBaseUnknown.h"
#include "ZorClassDictionary.h"
#include "ZorHostCommands.h"
#include "ZorHostDisplay.h"
#include "ZorISYPCollection.h"
#include "ZorPrintable.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPStyleSheet.h"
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
  } keys[] = {{"Visible", "visible", false},    {"Enabled", "enabled", false},
              {"CheckState", "checked", false}, {"Text", "text", true},
              {"Icon", "icon", true},           {"Texture", "texture", true}};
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
    // "Outer/Inner" names a button inside a named widget's own template (a flyout's push).
    ZorVidCtl* node = &iComponent;
    for (size_t from = 0; node && from <= name.size();) {
      const size_t slash = std::min(name.find('/', from), name.size());
      node = node->TryRetrieveSypNamedObject(name.substr(from, slash - from));
      from = slash + 1;
    }
    auto* button = dynamic_cast<ZorVidCtlButton*>(node);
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

const char kSamples[] = "ZorHostSamples.sypstyle";

// A holder whose first child is the sample; null when the class has none or is not empty.
ZorVar<ZorVidCtl> ZorHostSample(const std::string& iClassName, ZorVidCtl& iComponent) {
  ZorVar<ZorISYPCollection> items = ZorISYPCollection::Of(&iComponent);
  if (!items || items->GetCount() != 0) return nullptr;
  const std::vector<std::string> styles = ZorSYPStyleSheet::StyleNames(kSamples);
  if (std::find(styles.begin(), styles.end(), iClassName) == styles.end()) return nullptr;
  ZorVar<ZorVidCtl> holder = ZorAdopt(new ZorVidCtl);
  if (FAILED(holder->SetCustomStyle(kSamples, iClassName, "")) ||
      FAILED(holder->EnsureTemplate()) || holder->GetChildCount() == 0)
    return nullptr;
  ZorVidCtl::ProcessDelayedDestructions();
  return holder;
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
  // Qt is loaded and started only for a window, and before the component: a window asked
  // for without a display is refused before anything is built.
  std::unique_ptr<ZorHostDisplay> display;
  if (!tree) {
    if (!(display = ZorHostLoadDisplay())) return 1;
    if (!display->Start(!screenshot.empty(), "show")) return 2;
  }
  if (!ZorHostLoadDraftingModule()) return 1;
  // The frame's main window parents the dialogs and panels that the component opens.
  ZorApplicationFrame::CreateApplicationFrame();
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
  // A component that shows a collection is empty when created by name: it is shown with the
  // sample entries of its class, built through a style sheet as a page would fill it.
  ZorVar<ZorVidCtl> sample = ZorHostSample(className, *component);
  ZorVidCtl& shown = sample ? *sample->GetChild(0) : *component;
  if (tree) {
    Print(shown, 0);
    return FAILED(built) ? 1 : 0;
  }
  const int status = display->Show(shown, className, screenshot);
  // The screenshot of a component whose template failed to build is no success either.
  if (status == 0 && !screenshot.empty() && FAILED(built)) return 1;
  return status;
}

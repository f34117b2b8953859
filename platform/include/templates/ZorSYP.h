#pragma once

// Entry points of the template machinery for components and hosts.

#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorString.h"
#include "ZorTypes.h"

class ZorVidCtl;

// How a binding passes values: from its source (the component, the data object or, for an
// element binding, another widget of the template) to the widget, both ways, or from the widget
// to the component only.
enum class ZorSYPBindingMode { OneWay, TwoWay, ToComponent };

// A binding that a template made for one of its widgets, as tools show it.
struct ZorSYPBindingInfo {
  // The widget's property the binding sets or reads.
  std::string widgetProperty;
  // The source: a property of the template's component (or data object), or, when element is
  // not empty, of the template's widget of that Name.
  std::string sourceProperty;
  // The Name of the template's widget the source belongs to; empty for the component.
  std::string element;
  // How values pass.
  ZorSYPBindingMode mode = ZorSYPBindingMode::OneWay;
};

class ZOR_EXPORT ZorSYP {
 public:
  // Loads the texts of the control's template (its "@Key" attributes) from the message
  // catalogs named by its GetResourceFilename chain: each key is looked up in catalog
  // GetResourceFilename(0), then (1), and so on until the chain ends. S_OK when every text was
  // found; S_FALSE, with one report per missing key, when some were not (they keep their text);
  // E_FAIL, reported, when the object is not a control.
  static HRESULT LoadResources(ZorBaseUnknown* ipIntrospectable);

  // Builds the control's template now if it is still to be built (ZorVidCtl::EnsureTemplate).
  static HRESULT BuildTemplate(ZorVidCtl* ipControl);

  // The live bindings of a widget, made by the template it belongs to, in the order they were
  // made: bindings to the component as the widgets were created, then element bindings. Empty
  // for a widget no template binds.
  static std::vector<ZorSYPBindingInfo> GetBindings(const ZorVidCtl* ipWidget);

  // See ZorVidCtl::GenerateUsingDataTemplate.
  static ZorVidCtl* GenerateUsingDataTemplate(ZorBaseUnknown* ipDataObject,
                                              const ZorString& iStyleSheet,
                                              const ZorString& iTemplateName,
                                              ZorBaseUnknown* ipTemplateData);
};

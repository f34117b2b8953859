#pragma once

// Entry points of the template machinery for components and hosts.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorString.h"
#include "ZorTypes.h"

class ZorVidCtl;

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

  // See ZorVidCtl::GenerateUsingDataTemplate.
  static ZorVidCtl* GenerateUsingDataTemplate(ZorBaseUnknown* ipDataObject,
                                              const ZorString& iStyleSheet,
                                              const ZorString& iTemplateName,
                                              ZorBaseUnknown* ipTemplateData);
};

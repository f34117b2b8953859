#pragma once

// The data of an entry of a combo or a list: an image name, a label and a tooltip.
//
// Introspection: "ImageName", "Label", "ToolTip" ("ZorUnicodeString"). Setters compare, store,
// then announce.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorUnicodeString.h"

class ZOR_EXPORT ZorVidImageAndLabelData : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorVidImageAndLabelData();
  ZorVidImageAndLabelData(const ZorUnicodeString& iImageName, const ZorUnicodeString& iLabel,
                          const ZorUnicodeString& iToolTip = ZorUnicodeString());
  ~ZorVidImageAndLabelData() override;

  // The image name, the label and the tooltip; each setter compares, stores and announces.
  const ZorUnicodeString& GetImageName() const { return _sImageName; }
  void SetImageName(const ZorUnicodeString& iImageName);
  const ZorUnicodeString& GetLabel() const { return _sLabel; }
  void SetLabel(const ZorUnicodeString& iLabel);
  const ZorUnicodeString& GetToolTip() const { return _sToolTip; }
  void SetToolTip(const ZorUnicodeString& iToolTip);

 private:
  ZorUnicodeString _sImageName;
  ZorUnicodeString _sLabel;
  ZorUnicodeString _sToolTip;
};
ZorDeclareReferences(ZorVidImageAndLabelData);

#pragma once

// A flyout entry with an icon and a label. Its style decides whether the label is shown, what
// the short help says, and whether the face shows it as a big icon.
//
// Introspection: "ID" (ZorString), "LabelVisibility" (read-only "bool"), "Style" ("int"),
// "Label" and "IconName" (ZorUnicodeString). No setter announces a change: widgets built from
// the item show new values once rebuilt.

#include "ZorDbuFlyoutData.h"

class ZOR_DBS_EXPORT ZorDbuFlyoutDataItemIcon : public ZorDbuFlyoutDataItem {
  ZorDeclareClass;

 public:
  ZorDbuFlyoutDataItemIcon();
  ~ZorDbuFlyoutDataItemIcon() override;

  // The icon's resource name, the label and the style (1 and 3 show the label); the setters
  // store only, so set them before the item is shown.
  ZorUnicodeString GetIconName() const { return _sIconName; }
  void SetIconName(const ZorUnicodeString& iIconName) { _sIconName = iIconName; }
  ZorUnicodeString GetLabel() const { return _sLabel; }
  void SetLabel(const ZorUnicodeString& iLabel) { _sLabel = iLabel; }
  int GetStyle() const { return _iStyle; }
  void SetStyle(int iStyle) { _iStyle = iStyle; }

  // 1 for styles 1 and 3, the styles that show the label.
  int GetLabelVisibility() const;

  // ZorDbuFlyoutDataItem:
  ZorUnicodeString GetShortHelp() const override;
  ZorString GetStyleSheet() const override;
  ZorString GetUsualDataTemplate(int iFlyoutStyle) const override;
  ZorString GetTopLineDataTemplate(int iFlyoutStyle) const override;

 private:
  ZorUnicodeString _sLabel;
  ZorUnicodeString _sIconName;
  int _iStyle;
};
ZorDeclareReferences(ZorDbuFlyoutDataItemIcon);

#pragma once

// One render style in the host's render style flyout: an icon item whose popup entry shows a
// picture of the style, large enough to tell the styles apart, with its name; the face shows
// the small icon and the name, as other flyouts' faces do. Its templates are in
// "ZorHostRenderStyleItem.sypstyle".
//
// Introspection: its base's, and "Picture" (ZorUnicodeString), the picture's resource name.

#include "ZorDbuFlyoutDataItemIcon.h"

class ZorHostRenderStyleItem : public ZorDbuFlyoutDataItemIcon {
  ZorDeclareClass;

 public:
  ZorHostRenderStyleItem();
  ~ZorHostRenderStyleItem() override;

  // Stores only, as the base's texts: set it before the item is shown.
  ZorUnicodeString GetPicture() const { return _sPicture; }
  void SetPicture(const ZorUnicodeString& iPicture) { _sPicture = iPicture; }

  // ZorDbuFlyoutDataItem: one look whatever the flyout's style.
  ZorString GetStyleSheet() const override;
  ZorString GetUsualDataTemplate(int iFlyoutStyle) const override;
  ZorString GetTopLineDataTemplate(int iFlyoutStyle) const override;

 private:
  ZorUnicodeString _sPicture;
};
ZorDeclareReferences(ZorHostRenderStyleItem);

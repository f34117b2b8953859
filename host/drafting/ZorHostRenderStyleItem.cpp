/*
 * Registers the item with its base's properties and a writable picture name, and gives fixed names
 * for its style sheet and its two data templates.
 */
#include "ZorHostRenderStyleItem.h"

#include "ZorHostDraftingModule.h"
#include "ZorSYPMetaClassBuilder.h"

// Its base's properties serve the templates too.
ZorImplementModuleClass(ZorHostRenderStyleItem, ZorDbuFlyoutDataItemIcon, "ZorHostDrafting", b) {
  using C = ZorHostRenderStyleItem;
  // No default factory is declared: the flyout makes its items with new.
  b.BaseClass("ZorDbuFlyoutDataItemIcon");
  b.Property("Picture", "ZorUnicodeString", &C::GetPicture, &C::SetPicture);
}

ZorHostRenderStyleItem::ZorHostRenderStyleItem() = default;

ZorHostRenderStyleItem::~ZorHostRenderStyleItem() = default;

ZorString ZorHostRenderStyleItem::GetStyleSheet() const {
  return "ZorHostRenderStyleItem.sypstyle";
}

ZorString ZorHostRenderStyleItem::GetUsualDataTemplate(int) const {
  return "ZorHostRenderStyleItemUsual";
}

ZorString ZorHostRenderStyleItem::GetTopLineDataTemplate(int) const {
  return "ZorHostRenderStyleItemTopLine";
}

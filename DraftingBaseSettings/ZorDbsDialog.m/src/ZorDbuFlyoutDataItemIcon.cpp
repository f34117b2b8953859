#include "ZorDbuFlyoutDataItemIcon.h"

#include "ZorDbsDialogModule.h"
#include "ZorSYPMetaClassBuilder.h"

// Created by its factory; its adapter declares the same tables as its builder.
ZorImplementModuleClass(ZorDbuFlyoutDataItemIcon, ZorDbuFlyoutDataItem, "DraftingBaseSettings", b) {
  using C = ZorDbuFlyoutDataItemIcon;
  // The setters go straight to the class's, which announce nothing.
  b.Property("ID", "ZorString", &C::GetID, &C::SetID);
  b.BoolReadOnly("LabelVisibility", &C::GetLabelVisibility);
  b.Property("Style", "int", &C::GetStyle, &C::SetStyle);
  b.Property("Label", "ZorUnicodeString", &C::GetLabel, &C::SetLabel);
  b.Property("IconName", "ZorUnicodeString", &C::GetIconName, &C::SetIconName);
}

const ZorMetaClass* ZorDbuFlyoutDataItemIconSYPIntrospectableAdapter() {
  return ZorDbuFlyoutDataItemIconSYPMetaClassBuilder();
}

ZorBaseUnknown* ZorDbuFlyoutDataItemIconFactory() {
  return new ZorDbuFlyoutDataItemIcon;
}

namespace {

// The templates of ZorDbuVIDFlyoutItemIcon.sypstyle, by flyout style.
struct Templates {
  int flyoutStyle;
  const char* usual;
  const char* topLine;
};
const Templates kPlain = {0, "ZorDbuVIDFlyoutItemIconUsual", "ZorDbuVIDFlyoutItemIconTopLine"};
const Templates kByFlyoutStyle[] = {
    {ZorDbuFlyoutStyleActionBar, "ZorDbuVIDFlyoutItemIconUsual_ActionBar",
     "ZorDbuVIDFlyoutItemIconTopLine_ActionBar"},
    {ZorDbuFlyoutStyleStdPanel, "ZorDbuVIDFlyoutItemIconUsual_StdPanel",
     "ZorDbuVIDFlyoutItemIconTopLine_StdPanel"},
};

const Templates& TemplatesOf(int iFlyoutStyle) {
  for (const Templates& t : kByFlyoutStyle)
    if (t.flyoutStyle == iFlyoutStyle) return t;
  return kPlain;
}

// Item styles: 1 and 3 show the label; 2 shows a big icon on the face.
const int kBigIconStyle = 2;

}  // namespace

ZorDbuFlyoutDataItemIcon::ZorDbuFlyoutDataItemIcon() : _iStyle(0) {}

ZorDbuFlyoutDataItemIcon::~ZorDbuFlyoutDataItemIcon() = default;

int ZorDbuFlyoutDataItemIcon::GetLabelVisibility() const {
  return _iStyle == 1 || _iStyle == 3 ? 1 : 0;
}

ZorUnicodeString ZorDbuFlyoutDataItemIcon::GetShortHelp() const {
  // A label on screen needs no short help repeating it; the stored short help is not used.
  return GetLabelVisibility() ? ZorUnicodeString() : _sLabel;
}

ZorString ZorDbuFlyoutDataItemIcon::GetStyleSheet() const {
  return "ZorDbuVIDFlyoutItemIcon.sypstyle";
}

ZorString ZorDbuFlyoutDataItemIcon::GetUsualDataTemplate(int iFlyoutStyle) const {
  return TemplatesOf(iFlyoutStyle).usual;
}

ZorString ZorDbuFlyoutDataItemIcon::GetTopLineDataTemplate(int iFlyoutStyle) const {
  if (_iStyle == kBigIconStyle) return "ZorDbuVIDFlyoutItemIconTopLine_BigIcon";
  return TemplatesOf(iFlyoutStyle).topLine;
}

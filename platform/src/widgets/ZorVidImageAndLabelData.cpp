/*
 * Bundles an image name, a label and a tooltip into one introspectable object, so that each can be
 * read, set and watched as a property. Every setter compares first, then stores, then notifies, so
 * listeners read the new text and hear nothing when it is unchanged.
 */
#include "ZorVidImageAndLabelData.h"

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidImageAndLabelData, ZorBaseUnknown, "System", builder) {
  using C = ZorVidImageAndLabelData;
  builder.DefaultFactory<C>()
      .Property("ImageName", "ZorUnicodeString", &C::GetImageName, &C::SetImageName)
      .Property("Label", "ZorUnicodeString", &C::GetLabel, &C::SetLabel)
      .Property("ToolTip", "ZorUnicodeString", &C::GetToolTip, &C::SetToolTip);
}

ZorVidImageAndLabelData::ZorVidImageAndLabelData() = default;

// Fills the fields directly rather than through the setters, so construction dispatches no
// property changes.
ZorVidImageAndLabelData::ZorVidImageAndLabelData(const ZorUnicodeString& iImageName,
                                                 const ZorUnicodeString& iLabel,
                                                 const ZorUnicodeString& iToolTip)
    : _sImageName(iImageName), _sLabel(iLabel), _sToolTip(iToolTip) {}

ZorVidImageAndLabelData::~ZorVidImageAndLabelData() = default;

void ZorVidImageAndLabelData::SetImageName(const ZorUnicodeString& iImageName) {
  if (_sImageName == iImageName) return;
  _sImageName = iImageName;
  // The name passed here must match the one registered above, or listeners would be told of a
  // property the class does not have.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ImageName", 1);
}

void ZorVidImageAndLabelData::SetLabel(const ZorUnicodeString& iLabel) {
  if (_sLabel == iLabel) return;
  _sLabel = iLabel;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Label", 1);
}

void ZorVidImageAndLabelData::SetToolTip(const ZorUnicodeString& iToolTip) {
  if (_sToolTip == iToolTip) return;
  _sToolTip = iToolTip;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ToolTip", 1);
}

/*
 * Shows content that may be larger than the control itself through a movable offset. Update
 * measures the children, stores the result as the content size and clamps the offset again.
 * Parents asking for the control's own content size get the requested minimum instead, so large
 * content does not enlarge the viewport.
 */
#include "ZorVidCtlScrollableArea.h"

#include <algorithm>

#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlScrollableArea, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlScrollableArea;
  builder.DefaultFactory<C>()
      .Property<C>(
          "RequestedMinimumDimension", "ZorMathPoint2Df",
          [](C& c) { return ZorSYPBoxValue(c.GetRequestedMinimumDimension()); },
          [](C& c, const ZorSYPValue& v) {
            ZorMathPoint2Df d;
            // A value that does not unbox to the expected type leaves the property as it was.
            if (ZorSYPUnboxValue(v, d)) c.SetRequestedMinimumDimension(d);
          })
      .Property<C>(
          "ScrollOffset", "ZorMathVector2Df",
          [](C& c) { return ZorSYPBoxValue(c.GetScrollOffset()); },
          [](C& c, const ZorSYPValue& v) {
            ZorMathVector2Df o;
            if (ZorSYPUnboxValue(v, o)) c.SetScrollOffset(o);
          })
      .ReadOnly<C>("ContentDimension", "ZorMathPoint2Df",
                   [](C& c) { return ZorSYPBoxValue(c.GetContentDimension()); });
}

ZorVidCtlScrollableArea::ZorVidCtlScrollableArea() = default;

ZorVidCtlScrollableArea::~ZorVidCtlScrollableArea() = default;

void ZorVidCtlScrollableArea::SetRequestedMinimumDimension(const ZorMathPoint2Df& iDimension) {
  if (_requested == iDimension) return;
  _requested = iDimension;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "RequestedMinimumDimension", 1);
}

// Clamps each axis between 0 and the content that does not fit: content 300 wide in a viewport of
// 100 allows 0 to 200, so 250 becomes 200. Content smaller than the viewport pins the offset to 0.
// The limit uses the content size from the last Update.
void ZorVidCtlScrollableArea::SetScrollOffset(const ZorMathVector2Df& iOffset) {
  const ZorMathPoint2Df viewport = GetDimension();
  const ZorMathVector2Df offset(
      std::clamp(iOffset.x, 0.0f, std::max(0.0f, _content.x - viewport.x)),
      std::clamp(iOffset.y, 0.0f, std::max(0.0f, _content.y - viewport.y)));
  if (_offset == offset) return;
  _offset = offset;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ScrollOffset", 1);
}

void ZorVidCtlScrollableArea::Update() {
  // The base version is named explicitly because the override below returns only the requested
  // size.
  ZorMathPoint2Df content = ZorVidCtl::ComputeContentDimension();
  if (content != _content) {
    _content = content;
    ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ContentDimension", 1);
  }
  // Shrunken content or a resized viewport can leave the old offset out of range.
  SetScrollOffset(_offset);
}

ZorMathPoint2Df ZorVidCtlScrollableArea::ComputeContentDimension() const {
  // The viewport asks for its requested room; the content scrolls beyond it.
  return _requested;
}

ZorString ZorVidCtlScrollableArea::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidCtlScrollableArea") : ZorVidCtl::GetResourceFilename(i - 1);
}

#pragma once

// A scrollable area: it shows its content through a viewport of the size it requests, and
// scrolls over the rest. The area's dimension is its requested minimum dimension (its content
// may be larger: that is what scrolling is for).
//
// Introspection: "RequestedMinimumDimension" ("ZorMathPoint2Df", boxed), "ScrollOffset"
// ("ZorMathVector2Df", boxed), "ContentDimension" (read-only "ZorMathPoint2Df").

#include "ZorMath2D.h"
#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidCtlScrollableArea : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlScrollableArea();
  ~ZorVidCtlScrollableArea() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The dimension the area asks for; the setter compares, stores and announces.
  const ZorMathPoint2Df& GetRequestedMinimumDimension() const { return _requested; }
  void SetRequestedMinimumDimension(const ZorMathPoint2Df& iDimension);

  // Kept within the content beyond the viewport.
  const ZorMathVector2Df& GetScrollOffset() const { return _offset; }
  void SetScrollOffset(const ZorMathVector2Df& iOffset);

  // The room of the content, as the last update measured it.
  const ZorMathPoint2Df& GetContentDimension() const { return _content; }
  // Measures the content again and brings the scroll offset back within it.
  void Update();

 protected:
  // ZorVidCtl:
  ZorMathPoint2Df ComputeContentDimension() const override;

 private:
  ZorMathPoint2Df _requested;
  ZorMathVector2Df _offset;
  ZorMathPoint2Df _content;
};
ZorDeclareReferences(ZorVidCtlScrollableArea);

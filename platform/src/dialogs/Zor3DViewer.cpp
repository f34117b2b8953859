/*
 * Builds a viewer widget that keeps its style, takes the given size as its minimum and joins its
 * parent, if any. The last argument is ignored.
 */
#include "Zor3DViewer.h"

ZorImplementClass(Zor3DViewer, ZorVidCtl, "System");

Zor3DViewer::Zor3DViewer(ZorVidCtl* ipParent, const ZorString& iName, int iStyle, int iWidth,
                         int iHeight, int)
    : _iStyle(iStyle) {
  SetName(iName);
  SetMinimumDimension(ZorMathPoint2Df(static_cast<float>(iWidth), static_cast<float>(iHeight)));
  if (ipParent) ipParent->AddChild(this);
}

Zor3DViewer::~Zor3DViewer() = default;

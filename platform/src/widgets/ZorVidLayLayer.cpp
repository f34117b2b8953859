/*
 * Holds a single content widget as its child and swaps it on request.
 */
#include "ZorVidLayLayer.h"

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidLayLayer, ZorVidCtl, "System", builder) {
  using C = ZorVidLayLayer;
  builder.DefaultFactory<C>().ReadOnly("Content", "ZorVidCtl", &C::GetContent);
}

ZorVidLayLayer::ZorVidLayLayer() = default;

ZorVidLayLayer::~ZorVidLayLayer() = default;

HRESULT ZorVidLayLayer::SetContent(ZorVidCtl* ipWidget) {
  ZorVidCtl* previous = GetContent();
  // Null is let through even when there is no content, which also clears a stale reference.
  if (previous == ipWidget && ipWidget) return S_OK;
  if (ipWidget) {
    // The new child is added before the old one goes, so a failure keeps the previous content.
    HRESULT hr = AddChild(ipWidget);
    if (FAILED(hr)) return hr;
  }
  if (previous) RemoveChild(previous);
  _content = ipWidget;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Content", 1);
  return S_OK;
}

ZorVidCtl* ZorVidLayLayer::GetContent() const {
  ZorVidCtl* content = _content.Get();
  // Content since moved to another parent no longer counts.
  return content && content->GetParent() == this ? content : nullptr;
}

ZorString ZorVidLayLayer::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorVidLayLayer") : ZorVidCtl::GetResourceFilename(i - 1);
}

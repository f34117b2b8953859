#pragma once

// A layer: children stacked over one another in the same area. One of them may be the layer's
// content, which a component swaps as what it shows changes.
//
// Introspection: "Content" (read-only "ZorVidCtl" object).

#include "ZorVidCtl.h"

class ZOR_EXPORT ZorVidLayLayer : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidLayLayer();
  ~ZorVidLayLayer() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // Makes the widget a child and the content; the previous content, if still a child, is
  // removed (released by the layer). Null only removes the previous content.
  HRESULT SetContent(ZorVidCtl* ipWidget);
  // Not counted for the caller; null when there is none or it has left the layer.
  ZorVidCtl* GetContent() const;

 private:
  ZorWeakRef<ZorVidCtl> _content;
};
ZorDeclareReferences(ZorVidLayLayer);

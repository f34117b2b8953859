// Introspection table of the host's render style flyout: its base's properties and handler.

#include "ZorHostDraftingModule.h"
#include "ZorHostRenderStyleFlyoutVID.h"
#include "ZorSYPMetaClassBuilder.h"

const ZorMetaClass* ZorHostRenderStyleFlyoutVIDSYPMetaClassBuilder() {
  using C = ZorHostRenderStyleFlyoutVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorDbsOptRenderStyleFlyoutVID").DefaultFactory<C>();
  });
}

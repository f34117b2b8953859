// Introspection table of the render style flyout.

#include "ZorDbsDialogModule.h"
#include "ZorDbsOptRenderStyleFlyoutVID.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares the style collection and the selected style with hand-written accessors, because an
// incoming object has to be tested for its kind first. Both setters follow one rule: a failed
// conversion is dropped, a null object clears the property, and an object of another kind changes
// nothing.
const ZorMetaClass* ZorDbsOptRenderStyleFlyoutVIDSYPMetaClassBuilder() {
  using C = ZorDbsOptRenderStyleFlyoutVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
    b.Property<C>(
        "RenderStyleCollection", "ZorISYPCollection",
        [](C& c) {
          return ZorSYPValue(static_cast<ZorBaseUnknown*>(c.GetRenderStyleCollection()));
        },
        [](C& c, const ZorSYPValue& v) {
          // The flag tells a failed conversion from a genuine null; only the second may clear the
          // collection.
          bool ok = false;
          ZorBaseUnknown* object = v.ToObject(&ok);
          if (!ok) return;
          if (!object) {
            c.SetRenderStyleCollection(nullptr);
            return;
          }
          // Any other object is ignored.
          if (ZorISYPCollection_var collection = ZorISYPCollection::Of(object))
            c.SetRenderStyleCollection(collection);
        });
    b.Property<C>(
        "SelectedRenderStyle", "ZorDbuFlyoutDataItem",
        [](C& c) { return ZorSYPValue(static_cast<ZorBaseUnknown*>(c.GetSelectedRenderStyle())); },
        [](C& c, const ZorSYPValue& v) {
          bool ok = false;
          ZorBaseUnknown* object = v.ToObject(&ok);
          if (!ok) return;
          if (!object) {
            c.SetSelectedRenderStyle(nullptr);
          } else if (object->IsAKindOf("ZorDbuFlyoutDataItem")) {
            // The static_cast does no test of its own, so it is valid only behind the IsAKindOf
            // above.
            c.SetSelectedRenderStyle(static_cast<ZorDbuFlyoutDataItem*>(object));
          }
        });
    b.Handler("OnStyleChange", &C::OnStyleChange);
  });
}

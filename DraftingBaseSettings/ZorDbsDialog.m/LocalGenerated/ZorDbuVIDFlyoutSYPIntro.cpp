// Introspection table of the flyout: object-typed properties first, then the int and bool ones,
// then the texts.

#include "ZorDbsDialogModule.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorSYPBox.h"
#include "ZorSYPMetaClassBuilder.h"

// Declares what can be reached on the flyout by name. Ints, flags and texts go straight to the
// class's accessors, while the offset and the dimension are boxed on reading and unboxed on
// writing, and the selected item is tested for its kind. In these three hand-written setters an
// unsuitable value leaves the flyout unchanged. Events come from static accessors of the class and
// handlers are member pointers.
const ZorMetaClass* ZorDbuVIDFlyoutSYPMetaClassBuilder() {
  using C = ZorDbuVIDFlyout;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtl").DefaultFactory<C>();
    b.Property<C>(
        "PositionOffset", "ZorMathVector2Df",
        [](C& c) { return ZorSYPBoxValue(c.GetPositionOffset()); },
        [](C& c, const ZorSYPValue& v) {
          // The setter runs only when unboxing succeeds, so a value of another type does not
          // replace the current offset with this local's initial content.
          ZorMathVector2Df offset;
          if (ZorSYPUnboxValue(v, offset)) c.SetPositionOffset(offset);
        });
    b.Property<C>(
        "PopupDimension", "ZorMathPoint2Df",
        [](C& c) { return ZorSYPBoxValue(c.GetPopupDimension()); },
        [](C& c, const ZorSYPValue& v) {
          ZorMathPoint2Df dimension;
          if (ZorSYPUnboxValue(v, dimension)) c.SetPopupDimension(dimension);
        });
    b.Property<C>(
        "SelectedItem", "ZorDbuFlyoutDataItem",
        [](C& c) { return ZorSYPValue(static_cast<ZorBaseUnknown*>(c.GetSelectedItem())); },
        [](C& c, const ZorSYPValue& v) {
          // A failed conversion and a null differ here: the first is ignored, the second clears
          // the selection.
          bool ok = false;
          ZorBaseUnknown* object = v.ToObject(&ok);
          if (!ok) return;
          if (!object) {
            c.SetSelectedItem(nullptr);
            return;
          }
          // Any other object is ignored.
          if (object->IsAKindOf("ZorDbuFlyoutDataItem"))
            c.SetSelectedItem(static_cast<ZorDbuFlyoutDataItem*>(object));
        });
    // Without a setter the collection can be read by name but not replaced.
    b.ReadOnly("Items", "ZorISYPCollection", &C::GetItems);
    b.Property("FlyoutStyle", "int", &C::GetFlyoutStyle, &C::SetFlyoutStyle);
    b.Property("NbOfColumns", "int", &C::GetNbOfColumns, &C::SetNbOfColumns);
    b.BoolProperty("FullPopupFlag", &C::GetFullPopupFlag, &C::SetFullPopupFlag);
    b.BoolProperty("ShowSelectedItemAsSelectedFlag", &C::GetShowSelectedItemAsSelectedFlag,
                   &C::SetShowSelectedItemAsSelectedFlag);
    b.BoolProperty("EnableFlag", &C::GetEnableFlag, &C::SetEnableFlag);
    b.BoolProperty("CheckState", &C::GetCheckState, &C::SetCheckState);
    b.BoolProperty("MixedState", &C::GetMixedState, &C::SetMixedState);
    b.BoolProperty("PopupVisibleFlag", &C::GetPopupVisibleFlag, &C::SetPopupVisibleFlag);
    b.Property("TooltipTitle", "ZorUnicodeString", &C::GetTooltipTitle, &C::SetTooltipTitle);
    b.Property("ShortHelp", "ZorUnicodeString", &C::GetShortHelp, &C::SetShortHelp);
    b.Property("LongHelp", "ZorUnicodeString", &C::GetLongHelp, &C::SetLongHelp);
    b.Property("LongHelpId", "ZorUnicodeString", &C::GetLongHelpId, &C::SetLongHelpId);
    // PshBtnPressEvent is reached only through its accessor.
    b.Event("FlyoutComponentSelectEvent", C::FlyoutComponentSelectEvent());
    b.Event("ChkBtnPressEvent", C::ChkBtnPressEvent());
    // A binding quotes these strings, so renaming a method in C++ does not rename its handler.
    b.Handler("CB_ComponentSelect", &C::CB_ComponentSelect);
    b.Handler("CB_ChkBtnPress", &C::CB_ChkBtnPress);
    b.Handler("CB_PushBtnPress", &C::CB_PushBtnPress);
  });
}

// Introspection of the custom list row item: the adapter through which the row template binds
// the item. Both registration entries of the class (its meta-class builder and its
// introspectable adapter) declare the same tables, whichever the host runs first.

#include "ZorDbsDialogModule.h"
#include "ZorDbsTableSortCustomListItem.h"
#include "ZorSYPBox.h"
#include "ZorSYPMetaClassBuilder.h"

class ZorDbsTableSortCustomListItemSYPIntro {
 public:
  static const ZorMetaClass* Build() {
    return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), &Declare);
  }

 private:
  using C = ZorDbsTableSortCustomListItem;
  static void Declare(ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorBaseUnknown").DefaultFactory<C>();
    b.ReadOnly("SettingKey", "ZorString", &C::GetSettingKey);
    b.ReadOnly<C>("BackgroundColor", "ZorVidColor",
                  [](C& c) { return ZorSYPBoxValue(c.GetBackgroundColor()); });
    b.BoolProperty("CheckState", &C::GetCheckState, &C::SetCheckState);
    b.BoolProperty("CheckButtonVisibleFlag", &C::GetCheckButtonVisibleFlag,
                   &C::SetCheckButtonVisibleFlag);
    b.BoolProperty("AssocWidgetEnableFlag", &C::GetAssocWidgetEnableFlag,
                   &C::SetAssocWidgetEnableFlag);
    b.Property("CustomListTitle", "ZorUnicodeString", &C::GetCustomListTitle,
               &C::SetCustomListTitle);
    b.Property("FaultText", "ZorUnicodeString", &C::GetFaultText, &C::SetFaultText);
    b.BoolReadOnly("FaultVisibleFlag", &C::GetFaultVisibleFlag);
    b.Handler("CB_RemoveButtonPressed", &C::CB_RemoveButtonPressed);
  }
};

const ZorMetaClass* ZorDbsTableSortCustomListItemSYPMetaClassBuilder() {
  return ZorDbsTableSortCustomListItemSYPIntro::Build();
}

const ZorMetaClass* ZorDbsTableSortCustomListItemSYPIntrospectableAdapter() {
  return ZorDbsTableSortCustomListItemSYPIntro::Build();
}

// Introspection table of the manage custom lists panel.

#include "ZorDbsDialogModule.h"
#include "ZorDbsManageCustomListVID.h"
#include "ZorSYPMetaClassBuilder.h"

const ZorMetaClass* ZorDbsManageCustomListVIDSYPMetaClassBuilder() {
  using C = ZorDbsManageCustomListVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    // Created by name, as a page or the host does, the panel shows the stored lists at once: a
    // page has no code to call BuildFromPreferencesAndSettings.
    b.BaseClass("ZorVidCtl").Factory([]() -> ZorBaseUnknown* {
      C* pPanel = new C;
      pPanel->BuildFromPreferencesAndSettings();
      return pPanel;
    });
    b.BoolReadOnly("ReadOnlyFlagOfEditors", &C::GetReadOnlyFlagOfEditors);
    b.BoolReadOnly("EditorsEnableFlag", &C::GetEditorsEnableFlag);
    b.Property("SelectedCustomListTitle", "ZorUnicodeString", &C::GetSelectedCustomListTitle,
               &C::SetSelectedCustomListTitle);
    b.Property("SelectedCustomList", "ZorUnicodeString", &C::GetSelectedCustomList,
               &C::SetSelectedCustomList);
    b.Handler("CB_OnSelectionChange", &C::CB_OnSelectionChange);
    b.Handler("CB_AddNewCustomList", &C::CB_AddNewCustomList);
    b.Event("AcceptBtnPressed", C::AcceptBtnPressed());
    b.Event("CancelBtnPressed", C::CancelBtnPressed());
  });
}

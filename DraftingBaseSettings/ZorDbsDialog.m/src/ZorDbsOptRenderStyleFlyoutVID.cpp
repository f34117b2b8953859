#include "ZorDbsOptRenderStyleFlyoutVID.h"

#include "ZorApplicationFrame.h"
#include "ZorDbsOptRenderStylePanel.h"
#include "ZorDbuCheckTexts.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorMsgCatalog.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSysSettingRepository.h"
#include "ZorViewModePanel.h"

ZorImplementModuleClass(ZorDbsOptRenderStyleFlyoutVID, ZorVidCtlTweakerint, "DraftingBaseSettings",
                        b) {
  using C = ZorDbsOptRenderStyleFlyoutVID;
  b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
  b.Property<C>(
      "RenderStyleCollection", "ZorISYPCollection",
      [](C& c) { return ZorSYPValue(static_cast<ZorBaseUnknown*>(c.GetRenderStyleCollection())); },
      [](C& c, const ZorSYPValue& v) {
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
          c.SetSelectedRenderStyle(static_cast<ZorDbuFlyoutDataItem*>(object));
        }
      });
  b.Handler("OnStyleChange", &C::OnStyleChange);
}

ZorDbsOptRenderStyleFlyoutVID::ZorDbsOptRenderStyleFlyoutVID() = default;

ZorDbsOptRenderStyleFlyoutVID::ZorDbsOptRenderStyleFlyoutVID(const ZorString& iRepName)
    : _sRepName(iRepName) {}

ZorDbsOptRenderStyleFlyoutVID::~ZorDbsOptRenderStyleFlyoutVID() = default;

void ZorDbsOptRenderStyleFlyoutVID::SetRenderStyleCollection(ZorISYPCollection_var) {
  // A subclass supplies the styles.
  ZOR_CHECK_FAILED("");
}

int ZorDbsOptRenderStyleFlyoutVID::GetRenderStyleFromIndex(int) {
  ZOR_CHECK_FAILED("");
  return -1;
}

int ZorDbsOptRenderStyleFlyoutVID::GetIndexFromRenderStyle(int) {
  ZOR_CHECK_FAILED("");
  return -1;
}

ZorDbuFlyoutDataItem* ZorDbsOptRenderStyleFlyoutVID::GetSelectedRenderStyle() const {
  return dynamic_cast<ZorDbuFlyoutDataItem*>(_spSelectedRenderStyle.Get());
}

void ZorDbsOptRenderStyleFlyoutVID::SetSelectedRenderStyle(ZorDbuFlyoutDataItem* ipItem) {
  ZorDbuFlyoutDataItem* pItem = ipItem;
  if (!ZOR_CHECK_PTR(pItem)) return;
  _spSelectedRenderStyle = pItem;
}

ZorISYPCollection_var ZorDbsOptRenderStyleFlyoutVID::GetRenderStyleCollection() {
  // Pages bind the collection to the flyout; they never read it from here.
  ZOR_CHECK_FAILED("");
  return nullptr;
}

void ZorDbsOptRenderStyleFlyoutVID::AppendDataItemIcon(
    const ZorISYPCollection_var& ispRenderStyleCollection, const ZorString& iID,
    const ZorUnicodeString& iIconName, const ZorString& iLabelKey) {
  if (!ZOR_CHECK_PTR(ispRenderStyleCollection)) return;
  ZorDbuFlyoutDataItemIcon_var item = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
  item->SetID(iID);
  item->SetIconName(iIconName);
  item->SetLabel(ZorMsgCatalog::BuildMessage("ZorDbsOptRenderStyleFlyoutVID", iLabelKey, nullptr, 0,
                                             ZorUnicodeString()));
  ispRenderStyleCollection->Append(ZorBaseUnknown_var(item.Get()));
}

void ZorDbsOptRenderStyleFlyoutVID::Initialize() {
  ZorSysSettingRepository* pDbsSysRep = ZorSysSettingRepository::GetRepository(_sRepName, 0);
  if (!ZOR_CHECK_PTR(pDbsSysRep)) return;
  int renderStyle = 0;
  pDbsSysRep->ReadAttr("RenderStyle", &renderStyle, 1);
  const int index = GetIndexFromRenderStyle(renderStyle);
  if (!ZOR_CHECK_PTR(_spRenderStyleCollection)) return;
  // Index 0 (no style) or a failed mapping (-1) finds no element: reported, and the selection
  // stays what it was.
  ZorBaseUnknown_var selected = _spRenderStyleCollection->GetAt(index - 1);
  if (!ZOR_DBU_CHECK_PTR(selected, "_spSelectedRenderStyle")) return;
  _spSelectedRenderStyle = selected;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SelectedRenderStyle", 1);
}

void ZorDbsOptRenderStyleFlyoutVID::SaveRenderStyle(int iRenderStyle) {
  ZorSysSettingRepository* pDbsSysRep = ZorSysSettingRepository::GetRepository(_sRepName, 0);
  if (!ZOR_CHECK_PTR(pDbsSysRep)) return;
  pDbsSysRep->WriteAttr("RenderStyle", &iRenderStyle, 1);
}

void ZorDbsOptRenderStyleFlyoutVID::OnStyleChange(ZorBaseUnknown*, ZorSYPEventArgs*) {
  if (!ZOR_CHECK_PTR(_spSelectedRenderStyle)) return;
  // A page that bound no collection has nothing to pick from: reported, nothing changes.
  if (!ZOR_CHECK_PTR(_spRenderStyleCollection)) return;
  ZorVidCtl_var self(this);
  // The same object, not the same ID: the selection is one of the collection's own items.
  int index = 0;
  const int count = _spRenderStyleCollection->GetCount();
  for (int i = 0; i < count && index == 0; ++i)
    if (_spRenderStyleCollection->GetAt(i).Get() == _spSelectedRenderStyle.Get()) index = i + 1;
  const int renderStyle = GetRenderStyleFromIndex(index);
  // A mapping that failed (the base class's -1, or a subclass's for an unknown index) stores
  // nothing: a render style is never negative.
  if (!ZOR_CHECK(renderStyle >= 0)) return;
  if (renderStyle != 0) {
    SaveRenderStyle(renderStyle);
    return;
  }
  // Style 0 is chosen in the view-mode panel; only its OK stores.
  ZorApplicationFrame* pAppFrame = ZorApplicationFrame::GetApplicationFrame();
  if (!ZOR_CHECK_PTR(pAppFrame)) return;
  ZorDbsOptRenderStylePanel* panel =
      new ZorDbsOptRenderStylePanel(pAppFrame->GetMainWindow(), _sRepName);
  ZorViewModePanel_var keep(panel);
  panel->Release();  // the main window holds it
  panel->BuildViewer();
  panel->SetVisibility(2);
  for (const char* name :
       {ZorViewModePanel::OkNotification(), ZorViewModePanel::CancelNotification(),
        ZorViewModePanel::WindowCloseNotification()}) {
    ZorWeakRef<ZorDbsOptRenderStyleFlyoutVID> weak(this);
    ZorCallbackManager::Instance().AddCallback(
        panel, name,
        [weak](const char* iName, ZorBaseUnknown* ipPublisher, ZorNotification* ipNotification,
               void* iData, ZorCallbackId iId) {
          if (ZorDbsOptRenderStyleFlyoutVID* flyout = weak.Get())
            flyout->CBOnOkCancelClose(iName, ipPublisher, ipNotification, iData, iId);
        },
        nullptr, this);
  }
}

void ZorDbsOptRenderStyleFlyoutVID::CBOnOkCancelClose(const char*, ZorBaseUnknown*,
                                                      ZorNotification*, void*, ZorCallbackId) {
  // Whatever closed the panel, the selection follows the stored style again.
  Initialize();
}

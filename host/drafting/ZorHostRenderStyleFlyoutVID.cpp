#include "ZorHostRenderStyleFlyoutVID.h"

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorDbuFlyoutDataItemIcon.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorHostDraftingModule.h"
#include "ZorMsgCatalog.h"
#include "ZorSYP.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"

// Its base's properties and handler serve it.
ZorImplementModuleClass(ZorHostRenderStyleFlyoutVID, ZorDbsOptRenderStyleFlyoutVID,
                        "ZorHostDrafting", b) {
  using C = ZorHostRenderStyleFlyoutVID;
  b.BaseClass("ZorDbsOptRenderStyleFlyoutVID").DefaultFactory<C>();
  b.ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository);
  b.ReadOnly("SettingKey", "ZorString", &C::GetSettingKey);
}

namespace {

struct Style {
  const char* id;
  const char* icon;
  const char* labelKey;
  int value;
};
// Value 0 (a view mode customised in the view-mode panel) needs a 3D viewer this host lacks.
const Style kStyles[] = {
    {"Shading", "RenderStyleShading.png", "RenderStyleShading", 1},
    {"Edges", "RenderStyleShadingWithEdges.png", "RenderStyleShadingWithEdges", 2},
    {"Wireframe", "RenderStyleWireframe.png", "RenderStyleWireframe", 3},
};
const int kStyleCount = static_cast<int>(sizeof kStyles / sizeof kStyles[0]);

}  // namespace

ZorHostRenderStyleFlyoutVID::ZorHostRenderStyleFlyoutVID()
    : ZorDbsOptRenderStyleFlyoutVID("DrawingRenderStyle") {
  SetCustomStyle("ZorHostRenderStyleFlyoutVID.sypstyle", "Default", "");
}

ZorHostRenderStyleFlyoutVID::~ZorHostRenderStyleFlyoutVID() {
  if (_bFollowsStore) ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
}

ZorString ZorHostRenderStyleFlyoutVID::GetResourceFilename(int iLevel) const {
  // The styles' labels are the render style flyout's.
  if (iLevel <= 0) return "ZorDbsOptRenderStyleFlyoutVID";
  return ZorDbsOptRenderStyleFlyoutVID::GetResourceFilename(iLevel - 1);
}

void ZorHostRenderStyleFlyoutVID::TemplateDataUpdated() {
  ZorSYP::LoadResources(this);
  auto* flyout = dynamic_cast<ZorDbuVIDFlyout*>(TryRetrieveSypNamedObject("RenderStyleFlyout"));
  if (!ZOR_CHECK_PTR(flyout)) return;
  ZorISYPCollection_var items = flyout->GetItems();
  if (items && items->GetCount() == 0)
    for (const Style& s : kStyles) {
      // Labelled icons (style 1): the face says which style is in force, not only an icon.
      ZorDbuFlyoutDataItemIcon_var item = ZorAdopt(new ZorDbuFlyoutDataItemIcon);
      item->SetID(s.id);
      item->SetIconName(s.icon);
      item->SetLabel(ZorMsgCatalog::BuildMessage("ZorDbsOptRenderStyleFlyoutVID", s.labelKey,
                                                 nullptr, 0, ZorUnicodeString()));
      item->SetStyle(1);
      items->Append(ZorBaseUnknown_var(item.Get()));
    }
  SetRenderStyleCollection(items);
  if (_bFollowsStore) return;
  // Changed elsewhere (a reset, Cancel's reload, another window): the flyout follows.
  ZorWeakRef<ZorHostRenderStyleFlyoutVID> self(this);
  ZorCallbackManager::Instance().AddCallback(
      GetSettingRepository(), ZorSettingRepository::Repository_Modified(),
      [self](const char*, ZorBaseUnknown*, ZorNotification* ipNotification, void*, ZorCallbackId) {
        ZorHostRenderStyleFlyoutVID* pFlyout = self.Get();
        if (!pFlyout || !pFlyout->_spRenderStyleCollection) return;
        ZorUnicodeString text("\t");
        if (ipNotification && ipNotification->IsAKindOf("ZorSettingNotif"))
          text += static_cast<ZorSettingNotif*>(ipNotification)->GetText();
        if (!ipNotification || text.SearchSubString("\tRenderStyle\t", 0) >= 0)
          pFlyout->Initialize();
      },
      nullptr, this);
  _bFollowsStore = true;
}

ZorSettingRepository* ZorHostRenderStyleFlyoutVID::GetSettingRepository() const {
  return ZorSettingRepository::GetRepository(GetRepositoryName(), 0, 1, nullptr);
}

void ZorHostRenderStyleFlyoutVID::SetRenderStyleCollection(ZorISYPCollection_var ispCollection) {
  _spRenderStyleCollection = ispCollection;
  if (ispCollection) Initialize();
}

int ZorHostRenderStyleFlyoutVID::GetRenderStyleFromIndex(int iIndex) {
  return iIndex >= 1 && iIndex <= kStyleCount ? kStyles[iIndex - 1].value : -1;
}

int ZorHostRenderStyleFlyoutVID::GetIndexFromRenderStyle(int iRenderStyle) {
  for (int i = 0; i < kStyleCount; ++i)
    if (kStyles[i].value == iRenderStyle) return i + 1;
  // A value another host stored that this one does not show: the first style is shown.
  return 1;
}

#include "ZorHostRenderStyleFlyoutVID.h"

#include <string_view>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorDbuVIDFlyout.h"
#include "ZorHostDraftingModule.h"
#include "ZorHostRenderStyleItem.h"
#include "ZorMsgCatalog.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"

// Its base's properties and handler serve it, and the preview of the selected style.
ZorImplementModuleClass(ZorHostRenderStyleFlyoutVID, ZorDbsOptRenderStyleFlyoutVID,
                        "ZorHostDrafting", b) {
  using C = ZorHostRenderStyleFlyoutVID;
  b.BaseClass("ZorDbsOptRenderStyleFlyoutVID").DefaultFactory<C>();
  b.ReadOnly("StylePreview", "ZorUnicodeString", &C::GetStylePreview);
  b.ReadOnly("StylePreviewText", "ZorUnicodeString", &C::GetStylePreviewText);
  b.ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository);
  b.ReadOnly("SettingKey", "ZorString", &C::GetSettingKey);
}

namespace {

// Each style's pictures, drawn by the icons' DrawIcons.py: the face's icon, the popup's picture
// and the page's preview.
struct Style {
  const char* id;
  const char* icon;
  const char* picture;
  const char* preview;
  const char* labelKey;
  int value;
};
// Value 0 (a view mode customised in the view-mode panel) needs a 3D viewer this host lacks.
const Style kStyles[] = {
    {"Shading", "RenderStyleShading.png", "RenderStyleShading48.png", "RenderStyleShading96.png",
     "RenderStyleShading", 1},
    {"Edges", "RenderStyleShadingWithEdges.png", "RenderStyleShadingWithEdges48.png",
     "RenderStyleShadingWithEdges96.png", "RenderStyleShadingWithEdges", 2},
    {"Wireframe", "RenderStyleWireframe.png", "RenderStyleWireframe48.png",
     "RenderStyleWireframe96.png", "RenderStyleWireframe", 3},
};
const int kStyleCount = static_cast<int>(sizeof kStyles / sizeof kStyles[0]);

// The preview shows the selection: both its properties change with it.
void AnnouncePreview(ZorBaseUnknown& iControl) {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(&iControl, "StylePreview", 1);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(&iControl, "StylePreviewText", 1);
}

}  // namespace

ZorHostRenderStyleFlyoutVID::ZorHostRenderStyleFlyoutVID()
    : ZorDbsOptRenderStyleFlyoutVID("DrawingRenderStyle") {
  // The selection is announced when it follows the stored style; a pick is heard below.
  if (ZorSYPIntrospectableAdapter* adapter = GetIntrospectableAdapter())
    adapter->AddPropertyListener(
        [](ZorBaseUnknown& iOwner, const char* iName) {
          if (std::string_view(iName) == "SelectedRenderStyle") AnnouncePreview(iOwner);
        },
        this);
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
  // A pick has become the selection by the time the flyout tells it (the page's binding of
  // SelectedItem runs first): the preview follows.
  flyout->AddHandler(ZorDbuVIDFlyout::FlyoutComponentSelectEvent(),
                     ZorSYPEventHandler(this, [](ZorBaseUnknown& iSelf, ZorBaseUnknown*,
                                                 ZorSYPEventArgs*) { AnnouncePreview(iSelf); }));
  ZorISYPCollection_var items = flyout->GetItems();
  if (items && items->GetCount() == 0)
    for (const Style& s : kStyles) {
      // Labelled icons (style 1): the face says which style is in force, not only an icon.
      ZorHostRenderStyleItem_var item = ZorAdopt(new ZorHostRenderStyleItem);
      item->SetID(s.id);
      item->SetIconName(s.icon);
      item->SetPicture(s.picture);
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
        if (!ipNotification ||
            (ipNotification->IsAKindOf("ZorSettingNotif") &&
             static_cast<ZorSettingNotif*>(ipNotification)->Names("RenderStyle")))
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

ZorUnicodeString ZorHostRenderStyleFlyoutVID::GetStylePreview() const {
  ZorDbuFlyoutDataItem* selected = GetSelectedRenderStyle();
  for (const Style& s : kStyles)
    if (selected && selected->GetID() == ZorString(s.id)) return s.preview;
  return ZorUnicodeString();
}

ZorUnicodeString ZorHostRenderStyleFlyoutVID::GetStylePreviewText() const {
  auto* selected = dynamic_cast<ZorDbuFlyoutDataItemIcon*>(GetSelectedRenderStyle());
  if (!selected || GetStylePreview().IsEmpty()) return ZorUnicodeString();
  const ZorUnicodeString label = selected->GetLabel();
  return ZorMsgCatalog::BuildMessage("ZorDbsOptRenderStyleFlyoutVID", "RenderStylePreview", &label,
                                     1, label);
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

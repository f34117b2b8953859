// The kinds table: platform class name -> the view that shows it. A control of a class without
// an entry is shown as its nearest base is.

#include <map>
#include <string>

#include "ZorQtRenderer.h"
#include "ZorQtViews.h"

namespace {

std::map<std::string, ZorQtRenderer::Factory>& Kinds() {
  static std::map<std::string, ZorQtRenderer::Factory> kinds;
  return kinds;
}

// The platform's kinds; a control of a class without an entry is shown as its nearest base is.
bool RegisterPlatformKinds() {
  auto& kinds = Kinds();
  kinds.emplace("ZorVidCtl", ZorQtNewContainerView);
  kinds.emplace("ZorVidLayLayer", ZorQtNewContainerView);
  kinds.emplace("ZorVidLayGrid", ZorQtNewGridView);
  kinds.emplace("ZorVidCtlScrollableArea", ZorQtNewScrollableAreaView);
  kinds.emplace("ZorVidCtlLabel", ZorQtNewLabelView);
  kinds.emplace("ZorVidCtlButton", ZorQtNewButtonView);
  kinds.emplace("ZorVidCtlCheckButton", ZorQtNewCheckButtonView);
  kinds.emplace("ZorVidCtlLineEditor", ZorQtNewLineEditorView);
  kinds.emplace("ZorVidGPNinePatchSquare", ZorQtNewNinePatchView);
  kinds.emplace("ZorVidCtlListView", ZorQtNewListView);
  kinds.emplace("ZorVidCtlComboBox", ZorQtNewComboBoxView);
  kinds.emplace("ZorVidFraDialog", ZorQtNewDialogView);
  kinds.emplace("ZorVidCtlTextEditor", ZorQtNewTextEditorView);
  kinds.emplace("ZorVidGPColorSquare", ZorQtNewColorSquareView);
  // The module's flyout, by class name: the renderer reads it through its properties only.
  kinds.emplace("ZorDbuVIDFlyout", ZorQtNewFlyoutView);
  return true;
}

}  // namespace

void ZorQtRenderer::RegisterKind(const std::string& iClassName, Factory iFactory) {
  static const bool platform = RegisterPlatformKinds();
  (void)platform;
  Kinds()[iClassName] = std::move(iFactory);
}

std::string ZorQtRenderer::KindOf(const ZorVidCtl& iControl) {
  static const bool platform = RegisterPlatformKinds();
  (void)platform;
  for (const ZorMetaClass* meta = iControl.GetMetaObject(); meta; meta = meta->Base())
    if (Kinds().count(meta->ClassName())) return meta->ClassName();
  return "ZorVidCtl";
}

ZorQtRenderer::Factory& ZorQtRenderer::FactoryOf(const ZorVidCtl& iControl) {
  return Kinds()[KindOf(iControl)];
}

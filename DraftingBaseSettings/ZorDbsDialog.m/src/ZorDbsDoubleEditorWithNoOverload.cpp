#include "ZorDbsDoubleEditorWithNoOverload.h"

#include "ZorCheck.h"
#include "ZorDbsPaperLengthUnit.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"

ZorImplementModuleClass(ZorDbsDoubleEditorWithNoOverload, ZorVidCtl, "DraftingBaseSettings", b) {
  using C = ZorDbsDoubleEditorWithNoOverload;
  b.BaseClass("ZorVidCtl").DefaultFactory<C>();
  b.BoolProperty("NoOverloadCheckState", &C::GetNoOverloadCheckState, &C::SetNoOverloadCheckState);
  b.Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText);
}

namespace {

// Lengths go up to 100 metres, with at most this many decimals.
const double kMaxMetres = 100.0;
const int kDecimals = 9;

}  // namespace

ZorDbsDoubleEditorWithNoOverload::ZorDbsDoubleEditorWithNoOverload() {
  SetCustomStyle("ZorDbsDoubleEditorWithNoOverload.sypstyle", "Default", "");
}

ZorDbsDoubleEditorWithNoOverload::~ZorDbsDoubleEditorWithNoOverload() = default;

void ZorDbsDoubleEditorWithNoOverload::SetNoOverloadCheckState(unsigned char iState) {
  if (_iNoOverloadCheckState == iState) return;
  _iNoOverloadCheckState = iState;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "NoOverloadCheckState", 1);
}

void ZorDbsDoubleEditorWithNoOverload::SetText(const ZorUnicodeString& iText) {
  if (_sText.Compare(iText) == 2) return;
  _sText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
}

void ZorDbsDoubleEditorWithNoOverload::TemplateDataUpdated() {
  ZorVidCtlLineEditor* pEditor =
      dynamic_cast<ZorVidCtlLineEditor*>(RetrieveSypNamedObject("edtDouble"));
  if (!ZOR_CHECK_PTR(pEditor)) return;
  ZorVidDoubleValidator_var pDoubleValidator = ZorAdopt(new ZorVidDoubleValidator);
  if (!ZOR_CHECK_PTR(pDoubleValidator)) return;
  ZorSysSettingRepository* pRep = ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  if (!ZOR_CHECK_PTR(pRep)) return;
  // The range is set once per build: a unit changed later shows at the next build.
  pDoubleValidator->SetRange(0.0, ZorDbsPaperLengthUnit::Read(*pRep).perMetre * kMaxMetres,
                             kDecimals);
  pEditor->SetValidator(pDoubleValidator);
}

ZorString ZorDbsDoubleEditorWithNoOverload::GetResourceFilename(int i) const {
  if (i <= 0) return "ZorDbsLegendTableLayoutVID";
  return ZorVidCtl::GetResourceFilename(i - 1);
}

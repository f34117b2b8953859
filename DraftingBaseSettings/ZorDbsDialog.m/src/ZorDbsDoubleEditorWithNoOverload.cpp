/*
 * Runs a length field that accepts 0 to 100 metres, expressed in the current paper unit, and tells
 * the user when typed text falls outside it. TemplateDataUpdated finds the line editor, gives it a
 * validator and subscribes to setting changes; a changed unit then arrives through
 * FollowPaperUnit. Setters store first and notify afterwards, so a binding that reads back sees
 * the new value. Limits are held in metres and converted at each use, which keeps validator,
 * tooltip and refusal message on the same unit.
 */
#include "ZorDbsDoubleEditorWithNoOverload.h"

#include <cmath>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorDbsPaperLengthUnit.h"
#include "ZorMsgCatalog.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"

// The property table is not given here but in ZorDbsDoubleEditorWithNoOverloadSYPMetaClassBuilder;
// a new bindable property has to be added there.
ZorImplementClass(ZorDbsDoubleEditorWithNoOverload, ZorVidCtl, "DraftingBaseSettings");

namespace {

// Lengths go up to 100 metres, with at most this many decimals.
const double kMaxMetres = 100.0;
const int kDecimals = 9;
const char kCatalog[] = "ZorDbsLegendTableLayoutVID";

// Looks the unit up at each call, so callers pick up a changed unit without a cache to refresh.
// Without a repository it falls back to millimetres.
const ZorDbsPaperLengthUnit& PaperUnit() {
  ZorSysSettingRepository* pRep = ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  return pRep ? ZorDbsPaperLengthUnit::Read(*pRep) : ZorDbsPaperLengthUnit::Millimetres();
}

// A number as a person reads it; the range's end rounded down to two decimals so that the
// text never names a value the field then refuses (100 m is 3937.0078... in).
ZorUnicodeString Shown(double iValue, bool iRoundDown = false) {
  // For inches, 3937.0078 becomes 393700.78, is floored to 393700 and ends as 3937. Rounding to
  // nearest could name a limit slightly above the real one.
  if (iRoundDown) iValue = std::floor(iValue * 100.0) / 100.0;
  // The %g format keeps six significant digits and drops trailing zeros: 100 m in millimetres
  // shows as 100000, while a seven-digit value would turn into exponent form.
  ZorUnicodeString text;
  text.BuildFromNum(iValue, "%g");
  return text;
}

}  // namespace

ZorDbsDoubleEditorWithNoOverload::ZorDbsDoubleEditorWithNoOverload() {
  SetCustomStyle("ZorDbsDoubleEditorWithNoOverload.sypstyle", "Default", "");
}

ZorDbsDoubleEditorWithNoOverload::~ZorDbsDoubleEditorWithNoOverload() {
  // Matches the AddCallback in TemplateDataUpdated, which passes this object as the owner; without
  // a subscription there is nothing to remove.
  if (_bListening) ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
}

void ZorDbsDoubleEditorWithNoOverload::SetNoOverloadCheckState(unsigned char iState) {
  if (_iNoOverloadCheckState == iState) return;
  _iNoOverloadCheckState = iState;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "NoOverloadCheckState", 1);
}

void ZorDbsDoubleEditorWithNoOverload::SetText(const ZorUnicodeString& iText) {
  if (_sText.Compare(iText) == 2) return;
  _sText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
  // The line editor now shows the text given: what was typed is gone.
  UpdateRefusalMessage();
}

void ZorDbsDoubleEditorWithNoOverload::SetLabel(const ZorUnicodeString& iLabel) {
  if (_sLabel == iLabel) return;
  _sLabel = iLabel;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Label", 1);
  // The label is part of the tooltip, and the first non-empty one is what allows a tooltip to be
  // built at all.
  UpdateToolTip();
}

void ZorDbsDoubleEditorWithNoOverload::SetSettingKey(const ZorString& iKey) {
  if (_sSettingKey == iKey) return;
  _sSettingKey = iKey;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SettingKey", 1);
  UpdateToolTip();
}

ZorSettingRepository* ZorDbsDoubleEditorWithNoOverload::GetSettingRepository() const {
  // The caller receives its own reference and must release it; the introspection table does so
  // through ZorSYPAdopt.
  if (_pSetRep) _pSetRep->AddRef();
  return _pSetRep;
}

void ZorDbsDoubleEditorWithNoOverload::SetSettingRepository(ZorBaseUnknown* ipSettingRepository) {
  auto* pRep = dynamic_cast<ZorSettingRepository*>(ipSettingRepository);
  // Null or an object of another type leaves the present repository in place, so a binding that
  // briefly delivers nothing does not clear it.
  if (!pRep || pRep == _pSetRep) return;
  _pSetRep = pRep;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "SettingRepository", 1);
  UpdateToolTip();
}

ZorUnicodeString ZorDbsDoubleEditorWithNoOverload::GetUnitText() const {
  return ZorUnicodeString(PaperUnit().symbol);
}

// Builds the refusal text from the lower limit, the rounded-down upper limit and the unit, in that
// order: 0, 3937 and the unit symbol for inches.
ZorUnicodeString ZorDbsDoubleEditorWithNoOverload::RangeMessage() const {
  const ZorDbsPaperLengthUnit& unit = PaperUnit();
  const ZorUnicodeString params[] = {Shown(0.0), Shown(unit.perMetre * kMaxMetres, true),
                                     ZorUnicodeString(unit.symbol)};
  return ZorMsgCatalog::BuildMessage(kCatalog, "LengthRefused", params, 3, "");
}

void ZorDbsDoubleEditorWithNoOverload::OnEditTextChanged(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The one call that passes true, and so the only way a refusal can first appear.
  UpdateRefusalMessage(true);
}

ZorVidCtlLineEditor* ZorDbsDoubleEditorWithNoOverload::LineEditor() const {
  return dynamic_cast<ZorVidCtlLineEditor*>(TryRetrieveSypNamedObject("edtDouble"));
}

void ZorDbsDoubleEditorWithNoOverload::UpdateRefusalMessage(bool iTyped) {
  // Only what a person typed is refused; a text given by the page or a new unit may only
  // mend a refusal, or restate it in the new range.
  if (!iTyped && _sRefusalMessage.IsEmpty()) return;
  ZorVidCtlLineEditor* pEditor = LineEditor();
  // A missing editor counts as no refusal, which clears an earlier message.
  const ZorUnicodeString message =
      pEditor && !pEditor->GetAcceptable() ? RangeMessage() : ZorUnicodeString();
  if (_sRefusalMessage == message) return;
  _sRefusalMessage = message;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "RefusalMessage", 1);
  // Both properties are read only in the table, so bindings learn of a change from these two
  // notifications; the message is stored before either goes out.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "RefusalVisibleFlag", 1);
}

void ZorDbsDoubleEditorWithNoOverload::UpdateToolTip() {
  // Nothing to tell before the page says what the field is.
  if (_sLabel.IsEmpty()) return;
  const ZorDbsPaperLengthUnit& unit = PaperUnit();
  double resetMetres = 0.0;
  // A default counts only when repository and key are both set and exactly one value is read. The
  // page may set them in any order, as each setter rebuilds the tooltip.
  const bool hasDefault =
      _pSetRep && !_sSettingKey.IsEmpty() &&
      _pSetRep->ReadResetValue(_sSettingKey.CastToCharPtr(), &resetMetres, 1) == 1;
  // The default comes last so that passing a count of 4 leaves it out. A reset value of 0.01 m
  // shows as 10 in millimetres.
  const ZorUnicodeString params[] = {_sLabel, ZorUnicodeString(unit.symbol), Shown(0.0),
                                     Shown(unit.perMetre * kMaxMetres, true),
                                     Shown(resetMetres * unit.perMetre)};
  SetToolTip(ZorMsgCatalog::BuildMessage(kCatalog,
                                         hasDefault ? "LengthToolTip" : "LengthToolTipNoDefault",
                                         params, hasDefault ? 5 : 4, ""));
}

void ZorDbsDoubleEditorWithNoOverload::FollowPaperUnit() {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "UnitText", 1);
  UpdateToolTip();
  // The range must change before the refusal is judged again: a typed 5000 is too large in inches
  // (limit about 3937) but fits in millimetres (limit 100000). The validator gets the exact limit,
  // not the rounded one shown.
  if (ZorVidCtlLineEditor* pEditor = LineEditor())
    if (auto* pValidator = dynamic_cast<ZorVidDoubleValidator*>(pEditor->GetValidator()))
      pValidator->SetRange(0.0, PaperUnit().perMetre * kMaxMetres, kDecimals);
  UpdateRefusalMessage();
}

void ZorDbsDoubleEditorWithNoOverload::TemplateDataUpdated() {
  ZorVidCtlLineEditor* pEditor =
      dynamic_cast<ZorVidCtlLineEditor*>(RetrieveSypNamedObject("edtDouble"));
  // Each early return here also skips the subscription and the tooltip update below.
  if (!ZOR_CHECK_PTR(pEditor)) return;
  ZorVidDoubleValidator_var pDoubleValidator = ZorAdopt(new ZorVidDoubleValidator);
  if (!ZOR_CHECK_PTR(pDoubleValidator)) return;
  ZorSysSettingRepository* pRep = ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  if (!ZOR_CHECK_PTR(pRep)) return;
  pDoubleValidator->SetRange(0.0, ZorDbsPaperLengthUnit::Read(*pRep).perMetre * kMaxMetres,
                             kDecimals);
  pEditor->SetValidator(pDoubleValidator);
  // A unit changed later takes effect at once: the range, the unit shown, the tooltip.
  if (!_bListening) {
    // The callback holds a weak reference, so it neither keeps the editor alive nor touches one
    // that is gone. Changes to settings other than the unit are filtered out by ChangedBy.
    ZorWeakRef<ZorDbsDoubleEditorWithNoOverload> self(this);
    ZorCallbackManager::Instance().AddCallback(
        ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr),
        ZorSettingRepository::Repository_Modified(),
        [self](const char*, ZorBaseUnknown*, ZorNotification* ipNotification, void*,
               ZorCallbackId) {
          if (ZorDbsDoubleEditorWithNoOverload* pEditor = self.Get())
            if (ZorDbsPaperLengthUnit::ChangedBy(ipNotification)) pEditor->FollowPaperUnit();
        },
        nullptr, this);
    // Keeps a repeated template update from subscribing twice, and tells the destructor to
    // unsubscribe.
    _bListening = true;
  }
  UpdateToolTip();
  UpdateRefusalMessage();
}

ZorString ZorDbsDoubleEditorWithNoOverload::GetResourceFilename(int i) const {
  // Level 0 names the same resources as kCatalog; higher levels shift down by one, so 1 asks the
  // base class for its level 0.
  if (i <= 0) return "ZorDbsLegendTableLayoutVID";
  return ZorVidCtl::GetResourceFilename(i - 1);
}

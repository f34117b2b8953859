/*
 * Edits a line of text in two stages: the edit text follows the typing, while the text is the
 * committed value that bindings see. SetEditText is the guarded way in, subject to read-only,
 * enabled and validator checks. Commit then moves the edit text into the text or, if it is not
 * acceptable, puts the old one back. SetText sets both from the program's side, without validation
 * and without raising TextChanged or TextCommitted.
 */
#include "ZorVidCtlLineEditor.h"

#include "ZorCheck.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlLineEditor, ZorVidCtl, "System", builder) {
  using C = ZorVidCtlLineEditor;
  builder.DefaultFactory<C>()
      .Property("Text", "ZorUnicodeString", &C::GetText, &C::SetText)
      .Property<C>("EditText", "ZorUnicodeString", &C::GetEditText,
                   [](C& c, const ZorSYPValue& v) { c.SetEditText(v.ToUnicodeString()); })
      .BoolProperty("ReadOnly", &C::GetReadOnly, &C::SetReadOnly)
      .BoolReadOnly("Acceptable", &C::GetAcceptable)
      .Property("Validator", "ZorVidValidator", &C::GetValidator, &C::SetValidator)
      .Event("TextChanged", C::TextChanged())
      .Event("TextCommitted", C::TextCommitted());
}

ZorVidCtlLineEditor::ZorVidCtlLineEditor() = default;

ZorVidCtlLineEditor::~ZorVidCtlLineEditor() = default;

ZorSYPEvent* ZorVidCtlLineEditor::TextChanged() {
  static ZorSYPEvent* event = nullptr;
  // Not a static initialiser: the class's declaration asks for the event while it is made.
  if (!event)
    event =
        ZorVidEventFactory::NewEvent("TextChanged", 1, ZorSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

ZorSYPEvent* ZorVidCtlLineEditor::TextCommitted() {
  // Starts as null for the same reason as in TextChanged: entering a function again while its
  // static is being initialised is undefined behaviour in C++.
  static ZorSYPEvent* event = nullptr;
  if (!event)
    event = ZorVidEventFactory::NewEvent("TextCommitted", 1, ZorSYPEventArgs::MetaObject(),
                                         MetaObject());
  return event;
}

void ZorVidCtlLineEditor::SetText(const ZorUnicodeString& iText) {
  const bool editChanged = _sEditText != iText;
  _sEditText = iText;
  // Handlers run here while the text still has its old value; it follows below.
  if (editChanged) ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "EditText", 1);
  // The edit text may have been reset even so: with the text at "10" and "12" typed, SetText("10")
  // restores the edit line and announces no change of the text.
  if (_sText == iText) return;
  _sText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
}

HRESULT ZorVidCtlLineEditor::SetEditText(const ZorUnicodeString& iText) {
  if (_iReadOnly || !GetEnabled()) return S_FALSE;
  // Only an Invalid verdict blocks typing. A text that is neither invalid nor acceptable may stand
  // while it is being typed; Commit is stricter.
  if (_spValidator && _spValidator->Validate(iText) == ZorVidValidator::Invalid) return S_FALSE;
  if (_sEditText == iText) return S_OK;
  ZorVidCtlLineEditor_var keep(this);  // a handler may drop the last other reference
  _sEditText = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "EditText", 1);
  Raise(TextChanged());
  return S_OK;
}

HRESULT ZorVidCtlLineEditor::Commit() {
  ZorVidCtlLineEditor_var keep(this);
  if (!GetAcceptable()) {
    // The user's text goes; what the bindings last saw comes back.
    if (_sEditText != _sText) {
      _sEditText = _sText;
      ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "EditText", 1);
    }
    return S_FALSE;
  }
  // Nothing new to commit, so neither the property change nor the event goes out.
  if (_sText == _sEditText) return S_OK;
  _sText = _sEditText;
  // With "5" committed and "7" typed, bindings receive "7" here, before the TextCommitted handlers
  // run.
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Text", 1);
  Raise(TextCommitted());
  return S_OK;
}

void ZorVidCtlLineEditor::SetReadOnly(int iReadOnly) {
  const int readOnly = iReadOnly ? 1 : 0;
  if (_iReadOnly == readOnly) return;
  _iReadOnly = readOnly;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ReadOnly", 1);
}

int ZorVidCtlLineEditor::GetAcceptable() const {
  // Without a validator any text will do. The verdict is worked out anew at each call, so it fits
  // the present edit text.
  return !_spValidator || _spValidator->Validate(_sEditText) == ZorVidValidator::Acceptable;
}

void ZorVidCtlLineEditor::SetValidator(ZorVidValidator* ipValidator) {
  if (_spValidator.Get() == ipValidator) return;
  // The present edit text is not checked at this point; the new validator is applied at the next
  // edit or commit.
  _spValidator = ipValidator;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Validator", 1);
}

int ZorVidCtlLineEditor::Raise(ZorSYPEvent* ipEvent) {
  if (!ZOR_CHECK_PTR(ipEvent)) return 0;
  ZorSYPEventArgs_var args = ZorAdopt(new ZorSYPEventArgs(ipEvent, this));
  return Dispatch(args);
}

ZorString ZorVidCtlLineEditor::GetResourceFilename(int i) const {
  // The names run from the editor's own at index 0 to the base control's at 1.
  return i <= 0 ? ZorString("ZorVidCtlLineEditor") : ZorVidCtl::GetResourceFilename(i - 1);
}

#pragma once

// A one-line text editor. "Text" is the committed text, the one bindings pass on; what the user
// types is the edit text, which becomes the text when it is committed (Enter, leaving the field)
// and the validator, if any, accepts it.
//
// Introspection: "Text" and "EditText" ("ZorUnicodeString"), "ReadOnly" ("int" marked "bool"),
// "Acceptable" (read-only "bool": the edit text as the validator sees it), "Validator"
// ("ZorVidValidator" object). Setters compare, store, then announce.
// Events (mode 1, args ZorSYPEventArgs): "TextChanged" when the user changes the edit text,
// "TextCommitted" when a commit changed the text.

#include "ZorSYPEvent.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"
#include "ZorVidValidator.h"

class ZOR_EXPORT ZorVidCtlLineEditor : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorVidCtlLineEditor();
  ~ZorVidCtlLineEditor() override;
  // ZorVidCtl: this class's name, then ZorVidCtl's chain.
  ZorString GetResourceFilename(int i) const override;

  // The editor's events, each created once: the edit text changed, the text was committed.
  static ZorSYPEvent* TextChanged();
  static ZorSYPEvent* TextCommitted();

  // The committed text.
  const ZorUnicodeString& GetText() const { return _sText; }
  // Sets the text and the edit text, as a program does: no validation and no event.
  void SetText(const ZorUnicodeString& iText);

  // The text being typed, not yet committed.
  const ZorUnicodeString& GetEditText() const { return _sEditText; }
  // What the user types. Ignored by a read-only or disabled editor; an invalid text is refused
  // (an intermediate one is kept, the user may not be done). Raises TextChanged on a change.
  // Returns S_OK when the edit text is now iText, S_FALSE when refused.
  HRESULT SetEditText(const ZorUnicodeString& iText);
  // Makes an acceptable edit text the text (raising TextCommitted when it changed); a text the
  // validator does not accept is dropped and the edit text returns to the text. Returns S_OK when
  // committed, S_FALSE when dropped.
  HRESULT Commit();

  // Whether typing is refused; the setter compares, stores and announces.
  int GetReadOnly() const { return _iReadOnly; }
  void SetReadOnly(int iReadOnly);
  // 1 when the validator (if any) accepts the edit text as it stands.
  int GetAcceptable() const;

  // The editor keeps a reference to the validator; null removes it.
  ZorVidValidator* GetValidator() const { return _spValidator; }
  void SetValidator(ZorVidValidator* ipValidator);

 private:
  int Raise(ZorSYPEvent* ipEvent);

  ZorUnicodeString _sText;
  ZorUnicodeString _sEditText;
  int _iReadOnly = 0;
  ZorVidValidator_var _spValidator;
};
ZorDeclareReferences(ZorVidCtlLineEditor);

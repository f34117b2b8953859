#pragma once

// A length typed in a line editor that accepts numbers from 0 to 100 metres in the drafting
// paper unit, with the no-overload check of its option. The control stores nothing itself; a
// page binds Text and NoOverloadCheckState to an option.
//
// It also tells a person what the field is: the unit beside it ("mm", "cm", "in"), a tooltip
// with the option's label, its range and the value a reset brings back, and, while the typed
// text cannot be taken, the range it must be in. All of them follow the paper unit at once
// when the drafting options change it.
//
// Introspection: "NoOverloadCheckState" ("bool"), "Text" (ZorUnicodeString); given by the page:
// "Label" (ZorUnicodeString), "SettingKey" (ZorString), "SettingRepository" (object); read-only:
// "UnitText", "RefusalMessage" (ZorUnicodeString), "RefusalVisibleFlag" ("bool"). Handler
// "OnEditTextChanged" for the line editor's TextChanged.

#include "ZorDbsDialogExport.h"
#include "ZorSYPEvent.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZorSettingRepository;
class ZorVidCtlLineEditor;
class ZorVidDoubleValidator;

class ZOR_DBS_EXPORT ZorDbsDoubleEditorWithNoOverload : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorDbsDoubleEditorWithNoOverload();
  ~ZorDbsDoubleEditorWithNoOverload() override;

  // Whether the no-overload box is checked (0 or 1); the setter compares, stores, announces.
  unsigned char GetNoOverloadCheckState() const { return _iNoOverloadCheckState; }
  void SetNoOverloadCheckState(unsigned char iState);
  // The number as its editor shows it; the setter compares, stores, announces.
  ZorUnicodeString GetText() const { return _sText; }
  void SetText(const ZorUnicodeString& iText);

  // What the option is, as its label says; part of the tooltip.
  ZorUnicodeString GetLabel() const { return _sLabel; }
  void SetLabel(const ZorUnicodeString& iLabel);
  // The option's value key and its repository, from which the tooltip reads the reset value.
  ZorString GetSettingKey() const { return _sSettingKey; }
  void SetSettingKey(const ZorString& iKey);
  // With one reference for the caller, as the lock button hands it out.
  ZorSettingRepository* GetSettingRepository() const;
  // Anything but a ZorSettingRepository is ignored.
  void SetSettingRepository(ZorBaseUnknown* ipSettingRepository);

  // The paper unit's symbol, shown beside the field.
  ZorUnicodeString GetUnitText() const;
  // Empty while the typed text can be taken (or may still become a length), else "Enter a
  // length between 0 and 100000 mm." with the range in the paper unit.
  ZorUnicodeString GetRefusalMessage() const { return _sRefusalMessage; }
  int GetRefusalVisibleFlag() const { return _sRefusalMessage.IsEmpty() ? 0 : 1; }
  // The same range text for any edit text, shown or not.
  ZorUnicodeString RangeMessage() const;

  void OnEditTextChanged(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;
  void TemplateDataUpdated() override;

 private:
  // The range, the unit, the tooltip and the message, from the paper unit in force.
  void FollowPaperUnit();
  void UpdateToolTip();
  void UpdateRefusalMessage(bool iTyped = false);
  ZorVidCtlLineEditor* LineEditor() const;

  unsigned char _iNoOverloadCheckState = 0;
  ZorUnicodeString _sText;
  ZorUnicodeString _sLabel;
  ZorString _sSettingKey;
  ZorSettingRepository* _pSetRep = nullptr;  // shared by the platform; not counted here
  ZorUnicodeString _sRefusalMessage;
  bool _bListening = false;
};
ZorDeclareReferences(ZorDbsDoubleEditorWithNoOverload);

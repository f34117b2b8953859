#pragma once

// The lock button beside an option editor. It folds the administrator's lock codes of one key or
// of a group of keys into one code, shows it, tells the page whether the editor may be used
// (AssocWidgetEnableFlag), and locks or unlocks every key of the group at a click.
//
// A page binds SettingRepository first, then SettingKey or SettingKeys: the first key makes the
// button take "DraftingOptions" when no repository was given, and a repository cannot be
// replaced. The keys' lock codes are a snapshot taken when the keys are set. The button sets no
// style sheet: making it checkable is its template's business.

#include "ZorDbsDialogExport.h"
#include "ZorLists.h"
#include "ZorSettingInfo.h"
#include "ZorVidCtlButton.h"

class ZorSettingRepository;

class ZOR_DBS_EXPORT ZorDbsLockButtonVID : public ZorVidCtlButton {
  ZorDeclareClass;

 public:
  ZorDbsLockButtonVID();
  ~ZorDbsLockButtonVID() override;

  // The key properties (one key, or each key of a group) are write-only: reading them is
  // reported and answers an empty value.
  ZorString GetSettingKey() const;
  void SetSettingKey(const ZorString& iKey);
  ZorListValZorString GetSettingKeys() const;
  void SetSettingKeys(const ZorListValZorString& iKeys);

  // One reference for the caller, or null.
  ZorSettingRepository* GetSettingRepository() const;
  // Anything but a ZorSettingRepository is ignored; a second repository is refused.
  void SetSettingRepository(ZorBaseUnknown* ipSettingRepository);

  // 1 when the option's editor may be used (its keys are not locked above), else 0.
  unsigned char GetAssocWidgetEnableFlag() const { return _iAssocWidgetEnableFlag; }

 private:
  friend class ZorDbsLockButtonVIDTestApi;

  void SetAssocWidgetEnableFlag(unsigned char iFlag);
  bool TakeDefaultRepository();
  // Steps shared by both key setters, once the entries are filled.
  void ShowEntries();
  HRESULT FoldLockCodes(char& oCode, int& oMixed) const;
  // The fold itself; oMixed is 1 when a code differs from the fold of the codes before it.
  static void FoldCodes(const char* iCodes, int iCount, char& oCode, int& oMixed);
  unsigned char ApplyLockCode(char iCode);
  void LockOrUnlockAll(int iLock);
  void OnClick(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  static int ReferenceSettingFlag();

  ZorSettingInfo* _settingInfoArray;  // owned, one per key in key order
  int _iNbOfAttributes;
  unsigned char _iAssocWidgetEnableFlag;
  ZorUnicodeString _sCheckedIconName;
  ZorUnicodeString _sUncheckedIconName;
  ZorSettingRepository* _pSetRep;  // shared by the platform; not counted here

  // Whether administrators' reference settings are in use; -1 until the first look.
  static int _iReferenceSettingFlag;
};
ZorDeclareReferences(ZorDbsLockButtonVID);

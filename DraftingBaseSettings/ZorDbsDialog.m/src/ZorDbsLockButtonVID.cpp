#include "ZorDbsLockButtonVID.h"

#include <new>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorGetEnv.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingRepository.h"

ZorImplementModuleClass(ZorDbsLockButtonVID, ZorVidCtlButton, "DraftingBaseSettings", b) {
  using C = ZorDbsLockButtonVID;
  b.BaseClass("ZorVidCtlButton").DefaultFactory<C>();
  b.Property("SettingKey", "ZorString", &C::GetSettingKey, &C::SetSettingKey);
  b.Property("SettingKeys", "ZorListOfZorString", &C::GetSettingKeys, &C::SetSettingKeys);
  // The getter hands out one reference, which the value takes over.
  b.Property("SettingRepository", "ZorSettingRepository", ZorSYPAdopt(&C::GetSettingRepository),
             &C::SetSettingRepository);
  b.BoolReadOnly("AssocWidgetEnableFlag", &C::GetAssocWidgetEnableFlag);
}

int ZorDbsLockButtonVID::_iReferenceSettingFlag = -1;

namespace {

const char kLockIcon[] = "CheckLock.bmp";
const char kUnlockIcon[] = "CheckUnlock.bmp";
const char kReadOnlyIcon[] = "CheckHighLock.bmp";

// The look of each folded code.
struct LockLook {
  char code;
  int checked;
  int enabled;
  int visibleOnlyWithReferenceSettings;
  unsigned char assocWidgetEnableFlag;
};

const LockLook kLooks[] = {
    {'O', 1, 1, 0, 1}, {'V', 0, 1, 0, 1}, {'R', 1, 0, 0, 0},
    {'r', 1, 0, 0, 0}, {'o', 1, 0, 1, 1}, {'v', 0, 0, 1, 1},
};

const LockLook& LookOf(char iCode) {
  for (const LockLook& look : kLooks)
    if (look.code == iCode) return look;
  return kLooks[5];  // the fold only yields the six codes; 'v' is where it starts
}

// One step of the fold: 'R' beats 'O', which beats every other code; among the user's codes 'r'
// beats 'o', which beats 'v'; 'V' and a user's code replace each other, the later one winning.
char Combine(char iFolded, char iCode) {
  auto isOneOf = [iFolded](const char* iCodes) {
    for (const char* c = iCodes; *c; ++c)
      if (*c == iFolded) return true;
    return false;
  };
  switch (iCode) {
    case 'R':
      return 'R';
    case 'O':
      return isOneOf("R") ? iFolded : 'O';
    case 'V':
    case 'r':
      return isOneOf("RO") ? iFolded : iCode;
    case 'o':
      return isOneOf("ROr") ? iFolded : 'o';
    case 'v':
      return isOneOf("ROor") ? iFolded : 'v';
    default:
      return iFolded;
  }
}

}  // namespace

ZorDbsLockButtonVID::ZorDbsLockButtonVID()
    : _settingInfoArray(nullptr),
      _iNbOfAttributes(0),
      _iAssocWidgetEnableFlag(0),
      _pSetRep(nullptr) {
  ZorSYPEvent* i_pEvent = ZorVidCtlButton::Click();
  if (ZOR_CHECK_PTR(i_pEvent))
    AddHandler(i_pEvent, ZorSYPEventHandler::Member(this, &ZorDbsLockButtonVID::OnClick), 0);
}

ZorDbsLockButtonVID::~ZorDbsLockButtonVID() {
  delete[] _settingInfoArray;
  _settingInfoArray = nullptr;
  _pSetRep = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Properties

ZorString ZorDbsLockButtonVID::GetSettingKey() const {
  ZOR_CHECK_FAILED("");
  return ZorString();
}

ZorListValZorString ZorDbsLockButtonVID::GetSettingKeys() const {
  ZOR_CHECK_FAILED("");
  return ZorListValZorString();
}

ZorSettingRepository* ZorDbsLockButtonVID::GetSettingRepository() const {
  if (_pSetRep) _pSetRep->AddRef();
  return _pSetRep;
}

void ZorDbsLockButtonVID::SetSettingRepository(ZorBaseUnknown* ipSettingRepository) {
  if (!ipSettingRepository) {
    if (ZOR_CHECK(!_pSetRep)) ZOR_CHECK_PTR(ipSettingRepository);
    return;
  }
  static const ZorMetaClass* repositoryMeta =
      ZorClassDictionary::Instance().FindMetaClass("ZorSettingRepository");
  if (!repositoryMeta || !ipSettingRepository->GetMetaObject()->IsAKindOf(repositoryMeta)) return;
  // Keys already looked up belong to the repository they came from.
  if (!ZOR_CHECK(!_pSetRep)) return;
  _pSetRep = dynamic_cast<ZorSettingRepository*>(ipSettingRepository);
}

void ZorDbsLockButtonVID::SetAssocWidgetEnableFlag(unsigned char iFlag) {
  if (_iAssocWidgetEnableFlag == iFlag) return;
  _iAssocWidgetEnableFlag = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "AssocWidgetEnableFlag", 1);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool ZorDbsLockButtonVID::TakeDefaultRepository() {
  if (!_pSetRep) _pSetRep = ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr);
  return ZOR_CHECK_PTR(_pSetRep);
}

void ZorDbsLockButtonVID::SetSettingKeys(const ZorListValZorString& iKeys) {
  if (!TakeDefaultRepository()) return;
  delete[] _settingInfoArray;
  _settingInfoArray = nullptr;
  _iNbOfAttributes = iKeys.Size();
  if (_iNbOfAttributes <= 0) {
    // Reported as the condition that failed, in the form the logs have always shown.
    ZorCheckFacility::Report(ZorCheckKind::FalseCondition, "_iNbOfAttributes>0", __FILE__,
                             __LINE__);
    return;
  }
  _settingInfoArray = new (std::nothrow) ZorSettingInfo[_iNbOfAttributes];
  if (!ZOR_CHECK_PTR(_settingInfoArray)) {
    _iNbOfAttributes = 0;
    return;
  }
  for (int i = 0; i < _iNbOfAttributes; ++i) {
    // A key the repository does not know leaves the look as it was; the entries found so far
    // stay for later clicks.
    if (_pSetRep->GetInfo(iKeys[i + 1], &_settingInfoArray[i], 0) < 0) return;
  }
  ShowEntries();
}

void ZorDbsLockButtonVID::SetSettingKey(const ZorString& iKey) {
  if (iKey.IsEmpty()) return;
  if (!TakeDefaultRepository()) return;
  ZorSettingInfo info;
  if (_pSetRep->GetInfo(iKey, &info, 0) != S_OK) return;
  ZorSettingInfo* entries = new (std::nothrow) ZorSettingInfo[1];
  if (!ZOR_CHECK_PTR(entries)) return;
  entries[0] = info;
  delete[] _settingInfoArray;
  _settingInfoArray = entries;
  _iNbOfAttributes = 1;
  ShowEntries();
}

void ZorDbsLockButtonVID::ShowEntries() {
  char code = 'v';
  int mixed = 0;
  if (FAILED(FoldLockCodes(code, mixed))) {
    // Without a code nothing says the option is locked: leave the editor usable.
    SetEnabled(16);
    SetAssocWidgetEnableFlag(16);
    return;
  }
  SetAssocWidgetEnableFlag(ApplyLockCode(code));
  if (!mixed) return;
  // A mixed group is brought to one state as soon as it is bound.
  const int checked = GetCheckState();
  SetIconName(checked ? _sCheckedIconName : _sUncheckedIconName);
  LockOrUnlockAll(checked);
}

HRESULT ZorDbsLockButtonVID::FoldLockCodes(char& oCode, int& oMixed) const {
  std::vector<char> codes(static_cast<size_t>(_iNbOfAttributes));
  for (int i = 0; i < _iNbOfAttributes; ++i)
    if (FAILED(_settingInfoArray[i].GetLock(codes[i]))) return E_FAIL;
  FoldCodes(codes.data(), _iNbOfAttributes, oCode, oMixed);
  return S_OK;
}

void ZorDbsLockButtonVID::FoldCodes(const char* iCodes, int iCount, char& oCode, int& oMixed) {
  char folded = 'v';
  oMixed = 0;
  for (int i = 0; i < iCount; ++i) {
    if (i > 0 && iCodes[i] != folded) oMixed = 1;
    folded = Combine(folded, iCodes[i]);
  }
  oCode = folded;
}

unsigned char ZorDbsLockButtonVID::ApplyLockCode(char iCode) {
  const int referenceSettings = ReferenceSettingFlag();
  const LockLook& look = LookOf(iCode);
  const bool userCode = iCode == 'o' || iCode == 'v';
  if (referenceSettings && userCode) {
    // Administered settings exist: a user sees what the administrator left, but cannot act.
    _sCheckedIconName = _sUncheckedIconName = iCode == 'o' ? kLockIcon : kUnlockIcon;
    SetIconName(_sCheckedIconName);
  } else {
    _sCheckedIconName = kLockIcon;
    _sUncheckedIconName = kUnlockIcon;
    if (!look.enabled) SetIconName(kReadOnlyIcon);
  }
  SetCheckState(look.checked);
  SetVisible(look.visibleOnlyWithReferenceSettings ? referenceSettings : 1);
  SetEnabled(look.enabled);
  if (look.enabled) SetIconName(look.checked ? _sCheckedIconName : _sUncheckedIconName);
  return look.assocWidgetEnableFlag;
}

void ZorDbsLockButtonVID::LockOrUnlockAll(int iLock) {
  // The results are not looked at: a key locked above this administrator stays as it is.
  for (int i = 0; i < _iNbOfAttributes; ++i) {
    if (iLock)
      _settingInfoArray[i].Lock();
    else
      _settingInfoArray[i].Unlock();
  }
}

void ZorDbsLockButtonVID::OnClick(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The press has already flipped the check state.
  const int checked = GetCheckState();
  if (_iNbOfAttributes == 0 || !_settingInfoArray) return;
  SetIconName(checked ? _sCheckedIconName : _sUncheckedIconName);
  LockOrUnlockAll(checked);
}

int ZorDbsLockButtonVID::ReferenceSettingFlag() {
  if (_iReferenceSettingFlag < 0) {
    const char* path = ZorGetEnv("ZorReferenceSettingPath");
    _iReferenceSettingFlag = path && *path ? 1 : 0;
  }
  return _iReferenceSettingFlag;
}

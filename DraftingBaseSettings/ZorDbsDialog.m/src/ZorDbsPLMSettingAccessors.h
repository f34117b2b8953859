#pragma once

// The typed setting accessors of the PLM choosers: one read or write of a system setting
// repository, with the same failure reports for every chooser and key.
//   S_OK           success
//   E_FAIL         no repository (reported as the null pointer "_pDbsSysRep"), or a failed info
//   E_UNEXPECTED   a read or write the repository refused, reported by its code:
//                  -1 "Read fails" / "Write fails"
//                  -2 "Read fails on checking error" / "Write fails on checking error"
//                  -3 "Read fails: undeclared attribute" / "Write fails: undeclared attribute"
//                  other "Read fails: unexpected return code" / "unexpected return code"
// A getter changes its output only on success. Lists are a count key shared by the display
// names and the identifiers, plus one array key each; an empty list is the count 0 alone. A
// stored count beyond what a repository holds reads as a checking error.

#include "ZorDbsDialogExport.h"
#include "ZorLists.h"
#include "ZorTypes.h"
#include "ZorUnicodeString.h"

class ZorSettingInfo;
class ZorSysSettingRepository;

namespace ZorDbsPLMSettingAccessors {

// S_OK when a repository's answer iResult is the expected success, else the report of its code
// and E_UNEXPECTED. Exported for the tests of the report texts and of choosers made there.
ZOR_DBS_EXPORT HRESULT MapResult(int iResult, int iExpected, bool iRead);

ZOR_DBS_EXPORT HRESULT ReadFlag(ZorSysSettingRepository* ipRep, const char* iKey,
                                unsigned char& oFlag);
ZOR_DBS_EXPORT HRESULT WriteFlag(ZorSysSettingRepository* ipRep, const char* iKey,
                                 const unsigned char& iFlag);
ZOR_DBS_EXPORT HRESULT ReadName(ZorSysSettingRepository* ipRep, const char* iKey,
                                ZorUnicodeString& oName);
ZOR_DBS_EXPORT HRESULT WriteName(ZorSysSettingRepository* ipRep, const char* iKey,
                                 const ZorUnicodeString& iName);
ZOR_DBS_EXPORT HRESULT ReadList(ZorSysSettingRepository* ipRep, const char* iCountKey,
                                const char* iArrayKey, ZorListValZorUnicodeString& oList);
ZOR_DBS_EXPORT HRESULT WriteList(ZorSysSettingRepository* ipRep, const char* iCountKey,
                                 const char* iArrayKey, const ZorListValZorUnicodeString& iList);
ZOR_DBS_EXPORT HRESULT Info(ZorSysSettingRepository* ipRep, const char* iKey,
                            ZorSettingInfo& oInfo);

}  // namespace ZorDbsPLMSettingAccessors

// Defines the accessors of ZOR_DBS_PLM_SETTING_ACCESSORS for a concrete chooser, on the keys
// of its settings.
#define ZOR_DBS_DEFINE_PLM_SETTING_ACCESSORS(Class, NameKey, AddKey, RemoveKey, CountKey, \
                                             NamesKey, IDsKey)                            \
  HRESULT Class::SetSysRepresentationName(const ZorUnicodeString& iName) {                \
    return ZorDbsPLMSettingAccessors::WriteName(_pDbsSysRep, NameKey, iName);             \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationName(ZorUnicodeString& oName) {                      \
    return ZorDbsPLMSettingAccessors::ReadName(_pDbsSysRep, NameKey, oName);              \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationNameInfo(ZorSettingInfo& oInfo) {                    \
    return ZorDbsPLMSettingAccessors::Info(_pDbsSysRep, NameKey, oInfo);                  \
  }                                                                                       \
  HRESULT Class::SetSysRepresentationPLMList(const ZorListValZorUnicodeString& iList) {   \
    return ZorDbsPLMSettingAccessors::WriteList(_pDbsSysRep, CountKey, NamesKey, iList);  \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMList(ZorListValZorUnicodeString& oList) {         \
    return ZorDbsPLMSettingAccessors::ReadList(_pDbsSysRep, CountKey, NamesKey, oList);   \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMListInfo(ZorSettingInfo& oInfo) {                 \
    return ZorDbsPLMSettingAccessors::Info(_pDbsSysRep, NamesKey, oInfo);                 \
  }                                                                                       \
  HRESULT Class::SetSysRepresentationPLMIDList(const ZorListValZorUnicodeString& iList) { \
    return ZorDbsPLMSettingAccessors::WriteList(_pDbsSysRep, CountKey, IDsKey, iList);    \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMIDList(ZorListValZorUnicodeString& oList) {       \
    return ZorDbsPLMSettingAccessors::ReadList(_pDbsSysRep, CountKey, IDsKey, oList);     \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMIDListInfo(ZorSettingInfo& oInfo) {               \
    return ZorDbsPLMSettingAccessors::Info(_pDbsSysRep, IDsKey, oInfo);                   \
  }                                                                                       \
  HRESULT Class::SetSysRepresentationPLMAdd(const unsigned char& iFlag) {                 \
    return ZorDbsPLMSettingAccessors::WriteFlag(_pDbsSysRep, AddKey, iFlag);              \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMAdd(unsigned char& oFlag) {                       \
    return ZorDbsPLMSettingAccessors::ReadFlag(_pDbsSysRep, AddKey, oFlag);               \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMAddInfo(ZorSettingInfo& oInfo) {                  \
    return ZorDbsPLMSettingAccessors::Info(_pDbsSysRep, AddKey, oInfo);                   \
  }                                                                                       \
  HRESULT Class::SetSysRepresentationPLMRemove(const unsigned char& iFlag) {              \
    return ZorDbsPLMSettingAccessors::WriteFlag(_pDbsSysRep, RemoveKey, iFlag);           \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMRemove(unsigned char& oFlag) {                    \
    return ZorDbsPLMSettingAccessors::ReadFlag(_pDbsSysRep, RemoveKey, oFlag);            \
  }                                                                                       \
  HRESULT Class::GetSysRepresentationPLMRemoveInfo(ZorSettingInfo& oInfo) {               \
    return ZorDbsPLMSettingAccessors::Info(_pDbsSysRep, RemoveKey, oInfo);                \
  }

// The stored IsPLM flag of the standards choosers.
#define ZOR_DBS_DEFINE_PLM_ISPLM_ACCESSORS(Class, IsPLMKey)                     \
  HRESULT Class::SetSysIsRepresentationPLM(const unsigned char& iIsPLM) {       \
    return ZorDbsPLMSettingAccessors::WriteFlag(_pDbsSysRep, IsPLMKey, iIsPLM); \
  }                                                                             \
  HRESULT Class::GetSysIsRepresentationPLM(unsigned char& oIsPLM) {             \
    return ZorDbsPLMSettingAccessors::ReadFlag(_pDbsSysRep, IsPLMKey, oIsPLM);  \
  }                                                                             \
  HRESULT Class::GetSysIsRepresentationPLMInfo(ZorSettingInfo& oInfo) {         \
    return ZorDbsPLMSettingAccessors::Info(_pDbsSysRep, IsPLMKey, oInfo);       \
  }

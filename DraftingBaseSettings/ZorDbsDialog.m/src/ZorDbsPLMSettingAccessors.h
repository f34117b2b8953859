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

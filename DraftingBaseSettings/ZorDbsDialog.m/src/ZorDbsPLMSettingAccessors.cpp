/*
 * Moves flags, names and lists of names between a caller and a setting repository, turning the
 * repository's integer answers into HRESULTs. Each accessor first passes its pointer through
 * HaveRepository, and the reads and writes then hand the repository's answer to Mapped with the
 * answer they expect. No state is kept between calls, and a write ends at WriteAttr: no function
 * here saves the repository.
 */
#include "ZorDbsPLMSettingAccessors.h"

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"

namespace {

// The repository's code for a call it refused on checking its arguments.
const int kCheckingError = -2;

// The line is a parameter because __LINE__ expands where it is written: the report then points to
// the accessor that was called, not to this helper.
bool HaveRepository(ZorSysSettingRepository* ipRep, int iLine) {
  if (ipRep) return true;
  ZorCheckFacility::Report(ZorCheckKind::NullPointer, "_pDbsSysRep", __FILE__, iLine);
  return false;
}

// Success is an exact match, so a positive answer can fail too: 2 where 3 is expected takes the
// default branch and gives E_UNEXPECTED.
HRESULT Mapped(int iResult, int iExpected, bool iRead, int iLine) {
  if (iResult == iExpected) return S_OK;
  const char* text;
  switch (iResult) {
    case -1:
      text = iRead ? "Read fails" : "Write fails";
      break;
    case kCheckingError:
      text = iRead ? "Read fails on checking error" : "Write fails on checking error";
      break;
    case -3:
      text = iRead ? "Read fails: undeclared attribute" : "Write fails: undeclared attribute";
      break;
    default:
      text = iRead ? "Read fails: unexpected return code" : "unexpected return code";
      break;
  }
  ZorCheckFacility::Report(ZorCheckKind::FailureText, text, __FILE__, iLine);
  return E_UNEXPECTED;
}

}  // namespace

namespace ZorDbsPLMSettingAccessors {

HRESULT MapResult(int iResult, int iExpected, bool iRead) {
  return Mapped(iResult, iExpected, iRead, __LINE__);
}

HRESULT ReadFlag(ZorSysSettingRepository* ipRep, const char* iKey, unsigned char& oFlag) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  int value = 0;
  HRESULT hr = Mapped(ipRep->ReadAttr(iKey, &value, 1), 1, true, __LINE__);
  // Any nonzero integer reads as 1, so a stored 2 comes back as 1.
  if (SUCCEEDED(hr)) oFlag = value != 0;
  return hr;
}

HRESULT WriteFlag(ZorSysSettingRepository* ipRep, const char* iKey, const unsigned char& iFlag) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  const int value = iFlag ? 1 : 0;
  return Mapped(ipRep->WriteAttr(iKey, &value, 1), 1, false, __LINE__);
}

HRESULT ReadName(ZorSysSettingRepository* ipRep, const char* iKey, ZorUnicodeString& oName) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  ZorUnicodeString value;
  HRESULT hr = Mapped(ipRep->ReadAttr(iKey, &value), 1, true, __LINE__);
  if (SUCCEEDED(hr)) oName = value;
  return hr;
}

HRESULT WriteName(ZorSysSettingRepository* ipRep, const char* iKey, const ZorUnicodeString& iName) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  ZorUnicodeString value = iName;
  return Mapped(ipRep->WriteAttr(iKey, &value), 1, false, __LINE__);
}

HRESULT ReadList(ZorSysSettingRepository* ipRep, const char* iCountKey, const char* iArrayKey,
                 ZorListValZorUnicodeString& oList) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  unsigned int count = 0;
  HRESULT hr = Mapped(ipRep->ReadAttr(iCountKey, &count, 1), 1, true, __LINE__);
  if (FAILED(hr)) return hr;
  // The array key is not read for a count of 0, which matches WriteList: it leaves the array
  // untouched when the list is empty.
  if (count == 0) {
    oList.RemoveAll();
    return S_OK;
  }
  // A count no repository can hold is a damaged setting, not a size to allocate: the check the
  // repository itself makes of a count, with its report.
  if (count > static_cast<unsigned int>(ZorSettingMaxCount))
    return Mapped(kCheckingError, 1, true, __LINE__);
  std::vector<ZorUnicodeString> values(count);
  const int n = static_cast<int>(count);
  // An array read must answer the number of elements, not 1: with a count of 3, only 3 passes.
  hr = Mapped(ipRep->ReadAttr(iArrayKey, values.data(), n), n, true, __LINE__);
  if (FAILED(hr)) return hr;
  // The caller's list is emptied only here, after both reads have succeeded.
  oList.RemoveAll();
  for (const ZorUnicodeString& v : values) oList.Append(v);
  return S_OK;
}

// Two lists that share a count key need the same length, since the later call's count stands for
// both.
HRESULT WriteList(ZorSysSettingRepository* ipRep, const char* iCountKey, const char* iArrayKey,
                  const ZorListValZorUnicodeString& iList) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  unsigned int count = static_cast<unsigned int>(iList.Size());
  HRESULT hr = Mapped(ipRep->WriteAttr(iCountKey, &count, 1), 1, false, __LINE__);
  if (FAILED(hr) || count == 0) return hr;
  const std::vector<ZorUnicodeString>& values = iList.Std();
  // Unlike the array read, an array write is expected to answer 1 whatever the list's size.
  return Mapped(ipRep->WriteAttr(iArrayKey, values.data(), iList.Size()), 1, false, __LINE__);
}

HRESULT Info(ZorSysSettingRepository* ipRep, const char* iKey, ZorSettingInfo& oInfo) {
  if (!HaveRepository(ipRep, __LINE__)) return E_FAIL;
  // Only S_OK passes; another success code such as S_FALSE is reported and becomes E_FAIL.
  if (ipRep->GetInfo(iKey, &oInfo, 0) == S_OK) return S_OK;
  const std::string text = std::string("S_OK == _pDbsSysRep->GetInfo(\"") + iKey + "\", &oInfo, 0)";
  ZorCheckFacility::Report(ZorCheckKind::FalseCondition, text.c_str(), __FILE__, __LINE__);
  return E_FAIL;
}

}  // namespace ZorDbsPLMSettingAccessors

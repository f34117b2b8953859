/*
 * Puts the custom lists of a repository back to their administrator values. "CustomListUUID" holds
 * the keys of the lists, and each key names a list attribute with a "_Size" companion.
 */
#include "ZorDbsServices.h"

#include <vector>

#include "ZorCheck.h"
#include "ZorLists.h"
#include "ZorSettingRepository.h"

namespace {

// Reads the key list "CustomListUUID" of iCount entries.
ZorListValZorString ReadKeyList(ZorSettingRepository& iRep, unsigned int iCount) {
  ZorListValZorString keys;
  if (iCount == 0) return keys;
  std::vector<ZorString> buffer(iCount);
  iRep.ReadSetting("CustomListUUID", buffer.data(), static_cast<int>(iCount));
  for (const ZorString& key : buffer) keys.Append(key);
  return keys;
}

bool IsReadableCount(unsigned int iCount) {
  return iCount <= static_cast<unsigned int>(ZorSettingMaxCount);
}

}  // namespace

void ZorDbsServices::ResetCustomLists(const char* iRepositoryName) {
  ZorSettingRepository* pSetRep =
      ZorSettingRepository::GetRepository(iRepositoryName, 0, 1, nullptr);
  if (!ZOR_CHECK_PTR(pSetRep)) return;

  unsigned int countBefore = 0;
  if (!ZOR_CHECK(1 == pSetRep->ReadSetting("CustomListUUID_Size", &countBefore, 1))) return;
  if (!ZOR_CHECK(IsReadableCount(countBefore))) return;
  // Read before the reset, which replaces the key list; afterwards the user's own keys could no
  // longer be found.
  ZorListValZorString keysBefore = ReadKeyList(*pSetRep, countBefore);

  const char* const keyListNames[] = {"CustomListUUID_Size", "CustomListUUID"};
  pSetRep->ResetToAdminValues(keyListNames, 2);

  unsigned int countAfter = 0;
  if (!ZOR_CHECK(1 == pSetRep->ReadSetting("CustomListUUID_Size", &countAfter, 1))) return;
  if (!ZOR_CHECK(IsReadableCount(countAfter))) return;
  if (countAfter > 0) {
    ZorListValZorString keysAfter = ReadKeyList(*pSetRep, countAfter);
    std::vector<ZorString> names;
    names.reserve(2 * static_cast<size_t>(countAfter));
    // Each key gives two names, hence twice the count reserved.
    for (const ZorString& key : keysAfter) {
      names.push_back(key + "_Size");
      names.push_back(key);
    }
    pSetRep->ResetToAdminValues(names.data(), static_cast<int>(names.size()));
    // Repeats until no copy is left, so a duplicated key is not deleted below.
    for (const ZorString& key : keysAfter)
      while (keysBefore.RemoveValue(key)) {
      }
  }

  // Only keys absent after the reset remain. With A, B before and A, C after, A and C are reset
  // and B is deleted; with no keys after, all earlier ones go.
  for (const ZorString& key : keysBefore) {
    pSetRep->DelAttribute(key);
    pSetRep->DelAttribute(key + "_Size");
  }
}

#include "ZorDbsTableSortCustomListToolbox.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "ZorCheck.h"
#include "ZorSettingRepository.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorUuid.h"

namespace {

const char kRepositoryName[] = "DraftingOptions";
const char kPreferenceName[] = "TableSortCustomLists";
// Spelled out, but it is kKeyList followed by kSizeSuffix, the same naming as the count of each
// list.
const char kKeyListCount[] = "CustomListUUID_Size";
const char kKeyList[] = "CustomListUUID";
const char kSizeSuffix[] = "_Size";

ZorSettingRepository* ListRepository() {
  return ZorSettingRepository::GetRepository(kRepositoryName, 0, 1, nullptr);
}

// A stored count beyond what a repository can hold means a damaged file: reading that many
// values would only exhaust memory.
bool IsReadableCount(unsigned int iCount) {
  // The minus one leaves room for the title stored with the values: if the limit were 1000, a
  // count of 999 would pass and make an array of 1000 strings, while 1000 would be refused.
  return iCount <= static_cast<unsigned int>(ZorSettingMaxCount) - 1;
}

// The keys of the lists stored now; none when the count cannot be read.
std::unordered_set<std::string> StoredKeys(ZorSettingRepository& iSetRep) {
  unsigned int nbLists = 0;
  if (1 != iSetRep.ReadSetting(kKeyListCount, &nbLists, 1) || !IsReadableCount(nbLists) ||
      nbLists == 0)
    return {};
  std::vector<ZorString> keys(nbLists);
  const int n = iSetRep.ReadSetting(kKeyList, keys.data(), static_cast<int>(nbLists));
  std::unordered_set<std::string> stored;
  // Goes by the number of keys read, not by the stored count, so a short or failed read adds no
  // empty key to the set.
  for (int i = 0; i < n; ++i) stored.insert(keys[static_cast<size_t>(i)].Std());
  return stored;
}

// What a list's content key held before a save, to put back when its count cannot follow.
struct StoredContent {
  bool exists = false;
  std::vector<ZorUnicodeString> values;
};

StoredContent ReadStoredContent(ZorSettingRepository& iSetRep, const ZorString& iKey) {
  unsigned int nbValues = 0;  // a new list holds its one empty title, without a count
  if (1 != iSetRep.ReadSetting(iKey + kSizeSuffix, &nbValues, 1) || !IsReadableCount(nbValues))
    nbValues = 0;
  StoredContent stored;
  // One more than the count, for the title. With no readable count this still asks for one string,
  // which is just what GetNewCustomList writes.
  stored.values.resize(static_cast<size_t>(nbValues) + 1);
  const int n = iSetRep.ReadSetting(iKey, stored.values.data(), static_cast<int>(nbValues) + 1);
  stored.exists = n > 0;
  stored.values.resize(stored.exists ? static_cast<size_t>(n) : 0u);
  return stored;
}

void RestoreContent(ZorSettingRepository& iSetRep, const ZorString& iKey,
                    const StoredContent& iBefore) {
  // A key that did not exist before is deleted, not written empty, so the repository tells again
  // what it told before the save.
  if (iBefore.exists)
    iSetRep.WriteSetting(iKey, iBefore.values.data(), static_cast<int>(iBefore.values.size()), 0);
  else
    iSetRep.DelAttribute(iKey);
}

}  // namespace

HRESULT ZorDbsTableSortCustomListToolbox::GetCustomList(const ZorUnicodeString& iTitle,
                                                        ZorDbsTableSortCustomList** opCustomList) {
  if (!ZOR_CHECK_PTR(opCustomList)) return E_FAIL;
  ZorListValZorBaseUnknown_var lists;
  RetrieveCustomLists(lists);
  for (int i = 1; i <= lists.Size(); ++i) {
    auto* list = static_cast<ZorDbsTableSortCustomList*>(lists[i].Get());
    if (list && 2 == list->_sName.Compare(iTitle)) {
      *opCustomList = list;
      list->AddRef();
      break;
    }
  }
  if (!ZOR_CHECK_PTR(*opCustomList)) return E_FAIL;
  return S_OK;
}

HRESULT ZorDbsTableSortCustomListToolbox::GetNewCustomList(
    ZorDbsTableSortCustomList** opCustomList) {
  if (!ZOR_CHECK_PTR(opCustomList)) return E_FAIL;
  ZorUuid uuid;
  char uuidText[72] = {0};
  uuid.UUID_to_chaine(uuidText, 0);
  auto* list = new ZorDbsTableSortCustomList;
  list->_sSettingKey = ZorString("CustomList_") + uuidText;
  *opCustomList = list;

  ZorSettingRepository* pSetRep = ListRepository();
  if (!ZOR_CHECK_PTR(pSetRep)) return E_FAIL;
  // The content key exists from the start, so the list's key is taken before it is saved.
  ZorUnicodeString emptyTitle;
  pSetRep->WriteSetting(list->_sSettingKey, &emptyTitle, 1, 0);
  return S_OK;
}

HRESULT ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(
    ZorListValZorBaseUnknown_var& oCustomLists) {
  oCustomLists.RemoveAll();
  ZorSettingRepository* pSetRep = ListRepository();
  if (!ZOR_CHECK_PTR(pSetRep)) return E_FAIL;

  unsigned int nbLists = 0;
  if (!ZOR_CHECK(1 == pSetRep->ReadSetting(kKeyListCount, &nbLists, 1))) return E_FAIL;
  if (!ZOR_CHECK(IsReadableCount(nbLists))) return E_FAIL;
  std::vector<ZorString> keys(nbLists);
  if (nbLists > 0) pSetRep->ReadSetting(kKeyList, keys.data(), static_cast<int>(nbLists));

  for (const ZorString& key : keys) {
    unsigned int nbValues = 0;
    if (!ZOR_CHECK(1 == pSetRep->ReadSetting(key + kSizeSuffix, &nbValues, 1))) continue;
    if (!ZOR_CHECK(IsReadableCount(nbValues))) continue;
    std::vector<ZorUnicodeString> content(static_cast<size_t>(nbValues) + 1);
    const int nbRead = pSetRep->ReadSetting(key, content.data(), static_cast<int>(content.size()));
    // Without its content there is no list to show: a title made up here would be saved over
    // nothing. A count larger than the stored array gives the values that are there.
    if (!ZOR_CHECK(nbRead >= 1)) continue;
    if (static_cast<size_t>(nbRead) < content.size())
      ZOR_ERROR("custom list \"" + key.Std() + "\" holds " + std::to_string(nbRead - 1) +
                " of its " + std::to_string(nbValues) + " values");
    content.resize(static_cast<size_t>(nbRead));

    ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
    list->_sSettingKey = key;
    list->_sName = content[0];
    list->_lstValues.Reserve(nbRead - 1);
    // Saving drops empty values, so reading does too: what is shown is what a save keeps.
    for (size_t i = 1; i < content.size(); ++i)
      if (!content[i].IsEmpty()) list->_lstValues.Append(content[i]);
    oCustomLists.Append(ZorBaseUnknown_var(list.Get()));
  }
  return S_OK;
}

HRESULT ZorDbsTableSortCustomListToolbox::SaveCustomLists(
    const ZorListValZorBaseUnknown_var& iCustomLists) {
  ZorSettingRepository* pSetRep = ListRepository();
  if (!ZOR_CHECK_PTR(pSetRep)) return E_FAIL;

  // A list whose save fails keeps its place in the set when it was stored before: its own keys
  // are left as they were, so it still loads whole.
  const std::unordered_set<std::string> storedKeys = StoredKeys(*pSetRep);
  HRESULT result = S_OK;
  std::vector<ZorString> savedKeys;
  for (const ZorBaseUnknown_var& element : iCustomLists) {
    if (!ZOR_CHECK(element && element->IsAKindOf("ZorDbsTableSortCustomList"))) continue;
    auto* list = static_cast<ZorDbsTableSortCustomList*>(element.Get());

    std::vector<ZorUnicodeString> content;
    content.reserve(static_cast<size_t>(list->_lstValues.Size()) + 1);
    content.push_back(list->_sName);
    for (const ZorUnicodeString& value : list->_lstValues)
      if (!value.IsEmpty()) content.push_back(value);
    const int nbContent = static_cast<int>(content.size());
    unsigned int nbValues = static_cast<unsigned int>(nbContent - 1);

    // The content before its count: the repository refuses a title or a value that is not
    // UTF-8, and a refusal must leave the count and the key list telling of the old content.
    const StoredContent before = ReadStoredContent(*pSetRep, list->_sSettingKey);
    // The report texts stay as the logs and their readers know them.
    if (!ZOR_CHECK_AS(
            1 == pSetRep->WriteSetting(list->_sSettingKey, content.data(), nbContent, 0),
            "1 == pSetRep->WriteSetting(list->_SettingKey, content.data(), nbContent, 0)")) {
      result = E_FAIL;
    } else if (!ZOR_CHECK_AS(
                   1 == pSetRep->WriteSetting(list->_sSettingKey + kSizeSuffix, &nbValues, 1, 0),
                   "1 == pSetRep->WriteSetting(list->_SettingKey + kSizeSuffix, &nbValues, 1, "
                   "0)")) {
      RestoreContent(*pSetRep, list->_sSettingKey, before);
      result = E_FAIL;
    } else {
      savedKeys.push_back(list->_sSettingKey);
      continue;
    }
    if (storedKeys.count(list->_sSettingKey.Std())) savedKeys.push_back(list->_sSettingKey);
  }

  unsigned int nbLists = static_cast<unsigned int>(savedKeys.size());
  if (!ZOR_CHECK(1 == pSetRep->WriteSetting(kKeyListCount, &nbLists, 1, 0))) return E_FAIL;
  if (nbLists > 0)
    ZOR_CHECK(1 == pSetRep->WriteSetting(kKeyList, savedKeys.data(), static_cast<int>(nbLists), 0));
  return result;
}

HRESULT ZorDbsTableSortCustomListToolbox::RetrieveCustomListPreferences(
    const ZorString& iPrefix, ZorListValZorUnicodeString& oTitles) {
  oTitles.RemoveAll();
  ZorSysPreferenceRepository* pPrefRep =
      ZorSysPreferenceRepository::GetPreferenceRepository(kPreferenceName);
  if (!ZOR_CHECK_PTR(pPrefRep)) return E_FAIL;
  unsigned int nbTitles = 0;
  // The prefix goes in front of both names, so callers with different prefixes keep separate title
  // sets in the one repository: "X" reads "XNbCustomLists" and "XCustomLists".
  if (!ZOR_CHECK(1 == pPrefRep->ReadPreference(iPrefix + "NbCustomLists", &nbTitles, 1)))
    return E_FAIL;
  if (!ZOR_CHECK(IsReadableCount(nbTitles))) return E_FAIL;
  if (nbTitles > 0) {
    std::vector<ZorUnicodeString> titles(nbTitles);
    pPrefRep->ReadPreference(iPrefix + "CustomLists", titles.data(), static_cast<int>(nbTitles));
    for (const ZorUnicodeString& title : titles) oTitles.Append(title);
  }
  return S_OK;
}

HRESULT ZorDbsTableSortCustomListToolbox::SaveCustomListPreferences(
    const ZorString& iPrefix, const ZorListValZorUnicodeString& iTitles) {
  ZorSysPreferenceRepository* pPrefRep =
      ZorSysPreferenceRepository::GetPreferenceRepository(kPreferenceName);
  if (!ZOR_CHECK_PTR(pPrefRep)) return E_FAIL;
  unsigned int nbTitles = static_cast<unsigned int>(iTitles.Size());
  if (!ZOR_CHECK(1 == pPrefRep->WritePreference(iPrefix + "NbCustomLists", &nbTitles, 1)))
    return E_FAIL;
  if (nbTitles > 0)
    ZOR_CHECK(1 == pPrefRep->WritePreference(iPrefix + "CustomLists", iTitles.Std().data(),
                                             static_cast<int>(nbTitles)));
  // The writes above are followed by one save of the whole repository, and its result is what the
  // caller gets.
  return pPrefRep->SaveRepository(nullptr);
}

ZorUnicodeString ZorDbsTableSortCustomListToolbox::ValuesToText(
    const ZorListValZorUnicodeString& iValues) {
  ZorUnicodeString text;
  // The collection counts from 1. The line break goes before each value but the first, so "a" and
  // "b" give "a\nb" with none at the end.
  for (int i = 1; i <= iValues.Size(); ++i) {
    if (i > 1) text += "\n";
    text += iValues[i];
  }
  return text;
}

void ZorDbsTableSortCustomListToolbox::TextToValues(const ZorUnicodeString& iText,
                                                    ZorListValZorUnicodeString& oValues) {
  oValues.RemoveAll();
  const std::string& text = iText.Std();
  size_t start = 0;
  // Each line break ends one value and the rest of the text is always a value too: "a\n\nb" gives
  // "a", "" and "b", "a\n" gives "a" and "", and an empty text gives one empty value. Empty values
  // are kept here; SaveCustomLists drops them.
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      oValues.Append(ZorUnicodeString(text.substr(start)));
      return;
    }
    oValues.Append(ZorUnicodeString(text.substr(start, end - start)));
    start = end + 1;
  }
}

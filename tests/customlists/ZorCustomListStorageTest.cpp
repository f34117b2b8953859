/*
 * Checks how the toolbox lays custom lists out in the DraftingOptions repository and reads them
 * back. CustomListUUID_Size holds the number of lists and CustomListUUID their keys; under a key
 * such as K1 lie the title and then the values, while K1_Size counts the values without the title.
 * Tests build lists with fixed keys, save them, and compare both the raw keys and the retrieved
 * objects. Others cover lists that are damaged or refused, title preferences under a prefix, and
 * the conversion between values and newline-separated text. The reports collected in checks are
 * part of the expected result, since a skipped list can still end in S_OK.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorTestEnvironment.h"

namespace {

class ZorCustomListStorage : public ZorSettingsTest {
 protected:
  ZorSettingRepository& Rep() { return *ZorSettingRepository::GetRepository("DraftingOptions"); }

  // Sets the key by hand so that tests can name the stored keys. Callers append Get() of the
  // returned temporary handle, so the receiving list has to keep its own reference.
  ZorDbsTableSortCustomList_var MakeList(const char* iKey, const char* iTitle,
                                         std::initializer_list<const char*> iValues) {
    ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
    list->_sSettingKey = iKey;
    list->_sName = iTitle;
    for (const char* v : iValues) list->_lstValues.Append(v);
    return list;
  }

  // iCount is the room in the buffer, not the expected number. ReadSetting returns how many values
  // it read, or a negative code on failure; the loop then does not run and the result is empty.
  std::vector<std::string> Content(const char* iKey, int iCount) {
    std::vector<ZorUnicodeString> buffer(static_cast<size_t>(iCount));
    int n = Rep().ReadSetting(iKey, buffer.data(), iCount);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(buffer[static_cast<size_t>(i)].Std());
    return out;
  }

  unsigned Count(const char* iKey) {
    // A start value that no test expects, so a failed read cannot pass for a real count. iKey is
    // the full name, with "_Size" included.
    unsigned n = 12345;
    EXPECT_EQ(1, Rep().ReadSetting(iKey, &n, 1)) << iKey;
    return n;
  }
};

TEST_F(ZorCustomListStorage, SaveWritesTheFormatAndRetrieveReadsItBack) {
  ZorListValZorBaseUnknown_var lists;
  // Empty values are dropped on saving: of these five, S, M and L remain, so K1_Size is 3 and K1
  // holds four texts with the title.
  lists.Append(MakeList("K1", "Sizes", {"S", "", "M", "L", ""}).Get());
  lists.Append(MakeList("K2", "Empty", {"", ""}).Get());
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists));

  EXPECT_EQ(2u, Count("CustomListUUID_Size"));
  ZorString keys[2];
  EXPECT_EQ(2, Rep().ReadSetting("CustomListUUID", keys, 2));
  EXPECT_EQ("K1", keys[0]);
  EXPECT_EQ("K2", keys[1]);
  EXPECT_EQ(3u, Count("K1_Size"));
  EXPECT_EQ((std::vector<std::string>{"Sizes", "S", "M", "L"}), Content("K1", 10));
  // With only empty values nothing is left but the title, and the list still counts as one of the
  // set.
  EXPECT_EQ(0u, Count("K2_Size"));
  EXPECT_EQ((std::vector<std::string>{"Empty"}), Content("K2", 10));

  ZorListValZorBaseUnknown_var loaded;
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(loaded));
  ASSERT_EQ(2, loaded.Size());
  // These lists are indexed from 1, so loaded[1] is the first element and loaded[2] the last.
  auto* first = static_cast<ZorDbsTableSortCustomList*>(loaded[1].Get());
  EXPECT_EQ("K1", first->GetSettingKey());
  EXPECT_EQ("Sizes", first->_sName);
  EXPECT_EQ((ZorListValZorUnicodeString{"S", "M", "L"}), first->_lstValues);
  EXPECT_TRUE(static_cast<ZorDbsTableSortCustomList*>(loaded[2].Get())->_lstValues.IsEmpty());
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ZorCustomListStorage, EmptySetKeepsEarlierKeysAndRetrievesNothing) {
  ZorListValZorBaseUnknown_var lists;
  lists.Append(MakeList("K1", "A", {"x"}).Get());
  ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists);
  ASSERT_EQ(S_OK,
            ZorDbsTableSortCustomListToolbox::SaveCustomLists(ZorListValZorBaseUnknown_var()));

  EXPECT_EQ(0u, Count("CustomListUUID_Size"));
  ZorString key;
  EXPECT_EQ(1, Rep().ReadSetting("CustomListUUID", &key, 1));  // saving never deletes keys
  EXPECT_EQ("K1", key);
  EXPECT_EQ(1u, Count("K1_Size"));
  // Retrieval goes by the count of 0, so the keys left behind do not bring K1 back.
  ZorListValZorBaseUnknown_var loaded;
  EXPECT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(loaded));
  EXPECT_EQ(0, loaded.Size());
}

TEST_F(ZorCustomListStorage, ListWithoutSizeKeyIsSkippedWithReport) {
  // Ghost is named in the set but gets neither a count nor a content key. It is passed over, K3
  // moves up to position 2, and the result stays S_OK with one report.
  ZorString keys[] = {"K1", "Ghost", "K3"};
  unsigned three = 3, one = 1;
  Rep().WriteSetting("CustomListUUID_Size", &three);
  Rep().WriteSetting("CustomListUUID", keys, 3);
  ZorUnicodeString k1[] = {"First", "a"}, k3[] = {"Third", "c"};
  Rep().WriteSetting("K1_Size", &one);
  Rep().WriteSetting("K1", k1, 2);
  Rep().WriteSetting("K3_Size", &one);
  Rep().WriteSetting("K3", k3, 2);

  ZorListValZorBaseUnknown_var loaded;
  EXPECT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(loaded));
  ASSERT_EQ(2, loaded.Size());
  EXPECT_EQ("Third", static_cast<ZorDbsTableSortCustomList*>(loaded[2].Get())->_sName);
  EXPECT_EQ(1u, checks.Reports().size());
  // This is the source text of the check inside the toolbox, so rewording that expression there
  // means changing it here too.
  EXPECT_EQ("1 == pSetRep->ReadSetting(key + kSizeSuffix, &nbValues, 1)", checks.Texts()[0]);
}

TEST_F(ZorCustomListStorage, ElementOfAnotherClassIsSkipped) {
  ZorListValZorBaseUnknown_var lists;
  lists.Append(ZorAdopt(new ZorSettingNotif("x")).Get());
  lists.Append(MakeList("K1", "A", {"x"}).Get());
  EXPECT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists));
  // The count covers the lists really saved, not the elements passed in: two go in, one is
  // counted.
  EXPECT_EQ(1u, Count("CustomListUUID_Size"));
  EXPECT_EQ(1u, checks.Reports().size());
}

TEST_F(ZorCustomListStorage, NewListHasFreshKeyAndContentKeyOnly) {
  ZorDbsTableSortCustomList* a = nullptr;
  ZorDbsTableSortCustomList* b = nullptr;
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::GetNewCustomList(&a));
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::GetNewCustomList(&b));
  // The toolbox hands back raw pointers whose reference belongs to the caller; adopting them
  // releases both at the end of the test.
  ZorDbsTableSortCustomList_var holdA = ZorAdopt(a), holdB = ZorAdopt(b);
  // Position 0 means the key starts with the prefix. The prefix has 11 characters and 36 generated
  // ones follow, 47 in all.
  EXPECT_EQ(0, a->GetSettingKey().SearchSubString("CustomList_"));
  EXPECT_EQ(11 + 36, a->GetSettingKey().GetLengthInChar());
  EXPECT_NE(a->GetSettingKey(), b->GetSettingKey());
  EXPECT_TRUE(a->_sName.IsEmpty());
  EXPECT_TRUE(a->_lstValues.IsEmpty());

  // Creating a list already writes its content key, with one empty text in the title's place. The
  // count key is absent, which ReadSetting answers with -3, and the set still counts 0 lists.
  EXPECT_EQ((std::vector<std::string>{""}), Content(a->GetSettingKey(), 5));
  unsigned size = 0;
  EXPECT_EQ(-3, Rep().ReadSetting(a->GetSettingKey() + "_Size", &size, 1));
  EXPECT_EQ(0u, Count("CustomListUUID_Size"));
}

// Titles are compared with case, in the order of the set: "sizes" of K1 does not match, and K2
// wins over K3, which has the same title.
TEST_F(ZorCustomListStorage, GetCustomListFindsFirstExactTitle) {
  ZorListValZorBaseUnknown_var lists;
  lists.Append(MakeList("K1", "sizes", {"lower"}).Get());
  lists.Append(MakeList("K2", "Sizes", {"first"}).Get());
  lists.Append(MakeList("K3", "Sizes", {"second"}).Get());
  ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists);

  ZorDbsTableSortCustomList* found = nullptr;
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::GetCustomList("Sizes", &found));
  ZorDbsTableSortCustomList_var hold = ZorAdopt(found);
  EXPECT_EQ("K2", found->GetSettingKey());

  ZorDbsTableSortCustomList* missing = nullptr;
  EXPECT_EQ(E_FAIL, ZorDbsTableSortCustomListToolbox::GetCustomList("Colours", &missing));
  EXPECT_EQ(nullptr, missing);
  EXPECT_EQ(E_FAIL, ZorDbsTableSortCustomListToolbox::GetCustomList("Sizes", nullptr));
  // The unknown title causes the first report and the null output pointer the second.
  EXPECT_EQ((std::vector<std::string>{"*opCustomList", "opCustomList"}), checks.Texts());
}

TEST_F(ZorCustomListStorage, PreferencesRoundTripUnderPrefixAndAreSaved) {
  for (const char* prefix : {"", "DrwBOM_"}) {
    ZorListValZorUnicodeString titles{"Sizes", "Colours"};
    ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomListPreferences(prefix, titles));
    ZorSysPreferenceRepository* prefs =
        ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
    unsigned n = 0;
    // The prefix is put in front of the preference name, so the two rounds use "NbCustomLists" and
    // "DrwBOM_NbCustomLists" and do not share a count.
    EXPECT_EQ(1, prefs->ReadPreference((ZorString(prefix) + "NbCustomLists"), &n, 1));
    EXPECT_EQ(2u, n);

    Reload();  // saved: survives a reload
    ZorListValZorUnicodeString loaded;
    ASSERT_EQ(S_OK,
              ZorDbsTableSortCustomListToolbox::RetrieveCustomListPreferences(prefix, loaded));
    EXPECT_EQ(titles, loaded);
  }
  // Filled beforehand to show that a failed retrieval empties the output list instead of leaving
  // old titles in it.
  ZorListValZorUnicodeString none{"stale"};
  EXPECT_EQ(E_FAIL,
            ZorDbsTableSortCustomListToolbox::RetrieveCustomListPreferences("Other_", none));
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(ZorCustomListStorage, DamagedHugeCountIsRefusedNotAllocated) {
  // The value fits a 32-bit unsigned but exceeds the largest signed int, 2147483647. Retrieval has
  // to fail on the count itself, as no list is stored behind it.
  unsigned huge = 4000000000u;
  Rep().WriteSetting("CustomListUUID_Size", &huge);
  ZorListValZorBaseUnknown_var loaded;
  EXPECT_EQ(E_FAIL, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(loaded));
  EXPECT_EQ(0, loaded.Size());
}

// The repository refuses text that is not UTF-8. The list it refuses fails as a whole: its count
// and its place in the set keep telling of what is stored, and the save says it failed.
struct RefusedList {
  const char* name;
  bool storedBefore;  // K1, saved earlier, comes back damaged; else a new list K3 is damaged
  const char* title;
  std::vector<const char*> values;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// RefusedList. It prints the name because the other texts may hold bytes that are not valid UTF-8.
void PrintTo(const RefusedList& iCase, std::ostream* os) {
  *os << iCase.name;
}

class ZorCustomListRefused : public ZorCustomListStorage,
                             public ::testing::WithParamInterface<RefusedList> {};

TEST_P(ZorCustomListRefused, FailsThatListAndLeavesWhatIsStored) {
  ZorListValZorBaseUnknown_var first;
  first.Append(MakeList("K1", "Sizes", {"S", "M"}).Get());
  first.Append(MakeList("K2", "Colours", {"red"}).Get());
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomLists(first));

  // For a stored list the second save is damaged K1, then K2; for a new one it is K1, damaged K3,
  // then K2. The set ends with two lists either way, as K1 keeps its place and K3 never gets one.
  auto damaged = MakeList(GetParam().storedBefore ? "K1" : "K3", GetParam().title, {});
  for (const char* v : GetParam().values) damaged->_lstValues.Append(v);
  ZorListValZorBaseUnknown_var second;
  if (!GetParam().storedBefore) second.Append(MakeList("K1", "Sizes", {"S", "M"}).Get());
  second.Append(damaged.Get());
  // Comes after the damaged list and with new values, to show that the save goes on past the
  // refusal even though it returns E_FAIL.
  second.Append(MakeList("K2", "Colours", {"blue", "green"}).Get());
  EXPECT_EQ(E_FAIL, ZorDbsTableSortCustomListToolbox::SaveCustomLists(second));
  EXPECT_EQ(std::vector<std::string>{"1 == pSetRep->WriteSetting(list->_SettingKey, "
                                     "content.data(), nbContent, 0)"},
            checks.Texts());

  // The damaged list is as it was: K1 whole and in the set, K3 nowhere.
  EXPECT_EQ(2u, Count("K1_Size"));
  EXPECT_EQ((std::vector<std::string>{"Sizes", "S", "M"}), Content("K1", 10));
  // Read directly because Count expects the key to exist. The -3 shows that no count was written
  // for a list whose content was refused.
  unsigned size = 0;
  EXPECT_EQ(-3, Rep().ReadSetting("K3_Size", &size, 1));
  // The other lists are saved.
  EXPECT_EQ(2u, Count("CustomListUUID_Size"));
  EXPECT_EQ((std::vector<std::string>{"Colours", "blue", "green"}), Content("K2", 10));

  // Drops the report of the refused save, so the last check speaks of the retrieval alone.
  checks.Clear();
  ZorListValZorBaseUnknown_var loaded;
  ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(loaded));
  ASSERT_EQ(2, loaded.Size());
  auto* k1 = static_cast<ZorDbsTableSortCustomList*>(loaded[1].Get());
  auto* k2 = static_cast<ZorDbsTableSortCustomList*>(loaded[2].Get());
  EXPECT_EQ("K1", k1->GetSettingKey());
  EXPECT_EQ("Sizes", k1->_sName);
  EXPECT_EQ((ZorListValZorUnicodeString{"S", "M"}), k1->_lstValues);
  EXPECT_EQ("K2", k2->GetSettingKey());
  EXPECT_EQ((ZorListValZorUnicodeString{"blue", "green"}), k2->_lstValues);
  EXPECT_TRUE(checks.Reports().empty());
}

// The literal with \xFF is split because a hex escape takes in every hex digit that follows, and
// the "e" of "es" is one. \xC3 opens a two-byte sequence that nothing completes.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, ZorCustomListRefused,
    ::testing::Values(RefusedList{"TitleOfAStoredList",
                                  true,
                                  "Siz\xFF"
                                  "es",
                                  {"S", "M"}},
                      RefusedList{"ValueOfAStoredList", true, "Sizes", {"S", "\xC3", "L"}},
                      RefusedList{"TitleOfANewList", false, "\xC0\xAF", {"a"}},
                      RefusedList{"ValueOfANewList", false, "New", {"ok", "\xED\xA0\x80"}}),
    [](const ::testing::TestParamInfo<RefusedList>& iInfo) {
      // Becomes part of the test name, so each name must be unique and made of letters, digits or
      // underscores.
      return std::string(iInfo.param.name);
    });

struct TextCase {
  std::vector<const char*> values;
  const char* text;
};

// Needs no settings environment, because the conversion works on its arguments alone.
class ZorCustomListText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ZorCustomListText, EncodesAndDecodes) {
  ZorListValZorUnicodeString values;
  for (const char* v : GetParam().values) values.Append(v);
  EXPECT_EQ(GetParam().text, ZorDbsTableSortCustomListToolbox::ValuesToText(values).Std());
  ZorListValZorUnicodeString decoded;
  ZorDbsTableSortCustomListToolbox::TextToValues(GetParam().text, decoded);
  if (values.IsEmpty()) values.Append("");  // the empty text is one empty value
  EXPECT_EQ(values, decoded);
}

// A newline separates values and does not end them, so "a\n" decodes to "a" and an empty value.
// Empty values survive here, unlike in SaveCustomLists, which drops them.
INSTANTIATE_TEST_SUITE_P(Cases, ZorCustomListText,
                         ::testing::Values(TextCase{{"x"}, "x"}, TextCase{{}, ""},
                                           TextCase{{"a", "", "b"}, "a\n\nb"},
                                           TextCase{{"a", ""}, "a\n"},
                                           TextCase{{"S", "M", "L"}, "S\nM\nL"}));

}  // namespace

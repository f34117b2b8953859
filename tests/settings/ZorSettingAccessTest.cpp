// Typed reads and writes: return codes, arrays, dynamic keys, and the views of one store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSettingTestHelpers.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

// Pins down the typed read and write calls of the settings views through their return codes: a
// read gives the number of values copied, a write or delete that worked gives 1, a refused
// argument gives -2, and an unknown key or a key of another type gives -3. The fixtures look a
// repository up by name at each use, so a test can write through one view and read through another
// to show that both reach one store. Tables of cases drive the parameterised tests, one for
// failing calls and one for refused names. Values written but not saved last until Reload, which
// goes back to the files.
class ZorSettingAccess : public ZorSettingsTest {
 protected:
  // Dereferences the lookup's result at once, so the name has to be one that GetRepository knows;
  // for a refused name it returns null.
  ZorSysSettingRepository& Sys() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  ZorSettingRepository& Set() { return *ZorSettingRepository::GetRepository("DraftingOptions"); }
};

// Each variable starts at a value other than the expected default, so a read that returned 1
// without storing anything would still fail here.
TEST_F(ZorSettingAccess, DeclaredDefaultsReadWithTheirTypes) {
  int unit = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwPaperLengthUnit", &unit));
  EXPECT_EQ(1, unit);
  double height = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableTitleHeight", &height));
  EXPECT_DOUBLE_EQ(0.01, height);
  unsigned alignment = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableTitleAlignment", &alignment));
  EXPECT_EQ(1u, alignment);
  ZorUnicodeString standard;
  EXPECT_EQ(1, Sys().ReadAttr("standard", &standard));
  EXPECT_EQ("ISO", standard);
  // The buffer has room for four, yet the read returns 0: a declared array without values is a
  // success with nothing to copy, which callers can tell apart from the -3 of an unknown key.
  ZorString keys[4];
  EXPECT_EQ(0, Set().ReadSetting("CustomListUUID", keys, 4));  // an empty declared array
  EXPECT_TRUE(checks.Reports().empty());
}

// Every failing call, with the code it must give. The buffers are large enough for every count
// that is allowed, so only the checks themselves decide.
struct CodeCase {
  const char* name;
  int expected;
  // A plain function pointer, so the lambdas in the table cannot capture; whatever they pass has
  // to live at namespace scope or inside the lambda.
  int (*call)(ZorSysSettingRepository&);
};

// Shared by all rows of the table and by the test body. They are at namespace scope because the
// lambdas without captures could not reach local buffers.
int kBuffer[8];
double kDoubles[8];
ZorUnicodeString kTexts[8];
ZorString kIds[8];

// Two codes split the table: -2 when the arguments themselves are unusable (key, pointer, count or
// value), -3 when they are well formed but the key is undeclared or holds another type. Types must
// match exactly, with no conversion even between int and unsigned or between the two kinds of
// string.
const CodeCase kCodeCases[] = {
    {"read with a null key", -2,
     [](ZorSysSettingRepository& r) { return r.ReadAttr(nullptr, kBuffer, 1); }},
    {"read with an empty key", -2,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("", kBuffer, 1); }},
    {"read into a null buffer", -2,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("DrwPaperLengthUnit", (int*)nullptr, 1); }},
    {"read of zero values", -2,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("DrwPaperLengthUnit", kBuffer, 0); }},
    {"read of a negative count", -2,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("DrwPaperLengthUnit", kBuffer, -4); }},
    {"read beyond the largest count", -2,
     [](ZorSysSettingRepository& r) {
       // The first count that is refused: ZorSettingMaxCount itself is accepted, as the array test
       // below shows.
       return r.ReadAttr("DrwPaperLengthUnit", kBuffer, ZorSettingMaxCount + 1);
     }},
    {"read of an undeclared key", -3,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("NoSuchKey", kBuffer, 1); }},
    {"read of a double as int", -3,
     [](ZorSysSettingRepository& r) {
       return r.ReadAttr("DrwLegendTableTitleHeight", kBuffer, 1);
     }},
    {"read of an int as double", -3,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("DrwPaperLengthUnit", kDoubles, 1); }},
    {"read of an int as unsigned", -3,
     [](ZorSysSettingRepository& r) {
       // The cast makes this a read of unsigned values into the int buffer; the type asked for is
       // what must be refused, before anything is stored.
       return r.ReadAttr("DrwPaperLengthUnit", (unsigned*)kBuffer, 1);
     }},
    {"read of identifiers as text", -3,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("CustomListUUID", kTexts, 1); }},
    {"read of text as identifiers", -3,
     [](ZorSysSettingRepository& r) { return r.ReadAttr("standard", kIds, 1); }},
    {"write with a null key", -2,
     [](ZorSysSettingRepository& r) { return r.WriteAttr(nullptr, kBuffer, 1); }},
    {"write with an empty key", -2,
     [](ZorSysSettingRepository& r) { return r.WriteAttr("", kBuffer, 1); }},
    {"write from a null buffer", -2,
     [](ZorSysSettingRepository& r) {
       // The cast gives the null pointer an element type, which a bare nullptr lacks, so that the
       // call is still a write of ints.
       return r.WriteAttr("DrwPaperLengthUnit", (const int*)nullptr, 1);
     }},
    {"write of zero values", -2,
     [](ZorSysSettingRepository& r) { return r.WriteAttr("DrwPaperLengthUnit", kBuffer, 0); }},
    {"write beyond the largest count", -2,
     [](ZorSysSettingRepository& r) {
       // The count goes far beyond the eight elements of kBuffer, so it has to be refused before
       // the values are read from the buffer.
       return r.WriteAttr("DrwPaperLengthUnit", kBuffer, ZorSettingMaxCount + 1);
     }},
    {"write of a double as int", -3,
     [](ZorSysSettingRepository& r) {
       return r.WriteAttr("DrwLegendTableTitleHeight", kBuffer, 1);
     }},
    {"write of text as identifiers", -3,
     [](ZorSysSettingRepository& r) { return r.WriteAttr("standard", kIds, 1); }},
    {"write of a NaN", -2,
     [](ZorSysSettingRepository& r) {
       // JSON, the format of the saved files, has no notation for NaN or infinity, so such a value
       // could be held in memory but not saved. It is refused when written instead of failing at
       // the save.
       double nan = std::numeric_limits<double>::quiet_NaN();
       return r.WriteAttr("DrwLegendTableTitleHeight", &nan, 1);
     }},
    {"write of an infinity", -2,
     [](ZorSysSettingRepository& r) {
       // HUGE_VAL is positive infinity with IEEE doubles.
       double inf = HUGE_VAL;
       return r.WriteAttr("DrwLegendTableTitleHeight", &inf, 1);
     }},
    {"write of text that is not UTF-8", -2,
     [](ZorSysSettingRepository& r) {
       // In UTF-8 the byte C3 opens a sequence of two bytes and must be followed by one from 80 to
       // BF; 28 is a plain parenthesis, so the text is malformed.
       ZorUnicodeString bad("\xC3\x28");
       return r.WriteAttr("standard", &bad);
     }},
    {"write of a new key that is not UTF-8", -2,
     [](ZorSysSettingRepository& r) { return r.WriteAttr("Bad\xFFKey", kBuffer, 1); }},
};

// Joins the repository accessors of the fixture with one row of the table; GoogleTest builds a new
// fixture object for each row.
class ZorSettingCodes : public ZorSettingAccess, public ::testing::WithParamInterface<CodeCase> {};

// After the failing call the test reads back the two declared keys that most rows aim at, then
// saves. A row that had changed a value, or declared a key, would show up as a wrong value or as a
// file on disk.
TEST_P(ZorSettingCodes, FailingCallGivesItsCodeAndChangesNothing) {
  int unit = 0;
  double height = 0;
  EXPECT_EQ(GetParam().expected, GetParam().call(Sys())) << GetParam().name;
  EXPECT_EQ(1, Sys().ReadAttr("DrwPaperLengthUnit", &unit));
  EXPECT_EQ(1, unit);
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableTitleHeight", &height));
  EXPECT_DOUBLE_EQ(0.01, height);
  // Shows that the refused write did not declare the key after all. A read of this name gives -3,
  // not -2: the encoding is checked when a key is written, while a read just finds no such key.
  EXPECT_EQ(-3, Sys().ReadAttr("Bad\xFFKey", kBuffer, 1));
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_FALSE(ZorFileExists(userDir.File("DraftingOptions.json")));  // nothing to save
}

INSTANTIATE_TEST_SUITE_P(Cases, ZorSettingCodes, ::testing::ValuesIn(kCodeCases));

TEST_F(ZorSettingAccess, ArraysReadTheSmallerOfAskedAndStored) {
  const unsigned colour[] = {10, 20, 30};
  // A write returns 1 for success whatever the count; only reads return a number of values.
  ASSERT_EQ(1, Sys().WriteAttr("Drw_test_Colour", colour, 3));
  unsigned five[5] = {7, 7, 7, 7, 7};
  EXPECT_EQ(3, Sys().ReadAttr("Drw_test_Colour", five, 5));
  // Asked for 5 with 3 stored, the read copies 3 and leaves the last two slots at 7.
  EXPECT_EQ((std::vector<unsigned>{10, 20, 30, 7, 7}), std::vector<unsigned>(five, five + 5));
  unsigned two[2] = {};
  EXPECT_EQ(2, Sys().ReadAttr("Drw_test_Colour", two, 2));
  EXPECT_EQ(20u, two[1]);

  // A count as large as allowed reads what is stored and writes nothing past it.
  std::vector<unsigned> large(static_cast<size_t>(ZorSettingMaxCount), 9u);
  EXPECT_EQ(3, Sys().ReadAttr("Drw_test_Colour", large.data(), ZorSettingMaxCount));
  EXPECT_EQ(9u, large[3]);
  // The buffer now begins with 10, 20, 30 and goes on with nines. Writing it at full length shows
  // that the largest count is accepted in both directions.
  EXPECT_EQ(1, Sys().WriteAttr("Drw_test_Colour", large.data(), ZorSettingMaxCount));
  EXPECT_EQ(ZorSettingMaxCount,
            Sys().ReadAttr("Drw_test_Colour", large.data(), ZorSettingMaxCount));

  // A shorter write replaces the whole array.
  const unsigned one = 4;
  ASSERT_EQ(1, Sys().WriteAttr("Drw_test_Colour", &one, 1));
  // The array held 10, 20, 30, 7, 7 from the first read. One value is stored now, so slot 0
  // becomes 4 and the 20 in slot 1 stays; a longer result would mean that old elements had
  // survived the shorter write.
  EXPECT_EQ(1, Sys().ReadAttr("Drw_test_Colour", five, 5));
  EXPECT_EQ(20u, five[1]);  // untouched
}

// The first write fixes the type of a new key. After it the key behaves like a declared one: a
// write or read with another type gives -3, and the failed write leaves the three texts as they
// were.
TEST_F(ZorSettingAccess, WritingAnUndeclaredKeyDeclaresItWithThatType) {
  ZorUnicodeString content[] = {"Sizes", "S", "M"};
  ASSERT_EQ(1, Set().WriteSetting("CustomList_x", content, 3));
  unsigned n = 2;
  EXPECT_EQ(-3, Set().WriteSetting("CustomList_x", &n, 1));
  ZorString asIds[3];
  EXPECT_EQ(-3, Set().ReadSetting("CustomList_x", asIds, 3));
  ZorUnicodeString back[3];
  EXPECT_EQ(3, Sys().ReadAttr("CustomList_x", back, 3));
  EXPECT_EQ("M", back[2]);
  ZorSettingInfo info;
  // A key made by a write can be queried like a declared one.
  EXPECT_EQ(S_OK, Sys().GetInfo("CustomList_x", &info));
}

// Callers often pass the same buffer for different names, and names come and go: each access
// must reach the entry the name holds now.
TEST_F(ZorSettingAccess, OneBufferReusedForOtherNamesReachesEachName) {
  char name[32] = "Dyn_first";
  double value = 1.5;
  ASSERT_EQ(1, Sys().WriteAttr(name, &value));
  // The address stays the same while the text changes. A lookup that remembered its last key by
  // pointer would send this write to Dyn_first.
  std::snprintf(name, sizeof name, "Dyn_second");
  value = 2.5;
  ASSERT_EQ(1, Sys().WriteAttr(name, &value));
  double back = 0;
  EXPECT_EQ(1, Sys().ReadAttr("Dyn_first", &back));
  // Plain equality is enough for doubles here, since 1.5 and 2.5 are exact in binary and no
  // arithmetic is done on them.
  EXPECT_EQ(1.5, back);
  EXPECT_EQ(1, Sys().ReadAttr(name, &back));
  EXPECT_EQ(2.5, back);
  // A shorter name in the same buffer is another name, not a prefix of the last one.
  std::snprintf(name, sizeof name, "Dyn_");
  EXPECT_EQ(-3, Sys().ReadAttr(name, &back));

  // Deleted, then written again with another type through the same address.
  std::snprintf(name, sizeof name, "Dyn_second");
  // Deleting the key also forgets its type, which is why the int write below succeeds where a
  // write over the existing double would give -3.
  ASSERT_EQ(1, Sys().DelAttribute(name));
  EXPECT_EQ(-3, Sys().ReadAttr(name, &back));
  int count = 4;
  ASSERT_EQ(1, Sys().WriteAttr(name, &count));
  int countBack = 0;
  EXPECT_EQ(1, Sys().ReadAttr(name, &countBack));
  EXPECT_EQ(4, countBack);
  // The key is an int from now on, so a read as double fails although this same name once held
  // one.
  EXPECT_EQ(-3, Sys().ReadAttr(name, &back));
}

// Many keys written and deleted in a scattered order: every key left is found with its value,
// every key gone is unknown, and the list of keys is exactly those left.
TEST_F(ZorSettingAccess, ManyKeysComeAndGoWithoutLosingOthers) {
  const int kKeys = 3000;
  auto name = [](int i) { return "Many_" + std::to_string(i); };
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(1, Sys().WriteAttr(name(i).c_str(), &i));
  std::vector<bool> gone(kKeys, false);
  for (int step = 0; step < kKeys / 2; ++step) {
    // 7919 shares no factor with 3000, so the 1500 steps reach 1500 different keys: 0, 1919, 838,
    // 2757 and so on. The largest product, 1499 * 7919 = 11870581, fits an int.
    const int i = (step * 7919) % kKeys;  // a prime stride visits the keys out of order
    if (gone[i]) continue;
    ASSERT_EQ(1, Sys().DelAttribute(name(i).c_str()));
    gone[i] = true;
    // One step in five writes its key back, 300 in all, so 1200 keys end up gone and 1800 remain.
    if (step % 5 == 0) {  // some come back at once
      ASSERT_EQ(1, Sys().WriteAttr(name(i).c_str(), &i));
      gone[i] = false;
    }
  }
  std::vector<std::string> left;
  for (int i = 0; i < kKeys; ++i) {
    // Preset to a value that no key holds, so that a read which stores nothing cannot pass for key
    // i.
    int back = -1;
    if (gone[i]) {
      EXPECT_EQ(-3, Sys().ReadAttr(name(i).c_str(), &back)) << i;
    } else {
      EXPECT_EQ(1, Sys().ReadAttr(name(i).c_str(), &back)) << i;
      EXPECT_EQ(i, back);
      left.push_back(name(i));
    }
  }
  std::vector<std::string> keys;
  // The repository has declared keys too; the prefix test leaves those out of the comparison.
  for (const std::string& key : Sys().GetKeys())
    if (key.rfind("Many_", 0) == 0) keys.push_back(key);
  // Just the expected list is sorted, so GetKeys itself has to return its keys in byte order,
  // where Many_10 comes before Many_2.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, keys);
}

TEST_F(ZorSettingAccess, SingleTextFormsTakeNoCount) {
  ZorUnicodeString name("JIS");
  EXPECT_EQ(1, Sys().WriteAttr("standard", &name));
  ZorUnicodeString read;
  EXPECT_EQ(1, Sys().ReadAttr("standard", &read));
  EXPECT_EQ("JIS", read);
  // An empty text is a value, not a missing one: the read returns 1 and must replace the JIS still
  // held in the variable.
  ZorUnicodeString empty;
  EXPECT_EQ(1, Sys().WriteAttr("FrameTemplate", &empty));
  EXPECT_EQ(1, Sys().ReadAttr("FrameTemplate", &read));
  EXPECT_TRUE(read.IsEmpty());
}

// Both view classes are handed out for one name and have to agree on the same store. Asking again
// for a view, with or without the extra arguments, gives back the same object, so pointers may be
// compared and kept.
TEST_F(ZorSettingAccess, ViewsOfOneNameShareOneStore) {
  ZorSysSettingRepository* sys = ZorSysSettingRepository::GetRepository("DraftingOptions");
  ZorSettingRepository* set = ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr);
  ASSERT_TRUE(sys && set);
  EXPECT_EQ(sys, ZorSysSettingRepository::GetRepository("DraftingOptions", 0));
  EXPECT_EQ(&sys->Store(), &set->Store());
  EXPECT_STREQ("DraftingOptions", set->GetName());

  int unit = 5;
  ASSERT_EQ(1, sys->WriteAttr("DrwPaperLengthUnit", &unit));
  int seen = 0;
  EXPECT_EQ(1, set->ReadSetting("DrwPaperLengthUnit", &seen));
  EXPECT_EQ(5, seen);
  unsigned count = 2;
  ASSERT_EQ(1, set->WriteSetting("CustomListUUID_Size", &count, 1, 0));
  // Cleared so that the 2 read below can only come from the store.
  count = 0;
  EXPECT_EQ(1, sys->ReadAttr("CustomListUUID_Size", &count));
  EXPECT_EQ(2u, count);

  // Reloading keeps the objects and shows what is on disk.
  Reload();
  EXPECT_EQ(sys, ZorSysSettingRepository::GetRepository("DraftingOptions"));
  EXPECT_EQ(1, sys->ReadAttr("DrwPaperLengthUnit", &seen));
  // The 5 was not saved, so the reload brings back the declared default through the pointer
  // obtained before it.
  EXPECT_EQ(1, seen);
}

// The two settings views are siblings under ZorSettingView: a system view is a kind of the base
// but not of ZorSettingRepository. Code that tests for the class of a view depends on this.
TEST_F(ZorSettingAccess, ViewsHaveTheirMetaClasses) {
  ZorSysSettingRepository* sys = &Sys();
  ZorSettingRepository* set = &Set();
  ZorSysPreferenceRepository* pref =
      ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
  ASSERT_TRUE(pref);
  EXPECT_STREQ("ZorSettingRepository", set->ClassName());
  EXPECT_TRUE(set->IsAKindOf("ZorSettingRepository"));
  EXPECT_TRUE(set->IsAKindOf("ZorSettingView"));
  EXPECT_FALSE(sys->IsAKindOf("ZorSettingRepository"));
  EXPECT_TRUE(sys->IsAKindOf("ZorSettingView"));
  EXPECT_TRUE(pref->IsA("ZorSysPreferenceRepository"));
  EXPECT_STREQ("System", ZorSettingView::MetaObject()->Framework());
  EXPECT_STREQ("ZorSettingView", ZorSysSettingRepository::MetaObject()->BaseName());
  // Held through the base type, so the answers below must come from the object's own class.
  ZorNotification_var notif = ZorAdopt(new ZorSettingNotif("A\t"));
  EXPECT_TRUE(notif->IsAKindOf("ZorNotification"));
  EXPECT_STREQ("ZorSettingNotif", notif->ClassName());
}

TEST_F(ZorSettingAccess, PreferencesAreApartFromSettingsOfTheSameName) {
  // A settings file of the preference's name makes a settings repository of that name.
  ZorWriteFile(userDir.File("TableSortCustomLists.json"),
               R"({"values": {"NbCustomLists": {"type": "unsigned int", "value": [7]}}})");
  Reload();
  ZorSysPreferenceRepository* pref =
      ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists");
  ZorSysSettingRepository* sys = ZorSysSettingRepository::GetRepository("TableSortCustomLists");
  ASSERT_TRUE(pref && sys);
  // One name in two families gives two stores. The preference write of 2 therefore leaves the 7 of
  // the settings file alone, and the preference is saved in a subdirectory where it cannot
  // overwrite that file.
  EXPECT_NE(&pref->Store(), &sys->Store());
  unsigned n = 2;
  ASSERT_EQ(1, pref->WritePreference("NbCustomLists", &n));
  EXPECT_EQ(1, sys->ReadAttr("NbCustomLists", &n));
  EXPECT_EQ(7u, n);
  ASSERT_EQ(S_OK, pref->SaveRepository());
  EXPECT_TRUE(ZorFileExists(userDir.File("preferences/TableSortCustomLists.json")));
  // The families do not fall back on each other: the name of a settings repository is unknown
  // among preferences.
  EXPECT_EQ(nullptr, ZorSysPreferenceRepository::GetPreferenceRepository("DraftingOptions"));
}

struct NameCase {
  const char* name;
  // The whole report, with control characters of the name shown as \x and two hex digits.
  const char* report;
};

// The first seven names fail the check for a plain name, so a path separator or a parent directory
// cannot lead to a file elsewhere. The last two pass it but match no repository; the last one
// shows that case matters.
const NameCase kNameCases[] = {
    {"", "Refused setting repository name \"\": not a plain name"},
    {"../DraftingOptions",
     "Refused setting repository name \"../DraftingOptions\": not a plain name"},
    {"..", "Refused setting repository name \"..\": not a plain name"},
    {"settings/DraftingOptions",
     "Refused setting repository name \"settings/DraftingOptions\": not a plain name"},
    {"a\\b", "Refused setting repository name \"a\\b\": not a plain name"},
    {"Drafting\nOptions",
     "Refused setting repository name \"Drafting\\x0AOptions\": not a plain name"},
    {"\x7F", "Refused setting repository name \"\\x7F\": not a plain name"},
    {"NoSuchOptions", "No setting repository named \"NoSuchOptions\""},
    {"draftingoptions", "No setting repository named \"draftingoptions\""},
};

class ZorSettingNames : public ZorSettingsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ZorSettingNames, RefusedWithReport) {
  EXPECT_EQ(nullptr, ZorSysSettingRepository::GetRepository(GetParam().name));
  EXPECT_EQ(nullptr, ZorSettingRepository::GetRepository(GetParam().name, 0, 1, nullptr));
  // One report for each of the two lookups: a repeated refusal is not swallowed. The assertion
  // stops the test before the list is indexed.
  ASSERT_EQ(2u, checks.Reports().size());
  EXPECT_EQ(ZorCheckKind::Error, checks.Reports()[0].kind);
  EXPECT_EQ(GetParam().report, checks.Texts()[0]);
  EXPECT_EQ(GetParam().report, checks.Texts()[1]);
}

INSTANTIATE_TEST_SUITE_P(Names, ZorSettingNames, ::testing::ValuesIn(kNameCases));

// A null name is treated like an empty one and refused with the same text, while a well-formed
// name that is unknown gets a report of its own.
TEST_F(ZorSettingsTest, NullAndUnknownPreferenceNamesAreRefused) {
  EXPECT_EQ(nullptr, ZorSysPreferenceRepository::GetPreferenceRepository(nullptr));
  EXPECT_EQ(nullptr, ZorSysPreferenceRepository::GetPreferenceRepository("Nope"));
  EXPECT_EQ((std::vector<std::string>{"Refused preference repository name \"\": not a plain name",
                                      "No preference repository named \"Nope\""}),
            checks.Texts());
}

// No declaration is needed: a file in the user's directory makes the repository known after a
// reload, and the type stored with the entry lets Mode be read as int.
TEST_F(ZorSettingsTest, RepositoryWithOnlyASavedFileExists) {
  ZorWriteFile(userDir.File("SiteOptions.json"),
               R"({"values": {"Mode": {"type": "int", "value": [4, 2]}}})");
  Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("SiteOptions");
  ASSERT_NE(nullptr, rep);
  int mode[2] = {};
  EXPECT_EQ(2, rep->ReadAttr("Mode", mode, 2));
  EXPECT_EQ(2, mode[1]);
  EXPECT_TRUE(checks.Reports().empty());
}

}  // namespace

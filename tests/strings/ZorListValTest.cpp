// The 1-based value lists and the 0-based read-only array.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorCheck.h"
#include "ZorLists.h"
#include "ZorSYPConstArray.h"

namespace {

ZorListValZorString List(std::initializer_list<const char*> iValues) {
  ZorListValZorString list;
  for (const char* v : iValues) list.Append(v);
  return list;
}

std::vector<std::string> Texts(const ZorListValZorString& iList) {
  std::vector<std::string> texts;
  for (const ZorString& s : iList) texts.push_back(s.Std());
  return texts;
}

// Positions 0, 4 and -1 fall just outside a list of three, or below zero. Each pass of the loop
// accesses the list twice, a write and a read, and each access reports once: 3 positions times 2
// gives the 6 reports. The read must come back empty although "x" was just stored, so the scratch
// element has to be cleared between accesses.
TEST(ZorListVal, AccessIsOneBasedAndOutOfRangeTouchesNothing) {
  ZorListValZorString list = List({"a", "b", "c"});
  EXPECT_EQ("a", list[1]);
  EXPECT_EQ("c", list[3]);

  ZorCheckCapture checks;
  for (int pos : {0, 4, -1}) {
    list[pos] = "x";  // written into the scratch element, not the list
    EXPECT_TRUE(list[pos].IsEmpty()) << pos;
  }
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(list));
  EXPECT_EQ(6u, checks.Reports().size());
  EXPECT_TRUE(checks.Contains("list position out of range"));

  // Read after the report count was taken, so nothing this access reports can disturb the six
  // above. A const list has to answer an empty pointer as well.
  const ZorListValZorBaseUnknown_var objects;
  EXPECT_EQ(nullptr, objects[1].Get());
}

// The start position is 1-based and included in the search: "b" from 2 answers 2, from 3 it
// answers 4. A start below 1 counts as 1, and a start past the end finds nothing. Zero can mean
// "absent" because no element has position 0.
TEST(ZorListVal, LocateFromAPositionAnswersZeroWhenAbsent) {
  const ZorListValZorString list = List({"a", "b", "c", "b"});
  const struct {
    const char* value;
    int from;
    int expected;
  } cases[] = {
      {"b", 1, 2}, {"b", 2, 2},  {"b", 3, 4}, {"b", 5, 0},  {"z", 1, 0},
      {"a", 0, 1}, {"a", -3, 1}, {"a", 2, 0}, {"b", 99, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, list.Locate(c.value, c.from)) << c.value << " from " << c.from;
  // Without a start position the search begins at the front; an empty list answers 0.
  EXPECT_EQ(0, ZorListValZorString().Locate("a"));
}

// The result is a success flag, not a position. With two elements, position 3 is size plus one and
// appends; 4, 0 and -1 are refused.
TEST(ZorListVal, InsertAtAcceptsOneToSizePlusOne) {
  const struct {
    int pos;
    int result;
    std::vector<std::string> expected;
  } cases[] = {
      {1, 1, {"x", "a", "b"}}, {2, 1, {"a", "x", "b"}}, {3, 1, {"a", "b", "x"}},
      {0, 0, {"a", "b"}},      {4, 0, {"a", "b"}},      {-1, 0, {"a", "b"}},
  };
  for (const auto& c : cases) {
    ZorCheckCapture checks;
    // A fresh list for each case, since an accepted insertion would shift the positions of the
    // next one.
    ZorListValZorString list = List({"a", "b"});
    EXPECT_EQ(c.result, list.InsertAt(c.pos, "x")) << c.pos;
    EXPECT_EQ(c.expected, Texts(list)) << c.pos;
    // A refused position must be reported exactly once, an accepted one not at all.
    EXPECT_EQ(c.result ? 0u : 1u, checks.Reports().size()) << c.pos;
  }
}

TEST(ZorListVal, RemovePositionAndRemoveValue) {
  const struct {
    int pos;
    int result;
    std::vector<std::string> expected;
  } positions[] = {
      {1, 1, {"b", "c"}},
      {3, 1, {"a", "b"}},
      {0, 0, {"a", "b", "c"}},
      {4, 0, {"a", "b", "c"}},
  };
  // RemovePosition answers 1 or 0 for done or refused, so removing position 3 answers 1.
  // RemoveValue below answers a position instead; the two results must not be mixed up.
  for (const auto& c : positions) {
    ZorListValZorString list = List({"a", "b", "c"});
    EXPECT_EQ(c.result, list.RemovePosition(c.pos)) << c.pos;
    EXPECT_EQ(c.expected, Texts(list)) << c.pos;
  }

  ZorListValZorString list = List({"a", "b", "a"});
  EXPECT_EQ(1, list.RemoveValue("a"));  // the first only, answering where it was
  EXPECT_EQ((std::vector<std::string>{"b", "a"}), Texts(list));
  EXPECT_EQ(0, list.RemoveValue("z"));
  // After the first removal the list is "b", "a", so the remaining "a" is now at position 2.
  EXPECT_EQ(2, list.RemoveValue("a"));
  EXPECT_EQ((std::vector<std::string>{"b"}), Texts(list));
}

// Duplicates need not be neighbours: in "b", "a", "b", "c", "a" the later "b" and "a" go, which
// makes 2 removed, and the survivors keep their order.
TEST(ZorListVal, RemoveDuplicatesKeepsTheFirstOfEach) {
  const struct {
    std::vector<std::string> input;
    std::vector<std::string> expected;
    int removed;
  } cases[] = {
      {{"b", "a", "b", "c", "a"}, {"b", "a", "c"}, 2},
      {{"a", "a", "a"}, {"a"}, 2},
      {{"a", "b"}, {"a", "b"}, 0},
      {{}, {}, 0},
  };
  for (const auto& c : cases) {
    ZorListValZorString list;
    for (const std::string& s : c.input) list.Append(s);
    EXPECT_EQ(c.removed, list.RemoveDuplicates());
    EXPECT_EQ(c.expected, Texts(list));
  }
}

// Looks at the first letter only, so "b1" and "b2" compare as equal and the digit is free to show
// the order they came in.
int CompareFirstLetter(ZorString* iA, ZorString* iB) {
  return iA->Std()[0] - iB->Std()[0];
}

TEST(ZorListVal, QuickSortKeepsEqualElementsInOrder) {
  ZorListValZorString list = List({"b1", "a1", "b2", "c1", "a2", "b3", "a3"});
  list.QuickSort(&CompareFirstLetter);
  // Within each letter the digits must still rise as they did in the input. A sort that is not
  // stable could put "b2" before "b1" and fail here.
  EXPECT_EQ((std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "b3", "c1"}), Texts(list));

  ZorCheckCapture checks;
  // A null comparison is reported and leaves the list as it was sorted before.
  list.QuickSort(nullptr);
  EXPECT_EQ((std::vector<std::string>{"iCompare"}), checks.Texts());
  EXPECT_EQ("a1", list[1]);
}

// ---- ZorSYPConstArray ------------------------------------------------------------------------

class ZorArrayItem : public ZorBaseUnknown {};

TEST(ZorSYPConstArray, ZeroBasedAndNullOutOfRange) {
  ZorBaseUnknown_var a = ZorAdopt(new ZorArrayItem), b = ZorAdopt(new ZorArrayItem);
  // The vector is a temporary, gone at the end of this statement together with its references.
  // That is why the count below is 2 and not more.
  const ZorSYPConstArray<ZorBaseUnknown_var> array(std::vector<ZorBaseUnknown_var>{a, b});
  EXPECT_EQ(2, array.GetSize());
  EXPECT_EQ(a, array[0]);
  EXPECT_EQ(b, array[1]);
  EXPECT_EQ(2u, a->RefCount());  // ours and the array's

  ZorCheckCapture checks;
  EXPECT_EQ(nullptr, array[2].Get());
  EXPECT_EQ(nullptr, array[-1].Get());
  EXPECT_EQ((std::vector<std::string>{"array index out of range", "array index out of range"}),
            checks.Texts());
}

TEST(ZorSYPConstArray, FromPointerAndCount) {
  const ZorBaseUnknown_var items[] = {ZorAdopt<ZorBaseUnknown>(new ZorArrayItem),
                                      ZorAdopt<ZorBaseUnknown>(new ZorArrayItem)};
  ZorSYPConstArray<> array(items, 2);
  ASSERT_EQ(2, array.GetSize());
  EXPECT_EQ(items[1], array[1]);
  // A count of zero gives an empty array even with a valid pointer.
  EXPECT_EQ(0, ZorSYPConstArray<>(items, 0).GetSize());

  ZorCheckCapture checks;
  // With a null pointer the count of 3 must not be believed: the array stays empty and one report
  // names the argument.
  EXPECT_EQ(0, ZorSYPConstArray<>(nullptr, 3).GetSize());
  EXPECT_EQ((std::vector<std::string>{"ipValues"}), checks.Texts());
}

}  // namespace

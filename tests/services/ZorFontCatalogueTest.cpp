/*
 * Checks the font queries, which share one catalogue addressed by an index from 1 to
 * sGetFontCount() and answer an HRESULT beside their output parameters. The first test walks the
 * fonts installed on the machine and so asserts only what holds for each of them. Later tests
 * install a scoped fake catalogue, which makes exact names, styles and error reports predictable,
 * and rely on its destructor to bring the former catalogue back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorFont.h"
#include "services/ZorServicesTestHooks.h"

namespace {

// The starting values are ones a successful query should not leave behind: -1 for the numbers and
// E_FAIL for the result. A field the query did not write therefore stays recognisable.
struct OtherInformation {
  ZorString fullName, family, style, file, format, foundry;
  int weight = -1, slant = -1, spacing = -1;
  float pointSize = -1.0f;
  HRESULT result = E_FAIL;
};

// Bundles the query's many output parameters into one value, with the HRESULT kept beside them, so
// a refused index can be examined in the same way as a valid one.
OtherInformation Other(int iIndex) {
  OtherInformation info;
  info.result = ZorOutlineFont::sGetFontOtherGeneralInformation(
      iIndex, info.fullName, info.family, info.weight, info.slant, info.style, info.spacing,
      info.pointSize, info.file, info.format, info.foundry);
  return info;
}

TEST(ZorFontCatalogue, ServesTheInstalledFacesInAStableOrder) {
  const int count = ZorFont::sGetFontCount();
  ASSERT_GT(count, 0) << "the build machine has no fonts installed";
  // Asking again must not change the count, since callers use it as the upper bound for their
  // indexes.
  EXPECT_EQ(count, ZorFont::sGetFontCount());

  std::set<std::string> outlineFamilies;
  // Indexes start at 1 and the count itself is the last valid one.
  for (int i = 1; i <= count; ++i) {
    ZorString name, file;
    int kind = -1;
    ASSERT_EQ(S_OK, ZorFont::sGetFontGeneralInformation(i, name, kind, file)) << i;
    EXPECT_FALSE(name.IsEmpty()) << i;
    int bold = -1, italic = -1;
    ASSERT_EQ(S_OK, ZorFont::sGetFontStyle(i, bold, italic));
    EXPECT_TRUE(bold == 0 || bold == 1);
    EXPECT_TRUE(italic == 0 || italic == 1);
    OtherInformation other = Other(i);
    ASSERT_EQ(S_OK, other.result);
    // Kind 0 is a bitmap font, whose name ends in the five characters ".font"; kind 1 is an
    // outline font, and for it the general query's name must equal the full name from the other
    // query.
    if (kind == 0) {
      EXPECT_EQ(".font", name.Std().substr(name.Std().size() - 5)) << name.Std();
    } else {
      EXPECT_EQ(1, kind);
      EXPECT_EQ(name, other.fullName);
      outlineFamilies.insert(other.family.Std());
    }
  }
  // The font every supported installation carries.
  EXPECT_EQ(1u, outlineFamilies.count("DejaVu Sans"));
}

TEST(ZorFontCatalogue, AFakeCatalogueReplacesTheMachineFontsForItsLifetime) {
  // Taken before the override exists, to prove at the end that the machine's catalogue is back.
  const int machineCount = ZorFont::sGetFontCount();
  {
    // Faces are numbered in the order given: the outline face gets index 1, the bitmap face index
    // 2.
    ZorFontCatalogueOverride fake({ZorFontFace::Outline("Gothic Bold", "Gothic"),
                                   ZorFontFace::Bitmap("Fixed_Italic.font", 0, 1)});
    ASSERT_EQ(2, ZorFont::sGetFontCount());

    ZorString name, file;
    int kind = -1;
    EXPECT_EQ(S_OK, ZorFont::sGetFontGeneralInformation(1, name, kind, file));
    EXPECT_EQ("Gothic Bold", name);
    EXPECT_EQ(1, kind);
    EXPECT_EQ("Gothic", Other(1).family);

    EXPECT_EQ(S_OK, ZorFont::sGetFontGeneralInformation(2, name, kind, file));
    EXPECT_EQ("Fixed_Italic.font", name);
    EXPECT_EQ(0, kind);
    int bold = -1, italic = -1;
    EXPECT_EQ(S_OK, ZorFont::sGetFontStyle(2, bold, italic));
    EXPECT_EQ(0, bold);
    EXPECT_EQ(1, italic);
    {
      // Overrides nest. An empty catalogue is valid and gives count 0 rather than falling back to
      // the outer fake, whose two faces return when this block ends.
      ZorFontCatalogueOverride none({});
      EXPECT_EQ(0, ZorFont::sGetFontCount());
    }
    EXPECT_EQ(2, ZorFont::sGetFontCount());
  }
  EXPECT_EQ(machineCount, ZorFont::sGetFontCount());
}

// Style suffixes stand before the extension, bold ahead of italic, and a plain face gets none.
TEST(ZorFontCatalogue, BitmapNamesCarryTheirStyles) {
  EXPECT_EQ("Fixed.font", ZorFontFace::BitmapName("Fixed", 0, 0));
  EXPECT_EQ("Fixed_Bold.font", ZorFontFace::BitmapName("Fixed", 1, 0));
  EXPECT_EQ("Fixed_Italic.font", ZorFontFace::BitmapName("Fixed", 0, 1));
  EXPECT_EQ("Fixed_Bold_Italic.font", ZorFontFace::BitmapName("Fixed", 1, 1));
}

class ZorFontIndexes : public ::testing::TestWithParam<int> {};

TEST_P(ZorFontIndexes, AnIndexOutsideTheCatalogueIsReportedAndTouchesNothing) {
  // With two faces the valid indexes are 1 and 2, so 3 is the first one past the end and 0 the
  // nearest one below.
  ZorFontCatalogueOverride fake({ZorFontFace::Outline("A", "A"), ZorFontFace::Outline("B", "B")});
  ZorCheckCapture checks;
  // Recognisable presets: a refused query must leave each of them as it was.
  ZorString name = "kept", file = "kept";
  int kind = 7, bold = 7, italic = 7;
  EXPECT_EQ(E_INVALIDARG, ZorFont::sGetFontGeneralInformation(GetParam(), name, kind, file));
  EXPECT_EQ(E_INVALIDARG, ZorFont::sGetFontStyle(GetParam(), bold, italic));
  OtherInformation other = Other(GetParam());
  EXPECT_EQ(E_INVALIDARG, other.result);
  EXPECT_EQ("kept", name);
  EXPECT_EQ("kept", file);
  EXPECT_EQ(7, kind);
  EXPECT_EQ(7, bold);
  EXPECT_EQ(7, italic);
  EXPECT_EQ(-1, other.weight);
  // One report for each of the three queries, carrying the text of the condition that failed.
  // Rewording that condition in the code breaks this expectation.
  EXPECT_EQ(std::vector<std::string>(3, "iIndex >= 1 && iIndex <= ZorFont::sGetFontCount()"),
            checks.Texts());
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, ZorFontIndexes, ::testing::Values(-1, 0, 3, 1000));

}  // namespace

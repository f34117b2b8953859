/*
 * Checks the legend table pages against the setting repositories behind them: text given to a page
 * is stored as metres, and stored metres come back as text in the paper unit. The fixture
 * registers the dialog module, owns a drafting page and offers helpers that reach the repository
 * directly, so a test can write on one side and read on the other. The paper unit lives in
 * DraftingOptions and has to be set before a length whose conversion is being tested. Other tests
 * compare the recorded check texts after failed accesses, or walk the metadata that the class
 * dictionary holds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsLegendTableLayoutVID.h"
#include "ZorDrwLegendTableLayoutVID.h"
#include "ZorPavLegendTableLayoutVID.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"

namespace {

class ZorLegendTable : public ZorSettingsTest {
 protected:
  void SetUp() override {
    ZorSettingsTest::SetUp();
    ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  }
  ZorSysSettingRepository& Drafting() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  // A failed ASSERT in this helper or in Store leaves the helper alone; the calling test still
  // runs on.
  void SetUnit(int iCode) { ASSERT_EQ(1, Drafting().WriteAttr("DrwPaperLengthUnit", &iCode)); }
  double Stored(ZorSysSettingRepository& iRep, const char* iKey) {
    // No test stores -1, so a failed read cannot pass for an expected length.
    double value = -1;
    EXPECT_EQ(1, iRep.ReadAttr(iKey, &value));
    return value;
  }
  void Store(ZorSysSettingRepository& iRep, const char* iKey, double iValue) {
    ASSERT_EQ(1, iRep.WriteAttr(iKey, &iValue));
  }

  // Built with the fixture object, hence before SetUp runs, and by plain new rather than through
  // the class dictionary.
  ZorVar<ZorDrwLegendTableLayoutVID> page = ZorAdopt(new ZorDrwLegendTableLayoutVID);
};

// One stored length in metres and the exact text the page must give for it under a unit code.
struct UnitCase {
  int unitCode;
  double stored;
  const char* shown;
};

class ZorLegendTableUnits : public ZorLegendTable,
                            public ::testing::WithParamInterface<UnitCase> {};

// The length goes straight into the repository, so the getter's conversion is tested without the
// setter's.
TEST_P(ZorLegendTableUnits, LengthIsShownInPaperUnit) {
  SetUnit(GetParam().unitCode);
  Store(Drafting(), "DrwLegendTableTitleHeight", GetParam().stored);
  EXPECT_EQ(GetParam().shown, page->GetTitleHeight().Std());
}

// Codes 1, 2 and 4 multiply by 1000, code 3 by 100: 0.123 m gives 12.3. The text keeps six
// significant digits, so 0.1234567 m, which is 123.4567 mm, reads 123.457, and very small values
// turn to exponent form.
INSTANTIATE_TEST_SUITE_P(Cases, ZorLegendTableUnits,
                         ::testing::Values(UnitCase{1, 0.005, "5"}, UnitCase{2, 0.005, "5"},
                                           UnitCase{4, 0.005, "5"}, UnitCase{3, 0.123, "12.3"},
                                           UnitCase{5, 0.0254, "1"},
                                           UnitCase{1, 0.1234567, "123.457"},
                                           UnitCase{1, 1e-9, "1e-06"}));

TEST_F(ZorLegendTable, WritingTextStoresMetres) {
  SetUnit(1);
  page->SetLegendWidth("5");
  EXPECT_DOUBLE_EQ(0.005, Stored(Drafting(), "DrwLegendTableLegendWidth"));
  SetUnit(5);
  page->SetLegendWidth("1");
  // The inch factor is the stored decimal, so 1 inch is not exactly 0.0254 m.
  EXPECT_EQ(1.0 / 39.370078740157, Stored(Drafting(), "DrwLegendTableLegendWidth"));
  // The two differ by about 3e-16, too little to notice on the page but enough for an exact
  // comparison, which is why neither check here uses a tolerance.
  EXPECT_NE(0.0254, Stored(Drafting(), "DrwLegendTableLegendWidth"));
  // Text that is no number overwrites the inch stored just before with zero; the old value is not
  // kept.
  page->SetLegendWidth("abc");
  EXPECT_EQ(0.0, Stored(Drafting(), "DrwLegendTableLegendWidth"));
}

TEST_F(ZorLegendTable, AlignmentsAndFlagsAreStoredAsTheirTypes) {
  page->SetTitleAlignment(7);  // no range check: the flyout decides what is valid
  // The alignment is read back as unsigned int although the page's getter compares as a plain int.
  unsigned int code = 0;
  EXPECT_EQ(1, Drafting().ReadAttr("DrwLegendTableTitleAlignment", &code));
  EXPECT_EQ(7u, code);
  EXPECT_EQ(7, page->GetTitleAlignment());

  // Flags are normalised on writing: 5 here and 42 below are both stored as 1.
  page->SetImageHeight(5);
  page->SetTitleHeightNoOverload(42);
  int flag = -1;
  EXPECT_EQ(1, Drafting().ReadAttr("DrwLegendTableImageHeight", &flag));
  EXPECT_EQ(1, flag);
  EXPECT_EQ(1, Drafting().ReadAttr("DrwLegendTableTitleHeightNoOverload", &flag));
  EXPECT_EQ(1, flag);
  EXPECT_EQ(1, page->GetImageHeight());
  page->SetTitleHeightNoOverload(0);
  EXPECT_EQ(0, page->GetTitleHeightNoOverload());
}

TEST_F(ZorLegendTable, SettingKeysNameValueThenFlag) {
  // The caller owns the returned list, so each one is put in a unique_ptr. The comparison also
  // fixes the order of the two keys.
  std::unique_ptr<ZorListValZorString> keys(page->GetImageHeightSettingKeys());
  EXPECT_EQ(
      (ZorListValZorString{"DrwLegendTableImageHeight", "DrwLegendTableImageHeightNoOverload"}),
      *keys);
  keys.reset(page->GetTitleHeightSettingKeys());
  EXPECT_EQ(
      (ZorListValZorString{"DrwLegendTableTitleHeight", "DrwLegendTableTitleHeightNoOverload"}),
      *keys);
}

TEST_F(ZorLegendTable, FailedReadReportsKeyAndGivesNeutralValue) {
  // A repository that exists but does not hold the legend table options.
  struct Elsewhere : ZorDbsLegendTableLayoutVID {
    Elsewhere() : ZorDbsLegendTableLayoutVID("SketcherOptions") {}
  };
  ZorVar<Elsewhere> bare = ZorAdopt(new Elsewhere);
  // Drops whatever was recorded earlier, so that the list compared below holds just the three
  // failed reads.
  checks.Clear();
  EXPECT_EQ("", bare->GetTitleHeight().Std());
  EXPECT_EQ(0, bare->GetTitleAlignment());
  EXPECT_EQ(0, bare->GetImageHeightNoOverload());
  // The texts quote the checked expressions, local variable names included, and are compared in
  // call order. Renaming dVal or tmp in the page code would fail this test.
  EXPECT_EQ((std::vector<std::string>{
                "1==_pDbsSysRep->ReadAttr(\"DrwLegendTableTitleHeight\", &dVal)",
                "1==_pDbsSysRep->ReadAttr(\"DrwLegendTableTitleAlignment\", &tmp)",
                "1==_pDbsSysRep->ReadAttr(\"DrwLegendTableImageHeightNoOverload\", &tmp)"}),
            checks.Texts());
}

TEST_F(ZorLegendTable, DefaultConstructedReportsEveryAccess) {
  ZorVar<ZorDbsLegendTableLayoutVID> bare = ZorAdopt(new ZorDbsLegendTableLayoutVID);
  checks.Clear();
  EXPECT_EQ("", bare->GetHeadersHeight().Std());
  bare->SetHeadersHeight("5");
  EXPECT_EQ(0, bare->GetLegendAlignment());
  EXPECT_EQ(0, bare->GetLegendWidthNoOverload());
  // Four accesses, the setter among them, leave one identical text each: without a repository the
  // check stops at the pointer and no key is named.
  EXPECT_EQ((std::vector<std::string>(4, "_pDbsSysRep")), checks.Texts());
  EXPECT_EQ(nullptr, bare->GetSettingRepository());
}

TEST_F(ZorLegendTable, PavVariantUsesItsRepositoryButDraftingUnit) {
  ZorVar<ZorPavLegendTableLayoutVID> pav = ZorAdopt(new ZorPavLegendTableLayoutVID);
  ZorSysSettingRepository& tools = *ZorSysSettingRepository::GetRepository("ZorPavToolsOptions");
  // Code 3 is centimetres and is written to DraftingOptions, while the length goes to the other
  // repository: "2" becomes 0.02 m there.
  SetUnit(3);
  pav->SetTitleHeight("2");
  EXPECT_DOUBLE_EQ(0.02, Stored(tools, "DrwLegendTableTitleHeight"));
  EXPECT_NE(0.02, Stored(Drafting(), "DrwLegendTableTitleHeight"));
  EXPECT_EQ(ZorSettingRepository::GetRepository("ZorPavToolsOptions"), pav->GetSettingRepository());
  EXPECT_STREQ("ZorDbsLegendTableLayoutVID", pav->GetResourceFilename(0));
  EXPECT_STREQ("ZorDbsLegendTableLayoutVID", page->GetResourceFilename(0));
  EXPECT_STREQ("ZorVidCtlTweakerint", page->GetResourceFilename(1));
}

// Both pages exist before the write, and the second is not refreshed, so its getter must read the
// repository at the time of the call. No unit needs setting, as the same one applies in both
// directions.
TEST_F(ZorLegendTable, ComponentsShareTheRepositoryAtOnce) {
  ZorVar<ZorDrwLegendTableLayoutVID> other = ZorAdopt(new ZorDrwLegendTableLayoutVID);
  page->SetTotalCountWidth("12");
  EXPECT_EQ("12", other->GetTotalCountWidth().Std());
}

TEST_F(ZorLegendTable, StyleIsStdOfItsOwnSheet) {
  EXPECT_STREQ("ZorDbsLegendTableLayoutVID.sypstyle", page->GetStyleSheet());
  EXPECT_STREQ("Std", page->GetStyleName());
}

TEST_F(ZorLegendTable, PropertiesByNameReachTheAccessorsWithoutAnnouncing) {
  ZorBaseUnknown_var created =
      ZorAdopt(ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID"));
  ASSERT_TRUE(created);
  ZorSYPIntrospectableAdapter* adapter = created->GetIntrospectableAdapter();
  ASSERT_NE(nullptr, adapter);
  int announced = 0;
  // Counts announcements; both writes below succeed and the count must still be 0.
  adapter->AddPropertyListener([&](ZorBaseUnknown&, const char*) { ++announced; });
  SetUnit(1);
  EXPECT_EQ(S_OK, adapter->SetPropertyValue("TitleHeight", ZorUnicodeString("8")));
  EXPECT_EQ(S_OK, adapter->SetPropertyValue("ImageHeight", 1));
  EXPECT_EQ(0, announced);
  ZorSYPValue value;
  EXPECT_EQ(S_OK, adapter->GetPropertyValue("TitleHeight", value));
  EXPECT_EQ("8", value.ToUnicodeString().Std());
  EXPECT_EQ(S_OK, adapter->GetPropertyValue("ReportedItemsHeightSettingKeys", value));
  // One key for the value and one for its no-overload flag.
  EXPECT_EQ(2, value.ToStringList().Size());
  EXPECT_EQ(S_OK, adapter->GetPropertyValue("SettingRepository", value));
  EXPECT_EQ(ZorSettingRepository::GetRepository("DraftingOptions"), value.ToObject());
}

// Walks the introspection table of the component: names, types, bool markers and access, in
// declaration order.
TEST_F(ZorLegendTable, IntrospectionTableIsComplete) {
  const ZorMetaClass* meta =
      ZorClassDictionary::Instance().FindMetaClass("ZorDbsLegendTableLayoutVID");
  ASSERT_NE(nullptr, meta);
  EXPECT_STREQ("ZorVidCtlTweakerint", meta->BaseName());
  EXPECT_STREQ("DraftingBaseSettings", meta->Framework());
  const auto& props = meta->OwnProperties();
  // The repository, the key lists, the flags and codes, the lengths and the unit they are in.
  ASSERT_EQ(1u + 13u + 19u + 7u + 1u, props.size());
  EXPECT_EQ("SettingRepository", props[0].name);
  EXPECT_TRUE(props[0].IsReadOnly());
  int lists = 0, ints = 0, bools = 0, texts = 0;
  for (const ZorSYPPropertyInfo& p : props) {
    if (p.typeName == "ZorListOfZorString") {
      ++lists;
      EXPECT_TRUE(p.IsReadOnly()) << p.name;
      // The suffix must end the name: TitleHeightSettingKeys has 22 characters and the 11 of
      // SettingKeys start at 11.
      EXPECT_EQ(p.name.size() - std::strlen("SettingKeys"), p.name.find("SettingKeys")) << p.name;
    } else if (p.typeName == "int") {
      ++ints;
      EXPECT_FALSE(p.IsReadOnly()) << p.name;
      // ImageHeight is an on/off option without a length, so it counts as a flag despite its name.
      bool flagLike = p.name.find("NoOverload") != std::string::npos || p.name == "ImageHeight";
      EXPECT_EQ(flagLike, p.isBool) << p.name;
      bools += p.isBool;
    } else if (p.typeName == "ZorUnicodeString" && p.name == "LengthUnitText") {
      EXPECT_TRUE(p.IsReadOnly());
      // The index comes from the element's address, so p has to stay a reference into props; a
      // copy would make the subtraction meaningless.
      EXPECT_EQ(props.size() - 1, static_cast<size_t>(&p - props.data())) << "declared last";
    } else if (p.typeName == "ZorUnicodeString") {
      ++texts;
      EXPECT_FALSE(p.IsReadOnly()) << p.name;
    }
  }
  EXPECT_EQ(13, lists);
  // 13 no-overload flags, ImageHeight and 5 alignments make 19; without the alignments, 14 are
  // marked bool.
  EXPECT_EQ(19, ints);
  EXPECT_EQ(14, bools);
  EXPECT_EQ(7, texts);
  EXPECT_TRUE(meta->OwnEvents().empty());
  EXPECT_TRUE(meta->OwnHandlers().empty());

  // The variants declare no properties of their own, yet a lookup by name must still find those of
  // their base.
  for (const char* variant : {"ZorPavLegendTableLayoutVID", "ZorDrwLegendTableLayoutVID"}) {
    const ZorMetaClass* v = ZorClassDictionary::Instance().FindMetaClass(variant);
    ASSERT_NE(nullptr, v) << variant;
    EXPECT_STREQ("ZorDbsLegendTableLayoutVID", v->BaseName());
    EXPECT_TRUE(v->OwnProperties().empty());
    EXPECT_NE(nullptr, v->FindProperty("TitleHeightNoOverload"));
  }
}

}  // namespace

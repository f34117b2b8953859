// The adapter's option table: every on/off, mode and per-scale option, through its getter and
// setter, against the repository it lives in.

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ZorSketcherAdapterFixture.h"

namespace {

using Adapter = Zor2DBaseSketcherSettingsAdapt;

// ================================================================================================
// single-value options
// ================================================================================================

struct IntOption {
  // Becomes the suffix of the generated test names, so it has to be unique in the table and use
  // only letters, digits and underscores.
  const char* name;
  bool inShared;         // _pSettRep, else _pSpecificSettRep
  const char* key;       // as stored
  // Not looked up anywhere: it is spliced into the expected report texts, which quote the
  // adapter's own expression rather than the stored key.
  const char* keyConst;  // as the reports name it
  int defaultValue;
  // Held as a function, so the name is fetched when a test compares it with what the listener
  // counted.
  const char* (*notification)();
  // The setter tests walk these pairs in order on one adapter, so a pair's result must not depend
  // on what an earlier pair left stored.
  std::vector<std::pair<int, int>> stores;  // setter argument -> value stored
  // Pointers to members of the base adapter; the fixture applies them to its concrete subclass
  // object.
  int (Adapter::*get)();
  void (Adapter::*set)(int, int);
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be described by the raw bytes of the row instead of its
// name.
void PrintTo(const IntOption& iCase, std::ostream* os) {
  *os << iCase.name;
}

// Anything but zero is stored as 1, negatives included: 5 and -2 both end up as 1.
const std::vector<std::pair<int, int>> kOnOff = {{0, 0}, {1, 1}, {5, 1}, {-2, 1}};
// Modes 0, 1 and 2 are kept. Others fall back to 1 and are not clamped to the nearest mode: 3
// gives 1 rather than 2, and -1 gives 1 rather than 0.
const std::vector<std::pair<int, int>> kDragModes = {{0, 0}, {1, 1}, {2, 2},
                                                     {3, 1}, {7, 1}, {-1, 1}};

// One row runs through every TEST_P of ZorSketcherIntOption, so adding an option means adding a
// row here. The rows copy kOnOff and kDragModes during static initialisation, which is why those
// two must stay defined above the table in this file.
const IntOption kIntOptions[] = {
    {"GridVisuMode", false, "Drw_settings_GridDisplay", "mstrGridDisplay", 1,
     &ZorSketcherSettings::GridModification, kOnOff, &Adapter::GetGridVisuMode,
     &Adapter::SetGridVisuMode},
    {"GridSnapMode", false, "Drw_settings_GridSnapPt", "mstrGridSnapPt", 1,
     &ZorSketcherSettings::SnapModification, kOnOff, &Adapter::GetGridSnapMode,
     &Adapter::SetGridSnapMode},
    {"DiagElts", false, "Drw_settings_DiagElts", "mstrDiagElts", 1,
     &ZorSketcherSettings::GeomUIModification, kOnOff, &Adapter::GetDiagElts,
     &Adapter::SetDiagElts},
    {"CreateCenter", true, "Drw_settings_CreateCenter", "mstrCreateCenter", 1,
     &ZorSketcherSettings::GeomUIModification, kOnOff, &Adapter::GetCreateCenter,
     &Adapter::SetCreateCenter},
    {"PosSupports", true, "Drw_settings_CpltPosSupport", "mstrCpltPosSupport", 1,
     &ZorSketcherSettings::CpltModification, kOnOff, &Adapter::GetPosSupports,
     &Adapter::SetPosSupports},
    {"PosHorVertTo", true, "Drw_settings_CpltPosHorVertTo", "mstrCpltPosHorVertTo", 1,
     &ZorSketcherSettings::CpltModification, kOnOff, &Adapter::GetPosHorVertTo,
     &Adapter::SetPosHorVertTo},
    {"DirHorVert", true, "Drw_settings_CpltDirHorVert", "mstrCpltDirHorVert", 1,
     &ZorSketcherSettings::CpltModification, kOnOff, &Adapter::GetDirHorVert,
     &Adapter::SetDirHorVert},
    {"DirParaPerpTan", true, "Drw_settings_CpltDirParPerpTan", "mstrCpltDirParPerpTan", 1,
     &ZorSketcherSettings::CpltModification, kOnOff, &Adapter::GetDirParaPerpTan,
     &Adapter::SetDirParaPerpTan},
    {"CreateConstraint", true, "CstCreation", "mstrCstCreation", 0,
     &ZorSketcherSettings::CpltModification, kOnOff, &Adapter::GetCreateConstraint,
     &Adapter::SetCreateConstraint},
    {"DragWithEndPts", true, "Drw_settings_DragWithEndPts", "mstrDragWithEndPts", 1,
     &ZorSketcherSettings::GeomUIModification, kOnOff, &Adapter::GetDragWithEndPts,
     &Adapter::SetDragWithEndPts},
    {"DragMode", true, "Drw_settings_DragModeR14", "mstrDragMode", 1,
     &ZorSketcherSettings::GeomUIModification, kDragModes, &Adapter::GetDragMode,
     &Adapter::SetDragMode},
    {"DragElts", true, "Drw_settings_DragElts", "mstrDragElts", 1,
     &ZorSketcherSettings::GeomUIModification, kOnOff, &Adapter::GetDragElts,
     &Adapter::SetDragElts},
    {"ShowPosition", true, "Drw_settings_ShowPosition", "mstrShowPosition", 0,
     &ZorSketcherSettings::CpltModification, kOnOff, &Adapter::GetShowPosition,
     &Adapter::SetShowPosition},
};

// The parameter comes in through WithParamInterface because the base fixture is already a
// GoogleTest test. Deriving from TestWithParam instead would bring in a second Test base and make
// its members ambiguous.
class ZorSketcherIntOption : public ZorSketcherAdapterTest,
                             public ::testing::WithParamInterface<IntOption> {
 protected:
  const IntOption& Option() const { return GetParam(); }
  // The repository the option should live in, taken from the table and not from the adapter. It
  // therefore still points to the right place after a test has reassigned the adapter's
  // repositories.
  ZorSysSettingRepository* Home() const { return Option().inShared ? shared : specific; }
  std::string RepName() const { return Option().inShared ? "_pSettRep" : "_pSpecificSettRep"; }
  // The parentheses around the member access are required, since a call binds tighter than the ->*
  // operator.
  int Get() { return (adapter.Get()->*Option().get)(); }
  void Set(int iValue, int iNotify) { (adapter.Get()->*Option().set)(iValue, iNotify); }
  // Reads past the adapter, so that a setter and getter sharing the same mistake cannot confirm
  // each other. The -99 is a value no row stores: if the read delivers nothing, it shows up in the
  // comparison.
  int Stored() {
    int value = -99;
    EXPECT_EQ(1, Home()->ReadAttr(Option().key, &value));
    return value;
  }
  // For DragElts this yields 1==_pSettRep->ReadAttr(mstrDragElts, &val). The comparison is on the
  // whole text, so the spacing and the name val count too.
  std::string ReadText() const {
    return "1==" + RepName() + "->ReadAttr(" + Option().keyConst + ", &val)";
  }
  std::string WriteText() const {
    return "1==" + RepName() + "->WriteAttr(" + Option().keyConst + ", &val)";
  }
  // Creation is read only once a completion option answers: the first of them is read before.
  std::vector<std::string> ReportsOfRead(const std::string& iText) const {
    // Only the creation getter produces two reports. With no repository both are _pSettRep; with a
    // failed read the first names mstrCpltPosSupport and the second the creation key. There are no
    // more than two because the failed first completion option still answers its default of 1, so
    // the remaining ones need not be read.
    if (Option().get != &Adapter::GetCreateConstraint) return {iText};
    const std::string first =
        iText == RepName() ? iText : "1==_pSettRep->ReadAttr(mstrCpltPosSupport, &val)";
    return {first, iText};
  }
};

// An option nobody has written counts as a normal read, hence the default without a report.
// Compare ReadDeliveringNothingGivesDefaultWithReport, where the same default comes with one.
TEST_P(ZorSketcherIntOption, UnwrittenOptionHasItsDefault) {
  EXPECT_EQ(Option().defaultValue, Get());
  EXPECT_TRUE(checks.Texts().empty());
}

// Normalising happens in the setter alone. A 9 put straight into the repository comes back as 9
// even for an on/off option, so callers of the getters should test for non-zero rather than
// compare with 1.
TEST_P(ZorSketcherIntOption, GetterReturnsWhatIsStoredUnchanged) {
  for (int raw : {0, 1, 2, 9}) {
    ASSERT_EQ(1, Home()->WriteAttr(Option().key, &raw));
    EXPECT_EQ(raw, Get()) << raw;
  }
  EXPECT_TRUE(checks.Texts().empty());
}

// Both views are checked after each call: the repository must hold the normalised value at once,
// and the getter must agree with it. The zero flag has to keep the whole series silent.
TEST_P(ZorSketcherIntOption, SetterNormalisesAndWritesThrough) {
  for (const auto& [argument, stored] : Option().stores) {
    Set(argument, 0);
    EXPECT_EQ(stored, Stored()) << argument;
    EXPECT_EQ(stored, Get()) << argument;
  }
  EXPECT_EQ(0, heard->Total());
  EXPECT_TRUE(checks.Texts().empty());
}

// OnlyOnce also fails if some other notification goes out alongside the expected one. The listener
// is cleared between the two calls because its counts add up.
TEST_P(ZorSketcherIntOption, NotifyFlagSendsTheOptionsNotificationOnce) {
  Set(0, 1);
  EXPECT_TRUE(heard->OnlyOnce(Option().notification()));
  heard->Clear();
  Set(1, 7);  // any non-zero flag
  EXPECT_TRUE(heard->OnlyOnce(Option().notification()));
  // The size is asserted first, since the lines below index the first element. The adapter itself
  // is the publisher, and the notification pointer that listeners receive is null.
  ASSERT_EQ(1u, heard->publishers.size());
  EXPECT_EQ(adapter.Get(), heard->publishers[0]);
  EXPECT_EQ(nullptr, heard->notifications[0]);
}

// Both pointers are nulled so the same body serves rows of either repository. The setter is called
// with its notify flag set, to show that it gives up before notifying when it has nowhere to
// write.
TEST_P(ZorSketcherIntOption, MissingRepositoryIsReportedAndGivesDefault) {
  adapter->Assign(nullptr, nullptr);
  EXPECT_EQ(Option().defaultValue, Get());
  EXPECT_EQ(ReportsOfRead(RepName()), checks.Texts());
  checks.Clear();
  Set(0, 1);
  EXPECT_EQ(std::vector<std::string>{RepName()}, checks.Texts());
  EXPECT_EQ(0, heard->Total());
}

// The repository is present here but does not know the key, so the report names the failed read
// instead of the missing pointer.
TEST_P(ZorSketcherIntOption, ReadDeliveringNothingGivesDefaultWithReport) {
  SwapRepositories({Option().key});
  EXPECT_EQ(Option().defaultValue, Get());
  EXPECT_EQ(ReportsOfRead(ReadText()), checks.Texts());
}

TEST_P(ZorSketcherIntOption, FailedWriteIsReportedLeavesValueAndNotifiesNobody) {
  LockAsAdministrator(Option().inShared ? kSharedName : kSpecificName, {Option().key});
  const int before = Stored();
  // Picks a value that differs from the stored one: 1 before means writing 0, and 0 before means
  // writing 1. Writing the same value would leave the check for an unchanged option passing even
  // if the lock had no effect.
  Set(before ? 0 : 1, 1);
  EXPECT_EQ(std::vector<std::string>{WriteText()}, checks.Texts());
  EXPECT_EQ(before, Stored());
  EXPECT_EQ(0, heard->Total());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorSketcherIntOption, ::testing::ValuesIn(kIntOptions),
                         [](const ::testing::TestParamInfo<IntOption>& iInfo) {
                           // Gives readable names such as
                           // Table/ZorSketcherIntOption.UnwrittenOptionHasItsDefault/GridVisuMode
                           // in place of a running index.
                           return std::string(iInfo.param.name);
                         });

// The texts of the failed accesses, as the adapter's users know them.
TEST_F(ZorSketcherAdapterTest, ReportTextsOfFailedAccess) {
  // The expected texts here are spelled out in full, so a slip in the helpers that assemble them
  // for the table tests cannot go unnoticed.
  SwapRepositories({"Drw_settings_DragElts", "Drw_settings_GridPrimarySpacing"});
  adapter->GetDragElts();
  EXPECT_EQ(std::vector<std::string>{"1==_pSettRep->ReadAttr(mstrDragElts, &val)"}, checks.Texts());

  adapter->Assign(nullptr, nullptr);
  checks.Clear();
  adapter->GetDragElts();
  // One getter per repository; the reports are expected in the order of the calls.
  adapter->GetGridVisuMode();
  EXPECT_EQ((std::vector<std::string>{"_pSettRep", "_pSpecificSettRep"}), checks.Texts());
}

// Per-scale setters write a local array, so the report quotes gridSpacingH where a single-value
// option would show val. The notify flag is set, yet a failed write must stay unannounced.
TEST_F(ZorSketcherAdapterTest, SpacingWriteFailureReportText) {
  LockAsAdministrator(kSpecificName, {"Drw_settings_GridPrimarySpacing"});
  adapter->SetGridPrimSpac(25.0, 1, ZorCkeScaleNormal);
  EXPECT_EQ(
      std::vector<std::string>{
          "1==_pSpecificSettRep->WriteAttr(mstrGridHPrSpacing, &gridSpacingH)"},
      checks.Texts());
  EXPECT_EQ(0, heard->Total());
}

// What separates this option from the on/off ones is that 2 survives; they would store it as 1.
TEST_F(ZorSketcherAdapterTest, DragModeKeepsTwoAndResetsOthersToOne) {
  const std::pair<int, int> cases[] = {{2, 2}, {7, 1}, {-1, 1}};
  for (const auto& [mode, stored] : cases) {
    adapter->SetDragMode(mode, 0);
    int value = -99;
    ASSERT_EQ(1, shared->ReadAttr("Drw_settings_DragModeR14", &value));
    EXPECT_EQ(stored, value) << mode;
  }
}

// ================================================================================================
// per-scale options
// ================================================================================================

struct ScaleOption {
  const char* name;
  const char* key;
  const char* writeText;  // the report of a failed write
  bool isDouble;
  // Indexed like kScales, not by the numeric scale: entry 0 belongs to scale 1.
  double defaults[5];  // per scale, when the read delivers nothing
  // One value for all scales, because without a repository the getter does not distinguish them.
  double withoutRepository;
  double sample[5];                               // five stored values, one per scale
  // The replacement for an unusable argument is the same at every scale: -5.0 at the large scale
  // stores 100.0, not that scale's default of 10000.0. Position matters as well: the first pair
  // serves the notification and unwritten-option tests, and the last serves the failed write, so
  // it should differ from the default of scale 1.
  std::vector<std::pair<double, double>> stores;  // setter argument -> value stored
  // Plain function pointers, filled by lambdas that capture nothing. They let int and double
  // options share one table; the small integers used here pass through double exactly.
  double (*get)(Adapter&, ZorCkeScale);
  void (*set)(Adapter&, double, int, ZorCkeScale);
};

void PrintTo(const ScaleOption& iCase, std::ostream* os) {
  *os << iCase.name;
}

// In kScales order, so index 3 is the small scale with 1.0.
const double kSpacingDefaults[5] = {100.0, 10000.0, 1000000.0, 1.0, 0.01};

// NAN is listed beside zero and negatives because a check for value <= 0 is false for it and would
// let it through. The 1e-6 row shows that a tiny positive spacing is kept as it is, so there is no
// lower limit above it.
const ScaleOption kScaleOptions[] = {
    {"GridPrimSpac",
     "Drw_settings_GridPrimarySpacing",
     "1==_pSpecificSettRep->WriteAttr(mstrGridHPrSpacing, &gridSpacingH)",
     true,
     {100.0, 10000.0, 1000000.0, 1.0, 0.01},
     100.0,
     {1.5, 2.5, 3.5, 4.5, 5.5},
     {{-5.0, 100.0}, {0.0, 100.0}, {NAN, 100.0}, {2.5, 2.5}, {1e-6, 1e-6}},
     [](Adapter& a, ZorCkeScale s) { return a.GetGridPrimSpac(s); },
     [](Adapter& a, double v, int n, ZorCkeScale s) { a.SetGridPrimSpac(v, n, s); }},
    {"GridVPrimSpac",
     "Drw_settings_GridVPrimarySpacing",
     "1==_pSpecificSettRep->WriteAttr(mstrGridVPrSpacing, &gridSpacingV)",
     true,
     {100.0, 10000.0, 1000000.0, 1.0, 0.01},
     100.0,
     {0.5, 20.0, 300.0, 4000.0, 0.25},
     {{-5.0, 100.0}, {0.0, 100.0}, {NAN, 100.0}, {2.5, 2.5}},
     [](Adapter& a, ZorCkeScale s) { return a.GetGridVPrimSpac(s); },
     [](Adapter& a, double v, int n, ZorCkeScale s) { a.SetGridVPrimSpac(v, n, s); }},
    {"GridSecStep",
     "Drw_settings_GridSecondaryStep",
     "1==_pSpecificSettRep->WriteAttr(mstrGridHSecStep, &gridStepH)",
     false,
     {10, 10, 10, 10, 10},
     10,
     {11, 12, 13, 14, 15},
     {{0, 10}, {-3, 10}, {4, 4}, {1, 1}},
     [](Adapter& a, ZorCkeScale s) { return double(a.GetGridSecStep(s)); },
     [](Adapter& a, double v, int n, ZorCkeScale s) { a.SetGridSecStep(int(v), n, s); }},
    {"GridVSecStep",
     "Drw_settings_GridVSecondaryStep",
     "1==_pSpecificSettRep->WriteAttr(mstrGridVSecStep, &gridStepV)",
     false,
     {10, 10, 10, 10, 10},
     10,
     {2, 3, 4, 5, 6},
     {{0, 10}, {-3, 10}, {4, 4}},
     [](Adapter& a, ZorCkeScale s) { return double(a.GetGridVSecStep(s)); },
     [](Adapter& a, double v, int n, ZorCkeScale s) { a.SetGridVSecStep(int(v), n, s); }},
    // Stored as 0 or 1, yet 10 (allowed, for a caller testing truth) until written; 0 without
    // a repository.
    {"AllowDistortions",
     "Drw_settings_AllowDistortions",
     "1==_pSpecificSettRep->WriteAttr(mstrAllowDistortions, &allowDistortions)",
     false,
     {10, 10, 10, 10, 10},
     0,
     {1, 0, 0, 1, 0},
     {{7, 1}, {-1, 1}, {0, 0}, {1, 1}},
     [](Adapter& a, ZorCkeScale s) { return double(a.GetAllowDistortions(s)); },
     [](Adapter& a, double v, int n, ZorCkeScale s) { a.SetAllowDistortions(int(v), n, s); }},
};

// In storage order: entry i of a stored array belongs to kScales[i]. The tests rely on this when
// they pair the two by index.
const ZorCkeScale kScales[] = {ZorCkeScaleNormal, ZorCkeScaleLarge, ZorCkeScaleExtraLarge,
                               ZorCkeScaleSmall, ZorCkeScaleExtraSmall};
// Outside 1 to 5: each takes the entry of scale 1.
const int kOutOfRangeScales[] = {0, 6, 7, -1, 1000};

// Works on the specific repository throughout, since all per-scale options live there.
class ZorSketcherScaleOption : public ZorSketcherAdapterTest,
                               public ::testing::WithParamInterface<ScaleOption> {
 protected:
  const ScaleOption& Option() const { return GetParam(); }
  // Takes a plain int so that tests can also pass scales for which the enumeration has no name.
  double Get(int iScale) { return Option().get(*adapter, static_cast<ZorCkeScale>(iScale)); }
  void Set(double iValue, int iNotify, int iScale) {
    Option().set(*adapter, iValue, iNotify, static_cast<ZorCkeScale>(iScale));
  }

  // Writes as many entries as it is given, so a test can store fewer than five. The values are
  // converted first when the option holds integers. The result is 1 for a successful write however
  // many entries went in, unlike ReadAttr, which returns the number of values read.
  int WriteRaw(const std::vector<double>& iValues) {
    const int n = static_cast<int>(iValues.size());
    if (Option().isDouble) return specific->WriteAttr(Option().key, iValues.data(), n);
    std::vector<int> ints(iValues.begin(), iValues.end());
    return specific->WriteAttr(Option().key, ints.data(), n);
  }
  // The stored values, as many as the repository holds (up to 5).
  std::vector<double> ReadRaw() {
    // ReadAttr is told the capacity of 5 and returns how many values it delivered, so the loop
    // copies only those. A read that delivers nothing gives an empty vector rather than five
    // zeros.
    double doubles[5] = {};
    int ints[5] = {};
    const int n = Option().isDouble ? specific->ReadAttr(Option().key, doubles, 5)
                                    : specific->ReadAttr(Option().key, ints, 5);
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(Option().isDouble ? doubles[i] : ints[i]);
    return values;
  }
};

// For GridPrimSpac the large scale must give 2.5, while scale 7 falls back to the first entry,
// 1.5.
TEST_P(ZorSketcherScaleOption, EachScaleReadsItsOwnEntry) {
  const std::vector<double> stored(Option().sample, Option().sample + 5);
  ASSERT_EQ(1, WriteRaw(stored));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stored[i], Get(kScales[i])) << "scale " << kScales[i];
  for (int scale : kOutOfRangeScales) EXPECT_EQ(stored[0], Get(scale)) << "scale " << scale;
  EXPECT_TRUE(checks.Texts().empty());
}

// For the spacings this tells the scales apart, from 0.01 to 1000000.0; the other options have the
// same default at all five.
TEST_P(ZorSketcherScaleOption, UnwrittenOptionHasPerScaleDefaults) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Option().defaults[i], Get(kScales[i])) << kScales[i];
  EXPECT_TRUE(checks.Texts().empty());
}

// The read's result is not tested: a read that delivers nothing leaves every default in place
// and says nothing.
TEST_P(ZorSketcherScaleOption, ReadDeliveringNothingLeavesDefaultsSilently) {
  // The single-value options report this same situation; here the list of reports must stay empty.
  SwapRepositories({Option().key});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Option().defaults[i], Get(kScales[i])) << kScales[i];
  for (int scale : kOutOfRangeScales) EXPECT_EQ(Option().defaults[0], Get(scale)) << scale;
  EXPECT_TRUE(checks.Texts().empty());
}

// With a lone 1 stored, GridPrimSpac gives 1 at the normal scale but still 10000.0 at the large
// one. The getter therefore needs its defaults in place before it reads over them.
TEST_P(ZorSketcherScaleOption, ShortReadFillsOnlyWhatWasStored) {
  ASSERT_EQ(1, WriteRaw({1}));
  EXPECT_EQ(1, Get(ZorCkeScaleNormal));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Option().defaults[i], Get(kScales[i])) << kScales[i];
}

// Only the specific repository is removed. The extra large spacing is then 100.0 and not
// 1000000.0, which tells this path from a read that delivers nothing. Four getter calls make four
// identical reports.
TEST_P(ZorSketcherScaleOption, MissingRepositoryIsReportedAndGivesFixedDefault) {
  adapter->Assign(shared, nullptr);
  for (int scale : {1, 3, 5, 7}) EXPECT_EQ(Option().withoutRepository, Get(scale)) << scale;
  EXPECT_EQ(std::vector<std::string>(4, "_pSpecificSettRep"), checks.Texts());
  checks.Clear();
  Set(Option().stores[0].first, 1, ZorCkeScaleNormal);
  EXPECT_EQ(std::vector<std::string>{"_pSpecificSettRep"}, checks.Texts());
  EXPECT_EQ(0, heard->Total());
}

// A setter changes only the entry of its scale (scale 1 for a scale out of range) and keeps the
// other scales; normalisation replaces what cannot be used.
TEST_P(ZorSketcherScaleOption, SetterChangesOnlyItsScale) {
  for (const auto& [argument, stored] : Option().stores) {
    for (int scale : {1, 3, 5, 9}) {
      const std::vector<double> sample(Option().sample, Option().sample + 5);
      // Written afresh in each round, so that an entry changed by the previous round cannot hide a
      // setter that touched the wrong one.
      ASSERT_EQ(1, WriteRaw(sample));
      Set(argument, 0, scale);
      std::vector<double> expected = sample;
      // Scale 3 maps to index 2, and scale 9 to index 0. For GridPrimSpac, -5.0 at scale 3 must
      // leave 1.5, 2.5, 100.0, 4.5, 5.5.
      expected[scale >= 1 && scale <= 5 ? scale - 1 : 0] = stored;
      EXPECT_EQ(expected, ReadRaw()) << argument << " at scale " << scale;
    }
  }
  EXPECT_EQ(0, heard->Total());
  EXPECT_TRUE(checks.Texts().empty());
}

// The setter must carry the defaults of the other scales along when it writes. For GridPrimSpac,
// -5.0 at the large scale makes that entry 100.0, while extra large still answers 1000000.0.
TEST_P(ZorSketcherScaleOption, SetterOnUnwrittenOptionKeepsOtherScalesDefaults) {
  Set(Option().stores[0].first, 0, ZorCkeScaleLarge);
  for (int i = 0; i < 5; ++i) {
    double expected =
        kScales[i] == ZorCkeScaleLarge ? Option().stores[0].second : Option().defaults[i];
    EXPECT_EQ(expected, Get(kScales[i])) << kScales[i];
  }
}

// All per-scale options share the grid notification, AllowDistortions included, so the table has
// no column for it.
TEST_P(ZorSketcherScaleOption, NotifyFlagSendsTheGridNotificationOnce) {
  Set(Option().stores[0].first, 1, ZorCkeScaleLarge);
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::GridModification()));
}

TEST_P(ZorSketcherScaleOption, FailedWriteIsReportedLeavesValueAndNotifiesNobody) {
  LockAsAdministrator(kSpecificName, {Option().key});
  const std::vector<double> before = ReadRaw();
  // The last pair of a row holds a usable value unlike the default, for example 1e-6 against
  // 100.0, so a write that got through would show in the stored values.
  Set(Option().stores.back().first, 1, ZorCkeScaleNormal);
  EXPECT_EQ(std::vector<std::string>{Option().writeText}, checks.Texts());
  EXPECT_EQ(before, ReadRaw());
  EXPECT_EQ(0, heard->Total());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorSketcherScaleOption, ::testing::ValuesIn(kScaleOptions),
                         [](const ::testing::TestParamInfo<ScaleOption>& iInfo) {
                           return std::string(iInfo.param.name);
                         });

// Literal values for the rule the table tests check by index: a known scale gets its own default,
// and scale 7 gets that of scale 1.
TEST_F(ZorSketcherAdapterTest, SpacingDefaultsByScaleAndOutOfRangeScale) {
  SwapRepositories({"Drw_settings_GridPrimarySpacing"});
  EXPECT_EQ(1000000.0, adapter->GetGridPrimSpac(ZorCkeScaleExtraLarge));
  EXPECT_EQ(100.0, adapter->GetGridPrimSpac(static_cast<ZorCkeScale>(7)));
  EXPECT_EQ(kSpacingDefaults[3], adapter->GetGridVPrimSpac(ZorCkeScaleSmall));
}

TEST_F(ZorSketcherAdapterTest, NegativeSpacingStoresDefaultAndNotifies) {
  adapter->SetGridPrimSpac(-5.0, 1, ZorCkeScaleLarge);
  double value = 0;
  ASSERT_EQ(1, specific->ReadAttr("Drw_settings_GridPrimarySpacing", &value));
  EXPECT_EQ(100.0, value);
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::GridModification()));

  // The second half covers the integer counterpart with the notify flag at zero: a step of 0 is
  // replaced by 10, and nobody is told.
  heard->Clear();
  adapter->SetGridSecStep(0, 0, ZorCkeScaleLarge);
  int step = 0;
  ASSERT_EQ(1, specific->ReadAttr("Drw_settings_GridSecondaryStep", &step));
  EXPECT_EQ(10, step);
  EXPECT_EQ(0, heard->Total());
}

// The extra large and small scales are chosen because a per-scale spacing default would differ
// from the fixed 100.0 at extra large. AllowDistortions answers 0 here, though it answers 10 when
// the repository exists and the option is unwritten.
TEST_F(ZorSketcherAdapterTest, WithoutSpecificRepositoryGridAnswersFixedDefaults) {
  adapter->Assign(shared, nullptr);
  EXPECT_EQ(100.0, adapter->GetGridPrimSpac(ZorCkeScaleExtraLarge));
  EXPECT_EQ(10, adapter->GetGridSecStep(ZorCkeScaleSmall));
  EXPECT_EQ(0, adapter->GetAllowDistortions(ZorCkeScaleNormal));
}

}  // namespace

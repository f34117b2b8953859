// The adapter's colours: the two shared colours, the diagnostic colours by kind, the subclass's
// default colour and its packing as 0xRRGGBB.

#include <ostream>
#include <string>
#include <vector>

#include "ZorSketcherAdapterFixture.h"

namespace {

using Adapter = Zor2DBaseSketcherSettingsAdapt;

// Groups the three components so that a colour can be compared and printed as one value.
struct Rgb {
  unsigned int red, green, blue;
  bool operator==(const Rgb& i) const { return red == i.red && green == i.green && blue == i.blue; }
};

void PrintTo(const Rgb& iColor, std::ostream* os) {
  *os << "(" << iColor.red << ", " << iColor.green << ", " << iColor.blue << ")";
}

// Three different values above 255: an output that nobody wrote is recognisable, since no expected
// colour contains them.
const Rgb kUntouched = {901, 902, 903};

// Reads a colour straight from the repository, past the adapter, so setters can be checked without
// trusting the getters. Components that aren't delivered stay 0, and opCount, if given, receives
// the number ReadAttr returned.
Rgb ReadRaw(ZorSysSettingRepository* ipRep, const char* iKey, int* opCount = nullptr) {
  unsigned int tab[3] = {0, 0, 0};
  const int count = ipRep->ReadAttr(iKey, tab, 3);
  if (opCount) *opCount = count;
  return {tab[0], tab[1], tab[2]};
}

// Stores a colour past the adapter and returns the answer of WriteAttr, 1 on success. An iCount
// below 3 stores an incomplete colour, which the adapter's setters never do.
int WriteRaw(ZorSysSettingRepository* ipRep, const char* iKey, const Rgb& iColor, int iCount = 3) {
  const unsigned int tab[3] = {iColor.red, iColor.green, iColor.blue};
  return ipRep->WriteAttr(iKey, tab, iCount);
}

// ================================================================================================
// shared colours
// ================================================================================================

struct SharedColor {
  const char* name;
  const char* key;
  // The name of the key's constant as it appears in the report texts; key holds the string the
  // value is stored under.
  const char* keyConst;
  Rgb defaults;
  void (Adapter::*get)(unsigned int*, unsigned int*, unsigned int*);
  void (Adapter::*set)(unsigned int, unsigned int, unsigned int, int);
};

void PrintTo(const SharedColor& iCase, std::ostream* os) {
  *os << iCase.name;
}

// The defaults are written out here instead of being read from the adapter, so a changed default
// makes the tests fail.
const SharedColor kSharedColors[] = {
    {"ConstructElts",
     "Drw_settings_ConstructEltsColor",
     "mstrColorConstructElts",
     {140, 140, 140},
     &Adapter::GetColorConstructElts,
     &Adapter::SetColorConstructElts},
    {"SmartPick",
     "Drw_settings_SmartPickColor",
     "mstrColorSmartPick",
     {67, 102, 85},
     &Adapter::GetColorSmartPick,
     &Adapter::SetColorSmartPick},
};

class ZorSketcherSharedColor : public ZorSketcherAdapterTest,
                               public ::testing::WithParamInterface<SharedColor> {
 protected:
  const SharedColor& Color() const { return GetParam(); }
  // Starts from kUntouched, so a getter that leaves an output alone is noticed in the comparison.
  Rgb Get() {
    Rgb out = kUntouched;
    (adapter.Get()->*Color().get)(&out.red, &out.green, &out.blue);
    return out;
  }
  void Set(const Rgb& iColor, int iNotify) {
    (adapter.Get()->*Color().set)(iColor.red, iColor.green, iColor.blue, iNotify);
  }
  // Builds the condition text a failed read reports, for SmartPick
  // "3==_pSettRep->ReadAttr(mstrColorSmartPick, tab, 3)". The 3 is the number of components that
  // must be delivered.
  std::string ReadText() const {
    return std::string("3==_pSettRep->ReadAttr(") + Color().keyConst + ", tab, 3)";
  }
  // A write is compared with 1 and not with 3, because WriteAttr answers success where ReadAttr
  // answers a count.
  std::string WriteText() const {
    return std::string("1==_pSettRep->WriteAttr(") + Color().keyConst + ", tab, 3)";
  }
};

TEST_P(ZorSketcherSharedColor, UnwrittenColourHasItsDefault) {
  EXPECT_EQ(Color().defaults, Get());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_P(ZorSketcherSharedColor, SetterWritesThreeComponentsAndNotifies) {
  Set({10, 20, 30}, 0);
  int count = 0;
  EXPECT_EQ((Rgb{10, 20, 30}), ReadRaw(shared, Color().key, &count));
  // The count matters as well as the values, since the getter rejects a stored colour that doesn't
  // have three components.
  EXPECT_EQ(3, count);
  EXPECT_EQ((Rgb{10, 20, 30}), Get());
  EXPECT_EQ(0, heard->Total());
  // The second call differs in its notify flag, which alone decides whether a successful write is
  // announced.
  Set({1, 2, 3}, 1);
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::GeomUIModification()));
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_P(ZorSketcherSharedColor, NullOutputIsReportedAndNothingIsTouched) {
  // Each output is null once, so a check that forgets one of the three pointers is caught, as is
  // one that runs after the first write.
  Rgb out = kUntouched;
  (adapter.Get()->*Color().get)(&out.red, nullptr, &out.blue);
  (adapter.Get()->*Color().get)(nullptr, &out.green, &out.blue);
  (adapter.Get()->*Color().get)(&out.red, &out.green, nullptr);
  EXPECT_EQ(kUntouched, out);
  // Three equal entries, one report for each of the three calls.
  EXPECT_EQ(std::vector<std::string>(3, "iRed && iGreen && iBlue"), checks.Texts());
}

TEST_P(ZorSketcherSharedColor, MissingRepositoryGivesDefaultsWithReport) {
  adapter->Assign(nullptr, specific);
  EXPECT_EQ(Color().defaults, Get());
  Set({1, 2, 3}, 1);
  // One report comes from the getter and one from the setter. The setter then stops, so nobody is
  // notified although notify was 1.
  EXPECT_EQ((std::vector<std::string>{"_pSettRep", "_pSettRep"}), checks.Texts());
  EXPECT_EQ(0, heard->Total());
}

TEST_P(ZorSketcherSharedColor, ReadDeliveringNothingKeepsDefaultsWithReport) {
  SwapRepositories({Color().key});
  EXPECT_EQ(Color().defaults, Get());
  EXPECT_EQ(std::vector<std::string>{ReadText()}, checks.Texts());
}

// Two stored components are not a colour: none of them is taken.
TEST_P(ZorSketcherSharedColor, IncompleteStoredColourKeepsDefaults) {
  // Stores only 1 and 2. The read then delivers two components instead of three, so SmartPick
  // stays {67, 102, 85} and doesn't become a mixture such as {1, 2, 85}.
  ASSERT_EQ(1, WriteRaw(shared, Color().key, {1, 2, 3}, 2));
  EXPECT_EQ(Color().defaults, Get());
  EXPECT_EQ(std::vector<std::string>{ReadText()}, checks.Texts());
}

TEST_P(ZorSketcherSharedColor, FailedWriteIsReportedLeavesColourAndNotifiesNobody) {
  // Locking the key makes the repository refuse the write, while the setter still asks for a
  // notification.
  LockAsAdministrator(kSharedName, {Color().key});
  Set({1, 2, 3}, 1);
  EXPECT_EQ(std::vector<std::string>{WriteText()}, checks.Texts());
  // Read past the adapter, so a default supplied by the getter can't hide a write that went
  // through.
  EXPECT_EQ(Color().defaults, ReadRaw(shared, Color().key));
  EXPECT_EQ(0, heard->Total());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorSketcherSharedColor, ::testing::ValuesIn(kSharedColors),
                         [](const ::testing::TestParamInfo<SharedColor>& iInfo) {
                           return std::string(iInfo.param.name);
                         });

// Spells the report out in full, so a mistake in the way ReadText puts its text together can't go
// unnoticed.
TEST_F(ZorSketcherAdapterTest, ConstructColourReadFailureReportText) {
  SwapRepositories({"Drw_settings_ConstructEltsColor"});
  Rgb out = kUntouched;
  adapter->GetColorConstructElts(&out.red, &out.green, &out.blue);
  EXPECT_EQ((Rgb{140, 140, 140}), out);
  EXPECT_EQ(std::vector<std::string>{"3==_pSettRep->ReadAttr(mstrColorConstructElts, tab, 3)"},
            checks.Texts());
}

// ================================================================================================
// diagnostic colours
// ================================================================================================

struct DiagColor {
  Zor2DCstDiag kind;
  const char* key;
  // Appears in the report of a failed write only; a failed read reports the same text for each
  // kind.
  const char* keyConst;
  Rgb defaults;
};

void PrintTo(const DiagColor& iCase, std::ostream* os) {
  *os << "kind " << iCase.kind;
}

// The kinds that have a stored colour. Each has its own key in the specific repository, unlike the
// two shared colours above.
const DiagColor kDiagColors[] = {
    {1, "Drw_settings_DiagOverDefinedEltsColor", "mstrColorDiagOverDefinedElts", {255, 0, 255}},
    {2, "Drw_settings_DiagNotConsistentEltsColor", "mstrColorDiagNotConsistentElts", {255, 0, 0}},
    {3, "Drw_settings_DiagNotChangedEltsColor", "mstrColorDiagNotChangedElts", {128, 0, 0}},
    {4, "Drw_settings_DiagWellDefinedEltsColor", "mstrColorDiagWellDefinedElts", {0, 255, 0}},
};

// Kinds without a colour of their own.
const Zor2DCstDiag kOtherKinds[] = {0, 5, -1, 99};

class ZorSketcherDiagColor : public ZorSketcherAdapterTest,
                             public ::testing::WithParamInterface<DiagColor> {
 protected:
  const DiagColor& Diag() const { return GetParam(); }
  // Goes through the adapter with the kind of the current case and starts from kUntouched, like
  // its counterpart for the shared colours.
  Rgb Get() {
    Rgb out = kUntouched;
    adapter->GetColorDiagElts(Diag().kind, &out.red, &out.green, &out.blue);
    return out;
  }
};

TEST_P(ZorSketcherDiagColor, UnwrittenKindHasItsDefaultNotTheSubclasss) {
  // The default must come from the kind's own entry; the colour the subclass offers is meant for
  // kinds without one.
  EXPECT_EQ(Diag().defaults, Get());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_P(ZorSketcherDiagColor, StoredColourIsServed) {
  // Written past the adapter, so this test doesn't depend on the setter.
  ASSERT_EQ(1, WriteRaw(specific, Diag().key, {7, 8, 9}));
  EXPECT_EQ((Rgb{7, 8, 9}), Get());
}

TEST_P(ZorSketcherDiagColor, SubclassIsAskedFirstWithTheCallersOutputs) {
  Rgb out = kUntouched;
  adapter->GetColorDiagElts(Diag().kind, &out.red, &out.green, &out.blue);
  ASSERT_EQ(1u, adapter->defaultColorCalls.size());
  const auto& call = adapter->defaultColorCalls[0];
  EXPECT_EQ(Diag().kind, call.kind);
  // Compares addresses: the subclass receives the caller's own pointers and not those of local
  // copies. Blue has no such check because the hook takes only two pointers.
  EXPECT_EQ(&out.red, call.pRed);
  EXPECT_EQ(&out.green, call.pGreen);
  EXPECT_EQ(kUntouched.red, call.redSeen);  // asked before any output was written
}

TEST_P(ZorSketcherDiagColor, FailedReadKeepsTheKindsDefault) {
  SwapRepositories({Diag().key});
  EXPECT_EQ(Diag().defaults, Get());
  // The text names the variable pName and not the constant of the kind, so it is the same for all
  // four kinds.
  EXPECT_EQ(std::vector<std::string>{"3==_pSpecificSettRep->ReadAttr(pName, tab, 3)"},
            checks.Texts());
}

TEST_P(ZorSketcherDiagColor, MissingRepositoryGivesTheKindsDefaultWithReport) {
  adapter->Assign(shared, nullptr);
  EXPECT_EQ(Diag().defaults, Get());
  EXPECT_EQ(std::vector<std::string>{"_pSpecificSettRep"}, checks.Texts());
}

TEST_P(ZorSketcherDiagColor, SetterWritesUnderTheKindsKeyAndNotifies) {
  adapter->SetColorDiagElts(Diag().kind, 40, 50, 60, 1);
  int count = 0;
  EXPECT_EQ((Rgb{40, 50, 60}), ReadRaw(specific, Diag().key, &count));
  EXPECT_EQ(3, count);
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::GeomUIModification()));
  // The other three kinds must still hold their defaults, which catches a setter that writes under
  // a neighbour's key.
  for (const DiagColor& other : kDiagColors) {
    if (other.kind != Diag().kind) {
      EXPECT_EQ(other.defaults, ReadRaw(specific, other.key)) << other.key;
    }
  }
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_P(ZorSketcherDiagColor, FailedWriteIsReportedAndNotifiesNobody) {
  LockAsAdministrator(kSpecificName, {Diag().key});
  adapter->SetColorDiagElts(Diag().kind, 40, 50, 60, 1);
  // Unlike a read, a write names the constant of the kind. The space after the 1 belongs to the
  // reported text, which is compared character by character.
  EXPECT_EQ(std::vector<std::string>{std::string("1 ==_pSpecificSettRep->WriteAttr(") +
                                     Diag().keyConst + ", tab, 3)"},
            checks.Texts());
  EXPECT_EQ(Diag().defaults, ReadRaw(specific, Diag().key));
  EXPECT_EQ(0, heard->Total());
}

TEST_P(ZorSketcherDiagColor, MissingRepositoryOnWriteIsReportedAndNotifiesNobody) {
  adapter->Assign(shared, nullptr);
  adapter->SetColorDiagElts(Diag().kind, 40, 50, 60, 1);
  // A kind with its own colour needs the repository for writing; the missing pointer is reported
  // once and the call ends before notifying.
  EXPECT_EQ(std::vector<std::string>{"_pSpecificSettRep"}, checks.Texts());
  EXPECT_EQ(0, heard->Total());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorSketcherDiagColor, ::testing::ValuesIn(kDiagColors),
                         [](const ::testing::TestParamInfo<DiagColor>& iInfo) {
                           return "Kind" + std::to_string(iInfo.param.kind);
                         });

TEST_F(ZorSketcherAdapterTest, DiagWriteFailureReportText) {
  LockAsAdministrator(kSpecificName, {"Drw_settings_DiagOverDefinedEltsColor"});
  // Uses the named constant, which ties it to the over-defined key; notify is 0, so the report
  // doesn't depend on notifying.
  adapter->SetColorDiagElts(Zor2DCstDiagOverDefined, 1, 2, 3, 0);
  EXPECT_EQ(
      std::vector<std::string>{
          "1 ==_pSpecificSettRep->WriteAttr(mstrColorDiagOverDefinedElts, tab, 3)"},
      checks.Texts());
}

TEST_F(ZorSketcherAdapterTest, NotChangedKindWithFailedReadIsDarkRed) {
  SwapRepositories({"Drw_settings_DiagNotChangedEltsColor"});
  Rgb out = kUntouched;
  adapter->GetColorDiagElts(Zor2DCstDiagNotChanged, &out.red, &out.green, &out.blue);
  EXPECT_EQ((Rgb{128, 0, 0}), out);
}

// Another kind takes the subclass's colour and never looks at a repository: without one there
// is nothing to report.
TEST_F(ZorSketcherAdapterTest, OtherKindsUnpackTheSubclasssColourWithoutReading) {
  adapter->Assign(nullptr, nullptr);
  adapter->defaultColor = 0x123456;
  // For 0x123456 red is 0x12, green 0x34 and blue 0x56, and each of the four kinds must give the
  // same result.
  for (Zor2DCstDiag kind : kOtherKinds) {
    Rgb out = kUntouched;
    adapter->GetColorDiagElts(kind, &out.red, &out.green, &out.blue);
    EXPECT_EQ((Rgb{0x12, 0x34, 0x56}), out) << kind;
  }
  EXPECT_TRUE(checks.Texts().empty());
  ASSERT_EQ(4u, adapter->defaultColorCalls.size());
  // One call for each kind, in the order asked, with the kind passed on unchanged even when it is
  // -1.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(kOtherKinds[i], adapter->defaultColorCalls[i].kind);
}

TEST_F(ZorSketcherAdapterTest, PackedColourIsRedGreenBlueFromTheHighByte) {
  struct Case {
    unsigned int packed;
    Rgb rgb;
  };
  // The last case has bits above the 24 used for the colour. They must be masked off: 0xFFFFFFFF
  // shifted right by 16 is 0xFFFF, which would give a red of 65535 instead of 255.
  const Case cases[] = {{0x000000, {0, 0, 0}},          {0xFF0000, {255, 0, 0}},
                        {0x00FF00, {0, 255, 0}},        {0x0000FF, {0, 0, 255}},
                        {0xA1B2C3, {0xA1, 0xB2, 0xC3}}, {0xFFFFFFFF, {255, 255, 255}}};
  for (const Case& c : cases) {
    adapter->defaultColor = c.packed;
    Rgb out = kUntouched;
    // Kind 5 has no stored colour, so the outputs show the unpacked value itself.
    adapter->GetColorDiagElts(5, &out.red, &out.green, &out.blue);
    EXPECT_EQ(c.rgb, out) << std::hex << c.packed;
  }
}

// The subclass is asked on every call, even a call that then serves a stored colour.
TEST_F(ZorSketcherAdapterTest, SubclassIsAskedOnEveryCall) {
  Rgb out = kUntouched;
  // Kind 1 appears twice to show that the subclass's answer is not remembered between calls.
  for (Zor2DCstDiag kind : {1, 5, 1, 3})
    adapter->GetColorDiagElts(kind, &out.red, &out.green, &out.blue);
  ASSERT_EQ(4u, adapter->defaultColorCalls.size());
  EXPECT_EQ(3, adapter->defaultColorCalls[3].kind);
}

TEST_F(ZorSketcherAdapterTest, DiagNullOutputIsReportedBeforeAskingTheSubclass) {
  unsigned int red = 1, green = 2;
  adapter->GetColorDiagElts(5, &red, &green, nullptr);
  EXPECT_EQ(std::vector<std::string>{"iRed && iGreen && iBlue"}, checks.Texts());
  // Fixes the order of steps: the pointers are checked first, and only then is the subclass asked,
  // so its override never receives a null red or green from this call.
  EXPECT_TRUE(adapter->defaultColorCalls.empty());
  EXPECT_EQ(1u, red);
  EXPECT_EQ(2u, green);
}

TEST_F(ZorSketcherAdapterTest, OtherKindWritesNothingButStillNotifies) {
  adapter->Assign(shared, nullptr);  // nothing to write: the repository is not even needed
  // The notification depends on the flag and not on whether something was written, so listeners
  // can be told about a change that stored nothing.
  adapter->SetColorDiagElts(5, 1, 2, 3, 1);
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::GeomUIModification()));
  EXPECT_TRUE(checks.Texts().empty());

  heard->Clear();
  adapter->Assign(shared, specific);
  adapter->SetColorDiagElts(5, 1, 2, 3, 0);
  EXPECT_EQ(0, heard->Total());
  // With the repository back in place, kind 5 must not end up under one of the four keys.
  for (const DiagColor& diag : kDiagColors)
    EXPECT_EQ(diag.defaults, ReadRaw(specific, diag.key)) << diag.key;
}

// Isolated and protected elements have no colour of their own here.
TEST_F(ZorSketcherAdapterTest, IsolatedAndProtectedColoursAreLeftAlone) {
  Rgb out = kUntouched;
  adapter->GetColorIsolatedElts(&out.red, &out.green, &out.blue);
  adapter->GetColorProtectedElts(&out.red, &out.green, &out.blue);
  EXPECT_EQ(kUntouched, out);
  // Notify is 1 here and still nothing is sent, in contrast to SetColorDiagElts, which notifies
  // even for a kind it doesn't store.
  adapter->SetColorIsolatedElts(1, 2, 3, 1);
  adapter->SetColorProtectedElts(1, 2, 3, 1);
  EXPECT_EQ(0, heard->Total());
  EXPECT_TRUE(checks.Texts().empty());
}

}  // namespace

// The adapter as a class: its meta-class and construction, the operations with a fixed answer,
// forwarding through the virtual table, the constraint-creation rule, the notification
// operations and saving.

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ZorClassDictionary.h"
#include "ZorSketcherAdapterFixture.h"
#include "settings/ZorSettingFileWriter.h"

namespace {

using Adapter = Zor2DBaseSketcherSettingsAdapt;

// ================================================================================================
// class and construction
// ================================================================================================

TEST(ZorSketcherAdapterClass, MetaClassDerivesFromTheSketcherSettings) {
  // MetaObject is static, so the description of the class is checked before any instance exists.
  const ZorMetaClass* meta = Adapter::MetaObject();
  EXPECT_STREQ("Zor2DBaseSketcherSettingsAdapt", meta->ClassName());
  EXPECT_STREQ("DraftingBaseSettings", meta->Framework());
  EXPECT_EQ(ZorSketcherSettings::MetaObject(), meta->Base());
  // Compares pointers: the dictionary must hand out the very object that MetaObject returns, not
  // an equal one.
  EXPECT_EQ(meta, ZorClassDictionary::Instance().FindMetaClass("Zor2DBaseSketcherSettingsAdapt"));

  ZorCheckCapture checks;
  // Null repositories are enough here, because the type queries read no option. The test subclass
  // reports the adapter's class name, not one of its own.
  ZorVar<ZorTestSketcherSettings> adapter = ZorAdopt(new ZorTestSketcherSettings(nullptr, nullptr));
  EXPECT_STREQ("Zor2DBaseSketcherSettingsAdapt", adapter->ClassName());
  EXPECT_EQ(1, adapter->IsA("Zor2DBaseSketcherSettingsAdapt"));
  EXPECT_EQ(1, adapter->IsAKindOf("ZorSketcherSettings"));
}

TEST(ZorSketcherAdapterClass, AbstractClassCreatesNothing) {
  EXPECT_EQ(nullptr, Adapter::CreateItself());
}

// A subclass that assigns nothing sees both repositories null.
TEST(ZorSketcherAdapterClass, RepositoriesAreNullUntilTheSubclassAssignsThem) {
  // Overriding GetDefaultDiagColor is enough to make the adapter instantiable; the constructor of
  // Bare assigns no repository.
  struct Bare : Adapter {
    unsigned int GetDefaultDiagColor(Zor2DCstDiag, unsigned int*, unsigned int*) override {
      return 0;
    }
    // Asked from inside the subclass, where the adapter's repository pointers are reachable.
    bool BothNull() const { return !_pSettRep && !_pSpecificSettRep; }
  };
  ZorVar<Bare> bare = ZorAdopt(new Bare);
  EXPECT_TRUE(bare->BothNull());
}

// The adapter never counts its repositories: assigning and dropping it leaves their counts.
TEST_F(ZorSketcherAdapterTest, RepositoriesAreNeitherAddedNorReleased) {
  // The counts are taken as a baseline instead of being compared with fixed numbers, since the
  // fixture holds these repositories as well.
  const ULONG sharedCount = shared->RefCount();
  const ULONG specificCount = specific->RefCount();
  {
    ZorVar<ZorTestSketcherSettings> other = ZorAdopt(new ZorTestSketcherSettings(shared, specific));
    // One call reads the shared repository and the other writes the specific one, so a reference
    // taken on first use would show up in the counts below.
    other->GetDragElts();
    other->SetGridVisuMode(1, 0);
    EXPECT_EQ(sharedCount, shared->RefCount());
    EXPECT_EQ(specificCount, specific->RefCount());
  }
  // Checked again once the second adapter is gone: a release in its destructor without a matching
  // add would leave the count one lower.
  EXPECT_EQ(sharedCount, shared->RefCount());
  EXPECT_EQ(specificCount, specific->RefCount());
}

// ================================================================================================
// fixed answers
// ================================================================================================

struct FixedOption {
  const char* name;
  int answer;
  // Pointers to virtual members still dispatch on the object, so calling them on the test subclass
  // would reach an override if it had one.
  int (Adapter::*get)();
  void (Adapter::*set)(int, int);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixedOption; failing cases then show the option's name.
void PrintTo(const FixedOption& iCase, std::ostream* os) {
  *os << iCase.name;
}

const FixedOption kFixedOptions[] = {
    {"Animate", 1, &Adapter::GetAnimate, &Adapter::SetAnimate},
    {"ShowPositionOnCursor", 1, &Adapter::GetShowPositionOnCursor,
     &Adapter::SetShowPositionOnCursor},
    {"ViewNormalTo", 1, &Adapter::GetViewNormalTo, &Adapter::SetViewNormalTo},
    {"GridGroundMode", 0, &Adapter::GetGridGroundMode, &Adapter::SetGridGroundMode},
};

class ZorSketcherFixedOption : public ZorSketcherAdapterTest,
                               public ::testing::WithParamInterface<FixedOption> {};

// No repository is involved: without any, nothing is reported, and setting changes nothing.
TEST_P(ZorSketcherFixedOption, AnswerIsFixedAndSetterDoesNothing) {
  const FixedOption& option = GetParam();
  // With both pointers null, a setter or getter that reached for a repository would leave a report
  // in checks.
  adapter->Assign(nullptr, nullptr);
  EXPECT_EQ(option.answer, (adapter.Get()->*option.get)());
  // The 5 shows that values other than 0 and 1 are ignored as well. With both notify flags this
  // makes six setter calls for each option.
  for (int value : {0, 1, 5}) {
    for (int notify : {0, 1}) {
      (adapter.Get()->*option.set)(value, notify);
      EXPECT_EQ(option.answer, (adapter.Get()->*option.get)());
    }
  }
  // Three of the six calls asked for a notification, and still none may be dispatched.
  EXPECT_EQ(0, heard->Total());
  EXPECT_TRUE(checks.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorSketcherFixedOption, ::testing::ValuesIn(kFixedOptions),
                         [](const ::testing::TestParamInfo<FixedOption>& iInfo) {
                           // Becomes part of the test name, so the names in the table must be
                           // unique and contain no spaces or punctuation.
                           return std::string(iInfo.param.name);
                         });

// Unlike the table test, this one keeps the repositories assigned, so the fixed answer doesn't
// depend on their absence.
TEST_F(ZorSketcherAdapterTest, AnimateStaysOnWhateverIsSet) {
  adapter->SetAnimate(0, 1);
  EXPECT_EQ(1, adapter->GetAnimate());
  EXPECT_EQ(0, heard->Total());
}

TEST_F(ZorSketcherAdapterTest, AdaptiveGridModeIsThePlatformsAnswer) {
  adapter->Assign(nullptr, nullptr);
  // The qualified call bypasses virtual dispatch and runs the base implementation on the same
  // object. The test therefore follows the platform's answer instead of fixing a number of its
  // own.
  EXPECT_EQ(adapter->ZorSketcherSettings::GetGridAdaptativeMode(),
            adapter->GetGridAdaptativeMode());
  EXPECT_TRUE(checks.Texts().empty());
}

// Here validated is the expected answer: 0 for the listed types, 1 for the others.
struct CstTypeCase {
  Zor2DCstType type;
  int validated;
};

void PrintTo(const CstTypeCase& iCase, std::ostream* os) {
  *os << "type " << iCase.type;
}

// Derives from the plain GoogleTest class and not from the adapter fixture, because the answer
// depends on the type alone.
class ZorSketcherCstType : public ::testing::TestWithParam<CstTypeCase> {};

TEST_P(ZorSketcherCstType, OnlyListedTypesAreNotValidated) {
  ZorCheckCapture checks;
  // Null repositories make a read visible as a report, which the last check rules out.
  ZorVar<ZorTestSketcherSettings> adapter = ZorAdopt(new ZorTestSketcherSettings(nullptr, nullptr));
  EXPECT_EQ(GetParam().validated, adapter->GetValidateCstType(GetParam().type));
  EXPECT_TRUE(checks.Texts().empty());
}

// The cases expecting 1 sit next to the listed types to pin the edges of the list. For example 101
// and 102 give 0 while 100 and 103 give 1, so a range check that is one too wide would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, ZorSketcherCstType,
    ::testing::Values(CstTypeCase{1, 0}, CstTypeCase{2, 0}, CstTypeCase{4, 0}, CstTypeCase{10, 0},
                      CstTypeCase{101, 0}, CstTypeCase{102, 0}, CstTypeCase{109, 0},
                      CstTypeCase{130, 0}, CstTypeCase{0, 1}, CstTypeCase{3, 1}, CstTypeCase{5, 1},
                      CstTypeCase{9, 1}, CstTypeCase{11, 1}, CstTypeCase{100, 1},
                      CstTypeCase{103, 1}, CstTypeCase{129, 1}, CstTypeCase{131, 1},
                      CstTypeCase{-1, 1}),
    [](const ::testing::TestParamInfo<CstTypeCase>& iInfo) {
      const int type = iInfo.param.type;
      // A minus sign isn't allowed in a test name, so -1 becomes Minus1, while 130 becomes
      // Type130.
      return (type < 0 ? "Minus" + std::to_string(-type) : "Type" + std::to_string(type));
    });

// ================================================================================================
// forwarding through the virtual table
// ================================================================================================

// Overrides the shared options so that forwarding is visible.
class ZorRecordingSketcherSettings : public ZorTestSketcherSettings {
 public:
  using ZorTestSketcherSettings::ZorTestSketcherSettings;

  // One logged setter call: the override that received it and both arguments as they arrived.
  struct SetCall {
    std::string what;
    int value;
    int notify;
  };

  int GetDirParaPerpTan() override { return dirAnswer; }
  // Both setter overrides log and store nothing, so forwarding can be tested with null
  // repositories.
  void SetDirParaPerpTan(int iDir, int iNotify) override {
    setCalls.push_back({"DirParaPerpTan", iDir, iNotify});
  }
  int GetCreateConstraint() override { return createAnswer; }
  void SetCreateConstraint(int iCreate, int iNotify) override {
    setCalls.push_back({"CreateConstraint", iCreate, iNotify});
  }

  // 42 and 43 differ from each other and from the usual 0 and 1, so each answer shows which
  // override produced it.
  int dirAnswer = 42;
  int createAnswer = 43;
  std::vector<SetCall> setCalls;
};

TEST(ZorSketcherAdapterForwarding, DirectionsAndValidationReachTheSubclasssOverrides) {
  ZorCheckCapture checks;
  ZorVar<ZorRecordingSketcherSettings> adapter =
      ZorAdopt(new ZorRecordingSketcherSettings(nullptr, nullptr));
  // All three directions must give the single answer of GetDirParaPerpTan.
  EXPECT_EQ(42, adapter->GetDirParallel());
  EXPECT_EQ(42, adapter->GetDirPerpend());
  EXPECT_EQ(42, adapter->GetDirTangent());
  EXPECT_EQ(43, adapter->GetValidateConstraint());

  // Values such as 3 and 5 and notify flags such as 9 and 2 show that the arguments are passed on
  // unchanged, not reduced to 0 or 1.
  adapter->SetDirParallel(3, 1);
  adapter->SetDirPerpend(0, 0);
  adapter->SetDirTangent(1, 9);
  adapter->SetValidateConstraint(5, 2);
  // Must be an ASSERT: the loop below indexes setCalls up to 3 and would run past the end of a
  // shorter log.
  ASSERT_EQ(4u, adapter->setCalls.size());
  const ZorRecordingSketcherSettings::SetCall expected[] = {{"DirParaPerpTan", 3, 1},
                                                            {"DirParaPerpTan", 0, 0},
                                                            {"DirParaPerpTan", 1, 9},
                                                            {"CreateConstraint", 5, 2}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(expected[i].what, adapter->setCalls[i].what) << i;
    EXPECT_EQ(expected[i].value, adapter->setCalls[i].value) << i;
    EXPECT_EQ(expected[i].notify, adapter->setCalls[i].notify) << i;
  }
  EXPECT_TRUE(checks.Texts().empty());
}

// Without overrides, the three directions are one stored option.
TEST_F(ZorSketcherAdapterTest, DirectionsShareOneStoredOption) {
  adapter->SetDirTangent(0, 1);
  // Starts at -1, so a read that delivers nothing can't be mistaken for a stored 0.
  int stored = -1;
  ASSERT_EQ(1, shared->ReadAttr("Drw_settings_CpltDirParPerpTan", &stored));
  EXPECT_EQ(0, stored);
  // Only the tangent direction was set, yet the parallel and perpendicular ones answer 0 too,
  // because all three read the same key.
  EXPECT_EQ(0, adapter->GetDirParallel());
  EXPECT_EQ(0, adapter->GetDirPerpend());
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::CpltModification()));

  // Without clearing, the notification from the first half would count as a second one in the
  // OnlyOnce check below.
  heard->Clear();
  adapter->SetValidateConstraint(1, 1);
  ASSERT_EQ(1, shared->ReadAttr("CstCreation", &stored));
  EXPECT_EQ(1, stored);
  // The direction option is 0 by now, so the answer 1 also needs one of the other completion
  // options to be on by default.
  EXPECT_EQ(1, adapter->GetValidateConstraint());
  EXPECT_TRUE(heard->OnlyOnce(ZorSketcherSettings::CpltModification()));
}

// ================================================================================================
// constraint creation
// ================================================================================================

// Answers the four completion options from a table and records the order they are asked in.
class ZorCompletionSketcherSettings : public ZorTestSketcherSettings {
 public:
  using ZorTestSketcherSettings::ZorTestSketcherSettings;
  int GetPosSupports() override { return Ask(0, "PosSupports"); }
  int GetPosHorVertTo() override { return Ask(1, "PosHorVertTo"); }
  int GetDirHorVert() override { return Ask(2, "DirHorVert"); }
  int GetDirParaPerpTan() override { return Ask(3, "DirParaPerpTan"); }

  // Indexed in the order in which the adapter is expected to ask: PosSupports, PosHorVertTo,
  // DirHorVert, DirParaPerpTan.
  int answers[4] = {0, 0, 0, 0};
  std::vector<std::string> asked;

 private:
  // Logs the question before answering, so asked also includes the option that ended the search.
  int Ask(int iIndex, const char* iName) {
    asked.push_back(iName);
    return answers[iIndex];
  }
};

// Pairs the four answers with the questions expected before the search stops.
struct CompletionCase {
  int answers[4];
  std::vector<std::string> asked;
};

void PrintTo(const CompletionCase& iCase, std::ostream* os) {
  *os << "answers " << iCase.answers[0] << iCase.answers[1] << iCase.answers[2] << iCase.answers[3];
}

class ZorSketcherCreateConstraint : public ZorSketcherAdapterTest,
                                    public ::testing::WithParamInterface<CompletionCase> {};

// The rule under test has two parts: some completion option must be on, and then the stored flag
// decides. The flag is stored as 1 here, so the answer is 1 in each case and only the list of
// questions varies.
TEST_P(ZorSketcherCreateConstraint, AsksCompletionsInOrderUntilOneIsOn) {
  int on = 1;
  ASSERT_EQ(1, shared->WriteAttr("CstCreation", &on));
  ZorVar<ZorCompletionSketcherSettings> settings =
      ZorAdopt(new ZorCompletionSketcherSettings(shared, specific));
  // Set after construction; the log is still empty at this point, so it will hold just the
  // questions of the one call below.
  for (int i = 0; i < 4; ++i) settings->answers[i] = GetParam().answers[i];
  EXPECT_EQ(1, settings->GetCreateConstraint());
  EXPECT_EQ(GetParam().asked, settings->asked);
}

// In the second case the answers are 0, 2, 1, 1: PosHorVertTo says 2, which counts as on, so the
// last two options are never asked although they are on as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ZorSketcherCreateConstraint,
    ::testing::Values(CompletionCase{{1, 0, 0, 0}, {"PosSupports"}},
                      CompletionCase{{0, 2, 1, 1}, {"PosSupports", "PosHorVertTo"}},
                      CompletionCase{{0, 0, 1, 0}, {"PosSupports", "PosHorVertTo", "DirHorVert"}},
                      CompletionCase{
                          {0, 0, 0, 1},
                          {"PosSupports", "PosHorVertTo", "DirHorVert", "DirParaPerpTan"}}));

// With every completion off the stored flag is not even read: no repository is needed.
TEST_F(ZorSketcherAdapterTest, AllCompletionsOffMeansNoConstraintWithoutReading) {
  int on = 1;
  // The flag is on in the shared repository, but the settings below get null repositories; an
  // answer of 0 without a report shows that the flag was not looked up.
  ASSERT_EQ(1, shared->WriteAttr("CstCreation", &on));
  ZorVar<ZorCompletionSketcherSettings> settings =
      ZorAdopt(new ZorCompletionSketcherSettings(nullptr, nullptr));
  EXPECT_EQ(0, settings->GetCreateConstraint());
  // All four options have to be asked before the adapter may conclude that none is on.
  EXPECT_EQ(4u, settings->asked.size());
  EXPECT_TRUE(checks.Texts().empty());
}

// The same through the stored options themselves.
TEST_F(ZorSketcherAdapterTest, StoredCompletionsOffHideTheStoredCreationFlag) {
  adapter->SetCreateConstraint(1, 0);
  adapter->SetPosSupports(0, 0);
  adapter->SetPosHorVertTo(0, 0);
  adapter->SetDirHorVert(0, 0);
  // Three completions are off, but DirParaPerpTan is still on by default, so the stored flag of 1
  // shows through.
  EXPECT_EQ(1, adapter->GetCreateConstraint());
  adapter->SetDirParaPerpTan(0, 0);
  // Turning off the last completion hides the flag without changing it; the validation option
  // gives the same answer because it forwards to this getter.
  EXPECT_EQ(0, adapter->GetCreateConstraint());
  EXPECT_EQ(0, adapter->GetValidateConstraint());
}

// ================================================================================================
// notification operations
// ================================================================================================

struct NotifyOperation {
  const char* name;
  void (Adapter::*notify)();
  // A function pointer, not the name itself: the name is fetched when the test runs and not while
  // the table is being initialised.
  const char* (*notification)();
};

void PrintTo(const NotifyOperation& iCase, std::ostream* os) {
  *os << iCase.name;
}

// Pairs each operation with the name it has to dispatch; the names come from the base class, so
// listeners written against the platform hear the adapter too.
const NotifyOperation kNotifyOperations[] = {
    {"GridModify", &Adapter::GridModify, &ZorSketcherSettings::GridModification},
    {"SnapModify", &Adapter::SnapModify, &ZorSketcherSettings::SnapModification},
    {"CpltModify", &Adapter::CpltModify, &ZorSketcherSettings::CpltModification},
    {"GeomUIModify", &Adapter::GeomUIModify, &ZorSketcherSettings::GeomUIModification},
    {"Visu3DUIModify", &Adapter::Visu3DUIModify, &ZorSketcherSettings::Visu3DUIModification},
    {"DispatchMultiModify", &Adapter::DispatchMultiModify, &ZorSketcherSettings::MultiModification},
};

class ZorSketcherNotifyOperation : public ZorSketcherAdapterTest,
                                   public ::testing::WithParamInterface<NotifyOperation> {};

TEST_P(ZorSketcherNotifyOperation, DispatchesItsNameFromTheAdapter) {
  adapter->Assign(nullptr, nullptr);  // notifying needs no repository
  (adapter.Get()->*GetParam().notify)();
  EXPECT_TRUE(heard->OnlyOnce(GetParam().notification()));
  // Guards the index 0 below, which would be out of range if nothing had been heard.
  ASSERT_EQ(1u, heard->publishers.size());
  EXPECT_EQ(adapter.Get(), heard->publishers[0]);
  // These operations send the bare name; a listener gets a null notification object and must not
  // dereference it.
  EXPECT_EQ(nullptr, heard->notifications[0]);
  EXPECT_TRUE(checks.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ZorSketcherNotifyOperation, ::testing::ValuesIn(kNotifyOperations),
                         [](const ::testing::TestParamInfo<NotifyOperation>& iInfo) {
                           return std::string(iInfo.param.name);
                         });

// Listeners of one adapter do not hear another.
TEST_F(ZorSketcherAdapterTest, NotificationsComeFromTheirOwnAdapterOnly) {
  // Both adapters use the same two repositories, so this shows that listeners are bound to the
  // publishing object and not to the stored data.
  ZorVar<ZorTestSketcherSettings> other = ZorAdopt(new ZorTestSketcherSettings(shared, specific));
  // Covers both ways to publish: through a setter with notify on, and through the operation
  // itself.
  other->SetGridVisuMode(0, 1);
  other->GridModify();
  EXPECT_EQ(0, heard->Total());
}

// A listener may drop the last reference to the adapter from inside the notification.
TEST_F(ZorSketcherAdapterTest, ListenerMayReleaseTheAdapterWhileNotified) {
  // The callback sets adapter to null while the setter is still running, so the call goes through
  // a plain pointer. Nothing may use raw after the setter returns.
  ZorTestSketcherSettings* raw = adapter.Get();
  ZorWeakRef<ZorTestSketcherSettings> weak(raw);
  // The fixture's own recorder listens to this adapter, so it is dropped before the adapter goes
  // away.
  heard.reset();
  ZorCallbackId id = ZorCallbackManager::Instance().AddCallback(
      raw, ZorSketcherSettings::GridModification(),
      [this](const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId) {
        adapter = nullptr;
      });
  raw->SetGridVisuMode(0, 1);
  // An empty weak reference proves that the adapter really was destroyed during the call and not
  // kept alive by someone else.
  EXPECT_EQ(nullptr, weak.Get());
  // Removal goes by id alone, so it works although the publisher no longer exists.
  ZorCallbackManager::Instance().RemoveCallback(id);
  int stored = -1;
  // The value outlives the adapter because it sits in the repository, which the fixture still
  // holds.
  ASSERT_EQ(1, specific->ReadAttr("Drw_settings_GridDisplay", &stored));
  EXPECT_EQ(0, stored);
}

// ================================================================================================
// saving
// ================================================================================================

class ZorSketcherSave : public ZorSketcherAdapterTest {
 protected:
  std::string FileOf(const char* iName) const { return userDir.File(std::string(iName) + ".json"); }
  // Accepts regular files only, so the directory that BlockSaving puts in the same place doesn't
  // count as a saved repository.
  bool Saved(const char* iName) const { return std::filesystem::is_regular_file(FileOf(iName)); }

  // Something to save in both repositories.
  void ChangeBoth() {
    // The first option is stored in the shared repository and the second in the specific one;
    // notify is 0 to keep the recorder quiet.
    adapter->SetDragElts(0, 0);
    adapter->SetGridVisuMode(0, 0);
  }

  // A directory where the repository's file belongs: the file cannot be replaced, so saving
  // fails as on a full or read-only disk.
  void BlockSaving(const char* iName) {
    // The inner directory keeps the outer one from being empty, so it can't simply be removed to
    // make room for the file.
    std::filesystem::create_directories(FileOf(iName) + "/keep");
  }
};

TEST_F(ZorSketcherSave, SavesBothRepositories) {
  ChangeBoth();
  EXPECT_EQ(S_OK, adapter->SaveRepository());
  EXPECT_TRUE(Saved(kSharedName));
  EXPECT_TRUE(Saved(kSpecificName));
  EXPECT_TRUE(checks.Texts().empty());

  Reload();  // what was saved comes back
  EXPECT_EQ(0, adapter->GetDragElts());
  EXPECT_EQ(0, adapter->GetGridVisuMode());
}

TEST_F(ZorSketcherSave, MissingRepositoryFailsBeforeAnythingIsSaved) {
  struct Case {
    bool withShared, withSpecific;
    const char* report;
  };
  // With both missing only _pSettRep is reported: the shared pointer is checked first and the call
  // ends there.
  const Case cases[] = {
      {false, true, "_pSettRep"}, {true, false, "_pSpecificSettRep"}, {false, false, "_pSettRep"}};
  // Without pending changes, the absence of files further down would prove nothing.
  ChangeBoth();
  for (const Case& c : cases) {
    checks.Clear();
    adapter->Assign(c.withShared ? shared : nullptr, c.withSpecific ? specific : nullptr);
    EXPECT_EQ(E_FAIL, adapter->SaveRepository()) << c.report;
    EXPECT_EQ(std::vector<std::string>{c.report}, checks.Texts());
    // The telling case is the one where only the specific repository is missing: the shared one is
    // present and changed, yet its file must not appear. Both pointers therefore have to be
    // checked before the first save.
    EXPECT_FALSE(Saved(kSharedName)) << c.report;
    EXPECT_FALSE(Saved(kSpecificName)) << c.report;
  }
}

TEST_F(ZorSketcherSave, SharedFailureLeavesTheSpecificRepositoryUnsaved) {
  ChangeBoth();
  // Makes the next file write fail as if the disk were full. The shared repository is saved first,
  // so it is the one that is hit.
  ZorSettingFileWriter::FailNextWrite(ZorSettingWriteStage::Write, ENOSPC);
  EXPECT_EQ(E_FAIL, adapter->SaveRepository());
  // Cleared before any check, so the injected failure can't reach a later save in this test or
  // another one.
  ZorSettingFileWriter::ClearFailure();
  EXPECT_FALSE(Saved(kSharedName));
  // The specific repository could have been written, but the adapter stops at the first failure.
  EXPECT_FALSE(Saved(kSpecificName));
  // An ASSERT, because the next line reads the second entry.
  ASSERT_EQ(2u, checks.Texts().size());  // the platform's own report, then the adapter's
  EXPECT_EQ("SUCCEEDED(_pSettRep->SaveRepository())", checks.Texts()[1]);

  // Nothing was lost: the next save writes both.
  checks.Clear();
  // The changes stay pending after a failed save, so repeating the call is enough; the options
  // need not be set again.
  EXPECT_EQ(S_OK, adapter->SaveRepository());
  EXPECT_TRUE(Saved(kSharedName));
  EXPECT_TRUE(Saved(kSpecificName));
}

TEST_F(ZorSketcherSave, SpecificFailureIsReportedAfterTheSharedIsSaved) {
  ChangeBoth();
  // Blocks just the specific file, so the shared save before it succeeds.
  BlockSaving(kSpecificName);
  EXPECT_EQ(E_FAIL, adapter->SaveRepository());
  // Saving the two is not atomic: the shared file stays written when the second save fails, and
  // the E_FAIL alone doesn't tell which of them failed.
  EXPECT_TRUE(Saved(kSharedName));
  ASSERT_EQ(2u, checks.Texts().size());
  EXPECT_EQ("SUCCEEDED(_pSpecificSettRep->SaveRepository())", checks.Texts()[1]);
}

}  // namespace

// Finding a script module's descriptor in a library, checking it and initialising the module.
// The test modules' entry points are exported from this executable, which dlopen(nullptr)
// reaches.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "ES/ESModuleDescriptor.h"
#include "ESScriptTest.h"
#include "ZorExport.h"

namespace {

// Holds what the last initialisation received, plus a running count, so a test can tell whether
// the world called the module and with which arguments.
struct InitCall {
  int count = 0;
  ES::World* pWorld = nullptr;
  void* pLibrary = nullptr;
  void* pDescriptor = nullptr;
  void* pReserved = nullptr;
};
// Global because a descriptor holds a plain function pointer, which cannot carry test state. The
// initialisation functions write it, Greeting reads the world from it, and SetUp resets it.
InitCall gInit;

// A script function receives only its arguments, so the world that must own the new string comes
// from the recorded call. It works only after InitTestModule has run.
ES::String* Greeting(ES::Array&) {
  return ES::String::NewPtr(gInit.pWorld, "hello from the module");
}

// Registers one function the way a module does: through the world's module object.
bool InitTestModule(ES::World* ipWorld, void* ipLibrary, void* ipDescriptor, void* ipReserved) {
  // The right side is built from the old count before the assignment, so a first call turns 0 into
  // 1. Recording comes first so that the call is counted even if a later step returns false.
  gInit = {gInit.count + 1, ipWorld, ipLibrary, ipDescriptor, ipReserved};
  ES::Module* module = ipWorld->GetModule("ZorTestScripts", ipLibrary, ipDescriptor, ipReserved);
  if (!module) return false;
  ES::Namespace* space = module->GetNamespace();
  space->AddFunction("ES::String*", "Greeting", &Greeting, "ES::Array&");
  // Commit is what makes Greeting visible to scripts, and its result becomes the result of the
  // whole initialisation.
  return space->Commit();
}

// Counts the call before failing, which lets a test tell an initialisation that ran and failed
// from one that was refused beforehand.
bool InitFailing(ES::World*, void*, void*, void*) {
  ++gInit.count;
  return false;
}

bool InitThrowing(ES::World*, void*, void*, void*) {
  throw std::logic_error("broken module");
}

// Modules built apart from the kernel fill the descriptor by position.
static_assert(offsetof(ES::ModuleDescriptor, version) == 0, "version first");
// Stops the build if the members change places. The descriptors below are also filled by position
// and rely on this order.
static_assert(offsetof(ES::ModuleDescriptor, init) < offsetof(ES::ModuleDescriptor, moduleName),
              "the initialisation before the name");

// The fit descriptor: version 1, a function, and the name under which it is requested. Those that
// follow each depart from it in one respect, so a refusal can have just one cause.
const ES::ModuleDescriptor kTestModule = {1, &InitTestModule, "ZorTestScripts"};
const ES::ModuleDescriptor kWrongVersion = {2, &InitTestModule, "ZorTestWrongVersion"};
const ES::ModuleDescriptor kNoInit = {1, nullptr, "ZorTestNoInit"};
// Handed out by ZorTestOtherName_get, so the name requested and the name in the descriptor
// disagree.
const ES::ModuleDescriptor kOtherName = {1, &InitTestModule, "ZorSomeoneElse"};
// Has no exported function, because the descriptor check receives its address directly. The same
// goes for kThrowing, which is passed to InitModule.
const ES::ModuleDescriptor kNoName = {1, &InitTestModule, nullptr};
const ES::ModuleDescriptor kFailing = {1, &InitFailing, "ZorTestFailing"};
const ES::ModuleDescriptor kThrowing = {1, &InitThrowing, "ZorTestThrowing"};

}  // namespace

// The loader looks for the module name followed by "_get", so the function's name has to match
// exactly. C linkage keeps it unmangled, and it stands outside the unnamed namespace because a
// function inside would have internal linkage and not be exported.
extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorTestScripts_get() {
  return &kTestModule;
}
extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorTestWrongVersion_get() {
  return &kWrongVersion;
}
extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorTestNoInit_get() {
  return &kNoInit;
}
extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorTestOtherName_get() {
  return &kOtherName;
}
// The entry point exists but returns null, which is a different refusal from a library that lacks
// the function.
extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorTestNoDescriptor_get() {
  return nullptr;
}
extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorTestFailing_get() {
  return &kFailing;
}

namespace {

class ESModuleLoadTest : public ESScriptTest {
 protected:
  void SetUp() override {
    gInit = InitCall();
    // A null path gives a handle to the running program itself, so the functions exported above
    // are found as they would be in a separate module library.
    _pSelf = dlopen(nullptr, RTLD_NOW);
    ASSERT_NE(nullptr, _pSelf) << dlerror();
  }
  // Gives back the reference taken in SetUp. The program stays loaded, so descriptors and function
  // addresses the world still holds remain valid.
  void TearDown() override { dlclose(_pSelf); }

  void* _pSelf = nullptr;
};

TEST_F(ESModuleLoadTest, LoadFindsTheDescriptorAndInitialisesTheModule) {
  ASSERT_TRUE(world.LoadModule(_pSelf, "ZorTestScripts")) << world.LastError().Std();
  EXPECT_EQ(1, gInit.count);
  EXPECT_EQ(&world, gInit.pWorld);
  EXPECT_EQ(_pSelf, gInit.pLibrary);
  // Compares addresses: the initialisation must receive the very descriptor that the entry point
  // returned.
  EXPECT_EQ(&kTestModule, gInit.pDescriptor);
  EXPECT_EQ(nullptr, gInit.pReserved);
  ES::Module* module = world.FindModule("ZorTestScripts");
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(_pSelf, module->GetLibrary());
  // Goes beyond the recorded arguments and shows that the function registered during loading can
  // be called from a script.
  EXPECT_TRUE(Run("print(Greeting());"));
  EXPECT_EQ(std::vector<std::string>{"hello from the module"}, lines);
  EXPECT_TRUE(checks.Reports().empty());
}

// The name becomes part of the test's name, so it must be unique and made of characters valid in
// an identifier. The other two are the module requested and the exact report expected.
struct LoadRefusal {
  const char* name;
  const char* moduleName;
  const char* report;
};

class ESModuleLoadRefusalTest : public ESModuleLoadTest,
                                public ::testing::WithParamInterface<LoadRefusal> {};

TEST_P(ESModuleLoadRefusalTest, IsReportedAndInitialisesNothing) {
  const LoadRefusal& c = GetParam();
  EXPECT_FALSE(world.LoadModule(_pSelf, c.moduleName));
  EXPECT_EQ(std::vector<std::string>{c.report}, checks.Texts());
  EXPECT_EQ(c.report, world.LastError().Std());
  // The descriptors for the wrong version and the other name carry a working InitTestModule. A
  // count of 0 therefore shows that the check comes before the call.
  EXPECT_EQ(0, gInit.count);
  EXPECT_FALSE(Run("Greeting();"));
}

// The rows differ in how far loading gets: no entry point, an entry point that returns null, or a
// descriptor that is found and then rejected for its contents.
const LoadRefusal kLoadRefusals[] = {
    {"NoEntryPoint", "ZorTestMissing",
     "script module 'ZorTestMissing': the library has no "
     "ZorTestMissing_get"},
    {"WrongVersion", "ZorTestWrongVersion",
     "script module 'ZorTestWrongVersion': descriptor version 2, expected 1"},
    {"NoInitialisation", "ZorTestNoInit",
     "script module 'ZorTestNoInit': descriptor without initialisation function"},
    {"OtherName", "ZorTestOtherName",
     "script module 'ZorTestOtherName': descriptor names module 'ZorSomeoneElse'"},
    {"NoDescriptor", "ZorTestNoDescriptor", "script module 'ZorTestNoDescriptor': no descriptor"},
    {"EmptyName", "", "script module without a name"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ESModuleLoadRefusalTest, ::testing::ValuesIn(kLoadRefusals),
                         [](const auto& iCase) { return std::string(iCase.param.name); });

TEST_F(ESModuleLoadTest, LoadWithoutALibraryIsRefused) {
  // Under glibc, dlsym treats a null handle as the default search scope and could find
  // ZorTestScripts_get in this program. A missing library therefore has to be refused in its own
  // right.
  EXPECT_FALSE(world.LoadModule(nullptr, "ZorTestScripts"));
  EXPECT_EQ(std::vector<std::string>{"script module 'ZorTestScripts': no library"}, checks.Texts());
}

TEST_F(ESModuleLoadTest, AFailedInitialisationIsReported) {
  EXPECT_FALSE(world.LoadModule(_pSelf, "ZorTestFailing"));
  // The count of 1 sets this apart from the refusals above: the descriptor was accepted, and the
  // false result of the function is what gets reported.
  EXPECT_EQ(1, gInit.count);
  EXPECT_EQ(std::vector<std::string>{"script module 'ZorTestFailing': initialisation failed"},
            checks.Texts());
}

TEST_F(ESModuleLoadTest, AThrowingInitialisationIsReported) {
  // The exception has to be caught inside InitModule, or it would leave the test body. Its own
  // text, "broken module", does not appear in the report.
  EXPECT_FALSE(world.InitModule(&kThrowing, "ZorTestThrowing"));
  EXPECT_EQ(std::vector<std::string>{"script module 'ZorTestThrowing': initialisation failed "
                                     "with an exception"},
            checks.Texts());
}

struct DescriptorCase {
  const char* name;
  const ES::ModuleDescriptor* descriptor;
  const char* moduleName;
  const char* report;  // empty: fit
};

// Needs no library handle, since the check is a static function that takes the descriptor itself.
class ESDescriptorCheckTest : public ESScriptTest,
                              public ::testing::WithParamInterface<DescriptorCase> {};

TEST_P(ESDescriptorCheckTest, AcceptsOnlyAFitDescriptor) {
  const DescriptorCase& c = GetParam();
  bool fit = ES::World::CheckModuleDescriptor(c.descriptor, c.moduleName);
  EXPECT_EQ(std::string(c.report).empty(), fit);
  if (fit) {
    EXPECT_TRUE(checks.Reports().empty());
  } else {
    EXPECT_EQ(std::vector<std::string>{c.report}, checks.Texts());
  }
}

// Names are compared exactly, so a difference in case is enough for a refusal. A null name in the
// descriptor is reported as an empty one, while a null requested name is reported as a missing
// name.
const DescriptorCase kDescriptors[] = {
    {"Fit", &kTestModule, "ZorTestScripts", ""},
    {"WrongVersion", &kWrongVersion, "ZorTestWrongVersion",
     "script module 'ZorTestWrongVersion': descriptor version 2, expected 1"},
    {"NullInit", &kNoInit, "ZorTestNoInit",
     "script module 'ZorTestNoInit': descriptor without initialisation function"},
    {"NameOfAnotherModule", &kTestModule, "ZorDbsDialog",
     "script module 'ZorDbsDialog': descriptor names module 'ZorTestScripts'"},
    {"NameDiffersInCase", &kTestModule, "zortestscripts",
     "script module 'zortestscripts': descriptor names module 'ZorTestScripts'"},
    {"NullName", &kNoName, "ZorTestScripts",
     "script module 'ZorTestScripts': descriptor names module ''"},
    {"NullDescriptor", nullptr, "ZorTestScripts", "script module 'ZorTestScripts': no descriptor"},
    {"NoModuleName", &kTestModule, nullptr, "script module without a name"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ESDescriptorCheckTest, ::testing::ValuesIn(kDescriptors),
                         [](const auto& iCase) { return std::string(iCase.param.name); });

// InitModule skips the symbol lookup, so the library is null in the recorded call and in the
// module object. Scripts can still call Greeting, because its code is part of this program.
TEST_F(ESModuleLoadTest, InitialisationFromADescriptorWorksWithoutALibrary) {
  ASSERT_TRUE(world.InitModule(&kTestModule, "ZorTestScripts"));
  EXPECT_EQ(nullptr, gInit.pLibrary);
  EXPECT_EQ(nullptr, world.FindModule("ZorTestScripts")->GetLibrary());
  EXPECT_TRUE(Run("print(Greeting());"));
  EXPECT_EQ(std::vector<std::string>{"hello from the module"}, lines);
}

}  // namespace

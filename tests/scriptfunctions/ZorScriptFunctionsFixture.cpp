/*
 * Builds a script world for each test and turns script expressions into JSON text that can be
 * compared. The standards directory is put into the environment before the world exists, and the
 * world's output callback appends to printed, which Eval empties before a run and reads after it.
 * The callback holds the fixture's address, so the world must not outlive the fixture.
 */
#include "ZorScriptFunctionsFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "ZorDbsServicesForJSFile.h"
#include "ZorVidCtl.h"

void ZorScriptFunctionsTest::SetUp() {
  ZorSettingsTest::SetUp();
  setenv("ZOR_STANDARDS_DIR", standards.Path().c_str(), 1);
  world = std::make_unique<ES::World>();
  world->SetOutput([this](const ZorUnicodeString& iLine) { printed.push_back(iLine.Std()); });
  ASSERT_TRUE(world->InitModule(ZorDbsDialog_get(), "ZorDbsDialog"));
  ASSERT_TRUE(checks.Reports().empty()) << checks.Texts().front();
}

// Undoes SetUp in reverse: the world goes while the settings and the environment variable still
// exist, and the base class comes last.
void ZorScriptFunctionsTest::TearDown() {
  world.reset();
  ZorVidCtl::ProcessDelayedDestructions();
  unsetenv("ZOR_STANDARDS_DIR");
  ZorSettingsTest::TearDown();
}

// The text is placed inside a call, so it must be an expression, not a statement. If it prints
// something itself, the count is returned, such as "<printed 2>".
std::string ZorScriptFunctionsTest::Eval(const std::string& iExpression) {
  printed.clear();
  if (!world->RunString("print(JSON.stringify(" + iExpression + "));", "test.js"))
    return "<failed: " + world->LastError().Std() + ">";
  return printed.size() == 1 ? printed.front() : "<printed " + std::to_string(printed.size()) + ">";
}

// Escapes quotes and backslashes only. JSON.stringify also escapes control characters, so a text
// holding them would not match.
std::string ZorScriptFunctionsTest::JsonText(const std::string& iText) {
  std::string out = "\"";
  for (char c : iText) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string ZorScriptFunctionsTest::JsonList(const std::vector<std::string>& iTexts) {
  std::string out = "[";
  for (size_t i = 0; i < iTexts.size(); ++i) out += (i ? "," : "") + JsonText(iTexts[i]);
  return out + "]";
}

void ZorScriptFunctionsTest::AddStandardFile(const std::string& iRelative) {
  std::filesystem::path path = std::filesystem::path(standards.Path()) / iRelative;
  // Creates the parent first, so that "drafting/ANSI.xml" works on an empty directory.
  std::filesystem::create_directories(path.parent_path());
  ZorWriteFile(path.string(), "<DraftingStandard/>");
}

#pragma once

// A fresh script world per test, with print lines and check reports captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ES/ESNamespace.h"
#include "ES/ESValue.h"
#include "ES/ESWorld.h"
#include "ZorCheck.h"

class ESScriptTest : public ::testing::Test {
 public:
  // The world host functions make their results in, as the module keeps it.
  static inline ES::World* gpWorld = nullptr;

 protected:
  ESScriptTest() {
    world.SetOutput([this](const ZorUnicodeString& iLine) { lines.push_back(iLine.Std()); });
    gpWorld = &world;
  }
  ~ESScriptTest() override { gpWorld = nullptr; }

  ES::Namespace* TestNamespace(const char* iModuleName = "ZorTestScripts") {
    return world.GetModule(iModuleName, nullptr, nullptr, nullptr)->GetNamespace();
  }
  // Adds and commits one function of the test module.
  void Register(const char* iName, ES::FunctionPtr iFunction,
                const char* iResultType = "ES::Value*") {
    ES::Namespace* space = TestNamespace();
    ASSERT_TRUE(space->AddFunction(iResultType, iName, iFunction, "ES::Array&"));
    ASSERT_TRUE(space->Commit());
  }
  bool Run(const std::string& iSource, const std::string& iFileName = "page.js") {
    return world.RunString(ZorUnicodeString(iSource), ZorUnicodeString(iFileName));
  }

  ZorCheckCapture checks;  // first in, last out: it sees the world's reports to the end
  ES::World world;
  std::vector<std::string> lines;
};

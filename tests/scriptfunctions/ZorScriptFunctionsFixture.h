#pragma once

// A script world with the module's functions registered, on a fresh settings directory and a
// standards directory of the test's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ES/ESWorld.h"
#include "ZorTestEnvironment.h"

class ZorScriptFunctionsTest : public ZorSettingsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The value of a script expression as JSON ("\"3.5\"", "[\"A\",\"b\"]", "null"), or
  // "<failed: report>" when the script fails.
  std::string Eval(const std::string& iExpression);
  // A JSON text of strings, for comparing with Eval.
  static std::string JsonList(const std::vector<std::string>& iTexts);
  static std::string JsonText(const std::string& iText);

  // Makes <standards dir>/<iRelative>.
  void AddStandardFile(const std::string& iRelative);

  std::unique_ptr<ES::World> world;
  std::vector<std::string> printed;
  ZorTempDir standards;
};

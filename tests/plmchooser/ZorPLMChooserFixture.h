#pragma once

// Pages with a representation chooser, over a PLM store of a few templates and standards in a
// fresh SQLite file, and a fresh settings directory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorDbsSheetPLMStandardsVID.h"
#include "ZorPLMObjectChooser.h"
#include "ZorPLMStore.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidFraMessageBox.h"

class ZorPLMChooserTest : public ZorSettingsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds an object to the store; its unique key text is returned.
  std::string AddObject(const std::string& iType, const std::string& iAlias, const std::string& iId,
                        const std::string& iMaturity,
                        const ZorPLMAttributes& iMore = ZorPLMAttributes());
  std::string AddTemplate(const std::string& iAlias, const std::string& iId,
                          const std::string& iMaturity = "RELEASED");
  std::string AddStandard(const std::string& iAlias, const std::string& iId,
                          const std::string& iMaturity = "RELEASED");

  // A chooser created by class name, as a page does, with its template built.
  ZorDbsSheetPLMStandardsVID_var Open(const std::string& iClassName);
  static ZorVidCtlComboBox* Combo(ZorDbsSheetPLMStandardsVID* ipChooser);
  static ZorVidCtlButton* Button(ZorDbsSheetPLMStandardsVID* ipChooser, const char* iName);
  // Presses Add and answers the chooser that opened, or null.
  ZorPLMObjectChooser* PressAdd(ZorDbsSheetPLMStandardsVID* ipChooser);
  // Picks the shown objects of those aliases, in that order, and accepts.
  void PickAndAccept(ZorPLMObjectChooser* ipChooser, const std::vector<std::string>& iAliases);
  static std::vector<std::string> Aliases(const ZorPLMObjectChooser* ipChooser);

  // What a repository holds.
  static std::vector<std::string> StoredList(const char* iRepository, const char* iCountKey,
                                             const char* iArrayKey);
  static std::string StoredText(const char* iRepository, const char* iKey);
  static int StoredInt(const char* iRepository, const char* iKey);
  static void WriteText(const char* iRepository, const char* iKey, const std::string& iValue);
  // Locks keys at administrator level 0, as an administrator would, and returns to user mode.
  void LockKeys(const char* iRepository, const std::vector<const char*>& iKeys);

  // The warning boxes on screen, as (title, text).
  static std::vector<std::pair<std::string, std::string>> WarningBoxes();
  static void CloseAllDialogs();

  std::string storePath;
  std::unique_ptr<ZorPLMStore> store;
};

std::vector<std::string> ZorLabels(ZorVidCtlComboBox* ipCombo);

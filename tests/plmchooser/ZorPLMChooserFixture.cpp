/*
 * Gives each test an object store and settings to work on, and drives a chooser page as a user
 * would: create it by class name, press Add, select rows, press OK. Results are read straight from
 * the setting repositories and not through the page, so a page that shows one thing and stores
 * another is caught. The store filled by the tests and the code under test meet through the
 * ZOR_PLM_DATABASE variable, which names the same file for both.
 */
#include "ZorPLMChooserFixture.h"

#include <stdlib.h>

#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorMsgCatalog.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"

// The base class goes first because the store's path is built from its userDir. The maturity
// variable is removed in case the surrounding environment has it set, and the checks are cleared
// last so that a test sees only its own.
void ZorPLMChooserTest::SetUp() {
  ZorSettingsTest::SetUp();
  ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  storePath = userDir.File("objects.sqlite");
  setenv("ZOR_PLM_DATABASE", storePath.c_str(), 1);
  unsetenv("Zor_CheckMaturityEvenIfTST_LA");
  std::string error;
  store = ZorPLMStore::Open(storePath, ZorPLMOpenMode::Create, error);
  ASSERT_TRUE(store) << error;
  checks.Clear();
}

// Works from the outside in: running choosers end, dialogs close, and the store is closed before
// the base class takes down the directory settings it lies under.
void ZorPLMChooserTest::TearDown() {
  for (ZorPLMObjectChooser* chooser : ZorPLMObjectChooser::Running())
    chooser->SetRunMode(ZorPLMObjectChooser::RunModeEnd);
  CloseAllDialogs();
  unsetenv("ZOR_PLM_DATABASE");
  unsetenv("Zor_CheckMaturityEvenIfTST_LA");
  store.reset();
  ZorSettingsTest::TearDown();
}

std::string ZorPLMChooserTest::AddObject(const std::string& iType, const std::string& iAlias,
                                         const std::string& iId, const std::string& iMaturity,
                                         const ZorPLMAttributes& iMore) {
  ZorPLMObjectRecord r;
  r.type = iType;
  r.alias = iAlias;
  r.externalId = iId;
  // No maturity means no attribute at all, which the choosers show as "no maturity".
  if (!iMaturity.empty()) r.attributes.emplace_back("V_maturity", iMaturity);
  for (const auto& a : iMore) r.attributes.push_back(a);
  std::string error;
  EXPECT_EQ(ZorPLMStatus::Ok, store->Add(r, error)) << error;
  // Taken from the same record after the store has accepted it, so tests can compare it with the
  // stored identifiers.
  return r.UniqueKeyText();
}

std::string ZorPLMChooserTest::AddTemplate(const std::string& iAlias, const std::string& iId,
                                           const std::string& iMaturity) {
  // These two pairs are the ones the template choosers filter on; without them the object would
  // not be shown.
  return AddObject("OskRepReference", iAlias, iId, iMaturity,
                   {{"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}});
}

std::string ZorPLMChooserTest::AddStandard(const std::string& iAlias, const std::string& iId,
                                           const std::string& iMaturity) {
  return AddObject("DIFStandardRep", iAlias, iId, iMaturity);
}

// Building the template here is what makes Combo() and Button() find their controls. An unknown
// class name fails the test and gives null.
ZorDbsSheetPLMStandardsVID_var ZorPLMChooserTest::Open(const std::string& iClassName) {
  ZorBaseUnknown_var object = ZorAdopt(ZorClassDictionary::Instance().Create(iClassName));
  ZorDbsSheetPLMStandardsVID_var chooser = dynamic_cast<ZorDbsSheetPLMStandardsVID*>(object.Get());
  EXPECT_TRUE(chooser) << iClassName;
  if (chooser) {
    EXPECT_EQ(S_OK, chooser->EnsureTemplate()) << iClassName;
  }
  return chooser;
}

// Null if the page has no such control or if it is of another type.
ZorVidCtlComboBox* ZorPLMChooserTest::Combo(ZorDbsSheetPLMStandardsVID* ipChooser) {
  return dynamic_cast<ZorVidCtlComboBox*>(
      ipChooser->RetrieveSypNamedObject("RepresentationsCombo"));
}

ZorVidCtlButton* ZorPLMChooserTest::Button(ZorDbsSheetPLMStandardsVID* ipChooser,
                                           const char* iName) {
  return dynamic_cast<ZorVidCtlButton*>(ipChooser->RetrieveSypNamedObject(iName));
}

ZorPLMObjectChooser* ZorPLMChooserTest::PressAdd(ZorDbsSheetPLMStandardsVID* ipChooser) {
  ZorVidCtlButton* add = Button(ipChooser, "AddPLMButton");
  EXPECT_TRUE(add);
  if (!add) return nullptr;
  add->Press();
  std::vector<ZorPLMObjectChooser*> running = ZorPLMObjectChooser::Running();
  // The last running chooser is returned even if this press opened none, so tests that need a new
  // one end the earlier one first.
  return running.empty() ? nullptr : running.back();
}

void ZorPLMChooserTest::PickAndAccept(ZorPLMObjectChooser* ipChooser,
                                      const std::vector<std::string>& iAliases) {
  ASSERT_TRUE(ipChooser);
  ASSERT_TRUE(ipChooser->GetDialog());
  EXPECT_EQ(1, ipChooser->GetDialog()->GetVisible());
  ZorVidMdlIndexList indexes;
  for (const std::string& alias : iAliases) {
    const auto& shown = ipChooser->ShownObjects();
    int index = -1;
    // Turns an alias into its row. Aliases should be unique within a test, as the last match wins.
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].alias == alias) index = static_cast<int>(i);
    ASSERT_GE(index, 0) << alias << " is not shown";
    indexes.emplace_back(index, 0);
  }
  // As the user does: select the rows of the list, then press OK.
  ASSERT_EQ(S_OK, ipChooser->GetListView()->GetSelectionModel()->Select(
                      indexes, ZorVidMdlSelectionModel::ReplaceSelection));
  // Pressing OK ends the chooser, which may drop its last other reference; this one keeps it alive
  // for the IsRunning() check.
  ZorPLMObjectChooser_var keep(ipChooser);
  ASSERT_EQ(S_OK, ipChooser->GetDialog()->PressButton(ZorVidFraDialog::ButtonOK));
  EXPECT_FALSE(keep->IsRunning());
  ZorVidCtl::ProcessDelayedDestructions();
}

std::vector<std::string> ZorPLMChooserTest::Aliases(const ZorPLMObjectChooser* ipChooser) {
  std::vector<std::string> aliases;
  for (const ZorPLMObjectRecord& r : ipChooser->ShownObjects()) aliases.push_back(r.alias);
  return aliases;
}

std::vector<std::string> ZorPLMChooserTest::StoredList(const char* iRepository,
                                                       const char* iCountKey,
                                                       const char* iArrayKey) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(iRepository);
  unsigned int count = 0;
  EXPECT_EQ(1, rep->ReadAttr(iCountKey, &count, 1));
  std::vector<std::string> out;
  // With a count of zero the array is not read, so values left in it would not be reported.
  if (count == 0) return out;
  std::vector<ZorUnicodeString> values(count);
  // The array must yield exactly as many values as the count says, which also catches a count
  // written without its array.
  EXPECT_EQ(static_cast<int>(count), rep->ReadAttr(iArrayKey, values.data(), count));
  for (const auto& v : values) out.push_back(v.Std());
  return out;
}

std::string ZorPLMChooserTest::StoredText(const char* iRepository, const char* iKey) {
  ZorUnicodeString value;
  EXPECT_EQ(1, ZorSysSettingRepository::GetRepository(iRepository)->ReadAttr(iKey, &value));
  return value.Std();
}

int ZorPLMChooserTest::StoredInt(const char* iRepository, const char* iKey) {
  // Starts at -1 so that a failed read cannot pass for a stored 0 or 1.
  int value = -1;
  EXPECT_EQ(1, ZorSysSettingRepository::GetRepository(iRepository)->ReadAttr(iKey, &value, 1));
  return value;
}

void ZorPLMChooserTest::WriteText(const char* iRepository, const char* iKey,
                                  const std::string& iValue) {
  ZorUnicodeString value(iValue);
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository(iRepository)->WriteAttr(iKey, &value));
}

// Locks are set at administrator level 0 and take effect below it. The first Reload() reopens the
// settings at that level, the save keeps the locks, and the second Reload() makes them apply to
// the pages opened next.
void ZorPLMChooserTest::LockKeys(const char* iRepository, const std::vector<const char*>& iKeys) {
  AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(iRepository);
  for (const char* key : iKeys) {
    ZorSettingInfo info;
    ASSERT_EQ(S_OK, rep->GetInfo(key, &info, 0)) << key;
    ASSERT_EQ(S_OK, info.Lock()) << key;
  }
  ASSERT_EQ(S_OK, rep->SaveRepository());
  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
}

std::vector<std::pair<std::string, std::string>> ZorPLMChooserTest::WarningBoxes() {
  std::vector<std::pair<std::string, std::string>> boxes;
  for (ZorVidFraDialog* dialog : ZorVidFraDialog::VisibleDialogs()) {
    auto* box = dynamic_cast<ZorVidFraMessageBox*>(dialog);
    // Other visible dialogs are passed over, and so are boxes already closed; the count is of
    // warnings still on screen.
    if (!box || box->GetName() != "ZorDbsInvalidSelectionWarningMsgBox") continue;
    boxes.emplace_back(box->GetTitle().Std(), box->GetInformativeText().Std());
  }
  return boxes;
}

void ZorPLMChooserTest::CloseAllDialogs() {
  for (ZorVidFraDialog* dialog : ZorVidFraDialog::VisibleDialogs())
    if (dialog->GetStandardButtons() & ZorVidFraDialog::ButtonClose)
      dialog->PressButton(ZorVidFraDialog::ButtonClose);
  ZorVidCtl::ProcessDelayedDestructions();
}

std::vector<std::string> ZorLabels(ZorVidCtlComboBox* ipCombo) {
  std::vector<std::string> labels;
  // A missing combo or model gives an empty list, so the caller's comparison fails instead of the
  // test crashing.
  if (!ipCombo || !ipCombo->GetSourceModel()) return labels;
  ZorVidMdlStandardList* model = ipCombo->GetSourceModel();
  for (int r = 0; r < model->GetRowCount(); ++r)
    labels.push_back(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString().Std());
  return labels;
}

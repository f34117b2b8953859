// The options window's model, headless: the options it finds on every page, the page script's
// bound settings, the words of the lock codes, what OK saves and Cancel takes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ES/ESWorld.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsServicesForJSFile.h"
#include "ZorDbsTableSortCustomList.h"
#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorHostDraftingModule.h"
#include "ZorOptionsModel.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidMdlStandardList.h"

namespace {

// Checks the options window's model by building all its pages without a window, driving their
// combos and settings, and reading back what the repositories, the saved files and the combos then
// hold. Tests find a combo by its object name and an option by its first key or its name, both
// within the model they built. Settings, repositories and the administrator level live outside the
// model and are shared by the whole process. So a test writes values or sets up levels first,
// calls Reload after changing levels, builds the model last, and puts the level back to -1 if it
// changed it.
class ZorOptionsModelTest : public ZorSettingsTest {
 protected:
  // The function-local static makes the registration happen once per process, even when the suite
  // is set up again in a repeated run. The second module is registered only if the first call
  // returned more than 0, because && stops early.
  static void SetUpTestSuite() {
    static const bool registered =
        ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo()) > 0 &&
        ZorClassDictionary::Instance().RegisterModule(*ZorHostDrafting_GetModuleInfo()) > 0;
    (void)registered;
  }
  // The callback puts the ZorDbsDialog script module into the script world the model hands it, so
  // the page scripts can bind their settings. Each call gives a separate model owned by the
  // caller; combos and options taken from it must not be used after it is gone.
  static std::unique_ptr<ZorOptionsModel> NewModel() {
    return std::make_unique<ZorOptionsModel>(
        [](ES::World& ioWorld) { return ioWorld.InitModule(ZorDbsDialog_get(), "ZorDbsDialog"); });
  }
  // Gives the repository registered under that name, the same one the pages bind, so a write made
  // here is what a model built later shows.
  static ZorSettingRepository& Drafting() {
    return *ZorSettingRepository::GetRepository("DraftingOptions");
  }
  // Reads the repository and not the combo, so a test can tell a pick that was stored from one
  // that is merely displayed. It sees unsaved values too.
  static std::string Text(const char* iKey) {
    ZorUnicodeString value;
    Drafting().ReadSetting(iKey, &value, 1);
    return value.Std();
  }
  // Goes through the parts page by page and returns the first object of that name that is a combo
  // box. An object with the name but of another type fails the cast and the search goes on.
  static ZorVidCtlComboBox& Combo(ZorOptionsModel& iModel, const char* iName) {
    for (const ZorOptionsModel::Page& page : iModel.Pages())
      for (const ZorOptionsModel::Part& part : page.parts)
        if (auto* combo =
                dynamic_cast<ZorVidCtlComboBox*>(part.component->TryRetrieveSypNamedObject(iName)))
          return *combo;
    // ADD_FAILURE marks the test failed but does not leave the function, so a valid reference is
    // still needed. All failed lookups share this one static combo.
    ADD_FAILURE() << iName;
    static ZorVidCtlComboBox none;
    return none;
  }
  // Takes the text from the combo's model at the selected row, column 0. No model, no selection (a
  // negative row) or a row past the end all give an empty string: with 4 rows, row 4 is already
  // outside.
  static std::string Shown(ZorVidCtlComboBox& iCombo) {
    ZorVidMdlStandardList* model = iCombo.GetSourceModel();
    const int row = iCombo.GetSelectedRow();
    if (!model || row < 0 || row >= model->GetRowCount()) return std::string();
    return model->GetValue(ZorVidMdlIndex(row, 0)).ToUnicodeString().Std();
  }
};

// Building every page reads only what its components offer for reading: a lock's binding that
// hands its state to the component (a write-only property) is not read back.
TEST_F(ZorOptionsModelTest, BuildingEveryPageReportsNothing) {
  auto model = NewModel();
  // Without this check a model that built no page at all would also report nothing and pass.
  ASSERT_FALSE(model->Options().empty());
  EXPECT_TRUE(checks.Texts().empty()) << checks.Texts().front();
}

// Every page's options, named as the window shows them, with the first key behind each.
TEST_F(ZorOptionsModelTest, OptionsOfEveryPageWithTheirFirstKeys) {
  auto model = NewModel();
  std::vector<std::string> found;
  // The page number of an option indexes Pages(). An option without keys is written with "-" so
  // that it still shows up in the comparison.
  for (const ZorOption& option : model->Options())
    found.push_back(model->Pages()[static_cast<size_t>(option.page)].title + " / " + option.name +
                    " / " + (option.keys.empty() ? "-" : option.keys.front()));
  // The order counts, since whole vectors are compared. The first key alone does not identify an
  // option: "standard" stands behind three of these rows, told apart by page and name.
  const std::vector<std::string> expected = {
      "Legend table / Title height / DrwLegendTableTitleHeight",
      "Legend table / Title alignment / DrwLegendTableTitleAlignment",
      "Legend table / Image width / DrwLegendTableImageWidth",
      "Legend table / Image height / DrwLegendTableImageHeight",
      "Legend table / Image alignment / DrwLegendTableImageAlignment",
      "Legend table / Legend width / DrwLegendTableLegendWidth",
      "Legend table / Legend alignment / DrwLegendTableLegendAlignment",
      "Legend table / Count per view width / DrwLegendTableCountPerViewWidth",
      "Legend table / Count per view alignment / DrwLegendTableCountPerViewAlignment",
      "Legend table / Total count width / DrwLegendTableTotalCountWidth",
      "Legend table / Total count alignment / DrwLegendTableTotalCountAlignment",
      "Legend table / Headers height / DrwLegendTableHeadersHeight",
      "Legend table / Reported items height / DrwLegendTableReportedItemsHeight",
      "Drafting / Drafting standard / standard",
      "Drafting / Annotation font / DrwAnnotationFont",
      "Drafting / ISO general tolerance class / DrwGeneralToleranceISO",
      "Drafting / ANSI general tolerance class / DrwGeneralToleranceANSI",
      "Drafting / Scale range / CurrentRange",
      "Drafting / Default view scale / DrwDefaultViewScale",
      "Drafting / Paper length unit / DrwPaperLengthUnit",
      "Tables / Custom lists / CustomListUUID",
      "Standards / Drafting standard / standard",
      "Standards / Sheet standard / standard",
      "Standards / 3D annotation standard / standard_PLM",
      "Sheet templates / Frame template / FrameTemplate",
      "Sheet templates / Title block template / TitleBlockTemplate",
      "Sheet templates / Revision table template / RevisionTableTemplate",
      "Display / Render style of drawings / RenderStyle",
  };
  EXPECT_EQ(expected, found);
}

// OK saves what the pages bound, whatever they are: the choosers' own repositories too.
TEST_F(ZorOptionsModelTest, RepositoriesToSaveAreThoseThePagesBound) {
  auto model = NewModel();
  std::vector<std::string> names;
  for (ZorSettingRepository* repository : model->Repositories())
    names.push_back(repository->GetName());
  // Sorting leaves the order in which the pages bound their repositories out of the comparison.
  // Duplicates still fail, so a repository bound by several pages must be listed once.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(
      (std::vector<std::string>{"DraftingOptions", "DraftingTemplateOptions", "DrawingRenderStyle",
                                "KnowledgeScales", "PLMEditorColor", "ZorTPSEditor"}),
      names);
}

// A bound combo shows its stored text, and a pick is stored; Save writes it, Cancel takes an
// unsaved one back.
TEST_F(ZorOptionsModelTest, BoundComboShowsItsSettingAndStoresAPick) {
  // Stored before the model is built, so the combo has to open on this text rather than on the
  // default.
  const ZorUnicodeString fine("ISO 2768 - f");
  ASSERT_EQ(1, Drafting().WriteSetting("DrwGeneralToleranceISO", &fine, 1));
  auto model = NewModel();
  ZorVidCtlComboBox& iso = Combo(*model, "IsoToleranceCombo");
  EXPECT_EQ("ISO 2768 - f", Shown(iso));
  iso.SetSelectedRow(2);
  EXPECT_EQ("ISO 2768 - c", Text("DrwGeneralToleranceISO"));
  EXPECT_TRUE(model->Save().empty());
  // Looks into the file on disk, because the repository in memory would hold the pick even without
  // a save.
  EXPECT_NE(std::string::npos,
            ZorReadFile(userDir.File("DraftingOptions.json")).find("ISO 2768 - c"));
  // This second pick is left unsaved. Cancel must go back to the last saved text, "ISO 2768 - c",
  // and not to the "ISO 2768 - f" stored at the start or to the default.
  iso.SetSelectedRow(3);
  EXPECT_EQ("ISO 2768 - v", Text("DrwGeneralToleranceISO"));
  ZorOptionsModel::Cancel();
  EXPECT_EQ("ISO 2768 - c", Text("DrwGeneralToleranceISO"));
}

// The scale range combo stores the number of the range picked, not its name, and opens on the
// range stored; the lock of its row is bound to that setting by the page script.
TEST_F(ZorOptionsModelTest, RangeComboStoresTheNumberOfThePickedRange) {
  ZorSettingRepository& scales = *ZorSettingRepository::GetRepository("KnowledgeScales");
  const int extraLarge = 3;
  ASSERT_EQ(1, scales.WriteSetting("CurrentRange", &extraLarge, 1));
  auto model = NewModel();
  ZorVidCtlComboBox& ranges = Combo(*model, "RangeCombo");
  EXPECT_EQ("Extra large", Shown(ranges));
  // Row and stored number are not the same: picking row 4 stores 5. Code that wrote the row itself
  // would store 4 and fail below.
  ranges.SetSelectedRow(4);
  EXPECT_EQ("Extra small", Shown(ranges));
  int stored = 0;
  ASSERT_EQ(1, scales.ReadSetting("CurrentRange", &stored, 1));
  EXPECT_EQ(5, stored);
  const ZorOption* option = nullptr;
  for (const ZorOption& o : model->Options())
    if (o.name == "Scale range") option = &o;
  ASSERT_TRUE(option && option->lock.Get());
  // Compares addresses: the option must refer to the very repository object that GetRepository
  // returns for this name.
  EXPECT_EQ(&scales, option->pRepository);
  EXPECT_EQ(std::vector<std::string>{"CurrentRange"}, option->keys);
  EXPECT_TRUE(ZorOptionsModel::Differs(*option));
  // No Refresh follows here, so Reset itself has to bring the combo to the default range.
  ASSERT_EQ(S_OK, model->Reset(*option));
  EXPECT_EQ("Normal", Shown(ranges));
}

// A pick of a setting an administrator locked is refused: the combo shows the locked value.
TEST_F(ZorOptionsModelTest, PickOfALockedSettingIsRefused) {
  // The level must exist before the host program can act as its administrator. The value is set
  // first and locked second, both in separate processes.
  AddAdminLevel();
  const std::string host = ZorShellQuoted(ZOR_TEST_HOST_PATH);
  ASSERT_EQ(0, ZorRunCommand(host + " --admin-level 0 settings set DraftingOptions "
                                    "DrwGeneralToleranceANSI 'ANSI B4.3-1978-c'")
                   .status);
  ASSERT_EQ(0, ZorRunCommand(host + " --admin-level 0 settings lock DraftingOptions "
                                    "DrwGeneralToleranceANSI")
                   .status);
  // Makes this process read again what the host program wrote; it has to come before the model is
  // built.
  Reload();
  auto model = NewModel();
  ZorVidCtlComboBox& ansi = Combo(*model, "AnsiToleranceCombo");
  EXPECT_EQ("ANSI B4.3-1978-c", Shown(ansi));
  ansi.SetSelectedRow(0);
  EXPECT_EQ("ANSI B4.3-1978-c", Shown(ansi));
  EXPECT_EQ("ANSI B4.3-1978-c", Text("DrwGeneralToleranceANSI"));
  for (const ZorOption& option : model->Options())
    if (!option.keys.empty() && option.keys.front() == "DrwGeneralToleranceANSI") {
      // The small letter goes with a user who has no administrator level (-1); an administrator
      // below the locking level gets 'R' instead, as the cases of LockCodesInWords show.
      EXPECT_EQ('r', ZorOptionsModel::LockCode(option));
    }
}

// Reset of a bound setting shows the default in its combo again.
TEST_F(ZorOptionsModelTest, ResetShowsTheDefaultInTheBoundCombo) {
  auto model = NewModel();
  ZorVidCtlComboBox& iso = Combo(*model, "IsoToleranceCombo");
  // Moves the setting away from its default, "ISO 2768 - m", so that Differs has something to
  // report before the Reset.
  iso.SetSelectedRow(0);
  const ZorOption* option = nullptr;
  for (const ZorOption& o : model->Options())
    if (!o.keys.empty() && o.keys.front() == "DrwGeneralToleranceISO") option = &o;
  ASSERT_NE(nullptr, option);
  EXPECT_TRUE(ZorOptionsModel::Differs(*option));
  EXPECT_EQ(S_OK, model->Reset(*option));
  model->Refresh();
  EXPECT_FALSE(ZorOptionsModel::Differs(*option));
  EXPECT_EQ("ISO 2768 - m", Shown(iso));
}

// The custom lists' Reset brings back the administrator's lists whole: a list the user added
// goes with its keys, one the user edited and one the user took out and edited come back with
// the administrator's values.
TEST_F(ZorOptionsModelTest, ResetOfTheCustomListsBringsBackTheAdministeredLists) {
  // Replaces the whole set of custom lists. For key "A" and tag "user" it stores a list named
  // "title A" with the single value "user A", so a later text shows who wrote which list.
  auto store = [](std::initializer_list<const char*> iKeys, const char* iTag) {
    ZorListValZorBaseUnknown_var lists;
    for (const char* key : iKeys) {
      ZorDbsTableSortCustomList_var list = ZorAdopt(new ZorDbsTableSortCustomList);
      list->_sSettingKey = key;
      list->_sName = std::string("title ") + key;
      list->_lstValues.Append(std::string(iTag) + " " + key);
      lists.Append(list.Get());
    }
    ASSERT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists));
  };
  // Writes the stored lists as one string in their stored order, such as "title A: user A;title B:
  // user B;". The static_cast relies on the toolbox returning nothing but custom lists.
  auto stored = []() {
    ZorListValZorBaseUnknown_var lists;
    EXPECT_EQ(S_OK, ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(lists));
    std::string text;
    for (const ZorBaseUnknown_var& element : lists) {
      auto* list = static_cast<ZorDbsTableSortCustomList*>(element.Get());
      text += list->_sName.Std() + ":";
      for (const ZorUnicodeString& value : list->_lstValues) text += " " + value.Std();
      text += ";";
    }
    return text;
  };
  AddAdminLevel();
  // From here the test acts as administrator 0. The lists must be saved before the level goes back
  // to -1, since the next Reload reads the settings afresh.
  ZorSettingEnvironment::SetAdminLevel(0);
  Reload();
  store({"A", "C"}, "admin");
  ASSERT_EQ(S_OK, Drafting().SaveRepository());
  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  // The first call gives C a user value, the second leaves C out, edits A and adds B. That yields
  // the three situations at once: edited, added, and edited then taken out.
  store({"C"}, "user");
  store({"A", "B"}, "user");
  ASSERT_EQ("title A: user A;title B: user B;", stored());

  auto model = NewModel();
  const ZorOption* option = nullptr;
  for (const ZorOption& o : model->Options())
    if (!o.keys.empty() && o.keys.front() == "CustomListUUID") option = &o;
  ASSERT_NE(nullptr, option);
  EXPECT_TRUE(ZorOptionsModel::Differs(*option));
  EXPECT_EQ(S_OK, model->Reset(*option));
  EXPECT_EQ("title A: admin A;title C: admin C;", stored());
  EXPECT_FALSE(ZorOptionsModel::Differs(*option));
  ZorUnicodeString left;
  // ReadSetting returns 1 when it read the one value asked for. Any other result means the content
  // stored under key B went along with the list.
  EXPECT_NE(1, Drafting().ReadSetting("B", &left, 1)) << "the dropped list keeps its content";
  // The content of a list stored as the administrator's marks the lists changed.
  store({"A", "C"}, "user");
  EXPECT_TRUE(ZorOptionsModel::Differs(*option));
}

// Restore Defaults touches the page in view only, and names what an administrator's lock keeps.
TEST_F(ZorOptionsModelTest, RestoreDefaultsResetsThePageAndNamesTheLockedOptions) {
  AddAdminLevel();
  const std::string host = ZorShellQuoted(ZOR_TEST_HOST_PATH);
  ASSERT_EQ(0, ZorRunCommand(host + " --admin-level 0 settings lock DraftingOptions "
                                    "DrwGeneralToleranceANSI")
                   .status);
  Reload();
  auto model = NewModel();
  const double high = 0.02;
  // This option is on the legend table page but in the same repository as the tolerance options,
  // so a reset of the whole repository instead of the page would show up below.
  ASSERT_EQ(1, ZorSysSettingRepository::GetRepository("DraftingOptions")
                   ->WriteAttr("DrwLegendTableTitleHeight", &high));
  Combo(*model, "IsoToleranceCombo").SetSelectedRow(0);
  const std::string saved = Text("DrwGeneralToleranceISO");
  // Saved so that the Cancel at the end has the picked text to return to; the restored defaults
  // themselves are never saved.
  ASSERT_TRUE(model->Save().empty());
  const ZorOption* iso = nullptr;
  for (const ZorOption& o : model->Options())
    if (!o.keys.empty() && o.keys.front() == "DrwGeneralToleranceISO") iso = &o;
  ASSERT_NE(nullptr, iso);
  ASSERT_TRUE(ZorOptionsModel::Differs(*iso));
  // Takes the page from the option and returns a text for each option it could not reset. Just the
  // ANSI tolerance is locked, hence the single entry expected.
  const std::vector<std::string> kept = model->RestoreDefaults(iso->page);
  model->Refresh();
  EXPECT_FALSE(ZorOptionsModel::Differs(*iso));
  EXPECT_EQ("ISO 2768 - m", Shown(Combo(*model, "IsoToleranceCombo")));
  ASSERT_EQ(1u, kept.size());
  EXPECT_NE(std::string::npos, kept[0].find("ANSI")) << kept[0];
  double title = 0;
  ZorSysSettingRepository::GetRepository("DraftingOptions")
      ->ReadAttr("DrwLegendTableTitleHeight", &title);
  EXPECT_DOUBLE_EQ(0.02, title) << "another page keeps its values";
  ZorOptionsModel::Cancel();
  EXPECT_EQ(saved, Text("DrwGeneralToleranceISO")) << "Cancel takes it back";
}

// Capital codes are paired with an administrator's level and small ones with -1, the plain user.
// For 'O' and 'V' the wording also contains the editor's own level, such as "(level 2)".
TEST_F(ZorOptionsModelTest, LockCodesInWords) {
  const struct {
    char code;
    int level;
    const char* text;
  } cases[] = {
      {'R', 1, "Locked by an administrator of a level above yours: you cannot change it"},
      {'O', 1,
       "Locked by you (administrator level 1): the levels below cannot change it. Click to "
       "unlock"},
      {'V', 2, "Not locked. Click to lock it for the levels below yours (level 2)"},
      {'r', -1, "Locked by an administrator: you cannot change it"},
      {'o', -1, "Not locked: an administrator set its value and left it open to you"},
      {'v', -1, "Not locked: nobody administers this option"},
  };
  // LockText is given the code alone and takes the level from the environment, so the level is set
  // before each case.
  for (const auto& c : cases) {
    ZorSettingEnvironment::SetAdminLevel(c.level);
    EXPECT_EQ(c.text, ZorOptionsModel::LockText(c.code)) << c.code;
  }
  // The level is not part of any model and would otherwise carry over into whatever runs next.
  ZorSettingEnvironment::SetAdminLevel(-1);
}

TEST_F(ZorOptionsModelTest, StatusSaysWhereSettingsLiveAndWhoEdits) {
  EXPECT_EQ("Settings: " + userDir.Path() +
                "  |  No administrator levels (ZorReferenceSettingPath is empty)  |  You edit as "
                "a user",
            ZorOptionsModel::StatusText());
  // Returns the directory of the new level, which the status line must show after its number, as
  // in "0: " and the path. Before this call the line has to say that there are no levels.
  const std::string level0 = AddAdminLevel();
  ZorSettingEnvironment::SetAdminLevel(0);
  EXPECT_EQ("Settings: " + userDir.Path() + "  |  Administrator levels: 0: " + level0 +
                "  |  You edit as the administrator of level 0",
            ZorOptionsModel::StatusText());
  ZorSettingEnvironment::SetAdminLevel(-1);
}

}  // namespace

namespace {

// What a screen reader says of a field, by value, unit and lock.
TEST(ZorOptionsModelDescription, NameValueUnitInWordsAndWhoLockedIt) {
  // A known unit is spoken as a word, while an unknown one such as "pt" is kept as it is. An empty
  // value leaves the bare name, dropping the unit too. 'r' and 'R' sound the same, 'O' names the
  // listener as the one who locked it, and the codes for unlocked options add nothing.
  const struct {
    const char* name;
    const char* value;
    const char* unit;
    char lock;
    const char* said;
  } cases[] = {
      {"Title height", "10", "mm", 'r', "Title height, 10 millimetres, locked by an administrator"},
      {"Title height", "10", "mm", 'R', "Title height, 10 millimetres, locked by an administrator"},
      {"Legend width", "1.5", "in", 'O',
       "Legend width, 1.5 inches, locked by you for the levels below"},
      {"Legend width", "3", "cm", 'V', "Legend width, 3 centimetres"},
      {"Image height", "checked", "", 'o', "Image height, checked"},
      {"Count per view width", "", "mm", '?', "Count per view width"},
      {"Scale", "2", "pt", 'v', "Scale, 2 pt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.said, ZorOptionsModel::Description(c.name, c.value, c.unit, c.lock)) << c.said;
}

}  // namespace

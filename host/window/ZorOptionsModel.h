#pragma once

// The drafting options window without its toolkit: the pages built from the module's components
// and style sheets, the options found on them, the bridge to the page scripts, the words of the
// lock codes, and what OK saves and Cancel takes back. The Qt window shows it.
//
// Options. An option is a row of a grid that starts with a label with text; its lock button, if
// any, names the keys behind it, and a page script names the setting of the widgets it binds. A
// component without such rows is one option, named by its heading or its own texts, with the
// keys of all its lock buttons.
//
// Page scripts. The page as the script sees it: each named combo box as {items, selected}, each
// named line editor as {text}; Page.fill(page) once, then Page.changed(page, name) after each
// pick or committed text, and what the script hands back is shown. Page.settings names the
// setting of each widget as "Repository key": a bound combo shows its stored text and stores
// each pick (or, when the script gives the combo "values" beside its items, the whole number of
// the pick); any other bound widget is stored by the script itself. A lock button on the row of
// a bound widget locks that setting.
//
// Saving. OK saves every repository the pages bound and every repository holding unsaved
// changes: while the window is open the pages are the host's only editor, which is also why
// Cancel reloads every repository from disk.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorOptionsPage.h"
#include "ZorVidCtl.h"

class ZorSettingRepository;
namespace ES {
class World;
}

// One option as the model found it on a page.
struct ZorOption {
  int page = 0;
  std::string name;                            // the label's text, or the heading's
  ZorWeakRef<ZorVidCtl> labelWidget;           // the row's label; none for a whole component
  std::vector<ZorWeakRef<ZorVidCtl>> widgets;  // the row's widgets, label included
  ZorWeakRef<ZorVidCtl> lock;  // the row's lock button, or a whole component's one, if any
  ZorSettingRepository* pRepository = nullptr;  // repositories live for the process
  std::vector<std::string> keys;
  std::vector<std::string> alsoReset;  // reset and marked with the keys, not locked with them
  bool namedByHeading = false;         // a whole component under the page's heading
  char foldedCode = 0;                 // the lock code its lock button last folded
};

class ZorOptionsModel {
 public:
  // A component of a page, with the heading the page shows over it (empty for none).
  struct Part {
    ZorVidCtl_var component;
    std::string className;  // empty for a page's style sheet root
    std::string heading;
  };
  struct Page {
    std::string title;
    std::vector<Part> parts;
    std::vector<std::string> missing;  // what this build lacks for the page
  };

  // iLoadScripts initialises the module's script functions in the page scripts' world.
  explicit ZorOptionsModel(std::function<bool(ES::World&)> iLoadScripts,
                           std::vector<ZorOptionsPage> iPages = ZorOptionsPages());
  ~ZorOptionsModel();
  ZorOptionsModel(const ZorOptionsModel&) = delete;
  ZorOptionsModel& operator=(const ZorOptionsModel&) = delete;

  const std::vector<Page>& Pages() const { return _pages; }
  const std::vector<ZorOption>& Options() const { return _options; }
  // The repositories the pages bound, in the order found.
  const std::vector<ZorSettingRepository*>& Repositories() const { return _repositories; }
  // The component of a page by class name, or null.
  ZorVidCtl* Component(const std::string& iClassName) const;

  // What a search looks in: the option's name, its keys and its widgets' tooltips.
  static std::vector<std::string> SearchTexts(const ZorOption& iOption);
  // The option's first key's lock code ('?' when it has none), and its words for the tooltip.
  static char LockCode(const ZorOption& iOption);
  static std::string LockText(char iCode);
  // Whether one of its keys differs from the administrator's value or the default. A whole
  // component's keys include those it stores its content under now (its "ContentSettingKeys":
  // the custom lists, each its own keys), which Reset takes back as well.
  static bool Differs(const ZorOption& iOption);
  // Back to the administrator's values or the defaults; E_FAIL when a key is locked above.
  HRESULT Reset(const ZorOption& iOption);
  // Every option of a page back to the administrator's values or the defaults; the names of
  // those an administrator's lock keeps. Cancel takes it back as it takes back any edit.
  std::vector<std::string> RestoreDefaults(int iPage);
  // What the option's fields hold that cannot be taken: the typed text and the message that says
  // what can ("Enter a length between 0 and 100000 mm."); none when every field is acceptable.
  // A component that words the message itself (a "RefusalMessage" property) is asked first.
  struct Refusal {
    std::string typed;
    std::string message;
    bool shownByComponent;  // the component shows the message beside the field itself
  };
  static std::vector<Refusal> Refusals(const ZorOption& iOption);
  // The options holding such a text, in page order; OK and Apply do not leave them unsaid.
  std::vector<const ZorOption*> Refused() const;

  // What a screen reader says of an option's field: "Title height, 10 millimetres, locked by an
  // administrator". iUnit is the symbol shown beside the field ("mm"), or empty.
  static std::string Description(const std::string& iName, const std::string& iValue,
                                 const std::string& iUnit, char iLockCode);
  // The symbol a component shows beside its field (its "UnitText"), or empty.
  static std::string UnitOf(ZorVidCtl& iField, ZorVidCtl* ipTop);

  // Where the window stood and the page it showed when it last closed, kept for its user in the
  // repository "DraftingOptionsWindow"; ReadPlace is false when nothing usable is kept.
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    std::string page;
  };
  static bool ReadPlace(Place& oPlace);
  // Written and saved at once, alone: OK and Cancel decide for the options, not for the window.
  static HRESULT WritePlace(const Place& iPlace);

  // The settings directory, the administrator levels and who edits.
  static std::string StatusText();

  // Brings the pages' values in line with the repositories now: components announce their
  // values again, bound combos show their stored texts.
  void Refresh();
  // Saves what OK saves; the names of the repositories that could not be saved.
  std::vector<std::string> Save();
  // Takes back every unsaved change.
  static void Cancel();

 private:
  void BuildPage(int iIndex, const ZorOptionsPage& iPage);
  void FindOptions(int iPage, ZorVidCtl& iTree, const std::string& iHeading);
  void Bind(ZorSettingRepository* ipRepository);
  bool RunPageScript(ZorVidCtl& iRoot, const std::string& iCall);
  void ReadScriptBindings(ZorVidCtl& iRoot);
  void BindScriptLocks();
  void ShowScriptSettings();
  bool StoreScriptSetting(ZorVidCtl& iOrigin);

  // A widget of the script page and the setting it shows.
  struct ScriptBinding {
    ZorWeakRef<ZorVidCtl> widget;
    ZorSettingRepository* pRepository = nullptr;
    std::string key;
    std::vector<int> values;  // what each item of a combo stores, when not its text
  };

  std::function<bool(ES::World&)> _loadScripts;
  std::vector<Page> _pages;
  std::unique_ptr<ES::World> _pWorld;
  std::vector<ZorOption> _options;
  std::vector<ZorSettingRepository*> _repositories;
  std::vector<ScriptBinding> _scriptBindings;
  ZorWeakRef<ZorVidCtl> _scriptRoot;
  ZorBaseUnknown_var _spAnchor;  // receiver of the handlers the model adds
  bool _applyingScript = false;
};

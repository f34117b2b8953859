// The drafting options window's model.
//
//   1. Building the pages
//   2. Finding the options
//   3. Locks, marks, resets, status
//   4. Page scripts
//   5. OK and Cancel

#include "ZorOptionsModel.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ES/ESWorld.h"
#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorResources.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSettingInfo.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlLineEditor.h"
#include "ZorVidDoubleValidator.h"
#include "ZorVidLayGrid.h"
#include "ZorVidMdlSelectionModel.h"
#include "ZorVidMdlStandardList.h"

namespace {

// Visits iControl before its children, depth first in child order, so what callers collect keeps
// the order of the tree. The child count is read again at each step and null children are skipped.
// The visitor runs on the live tree.
void Walk(ZorVidCtl& iControl, const std::function<void(ZorVidCtl&)>& iVisit) {
  iVisit(iControl);
  for (int i = 0; i < iControl.GetChildCount(); ++i)
    if (ZorVidCtl* child = iControl.GetChild(i)) Walk(*child, iVisit);
}

// Drops the space character only; tabs and line ends stay. BuildPage makes a widget name of a page
// title with it, so "Line Styles" becomes "LineStylesPage".
std::string WithoutBlanks(const std::string& iText) {
  std::string out;
  for (char c : iText)
    if (c != ' ') out += c;
  return out;
}

// For "  Scale " the first kept character is at 2 and the last at 6, so 5 characters are taken. A
// text of blanks alone has no first kept character and has to return early, because npos cannot
// serve as a start for substr.
std::string Trimmed(const std::string& iText) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = iText.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return iText.substr(first, iText.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// ---- 1. building the pages --------------------------------------------------------------------

ZorOptionsModel::ZorOptionsModel(std::function<bool(ES::World&)> iLoadScripts,
                                 std::vector<ZorOptionsPage> iPages)
    : _loadScripts(std::move(iLoadScripts)), _spAnchor(ZorAdopt(new ZorBaseUnknown)) {
  // BuildPage appends one page per call, even for a page whose components are all missing, so the
  // index passed here is also the page's place in _pages and the value of ZorOption::page.
  for (size_t i = 0; i < iPages.size(); ++i) BuildPage(static_cast<int>(i), iPages[i]);
}

// Defaulted in this file because destroying the std::unique_ptr to ES::World needs the complete
// type, which ESWorld.h supplies here.
ZorOptionsModel::~ZorOptionsModel() = default;

// The first part of that class wins when several pages use it. A style sheet page's root is stored
// with an empty class name, so it is not found this way, not even by asking for an empty name.
ZorVidCtl* ZorOptionsModel::Component(const std::string& iClassName) const {
  for (const Page& page : _pages)
    for (const Part& part : page.parts)
      if (!part.className.empty() && part.className == iClassName) return part.component;
  return nullptr;
}

// Builds the class components first, then the style sheet page if there is one. What cannot be
// built is noted in the page's missing list and the rest goes on, so one unknown class does not
// cost the user the page.
void ZorOptionsModel::BuildPage(int iIndex, const ZorOptionsPage& iPage) {
  _pages.push_back(Page{iPage.title, {}, {}});
  for (size_t i = 0; i < iPage.classes.size(); ++i) {
    const char* className = iPage.classes[i];
    ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
    ZorBaseUnknown_var created;
    // An unregistered name leaves created null, and the cast below then gives null too. A class
    // that exists but is no control therefore ends in the missing list by the same path.
    if (dictionary.FindMetaClass(className)) created = ZorAdopt(dictionary.Create(className));
    ZorVidCtl_var component = dynamic_cast<ZorVidCtl*>(created.Get());
    if (!component) {
      _pages.back().missing.push_back(className);
      continue;
    }
    // Created by name, a component is complete: its template is built before it is looked at.
    component->EnsureTemplate();
    // The headings list may be shorter than the class list; a component beyond its end gets an
    // empty heading, and FindOptions then names it by its own texts.
    const std::string heading = i < iPage.headings.size() ? iPage.headings[i] : "";
    _pages.back().parts.push_back({component, className, heading});
    // Marks where this component's options start, so the loop below touches only those. The
    // additional reset keys go just to an option that stands for the whole component (no label
    // widget) and has keys of its own; labelled rows reset only their own keys.
    const size_t first = _options.size();
    FindOptions(iIndex, *component, heading);
    for (size_t o = first; o < _options.size(); ++o)
      if (!_options[o].labelWidget.Get() && !_options[o].keys.empty())
        _options[o].alsoReset.assign(iPage.resetAlso.begin(), iPage.resetAlso.end());
  }
  if (!iPage.styleSheet) return;
  ZorVidCtl_var root = ZorAdopt(new ZorVidCtl);
  root->SetName(ZorString(WithoutBlanks(iPage.title) + "Page"));
  if (FAILED(root->SetCustomStyle(iPage.styleSheet, "Default", "")) ||
      FAILED(root->EnsureTemplate())) {
    _pages.back().missing.push_back(std::string("the style sheet ") + iPage.styleSheet);
    return;
  }
  _pages.back().parts.push_back({root, std::string(), std::string()});
  // The order in this block matters. The bindings are read before Page.fill, since RunPageScript
  // puts each combo's "values" into them; the stored settings are shown after the fill, since only
  // then do the combos have rows to match; and FindOptions comes last, since it takes keys from
  // the bindings.
  if (iPage.script) {
    // Every pick and every committed text goes to the script, which answers with the page.
    ZorWeakRef<ZorVidCtl> weak(root.Get());
    // The handler is added to the root itself, so it captures the root weakly: a strong capture
    // would have the root's own handler hold the root.
    const ZorSYPEventHandler handler(
        _spAnchor, [this, weak](ZorBaseUnknown&, ZorBaseUnknown*, ZorSYPEventArgs* ipArgs) {
          auto* origin = dynamic_cast<ZorVidCtl*>(ipArgs ? ipArgs->GetOrigin() : nullptr);
          ZorVidCtl_var pageRoot = weak.Lock();
          // RunPageScript and ShowScriptSettings set picks and texts themselves. Without the
          // _applyingScript test, a change they make could be taken for the user's, be stored and
          // start the script again.
          if (!pageRoot || !origin || _applyingScript) return;
          if (!StoreScriptSetting(*origin)) return;
          // Dumping the name as JSON gives a quoted and escaped script string, so a widget named
          // scale makes the call Page.changed(page, "scale"); whatever characters a name holds.
          RunPageScript(*pageRoot, "Page.changed(page, " +
                                       nlohmann::json(origin->GetName().Std()).dump() + ");");
        });
    root->AddHandler(ZorVidMdlSelectionModel::SelectionChanged(), handler);
    root->AddHandler(ZorVidCtlLineEditor::TextCommitted(), handler);
    _pWorld = std::make_unique<ES::World>();
    const std::string path = ZorResources::Find(std::string("scripts/") + iPage.script);
    // Each condition guards the next: the page's own script runs only in a usable world, after the
    // shared scripts have loaded and when its file was found. If one fails, the page is still
    // shown and the script is listed as missing.
    const bool loaded = _pWorld->IsUsable() && _loadScripts && _loadScripts(*_pWorld) &&
                        !path.empty() && _pWorld->RunFile(path.c_str());
    if (loaded) ReadScriptBindings(*root);
    if (!loaded || !RunPageScript(*root, "Page.fill(page);"))
      _pages.back().missing.push_back(std::string("the page script ") + iPage.script);
    ShowScriptSettings();
    BindScriptLocks();
  }
  FindOptions(iIndex, *root, std::string());
}

// ---- 2. finding the options -------------------------------------------------------------------

namespace {

// The settings behind a lock button: the keys and repository it is bound to, read from the
// component's properties behind its bindings.
void ReadLock(ZorVidCtl& iComponent, ZorVidCtl& iLock, ZorSettingRepository*& ioRepository,
              std::vector<std::string>& ioKeys) {
  // Adds to ioKeys and ioRepository rather than replacing them, so a caller can gather several
  // locks into one option by calling this for each.
  for (const ZorSYPBindingInfo& b : ZorSYP::GetBindings(&iLock)) {
    // Only the keys and the repository name a setting; the other bindings (the lock's state
    // handed to the component) have write-only sources, which must not be read.
    if (b.widgetProperty != "SettingKeys" && b.widgetProperty != "SettingKey" &&
        b.widgetProperty != "SettingRepository")
      continue;
    // A binding to a named widget of the template reads that widget, not the component.
    ZorVidCtl* pSource =
        b.element.empty() ? &iComponent : iComponent.TryRetrieveSypNamedObject(b.element.c_str());
    ZorSYPValue value;
    if (!pSource ||
        FAILED(ZorSYPIntrospection::GetProperty(pSource, b.sourceProperty.c_str(), value)))
      continue;
    std::vector<std::string> keys;
    if (b.widgetProperty == "SettingKeys")
      for (const ZorString& key : value.ToStringList()) keys.push_back(key.Std());
    if (b.widgetProperty == "SettingKey") keys.push_back(value.ToString().Std());
    // Empty and repeated keys are dropped and the order is kept. The order counts, because
    // LockCode asks only the first key for the state of the whole option.
    for (const std::string& key : keys)
      if (!key.empty() && std::find(ioKeys.begin(), ioKeys.end(), key) == ioKeys.end())
        ioKeys.push_back(key);
    // The first repository found stays; a later lock of the same option cannot replace it, though
    // its keys are still added.
    if (b.widgetProperty == "SettingRepository" && !ioRepository)
      ioRepository = dynamic_cast<ZorSettingRepository*>(value.ToObject());
  }
}

// What a component without labelled rows says it is: its labels' and buttons' texts.
std::string OwnTexts(ZorVidCtl& iTree) {
  std::vector<std::string> texts;
  Walk(iTree, [&](ZorVidCtl& iNode) {
    std::string text;
    if (auto* label = dynamic_cast<ZorVidCtlLabel*>(&iNode)) text = Trimmed(label->GetText().Std());
    if (auto* button = dynamic_cast<ZorVidCtlButton*>(&iNode))
      text = Trimmed(button->GetText().Std());
    // Each text is taken once, in tree order: labels "Scale" and "Scale" and a button "Pick" give
    // "Scale, Pick". Controls without text add nothing, so no empty entry gets between the commas.
    if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
      texts.push_back(text);
  });
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

}  // namespace

// Every grid row that begins with a text label in column 0 and has at least one more widget
// becomes an option. If the whole tree yields none, the tree itself becomes a single option.
// Nested grids are searched too, since Walk reaches them like any other control.
void ZorOptionsModel::FindOptions(int iPage, ZorVidCtl& iTree, const std::string& iHeading) {
  const size_t before = _options.size();
  Walk(iTree, [&](ZorVidCtl& iNode) {
    auto* grid = dynamic_cast<ZorVidLayGrid*>(&iNode);
    if (!grid) return;
    // An ordered map, so the options follow the row numbers from top to bottom even when the
    // grid's children were added in another order. Within a row the widgets keep child order,
    // which makes front() the first child added to that row.
    std::map<int, std::vector<ZorVidCtl*>> rows;
    for (int i = 0; i < grid->GetChildCount(); ++i)
      if (ZorVidCtl* child = grid->GetChild(i))
        rows[child->GetGridConstraints().row].push_back(child);
    for (auto& [row, widgets] : rows) {
      auto* label = dynamic_cast<ZorVidCtlLabel*>(widgets.front());
      // A label without text is no option's name (a flyout entry shows only its icon).
      if (!label || widgets.size() < 2 || label->GetGridConstraints().column != 0 ||
          label->GetText().IsEmpty())
        continue;
      ZorOption option;
      option.page = iPage;
      option.name = label->GetText().Std();
      option.labelWidget = label;
      for (ZorVidCtl* w : widgets) {
        option.widgets.emplace_back(w);
        if (!w->IsAKindOf("ZorDbsLockButtonVID")) continue;
        // With several locks in a row the last one is kept as the option's lock, while the keys of
        // all of them are collected.
        option.lock = w;
        ReadLock(iTree, *w, option.pRepository, option.keys);
      }
      // A lock that names keys but no repository is taken to mean the drafting options. This must
      // come before the script bindings are tried, as those bring a repository of their own.
      if (option.lock.Get() && !option.pRepository && !option.keys.empty())
        option.pRepository = ZorSettingRepository::GetRepository("DraftingOptions");
      for (const ScriptBinding& b : _scriptBindings)
        if (option.keys.empty() && b.pRepository &&
            std::find(widgets.begin(), widgets.end(), b.widget.Get()) != widgets.end()) {
          option.pRepository = b.pRepository;
          option.keys.push_back(b.key);
        }
      Bind(option.pRepository);
      _options.push_back(std::move(option));
    }
  });
  // No labelled row was added by this call, so the tree as a whole is the option. Its labelWidget
  // stays null, which is how BuildPage and ContentKeys recognise such an option, and its first
  // widget is the component itself.
  if (_options.size() != before) return;
  ZorOption option;
  option.page = iPage;
  option.name = iHeading.empty() ? OwnTexts(iTree) : iHeading;
  option.namedByHeading = !iHeading.empty();
  option.widgets.emplace_back(&iTree);
  int locks = 0;
  Walk(iTree, [&](ZorVidCtl& iNode) {
    if (!iNode.IsAKindOf("ZorDbsLockButtonVID")) return;
    ReadLock(iTree, iNode, option.pRepository, option.keys);
    if (++locks == 1) option.lock = &iNode;
  });
  // Its one lock is the option's lock; of several, none speaks for the whole.
  if (locks > 1) option.lock = nullptr;
  Bind(option.pRepository);
  _options.push_back(std::move(option));
}

// Keeps the list of repositories that Save writes, each once. A null repository is ignored, so
// callers can pass an option's repository without checking it.
void ZorOptionsModel::Bind(ZorSettingRepository* ipRepository) {
  if (ipRepository &&
      std::find(_repositories.begin(), _repositories.end(), ipRepository) == _repositories.end())
    _repositories.push_back(ipRepository);
}

// ---- 3. locks, marks, resets, status ----------------------------------------------------------

std::vector<std::string> ZorOptionsModel::SearchTexts(const ZorOption& iOption) {
  // The name comes first, then the setting keys, then the tooltips of the widgets that still
  // exist, so an option can be found by words that its label does not show.
  std::vector<std::string> texts{iOption.name};
  texts.insert(texts.end(), iOption.keys.begin(), iOption.keys.end());
  for (const ZorWeakRef<ZorVidCtl>& weak : iOption.widgets)
    if (ZorVidCtl* w = weak.Get()) texts.push_back(w->GetToolTip().Std());
  return texts;
}

// The first key's lock stands for the whole option. Without a repository or keys, or when either
// query fails, the answer is '?', which LockText words like an option that nobody administers.
char ZorOptionsModel::LockCode(const ZorOption& iOption) {
  ZorSettingInfo info;
  char code = 'v';
  if (!iOption.pRepository || iOption.keys.empty() ||
      FAILED(iOption.pRepository->GetInfo(iOption.keys.front().c_str(), &info)) ||
      FAILED(info.GetLock(code)))
    return '?';
  return code;
}

std::string ZorOptionsModel::LockText(char iCode) {
  const std::string level = std::to_string(ZorSettingEnvironment::GetAdminLevel());
  switch (iCode) {
    case 'R':
      return "Locked by an administrator of a level above yours: you cannot change it";
    case 'O':
      return "Locked by you (administrator level " + level +
             "): the levels below cannot change it. Click to unlock";
    case 'V':
      return "Not locked. Click to lock it for the levels below yours (level " + level + ")";
    case 'r':
      return "Locked by an administrator: you cannot change it";
    case 'o':
      return "Not locked: an administrator set its value and left it open to you";
    default:
      return "Not locked: nobody administers this option";
  }
}

namespace {

// The keys a whole component stores its content under now, beyond those its lock names (a
// "ContentSettingKeys" property): they follow what is stored, so they are read at each use.
std::vector<std::string> ContentKeys(const ZorOption& iOption) {
  // Gives an empty list for a labelled row, for a component that is gone and for one without the
  // property. The metadata is asked before the property is read, so a component that lacks it is
  // not read at all.
  std::vector<std::string> keys;
  ZorVidCtl* component = iOption.labelWidget.Get() || iOption.widgets.empty()
                             ? nullptr
                             : iOption.widgets.front().Get();
  const ZorMetaClass* meta = component ? component->GetMetaObject() : nullptr;
  ZorSYPValue value;
  if (!meta || !meta->FindProperty("ContentSettingKeys") ||
      FAILED(ZorSYPIntrospection::GetProperty(component, "ContentSettingKeys", value)))
    return keys;
  for (const ZorString& key : value.ToStringList()) keys.push_back(key.Std());
  return keys;
}

}  // namespace

// Looks at the same three groups of keys that Reset puts back: the option's own, the additional
// ones and the content keys stored at this moment. The first difference settles it.
bool ZorOptionsModel::Differs(const ZorOption& iOption) {
  if (!iOption.pRepository) return false;
  for (const std::string& key : iOption.keys)
    if (iOption.pRepository->DiffersFromAdminValue(key.c_str())) return true;
  for (const std::string& key : iOption.alsoReset)
    if (iOption.pRepository->DiffersFromAdminValue(key.c_str())) return true;
  for (const std::string& key : ContentKeys(iOption))
    if (iOption.pRepository->DiffersFromAdminValue(key.c_str())) return true;
  return false;
}

// Resets in two passes, because resetting the key list can change which content keys there are.
// With content keys A and B before and A and C after, the first pass resets A and B with the
// option's own keys, and the second resets only C. A failure in either pass makes the result a
// failure, but the second pass runs regardless.
HRESULT ZorOptionsModel::Reset(const ZorOption& iOption) {
  if (!iOption.pRepository || iOption.keys.empty()) return S_OK;
  std::vector<std::string> reset = iOption.keys;
  reset.insert(reset.end(), iOption.alsoReset.begin(), iOption.alsoReset.end());
  const std::vector<std::string> contentBefore = ContentKeys(iOption);
  reset.insert(reset.end(), contentBefore.begin(), contentBefore.end());
  // These are pointers into the strings of reset, so reset must not change while they are in use.
  // The second pass points into contentAfter in the same way.
  std::vector<const char*> keys;
  for (const std::string& key : reset) keys.push_back(key.c_str());
  HRESULT hr = iOption.pRepository->ResetToAdminValues(keys.data(), static_cast<int>(keys.size()));
  // The content now stored under the administrator's keys (a list the user had taken out of the
  // key list and edited before) goes back too. The user's own content under the keys before goes
  // with the user's values; what stays holds the administrator's.
  keys.clear();
  const std::vector<std::string> contentAfter = ContentKeys(iOption);
  for (const std::string& key : contentAfter)
    if (std::find(reset.begin(), reset.end(), key) == reset.end()) keys.push_back(key.c_str());
  if (!keys.empty() &&
      FAILED(iOption.pRepository->ResetToAdminValues(keys.data(), static_cast<int>(keys.size()))))
    hr = E_FAIL;
  // The script page shows what the script reads: it fills the page again from the settings.
  ZorVidCtl_var scriptRoot = _scriptRoot.Lock();
  bool onScriptPage = false;
  // The page is refilled only if one of the option's keys is bound by the script; resetting any
  // other option leaves the script page alone.
  for (const ScriptBinding& b : _scriptBindings)
    onScriptPage = onScriptPage ||
                   std::find(iOption.keys.begin(), iOption.keys.end(), b.key) != iOption.keys.end();
  // The combos first show what is stored now: the script keeps a combo's shown pick.
  if (scriptRoot && onScriptPage) {
    ShowScriptSettings();
    RunPageScript(*scriptRoot, "Page.fill(page);");
  }
  return hr;
}

namespace {

std::string Number(double iValue) {
  std::ostringstream text;
  // Ten significant digits instead of the stream's usual six: 1234567 is written as "1234567" and
  // not "1.23457e+06", while 0.1 is still "0.1".
  text << std::setprecision(10) << iValue;
  return text.str();
}

// Asked first, so that a component without it is no error to report.
bool HasProperty(ZorVidCtl& iControl, const char* iName) {
  const ZorMetaClass* meta = iControl.GetMetaObject();
  return meta && meta->FindProperty(iName);
}

// The message of the nearest component around the editor that words one; false when none does.
bool ComponentMessage(ZorVidCtl& iEditor, ZorVidCtl* ipTop, std::string& oMessage) {
  // Starts at the editor's parent and asks ipTop last. If the editor is ipTop itself, the climb
  // begins above it and goes on to the root, so a component around a labelled row can still word
  // the message.
  for (ZorVidCtl* up = iEditor.GetParent(); up; up = up->GetParent()) {
    ZorSYPValue value;
    if (HasProperty(*up, "RefusalMessage") &&
        SUCCEEDED(ZorSYPIntrospection::GetProperty(up, "RefusalMessage", value))) {
      oMessage = value.ToUnicodeString().Std();
      return true;
    }
    if (up == ipTop) break;
  }
  return false;
}

// A range from 0.1 to 100 gives "Enter a number between 0.1 and 100." An editor with no validator,
// or with one of another kind, gets the general sentence.
std::string ValidatorMessage(ZorVidCtlLineEditor& iEditor) {
  auto* range = dynamic_cast<ZorVidDoubleValidator*>(iEditor.GetValidator());
  if (!range) return "This text cannot be taken here.";
  return "Enter a number between " + Number(range->GetMinimum()) + " and " +
         Number(range->GetMaximum()) + ".";
}

}  // namespace

// Finds the editors under the option's widgets whose typed text is not acceptable and differs from
// the text they hold. One option can give several refusals.
std::vector<ZorOptionsModel::Refusal> ZorOptionsModel::Refusals(const ZorOption& iOption) {
  std::vector<Refusal> refusals;
  for (const ZorWeakRef<ZorVidCtl>& weak : iOption.widgets) {
    ZorVidCtl* top = weak.Get();
    if (!top) continue;
    Walk(*top, [&](ZorVidCtl& iNode) {
      auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(&iNode);
      // An editor left empty or half typed by nobody holds what the bindings gave it.
      if (!editor || editor->GetAcceptable() || editor->GetEditText() == editor->GetText()) return;
      Refusal refusal{editor->GetEditText().Std(), std::string(), false};
      // The flag tells that a component has a message property, even if its text is empty; an
      // empty text is then replaced by the validator's sentence.
      refusal.shownByComponent = ComponentMessage(*editor, top, refusal.message);
      if (refusal.message.empty()) refusal.message = ValidatorMessage(*editor);
      refusals.push_back(refusal);
    });
  }
  return refusals;
}

// The pointers lead into _options, so they hold only as long as that list is not changed.
std::vector<const ZorOption*> ZorOptionsModel::Refused() const {
  std::vector<const ZorOption*> refused;
  for (const ZorOption& option : _options)
    if (!Refusals(option).empty()) refused.push_back(&option);
  return refused;
}

// "Text height", "3.5", "mm" and 'R' give "Text height, 3.5 millimetres, locked by an
// administrator". A unit outside the table is used as it stands, and without a value the unit is
// left out as well.
std::string ZorOptionsModel::Description(const std::string& iName, const std::string& iValue,
                                         const std::string& iUnit, char iLockCode) {
  static const struct {
    const char* symbol;
    const char* words;
  } kUnits[] = {{"mm", "millimetres"}, {"cm", "centimetres"}, {"m", "metres"}, {"in", "inches"}};
  std::string unit = iUnit;
  for (const auto& u : kUnits)
    if (iUnit == u.symbol) unit = u.words;
  std::string text = iName;
  if (!iValue.empty()) text += ", " + iValue + (unit.empty() || iValue.empty() ? "" : " " + unit);
  if (iLockCode == 'R' || iLockCode == 'r') text += ", locked by an administrator";
  if (iLockCode == 'O') text += ", locked by you for the levels below";
  return text;
}

// Unlike ComponentMessage, this begins with the field itself and then climbs to ipTop, which is
// still asked. The nearest control with a readable UnitText decides, even if its text is empty;
// with none the result is empty.
std::string ZorOptionsModel::UnitOf(ZorVidCtl& iField, ZorVidCtl* ipTop) {
  for (ZorVidCtl* up = &iField; up; up = up->GetParent()) {
    ZorSYPValue value;
    if (HasProperty(*up, "UnitText") &&
        SUCCEEDED(ZorSYPIntrospection::GetProperty(up, "UnitText", value)))
      return value.ToUnicodeString().Std();
    if (up == ipTop) break;
  }
  return std::string();
}

namespace {
const char* const kWindowRepository = "DraftingOptionsWindow";
}

// Returns false and leaves oPlace untouched unless all four numbers are stored and both width and
// height are above zero. The page is optional: without one the geometry still counts and
// oPlace.page keeps what the caller put there.
bool ZorOptionsModel::ReadPlace(Place& oPlace) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(kWindowRepository);
  int geometry[4] = {0, 0, 0, 0};
  if (!rep || rep->ReadAttr("WindowGeometry", geometry, 4) != 4) return false;
  if (geometry[2] <= 0 || geometry[3] <= 0) return false;
  oPlace.x = geometry[0];
  oPlace.y = geometry[1];
  oPlace.width = geometry[2];
  oPlace.height = geometry[3];
  ZorUnicodeString page;
  if (rep->ReadAttr("WindowPage", &page) == 1) oPlace.page = page.Std();
  return true;
}

// SaveRepository is reached only when both attributes were taken; the page is not tried once the
// geometry has been refused.
HRESULT ZorOptionsModel::WritePlace(const Place& iPlace) {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository(kWindowRepository);
  if (!rep) return E_FAIL;
  const int geometry[4] = {iPlace.x, iPlace.y, iPlace.width, iPlace.height};
  const ZorUnicodeString page(iPlace.page.c_str());
  // A lock on either keeps what the administrator set; the window opens there.
  if (rep->WriteAttr("WindowGeometry", geometry, 4) != 1 ||
      rep->WriteAttr("WindowPage", &page) != 1)
    return E_FAIL;
  return rep->SaveRepository();
}

// Goes on past a failure and returns the names of the options whose reset failed, so an empty list
// means that none did. Options without a repository or keys count as done, since Reset has nothing
// to do for them.
std::vector<std::string> ZorOptionsModel::RestoreDefaults(int iPage) {
  std::vector<std::string> kept;
  for (const ZorOption& option : _options)
    if (option.page == iPage && FAILED(Reset(option))) kept.push_back(option.name);
  return kept;
}

std::string ZorOptionsModel::StatusText() {
  const int level = ZorSettingEnvironment::GetAdminLevel();
  const std::vector<std::string> levels = ZorSettingEnvironment::ReferenceDirectories();
  std::string text = "Settings: " + ZorSettingEnvironment::UserDirectory();
  if (levels.empty()) {
    text += "  |  No administrator levels (ZorReferenceSettingPath is empty)";
  } else {
    text += "  |  Administrator levels: ";
    for (size_t i = 0; i < levels.size(); ++i)
      text += (i ? ", " : "") + std::to_string(i) + ": " +
              ZorSettingEnvironment::DescribeLevel(levels[i]);
  }
  for (const std::string& warning : ZorSettingEnvironment::LevelWarnings())
    text += "  |  " + warning;
  // A level of 0 or more is an administrator's and a negative one means a plain user; Refresh
  // relies on the same sign.
  text += level >= 0 ? "  |  You edit as the administrator of level " + std::to_string(level)
                     : std::string("  |  You edit as a user");
  return text;
}

void ZorOptionsModel::Refresh() {
  // A lock button folds its codes when it is bound. A user's codes change only when an
  // administrator's change arrives from a database level, and the button then folds them again;
  // an administrator's own button follows its own clicks.
  for (ZorOption& option : _options) {
    const char code = LockCode(option);
    ZorVidCtl* lock = option.lock.Get();
    // foldedCode is still zero before the first Refresh, so that call only records the code.
    // Later, setting the keys again makes the button fold them anew.
    if (lock && option.foldedCode && code != option.foldedCode &&
        ZorSettingEnvironment::GetAdminLevel() < 0) {
      ZorListValZorString keys;
      for (const std::string& key : option.keys) keys.Append(ZorString(key));
      ZorSYPIntrospection::SetProperty(lock, "SettingKeys", ZorSYPValue(keys));
    }
    option.foldedCode = code;
  }
  // Components read their values from the repositories without announcing changes made there:
  // announcing their value properties again brings every bound editor up to date.
  for (const Page& page : _pages)
    for (const Part& part : page.parts) {
      const ZorMetaClass* meta = part.component->GetMetaObject();
      for (const ZorSYPPropertyInfo* p : meta->AllProperties()) {
        const ZorSYPValue::Kind kind = ZorSYPValue::KindOfTypeName(p->typeName.c_str());
        // Object and string list properties are passed over; only the other kinds are announced.
        if (kind == ZorSYPValue::Kind::Object || kind == ZorSYPValue::Kind::StringList) continue;
        // When the class line declares a name more than once, the lookup by name finds one entry.
        // Skipping the others announces each name once for a component.
        if (meta->FindProperty(p->name.c_str()) != p) continue;
        ZorSYPIntrospectableAdapter::DispatchModifyProperty(part.component, p->name.c_str(), 1);
      }
    }
  // The script page's combos are filled by the script and not bound to component properties, so
  // the announcements above do not reach them.
  ShowScriptSettings();
}

// ---- 4. page scripts --------------------------------------------------------------------------

bool ZorOptionsModel::RunPageScript(ZorVidCtl& iRoot, const std::string& iCall) {
  // The page travels to the script and back as JSON, keyed by widget name, for example
  // {"scale":{"items":["1:1","1:2"],"selected":0},"note":{"text":"A"}}. The call changes that
  // object, the script prints it, and the result is applied to the same widgets. Nothing is
  // applied if the script fails or the answer is no object.
  if (!_pWorld) return false;
  nlohmann::json page = nlohmann::json::object();
  Walk(iRoot, [&](ZorVidCtl& iNode) {
    const std::string name = iNode.GetName().Std();
    if (name.empty()) return;
    if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iNode)) {
      nlohmann::json items = nlohmann::json::array();
      if (ZorVidMdlStandardList* model = combo->GetSourceModel())
        for (int r = 0; r < model->GetRowCount(); ++r)
          items.push_back(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString().Std());
      page[name] = {{"items", items}, {"selected", combo->GetSelectedRow()}};
    } else if (auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(&iNode)) {
      page[name] = {{"text", editor->GetText().Std()}};
    }
  });
  std::string answer;
  // Each printed line replaces the one before, so only the last counts. The JSON is printed last
  // and on one line, and earlier output of the script does not spoil it.
  _pWorld->SetOutput([&answer](const ZorUnicodeString& iLine) { answer = iLine.Std(); });
  const std::string source =
      "var page = " + page.dump() + ";\n" + iCall + "\nprint(JSON.stringify(page));\n";
  const bool ran = _pWorld->RunString(source.c_str(), "page");
  // The callback refers to the local answer, so it has to be taken off before this method returns,
  // also when the script failed.
  _pWorld->SetOutput(nullptr);
  if (!ran) return false;
  // Parsing without exceptions turns a malformed or empty answer into a value that is no object,
  // which the next line rejects.
  nlohmann::json result = nlohmann::json::parse(answer, nullptr, false);
  if (!result.is_object()) return false;
  _applyingScript = true;
  Walk(iRoot, [&](ZorVidCtl& iNode) {
    auto it = result.find(iNode.GetName().Std());
    if (iNode.GetName().IsEmpty() || it == result.end() || !it->is_object()) return;
    if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iNode)) {
      // Looking up a missing member of the answer gives null, which is no array. An answer without
      // "items" thus leaves the combo's list as it is.
      const nlohmann::json& items = (*it)["items"];
      if (items.is_array()) {
        ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
        for (const nlohmann::json& item : items)
          model->Append(ZorSYPValue(ZorUnicodeString(
              (item.is_string() ? item.get<std::string>() : item.dump()).c_str())));
        combo->SetSourceModel(model);
      }
      const nlohmann::json& values = (*it)["values"];
      for (ScriptBinding& b : _scriptBindings)
        if (b.widget.Get() == combo && values.is_array()) {
          b.values.clear();
          for (const nlohmann::json& v : values)
            b.values.push_back(v.is_number_integer() ? v.get<int>() : 0);
        }
      // Set after the new model, because the row number refers to the new items. A missing or
      // non-integer pick becomes -1, no row.
      const nlohmann::json& selected = (*it)["selected"];
      combo->SetSelectedRow(selected.is_number_integer() ? selected.get<int>() : -1);
    } else if (auto* editor = dynamic_cast<ZorVidCtlLineEditor*>(&iNode)) {
      const nlohmann::json& text = (*it)["text"];
      if (text.is_string()) editor->SetText(ZorUnicodeString(text.get<std::string>().c_str()));
    }
  });
  _applyingScript = false;
  return true;
}

void ZorOptionsModel::ReadScriptBindings(ZorVidCtl& iRoot) {
  // Remembered even if the script names no settings; Reset uses it to find the page it has to fill
  // again.
  _scriptRoot = &iRoot;
  std::string answer;
  _pWorld->SetOutput([&answer](const ZorUnicodeString& iLine) { answer = iLine.Std(); });
  const bool ran = _pWorld->RunString(
      "print(JSON.stringify(typeof Page.settings === 'object' ? Page.settings : {}));",
      "page settings");
  _pWorld->SetOutput(nullptr);
  const nlohmann::json settings = nlohmann::json::parse(answer, nullptr, false);
  if (!ran || !settings.is_object()) return;
  for (const auto& [name, setting] : settings.items()) {
    const std::string text = setting.is_string() ? setting.get<std::string>() : std::string();
    // A setting is written as a repository name, a blank and the key, as in "DraftingOptions
    // SheetScale". Only the first blank splits, so a key may contain blanks. Text without one gets
    // no repository, and the entry is reported and left out while the others are still bound.
    const size_t blank = text.find(' ');
    ZorVidCtl* widget = iRoot.TryRetrieveSypNamedObject(name.c_str());
    ZorSettingRepository* repository =
        blank == std::string::npos
            ? nullptr
            : ZorSettingRepository::GetRepository(text.substr(0, blank).c_str());
    if (!widget || !repository) {
      ZOR_ERROR("the page script binds \"" + name + "\" to \"" + text +
                "\", which the page or the settings do not have");
      continue;
    }
    // The values begin empty, which means that the combo's text is stored. They become integers
    // only if the script later answers with "values" for this widget.
    _scriptBindings.push_back({widget, repository, text.substr(blank + 1), {}});
    Bind(repository);
  }
}

void ZorOptionsModel::ShowScriptSettings() {
  // The earlier state is put back at the end instead of plain false, so a call made while the flag
  // is already set does not clear it too soon.
  const bool applying = _applyingScript;
  _applyingScript = true;  // what is shown here is stored already
  for (const ScriptBinding& b : _scriptBindings) {
    auto* combo = dynamic_cast<ZorVidCtlComboBox*>(b.widget.Get());
    ZorVidMdlStandardList* model = combo ? combo->GetSourceModel() : nullptr;
    if (!model) continue;
    int row = -1;
    ZorUnicodeString stored;
    int storedValue = 0;
    // With values 10, 20 and 50 and 20 stored, row 1 is picked. Without values the stored text is
    // compared with the row texts. If nothing is stored or no row matches, the combo keeps its
    // pick.
    if (!b.values.empty()) {
      if (b.pRepository->ReadSetting(b.key.c_str(), &storedValue, 1) != 1) continue;
      for (int r = 0; r < model->GetRowCount() && row < 0; ++r)
        if (static_cast<size_t>(r) < b.values.size() && b.values[r] == storedValue) row = r;
    } else {
      if (b.pRepository->ReadSetting(b.key.c_str(), &stored, 1) != 1) continue;
      for (int r = 0; r < model->GetRowCount() && row < 0; ++r)
        if (model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString() == stored) row = r;
    }
    if (row >= 0 && combo->GetSelectedRow() != row) combo->SetSelectedRow(row);
  }
  _applyingScript = applying;
}

// The lock button on a bound widget's row, if the sheet left its keys to the script: it locks
// the setting the script names, in the repository the script names (taken before the key).
void ZorOptionsModel::BindScriptLocks() {
  for (const ScriptBinding& b : _scriptBindings) {
    ZorVidCtl* widget = b.widget.Get();
    // The lock is looked for among the widget's siblings in the same grid row, so a widget nested
    // in a further container finds only locks inside that container.
    ZorVidCtl* grid = widget ? widget->GetParent() : nullptr;
    if (!grid) continue;
    for (int i = 0; i < grid->GetChildCount(); ++i) {
      ZorVidCtl* lock = grid->GetChild(i);
      if (!lock || !lock->IsAKindOf("ZorDbsLockButtonVID") ||
          lock->GetGridConstraints().row != widget->GetGridConstraints().row)
        continue;
      bool bound = false;
      for (const ZorSYPBindingInfo& info : ZorSYP::GetBindings(lock))
        bound =
            bound || info.widgetProperty == "SettingKey" || info.widgetProperty == "SettingKeys";
      // A lock whose sheet already binds its keys keeps them; the script's setting fills only what
      // was left open.
      if (bound) continue;
      ZorSYPIntrospection::SetProperty(lock, "SettingRepository",
                                       ZorSYPValue(static_cast<ZorBaseUnknown*>(b.pRepository)));
      ZorSYPIntrospection::SetProperty(lock, "SettingKey", ZorSYPValue(ZorString(b.key)));
    }
  }
}

// A pick of a bound combo is stored as the picked text. False when the store refuses it (a
// lock): the combo shows the stored text again and the script is not told.
bool ZorOptionsModel::StoreScriptSetting(ZorVidCtl& iOrigin) {
  // True also when there was nothing to store: a line editor, an unbound combo, or a combo with no
  // valid row picked. The script is told of those changes all the same.
  for (const ScriptBinding& b : _scriptBindings) {
    auto* combo = dynamic_cast<ZorVidCtlComboBox*>(b.widget.Get());
    if (combo != &iOrigin) continue;
    ZorVidMdlStandardList* model = combo->GetSourceModel();
    const int row = combo->GetSelectedRow();
    if (!model || row < 0 || row >= model->GetRowCount()) return true;
    const ZorUnicodeString text = model->GetValue(ZorVidMdlIndex(row, 0)).ToUnicodeString();
    // With integer values the picked row's value is written, so row 2 of 10, 20 and 50 stores 50;
    // otherwise the row's text is. A row beyond the values counts as not stored.
    const bool stored =
        b.values.empty() ? b.pRepository->WriteSetting(b.key.c_str(), &text, 1) == 1
                         : static_cast<size_t>(row) < b.values.size() &&
                               b.pRepository->WriteSetting(b.key.c_str(), &b.values[row], 1) == 1;
    if (stored) return true;
    ShowScriptSettings();
    return false;
  }
  return true;
}

// ---- 5. OK and Cancel -------------------------------------------------------------------------

std::vector<std::string> ZorOptionsModel::Save() {
  // Works on a copy, so repositories that hold unsaved changes but belong to no option here are
  // saved this time without joining the model's own list.
  std::vector<ZorSettingRepository*> toSave = _repositories;
  for (const std::string& name : ZorSettingEnvironment::UnsavedRepositories())
    if (ZorSettingRepository* rep = ZorSettingRepository::GetRepository(name.c_str()))
      if (std::find(toSave.begin(), toSave.end(), rep) == toSave.end()) toSave.push_back(rep);
  std::vector<std::string> failed;
  // Every repository is tried even after one has failed, and the names of the failed ones are
  // returned for the caller to report.
  for (ZorSettingRepository* rep : toSave)
    if (FAILED(rep->SaveRepository())) failed.push_back(rep->GetName());
  return failed;
}

void ZorOptionsModel::Cancel() {
  // Picks on the script page are written to their repositories at once, not held back until Save,
  // so cancelling goes through the settings themselves and not through anything kept in this
  // model.
  ZorSettingEnvironment::Reload();
}

// Reading and checking style sheets.
//
//   1. Text helpers: line numbers of pugixml's byte offsets, literal values
//   2. The checker: styles, data templates, widget elements and their attributes
//   3. The cache and the public entry points

#include "ZorSYPStyleSheet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorFileRead.h"
#include "ZorResources.h"
#include "ZorSYPBox.h"
#include "ZorSYPSheetModel.h"

// Linear search over the styles in sheet order. CheckSheet refuses a second style of the same
// name, so the first match is the sole one. The pointer leads into the sheet's own vector: the
// caller must hold the shared sheet for as long as it uses the template.
const ZorSYPTemplateModel* ZorSYPSheetModel::FindStyle(const std::string& iName) const {
  for (const ZorSYPTemplateModel& t : styles)
    if (t.name == iName) return &t;
  return nullptr;
}

// Searches a list of its own, so a style and a data template may carry the same name without
// hiding each other. The pointer lives as long as the sheet, as with FindStyle.
const ZorSYPTemplateModel* ZorSYPSheetModel::FindDataTemplate(const std::string& iName) const {
  for (const ZorSYPTemplateModel& t : dataTemplates)
    if (t.name == iName) return &t;
  return nullptr;
}

namespace {

// ---- 1. text helpers --------------------------------------------------------------------------

// pugixml reports byte offsets; people read lines.
class LineMap {
 public:
  // The offsets are stored in ascending order, which the binary search in LineOf depends on. The
  // text must be the very bytes given to the parser, or the offsets would point elsewhere.
  explicit LineMap(const std::string& iText) {
    for (size_t i = 0; i < iText.size(); ++i)
      if (iText[i] == '\n') _newlines.push_back(static_cast<ptrdiff_t>(i));
  }
  int LineOf(ptrdiff_t iOffset) const {
    if (iOffset < 0) return 0;
    return static_cast<int>(std::lower_bound(_newlines.begin(), _newlines.end(), iOffset) -
                            _newlines.begin()) +
           1;
  }

 private:
  std::vector<ptrdiff_t> _newlines;
};

std::string Trim(const std::string& iText) {
  size_t b = iText.find_first_not_of(" \t\r\n");
  // Text of blanks only ends here, because substr with npos as its start would throw.
  if (b == std::string::npos) return "";
  size_t e = iText.find_last_not_of(" \t\r\n");
  return iText.substr(b, e - b + 1);
}

bool IsIdentifier(const std::string& iText) {
  // The cast to unsigned char is needed because the ctype functions are undefined for negative
  // values, which the bytes of UTF-8 text can be where char is signed.
  if (iText.empty() || !(std::isalpha(static_cast<unsigned char>(iText[0])) || iText[0] == '_'))
    return false;
  return std::all_of(iText.begin(), iText.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

bool ParseInt(const std::string& iText, int iMinimum, int iMaximum, int& oValue) {
  std::string t = Trim(iText);
  // Nine digits are at most 999999999, which fits an int, so stoi below cannot throw on overflow.
  // The length is counted with leading zeros, so "0000000001" is refused although its value is 1.
  if (t.empty() || t.size() > 9) return false;
  // Digits only: a sign is refused too, so "-1" and "+3" fail here and not in the range test.
  // oValue is written on success alone, and a refused text leaves the caller's default standing.
  if (!std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit((unsigned char)c); }))
    return false;
  const int value = std::stoi(t);
  if (value < iMinimum || value > iMaximum) return false;
  oValue = value;
  return true;
}

// A literal text as a value of the property's type; false when it does not fit.
bool ConvertLiteral(const ZorSYPPropertyInfo& iProperty, const std::string& iText,
                    ZorSYPValue& oValue) {
  const ZorSYPValue::Kind kind = ZorSYPValue::KindOfTypeName(iProperty.typeName.c_str());
  if (kind == ZorSYPValue::Kind::Object) return ZorSYPParseBox(iProperty.typeName, iText, oValue);
  // The text is split at commas and each item trimmed: "a, b,,c" gives four items, the third of
  // them empty. A comma at the very end adds no item, and an empty text gives an empty list. An
  // item cannot itself contain a comma.
  if (kind == ZorSYPValue::Kind::StringList) {
    ZorListVal<ZorString> list;
    std::stringstream ss(iText);
    std::string item;
    while (std::getline(ss, item, ',')) list.Append(ZorString(Trim(item)));
    oValue = ZorSYPValue(list);
    return true;
  }
  std::string text = iText;
  // The words are turned into digits first, since the conversion below works towards the
  // property's own kind. After it a bool must be 0 or 1, so "true" and "1" pass and "2" is
  // refused.
  if (iProperty.isBool) {
    if (Trim(text) == "true") text = "1";
    if (Trim(text) == "false") text = "0";
  }
  // The result goes through a local value, so oValue stays as it was when the text does not
  // convert or is out of range for a bool.
  ZorSYPValue converted;
  if (!ZorSYPValue(ZorUnicodeString(text)).ConvertTo(kind, converted)) return false;
  if (iProperty.isBool && converted.ToInt() != 0 && converted.ToInt() != 1) return false;
  oValue = converted;
  return true;
}

// ---- 2. the checker ---------------------------------------------------------------------------

// Widgets nest at most this deep in one template, far beyond any page (a few levels). Checking,
// building and laying out go down the tree by recursion, so the bound keeps them on the stack.
const int kMaxDepth = 256;

// Cells and spans of a grid go up to this: pages use a few dozen rows, and a far cell is a slip.
const int kGridLimit = 1000;

// Names listed here are sent to CheckGridAttribute and not looked up as properties. A name added
// here needs a branch there as well, or each use of it is reported as a bad value.
const char* const kGridAttributes[] = {"Grid.Column", "Grid.Row", "Grid.ColumnSpan", "Grid.RowSpan",
                                       "Grid.Flags"};

// Short element names of the platform's widget kinds; any class name also serves.
const std::map<std::string, std::string>& Aliases() {
  // CheckWidget looks a tag up here before it asks the class dictionary, so an alias wins over a
  // class registered under the same short name.
  static const std::map<std::string, std::string> aliases = {
      {"Control", "ZorVidCtl"},
      {"Button", "ZorVidCtlButton"},
      {"CheckButton", "ZorVidCtlCheckButton"},
      {"Label", "ZorVidCtlLabel"},
      {"LineEditor", "ZorVidCtlLineEditor"},
      {"ListView", "ZorVidCtlListView"},
      {"ComboBox", "ZorVidCtlComboBox"},
      {"ScrollableArea", "ZorVidCtlScrollableArea"},
      {"Grid", "ZorVidLayGrid"},
      {"Layer", "ZorVidLayLayer"},
      {"NinePatchSquare", "ZorVidGPNinePatchSquare"},
  };
  return aliases;
}

// Checks one parsed sheet and fills the model on the way. Faults are collected, not thrown, so
// that one run reports as many as it can. The model is fit for use only when Errors() is empty
// afterwards. The last members hold the state of the template in hand and are reset for each
// template.
class Checker {
 public:
  Checker(std::string iFile, const std::string& iText) : _file(std::move(iFile)), _lines(iText) {}

  const std::vector<std::string>& Errors() const { return _errors; }

  void CheckSheet(const pugi::xml_document& iDoc, ZorSYPSheetModel& oSheet) {
    pugi::xml_node root = iDoc.document_element();
    if (std::string(root.name()) != "StyleSheet") {
      Error(root, "the root element must be <StyleSheet>");
      return;
    }
    for (pugi::xml_attribute a : root.attributes())
      Error(root, std::string("unknown attribute \"") + a.name() + "\"");
    std::map<std::string, int> styleLines, dataLines;
    for (pugi::xml_node node : root.children()) {
      if (!CheckNoText(node)) continue;
      const std::string tag = node.name();
      const bool isStyle = tag == "Style", isData = tag == "DataTemplate";
      if (!isStyle && !isData) {
        Error(node, "unknown element in <StyleSheet>, <Style> or <DataTemplate> expected");
        continue;
      }
      ZorSYPTemplateModel model;
      model.isDataTemplate = isData;
      model.line = Line(node);
      for (pugi::xml_attribute a : node.attributes()) {
        const std::string name = a.name();
        if (name == "Name") {
          model.name = a.value();
        } else if (name == "Catalog" && isData) {
          model.catalog = a.value();
          // A catalog is found by name among the resources, as a sheet is: no path.
          if (model.catalog.find_first_of("/\\") != std::string::npos || model.catalog == "." ||
              model.catalog == "..")
            Error(node,
                  "Catalog \"" + model.catalog + "\": a catalog name without a path is expected");
        } else {
          Error(node, "unknown attribute \"" + name + "\"");
        }
      }
      if (model.name.empty()) {
        Error(node, "a Name is required");
        continue;
      }
      // Styles and data templates are counted as separate name spaces. The map keeps the line of
      // the first use for the duplicate message, and a duplicate is dropped before its content is
      // checked.
      std::map<std::string, int>& seen = isData ? dataLines : styleLines;
      auto known = seen.find(model.name);
      if (known != seen.end()) {
        Error(node, std::string("duplicate ") + (isData ? "data template" : "style") + " \"" +
                        model.name + "\" (first at line " + std::to_string(known->second) + ")");
        continue;
      }
      seen[model.name] = model.line;
      // Widget names, pending element bindings and the row counter belong to one template. Without
      // the reset, a name used in an earlier style would count as a duplicate here, or serve as a
      // binding source from another template.
      _names.clear();
      _elementBindings.clear();
      _nextGridRow = 0;
      for (pugi::xml_node child : node.children()) {
        if (!CheckNoText(child)) continue;
        ZorSYPElementModel element;
        // A top element has no parent, so it is in no grid and cannot be a data object. Depth
        // counting starts at 1 with the element itself.
        if (CheckElement(child, nullptr, 1, element)) model.roots.push_back(std::move(element));
      }
      // Every name of the template is known only now: a source may come after its target.
      CheckElementBindings(std::string(isData ? "data template" : "style") + " \"" + model.name +
                           "\"");
      // The elements are counted in the XML and not in model.roots, so that one widget refused for
      // another fault is not also reported as a wrong count. A style has no such limit and may
      // hold none or several.
      if (isData && CountElements(node) != 1)
        Error(node, "a data template holds exactly one widget, found " +
                        std::to_string(CountElements(node)));
      (isData ? oSheet.dataTemplates : oSheet.styles).push_back(std::move(model));
    }
  }

 private:
  int Line(pugi::xml_node iNode) const { return _lines.LineOf(iNode.offset_debug()); }

  void Error(pugi::xml_node iNode, const std::string& iText) {
    Error(Line(iNode), iNode.name(), iText);
  }
  // Gives messages such as "page.xml:12: <Button>: unknown widget class". This form takes line and
  // tag instead of a node because element bindings are checked after the walk, when just these two
  // have been kept.
  void Error(int iLine, const std::string& iTag, const std::string& iText) {
    _errors.push_back(_file + ":" + std::to_string(iLine) + ": <" + iTag + ">: " + iText);
  }

  static int CountElements(pugi::xml_node iNode) {
    int n = 0;
    for (pugi::xml_node c : iNode.children())
      if (c.type() == pugi::node_element) ++n;
    return n;
  }

  // Widgets carry their texts in attributes; text between tags is a slip. Out of line, as it is
  // called on the way down the tree.
  [[gnu::noinline]] bool CheckNoText(pugi::xml_node iNode) {
    // True means an element the caller may go on with. False covers both text, which is reported,
    // and other node kinds, which are passed over without a message. A caller that needs to tell
    // them apart must look at the node type itself, as CheckElement does.
    if (iNode.type() == pugi::node_element) return true;
    if (iNode.type() == pugi::node_pcdata || iNode.type() == pugi::node_cdata) {
      std::string text = Trim(iNode.value());
      if (text.size() > 20) text = text.substr(0, 20) + "...";
      pugi::xml_node parent = iNode.parent();
      _errors.push_back(_file + ":" + std::to_string(_lines.LineOf(iNode.offset_debug())) + ": <" +
                        parent.name() + ">: unexpected text \"" + text + "\"");
    }
    return false;
  }

  // iDepth counts the element's widget ancestors and itself; it never passes kMaxDepth. Only
  // the walk down the tree recurses: what one element needs is checked in CheckWidget, out of
  // line, so that each level of a deep sheet takes little stack.
  bool CheckElement(pugi::xml_node iNode, const ZorSYPElementModel* ipParent, int iDepth,
                    ZorSYPElementModel& oElement) {
    // A false result with pMeta set means that the class is known but an attribute failed. The
    // walk goes on into the children all the same, so their faults show up in the same run.
    // Without pMeta it stops, because the children's checks ask the parent's class about grids and
    // "Items".
    bool ok = CheckWidget(iNode, ipParent, oElement);
    if (!oElement.pMeta) return false;
    if (oElement.isDataObject) return ok;  // its children were refused with it
    // The row counter belongs to the children of one element, so it is saved around the walk into
    // this one. Say a grid's first child takes row 0 and is itself a grid with three rows: the
    // counter is 1 on entry, runs from 0 to 3 inside, and is put back to 1, where the next sibling
    // goes.
    const int savedRow = _nextGridRow;
    _nextGridRow = 0;
    for (pugi::xml_node child : iNode.children()) {
      if (!CheckNoText(child)) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) ok = false;
        continue;
      }
      // Checked before going down: nesting without end must not run the stack out first.
      if (iDepth == kMaxDepth) {
        ReportTooDeep(child);
        ok = false;
        continue;
      }
      // The child is filled in place. The reference stays good because the recursion grows the
      // child's own vector and not this one. A child that fails is taken out again, and its
      // failure is passed up to the root.
      oElement.children.emplace_back();
      if (!CheckElement(child, &oElement, iDepth + 1, oElement.children.back())) {
        oElement.children.pop_back();
        ok = false;
      }
    }
    _nextGridRow = savedRow;
    return ok;
  }

  // The element's class, attributes and grid placement; its pMeta stays null when its class
  // does not serve.
  [[gnu::noinline]] bool CheckWidget(pugi::xml_node iNode, const ZorSYPElementModel* ipParent,
                                     ZorSYPElementModel& oElement) {
    oElement.tag = iNode.name();
    oElement.line = Line(iNode);
    auto alias = Aliases().find(oElement.tag);
    const std::string className = alias != Aliases().end() ? alias->second : oElement.tag;
    // The tag is tried as an alias first and as a class name otherwise: both "Button" and
    // "ZorVidCtlButton" arrive at the same class.
    const ZorMetaClass* meta = ZorClassDictionary::Instance().FindMetaClass(className);
    if (!meta) {
      Error(iNode, "unknown widget class");
      return false;
    }
    // A class that is no widget is accepted in one place only: directly under a widget whose class
    // has an "Items" property of the collection type. Elsewhere, and at the top of a template, it
    // is an error.
    if (!meta->IsAKindOf("ZorVidCtl")) {
      const ZorSYPPropertyInfo* items = ipParent ? ipParent->pMeta->FindProperty("Items") : nullptr;
      if (!items || items->typeName != "ZorISYPCollection") {
        Error(iNode, std::string("class ") + meta->ClassName() + " is not a widget class");
        return false;
      }
      return CheckDataObject(iNode, meta, oElement);
    }
    if (!meta->Factory()) {
      Error(iNode, std::string("class ") + meta->ClassName() + " cannot be created by name");
      return false;
    }
    // Set before the attributes are read, since CheckAttribute finds events and properties through
    // it and records it with the widget's Name.
    oElement.pMeta = meta;
    const bool inGrid = ipParent && ipParent->pMeta->IsAKindOf("ZorVidLayGrid");
    bool ok = true;
    bool hasRow = false;
    // The call stands before "&& ok" on purpose: the other way round, the first bad attribute
    // would keep the rest from being checked and reported.
    for (pugi::xml_attribute a : iNode.attributes())
      ok = CheckAttribute(iNode, a, inGrid, hasRow, oElement) && ok;
    if (inGrid) {
      oElement.placedInGrid = true;
      // A child without a row goes below the rows used so far.
      if (!hasRow) oElement.constraints.row = _nextGridRow;
      // A child at row 2 with a span of 3 moves the counter to 5, where the next child without a
      // row goes. The maximum keeps a later child placed higher up, at row 1 say, from pulling the
      // counter back onto rows in use. This must wait until all attributes are read, as they may
      // come in any order.
      _nextGridRow =
          std::max(_nextGridRow, oElement.constraints.row + oElement.constraints.rowSpan);
    }
    return ok;
  }

  [[gnu::noinline]] void ReportTooDeep(pugi::xml_node iNode) {
    Error(iNode, "widgets nested more than " + std::to_string(kMaxDepth) + " deep");
  }

  // A data object of a collection (flyout items, say): created by name, given literal values
  // and resource texts, and appended to the parent's Items when the template is built.
  bool CheckDataObject(pugi::xml_node iNode, const ZorMetaClass* ipMeta,
                       ZorSYPElementModel& oElement) {
    // A data object may be created either through its class's own factory or through a factory
    // entry registered under the class name. A widget is held to the first way in CheckWidget.
    const ZorModuleEntry* factory = ZorClassDictionary::Instance().FindEntry(ipMeta->ClassName());
    if (!ipMeta->Factory() &&
        !(factory && factory->kind == ZorModuleEntryKind::Factory && factory->factory)) {
      Error(iNode, std::string("class ") + ipMeta->ClassName() + " cannot be created by name");
      return false;
    }
    oElement.pMeta = ipMeta;
    oElement.isDataObject = true;
    bool ok = true;
    for (pugi::xml_attribute a : iNode.attributes()) {
      const std::string name = a.name();
      const std::string value = a.value();
      // Names, grid placement, bindings and events are refused before CheckAttribute can accept
      // them. A value starting with "{}" is let through because it is an escaped literal. As a
      // data object gets no Name, it cannot be the source of an element binding.
      if (name == "Name" || name.compare(0, 5, "Grid.") == 0 ||
          (!value.empty() && value[0] == '{' && value.compare(0, 2, "{}") != 0) ||
          ipMeta->FindEvent(name.c_str())) {
        Error(iNode,
              "attribute \"" + name + "\": a data object takes values and resource texts only");
        ok = false;
        continue;
      }
      // CheckAttribute needs a place to note a Grid.Row. None can arrive here, as the "Grid."
      // names were refused above.
      bool unusedRow = false;
      ok = CheckAttribute(iNode, a, false, unusedRow, oElement) && ok;
    }
    for (pugi::xml_node child : iNode.children()) {
      if (!CheckNoText(child)) {
        ok = false;
        continue;
      }
      Error(child, "a data object holds no elements");
      ok = false;
    }
    return ok;
  }

  bool CheckAttribute(pugi::xml_node iNode, pugi::xml_attribute iAttribute, bool iInGrid,
                      bool& ioHasRow, ZorSYPElementModel& ioElement) {
    // The order of the tests decides what a name means: Name first, then grid placement, then the
    // class's events, and its properties last. An event therefore hides a property of the same
    // name. An attribute is added to the element only once all its checks have passed.
    const std::string name = iAttribute.name();
    const std::string value = iAttribute.value();
    if (name == "Name") {
      if (!IsIdentifier(value)) {
        Error(iNode, "Name \"" + value + "\" is not a name (letters, digits and _)");
        return false;
      }
      auto known = _names.find(value);
      if (known != _names.end()) {
        Error(iNode, "duplicate Name \"" + value + "\" in one template (first at line " +
                         std::to_string(known->second.line) + ")");
        return false;
      }
      // The line serves the duplicate message, the class serves CheckElementBindings. The name is
      // recorded even if another attribute of the widget fails, so bindings to it are not reported
      // as having no source on top of that.
      _names[value] = {ioElement.line, ioElement.pMeta};
      ioElement.name = value;
      return true;
    }
    if (std::find(std::begin(kGridAttributes), std::end(kGridAttributes), name) !=
        std::end(kGridAttributes)) {
      if (!iInGrid) {
        Error(iNode, name + " applies only to a child of a grid");
        return false;
      }
      return CheckGridAttribute(iNode, name, value, ioHasRow, ioElement.constraints);
    }
    if (const ZorSYPEventInfo* event = ioElement.pMeta->FindEvent(name.c_str())) {
      const std::string handler = Trim(value);
      if (!IsIdentifier(handler)) {
        Error(iNode, "event \"" + name + "\" needs a handler name, not \"" + value + "\"");
        return false;
      }
      ZorSYPAttributeModel a;
      a.kind = ZorSYPAttributeModel::Kind::Event;
      a.name = name;
      a.pEvent = event->pEvent;
      a.handler = handler;
      ioElement.attributes.push_back(std::move(a));
      return true;
    }
    const ZorSYPPropertyInfo* property = ioElement.pMeta->FindProperty(name.c_str());
    if (!property) {
      Error(iNode, "unknown attribute \"" + name + "\" of " + ioElement.pMeta->ClassName());
      return false;
    }
    ZorSYPAttributeModel a;
    a.name = name;
    a.pProperty = property;
    const std::string typeText = " (" + property->typeName + ")";
    // The first characters choose the form: "{Binding Title}" is a binding, "@Warning.Title" a
    // catalog key, the rest literals. The doubled forms escape: "{}{x}" loses two characters and
    // gives "{x}", "@@home" loses one and gives "@home".
    if (!value.empty() && value[0] == '{' && value.compare(0, 2, "{}") != 0) {
      if (!ParseBinding(value, a)) {
        Error(iNode, "malformed binding \"" + value +
                         "\", {Binding Property}, {Binding Property, OneWay|TwoWay|"
                         "ToComponent} or {Binding Property, Element=Name} expected");
        return false;
      }
      // OneWay and TwoWay write to the widget's property, so it must be writable. ToComponent only
      // reads it, and so a read-only property can still be bound that way.
      if (a.mode != ZorSYPBindingMode::ToComponent && property->IsReadOnly()) {
        Error(iNode, "property \"" + name + "\" is read-only and cannot be bound " +
                         (a.mode == ZorSYPBindingMode::TwoWay ? "TwoWay" : "OneWay"));
        return false;
      }
      if (!a.element.empty()) {
        if (a.mode != ZorSYPBindingMode::OneWay) {
          Error(iNode, "binding of \"" + name + "\" to \"" + a.sourceProperty + "\" of element \"" +
                           a.element + "\": an element binding is one way, " +
                           (a.mode == ZorSYPBindingMode::TwoWay ? "TwoWay" : "ToComponent") +
                           " is not available");
          return false;
        }
        // A copy is queued, since the source widget may stand further down in the template. The
        // attribute itself moves on into the element below.
        _elementBindings.push_back({ioElement.line, ioElement.tag, a});
      }
    } else if (!value.empty() && value[0] == '@' && value.compare(0, 2, "@@") != 0) {
      a.kind = ZorSYPAttributeModel::Kind::ResourceText;
      a.key = value.substr(1);
      const ZorSYPValue::Kind kind = ZorSYPValue::KindOfTypeName(property->typeName.c_str());
      // Catalog keys may be dotted ("Warning.Title").
      std::string undotted = a.key;
      // Dots are replaced in a copy just for the test: "Warning.Title" is judged as
      // "Warning_Title", while the key keeps its dot. Whether the catalog holds such a key is not
      // looked up here.
      std::replace(undotted.begin(), undotted.end(), '.', '_');
      if (!IsIdentifier(undotted)) {
        Error(iNode, "resource key \"" + a.key + "\" is not a name (letters, digits, _ and .)");
        return false;
      }
      if (kind != ZorSYPValue::Kind::String && kind != ZorSYPValue::Kind::UnicodeString) {
        Error(iNode, "property \"" + name + "\"" + typeText + " cannot take a resource text");
        return false;
      }
      if (property->IsReadOnly()) {
        Error(iNode, "property \"" + name + "\" is read-only");
        return false;
      }
    } else {
      // "{}" and "@@" begin a literal text that starts with "{" or "@".
      const std::string text = value.compare(0, 2, "{}") == 0 || value.compare(0, 2, "@@") == 0
                                   ? value.substr(value[0] == '@' ? 1 : 2)
                                   : value;
      if (property->IsReadOnly()) {
        Error(iNode, "property \"" + name + "\" is read-only");
        return false;
      }
      // The text is converted now, so a bad value is reported with its line when the sheet is
      // read, and the model carries a value already of the property's type.
      if (!ConvertLiteral(*property, text, a.literal)) {
        Error(iNode, "value \"" + text + "\" does not fit property \"" + name + "\"" + typeText);
        return false;
      }
    }
    ioElement.attributes.push_back(std::move(a));
    return true;
  }

  // {Binding Property} followed by at most one mode and at most one Element=Name, in any order.
  static bool ParseBinding(const std::string& iValue, ZorSYPAttributeModel& ioAttribute) {
    std::string t = Trim(iValue);
    const std::string prefix = "{Binding";
    // The length test asks for at least one character between the prefix and the closing brace,
    // which also keeps the length given to substr below from wrapping round. "{Binding Title,
    // TwoWay}" has 23 characters and leaves the 14 of " Title, TwoWay".
    if (t.size() < prefix.size() + 2 || t.compare(0, prefix.size(), prefix) != 0 || t.back() != '}')
      return false;
    std::string inner = t.substr(prefix.size(), t.size() - prefix.size() - 1);
    // A blank must follow the word, so "{BindingTitle}" is not taken for a binding to Title.
    if (inner.empty() || !std::isspace(static_cast<unsigned char>(inner[0]))) return false;
    std::vector<std::string> parts;
    std::stringstream ss(inner);
    for (std::string part; std::getline(ss, part, ',');) parts.push_back(Trim(part));
    if (parts.empty() || !IsIdentifier(parts[0])) return false;
    std::string mode, element;
    // An option with "=" can only be the element, one without it is the mode. A second of either
    // kind is refused. Blanks around "=" are allowed, since both sides are trimmed.
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string& option = parts[i];
      if (option.empty()) continue;  // "{Binding Title,}" has always read as one way
      const size_t equals = option.find('=');
      if (equals == std::string::npos) {
        if (!mode.empty()) return false;
        mode = option;
      } else if (Trim(option.substr(0, equals)) == "Element" && element.empty()) {
        element = Trim(option.substr(equals + 1));
        if (!IsIdentifier(element)) return false;
      } else {
        return false;
      }
    }
    // The fields are filled before the mode word is checked, so after a false result the attribute
    // is half written and must be dropped, as CheckAttribute does.
    ioAttribute.kind = ZorSYPAttributeModel::Kind::Binding;
    ioAttribute.sourceProperty = parts[0];
    ioAttribute.element = element;
    if (mode.empty() || mode == "OneWay") {
      ioAttribute.mode = ZorSYPBindingMode::OneWay;
    } else if (mode == "TwoWay") {
      ioAttribute.mode = ZorSYPBindingMode::TwoWay;
    } else if (mode == "ToComponent") {
      ioAttribute.mode = ZorSYPBindingMode::ToComponent;
    } else {
      return false;
    }
    return true;
  }

  // The source of each element binding of the template: a named widget whose class has the
  // property, of a type that passes to the bound one.
  void CheckElementBindings(const std::string& iTemplate) {
    // Must run after the whole template has been walked and before _names is cleared for the next
    // one. Each binding is checked by itself, so one bad source does not hide another.
    for (const ElementBinding& b : _elementBindings) {
      const ZorSYPAttributeModel& a = b.attribute;
      const std::string what = "binding of \"" + a.name + "\" to \"" + a.sourceProperty +
                               "\" of element \"" + a.element + "\": ";
      auto source = _names.find(a.element);
      if (source == _names.end()) {
        Error(b.line, b.tag, what + "no widget of that name in " + iTemplate);
        continue;
      }
      const ZorMetaClass* meta = source->second.pMeta;
      const ZorSYPPropertyInfo* property = meta->FindProperty(a.sourceProperty.c_str());
      if (!property) {
        Error(b.line, b.tag, what + "no property of that name in " + meta->ClassName());
        continue;
      }
      // Only the way from the source to the bound property is tested, which is enough because
      // CheckAttribute lets element bindings through as OneWay alone.
      if (!ZorSYPKindsConvert(*property, *a.pProperty))
        Error(b.line, b.tag,
              what + "a " + property->typeName + " does not convert to a " + a.pProperty->typeName);
    }
  }

  bool CheckGridAttribute(pugi::xml_node iNode, const std::string& iName, const std::string& iValue,
                          bool& ioHasRow, ZorVidLayGridConstraints& ioConstraints) {
    bool ok = false;
    const int most = kGridLimit;
    if (iName == "Grid.Column") ok = ParseInt(iValue, 0, most, ioConstraints.column);
    // Notes that a row was given only if it could be read; CheckWidget then leaves the row alone
    // instead of choosing the next one.
    if (iName == "Grid.Row") ok = ioHasRow = ParseInt(iValue, 0, most, ioConstraints.row);
    if (iName == "Grid.ColumnSpan") ok = ParseInt(iValue, 1, most, ioConstraints.columnSpan);
    if (iName == "Grid.RowSpan") ok = ParseInt(iValue, 1, most, ioConstraints.rowSpan);
    if (iName == "Grid.Flags") {
      std::stringstream ss(iValue);
      // There is room for five words although four are wanted, so that one too many is noticed: "1
      // 1 0 0 1" stops at n == 5 and is refused, as "1 1 0" is with 3.
      std::string f[5];
      int n = 0;
      while (n < 5 && ss >> f[n]) ++n;
      ok = n == 4;
      for (int i = 0; ok && i < 4; ++i) ok = f[i] == "0" || f[i] == "1";
      if (ok) {
        // The order is fill horizontally, fill vertically, expand horizontally, expand vertically:
        // "1 0 1 0" fills and expands across only. Nothing is set unless all four flags are good.
        ioConstraints.fillHorizontal = f[0] == "1";
        ioConstraints.fillVertical = f[1] == "1";
        ioConstraints.expandHorizontal = f[2] == "1";
        ioConstraints.expandVertical = f[3] == "1";
      }
      if (!ok) {
        Error(iNode, "value \"" + iValue + "\" of Grid.Flags: four flags 0 or 1 expected");
        return false;
      }
    }
    if (!ok)
      Error(iNode, "value \"" + iValue + "\" of " + iName + ": a number " +
                       (iName.find("Span") != std::string::npos ? "from 1" : "from 0") + " to " +
                       std::to_string(kGridLimit) + " expected");
    return ok;
  }

  std::string _file;
  LineMap _lines;
  std::vector<std::string> _errors;
  // Of the template being checked.
  struct NamedElement {
    int line;
    const ZorMetaClass* pMeta;
  };
  std::map<std::string, NamedElement> _names;
  struct ElementBinding {
    int line;
    std::string tag;
    ZorSYPAttributeModel attribute;
  };
  std::vector<ElementBinding> _elementBindings;
  // The first row below those used so far by the children of the element being walked;
  // CheckElement swaps it at each level.
  int _nextGridRow = 0;
};

// ---- 3. the cache -----------------------------------------------------------------------------

struct CacheEntry {
  // A refusal is remembered too, so a faulty sheet is not read and reported in full each time one
  // of its templates is wanted.
  std::shared_ptr<const ZorSYPSheetModel> sheet;  // null when refused
  // Matters for refused sheets: a class unknown at the time may have come with a module since, so
  // another count is a reason to read again.
  size_t generation = 0;                          // modules registered when it was read
};

// Keyed by the path the resource search returned, so different resource settings that lead to the
// same path share one reading.
std::map<std::string, CacheEntry>& Cache() {
  static auto* cache = new std::map<std::string, CacheEntry>;  // lives to the end
  return *cache;
}

// The sheets read, by file name and the resource path they were found along: a template built
// from a sheet found before looks for its file no more.
std::map<std::string, std::shared_ptr<const ZorSYPSheetModel>>& Found() {
  // Holds good sheets only. A refused or unfound one must go through the full search again, or it
  // could not recover once its file or module is there.
  static auto* found = new std::map<std::string, std::shared_ptr<const ZorSYPSheetModel>>;
  return *found;
}

std::string FoundKey(const std::string& iFile) {
  // The variable is read on each call, so changing it gives another key and a new search instead
  // of a sheet found along the old path. An unset variable counts as an empty one.
  const char* path = getenv("ZOR_RESOURCE_PATH");
  return iFile + '\n' + (path ? path : "");
}

size_t Generation() {
  return ZorClassDictionary::Instance().Modules().size();
}

// Reads, parses and checks one file, all or nothing: a fault at any step is reported and gives
// null, so a sheet that comes back has passed each check. It does not touch the caches; that is
// left to ZorSYPFindSheet.
std::shared_ptr<const ZorSYPSheetModel> Read(const std::string& iFile, const std::string& iPath) {
  const zor::files::ReadResult read = zor::files::ReadRegularFile(iPath);
  if (!read.Ok()) {
    ZOR_ERROR("style sheet \"" + iFile + "\" " + read.Problem());
    return nullptr;
  }
  // The parser and the line maps work on these same bytes, and the encoding is fixed to UTF-8
  // rather than guessed, so that byte offsets can be turned into line numbers.
  const std::string& text = read.bytes;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    ZOR_ERROR(iFile + ":" + std::to_string(LineMap(text).LineOf(parsed.offset)) +
              ": malformed XML: " + parsed.description());
    return nullptr;
  }
  auto sheet = std::make_shared<ZorSYPSheetModel>();
  sheet->file = iFile;
  Checker checker(iFile, text);
  checker.CheckSheet(doc, *sheet);
  // All faults are printed before the sheet is refused. Even the templates without a fault are
  // given up, since the model may have lost elements.
  if (!checker.Errors().empty()) {
    for (const std::string& error : checker.Errors()) ZOR_ERROR(error);
    return nullptr;
  }
  return sheet;
}

}  // namespace

// Goes from cheap to costly: the name test, the sheets found before, the resource search, the
// cache by path, and reading last. A sheet once accepted is served without looking at its file
// again, so an edit on disk shows only after ClearCache.
std::shared_ptr<const ZorSYPSheetModel> ZorSYPFindSheet(const std::string& iFile) {
  if (iFile.empty() || iFile.find_first_of("/\\") != std::string::npos || iFile == "." ||
      iFile == "..") {
    ZOR_ERROR("style sheet refused, a file name without a path is expected: \"" + iFile + "\"");
    return nullptr;
  }
  const std::string key = FoundKey(iFile);
  auto found = Found().find(key);
  if (found != Found().end()) return found->second;
  const std::string relative = "stylesheets/" + iFile;
  const std::string path = ZorResources::Find(relative);
  if (path.empty()) {
    ZOR_ERROR("style sheet \"" + iFile + "\" not found in the resources (" + relative + ")");
    return nullptr;
  }
  auto it = Cache().find(path);
  if (it != Cache().end()) {
    // A good sheet stays valid whatever modules came later, so its generation is not compared. It
    // is entered under this key as well, which spares the search next time.
    if (it->second.sheet) return Found()[key] = it->second.sheet;
    // With no module registered since the refusal, the class lookups are taken to end the same
    // way, so a short message replaces the full list. Otherwise control falls through and the file
    // is read again.
    if (it->second.generation == Generation()) {
      ZOR_ERROR("style sheet \"" + iFile + "\" was refused when read; its template is not built");
      return nullptr;
    }
  }
  std::shared_ptr<const ZorSYPSheetModel> sheet = Read(iFile, path);
  // Stores the outcome even when it is null, replacing an older refusal together with its count. A
  // sheet whose path was not found never gets here and is searched for anew on each call.
  Cache()[path] = {sheet, Generation()};
  if (sheet) Found()[key] = sheet;
  return sheet;
}

// Reading ahead of need: the sheet stays in the cache, so a template built from it later finds it
// ready and its faults are reported now.
bool ZorSYPStyleSheet::Load(const ZorString& iFile) {
  return ZorSYPFindSheet(iFile.Std()) != nullptr;
}

// Gives the styles in sheet order and leaves data templates out. A refused sheet also gives an
// empty list, so the result alone does not tell it from a sheet without styles.
std::vector<std::string> ZorSYPStyleSheet::StyleNames(const ZorString& iFile) {
  std::vector<std::string> names;
  if (auto sheet = ZorSYPFindSheet(iFile.Std()))
    for (const ZorSYPTemplateModel& t : sheet->styles) names.push_back(t.name);
  return names;
}

// Both maps must go together: with Found left filled, the old sheets would still be served.
// Whoever holds a shared pointer to a sheet keeps it alive, and with it the templates pointed to
// inside.
void ZorSYPStyleSheet::ClearCache() {
  Cache().clear();
  Found().clear();
}

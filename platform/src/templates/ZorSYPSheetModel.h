#pragma once

// A style sheet as read and checked: styles and data templates, each a tree of widget
// elements whose classes, properties, events and placement are resolved when the sheet is
// read, and so are element bindings, whose source is a named widget of the same template. Only
// the names on the component's side (bound properties, handlers) wait for the template to be
// built, since the same sheet may serve several classes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZorMetaClass.h"
#include "ZorSYPTemplateInstance.h"
#include "ZorSYPValue.h"
#include "ZorVidLayGridConstraints.h"

// A property of a class found by name, kept with the class and the count of modules registered
// when it was found: a module registered later may bring the builder of a class of the chain.
// A sheet is read once and may serve several classes; the last one found is kept, so building a
// page again looks nothing up by name. UI thread only, as the builds are.
struct ZorSYPFoundProperty {
  const ZorMetaClass* pMeta = nullptr;
  size_t generation = 0;
  const ZorSYPPropertyInfo* pInfo = nullptr;
  ZorSYPValue::Kind kind = ZorSYPValue::Kind::None;  // of the property's type name
  bool fits = false;  // checked against the attribute's widget property and found fit

  // The property iName of iMeta's tables, or null when it has none.
  const ZorSYPPropertyInfo* Find(const ZorMetaClass& iMeta, const std::string& iName);
};

struct ZorSYPAttributeModel {
  enum class Kind { Literal, ResourceText, Binding, Event };
  Kind kind = Kind::Literal;
  std::string name;                               // the attribute: a property or an event
  const ZorSYPPropertyInfo* pProperty = nullptr;  // the widget's property (not an event)
  ZorSYPValue literal;                            // Literal: converted to the property's type
  std::string key;                                // ResourceText: the catalog key
  std::string sourceProperty;  // Binding: of the component (or data object), or of the element
  std::string element;         // Binding: the named widget of the template that is the
                               // source; empty when it is the component (or data object)
  ZorSYPBindingMode mode = ZorSYPBindingMode::OneWay;
  ZorSYPEvent* pEvent = nullptr;  // Event: the widget's event
  std::string handler;            // Event: the component's handler
  // Binding: the source property and the widget's property as last found, in the classes of
  // the objects bound then.
  mutable ZorSYPFoundProperty foundSource;
  mutable ZorSYPFoundProperty foundTarget;
};

struct ZorSYPElementModel {
  std::string tag;
  const ZorMetaClass* pMeta = nullptr;
  int line = 0;
  std::string name;  // the Name attribute, or empty
  bool placedInGrid = false;
  // A data object (not a widget) appended to its parent widget's "Items" collection, with
  // literal values and resource texts only.
  bool isDataObject = false;
  ZorVidLayGridConstraints constraints;
  std::vector<ZorSYPAttributeModel> attributes;
  std::vector<ZorSYPElementModel> children;
};

struct ZorSYPTemplateModel {
  std::string name;
  int line = 0;
  bool isDataTemplate = false;
  std::string catalog;  // data templates: where their texts come from
  std::vector<ZorSYPElementModel> roots;
};

struct ZorSYPSheetModel {
  std::string file;  // the name as components give it
  std::vector<ZorSYPTemplateModel> styles;
  std::vector<ZorSYPTemplateModel> dataTemplates;

  const ZorSYPTemplateModel* FindStyle(const std::string& iName) const;
  const ZorSYPTemplateModel* FindDataTemplate(const std::string& iName) const;
  std::string Where(int iLine) const { return file + ":" + std::to_string(iLine); }
};

// Whether a bound value of iSource's type can be passed to a property of iTarget's type.
bool ZorSYPKindsConvert(const ZorSYPPropertyInfo& iSource, const ZorSYPPropertyInfo& iTarget);

// The checked sheet, read once; null, reported, when it is missing or faulty.
std::shared_ptr<const ZorSYPSheetModel> ZorSYPFindSheet(const std::string& iFile);

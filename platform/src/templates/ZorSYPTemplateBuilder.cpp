// Building templates: a component's style and a data object's data template.
//
//   1. Bindings: passing values, echoes and loops
//   2. Checking a template against its component
//   3. Creating the widgets
//   4. Entry points: styles, data templates, resource texts

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZorCheck.h"
#include "ZorClassDictionary.h"
#include "ZorISYPCollection.h"
#include "ZorMsgCatalog.h"
#include "ZorSYP.h"
#include "ZorSYPBox.h"
#include "ZorSYPEvent.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPSheetModel.h"
#include "ZorSYPTemplateInstance.h"
#include "ZorVidCtl.h"

namespace {

std::string Describe(ZorBaseUnknown* ipObject) {
  std::string text = ipObject->ClassName();
  if (auto* ctl = dynamic_cast<ZorVidCtl*>(ipObject))
    if (!ctl->GetName().IsEmpty()) text += " \"" + ctl->GetName().Std() + "\"";
  return text;
}

// A builder of a module runs when its class is first looked up by name; the tables of every
// class of the chain must be there before names are checked against them.
const ZorMetaClass* TablesOf(ZorBaseUnknown& iObject) {
  const ZorMetaClass* meta = iObject.GetMetaObject();
  meta->EnsureTablesBuilt();
  return meta;
}

// The writes that bindings are making right now, innermost last: a write that comes round
// again while it is still running is a loop.
struct ActiveWrite {
  ZorBaseUnknown* object;
  const std::string* property;
};
std::vector<ActiveWrite>& ActiveWrites() {
  static std::vector<ActiveWrite> active;  // UI thread only
  return active;
}

// The styles being built right now, outermost first. A style asked for again while it is being
// built would build itself without end (a component in its own style, or two in each other's):
// each widget of the style builds its own style before the next widget comes.
struct StyleBuild {
  std::string sheet;
  std::string style;
};
std::vector<StyleBuild>& StyleBuilds() {
  static std::vector<StyleBuild> builds;  // UI thread only
  return builds;
}

bool IsStyleBeingBuilt(const std::string& iSheet, const std::string& iStyle) {
  for (const StyleBuild& b : StyleBuilds())
    if (b.sheet == iSheet && b.style == iStyle) return true;
  return false;
}

// The template elements being created right now, innermost last, across every template being
// built: where a self-building style or a runaway nesting is reported.
struct ElementCreation {
  const ZorSYPSheetModel* sheet;
  const ZorSYPElementModel* element;
  ZorVidCtl* widget;  // null while its constructor runs
};
std::vector<ElementCreation>& ElementCreations() {
  static std::vector<ElementCreation> creations;  // UI thread only
  return creations;
}

// One sheet nests at most 256 widgets; components nesting in each other's styles add up, and
// every level is a level of recursion in building, laying out and destroying the tree.
const size_t kMaxBuildDepth = 1024;

std::string Where(const ElementCreation& iCreation) {
  return iCreation.sheet->Where(iCreation.element->line) + ": <" + iCreation.element->tag + ">: ";
}

std::string SelfBuildText(const char* iClassName, const std::string& iSheet,
                          const std::string& iStyle) {
  return std::string("a ") + iClassName + " would build style \"" + iStyle + "\" of " + iSheet +
         " inside itself; ";
}

}  // namespace

// ---- 1. bindings ------------------------------------------------------------------------------

namespace {

size_t ModulesRegistered() {
  return ZorClassDictionary::Instance().Modules().size();
}

}  // namespace

const ZorSYPPropertyInfo* ZorSYPFoundProperty::Find(const ZorMetaClass& iMeta,
                                                    const std::string& iName) {
  const size_t now = ModulesRegistered();
  if (pInfo && pMeta == &iMeta && generation == now) return pInfo;
  pInfo = iMeta.FindProperty(iName.c_str());
  fits = false;
  pMeta = &iMeta;
  generation = now;
  kind = pInfo ? ZorSYPValue::KindOfTypeName(pInfo->typeName.c_str()) : ZorSYPValue::Kind::None;
  return pInfo;
}

ZorSYPBinding::ZorSYPBinding(std::shared_ptr<const ZorSYPSheetModel> iSheet,
                             const ZorSYPAttributeModel& iAttribute, int iLine,
                             ZorBaseUnknown* ipComponent, ZorVidCtl* ipWidget)
    : _pSheet(std::move(iSheet)),
      _attribute(iAttribute),
      _iLine(iLine),
      _component(ipComponent),
      _widget(ipWidget),
      // An element binding is one way whatever it says; the sheet refuses any other.
      _mode(iAttribute.element.empty() ? iAttribute.mode : ZorSYPBindingMode::OneWay) {}

ZorSYPBinding::~ZorSYPBinding() {
  // An end that is gone took its listener with it.
  if (ZorBaseUnknown* component = _component.Get())
    if (_iComponentToken && component->GetIntrospectableAdapter())
      component->GetIntrospectableAdapter()->RemovePropertyListener(_iComponentToken);
  if (ZorBaseUnknown* widget = _widget.Get())
    if (_iWidgetToken && widget->GetIntrospectableAdapter())
      widget->GetIntrospectableAdapter()->RemovePropertyListener(_iWidgetToken);
}

ZorSYPBindingInfo ZorSYPBinding::Info() const {
  return {WidgetProperty(), ComponentProperty(), _attribute.element, _mode};
}

const std::string& ZorSYPBinding::ComponentProperty() const {
  return _attribute.sourceProperty;
}

const std::string& ZorSYPBinding::WidgetProperty() const {
  return _attribute.name;
}

std::string ZorSYPBinding::Where() const {
  return _pSheet->Where(_iLine);
}

void ZorSYPBinding::Ear::PropertyChanged(ZorBaseUnknown&, const char* iPropertyName) {
  const std::string& property =
      way == Direction::ToWidget ? binding.ComponentProperty() : binding.WidgetProperty();
  if (property == iPropertyName) binding.Heard(way);
}

void ZorSYPBinding::Attach(const std::shared_ptr<ZorSYPBinding>& iSelf) {
  ZorBaseUnknown* component = _component.Get();
  ZorBaseUnknown* widget = _widget.Get();
  if (!component || !widget) return;
  // Each end's listener is held by that end and names the other as its receiver, so it is
  // skipped and dropped once the other end is gone. The ears share the binding's ownership: a
  // dispatch keeps the binding alive while it passes a value.
  if (_mode != ZorSYPBindingMode::ToComponent)
    _iComponentToken = component->GetIntrospectableAdapter()->AddPropertyObserver(
        std::shared_ptr<Ear>(iSelf, &_componentEar), widget);
  if (_mode != ZorSYPBindingMode::OneWay)
    _iWidgetToken = widget->GetIntrospectableAdapter()->AddPropertyObserver(
        std::shared_ptr<Ear>(iSelf, &_widgetEar), component);
  if (_mode == ZorSYPBindingMode::ToComponent) {
    PushToComponent();
  } else {
    PushToWidget();
  }
}

void ZorSYPBinding::PushToWidget() {
  Pass(Direction::ToWidget);
}

void ZorSYPBinding::PushToComponent() {
  Pass(Direction::ToComponent);
}

void ZorSYPBinding::Heard(Direction iDirection) {
  if (_passing == Direction::None) {
    Pass(iDirection);
    return;
  }
  // The other end announcing while this binding hands it a value is taken for an echo (setters
  // that announce without comparing do that) and not passed back; what a component kept of the
  // value is read back once the write is done.
  if (_passing != iDirection) return;
  ZorBaseUnknown* to = iDirection == Direction::ToWidget ? _widget.Get() : _component.Get();
  const std::string& property =
      iDirection == Direction::ToWidget ? WidgetProperty() : ComponentProperty();
  ZOR_ERROR("binding loop at " + Where() + ": \"" + property + "\" of " +
            (to ? Describe(to) : std::string("a gone object")) +
            " changed again while its change was being passed on; not passed on again");
}

// The ends' properties are found once, in the attribute's record of the last classes bound
// (cheap when the page is built again), and again only when a module registered since.
void ZorSYPBinding::FindEnds(ZorBaseUnknown& iComponent, ZorBaseUnknown& iWidget) {
  const size_t now = ModulesRegistered() + 1;
  if (_iEndsFoundFor == now) return;
  ZorSYPFoundProperty& source = _attribute.foundSource;
  ZorSYPFoundProperty& target = _attribute.foundTarget;
  _componentEnd = source.Find(*iComponent.GetMetaObject(), ComponentProperty())
                      ? End{source.pInfo, source.kind}
                      : End{};
  _widgetEnd = target.Find(*iWidget.GetMetaObject(), WidgetProperty())
                   ? End{target.pInfo, target.kind}
                   : End{};
  _iEndsFoundFor = now;
}

// A property not found is asked for by name, which reports it.
HRESULT ZorSYPBinding::Get(ZorBaseUnknown& iObject, const End& iEnd, const std::string& iName,
                           ZorSYPValue& oValue) const {
  ZorSYPIntrospectableAdapter* adapter = iObject.GetIntrospectableAdapter();
  return iEnd.pInfo ? adapter->GetPropertyValue(*iEnd.pInfo, oValue)
                    : adapter->GetPropertyValue(iName.c_str(), oValue);
}

void ZorSYPBinding::Set(ZorBaseUnknown& ioObject, const End& iEnd, const std::string& iName,
                        const ZorSYPValue& iValue) const {
  ZorSYPIntrospectableAdapter* adapter = ioObject.GetIntrospectableAdapter();
  if (iEnd.pInfo) {
    adapter->SetPropertyValue(*iEnd.pInfo, iEnd.kind, iValue);
  } else {
    adapter->SetPropertyValue(iName.c_str(), iValue);
  }
}

void ZorSYPBinding::Pass(Direction iDirection) {
  ZorBaseUnknown_var component = _component.Lock();
  ZorBaseUnknown_var widget = _widget.Lock();
  if (!component || !widget) return;
  FindEnds(*component, *widget);
  const bool toWidget = iDirection == Direction::ToWidget;
  ZorBaseUnknown* from = toWidget ? component.Get() : widget.Get();
  ZorBaseUnknown* to = toWidget ? widget.Get() : component.Get();
  const std::string& fromProperty = toWidget ? ComponentProperty() : WidgetProperty();
  const std::string& toProperty = toWidget ? WidgetProperty() : ComponentProperty();
  // Copied: a write may reach this binding again and find its ends anew.
  const End fromEnd = toWidget ? _componentEnd : _widgetEnd;
  const End toEnd = toWidget ? _widgetEnd : _componentEnd;
  for (const ActiveWrite& w : ActiveWrites()) {
    if (w.object == to && *w.property == toProperty) {
      ZOR_ERROR("binding loop at " + Where() + ": \"" + toProperty + "\" of " + Describe(to) +
                " is being written already; not written again");
      return;
    }
  }
  ZorSYPValue value;
  if (FAILED(Get(*from, fromEnd, fromProperty, value))) return;
  ActiveWrites().push_back({to, &toProperty});
  const Direction outer = _passing;
  _passing = iDirection;
  Set(*to, toEnd, toProperty, value);
  _passing = outer;
  ActiveWrites().pop_back();
  if (toWidget || _mode != ZorSYPBindingMode::TwoWay) return;
  // The widget shows what the component holds after the write, not what it was handed: the
  // setter may have clamped, rounded or refused it, and may have announced that while this
  // binding was passing its own value, where the announcement looks like the write's echo. A
  // value that reads back as written is left as the widget shows it ("5.0" stays "5.0").
  ZorSYPValue held;
  if (FAILED(Get(*component, toEnd, ComponentProperty(), held))) return;
  ZorSYPValue written;
  if (!value.ConvertTo(held.GetKind(), written) || written != held) Pass(Direction::ToWidget);
}

// ---- 2. checking a template against its component ---------------------------------------------

bool ZorSYPKindsConvert(const ZorSYPPropertyInfo& iA, const ZorSYPPropertyInfo& iB) {
  using K = ZorSYPValue::Kind;
  const K a = ZorSYPValue::KindOfTypeName(iA.typeName.c_str());
  const K b = ZorSYPValue::KindOfTypeName(iB.typeName.c_str());
  auto scalar = [](K k) {
    return k == K::Int || k == K::Unsigned || k == K::Double || k == K::String ||
           k == K::UnicodeString;
  };
  if (scalar(a) && scalar(b)) return true;
  if (a != b) return false;
  if (a != K::Object) return true;
  // Boxes carry exactly their own type; other objects are checked by the setters.
  return iA.typeName == iB.typeName ||
         (!ZorSYPIsBoxType(iA.typeName) && !ZorSYPIsBoxType(iB.typeName));
}

namespace {

class TemplateCheck {
 public:
  TemplateCheck(const ZorSYPSheetModel& iSheet, ZorBaseUnknown& iComponent)
      : _sheet(iSheet), _component(iComponent), _pMeta(TablesOf(iComponent)) {}

  bool Check(const std::vector<ZorSYPElementModel>& iElements) {
    for (const ZorSYPElementModel& e : iElements) {
      for (const ZorSYPAttributeModel& a : e.attributes) CheckAttribute(e, a);
      Check(e.children);
    }
    return _ok;
  }

 private:
  std::string Prefix(const ZorSYPElementModel& iElement) const {
    return _sheet.Where(iElement.line) + ": <" + iElement.tag + ">: ";
  }

  // The texts of a report are made only when there is one to make: a page is checked each time
  // it is built.
  void CheckAttribute(const ZorSYPElementModel& iElement, const ZorSYPAttributeModel& iA) {
    if (iA.kind == ZorSYPAttributeModel::Kind::Event) {
      if (!_pMeta->FindHandler(iA.handler.c_str())) {
        const std::string text = Prefix(iElement) + "handler \"" + iA.handler + "\" of event \"" +
                                 iA.name + "\": no handler of that name in " +
                                 _component.ClassName();
        ZorCheckFacility::Report(ZorCheckKind::MissingHandler, text.c_str(), __FILE__, __LINE__);
        _ok = false;
      }
      return;
    }
    // An element binding's source is a widget of the template, checked when the sheet was read.
    if (iA.kind != ZorSYPAttributeModel::Kind::Binding || !iA.element.empty()) return;
    const ZorSYPPropertyInfo* source = iA.foundSource.Find(*_pMeta, iA.sourceProperty);
    if (source && iA.foundSource.fits) return;  // checked when the page was built before
    auto what = [&] {
      return Prefix(iElement) + "binding of \"" + iA.name + "\" to \"" + iA.sourceProperty + "\": ";
    };
    if (!source) {
      ZOR_ERROR(what() + "no property of that name in " + _component.ClassName());
      _ok = false;
      return;
    }
    if (iA.mode != ZorSYPBindingMode::OneWay && source->IsReadOnly()) {
      ZOR_ERROR(what() + "the property is read-only in " + _component.ClassName() +
                " and cannot be bound " +
                (iA.mode == ZorSYPBindingMode::TwoWay ? "TwoWay" : "ToComponent"));
      _ok = false;
      return;
    }
    if (!ZorSYPKindsConvert(*source, *iA.pProperty)) {
      ZOR_ERROR(what() + "a " + source->typeName + " does not convert to a " +
                iA.pProperty->typeName);
      _ok = false;
      return;
    }
    iA.foundSource.fits = true;
  }

  const ZorSYPSheetModel& _sheet;
  ZorBaseUnknown& _component;
  const ZorMetaClass* _pMeta;
  bool _ok = true;
};

// ---- 3. creating the widgets ------------------------------------------------------------------

class Instantiation {
 public:
  Instantiation(std::shared_ptr<const ZorSYPSheetModel> iSheet, ZorBaseUnknown& iComponent,
                const std::string& iCatalog)
      : _pSheet(std::move(iSheet)),
        _sheet(*_pSheet),
        _component(iComponent),
        _pMeta(TablesOf(iComponent)),
        _sCatalog(iCatalog) {}

  std::vector<std::shared_ptr<ZorSYPBinding>> bindings;
  std::vector<ZorSYPResourceText> texts;

  // The widget of the element, with one reference for the caller, added to ipParent if given.
  // Null, reported, when it cannot be created or would build a style being built already.
  // Only the walk down the element tree recurses; one widget is made out of line, so that each
  // level of a deep template takes little stack.
  ZorVidCtl_var Create(const ZorSYPElementModel& iElement, ZorVidCtl* ipParent) {
    if (iElement.isDataObject) {
      AppendDataObject(iElement, ipParent);
      return nullptr;
    }
    std::vector<ElementCreation>& creations = ElementCreations();
    if (creations.size() >= kMaxBuildDepth) {
      ReportTooDeep(iElement);
      return nullptr;
    }
    creations.push_back({&_sheet, &iElement, nullptr});
    struct Pop {
      std::vector<ElementCreation>& creations;
      ~Pop() { creations.pop_back(); }
    } pop{creations};
    ZorVidCtl_var widget = CreateWidget(iElement, ipParent);
    if (!widget) return nullptr;
    for (const ZorSYPElementModel& child : iElement.children) Create(child, widget);
    return widget;
  }

  // The element's widget without its children: created, named, placed, in the tree (its own
  // template built), set and bound.
  [[gnu::noinline]] ZorVidCtl_var CreateWidget(const ZorSYPElementModel& iElement,
                                               ZorVidCtl* ipParent) {
    std::vector<ElementCreation>& creations = ElementCreations();
    ZorBaseUnknown_var created = ZorAdopt(iElement.pMeta->CreateInstance());
    ZorVidCtl_var widget = dynamic_cast<ZorVidCtl*>(created.Get());
    if (!widget) {
      ZOR_ERROR(_sheet.Where(iElement.line) + ": <" + iElement.tag + ">: a " +
                iElement.pMeta->ClassName() + " could not be created");
      return nullptr;
    }
    creations.back().widget = widget;
    // Its constructor chose its style; building it now would build that style again inside
    // itself. A constructor that built it already was refused and reported.
    if (!widget->GetStyleSheet().IsEmpty() &&
        IsStyleBeingBuilt(widget->GetStyleSheet().Std(), widget->GetStyleName().Std())) {
      if (!ZorSYPTemplateAccess::HasRefusedTemplate(*widget))
        ZOR_ERROR(Where(creations.back()) +
                  SelfBuildText(widget->ClassName(), widget->GetStyleSheet().Std(),
                                widget->GetStyleName().Std()) +
                  "left out");
      return nullptr;
    }
    if (!iElement.name.empty()) {
      widget->SetName(iElement.name);
      _named[iElement.name] = ZorWeakRef<ZorVidCtl>(widget.Get());
    }
    if (iElement.placedInGrid)
      ZorSYPTemplateAccess::SetGridConstraints(*widget, iElement.constraints);
    // Entering the tree builds the widget's own template first, so what this template sets
    // and binds lands on a complete widget.
    if (ipParent) {
      ipParent->AddChild(widget);
    } else {
      widget->EnsureTemplate();
    }
    TablesOf(*widget);
    ZorSYPIntrospectableAdapter* adapter = widget->GetIntrospectableAdapter();
    for (const ZorSYPAttributeModel& a : iElement.attributes) {
      switch (a.kind) {
        case ZorSYPAttributeModel::Kind::Literal:
          if (adapter) adapter->SetPropertyValue(a.name.c_str(), a.literal);
          break;
        case ZorSYPAttributeModel::Kind::ResourceText:
          texts.push_back(
              {ZorWeakRef<ZorVidCtl>(widget.Get()), a.name, a.key, _sheet.Where(iElement.line)});
          break;
        case ZorSYPAttributeModel::Kind::Binding: {
          if (!a.element.empty()) {
            _elementBindings.push_back({ZorWeakRef<ZorVidCtl>(widget.Get()), &a, iElement.line});
            break;
          }
          auto binding =
              std::make_shared<ZorSYPBinding>(_pSheet, a, iElement.line, &_component, widget);
          bindings.push_back(binding);
          binding->Attach(binding);
          break;
        }
        case ZorSYPAttributeModel::Kind::Event:
          Route(*widget, a);
          break;
      }
    }
    return widget;
  }

  [[gnu::noinline]] void ReportTooDeep(const ZorSYPElementModel& iElement) {
    ZOR_ERROR(_sheet.Where(iElement.line) + ": <" + iElement.tag + ">: widgets nested more than " +
              std::to_string(kMaxBuildDepth) + " deep across the templates being built; left out");
  }

  // Element bindings are made once every widget exists and every binding to the component has
  // passed its first value: a source may come after its target, and its value may be set by its
  // own bindings while the template is built (a lock button folds its codes when its keys come).
  void BindElements() {
    for (const PendingElementBinding& p : _elementBindings) {
      ZorVidCtl* target = p.widget.Get();
      auto named = _named.find(p.pAttribute->element);
      ZorVidCtl* source = named == _named.end() ? nullptr : named->second.Get();
      if (!target || !source) continue;  // a widget that could not be created was reported
      auto binding =
          std::make_shared<ZorSYPBinding>(_pSheet, *p.pAttribute, p.line, source, target);
      bindings.push_back(binding);
      binding->Attach(binding);
    }
    _elementBindings.clear();
  }

  // Data templates have no component to call LoadResources: their texts come at once.
  void LoadDataTexts() {
    for (const ZorSYPResourceText& t : texts) {
      ZorUnicodeString text;
      ZorVidCtl* widget = t.widget.Get();
      if (!widget) continue;
      if (!ZorMsgCatalog::Lookup(_sCatalog, t.key, text)) {
        ZOR_ERROR("resource text \"" + t.key + "\" of " + t.where + " not found in catalog " +
                  _sCatalog);
        continue;
      }
      ZorSYPIntrospection::SetProperty(widget, t.property.c_str(), ZorSYPValue(text));
    }
  }

 private:
  // Creates the data object, gives it its values and texts (from the catalogs of the
  // component's resource chain, or the data template's catalog) and appends it to the parent's
  // collection, which then holds it.
  void AppendDataObject(const ZorSYPElementModel& iElement, ZorVidCtl* ipParent) {
    const std::string where = _sheet.Where(iElement.line) + ": <" + iElement.tag + ">: ";
    ZorVar<ZorISYPCollection> collection = ZorISYPCollection::Of(ipParent);
    if (!collection) {
      ZOR_ERROR(where + "the parent has no collection to take it");
      return;
    }
    ZorBaseUnknown_var object =
        ZorAdopt(ZorClassDictionary::Instance().Create(iElement.pMeta->ClassName()));
    if (!object) {
      ZOR_ERROR(where + "a " + iElement.pMeta->ClassName() + " could not be created");
      return;
    }
    for (const ZorSYPAttributeModel& a : iElement.attributes) {
      if (a.kind == ZorSYPAttributeModel::Kind::Literal) {
        ZorSYPIntrospection::SetProperty(object, a.name.c_str(), a.literal);
      } else if (a.kind == ZorSYPAttributeModel::Kind::ResourceText) {
        ZorUnicodeString text;
        if (LookupText(a.key, text)) {
          ZorSYPIntrospection::SetProperty(object, a.name.c_str(), ZorSYPValue(text));
        } else {
          ZOR_ERROR("resource text \"" + a.key + "\" of " + _sheet.Where(iElement.line) +
                    " not found in the catalogs of " + _component.ClassName());
        }
      }
    }
    collection->Append(object);
  }

  bool LookupText(const std::string& iKey, ZorUnicodeString& oText) const {
    if (!_sCatalog.empty()) return ZorMsgCatalog::Lookup(_sCatalog, iKey, oText);
    auto* control = dynamic_cast<ZorVidCtl*>(&_component);
    if (!control) return false;
    for (int i = 0; i < 16; ++i) {
      ZorString name = control->GetResourceFilename(i);
      if (name.IsEmpty()) break;
      if (ZorMsgCatalog::Lookup(name, iKey, oText)) return true;
    }
    return false;
  }

  // The widget owns the handler; the handler holds the component weakly.
  void Route(ZorVidCtl& ioWidget, const ZorSYPAttributeModel& iA) {
    const ZorSYPHandlerInfo* handler = _pMeta->FindHandler(iA.handler.c_str());
    if (!handler) return;  // checked before anything was built
    auto call = handler->call;
    ioWidget.AddHandler(iA.pEvent, ZorSYPEventHandler(&_component, [call](ZorBaseUnknown& iReceiver,
                                                                          ZorBaseUnknown* ipSender,
                                                                          ZorSYPEventArgs* ipArgs) {
                          call(iReceiver, ipSender, ipArgs);
                        }));
  }

  struct PendingElementBinding {
    ZorWeakRef<ZorVidCtl> widget;
    const ZorSYPAttributeModel* pAttribute;  // of the sheet, which outlives the build
    int line;
  };

  std::shared_ptr<const ZorSYPSheetModel> _pSheet;  // kept by the bindings
  const ZorSYPSheetModel& _sheet;
  ZorBaseUnknown& _component;
  const ZorMetaClass* _pMeta;
  std::string _sCatalog;
  std::map<std::string, ZorWeakRef<ZorVidCtl>> _named;  // the template's widgets by Name
  std::vector<PendingElementBinding> _elementBindings;
};

ZorSYPTemplateInstance& InstanceOf(ZorVidCtl& ioControl) {
  if (!ZorSYPTemplateAccess::Instance(ioControl))
    ZorSYPTemplateAccess::SetInstance(ioControl, std::make_unique<ZorSYPTemplateInstance>());
  return *ZorSYPTemplateAccess::Instance(ioControl);
}

}  // namespace

// ---- 4. entry points --------------------------------------------------------------------------

bool ZorSYPTemplateAccess::BuildStyleTemplate(ZorVidCtl& ioControl) {
  const std::string file = ioControl.GetStyleSheet().Std();
  const std::string style = ioControl.GetStyleName().Std();
  if (IsStyleBeingBuilt(file, style)) {
    // Asked for by the element being created (its constructor builds its template) or by the
    // widget of that element: the report names the element.
    const std::vector<ElementCreation>& creations = ElementCreations();
    const ElementCreation* by = creations.empty() ? nullptr : &creations.back();
    if (by && by->widget && by->widget != &ioControl) by = nullptr;
    // A control still in its constructor does not know its class yet; its element does.
    const char* className =
        by && !by->widget ? by->element->pMeta->ClassName() : ioControl.ClassName();
    ZOR_ERROR((by ? Where(*by) : std::string()) + SelfBuildText(className, file, style) +
              (by && !by->widget ? "left out" : "its template is not built"));
    return false;
  }
  StyleBuilds().push_back({file, style});
  struct Pop {
    ~Pop() { StyleBuilds().pop_back(); }
  } pop;
  std::shared_ptr<const ZorSYPSheetModel> sheet = ZorSYPFindSheet(file);
  if (!sheet) return false;
  const ZorSYPTemplateModel* model = sheet->FindStyle(style);
  if (!model) {
    ZOR_ERROR(file + ": no style \"" + style + "\" for " + ioControl.ClassName());
    return false;
  }
  // Everything the component must offer is checked before the first widget exists, so a
  // faulty template leaves the component as it was.
  if (!TemplateCheck(*sheet, ioControl).Check(model->roots)) return false;
  Instantiation build(sheet, ioControl, "");
  std::vector<ZorWeakRef<ZorVidCtl>> tops;
  for (const ZorSYPElementModel& e : model->roots)
    if (ZorVidCtl_var w = build.Create(e, &ioControl)) tops.emplace_back(w.Get());
  build.BindElements();
  ZorSYPTemplateInstance& instance = InstanceOf(ioControl);
  instance.sheet = file;
  instance.bindings = std::move(build.bindings);
  instance.topWidgets = std::move(tops);
  instance.texts = std::move(build.texts);
  return true;
}

void ZorSYPTemplateAccess::DropTemplate(ZorVidCtl& ioControl) {
  ZorSYPTemplateInstance* instance = Instance(ioControl);
  if (!instance) return;
  instance->bindings.clear();
  instance->texts.clear();
  std::vector<ZorWeakRef<ZorVidCtl>> tops = std::move(instance->topWidgets);
  instance->topWidgets.clear();
  // A style may change from a handler of one of these widgets: they go at the idle point.
  for (const ZorWeakRef<ZorVidCtl>& weak : tops)
    if (ZorVidCtl* w = weak.Get())
      if (w->GetParent() == &ioControl) w->RequestDelayedDestruction();
}

ZorVidCtl* ZorSYPTemplateAccess::GenerateDataWidget(ZorBaseUnknown* ipDataObject,
                                                    const ZorString& iStyleSheet,
                                                    const ZorString& iTemplateName,
                                                    ZorBaseUnknown* ipTemplateData) {
  if (!ZOR_CHECK_PTR(ipDataObject)) return nullptr;
  ZorBaseUnknown_var keep(ipDataObject);
  std::shared_ptr<const ZorSYPSheetModel> sheet = ZorSYPFindSheet(iStyleSheet.Std());
  if (!sheet) return nullptr;
  const ZorSYPTemplateModel* model = sheet->FindDataTemplate(iTemplateName.Std());
  if (!model) {
    ZOR_ERROR(iStyleSheet.Std() + ": no data template \"" + iTemplateName.Std() + "\" for " +
              ipDataObject->ClassName());
    return nullptr;
  }
  if (!TemplateCheck(*sheet, *ipDataObject).Check(model->roots)) return nullptr;
  // Texts of a data template come from the catalog it names, else the one named like its sheet.
  std::string catalog = model->catalog;
  if (catalog.empty()) {
    catalog = iStyleSheet.Std();
    const std::string suffix = ".sypstyle";
    if (catalog.size() > suffix.size() &&
        catalog.compare(catalog.size() - suffix.size(), suffix.size(), suffix) == 0)
      catalog.resize(catalog.size() - suffix.size());
  }
  Instantiation build(sheet, *ipDataObject, catalog);
  ZorVidCtl_var widget = build.Create(model->roots.front(), nullptr);
  if (!widget) return nullptr;
  build.BindElements();
  build.LoadDataTexts();
  ZorSYPTemplateInstance& instance = InstanceOf(*widget);
  instance.dataBindings = std::move(build.bindings);
  instance.templateData = ipTemplateData;
  return widget.Detach();
}

HRESULT ZorSYP::LoadResources(ZorBaseUnknown* ipIntrospectable) {
  if (!ZOR_CHECK_PTR(ipIntrospectable)) return E_FAIL;
  auto* control = dynamic_cast<ZorVidCtl*>(ipIntrospectable);
  if (!control) {
    ZOR_ERROR(std::string("resources are loaded into the template of a control, not of a ") +
              ipIntrospectable->ClassName());
    return E_FAIL;
  }
  control->EnsureTemplate();
  ZorSYPTemplateInstance* instance = ZorSYPTemplateAccess::Instance(*control);
  if (!instance || instance->texts.empty()) return S_OK;
  std::vector<std::string> catalogs;
  for (int i = 0; i < 64; ++i) {
    ZorString name = control->GetResourceFilename(i);
    if (name.IsEmpty()) break;
    catalogs.push_back(name.Std());
  }
  HRESULT result = S_OK;
  for (const ZorSYPResourceText& t : instance->texts) {
    ZorVidCtl* widget = t.widget.Get();
    if (!widget) continue;
    ZorUnicodeString text;
    bool found = false;
    for (const std::string& catalog : catalogs)
      if ((found = ZorMsgCatalog::Lookup(catalog, t.key, text))) break;
    if (!found) {
      std::string names;
      for (const std::string& c : catalogs) names += (names.empty() ? "" : ", ") + c;
      ZOR_ERROR("resource text \"" + t.key + "\" of " + t.where + " not found in catalogs " +
                names);
      result = S_FALSE;
      continue;
    }
    ZorSYPIntrospection::SetProperty(widget, t.property.c_str(), ZorSYPValue(text));
  }
  return result;
}

HRESULT ZorSYP::BuildTemplate(ZorVidCtl* ipControl) {
  if (!ZOR_CHECK_PTR(ipControl)) return E_FAIL;
  return ipControl->EnsureTemplate();
}

std::vector<ZorSYPBindingInfo> ZorSYP::GetBindings(const ZorVidCtl* ipWidget) {
  std::vector<ZorSYPBindingInfo> infos;
  if (!ipWidget) return infos;
  // A style's bindings are kept by its component, a data template's by its top widget: both are
  // the widget itself or one of its parents.
  for (const ZorVidCtl* c = ipWidget; c; c = c->GetParent()) {
    const ZorSYPTemplateInstance* instance = ZorSYPTemplateAccess::Instance(*c);
    if (!instance) continue;
    for (const auto* list : {&instance->bindings, &instance->dataBindings})
      for (const std::shared_ptr<ZorSYPBinding>& b : *list)
        if (b->Widget() == ipWidget && b->Component()) infos.push_back(b->Info());
  }
  return infos;
}

ZorVidCtl* ZorSYP::GenerateUsingDataTemplate(ZorBaseUnknown* ipDataObject,
                                             const ZorString& iStyleSheet,
                                             const ZorString& iTemplateName,
                                             ZorBaseUnknown* ipTemplateData) {
  return ZorSYPTemplateAccess::GenerateDataWidget(ipDataObject, iStyleSheet, iTemplateName,
                                                  ipTemplateData);
}

#pragma once

// What a built template leaves behind on its control: the bindings between the control (or the
// data object of a data template) and the widgets, the widgets it created, and the widget
// properties that take their texts from the message catalogs.

#include <memory>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPValue.h"
#include "ZorString.h"
#include "ZorVidCtl.h"

struct ZorSYPAttributeModel;
struct ZorSYPPropertyInfo;
struct ZorSYPSheetModel;

// One bound pair of properties, made by a binding attribute of a sheet, which it keeps. Each
// end is held weakly, and each end's listener holds the other end as its receiver, so the
// binding dies with either end and never calls a dead object. The component end is the
// template's component or data object, or for an element binding the named widget of the same
// template.
class ZorSYPBinding {
 public:
  ZorSYPBinding(std::shared_ptr<const ZorSYPSheetModel> iSheet,
                const ZorSYPAttributeModel& iAttribute, int iLine, ZorBaseUnknown* ipComponent,
                ZorVidCtl* ipWidget);
  ~ZorSYPBinding();
  ZorSYPBinding(const ZorSYPBinding&) = delete;
  ZorSYPBinding& operator=(const ZorSYPBinding&) = delete;

  // Starts listening and passes the first value.
  void Attach(const std::shared_ptr<ZorSYPBinding>& iSelf);
  void PushToWidget();
  void PushToComponent();

  // What the binding joins; the ends are null once gone.
  ZorBaseUnknown* Component() const { return _component.Get(); }
  ZorBaseUnknown* Widget() const { return _widget.Get(); }
  ZorSYPBindingInfo Info() const;

 private:
  enum class Direction { None, ToWidget, ToComponent };
  // Hears one end and passes its changes the given way.
  struct Ear final : ZorSYPIntrospectableAdapter::Observer {
    Ear(ZorSYPBinding& iBinding, Direction iWay) : binding(iBinding), way(iWay) {}
    void PropertyChanged(ZorBaseUnknown& iObject, const char* iPropertyName) override;
    ZorSYPBinding& binding;
    Direction way;
  };
  // One end's property as found in its object's class, with the count of modules registered
  // then; found again by name when a module came since.
  struct End {
    const ZorSYPPropertyInfo* pInfo = nullptr;
    ZorSYPValue::Kind kind = ZorSYPValue::Kind::None;
  };

  const std::string& ComponentProperty() const;
  const std::string& WidgetProperty() const;
  std::string Where() const;  // "file:line" of the attribute, for reports
  void FindEnds(ZorBaseUnknown& iComponent, ZorBaseUnknown& iWidget);
  HRESULT Get(ZorBaseUnknown& iObject, const End& iEnd, const std::string& iName,
              ZorSYPValue& oValue) const;
  void Set(ZorBaseUnknown& ioObject, const End& iEnd, const std::string& iName,
           const ZorSYPValue& iValue) const;
  void Heard(Direction iDirection);
  void Pass(Direction iDirection);

  std::shared_ptr<const ZorSYPSheetModel> _pSheet;
  const ZorSYPAttributeModel& _attribute;  // of the sheet above
  int _iLine;
  ZorBaseUnknown_WR _component;
  ZorBaseUnknown_WR _widget;
  ZorSYPBindingMode _mode;
  End _componentEnd;
  End _widgetEnd;
  size_t _iEndsFoundFor = 0;  // the count of modules registered, plus one; 0 before
  Ear _componentEar{*this, Direction::ToWidget};
  Ear _widgetEar{*this, Direction::ToComponent};
  Direction _passing = Direction::None;
  int _iComponentToken = 0;
  int _iWidgetToken = 0;
};

struct ZorSYPResourceText {
  ZorWeakRef<ZorVidCtl> widget;
  std::string property;
  std::string key;
  std::string where;
};

// The style part belongs to the control's own style and goes when the style changes; the data
// part is there when the control is the widget of a data template.
struct ZorSYPTemplateInstance {
  std::string sheet;
  std::vector<std::shared_ptr<ZorSYPBinding>> bindings;
  // The template's top widgets, to take away again when the style changes.
  std::vector<ZorWeakRef<ZorVidCtl>> topWidgets;
  std::vector<ZorSYPResourceText> texts;

  std::vector<std::shared_ptr<ZorSYPBinding>> dataBindings;
  ZorBaseUnknown_var templateData;
};

// The template machinery's access to the controls' private template state.
struct ZorSYPTemplateAccess {
  static bool BuildStyleTemplate(ZorVidCtl& ioControl);
  static void DropTemplate(ZorVidCtl& ioControl);
  static ZorVidCtl* GenerateDataWidget(ZorBaseUnknown* ipDataObject, const ZorString& iStyleSheet,
                                       const ZorString& iTemplateName,
                                       ZorBaseUnknown* ipTemplateData);
  static ZorSYPTemplateInstance* Instance(const ZorVidCtl& iControl) {
    return iControl._pTemplate.get();
  }
  static void SetInstance(ZorVidCtl& ioControl, std::unique_ptr<ZorSYPTemplateInstance> iInstance) {
    ioControl._pTemplate = std::move(iInstance);
  }
  // Whether the control tried to build its template and could not.
  static bool HasRefusedTemplate(const ZorVidCtl& iControl) {
    return iControl._templateState == ZorVidCtl::TemplateState::Failed;
  }
  static void SetGridConstraints(ZorVidCtl& ioControl, const ZorVidLayGridConstraints& iC) {
    ioControl._gridConstraints = iC;
  }
};

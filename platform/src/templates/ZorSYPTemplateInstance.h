#pragma once

// What a built template leaves behind on its control: the bindings between the control (or the
// data object of a data template) and the widgets, the widgets it created, and the widget
// properties that take their texts from the message catalogs.

#include <memory>
#include <string>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorSYP.h"
#include "ZorString.h"
#include "ZorVidCtl.h"

// One bound pair of properties. Each end is held weakly, and each listener holds the other end
// as its receiver, so the binding dies with either end and never calls a dead object. The
// component end is the template's component or data object, or for an element binding the named
// widget iElement of the same template.
class ZorSYPBinding {
 public:
  ZorSYPBinding(ZorBaseUnknown* ipComponent, std::string iComponentProperty, ZorVidCtl* ipWidget,
                std::string iWidgetProperty, ZorSYPBindingMode iMode, std::string iWhere,
                std::string iElement = std::string());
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
  ZorSYPBindingInfo Info() const {
    return {_sWidgetProperty, _sComponentProperty, _sElement, _mode};
  }

 private:
  enum class Direction { None, ToWidget, ToComponent };
  void Heard(Direction iDirection);
  void Pass(Direction iDirection);

  ZorBaseUnknown_WR _component;
  std::string _sComponentProperty;
  ZorBaseUnknown_WR _widget;
  std::string _sWidgetProperty;
  ZorSYPBindingMode _mode;
  std::string _sWhere;    // "file:line" of the attribute, for reports
  std::string _sElement;  // the source widget's Name for an element binding, else empty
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

#pragma once

// The base of every control: a headless node of a widget tree with a name, visible and enabled
// flags, a tooltip, a requested minimum dimension, a style sheet and style, and owned children.
//
// Introspection: "Name" (ZorString), "Visible", "Enabled" and "LaidOutWhenInvisible" ("int"
// marked "bool"), "ToolTip" (ZorUnicodeString), "MinimumDimension" (ZorMathPoint2Df, boxed).
// Their setters compare, store, then announce the change.
//
// Templates. SetCustomStyle names a style of a ".sypstyle" sheet; the style's widgets become
// children of the control, bound to its properties and handlers, and TemplateDataUpdated runs.
// The template is built at first need: when the control is added to a parent, when its
// children, named descendants or dimension are asked for, when a template or the host creates
// it, or by EnsureTemplate(). A constructor that needs its template children at once calls
// EnsureTemplate() after SetCustomStyle; what it binds is then this class's properties and
// handlers, not those of classes derived from it. A control already in a tree or already built
// rebuilds at once when its style changes. A template that cannot be built is reported and the
// control stays usable without it; TemplateDataUpdated does not run then.
//
// Event "ChildrenChanged" (mode 0, args ZorVidCtlChildrenChangedEventArgs), raised from the
// control after a child was added or left it, and after its template was built again for a new
// style: what a second view of the tree (the host's renderer) follows rows and rebuilt pages by.

#include <memory>
#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorMath2D.h"
#include "ZorSYPEvent.h"
#include "ZorString.h"
#include "ZorTypes.h"
#include "ZorUnicodeString.h"
#include "ZorVidLayGridConstraints.h"

class ZorCommand;
class ZorVidCtl;
ZorDeclareReferences(ZorVidCtl);
struct ZorSYPTemplateInstance;

class ZOR_EXPORT ZorVidCtl : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorVidCtl();
  ~ZorVidCtl() override;

  // Raised when a child is added or removed or the template is rebuilt (args
  // ZorVidCtlChildrenChangedEventArgs).
  static ZorSYPEvent* ChildrenChanged();

  // The name a template gives the widget, found with RetrieveSypNamedObject; the setter announces.
  const ZorString& GetName() const { return _sName; }
  void SetName(const ZorString& iName);

  // Shown (1) or hidden (0), and usable (1) or not (0); each setter compares, stores and announces.
  int GetVisible() const { return _iVisible; }
  void SetVisible(int iVisible);
  int GetEnabled() const { return _iEnabled; }
  void SetEnabled(int iEnabled);

  // The short help shown under the pointer.
  const ZorUnicodeString& GetToolTip() const { return _sToolTip; }
  void SetToolTip(const ZorUnicodeString& iToolTip);

  // Layout. An invisible control keeps its room unless it is told not to be laid out while
  // invisible (LaidOutWhenInvisible 0): then it takes none, as if absent.
  int GetLaidOutWhenInvisible() const { return _iLaidOutWhenInvisible; }
  void SetLaidOutWhenInvisible(int iFlag);
  // Whether the layout of the parent gives this control room.
  bool IsLaidOut() const { return _iVisible || _iLaidOutWhenInvisible; }
  // The least room the control asks for, whatever its content; (0, 0) by default.
  const ZorMathPoint2Df& GetMinimumDimension() const { return _minimumDimension; }
  void SetMinimumDimension(const ZorMathPoint2Df& iDimension);
  // The control's dimension after a layout pass: its content's room (ComputeContentDimension),
  // at least the minimum dimension. Headless, the control takes exactly what it asks for.
  ZorMathPoint2Df GetDimension() const;
  // Where the control sits when its parent is a grid (ZorVidLayGrid places it).
  const ZorVidLayGridConstraints& GetGridConstraints() const { return _gridConstraints; }

  // The tree. The parent is not owned; children are, through counted references.
  ZorVidCtl* GetParent() const { return _pParent; }
  // Takes ipChild from its current parent, if any. Refuses, with a report, a null child and a
  // child that is this control or one of its ancestors.
  HRESULT AddChild(ZorVidCtl* ipChild);
  // Releases the tree's reference to the child; E_FAIL with a report when it is not a child.
  HRESULT RemoveChild(ZorVidCtl* ipChild);
  // The number of children.
  int GetChildCount() const;
  ZorVidCtl* GetChild(int iIndex) const;  // 0-based; null, reported, out of range

  // Names the style sheet (a ".sypstyle" file of the resources) and the style that build this
  // control's template. A file name with a path in it is refused with a report and the previous
  // choice stays. An empty sheet name drops the template.
  HRESULT SetCustomStyle(const ZorString& iStyleSheet, const ZorString& iStyleName,
                         const ZorString& iStyleArgument);
  // The style sheet, style and style argument SetCustomStyle gave; each empty before.
  const ZorString& GetStyleSheet() const { return _sStyleSheet; }
  const ZorString& GetStyleName() const { return _sStyleName; }
  const ZorString& GetStyleArgument() const { return _sStyleArgument; }
  // Builds the template now if it is still to be built. S_OK when it is built (or there is no
  // style), E_FAIL when it could not be built (reported when it was tried).
  HRESULT EnsureTemplate();
  // True once the template is built.
  bool IsTemplateBuilt() const;

  // Runs once the template is built; controls fetch their named children here.
  virtual void TemplateDataUpdated();
  // The resource names of the control, most specific first: this class's name for i <= 0, its
  // base class's answer for i - 1 beyond. The chain ends with "".
  virtual ZorString GetResourceFilename(int i) const;

  // The first descendant (depth first, in child order) with the name; this control itself is not
  // searched. The first reports a missing name, the second does not. Not counted for the caller.
  ZorVidCtl* RetrieveSypNamedObject(const ZorString& iName) const;
  // The same without a report when there is no such widget.
  ZorVidCtl* TryRetrieveSypNamedObject(const ZorString& iName) const;

  // Builds a widget for a data object from a data template of a style sheet: its properties
  // bind to the object's, its events route to the object's handlers. The widget has one
  // reference for the caller; null, reported, when the template cannot be built. ipTemplateData
  // is kept for the widget's life as its template data (may be null).
  static ZorVidCtl* GenerateUsingDataTemplate(ZorBaseUnknown* ipDataObject,
                                              const ZorString& iStyleSheet,
                                              const ZorString& iTemplateName,
                                              ZorBaseUnknown* ipTemplateData);

  // Destroys the control at the next idle point of the host loop, so it may be asked from inside
  // its own handlers. It leaves its parent at once. The reference released at the idle point is
  // the parent's or, for a control without a parent, its creator's: the creator must not release
  // that one again. A second request is ignored.
  void RequestDelayedDestruction();
  // The host loop's idle point: releases what was requested until then (and what those releases
  // request in turn). Returns the number released.
  static int ProcessDelayedDestructions();

  // The control as the parent command of the dialogs it opens (see ZorVidCtlCommand.h); made on
  // first call and kept for the control's life. Not counted for the caller.
  ZorCommand* AsCommand();

  // ZorBaseUnknown:
  // The parent widget, through which mode-1 events travel.
  ZorBaseUnknown* GetSYPParent() const override { return _pParent; }

 protected:
  // The room the content needs. By default the children that are laid out share the control's
  // area, so it is the largest of their dimensions.
  virtual ZorMathPoint2Df ComputeContentDimension() const;

 private:
  friend class ZorVidLayGrid;
  friend struct ZorSYPTemplateAccess;
  enum class TemplateState { None, Pending, Building, Built, Failed };
  void BuildPendingTemplate() const;
  void AnnounceChildren(int iChange, ZorVidCtl* ipChild);

  ZorString _sName;
  int _iVisible = 1;
  int _iEnabled = 1;
  int _iLaidOutWhenInvisible = 1;
  ZorUnicodeString _sToolTip;
  ZorMathPoint2Df _minimumDimension;
  ZorVidLayGridConstraints _gridConstraints;
  ZorVidCtl* _pParent = nullptr;  // the parent owns this control; not owned
  std::vector<ZorVidCtl_var> _lChildren;
  ZorString _sStyleSheet;
  ZorString _sStyleName;
  ZorString _sStyleArgument;
  bool _destructionRequested = false;
  TemplateState _templateState = TemplateState::None;
  // The built template's bindings, routes and resource texts; owned.
  std::unique_ptr<ZorSYPTemplateInstance> _pTemplate;
  bool _templateBuiltOnce = false;
  ZorBaseUnknown_var _spCommand;  // a ZorVidCtlCommand once AsCommand was asked; owned
};

// What changed below a control: a child added or removed (the child), or the whole template
// built again (no child).
class ZOR_EXPORT ZorVidCtlChildrenChangedEventArgs : public ZorSYPEventArgs {
  ZorDeclareClass;

 public:
  // What changed among the children.
  enum Change { ChildAdded = 1, ChildRemoved = 2, TemplateRebuilt = 3 };
  ZorVidCtlChildrenChangedEventArgs(ZorSYPEvent* ipEvent, ZorBaseUnknown* ipOrigin, int iChange,
                                    ZorVidCtl* ipChild)
      : ZorSYPEventArgs(ipEvent, ipOrigin), _iChange(iChange), _child(ipChild) {}
  // What changed: a Change.
  int GetChange() const { return _iChange; }
  // Null for a rebuilt template, or once the child is gone.
  ZorVidCtl* GetChild() const { return _child.Get(); }

 private:
  int _iChange;
  ZorWeakRef<ZorVidCtl> _child;
};

#pragma once

// The base of every control: a headless node of a widget tree with a name, visible and enabled
// flags, a style sheet and style, and owned children.
//
// Introspection: "Name" (ZorString), "Visible" and "Enabled" ("int" marked "bool"). Their setters
// compare, store, then announce the change.

#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorString.h"
#include "ZorTypes.h"

class ZorVidCtl;
ZorDeclareReferences(ZorVidCtl);

class ZOR_EXPORT ZorVidCtl : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorVidCtl();
  ~ZorVidCtl() override;

  const ZorString& GetName() const { return _sName; }
  void SetName(const ZorString& iName);

  int GetVisible() const { return _iVisible; }
  void SetVisible(int iVisible);
  int GetEnabled() const { return _iEnabled; }
  void SetEnabled(int iEnabled);

  // The tree. The parent is not owned; children are, through counted references.
  ZorVidCtl* GetParent() const { return _pParent; }
  // Takes ipChild from its current parent, if any. Refuses, with a report, a null child and a
  // child that is this control or one of its ancestors.
  HRESULT AddChild(ZorVidCtl* ipChild);
  // Releases the tree's reference to the child; E_FAIL with a report when it is not a child.
  HRESULT RemoveChild(ZorVidCtl* ipChild);
  int GetChildCount() const { return static_cast<int>(_lChildren.size()); }
  ZorVidCtl* GetChild(int iIndex) const;  // 0-based; null, reported, out of range

  // Names the style sheet (a ".sypstyle" file of the resources) and the style that build this
  // control's template. A file name with a path in it is refused with a report and the previous
  // choice stays.
  HRESULT SetCustomStyle(const ZorString& iStyleSheet, const ZorString& iStyleName,
                         const ZorString& iStyleArgument);
  const ZorString& GetStyleSheet() const { return _sStyleSheet; }
  const ZorString& GetStyleName() const { return _sStyleName; }
  const ZorString& GetStyleArgument() const { return _sStyleArgument; }

  // Runs once the template is built; controls fetch their named children here.
  virtual void TemplateDataUpdated();
  // The resource names of the control, most specific first: this class's name for i <= 0, its
  // base class's answer for i - 1 beyond. The chain ends with "".
  virtual ZorString GetResourceFilename(int i) const;

  // The first descendant (depth first, in child order) with the name; this control itself is not
  // searched. The first reports a missing name, the second does not. Not counted for the caller.
  ZorVidCtl* RetrieveSypNamedObject(const ZorString& iName) const;
  ZorVidCtl* TryRetrieveSypNamedObject(const ZorString& iName) const;

  // Destroys the control at the next idle point of the host loop, so it may be asked from inside
  // its own handlers. It leaves its parent at once. The reference released at the idle point is
  // the parent's or, for a control without a parent, its creator's: the creator must not release
  // that one again. A second request is ignored.
  void RequestDelayedDestruction();
  // The host loop's idle point: releases what was requested until then (and what those releases
  // request in turn). Returns the number released.
  static int ProcessDelayedDestructions();

  // ZorBaseUnknown:
  ZorBaseUnknown* GetSYPParent() const override { return _pParent; }

 private:
  ZorString _sName;
  int _iVisible = 1;
  int _iEnabled = 1;
  ZorVidCtl* _pParent = nullptr;  // the parent owns this control; not owned
  std::vector<ZorVidCtl_var> _lChildren;
  ZorString _sStyleSheet;
  ZorString _sStyleName;
  ZorString _sStyleArgument;
  bool _destructionRequested = false;
};

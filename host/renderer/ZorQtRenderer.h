#pragma once

// The Qt renderer: a second view of the platform's widget tree. The tree stays the single source
// of truth; each platform widget gets one Qt counterpart (a view), made from the tree, updated
// from the tree's property announcements and child changes, and sending a person's gestures back
// as the platform's own events and property writes.
//
// Kinds. A view class is chosen by the widget's class, or the nearest base class that has one,
// from one table (RegisterKind, ZorQtKinds.cpp): a new platform kind plugs in with one view
// class and one entry. The views are in one file per family (ZorQtViews.h lists them).
//
// Folding. A container that only lays out its children (no texture, no tooltip or minimum size
// of its own) and sits in its parent's grid has no Qt widget: its grid goes into the parent's
// grid, its children's widgets are made straight on the parent's widget, and what it would
// show itself (visible, enabled, tooltip) passes on to them.
//
// Idle step. InstallIdleStep hooks the Qt event loop's idle point (just before it waits): there
// the delayed destructions of the tree run, child changes are brought to the screen, and
// dialogs the tree shows become modal Qt dialogs.

#include <QColor>
#include <QGridLayout>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "ZorBaseUnknown.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZorQtRenderer;
class ZorVidFraDialog;

QString ZorQtText(const ZorUnicodeString& iText);
ZorUnicodeString ZorQtText(const QString& iText);
// The colour of a text that says why something was refused: one across the window.
QColor ZorQtWarningColour();

// One Qt counterpart of a platform widget. It never owns the widget's state.
class ZorQtView {
 public:
  ZorQtView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
  virtual ~ZorQtView();
  ZorQtView(const ZorQtView&) = delete;
  ZorQtView& operator=(const ZorQtView&) = delete;

  // Makes the Qt widget, owned by its Qt parent; null for a folded view (see MayFold). Called
  // once, before Update.
  virtual QWidget* Create(QWidget* ipParent) = 0;
  // A property of the widget changed (every property once after Create, with an empty name).
  virtual void Update(const std::string& iProperty);
  // Where the widgets of the children go; a view without one shows no children.
  virtual void PlaceChildren();

  QWidget* Widget() const { return _widget; }
  // A folded view's grid, standing in its parent's grid for the widget it does not have.
  virtual QGridLayout* FoldedLayout() const { return nullptr; }
  // On screen: its widget, or its folded grid, is there.
  bool Shown() const { return _widget || FoldedLayout(); }
  // The grid its parent's view placed it in, if any.
  QGridLayout* PlacedIn() const { return _pPlacedIn; }
  void SetPlacedIn(QGridLayout* ipGrid) { _pPlacedIn = ipGrid; }
  // Its widget goes under ipParent (a folded view's children's widgets do).
  virtual void MoveTo(QWidget* ipParent);
  ZorVidCtl* Control() const { return _control.Get(); }
  ZorQtRenderer& Renderer() const { return _renderer; }
  // Hidden by the host (a search filter), whatever the tree says.
  void SetFilteredOut(bool iFilteredOut);
  // Shown elsewhere than under its parent's widget (a flyout's popup area, in the popup): its
  // parent's view neither takes it back nor places it.
  void SetPlacedElsewhere(bool iElsewhere) { _placedElsewhere = iElsewhere; }
  bool PlacedElsewhere() const { return _placedElsewhere; }
  // Shows or hides the widget as the tree and the filter say.
  void ApplyVisible();
  // Enables the widget as the tree says; a folded parent's state counts.
  void ApplyEnabled();
  // The tree's tooltip, or its folded parent's when it has none, as Qt passes a tooltip on.
  void ApplyToolTip();

 protected:
  // The control as the class this view shows; null when it is gone.
  template <class C>
  C* ControlAs() const {
    return dynamic_cast<C*>(Control());
  }
  // The views of the control's children, made when missing; in child order. iMayFold: their
  // widgets go in this view's grid, so plain containers among them may fold.
  std::vector<ZorQtView*> ChildViews(QWidget* ipParent, bool iMayFold = false);
  // Made to be placed in a parent's grid (by Create's time): it may fold.
  bool MayFold() const { return _mayFold; }
  // The view of the control's parent when that one is folded, else null.
  ZorQtView* FoldedParent() const;
  // The views of the control's children placed by this one (for a folded view to pass on).
  std::vector<ZorQtView*> PlacedChildViews() const;
  // A humane name from the control's Name ("Title height editor"), empty when it has none; the
  // widget's accessible name once made, unless it has one of its own by then.
  QString NameFromControl() const;
  // A receiver for handlers this view adds on the tree: it dies with the view, so they stop.
  ZorBaseUnknown* Anchor() const { return _spAnchor; }

 private:
  friend class ZorQtRenderer;
  void Attach(QWidget* ipWidget);
  // A humane accessible name from the control's Name, for a widget that has none by then.
  void NameAfterControl();

  ZorQtRenderer& _renderer;
  ZorWeakRef<ZorVidCtl> _control;
  QPointer<QWidget> _widget;
  ZorBaseUnknown_var _spAnchor;
  int _iListenerToken = 0;
  int _iChildrenToken = 0;
  bool _filteredOut = false;
  bool _placedElsewhere = false;
  bool _mayFold = false;
  QPointer<QGridLayout> _pPlacedIn;
};

class ZorQtRenderer {
 public:
  typedef std::function<std::unique_ptr<ZorQtView>(ZorQtRenderer&, ZorVidCtl&)> Factory;

  ZorQtRenderer();
  ~ZorQtRenderer();
  ZorQtRenderer(const ZorQtRenderer&) = delete;
  ZorQtRenderer& operator=(const ZorQtRenderer&) = delete;

  // The mapping table: platform class name -> view class. The platform's kinds are there from
  // the start.
  static void RegisterKind(const std::string& iClassName, Factory iFactory);
  // The table entry that serves the control: its class's or its nearest base's.
  static std::string KindOf(const ZorVidCtl& iControl);

  // The view of a control, made (with its subtree) under ipParent when missing. iMayFold: the
  // caller places it in a grid, where a plain container folds.
  ZorQtView* Render(ZorVidCtl* ipControl, QWidget* ipParent, bool iMayFold = false);
  ZorQtView* ViewOf(const ZorVidCtl* ipControl) const;
  QWidget* WidgetOf(const ZorVidCtl* ipControl) const;
  // The grid the control's widget, or its folded grid, was placed in; null when none.
  QGridLayout* GridOf(const ZorVidCtl* ipControl) const;
  // Drops the view of a control and its subtree's views; their Qt widgets go later.
  void Forget(const ZorVidCtl* ipControl);
  // A control a view shows elsewhere, made when that view asks (a flyout's popup area, made
  // under the popup when first opened): its parent's view passes it over.
  void Claim(ZorVidCtl* ipControl) { _claimed.emplace_back(ipControl); }
  bool Claimed(const ZorVidCtl* ipControl) const;

  // Marks a control whose children changed; brought to the screen at the idle step.
  void ChildrenChanged(ZorVidCtl* ipControl);
  // The idle step: delayed destructions, child changes, dialogs shown by the tree. Returns
  // whether anything was done.
  bool ProcessIdle();
  // Runs ProcessIdle at every idle point of the Qt event loop, for the renderer's life.
  void InstallIdleStep();

  // Icons of the resources (icons/<name>), cached; a null icon when there is none.
  static QIcon Icon(const ZorUnicodeString& iName);
  static QPixmap Pixmap(const ZorUnicodeString& iName);
  // Where the icon's file lies, empty when there is none; looked up once for each place searched.
  static std::string IconPath(const std::string& iName);

  // Called for each view once it is made; the options window decorates what it shows here.
  void SetViewCreatedHook(std::function<void(ZorQtView&)> iHook) {
    _viewCreated = std::move(iHook);
  }

 private:
  // The kinds table's entry for the control (ZorQtKinds.cpp).
  static Factory& FactoryOf(const ZorVidCtl& iControl);
  void ShowDialogs();

  std::unordered_map<const ZorVidCtl*, std::unique_ptr<ZorQtView>> _views;  // asked at every update
  std::vector<ZorWeakRef<ZorVidCtl>> _dirty;
  std::vector<ZorWeakRef<ZorVidCtl>> _claimed;
  std::function<void(ZorQtView&)> _viewCreated;
  QPointer<QObject> _idleHook;
  bool _inIdle = false;
};

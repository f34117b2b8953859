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
// Idle step. InstallIdleStep hooks the Qt event loop's idle point (just before it waits): there
// the delayed destructions of the tree run, child changes are brought to the screen, and
// dialogs the tree shows become modal Qt dialogs.

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ZorBaseUnknown.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

class ZorQtRenderer;
class ZorVidFraDialog;

QString ZorQtText(const ZorUnicodeString& iText);
ZorUnicodeString ZorQtText(const QString& iText);

// One Qt counterpart of a platform widget. It never owns the widget's state.
class ZorQtView {
 public:
  ZorQtView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
  virtual ~ZorQtView();
  ZorQtView(const ZorQtView&) = delete;
  ZorQtView& operator=(const ZorQtView&) = delete;

  // Makes the Qt widget, owned by its Qt parent. Called once, before Update.
  virtual QWidget* Create(QWidget* ipParent) = 0;
  // A property of the widget changed (every property once after Create, with an empty name).
  virtual void Update(const std::string& iProperty);
  // Where the widgets of the children go; a view without one shows no children.
  virtual void PlaceChildren();

  QWidget* Widget() const { return _widget; }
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

 protected:
  // The control as the class this view shows; null when it is gone.
  template <class C>
  C* ControlAs() const {
    return dynamic_cast<C*>(Control());
  }
  // The views of the control's children, made when missing; in child order.
  std::vector<ZorQtView*> ChildViews(QWidget* ipParent);
  // A receiver for handlers this view adds on the tree: it dies with the view, so they stop.
  ZorBaseUnknown* Anchor() const { return _spAnchor; }

 private:
  friend class ZorQtRenderer;
  void Attach(QWidget* ipWidget);

  ZorQtRenderer& _renderer;
  ZorWeakRef<ZorVidCtl> _control;
  QPointer<QWidget> _widget;
  ZorBaseUnknown_var _spAnchor;
  int _iListenerToken = 0;
  int _iChildrenToken = 0;
  bool _filteredOut = false;
  bool _placedElsewhere = false;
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

  // The view of a control, made (with its subtree) under ipParent when missing.
  ZorQtView* Render(ZorVidCtl* ipControl, QWidget* ipParent);
  ZorQtView* ViewOf(const ZorVidCtl* ipControl) const;
  QWidget* WidgetOf(const ZorVidCtl* ipControl) const;
  // Drops the view of a control and its subtree's views; their Qt widgets go later.
  void Forget(const ZorVidCtl* ipControl);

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

  // Called for each view once it is made; the options window decorates what it shows here.
  void SetViewCreatedHook(std::function<void(ZorQtView&)> iHook) {
    _viewCreated = std::move(iHook);
  }

 private:
  // The kinds table's entry for the control (ZorQtKinds.cpp).
  static Factory& FactoryOf(const ZorVidCtl& iControl);
  void ShowDialogs();

  std::map<const ZorVidCtl*, std::unique_ptr<ZorQtView>> _views;
  std::vector<ZorWeakRef<ZorVidCtl>> _dirty;
  std::function<void(ZorQtView&)> _viewCreated;
  QPointer<QObject> _idleHook;
  bool _inIdle = false;
};

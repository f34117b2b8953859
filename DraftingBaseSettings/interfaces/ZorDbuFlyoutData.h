#pragma once

// The data a flyout shows: plain objects that say what an entry is (its ID, its icon and
// label, whether it is enabled) and which style sheet and templates turn it into widgets.
//
// The ID is the identity of a data object inside a flyout: its item widget takes it as its name,
// and the flyout finds the widget of an item by comparing IDs, whatever the classes involved.

#include "ZorBaseUnknown.h"
#include "ZorDbsDialogExport.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

class ZorDbuVIDFlyoutItem;

// Flyout styles: 1 the action-bar look, 2 the standard-panel look, any other value the plain one.
enum { ZorDbuFlyoutStyleActionBar = 1, ZorDbuFlyoutStyleStdPanel = 2 };

class ZOR_DBS_EXPORT ZorDbuFlyoutData : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorDbuFlyoutData() override;

  // What identifies the entry among its flyout's entries: any text, the empty one included.
  ZorString GetID() const { return _sID; }
  void SetID(const ZorString& isID) { _sID = isID; }

  // 1 when both IDs are equal (exact, case-sensitive), 0 otherwise or for null.
  virtual unsigned char IsEqual(ZorDbuFlyoutData* ipFlyoutData);

 protected:
  ZorDbuFlyoutData();

 private:
  ZorString _sID;
};
ZorDeclareReferences(ZorDbuFlyoutData);

// An entry of the popup that can be picked.
class ZOR_DBS_EXPORT ZorDbuFlyoutDataItem : public ZorDbuFlyoutData {
  ZorDeclareClass;

 public:
  ~ZorDbuFlyoutDataItem() override;

  // Whether the entry can be picked; the setter compares, and a change reaches the widget
  // showing the item at once.
  unsigned char GetEnableFlag() const { return _iEnableFlag; }
  void SetEnableFlag(unsigned char iEnableFlag);

  // The entry's tooltip, read by a widget once, when it is built.
  virtual ZorUnicodeString GetShortHelp() const { return _sShortHelp; }
  void SetShortHelp(const ZorUnicodeString& iShortHelp);

  // Called before the item is shown (on the face, or in an opening popup): a subclass refreshes
  // its data here.
  virtual void Initialize() {}
  // The style sheet of the item's widgets.
  virtual ZorString GetStyleSheet() const = 0;
  // The data template of the item in the popup, for that flyout style.
  virtual ZorString GetUsualDataTemplate(int iFlyoutStyle) const = 0;
  // The data template of the item on the face, for that flyout style.
  virtual ZorString GetTopLineDataTemplate(int iFlyoutStyle) const = 0;

  // The widget that last displayed this item; held weakly.
  void SetParent(ZorDbuVIDFlyoutItem* ipParent);
  ZorDbuVIDFlyoutItem* GetParent() const;

 protected:
  ZorDbuFlyoutDataItem();
  // Regenerates the content of the widget showing the item, if it still exists.
  void RebuildWidget();

 private:
  unsigned char _iEnableFlag;
  ZorBaseUnknown_WR _parent;  // a ZorDbuVIDFlyoutItem; never kept alive by the item
  ZorUnicodeString _sShortHelp;
};
ZorDeclareReferences(ZorDbuFlyoutDataItem);

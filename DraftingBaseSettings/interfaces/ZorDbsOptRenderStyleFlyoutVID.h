#pragma once

// The render style of drawings on an options page, picked among flyout items. A pick stores
// the style under "RenderStyle" at once, except a style of value 0, which opens the view-mode
// panel instead. Which styles exist and how a position (index from 1; 0 for none) maps to a
// value is a subclass's: this class answers failures for both.
//
// Introspection: "RenderStyleCollection" (ZorISYPCollection; reading it here reports and gives
// null), "SelectedRenderStyle" (ZorDbuFlyoutDataItem); handler "OnStyleChange".

#include "ZorCallbackManager.h"
#include "ZorDbsDialogExport.h"
#include "ZorDbuFlyoutData.h"
#include "ZorISYPCollection.h"
#include "ZorVidCtlTweakerint.h"

class ZOR_DBS_EXPORT ZorDbsOptRenderStyleFlyoutVID : public ZorVidCtlTweakerint {
  ZorDeclareClass;

 public:
  ZorDbsOptRenderStyleFlyoutVID();
  ~ZorDbsOptRenderStyleFlyoutVID() override;

  // The styles offered, and how a position maps to a style value and back: a subclass's; here
  // each is reported and answers -1.
  virtual void SetRenderStyleCollection(ZorISYPCollection_var ispCollection);
  virtual int GetRenderStyleFromIndex(int iIndex);
  virtual int GetIndexFromRenderStyle(int iRenderStyle);

  // Not counted for the caller; null when the selection is no item.
  ZorDbuFlyoutDataItem* GetSelectedRenderStyle() const;
  // Makes the item the selection; writes and announces nothing. Null is reported.
  void SetSelectedRenderStyle(ZorDbuFlyoutDataItem* ipItem);
  // The styles offered; a counted reference, null until a subclass sets them.
  ZorISYPCollection_var GetRenderStyleCollection();

  // The flyout's pick: stores the picked style, or opens the view-mode panel for style 0.
  void OnStyleChange(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // The repository the style is stored in.
  const ZorString& GetRepositoryName() const { return _sRepName; }

 protected:
  explicit ZorDbsOptRenderStyleFlyoutVID(const ZorString& iRepName);
  // Appends an icon item with that ID and icon, labelled from this control's catalog.
  void AppendDataItemIcon(const ZorISYPCollection_var& ispRenderStyleCollection,
                          const ZorString& iID, const ZorUnicodeString& iIconName,
                          const ZorString& iLabelKey);
  // Selects the item of the stored style and announces SelectedRenderStyle.
  void Initialize();

  ZorISYPCollection_var _spRenderStyleCollection;  // the styles offered, set by the subclass

 private:
  void SaveRenderStyle(int iRenderStyle);
  void CBOnOkCancelClose(const char* iName, ZorBaseUnknown* ipPublisher,
                         ZorNotification* ipNotification, void* iData, ZorCallbackId iId);

  ZorBaseUnknown_var _spSelectedRenderStyle;
  ZorString _sRepName;
};
ZorDeclareReferences(ZorDbsOptRenderStyleFlyoutVID);

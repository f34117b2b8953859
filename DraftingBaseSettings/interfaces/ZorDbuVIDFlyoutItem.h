#pragma once

// The popup widget of one flyout item: the content comes from the item's own data template, a
// nine-patch texture ("SmartGP") draws the hover and selected marks, and a press raises
// ComponentSelectEvent, which travels up to the flyout (through a section when the item is in
// one).
//
// Introspection: "FlyoutStyle" ("int"); event "ComponentSelectEvent"; handlers "CB_GPEntry",
// "CB_GPLeave" and "CB_GPPress", bound by the template to the pointer entering, leaving and
// pressing the item.

#include "ZorDbsDialogExport.h"
#include "ZorDbuFlyoutData.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtl.h"
#include "ZorVidLayGrid.h"

class ZorVidGPNinePatchSquare;

class ZOR_DBS_EXPORT ZorDbuVIDFlyoutItem : public ZorVidCtl {
  ZorDeclareClass;

 public:
  // Holds one reference to the item and becomes its (weak) parent.
  ZorDbuVIDFlyoutItem(ZorDbuFlyoutDataItem* ipDataItem, unsigned char iShowDisabledItemsFlag,
                      int iFlyoutStyle);
  // For creation by class name: no style sheet, no content.
  ZorDbuVIDFlyoutItem();
  ~ZorDbuVIDFlyoutItem() override;

  // Raised on the item at each press (mode 1).
  static ZorSYPEvent* ComponentSelectEvent();

  // Not counted for the caller.
  ZorDbuFlyoutDataItem* GetDataItem() const { return _pDataItem; }
  // Whether the item stays in place while disabled (1) or is hidden (0).
  unsigned char GetShowDisabledItemsFlag() const { return _iShowDisabledItemsFlag; }

  // The flyout's style; the setter compares, stores, announces; what is drawn stays until
  // rebuilt.
  int GetFlyoutStyle() const { return _iFlyoutStyle; }
  void SetFlyoutStyle(int iFlyoutStyle);

  // Regenerates the content from the item's current style sheet and usual template.
  void RebuildWidget();
  // Enabled after the item's flag; hidden when disabled and disabled items are not shown.
  void RefreshEnability();
  // Draws or clears the selected mark.
  void SetSelect(unsigned char iSelect);
  // The mark texture now drawn ("" for none).
  ZorUnicodeString GetMarkTexture() const;

  // Handlers of the pointer entering, leaving and pressing the entry's texture: the hover mark
  // comes and goes (the selected mark stays), and a press raises ComponentSelectEvent.
  void CB_GPEntry(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_GPLeave(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_GPPress(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // ZorVidCtl:
  void TemplateDataUpdated() override;

 private:
  void GenerateContent();
  const char* SelectedTexture() const;
  const char* HoverTexture() const;
  ZorVidGPNinePatchSquare* SmartGP() const;

  ZorDbuFlyoutDataItem* _pDataItem = nullptr;  // one reference held
  unsigned char _iShowDisabledItemsFlag = 1;
  int _iFlyoutStyle = 0;
  // The template's child "MainGrid" and the generated content in it, owned by the template:
  // held weakly, so a rebuilt template is never reached.
  ZorWeakRef<ZorVidLayGrid> _pGrid;
  ZorWeakRef<ZorVidCtl> _pWidget;
  // The template's mark texture "SmartGP", found once: selections walk every entry.
  ZorWeakRef<ZorVidGPNinePatchSquare> _pSmartGP;
};
ZorDeclareReferences(ZorDbuVIDFlyoutItem);

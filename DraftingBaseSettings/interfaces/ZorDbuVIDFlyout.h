#pragma once

// The flyout control: a face showing the selected entry (the top line) and a popup grid with one
// widget per appended data object (items, sections, separators). Selection is by identity: an
// item with the ID of a popup entry selects that entry.
//
// Template children: "List" (the popup grid), "PushLayer" or "CheckLayer" (the face, after the
// full popup flag), "ScrollableArea" (around the popup), "PushButton" and optionally
// "DropDownButton" (ZorDbuVIDFlyoutButton).
//
// Collection (0-based): the popup's widgets. GetAt answers an item widget's data item, or the
// widget itself for sections and separators.
//
// A renderer shows the popup while PopupVisibleFlag is set, PopupDimension large, at
// PositionOffset from the face's top-left corner; the face is the content of the top-line layer.
// Each entry's marks are the Texture of its "SmartGP", and the pointer's gestures over an entry
// go back as that texture's RaisePointerEnter, RaisePointerLeave and RaisePointerPress. The
// SelectedItem and PopupVisibleFlag changes are announced as properties.
//
// Events (mode 2): "FlyoutComponentSelectEvent" after every pick in the popup,
// "ChkBtnPressEvent" at each press of the check button, "PshBtnPressEvent" (not declared) at the
// first push after construction or InitPopUpFlag.

#include "ZorDbsDialogExport.h"
#include "ZorDbuFlyoutData.h"
#include "ZorISYPCollection.h"
#include "ZorMath2D.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtl.h"
#include "ZorVidCtlScrollableArea.h"
#include "ZorVidLayLayer.h"

class ZorVidLayGrid;
class ZorDbuVIDFlyoutItem;

class ZOR_DBS_EXPORT ZorDbuVIDFlyout : public ZorVidCtl, public ZorSYPCollectionSlots {
  ZorDeclareClass;

 public:
  ZorDbuVIDFlyout();
  ZorDbuVIDFlyout(unsigned char iFullPopupFlag, unsigned char iShowDisabledItemsFlag,
                  unsigned char iShowSelectedItemAsSelectedFlag, int iFlyoutStyle);
  ~ZorDbuVIDFlyout() override;

  // The events the flyout raises (see above); each is created once per process.
  static ZorSYPEvent* FlyoutComponentSelectEvent();
  static ZorSYPEvent* ChkBtnPressEvent();
  static ZorSYPEvent* PshBtnPressEvent();

  // Where the popup opens, from the face's top-left corner; the setter announces.
  const ZorMathVector2Df& GetPositionOffset() const { return _positionOffset; }
  void SetPositionOffset(const ZorMathVector2Df& iOffset);
  // The popup's size; the setter announces.
  const ZorMathPoint2Df& GetPopupDimension() const { return _popupDimension; }
  void SetPopupDimension(const ZorMathPoint2Df& iDimension);
  // Not counted for the caller.
  ZorDbuFlyoutDataItem* GetSelectedItem() const { return _pSelectedItemData; }
  // Selects the popup's item with the same ID (or the item itself); null blanks the face.
  // Announces nothing and raises nothing.
  void SetSelectedItem(ZorDbuFlyoutDataItem* ipItem);
  // The flyout seen as the collection of its popup's entries.
  ZorISYPCollection_var GetItems();

  // The look of the face and of the entries (ZorDbuFlyoutStyleActionBar, ...); the setter
  // compares and announces, and widgets already built keep their templates.
  int GetFlyoutStyle() const { return _iFlyoutStyle; }
  void SetFlyoutStyle(int iFlyoutStyle);
  // The popup's columns; the setter refuses (reports) a value below 1 and lays the popup out.
  int GetNbOfColumns() const { return _iNumberOfColumns; }
  void SetNbOfColumns(int iiNbOfColumns);

  // Whether the face is the template's push layer (1) or its check layer (0), chosen when the
  // template is built; the setter stores and announces on every call.
  unsigned char GetFullPopupFlag() const { return _iFullPopupFlag; }
  // Moves the face to "PushLayer" or "CheckLayer" at once.
  void SetFullPopupFlag(unsigned char iFlag);
  // Whether the popup marks the selected entry; the setter compares and announces.
  unsigned char GetShowSelectedItemAsSelectedFlag() const { return _iShowSelectedAsSelected; }
  void SetShowSelectedItemAsSelectedFlag(unsigned char iFlag);
  // Whether the flyout can be used; the setter stores and announces on every call.
  unsigned char GetEnableFlag() const { return _iEnableFlag; }
  void SetEnableFlag(unsigned char iFlag);
  // The check button's state; the setter compares, announces, and marks the selected entry
  // while checked when the popup marks its selection.
  unsigned char GetCheckState() const { return _iCheckState; }
  void SetCheckState(unsigned char iState);
  // The mixed state: a mixed full-popup flyout shows no entry on its face but keeps it.
  unsigned char GetMixedState() const { return _iMixedState; }
  void SetMixedState(unsigned char iState);
  // Whether the popup is open; the setter opens or closes it.
  unsigned char GetPopupVisibleFlag() const { return _iPopupVisibleFlag; }
  void SetPopupVisibleFlag(unsigned char iFlag);
  // Whether disabled entries take their place in the popup (1) or are left out (0).
  unsigned char GetShowDisabledItemsFlag() const { return _iShowDisabledItemsFlag; }

  // The help texts of the face: tooltip title, short and long help, and the long help's
  // identifier; each setter stores and announces on every call.
  ZorUnicodeString GetTooltipTitle() const { return _sTooltipTitle; }
  void SetTooltipTitle(const ZorUnicodeString& iText);
  ZorUnicodeString GetShortHelp() const { return _sShortHelp; }
  void SetShortHelp(const ZorUnicodeString& iText);
  ZorUnicodeString GetLongHelp() const { return _sLongHelp; }
  void SetLongHelp(const ZorUnicodeString& iText);
  ZorUnicodeString GetLongHelpId() const { return _sLongHelpId; }
  void SetLongHelpId(const ZorUnicodeString& iText);

  // The next push on the face raises PshBtnPressEvent again.
  void InitPopUpFlag() { _iInitPopup = 1; }

  // The data item of the item widget at that position, not counted; null, reported, otherwise.
  ZorDbuFlyoutDataItem* GetDataItemAt(int iIndex) const;
  // The face's widget, generated from the selected item; null when blank. Not counted.
  ZorVidCtl* GetTopLineWidget() const { return _pTopLineWidget.Get(); }

  // Handlers: a pick in the popup (selects it and raises FlyoutComponentSelectEvent), a push on
  // the face (raises PshBtnPressEvent the first time and opens the popup), a press of the
  // check button (raises ChkBtnPressEvent).
  void CB_ComponentSelect(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_PushBtnPress(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void CB_ChkBtnPress(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // ZorSYPCollectionSlots (0-based):
  ZorBaseUnknown_var GetAt(int iIndex) override;
  int GetCount() override;
  void Append(const ZorListValZorBaseUnknown_var& iList) override;
  void Append(const ZorBaseUnknown_var& iObject) override;
  void AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Remove(const ZorBaseUnknown_var& iObject) override;
  void RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override;
  void Clear() override;
  int Contains(const ZorBaseUnknown_var& iObject) override;

  // ZorVidCtl:
  ZorString GetResourceFilename(int iLevel) const override;
  void TemplateDataUpdated() override;
  // ZorBaseUnknown: "ZorISYPCollection" answers the collection face, other names as the base.
  HRESULT QueryInterface(const char* iInterfaceName, void** oppInterface) override;

 private:
  friend struct ZorDbuVIDFlyoutTestAccess;
  ZorVidLayGrid* PopupGrid() const;
  // The template's layer for the face after the full popup flag; null, reported, when missing.
  ZorVidLayLayer* FaceLayer();
  void RefreshLayout();
  void UpdateSelection(ZorDbuFlyoutDataItem* ipCandidate);
  void VisualizeSelectedItemAsSelected(unsigned char iFlag);
  bool MarkingAllowed() const;
  void RecordSelected(ZorDbuFlyoutDataItem* ipItem);
  void DropTopLine();
  // Every item widget of the popup, loose or in a section, in row order; false (reported) when
  // the grid or its iterator is missing. The visitor answers false to end the walk.
  template <class Visitor>
  bool WalkItems(Visitor iVisit);

  int _iNumberOfColumns = 1;
  int _iFlyoutStyle = 0;
  ZorUnicodeString _sTooltipTitle;
  ZorUnicodeString _sShortHelp;
  ZorUnicodeString _sLongHelp;
  ZorUnicodeString _sLongHelpId;
  unsigned char _iFullPopupFlag = 1;
  unsigned char _iPopupVisibleFlag = 0;
  unsigned char _iCheckState = 0;
  unsigned char _iMixedState = 0;
  unsigned char _iEnableFlag = 0;
  unsigned char _iInitPopup = 1;
  unsigned char _iShowDisabledItemsFlag = 1;
  unsigned char _iShowSelectedAsSelected = 1;
  ZorMathVector2Df _positionOffset;
  ZorMathPoint2Df _popupDimension;
  ZorDbuFlyoutDataItem* _pSelectedItemData = nullptr;  // one reference held
  // Template children and the face's content, owned by the template: held weakly, so a rebuilt
  // template or a destroyed face is never reached.
  ZorWeakRef<ZorVidCtl> _pTopLineWidget;
  ZorWeakRef<ZorVidLayLayer> _pTopLineLayer;
  ZorWeakRef<ZorVidCtlScrollableArea> _pScrollableArea;
  ZorBaseUnknown_WR _pPopupGrid;  // "List"
};
ZorDeclareReferences(ZorDbuVIDFlyout);

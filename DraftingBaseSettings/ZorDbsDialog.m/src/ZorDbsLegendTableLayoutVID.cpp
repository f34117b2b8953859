/*
 * Presents the layout options of a legend table as typed properties over a settings repository,
 * and builds the modal dialog that shows them. Each option goes through a read or write helper
 * chosen by its kind (length, alignment code or flag), and an edit is passed to the repository at
 * once. Lengths are kept in metres and converted at each access to the paper unit found in the
 * DraftingOptions repository, whichever repository holds the options. Once its template is
 * updated, the panel listens for changes of that unit and announces its lengths again; the
 * destructor ends that subscription.
 */
#include "ZorDbsLegendTableLayoutVID.h"

#include <new>
#include <string>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorDbsPaperLengthUnit.h"
#include "ZorMsgCatalog.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidFraDialog.h"

ZorImplementClass(ZorDbsLegendTableLayoutVID, ZorVidCtlTweakerint, "DraftingBaseSettings");

namespace {

const char kStyleSheet[] = "ZorDbsLegendTableLayoutVID.sypstyle";
const char kNoOverload[] = "NoOverload";

// Reports a read that did not return 1 with the condition as the source states it, key
// included, so the log names the option at fault.
void ReportFailedRead(const char* iKey, const char* iVariable, int iLine) {
  // For the key DrwLegendTableImageWidth and the variable &dVal the log shows
  // 1==_pDbsSysRep->ReadAttr("DrwLegendTableImageWidth", &dVal).
  std::string text = std::string("1==_pDbsSysRep->ReadAttr(\"") + iKey + "\", " + iVariable + ")";
  ZorCheckFacility::Report(ZorCheckKind::FalseCondition, text.c_str(), __FILE__, iLine);
}

// Derives the key of an option's companion flag: DrwLegendTableImageWidth gives
// DrwLegendTableImageWidthNoOverload. The accessors pass c_str() of this temporary, which lives
// only until the call ends, so ReadFlag and WriteFlag must not keep the pointer.
std::string FlagKey(const char* iKey) {
  return std::string(iKey) + kNoOverload;
}

}  // namespace

// A panel made this way has no repository: its option reads give empty text or 0 and its writes do
// nothing.
ZorDbsLegendTableLayoutVID::ZorDbsLegendTableLayoutVID() : _pDbsSysRep(nullptr) {
  SetCustomStyle(kStyleSheet, "Std", "");
}

// The lookup may yield null; that is not tested here but in each typed helper, before the pointer
// is used.
ZorDbsLegendTableLayoutVID::ZorDbsLegendTableLayoutVID(const ZorString& iRepositoryName)
    : _pDbsSysRep(ZorSysSettingRepository::GetRepository(iRepositoryName, 0)),
      _sRepositoryName(iRepositoryName) {
  SetCustomStyle(kStyleSheet, "Std", "");
}

ZorDbsLegendTableLayoutVID::~ZorDbsLegendTableLayoutVID() {
  // The callback was registered with this panel as its owner, which is what lets it be found and
  // removed here.
  if (_bFollowsPaperUnit) ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
  _pDbsSysRep = nullptr;
}

ZorSettingRepository* ZorDbsLegendTableLayoutVID::GetSettingRepository() const {
  return ZorSettingRepository::GetRepository(_sRepositoryName, 0, 1, nullptr);
}

// Gives the unit's symbol for display, while GetLengthUnit gives the name that the conversions
// take. Both fall back to millimetres when there is no repository.
ZorUnicodeString ZorDbsLegendTableLayoutVID::GetLengthUnitText() const {
  ZorSysSettingRepository* pRep = ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  return (pRep ? ZorDbsPaperLengthUnit::Read(*pRep) : ZorDbsPaperLengthUnit::Millimetres()).symbol;
}

// Level 0 is this class's own catalog and higher levels go to the base class counted from its own
// start: level 2 here is level 1 there.
ZorString ZorDbsLegendTableLayoutVID::GetResourceFilename(int i) const {
  if (i <= 0) return "ZorDbsLegendTableLayoutVID";
  return ZorVidCtlTweakerint::GetResourceFilename(i - 1);
}

void ZorDbsLegendTableLayoutVID::TemplateDataUpdated() {
  // The labels come from the catalogs; there is no named child to fetch.
  ZorSYP::LoadResources(this);
  // A further template update must not register a second callback, or each unit change would
  // announce every length twice.
  if (_bFollowsPaperUnit) return;
  // The lengths are stored in metres and shown in the paper unit: when the unit changes, every
  // length reads anew. Nothing is written, so what is stored keeps its value.
  ZorWeakRef<ZorDbsLegendTableLayoutVID> self(this);
  // The lambda holds a weak reference, not the bare pointer, so a notification that finds the
  // panel gone ends at the null test.
  ZorCallbackManager::Instance().AddCallback(
      ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr),
      ZorSettingRepository::Repository_Modified(),
      [self](const char*, ZorBaseUnknown*, ZorNotification* ipNotification, void*, ZorCallbackId) {
        ZorDbsLegendTableLayoutVID* pPage = self.Get();
        if (!pPage || !ZorDbsPaperLengthUnit::ChangedBy(ipNotification)) return;
        // These names must match the length properties defined by the macros below, so a new
        // length option has to be added here too. ImageHeight is absent because it is a flag and
        // does not depend on the unit.
        for (const char* length :
             {"TitleHeight", "ImageWidth", "LegendWidth", "CountPerViewWidth", "TotalCountWidth",
              "HeadersHeight", "ReportedItemsHeight", "LengthUnitText"})
          ZorSYPIntrospectableAdapter::DispatchModifyProperty(pPage, length, 1);
      },
      nullptr, this);
  _bFollowsPaperUnit = true;
}

// ---------------------------------------------------------------------------------------------
// Dialog

ZorVidFraDialog* ZorDbsLegendTableLayoutVID::CreateLegendTableLayoutDialog(
    ZorCommand* ipParentCommand, const ZorString& iRepositoryName) {
  // Null is returned only when the dialog itself cannot be allocated. Without a panel the dialog
  // is returned as it stands at that point, before its title and modality are set.
  ZorVidFraDialog* pFraDialog =
      new (std::nothrow) ZorVidFraDialog(ipParentCommand, "LegendTableLayoutDialog");
  if (!ZOR_CHECK_PTR(pFraDialog)) return nullptr;
  pFraDialog->SetCloseButtonFlag(0);
  // Edits are written as they are made, so the dialog needs no OK or Cancel: one Close.
  pFraDialog->SetStandardButtons(ZorVidFraDialog::ButtonClose);
  pFraDialog->SetDefaultButton(ZorVidFraDialog::ButtonClose);

  ZorDbsLegendTableLayoutVID* pLegendTableLayoutPanel =
      new (std::nothrow) ZorDbsLegendTableLayoutVID(iRepositoryName);
  if (!ZOR_CHECK_PTR(pLegendTableLayoutPanel)) return pFraDialog;
  pLegendTableLayoutPanel->SetName("LegendTableLayoutPanel");
  // Must come before the Release below, which gives up the reference held since creation.
  pFraDialog->SetApplicativeWidget(pLegendTableLayoutPanel);
  pLegendTableLayoutPanel->Release();  // the dialog holds it from now on

  pFraDialog->SetTitle(
      ZorMsgCatalog::BuildMessage("ZorDbsLegendTableLayoutVID", "Title", nullptr, 0, ""));
  pFraDialog->SetCompact(1);
  pFraDialog->SetResizable(0);
  pFraDialog->SetModal(1);
  return pFraDialog;
}

// ---------------------------------------------------------------------------------------------
// Paper unit

ZorUnicodeString ZorDbsLegendTableLayoutVID::GetLengthUnit() const {
  ZorSysSettingRepository* pDbsSysRep =
      ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
  if (!ZOR_CHECK_PTR(pDbsSysRep)) return ZorDbsPaperLengthUnit::Millimetres().name;
  return ZorDbsPaperLengthUnit::Read(*pDbsSysRep).name;
}

// With a factor of 1000 units per metre, a stored 0.012 is shown as 12. ConvertUnitToMKS divides
// by the same factor, so the two must change together.
double ZorDbsLegendTableLayoutVID::ConvertMKSToUnit(const ZorUnicodeString& iUnit,
                                                    double iValue) const {
  return iValue * ZorDbsPaperLengthUnit::PerMetre(iUnit);
}

double ZorDbsLegendTableLayoutVID::ConvertUnitToMKS(const ZorUnicodeString& iUnit,
                                                    double iValue) const {
  return iValue / ZorDbsPaperLengthUnit::PerMetre(iUnit);
}

// ---------------------------------------------------------------------------------------------
// Typed access shared by the options

ZorUnicodeString ZorDbsLegendTableLayoutVID::ReadLength(const char* iKey) const {
  // Empty text means the length could not be read; a stored zero reads as "0" instead.
  ZorUnicodeString text;
  double dVal = 0.0;
  if (!ZOR_CHECK_PTR(_pDbsSysRep)) return text;
  if (1 != _pDbsSysRep->ReadAttr(iKey, &dVal)) {
    ReportFailedRead(iKey, "&dVal", __LINE__);
    return text;
  }
  // The %g format keeps six significant digits and drops trailing zeros: 0.025 m at 1000 units per
  // metre shows as 25.
  text.BuildFromNum(ConvertMKSToUnit(GetLengthUnit(), dVal), "%g");
  return text;
}

void ZorDbsLegendTableLayoutVID::WriteLength(const char* iKey, const ZorUnicodeString& iText) {
  if (!ZOR_CHECK_PTR(_pDbsSysRep)) return;
  double value = 0.0;
  iText.ConvertToNum(&value, "%le");  // text that is no number stores 0
  // The number is taken in the unit in force at this moment, so 25 is stored as 0.025 when the
  // factor is 1000.
  double dVal = ConvertUnitToMKS(GetLengthUnit(), value);
  _pDbsSysRep->WriteAttr(iKey, &dVal);
}

// The code is returned as stored, with no range check. A failed read also gives 0, so callers
// cannot tell it from a stored 0; only the report does.
int ZorDbsLegendTableLayoutVID::ReadAlignment(const char* iKey) const {
  unsigned int tmp = 0;
  if (!ZOR_CHECK_PTR(_pDbsSysRep)) return 0;
  if (1 != _pDbsSysRep->ReadAttr(iKey, &tmp)) {
    ReportFailedRead(iKey, "&tmp", __LINE__);
    return 0;
  }
  return static_cast<int>(tmp);
}

void ZorDbsLegendTableLayoutVID::WriteAlignment(const char* iKey, int iCode) {
  if (!ZOR_CHECK_PTR(_pDbsSysRep)) return;
  // Stored as unsigned int, the type ReadAlignment reads back.
  unsigned int code = static_cast<unsigned int>(iCode);
  _pDbsSysRep->WriteAttr(iKey, &code);
}

unsigned char ZorDbsLegendTableLayoutVID::ReadFlag(const char* iKey) const {
  int tmp = 0;
  if (!ZOR_CHECK_PTR(_pDbsSysRep)) return 0;
  if (1 != _pDbsSysRep->ReadAttr(iKey, &tmp)) {
    ReportFailedRead(iKey, "&tmp", __LINE__);
    return 0;
  }
  // Any nonzero stored value counts as set: 2 reads as 1.
  return tmp != 0 ? 1 : 0;
}

void ZorDbsLegendTableLayoutVID::WriteFlag(const char* iKey, unsigned char iFlag) {
  if (!ZOR_CHECK_PTR(_pDbsSysRep)) return;
  // Brought to 0 or 1 before storing, so a flag passed as 16 is written as 1.
  int value = iFlag ? 1 : 0;
  _pDbsSysRep->WriteAttr(iKey, &value);
}

// ---------------------------------------------------------------------------------------------
// The thirteen options: each accessor is one typed access to its key or its flag key.

#define ZOR_LEGEND_COMMON(Option, Key)                                                \
  unsigned char ZorDbsLegendTableLayoutVID::Get##Option##NoOverload() const {         \
    return ReadFlag(FlagKey(Key).c_str());                                            \
  }                                                                                   \
  void ZorDbsLegendTableLayoutVID::Set##Option##NoOverload(unsigned char iFlag) {     \
    WriteFlag(FlagKey(Key).c_str(), iFlag);                                           \
  }                                                                                   \
  ZorListValZorString* ZorDbsLegendTableLayoutVID::Get##Option##SettingKeys() const { \
    return new ZorListValZorString{ZorString(Key), ZorString(FlagKey(Key))};          \
  }
// Adds the text accessors of a length to the common ones, which handle the flag and the key list.
#define ZOR_LEGEND_LENGTH(Option, Key)                                          \
  ZorUnicodeString ZorDbsLegendTableLayoutVID::Get##Option() const {            \
    return ReadLength(Key);                                                     \
  }                                                                             \
  void ZorDbsLegendTableLayoutVID::Set##Option(const ZorUnicodeString& iText) { \
    WriteLength(Key, iText);                                                    \
  }                                                                             \
  ZOR_LEGEND_COMMON(Option, Key)
#define ZOR_LEGEND_ALIGNMENT(Option, Key)                   \
  int ZorDbsLegendTableLayoutVID::Get##Option() const {     \
    return ReadAlignment(Key);                              \
  }                                                         \
  void ZorDbsLegendTableLayoutVID::Set##Option(int iCode) { \
    WriteAlignment(Key, iCode);                             \
  }                                                         \
  ZOR_LEGEND_COMMON(Option, Key)

// This line defines GetTitleHeight and SetTitleHeight, the same pair for TitleHeightNoOverload,
// and GetTitleHeightSettingKeys, which returns a newly allocated list of the option's key followed
// by its flag key. The literals are the keys used in the repository: with one renamed, values
// stored under the old key are no longer read.
ZOR_LEGEND_LENGTH(TitleHeight, "DrwLegendTableTitleHeight")
ZOR_LEGEND_ALIGNMENT(TitleAlignment, "DrwLegendTableTitleAlignment")
ZOR_LEGEND_LENGTH(ImageWidth, "DrwLegendTableImageWidth")
ZOR_LEGEND_ALIGNMENT(ImageAlignment, "DrwLegendTableImageAlignment")
ZOR_LEGEND_LENGTH(LegendWidth, "DrwLegendTableLegendWidth")
ZOR_LEGEND_ALIGNMENT(LegendAlignment, "DrwLegendTableLegendAlignment")
ZOR_LEGEND_LENGTH(CountPerViewWidth, "DrwLegendTableCountPerViewWidth")
ZOR_LEGEND_ALIGNMENT(CountPerViewAlignment, "DrwLegendTableCountPerViewAlignment")
ZOR_LEGEND_LENGTH(TotalCountWidth, "DrwLegendTableTotalCountWidth")
ZOR_LEGEND_ALIGNMENT(TotalCountAlignment, "DrwLegendTableTotalCountAlignment")
ZOR_LEGEND_LENGTH(HeadersHeight, "DrwLegendTableHeadersHeight")
ZOR_LEGEND_LENGTH(ReportedItemsHeight, "DrwLegendTableReportedItemsHeight")
ZOR_LEGEND_COMMON(ImageHeight, "DrwLegendTableImageHeight")

unsigned char ZorDbsLegendTableLayoutVID::GetImageHeight() const {
  // Written by hand because this option's own value is a flag, which neither the length nor the
  // alignment macro covers. The key must stay the same as in the macro line above, or the value
  // and its companion flag would part.
  return ReadFlag("DrwLegendTableImageHeight");
}

void ZorDbsLegendTableLayoutVID::SetImageHeight(unsigned char iFlag) {
  WriteFlag("DrwLegendTableImageHeight", iFlag);
}

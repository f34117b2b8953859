#pragma once

// The thirteen layout options of legend tables, as introspectable properties of a settings
// page. Lengths are edited as text in the drafting paper unit and stored in metres; alignments
// are 1-based codes of the alignment flyout; every option has a no-overload flag stored under
// its key + "NoOverload". Nothing is cached: each getter reads and each setter writes the
// repository at once, and no setter announces a change (a setter is a repository write).

#include "ZorDbsDialogExport.h"
#include "ZorLists.h"
#include "ZorVidCtlTweakerint.h"

class ZorCommand;
class ZorSettingRepository;
class ZorSysSettingRepository;
class ZorVidFraDialog;

#define ZOR_LEGEND_LENGTH_ACCESSORS(Option)        \
  ZorUnicodeString Get##Option() const;            \
  void Set##Option(const ZorUnicodeString& iText); \
  ZOR_LEGEND_COMMON_ACCESSORS(Option)
#define ZOR_LEGEND_ALIGNMENT_ACCESSORS(Option) \
  int Get##Option() const;                     \
  void Set##Option(int iCode);                 \
  ZOR_LEGEND_COMMON_ACCESSORS(Option)
#define ZOR_LEGEND_COMMON_ACCESSORS(Option)          \
  unsigned char Get##Option##NoOverload() const;     \
  void Set##Option##NoOverload(unsigned char iFlag); \
  ZorListValZorString* Get##Option##SettingKeys() const;

class ZOR_DBS_EXPORT ZorDbsLegendTableLayoutVID : public ZorVidCtlTweakerint {
  ZorDeclareClass;

 public:
  // Without a repository: every access only reports it. Pages use the variants, which name one.
  ZorDbsLegendTableLayoutVID();
  ~ZorDbsLegendTableLayoutVID() override;

  ZOR_LEGEND_LENGTH_ACCESSORS(TitleHeight)
  ZOR_LEGEND_ALIGNMENT_ACCESSORS(TitleAlignment)
  ZOR_LEGEND_LENGTH_ACCESSORS(ImageWidth)
  // The image height is an on/off option, not a length; the setter writes the option.
  unsigned char GetImageHeight() const;
  void SetImageHeight(unsigned char iFlag);
  ZOR_LEGEND_COMMON_ACCESSORS(ImageHeight)
  ZOR_LEGEND_ALIGNMENT_ACCESSORS(ImageAlignment)
  ZOR_LEGEND_LENGTH_ACCESSORS(LegendWidth)
  ZOR_LEGEND_ALIGNMENT_ACCESSORS(LegendAlignment)
  ZOR_LEGEND_LENGTH_ACCESSORS(CountPerViewWidth)
  ZOR_LEGEND_ALIGNMENT_ACCESSORS(CountPerViewAlignment)
  ZOR_LEGEND_LENGTH_ACCESSORS(TotalCountWidth)
  ZOR_LEGEND_ALIGNMENT_ACCESSORS(TotalCountAlignment)
  ZOR_LEGEND_LENGTH_ACCESSORS(HeadersHeight)
  ZOR_LEGEND_LENGTH_ACCESSORS(ReportedItemsHeight)

  // The lock-aware view of the options' repository, looked up anew on every call.
  ZorSettingRepository* GetSettingRepository() const;
  // The symbol of the paper unit the lengths are shown in ("mm", "cm", "in"); announced, with
  // every length, when the unit changes.
  ZorUnicodeString GetLengthUnitText() const;

  // A modal dialog around a new component editing iRepositoryName's options, built but not
  // shown: the caller shows and ends it, and holds its one reference. Its single button (Close)
  // only closes it, since every edit is written at once. Null when the dialog cannot be made.
  static ZorVidFraDialog* CreateLegendTableLayoutDialog(ZorCommand* ipParentCommand,
                                                        const ZorString& iRepositoryName);

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;
  // Loads the template's texts from the catalogs of GetResourceFilename.
  void TemplateDataUpdated() override;

 protected:
  explicit ZorDbsLegendTableLayoutVID(const ZorString& iRepositoryName);

 private:
  ZorUnicodeString GetLengthUnit() const;
  double ConvertMKSToUnit(const ZorUnicodeString& iUnit, double iValue) const;
  double ConvertUnitToMKS(const ZorUnicodeString& iUnit, double iValue) const;

  ZorUnicodeString ReadLength(const char* iKey) const;
  void WriteLength(const char* iKey, const ZorUnicodeString& iText);
  int ReadAlignment(const char* iKey) const;
  void WriteAlignment(const char* iKey, int iCode);
  unsigned char ReadFlag(const char* iKey) const;
  void WriteFlag(const char* iKey, unsigned char iFlag);

  ZorSysSettingRepository* _pDbsSysRep;  // shared by the platform; never released
  ZorString _sRepositoryName;
  // Whether the template's editors are told when the paper unit changes, so that they show the
  // stored lengths in the new unit at once.
  bool _bFollowsPaperUnit = false;
};
ZorDeclareReferences(ZorDbsLegendTableLayoutVID);

#undef ZOR_LEGEND_LENGTH_ACCESSORS
#undef ZOR_LEGEND_ALIGNMENT_ACCESSORS
#undef ZOR_LEGEND_COMMON_ACCESSORS

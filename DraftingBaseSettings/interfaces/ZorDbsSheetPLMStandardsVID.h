#pragma once

// The chooser of a drafting option's representation: a drafting standard, or a frame, title
// block or revision table template. A representation is a static name the system offers or a
// reference to an object of the PLM store that the user added; one combo shows both. The current
// choice and the added references (display names and unique key texts) live in a system setting
// repository.
//
// The base holds all the behaviour and is inert on its own (every setting accessor answers
// E_NOTIMPL); the six concrete choosers supply their repository, keys, static list, PLM type,
// default entry and maturity policy through the virtual operations below.
//
// Writes are kept consistent with what is shown: when the repository refuses a write (a locked
// key, a damaged repository), the writes already made for the same choice are undone and the
// combo shows what is stored.

#include "ZorDbsDialogExport.h"
#include "ZorISYPCollection.h"
#include "ZorLists.h"
#include "ZorSYPEvent.h"
#include "ZorVidCtlTweakerint.h"

class ZorCommand;
class ZorIPLMComponent;
class ZorNotification;
class ZorPLMObjectChooser;
class ZorSettingInfo;
class ZorSettingRepository;
class ZorSysSettingRepository;

typedef ZorListVal<ZorListValZorUnicodeString> ZorListValZorListValZorUnicodeString;

class ZOR_DBS_EXPORT ZorDbsSheetPLMStandardsVID : public ZorVidCtlTweakerint {
  ZorDeclareClass;

 public:
  ZorDbsSheetPLMStandardsVID();
  ~ZorDbsSheetPLMStandardsVID() override;

  // The lock-aware view of the repository, looked up anew on every call.
  ZorSettingRepository* GetSettingRepository() const;
  // The setting keys of the current representation and of the Add and Remove locks, each as
  // the concrete chooser gave it.
  ZorString GetRepresentationSetting() const { return _sRepresentationSetting; }
  ZorString GetRepresentationPLMAddSetting() const { return _sRepresentationPLMAddSetting; }
  ZorString GetRepresentationPLMRemoveSetting() const { return _sRepresentationPLMRemoveSetting; }

  // The combo's collection, handed over by the template; null is reported and changes nothing.
  void SetRepresentations(const ZorISYPCollection_var& iRepresentations);
  ZorISYPCollection_var GetRepresentations() const { return _spRepresentations; }

  // The combo row of the current representation: static names first, then the PLM references;
  // -1 when it is in neither. The setter writes the picked row as the current representation.
  int GetSelectedRepresentationIndex();
  void SetSelectedRepresentationIndex(int iRepresentationIndex);

  // 1 when Remove may be used: its lock allows it and the current representation is a reference.
  unsigned char GetRemovePLMEnableFlag() const;
  // What the Remove button's lock allows; the setter stores only, announcing nothing.
  unsigned char GetRemovePLMLockAssocEnableFlag() const { return _bRemovePLMLockAssocEnable; }
  void SetRemovePLMLockAssocEnableFlag(unsigned char iFlag);

  // Handlers of "Action_AddPLM" (opens the PLM chooser) and "Action_RemovePLM" (drops the
  // current reference); the arguments are not used.
  void Action_AddPLM(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);
  void Action_RemovePLM(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // The chooser opened by Add while it is alive; not counted for the caller.
  ZorPLMObjectChooser* GetPLMObjectChooser() const { return _pPLMObjectChooser; }

  // ZorVidCtl:
  ZorString GetResourceFilename(int i) const override;
  void TemplateDataUpdated() override;

  // What a concrete chooser supplies. The row shown when nothing is stored:
  virtual int GetDefaultIndex();
  // The static names offered before the PLM references.
  virtual void GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList);
  // The PLM type of the objects Add offers, with the attribute values they must have.
  virtual HRESULT GetTemplateKnowledgeType(ZorString& oTypeName,
                                           ZorListValZorListValZorUnicodeString& oAttributes);
  // The same for a chooser that offers objects of several types.
  virtual HRESULT GetTemplateKnowledgeTypes(ZorListValZorString& oTypeNames,
                                            ZorListValZorListValZorUnicodeString& oAttributes);
  // 1 when only released objects may be picked.
  virtual unsigned char ShouldMaturityBeInReleasedState();
  // Tells the user why an object that is not released was refused.
  virtual void ShowInvalidMaturityWarningMsg();

  // The stored settings of a concrete chooser, each with its lock information: the current
  // representation's name, the PLM references' names and IDs, whether the current one is a
  // reference, and whether Add and Remove are allowed. Here each answers E_NOTIMPL.
  virtual HRESULT SetSysRepresentationName(const ZorUnicodeString& iName);
  virtual HRESULT GetSysRepresentationName(ZorUnicodeString& oName);
  virtual HRESULT GetSysRepresentationNameInfo(ZorSettingInfo& oInfo);
  virtual HRESULT SetSysRepresentationPLMList(const ZorListValZorUnicodeString& iList);
  virtual HRESULT GetSysRepresentationPLMList(ZorListValZorUnicodeString& oList);
  virtual HRESULT GetSysRepresentationPLMListInfo(ZorSettingInfo& oInfo);
  virtual HRESULT SetSysRepresentationPLMIDList(const ZorListValZorUnicodeString& iList);
  virtual HRESULT GetSysRepresentationPLMIDList(ZorListValZorUnicodeString& oList);
  virtual HRESULT GetSysRepresentationPLMIDListInfo(ZorSettingInfo& oInfo);
  virtual HRESULT SetSysIsRepresentationPLM(const unsigned char& iIsPLM);
  virtual HRESULT GetSysIsRepresentationPLM(unsigned char& oIsPLM);
  virtual HRESULT GetSysIsRepresentationPLMInfo(ZorSettingInfo& oInfo);
  virtual HRESULT SetSysRepresentationPLMAdd(const unsigned char& iFlag);
  virtual HRESULT GetSysRepresentationPLMAdd(unsigned char& oFlag);
  virtual HRESULT GetSysRepresentationPLMAddInfo(ZorSettingInfo& oInfo);
  virtual HRESULT SetSysRepresentationPLMRemove(const unsigned char& iFlag);
  virtual HRESULT GetSysRepresentationPLMRemove(unsigned char& oFlag);
  virtual HRESULT GetSysRepresentationPLMRemoveInfo(ZorSettingInfo& oInfo);

 protected:
  ZorDbsSheetPLMStandardsVID(const ZorString& iRepositoryName,
                             const ZorString& iRepresentationSetting,
                             const ZorString& iRepresentationPLMAddSetting,
                             const ZorString& iRepresentationPLMRemoveSetting);
  // Reads the settings; run once by each concrete constructor.
  void Init();

  // The warning box of a refused pick; Part of the maturity policy too.
  void ShowInvalidSelectionWarningMsg(const ZorUnicodeString& iTitle,
                                      const ZorUnicodeString& iText);

  // The drafting standards offered by name: "ANSI-ASME", "ISO" and "JIS" for each standard file
  // so named, with or without ".xml", in the order of the files.
  static void GetDraftingStandardNames(ZorListValZorUnicodeString& oList);

  ZorSysSettingRepository* _pDbsSysRep;  // shared by the platform; never released

 private:
  void InitializeRepresentationsCombo();
  void PLMChooserOK(ZorCommand* ipCommand, ZorNotification* ipNotification, void* ipData);
  void PLMChooserCancel(ZorCommand* ipCommand, ZorNotification* ipNotification, void* ipData);
  unsigned char IsRepMaturityReleased(const ZorVar<ZorIPLMComponent>& iComponent);
  void EndChooser();
  // Writes a new current representation: the name, then the flag. When a write is refused the
  // stored pair is put back as it was; false then.
  bool WriteCurrent(const ZorUnicodeString& iName, unsigned char iIsPLM,
                    const ZorUnicodeString& iOldName, unsigned char iOldIsPLM);
  // Writes both reference lists; when a write is refused the old lists are written back, so the
  // shared count never pairs one list's names with another's identifiers. False then.
  bool WriteLists(const ZorListValZorUnicodeString& iNames, const ZorListValZorUnicodeString& iIDs,
                  const ZorListValZorUnicodeString& iOldNames,
                  const ZorListValZorUnicodeString& iOldIDs);
  void Notify(const char* iProperty);

  unsigned char _bRemovePLMLockAssocEnable;
  ZorPLMObjectChooser* _pPLMObjectChooser;  // owned: one reference, while a chooser is alive
  ZorISYPCollection_var _spRepresentations;
  ZorUnicodeString _sRepName;
  ZorListValZorUnicodeString _lstRepNames;
  ZorListValZorUnicodeString _lstRepPLMNames;
  ZorListValZorUnicodeString _lstRepPLMIDs;
  ZorString _sRepositoryName;
  ZorString _sRepresentationSetting;
  ZorString _sRepresentationPLMAddSetting;
  ZorString _sRepresentationPLMRemoveSetting;
};
ZorDeclareReferences(ZorDbsSheetPLMStandardsVID);

// Declares, in a concrete chooser, the setting accessors that every concrete chooser implements.
#define ZOR_DBS_PLM_SETTING_ACCESSORS                                                      \
  HRESULT SetSysRepresentationName(const ZorUnicodeString& iName) override;                \
  HRESULT GetSysRepresentationName(ZorUnicodeString& oName) override;                      \
  HRESULT GetSysRepresentationNameInfo(ZorSettingInfo& oInfo) override;                    \
  HRESULT SetSysRepresentationPLMList(const ZorListValZorUnicodeString& iList) override;   \
  HRESULT GetSysRepresentationPLMList(ZorListValZorUnicodeString& oList) override;         \
  HRESULT GetSysRepresentationPLMListInfo(ZorSettingInfo& oInfo) override;                 \
  HRESULT SetSysRepresentationPLMIDList(const ZorListValZorUnicodeString& iList) override; \
  HRESULT GetSysRepresentationPLMIDList(ZorListValZorUnicodeString& oList) override;       \
  HRESULT GetSysRepresentationPLMIDListInfo(ZorSettingInfo& oInfo) override;               \
  HRESULT GetSysIsRepresentationPLM(unsigned char& oIsPLM) override;                       \
  HRESULT SetSysRepresentationPLMAdd(const unsigned char& iFlag) override;                 \
  HRESULT GetSysRepresentationPLMAdd(unsigned char& oFlag) override;                       \
  HRESULT GetSysRepresentationPLMAddInfo(ZorSettingInfo& oInfo) override;                  \
  HRESULT SetSysRepresentationPLMRemove(const unsigned char& iFlag) override;              \
  HRESULT GetSysRepresentationPLMRemove(unsigned char& oFlag) override;                    \
  HRESULT GetSysRepresentationPLMRemoveInfo(ZorSettingInfo& oInfo) override;

// The IsPLM setter and info of the three standards choosers, which store the flag.
#define ZOR_DBS_PLM_ISPLM_ACCESSORS                                        \
  HRESULT SetSysIsRepresentationPLM(const unsigned char& iIsPLM) override; \
  HRESULT GetSysIsRepresentationPLMInfo(ZorSettingInfo& oInfo) override;

#pragma once

// The chooser of a drafting option's representation: a drafting standard, or a frame, title
// block or revision table template. A representation is a static name the system offers or a
// reference to an object of the PLM store that the user added; one combo shows both. The current
// choice and the added references (display names and unique key texts) live in a system setting
// repository.
//
// The base holds all the behaviour and is inert on its own (every setting accessor answers
// E_NOTIMPL). A concrete chooser is one row of data, a ZorDbsPLMChooserDescriptor: its repository,
// keys, static list, PLM type and filters, default entry and maturity warning, which the virtual
// operations below read. A subclass may still override them.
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

// What tells one chooser from another. Its texts are string literals: a descriptor outlives every
// chooser made from it.
struct ZorDbsPLMChooserDescriptor {
  // The static names a chooser offers before the PLM references.
  enum class StaticNames {
    DraftingStandards,  // "ANSI-ASME", "ISO", "JIS", as standard files offer them
    NoTemplate          // the single name "", which stands for no template
  };
  // An attribute value the offered PLM objects must have.
  struct Filter {
    const char* attribute;  // the attribute's name, "V_usage"
    const char* value;      // the value it must hold, "DraftingRepresentation"
  };

  const char* className;    // the chooser's class, which pages create by name
  const char* repository;   // the system setting repository of its settings
  const char* nameKey;      // the current representation: a static name or a reference's key
  const char* addKey;       // whether Add may be used
  const char* removeKey;    // whether Remove may be used
  const char* countKey;     // the number of references, shared by the two lists below
  const char* namesKey;     // the references' display names
  const char* idsKey;       // the references' unique key texts
  const char* isPLMKey;     // whether the current one is a reference; null: always, nothing stored
  StaticNames staticNames;  // the names offered besides the references
  int defaultIndex;         // the entry chosen after a removal
  const char* objectType;   // the PLM type of the objects Add offers
  const Filter* filters;    // ended by a null attribute; null for none
  // The catalog of the warning given for a picked object that is not released; null when any
  // maturity will do. With a catalog, the release is asked for unless the host is connected to
  // the "TST" provider (and "Zor_CheckMaturityEvenIfTST_LA" is undefined).
  const char* maturityCatalog;
};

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
  // A concrete chooser, made of its descriptor, which is not copied.
  explicit ZorDbsSheetPLMStandardsVID(const ZorDbsPLMChooserDescriptor& iDescriptor);
  // Reads the settings; run once by each concrete constructor, when its overrides are in place.
  void Init();

  // The warning box of a refused pick; part of the maturity policy too.
  void ShowInvalidSelectionWarningMsg(const ZorUnicodeString& iTitle,
                                      const ZorUnicodeString& iText);

  // The drafting standards offered by name: "ANSI-ASME", "ISO" and "JIS" for each standard file
  // so named, with or without ".xml", in the order of the files.
  static void GetDraftingStandardNames(ZorListValZorUnicodeString& oList);

  ZorSysSettingRepository* _pDbsSysRep;            // shared by the platform; never released
  const ZorDbsPLMChooserDescriptor* _pDescriptor;  // static data; null for the inert base

 private:
  void InitializeRepresentationsCombo();
  void FollowStoredRepresentation();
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

// The representation chooser: settings, combo and selection; adding references through the PLM
// object chooser; removing them.
//
//   1. construction and Init
//   2. the combo and the selection index
//   3. adding references
//   4. removing a reference
//   5. what the descriptor says, and the inert defaults of the accessors

#include "ZorDbsSheetPLMStandardsVID.h"

#include <memory>

#include "ZorApplicationFrame.h"
#include "ZorCheck.h"
#include "ZorCkeServices.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsPLMMaturityPolicy.h"
#include "ZorDbsPLMSettingAccessors.h"
#include "ZorMsgCatalog.h"
#include "ZorPLMComponent.h"
#include "ZorPLMIdentification.h"
#include "ZorPLMObjectChooser.h"
#include "ZorSYP.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingInfo.h"
#include "ZorSettingRepository.h"
#include "ZorStdServices.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidFraMessageBox.h"
#include "ZorVidImageAndLabelData.h"

// Drives a combo that offers fixed names followed by references to PLM objects, and keeps the
// chosen entry and the reference lists in a settings repository. Init must run first: it fetches
// the repository and reads the names, the references and the current choice into members; handing
// over the collection then fills the combo from them. Selecting, adding and removing all write to
// the repository and undo a partly refused write, so that members and combo follow what is stored.
// Names and identifiers of references are two parallel lists paired by position, and the setting
// accessors at the end find their keys in the descriptor.
ZorImplementModuleClass(ZorDbsSheetPLMStandardsVID, ZorVidCtlTweakerint, "DraftingBaseSettings",
                        b) {
  using C = ZorDbsSheetPLMStandardsVID;
  b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
  b.ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository);
  b.ReadOnly("RepresentationSetting", "ZorString", &C::GetRepresentationSetting);
  b.ReadOnly("RepresentationPLMAddSetting", "ZorString", &C::GetRepresentationPLMAddSetting);
  b.ReadOnly("RepresentationPLMRemoveSetting", "ZorString", &C::GetRepresentationPLMRemoveSetting);
  // Write-only: the template hands its collection over; reading it back is a fault.
  b.Property<C>(
      "Representations", "ZorISYPCollection",
      [](C&) {
        ZOR_CHECK_FAILED("");
        return static_cast<ZorBaseUnknown*>(nullptr);
      },
      [](C& iSelf, const ZorSYPValue& iValue) {
        // A null value is passed on and reported; an object that is no collection and answers
        // none is ignored.
        ZorBaseUnknown* ipValue = iValue.ToObject();
        ZorISYPCollection_var collection = ZorISYPCollection::Of(ipValue);
        if (ipValue && !collection) return;
        iSelf.SetRepresentations(collection);
      });
  // Write-only as well: a read is reported and answers 1, the value both constructors give the
  // flag.
  b.Property<C>(
      "RemovePLMLockAssocEnableFlag", "int",
      [](C&) {
        ZOR_CHECK_FAILED("");
        return 1;
      },
      &C::SetRemovePLMLockAssocEnableFlag);
  // The method answers an unsigned char while the property is declared as int, hence the cast in a
  // lambda instead of a plain method pointer.
  b.ReadOnly<C>("RemovePLMEnableFlag", "int",
                [](C& iSelf) { return static_cast<int>(iSelf.GetRemovePLMEnableFlag()); });
  b.Property("SelectedRepresentationIndex", "int", &C::GetSelectedRepresentationIndex,
             &C::SetSelectedRepresentationIndex);
  b.Handler("Action_AddPLM", &C::Action_AddPLM);
  b.Handler("Action_RemovePLM", &C::Action_RemovePLM);
}

namespace {

const char kStyleSheet[] = "ZorDbsSheetPLMStandardsVID.sypstyle";
const char kCatalog[] = "ZorDbsSheetPLMStandardsVID";
const char kFolderImage[] = "I_D3M_Folder";
const char kDatabaseImage[] = "I_D3M_Database";

// A flag setter that a chooser does not store (the template choosers' IsPLM) is no failure.
bool Written(HRESULT iResult) {
  return SUCCEEDED(iResult) || iResult == E_NOTIMPL;
}

}  // namespace

// ---- 1. construction and Init -----------------------------------------------------------------

ZorDbsSheetPLMStandardsVID::ZorDbsSheetPLMStandardsVID()
    : _pDbsSysRep(nullptr),
      _pDescriptor(nullptr),
      _bRemovePLMLockAssocEnable(1),
      _pPLMObjectChooser(nullptr) {
  // The descriptor constructor sets no style; an object built that way gets it at the end of Init,
  // provided Init is not cut short by a missing setting.
  SetCustomStyle(kStyleSheet, "Std", "");
}

// Keeps the address of the descriptor, not a copy, so the descriptor must outlive the control.
// Only the repository name and three keys are copied into members; the accessors read the other
// keys from the descriptor at each call. The system repository stays null until Init.
ZorDbsSheetPLMStandardsVID::ZorDbsSheetPLMStandardsVID(
    const ZorDbsPLMChooserDescriptor& iDescriptor)
    : _pDbsSysRep(nullptr),
      _pDescriptor(&iDescriptor),
      _bRemovePLMLockAssocEnable(1),
      _pPLMObjectChooser(nullptr),
      _sRepositoryName(iDescriptor.repository),
      _sRepresentationSetting(iDescriptor.nameKey),
      _sRepresentationPLMAddSetting(iDescriptor.addKey),
      _sRepresentationPLMRemoveSetting(iDescriptor.removeKey) {}

// A chooser may still be on screen when the control goes away. It is ended before the control's
// reference is given up, because its notifications call back into this object.
ZorDbsSheetPLMStandardsVID::~ZorDbsSheetPLMStandardsVID() {
  if (_pPLMObjectChooser) {
    _pPLMObjectChooser->SetRunMode(ZorPLMObjectChooser::RunModeEnd);
    _pPLMObjectChooser->Release();
    _pPLMObjectChooser = nullptr;
  }
  _spRepresentations = nullptr;
  _pDbsSysRep = nullptr;
}

// Loads the state that the rest of the control works on. An early return leaves the lists, the
// current name and the style unset, so the order is repository, then checks, then reads. The same
// info object is refilled by each query, as only the success of the query matters here.
void ZorDbsSheetPLMStandardsVID::Init() {
  // Must come before the queries below, since each accessor passes this pointer on.
  _pDbsSysRep = ZorSysSettingRepository::GetRepository(_sRepositoryName, 0);
  // The info of each setting must be there, in this order; the first missing one ends Init.
  ZorSettingInfo info;
  if (!ZOR_CHECK(SUCCEEDED(GetSysRepresentationNameInfo(info)))) return;
  if (!ZOR_CHECK(SUCCEEDED(GetSysRepresentationPLMAddInfo(info)))) return;
  if (!ZOR_CHECK(SUCCEEDED(GetSysRepresentationPLMRemoveInfo(info)))) return;
  if (!ZOR_CHECK(SUCCEEDED(GetSysRepresentationPLMListInfo(info)))) return;
  if (!ZOR_CHECK(SUCCEEDED(GetSysRepresentationPLMIDListInfo(info)))) return;
  GetSysIsRepresentationPLMInfo(info);  // the template choosers have no such setting

  GetStaticListOfTypedFolder(_lstRepNames);
  GetSysRepresentationName(_sRepName);
  GetSysRepresentationPLMList(_lstRepPLMNames);
  GetSysRepresentationPLMIDList(_lstRepPLMIDs);
  // A name and its identifier belong together by position, so lists of different length cannot be
  // paired. With 3 names and 2 identifiers both lists are emptied, rather than showing one
  // object's name over another's identifier. Only the members are emptied here; the stored lists
  // stay until the next addition or removal writes them.
  if (_lstRepPLMIDs.Size() != _lstRepPLMNames.Size()) {
    _lstRepPLMNames.RemoveAll();
    _lstRepPLMIDs.RemoveAll();
  }
  SetCustomStyle(kStyleSheet, "Std", "");
}

// Fetched by name at each read of the property and not kept. The control's own reads and writes go
// through _pDbsSysRep instead, which comes from the system setting repository.
ZorSettingRepository* ZorDbsSheetPLMStandardsVID::GetSettingRepository() const {
  return ZorSettingRepository::GetRepository(_sRepositoryName, 0, 1, nullptr);
}

// The index climbs the class chain: 0 is this class, and anything above is handed to the base one
// step lower, so 2 here becomes 1 there. Dropping the decrement would skip the base's own file.
ZorString ZorDbsSheetPLMStandardsVID::GetResourceFilename(int i) const {
  if (i > 0) return ZorVidCtlTweakerint::GetResourceFilename(i - 1);
  return "ZorDbsSheetPLMStandardsVID";
}

void ZorDbsSheetPLMStandardsVID::TemplateDataUpdated() {
  ZorSYP::LoadResources(this);
}

// Announces that a property has changed, so that its bound value is read again. The name is a
// plain string which the compiler cannot check: it has to match one registered in the class block
// above.
void ZorDbsSheetPLMStandardsVID::Notify(const char* iProperty) {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, iProperty, 1);
}

// ---- 2. the combo and the selection index -----------------------------------------------------

void ZorDbsSheetPLMStandardsVID::SetRepresentations(const ZorISYPCollection_var& iRepresentations) {
  // Neither compared nor announced: the template hands its collection over once.
  if (!ZOR_CHECK_PTR(iRepresentations.Get())) return;
  // Init must have read the lists by now, because the combo is filled from them at once. A call
  // before Init would produce an empty combo that stays so until an addition or a removal refills
  // it.
  _spRepresentations = iRepresentations;
  InitializeRepresentationsCombo();
}

// Rebuilds all rows: the fixed names first, then the references. The index arithmetic in the
// getter and setter of the selection, and in Action_RemovePLM, depends on this order. Nothing is
// filled before the template has handed over its collection; that case is reported.
void ZorDbsSheetPLMStandardsVID::InitializeRepresentationsCombo() {
  ZorISYPCollection* pCollection = _spRepresentations.Get();
  if (!ZOR_CHECK_PTR(pCollection)) return;
  pCollection->Clear();
  for (const ZorUnicodeString& name : _lstRepNames) {
    // The name serves as the label too, and the selection setter reads that label back as the name
    // to store. Decorating the label here would therefore change what gets stored. An empty name
    // gets a row without an image.
    ZorVidImageAndLabelData_var entry = ZorAdopt(new ZorVidImageAndLabelData(
        name.IsEmpty() ? ZorUnicodeString() : ZorUnicodeString(kFolderImage), name, name));
    pCollection->Append(entry.Get());
  }
  // Lists that no longer pair up are dropped, and the combo then holds only the fixed names.
  if (!ZOR_CHECK(_lstRepPLMNames.Size() == _lstRepPLMIDs.Size())) {
    _lstRepPLMNames.RemoveAll();
    _lstRepPLMIDs.RemoveAll();
  } else {
    for (const ZorUnicodeString& name : _lstRepPLMNames) {
      ZorVidImageAndLabelData_var entry =
          ZorAdopt(new ZorVidImageAndLabelData(kDatabaseImage, name, name));
      pCollection->Append(entry.Get());
    }
  }
  // The rows have been replaced, so the selected index must be asked for again even if the choice
  // itself is unchanged.
  Notify("SelectedRepresentationIndex");
}

// The representation stored now, not the one read at Init: a reset, a reload of the settings or
// another page may have changed it since, and a pick a lock refused left it as it was.
void ZorDbsSheetPLMStandardsVID::FollowStoredRepresentation() {
  ZorUnicodeString stored;
  // Without a repository, or when the read fails, the last known name is kept rather than being
  // overwritten with an empty one.
  if (_pDbsSysRep && SUCCEEDED(GetSysRepresentationName(stored))) _sRepName = stored;
}

// Turns the stored choice into a 0-based row, or -1 when the stored name is in neither place.
// Locate answers 1-based positions, with values above 0 meaning found. With 3 fixed names, a
// reference at position 2 gives 3 + 2 - 1 = row 4, while a fixed name at position 2 gives row 1.
// The flag decides which list is searched, because _sRepName holds an identifier in one case and a
// plain name in the other.
int ZorDbsSheetPLMStandardsVID::GetSelectedRepresentationIndex() {
  FollowStoredRepresentation();
  unsigned char isPLM = 0;
  if (FAILED(GetSysIsRepresentationPLM(isPLM))) isPLM = 0;
  if (isPLM) {
    const int k = _lstRepPLMIDs.Locate(_sRepName, 1);
    return k > 0 ? _lstRepNames.Size() + k - 1 : -1;
  }
  const int k = _lstRepNames.Locate(_sRepName, 1);
  return k > 0 ? k - 1 : -1;
}

// Stores the picked row as the current choice. A row outside the collection is ignored, and the
// write is made only if the name or the flag differs from the stored pair.
void ZorDbsSheetPLMStandardsVID::SetSelectedRepresentationIndex(int iRepresentationIndex) {
  FollowStoredRepresentation();
  unsigned char wasPLM = 0;
  if (FAILED(GetSysIsRepresentationPLM(wasPLM))) wasPLM = 0;
  // Taken after the stored name has been followed, so that both the comparison and a rollback
  // refer to what the repository holds, not to an outdated member.
  const ZorUnicodeString old = _sRepName;

  ZorISYPCollection* pCollection = _spRepresentations.Get();
  if (!ZOR_CHECK_PTR(pCollection)) return;
  // The combo's entries are 0-based, as the combo's rows are.
  if (iRepresentationIndex < 0 || iRepresentationIndex >= pCollection->GetCount()) return;
  ZorBaseUnknown_var entry = pCollection->GetAt(iRepresentationIndex);
  if (!ZOR_CHECK_PTR(entry.Get()) || !ZOR_CHECK_PTR(entry->GetIntrospectableAdapter())) return;
  ZorSYPValue label;
  entry->GetIntrospectableAdapter()->GetPropertyValue("Label", label);

  ZorUnicodeString name;
  unsigned char isPLM = 0;
  const int nbStatic = _lstRepNames.Size();
  // Rows below nbStatic are fixed names. For the others the row is shifted into the 1-based
  // identifier list: with 3 fixed names, row 4 gives j = 1 and so _lstRepPLMIDs[2].
  if (iRepresentationIndex < nbStatic) {
    name = label.ToUnicodeString();
  } else {
    const int j = iRepresentationIndex - nbStatic;
    if (j >= _lstRepPLMIDs.Size()) {
      ZorCheckFacility::Report(
          ZorCheckKind::FalseCondition,
          "(iRepresentationIndex - _lstRepNames.Size()) < _lstRepPLMIDs.Size()", __FILE__,
          __LINE__);
      return;
    }
    // The identifier is stored, never the label: two references may share a display name.
    name = _lstRepPLMIDs[j + 1];
    isPLM = 1;
  }
  // The flag is compared as well as the name, since the same text could be a fixed name and an
  // identifier. Moving between those two is a real change although the name stays equal.
  if (name != old || isPLM != wasPLM) {
    // A refused write leaves the stored choice as it was, and the combo shows it again.
    if (WriteCurrent(name, isPLM, old, wasPLM)) _sRepName = name;
    Notify("SelectedRepresentationIndex");
  }
  // Sent even when nothing was written: whether the reference can be removed depends on the
  // current name, which may have been refreshed from the repository at the top of this method.
  Notify("RemovePLMEnableFlag");
}

// Writes name and flag as one choice and answers true only if both were accepted. A refused name
// has changed nothing, so there is nothing to undo; a refused flag puts the old pair back, because
// a new name with the old flag would be searched in the wrong list.
bool ZorDbsSheetPLMStandardsVID::WriteCurrent(const ZorUnicodeString& iName, unsigned char iIsPLM,
                                              const ZorUnicodeString& iOldName,
                                              unsigned char iOldIsPLM) {
  if (FAILED(SetSysRepresentationName(iName))) return false;
  if (!Written(SetSysIsRepresentationPLM(iIsPLM))) {
    SetSysRepresentationName(iOldName);
    SetSysIsRepresentationPLM(iOldIsPLM);
    return false;
  }
  return true;
}

// Stores both lists or goes back to the old ones. Going from 2 references to 3, the names set the
// count to 3; if the identifiers are then refused, both old lists are written again, which brings
// the count back to 2. Writing only the names back would leave the identifiers in doubt.
bool ZorDbsSheetPLMStandardsVID::WriteLists(const ZorListValZorUnicodeString& iNames,
                                            const ZorListValZorUnicodeString& iIDs,
                                            const ZorListValZorUnicodeString& iOldNames,
                                            const ZorListValZorUnicodeString& iOldIDs) {
  // Names first, then identifiers: both set the shared count, which ends as the identifiers'.
  if (FAILED(SetSysRepresentationPLMList(iNames))) {
    // The count may have been written before the array was refused.
    SetSysRepresentationPLMList(iOldNames);
    return false;
  }
  if (FAILED(SetSysRepresentationPLMIDList(iIDs))) {
    SetSysRepresentationPLMList(iOldNames);
    SetSysRepresentationPLMIDList(iOldIDs);
    return false;
  }
  return true;
}

// Removal is possible only while the current name is one of the stored identifiers and the lock
// flag is exactly 1; any other value, even a nonzero one, disables it.
unsigned char ZorDbsSheetPLMStandardsVID::GetRemovePLMEnableFlag() const {
  return _bRemovePLMLockAssocEnable == 1 && _lstRepPLMIDs.Locate(_sRepName, 1) > 0;
}

void ZorDbsSheetPLMStandardsVID::SetRemovePLMLockAssocEnableFlag(unsigned char iFlag) {
  // Stored only: the Remove button reads it through RemovePLMEnableFlag when that changes.
  _bRemovePLMLockAssocEnable = iFlag;
}

// ---- 3. adding references ---------------------------------------------------------------------

void ZorDbsSheetPLMStandardsVID::Action_AddPLM(ZorBaseUnknown*, ZorSYPEventArgs*) {
  // The member can hold a chooser that is not running, for instance after one of the early returns
  // further down. Such a leftover is released here before a new one is created; otherwise its
  // reference would be lost.
  if (_pPLMObjectChooser) {
    // One chooser at a time: a running one is already on screen.
    if (_pPLMObjectChooser->IsRunning()) return;
    _pPLMObjectChooser->Release();
    _pPLMObjectChooser = nullptr;
  }
  // A host without a window has no frame: the chooser then opens without a parent window.
  ZorApplicationFrame* pFrame = ZorApplicationFrame::GetApplicationFrame();
  // The factory comes back with a reference that this method owns, so it is released right after
  // its single use, before the result is checked.
  ZorIPLMChooserFactory* pFactory = nullptr;
  ZorPLMUIBasicServices::GetPLMChooserFactory(pFactory);
  if (!ZOR_CHECK_PTR(pFactory)) return;
  pFactory->CreatePLMChooser(pFrame ? pFrame->GetMainWindow() : nullptr,
                             "ZorDbsSettingPLMRepresentationChooser", _pPLMObjectChooser);
  pFactory->Release();
  if (!ZOR_CHECK_PTR(_pPLMObjectChooser)) return;

  ZorListValZorString typeNames;
  ZorListValZorListValZorUnicodeString attributes;
  if (!ZOR_CHECK(SUCCEEDED(GetTemplateKnowledgeTypes(typeNames, attributes)))) return;
  ZorListVal<ZorIType_var> types;
  for (const ZorString& typeName : typeNames) {
    ZorIType_var type;
    ZorCkeTypeProtectedServices::RetrieveKnowledgeType(typeName, type);
    types.Append(type);  // a type not found is appended empty and matches nothing
  }
  if (!ZOR_CHECK(SUCCEEDED(_pPLMObjectChooser->SetObjectScopeFromType(types)))) return;

  // The literals environment is prepared before the factory for the filter parameters is
  // requested.
  ZorCkeGlobalFunctions::InitializeLiteralsEnvironment();
  ZorICkeParmFactory* pParmFactory = ZorCkeGlobalFunctions::GetVolatileFactory();
  if (!ZOR_CHECK_PTR(pParmFactory)) return;
  const int iNbAttr = attributes.Size();
  ZorListVal<ZorICkeParm*> lAttributes;
  // Each filter is a pair of attribute name and value. An entry of another size, or one whose
  // parameter cannot be created, is skipped here and caught by the count check after the loop.
  for (const ZorListValZorUnicodeString& entry : attributes) {
    if (entry.Size() != 2) continue;
    ZorICkeParm_var parm = pParmFactory->CreateString(entry[1].ToZorString(), entry[2]);
    if (!parm) continue;
    parm->SetUserAccess(1);
    // The list holds raw pointers, so Detach passes the reference to it, and from here on each way
    // out has to go through releaseAll.
    lAttributes.Append(parm.Detach());
  }
  auto releaseAll = [&lAttributes]() {
    for (ZorICkeParm* parm : lAttributes) parm->Release();
    lAttributes.RemoveAll();
  };
  // With 2 filters and only 1 parameter made, the counts differ and the chooser is not opened: a
  // missing filter would offer objects that the descriptor means to exclude.
  if (!ZOR_CHECK(iNbAttr == lAttributes.Size())) {
    releaseAll();
    return;
  }
  if (iNbAttr > 0) {
    // The parameters are released before the result is tested, so that success and failure both
    // give the references back.
    const HRESULT hr = _pPLMObjectChooser->SetAttributesScope(lAttributes);
    releaseAll();
    if (!ZOR_CHECK(SUCCEEDED(hr))) return;
  }

  ZorOskNavOpenParameters navParameters;
  navParameters.SetMode(0x2000000);
  _pPLMObjectChooser->SetNavigationParameters(navParameters, 0x400092);
  ZorListVal<int> modes = {0, 1};
  int currentMode = 0;
  _pPLMObjectChooser->SetSelectionModes(modes, currentMode);

  // The notifications are attached to the chooser's own command, so without one neither acceptance
  // nor cancellation could reach this control, and the chooser is not started.
  ZorCommand* pCommand = nullptr;
  _pPLMObjectChooser->GetCommand(pCommand);
  if (!ZOR_CHECK_PTR(pCommand)) return;
  pCommand->SetFather(AsCommand());
  ZorPLMChooserCommand::AddAnalyseNotificationCB(
      this, pCommand, _pPLMObjectChooser->GetOKNotification(),
      [this](ZorCommand* c, ZorNotification* n, void* d) { PLMChooserOK(c, n, d); }, nullptr);
  ZorPLMChooserCommand::AddAnalyseNotificationCB(
      this, pCommand, _pPLMObjectChooser->GetCancelNotification(),
      [this](ZorCommand* c, ZorNotification* n, void* d) { PLMChooserCancel(c, n, d); }, nullptr);
  // The rows show what acceptance would refuse, asked anew each time they are shown.
  ZorWeakRef<ZorDbsSheetPLMStandardsVID> weak(this);
  // An empty answer means the row is not refused. That is the case when the control no longer
  // exists, when the policy asks for no release, or when V_maturity reads RELEASED. With the
  // policy on, a record lacking the attribute is refused. The weak reference keeps the stored
  // function from prolonging the control's life.
  _pPLMObjectChooser->SetRefusal([weak](const ZorPLMObjectRecord& iRecord) {
    ZorDbsSheetPLMStandardsVID_var self = weak.Lock();
    std::string maturity;
    if (!self || !self->ShouldMaturityBeInReleasedState() ||
        (iRecord.FindAttribute("V_maturity", maturity) && maturity == "RELEASED"))
      return std::string();
    return std::string("not in the RELEASED state");
  });
  // Started last, once scope, filters, callbacks and refusal are in place.
  _pPLMObjectChooser->SetRunMode(ZorPLMObjectChooser::RunModeStart);
}

// The member is cleared before the chooser is told to end, so a notification raised meanwhile
// finds no chooser and stops at the check of the two callbacks. Callers must have made sure that
// the member is not null.
void ZorDbsSheetPLMStandardsVID::EndChooser() {
  ZorPLMObjectChooser* pChooser = _pPLMObjectChooser;
  _pPLMObjectChooser = nullptr;
  pChooser->SetRunMode(ZorPLMObjectChooser::RunModeEnd);
  pChooser->Release();
}

// Turns the accepted objects into references, makes the first new one the current choice, and
// stores the result. Objects are handled one by one: an unsuitable one is skipped, with or without
// a warning, and the others still go in. The chooser is ended whatever the outcome, even if
// nothing was added.
void ZorDbsSheetPLMStandardsVID::PLMChooserOK(ZorCommand*, ZorNotification*, void*) {
  if (!ZOR_CHECK_PTR(_pPLMObjectChooser)) return;
  ZorListVal<ZorBaseUnknown*> picked;
  _pPLMObjectChooser->GetSelectedObjects(picked);

  // Copies to return to: the loop changes the members directly, before it is known whether the
  // repository accepts the change.
  const ZorListValZorUnicodeString oldNames = _lstRepPLMNames;
  const ZorListValZorUnicodeString oldIDs = _lstRepPLMIDs;
  const ZorUnicodeString oldName = _sRepName;
  int nbAppended = 0;
  for (ZorBaseUnknown* pRaw : picked) {
    // The smart pointer takes its own hold before the list's reference is released; in the reverse
    // order the object could be gone before it is used.
    ZorBaseUnknown_var object(pRaw);
    if (pRaw) pRaw->Release();  // the list's reference
    if (!object) continue;

    ZorIPLMComponent* pComponentRaw = nullptr;
    object->QueryInterface("ZorIPLMComponent", reinterpret_cast<void**>(&pComponentRaw));
    ZorIPLMComponent_var spComponent = ZorAdopt(pComponentRaw);
    if (!ZOR_CHECK_PTR(spComponent.Get())) continue;
    ZorIAlias* pAliasRaw = nullptr;
    object->QueryInterface("ZorIAlias", reinterpret_cast<void**>(&pAliasRaw));
    ZorIAlias_var spAlias = ZorAdopt(pAliasRaw);
    if (!ZOR_CHECK_PTR(spAlias.Get())) continue;

    ZorIAdpPLMIdentificator* pIdentificator = nullptr;
    spComponent->GetAdpID(pIdentificator);
    ZorIAdpPLMIdentificator_var spIdentificator = ZorAdopt(pIdentificator);
    ZorAdpComponentQuery query(nullptr);
    ZorAdpComponentUniqueKey key;
    // A reference is stored as text and must lead back to one object, so an object without a
    // guaranteed unique key is turned down with a warning.
    if (FAILED(query.GetUniqueKey(spIdentificator, key, nullptr)) ||
        FAILED(key.UnicityGuarantee())) {
      const ZorUnicodeString text =
          ZorMsgCatalog::BuildMessage(kCatalog, "InvalidSelectionMsg", nullptr, 0, "");
      const ZorUnicodeString title =
          ZorMsgCatalog::BuildMessage(kCatalog, "InvalidSelectionTitle", nullptr, 0, "");
      ShowInvalidSelectionWarningMsg(title, text);
      continue;
    }
    // The maturity gate runs before the duplicate test: a stored but unreleased object is
    // refused with its warning, not skipped in silence.
    if (ShouldMaturityBeInReleasedState() && !IsRepMaturityReleased(spComponent)) {
      ShowInvalidMaturityWarningMsg();
      continue;
    }
    ZorUnicodeString identifier;
    key.AsString(identifier);

    // The physical identifier in hexadecimal is used only for the duplicate test, as a stored
    // entry may have that form instead of the key's. Any failure on the way leaves it empty, and
    // the test then rests on the key alone.
    ZorUnicodeString hexa;
    ZorPLMID plmId;
    if (SUCCEEDED(ZorPLMID::GetPLMIDFromAdpIdentificator(spIdentificator, plmId))) {
      int isSimple = 0;
      ZorPLMID_Simple simple;
      ZorPLMID_Any any;
      if (SUCCEEDED(plmId.IsSimple(isSimple, simple)) && isSimple &&
          SUCCEEDED(simple.GetPhysicalId(any))) {
        ZorDbBinary raw;
        if (SUCCEEDED(any.GetZorUuid(raw))) hexa = raw.GetHexaValue();
      }
    }
    spIdentificator = nullptr;

    // An empty physical identifier would match a stored empty entry; it is no identifier.
    const bool known = _lstRepPLMIDs.Locate(identifier, 1) > 0 ||
                       (!hexa.IsEmpty() && _lstRepPLMIDs.Locate(hexa, 1) > 0);
    // The test runs against the lists as they grow, so a repeat within one selection is caught
    // too. With A and B stored, picking B, C, C, D appends C and D and makes C current. Picking
    // only known objects changes neither the lists nor the choice.
    if (known) continue;
    _lstRepPLMNames.Append(spAlias->GetAlias());
    _lstRepPLMIDs.Append(identifier);
    if (++nbAppended == 1) _sRepName = identifier;
  }

  // Lists go first and the choice second, so that the stored choice does not name a reference that
  // is not stored yet.
  if (nbAppended > 0) {
    unsigned char wasPLM = 0;
    if (FAILED(GetSysIsRepresentationPLM(wasPLM))) wasPLM = 0;
    if (!WriteLists(_lstRepPLMNames, _lstRepPLMIDs, oldNames, oldIDs)) {
      // Nothing of this acceptance is stored, so nothing of it is shown.
      _lstRepPLMNames = oldNames;
      _lstRepPLMIDs = oldIDs;
      _sRepName = oldName;
    } else if (!WriteCurrent(_sRepName, 1, oldName, wasPLM)) {
      // The references are stored; the current choice stays the stored one.
      _sRepName = oldName;
    }
    InitializeRepresentationsCombo();
    Notify("RemovePLMEnableFlag");
  }
  EndChooser();
}

void ZorDbsSheetPLMStandardsVID::PLMChooserCancel(ZorCommand*, ZorNotification*, void*) {
  if (!ZOR_CHECK_PTR(_pPLMObjectChooser)) return;
  EndChooser();
}

// Answers 0 whenever the state cannot be read, so a component without an instance interface or
// without the attribute counts as not released. The value object comes with a reference, which is
// given back after its text is taken.
unsigned char ZorDbsSheetPLMStandardsVID::IsRepMaturityReleased(
    const ZorVar<ZorIPLMComponent>& iComponent) {
  if (!iComponent) return 0;
  ZorIInstance* pInstanceRaw = nullptr;
  iComponent->QueryInterface("ZorIInstance", reinterpret_cast<void**>(&pInstanceRaw));
  ZorIInstance_var spInstance = ZorAdopt(pInstanceRaw);
  if (!ZOR_CHECK_PTR(spInstance.Get())) return 0;
  ZorIValue* pValue = spInstance->GetValue("V_maturity");
  if (!ZOR_CHECK_PTR(pValue)) return 0;
  const ZorUnicodeString maturity = pValue->Show();
  pValue->Release();
  // Compare is tested against 2, not 0 as with strcmp; shortening this to a plain truth test would
  // change its meaning.
  return maturity.Compare("RELEASED") == 2;
}

void ZorDbsSheetPLMStandardsVID::ShowInvalidSelectionWarningMsg(const ZorUnicodeString& iTitle,
                                                                const ZorUnicodeString& iText) {
  // The box ends itself when closed; the control keeps no reference to it.
  ZorVidFraMessageBox* pBox =
      new ZorVidFraMessageBox(AsCommand(), "ZorDbsInvalidSelectionWarningMsgBox");
  pBox->SetStandardButtons(ZorVidFraDialog::ButtonClose);
  pBox->SetEscapeButton(ZorVidFraDialog::ButtonClose);
  pBox->SetCompact(0);
  pBox->SetAutoClose(1);
  pBox->SetVisible(1);
  pBox->SetModal(1);
  pBox->SetActionIcon(ZorVidFraMessageBox::IconWarning);
  pBox->SetTitle(iTitle);
  pBox->SetInformativeText(iText);
}

// ---- 4. removing a reference ------------------------------------------------------------------

void ZorDbsSheetPLMStandardsVID::Action_RemovePLM(ZorBaseUnknown*, ZorSYPEventArgs*) {
  const int idx = _lstRepPLMIDs.Locate(_sRepName, 1);
  if (idx <= 0) {
    ZorCheckFacility::Report(ZorCheckKind::FalseCondition, "idx>0", __FILE__, __LINE__);
    return;
  }
  // Work is done on copies, and the members change only after both writes have succeeded. The same
  // position is removed from both lists to keep the pairs intact.
  ZorListValZorUnicodeString names = _lstRepPLMNames;
  ZorListValZorUnicodeString ids = _lstRepPLMIDs;
  names.RemovePosition(idx);
  ids.RemovePosition(idx);

  // The entry chosen after the removal: the default one, or no choice when the default lies
  // beyond the entries, so that the removed reference never stays the current one.
  ZorUnicodeString newName;
  unsigned char newIsPLM = 0;
  // The default counts rows of the combo as it will be after the removal. With 3 fixed names,
  // default 3 and identifiers A and B, removing A leaves B at that row, so B becomes current. If A
  // was the only one, the row no longer exists and the choice becomes empty with the flag at 0.
  const int defaultIndex = GetDefaultIndex();
  const int nbStatic = _lstRepNames.Size();
  if (defaultIndex >= 0 && defaultIndex < nbStatic) {
    newName = _lstRepNames[defaultIndex + 1];
  } else if (defaultIndex >= nbStatic && defaultIndex - nbStatic < ids.Size()) {
    newName = ids[defaultIndex - nbStatic + 1];
    newIsPLM = 1;
  }

  unsigned char wasPLM = 0;
  if (FAILED(GetSysIsRepresentationPLM(wasPLM))) wasPLM = 0;
  // The current choice is written first: a locked choice refuses the removal before any list
  // changes.
  if (!WriteCurrent(newName, newIsPLM, _sRepName, wasPLM)) return;
  // The choice already points to the new entry here, so a refused list write must also put the
  // removed reference back as the current one.
  if (!WriteLists(names, ids, _lstRepPLMNames, _lstRepPLMIDs)) {
    WriteCurrent(_sRepName, wasPLM, newName, newIsPLM);
    return;
  }
  _lstRepPLMNames = names;
  _lstRepPLMIDs = ids;
  _sRepName = newName;
  InitializeRepresentationsCombo();
  Notify("RemovePLMEnableFlag");
}

// ---- 5. what the descriptor says, and the inert defaults of the accessors --------------------

int ZorDbsSheetPLMStandardsVID::GetDefaultIndex() {
  return _pDescriptor ? _pDescriptor->defaultIndex : 0;
}

// Fills the rows that precede the references. For a descriptor that does not ask for drafting
// standards this is a single empty name, so the references start at row 1. Without a descriptor
// the list is left as it was.
void ZorDbsSheetPLMStandardsVID::GetStaticListOfTypedFolder(ZorListValZorUnicodeString& oList) {
  if (!_pDescriptor) return;
  if (_pDescriptor->staticNames == ZorDbsPLMChooserDescriptor::StaticNames::DraftingStandards) {
    GetDraftingStandardNames(oList);
    return;
  }
  oList.RemoveAll();
  oList.Append("");
}

HRESULT ZorDbsSheetPLMStandardsVID::GetTemplateKnowledgeType(
    ZorString& oTypeName, ZorListValZorListValZorUnicodeString& oAttributes) {
  if (!_pDescriptor) return E_NOTIMPL;
  oTypeName = _pDescriptor->objectType;
  oAttributes.RemoveAll();
  if (!_pDescriptor->filters) return S_OK;
  // The filter array has no count; an entry with a null attribute ends it. A null array means no
  // filters at all. Each entry becomes a list of exactly two strings, the size Action_AddPLM
  // insists on.
  for (const ZorDbsPLMChooserDescriptor::Filter* f = _pDescriptor->filters; f->attribute; ++f)
    oAttributes.Append({f->attribute, f->value});
  return S_OK;
}

// Wraps the single type of the descriptor in the list form that Action_AddPLM loops over.
HRESULT ZorDbsSheetPLMStandardsVID::GetTemplateKnowledgeTypes(
    ZorListValZorString& oTypeNames, ZorListValZorListValZorUnicodeString& oAttributes) {
  ZorString typeName;
  GetTemplateKnowledgeType(typeName, oAttributes);
  oTypeNames.RemoveAll();
  oTypeNames.Append(typeName);
  return S_OK;
}

// A descriptor without a maturity catalogue has no maturity gate, and therefore no warning texts
// either. With one, the policy is asked at each call, so a changed policy takes effect while the
// chooser is open.
unsigned char ZorDbsSheetPLMStandardsVID::ShouldMaturityBeInReleasedState() {
  if (!_pDescriptor || !_pDescriptor->maturityCatalog) return 0;
  return ZorDbsPLMMaturityPolicy::MaturityMustBeReleased();
}

void ZorDbsSheetPLMStandardsVID::ShowInvalidMaturityWarningMsg() {
  if (!_pDescriptor || !_pDescriptor->maturityCatalog) return;
  ZorUnicodeString title, text;
  ZorDbsPLMMaturityPolicy::WarningTexts(_pDescriptor->maturityCatalog, title, text);
  ShowInvalidSelectionWarningMsg(title, text);
}

void ZorDbsSheetPLMStandardsVID::GetDraftingStandardNames(ZorListValZorUnicodeString& oList) {
  oList.RemoveAll();
  // The returned list belongs to the caller; the unique_ptr frees it on both ways out.
  std::unique_ptr<ZorListValZorUnicodeString> files(ZorStdServices::GetStandardFiles("drafting"));
  if (!files) return;
  for (const ZorUnicodeString& file : *files) {
    // Only these three standards are offered, with or without the extension: ISO.xml and ISO both
    // give ISO, while a name such as ISO_2.xml matches nothing. The order of the result is that of
    // the files, not of this array.
    for (const char* standard : {"ANSI-ASME", "ISO", "JIS"}) {
      if (file == standard || file == ZorUnicodeString(standard) + ".xml") {
        oList.Append(standard);
        break;
      }
    }
  }
}

// Each accessor is one typed read or write of the descriptor's key; without a descriptor it
// answers E_NOTIMPL, as the base's contract says.
namespace Accessors = ZorDbsPLMSettingAccessors;

HRESULT ZorDbsSheetPLMStandardsVID::SetSysRepresentationName(const ZorUnicodeString& iName) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::WriteName(_pDbsSysRep, _pDescriptor->nameKey, iName);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationName(ZorUnicodeString& oName) {
  // The output is set even though the call fails, so a caller that ignores the result, as Init
  // does, still reads a defined value.
  if (!_pDescriptor) {
    oName = "";
    return E_NOTIMPL;
  }
  return Accessors::ReadName(_pDbsSysRep, _pDescriptor->nameKey, oName);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationNameInfo(ZorSettingInfo& oInfo) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::Info(_pDbsSysRep, _pDescriptor->nameKey, oInfo);
}
// Passes the same count key as the identifier list does, so the two lists have to be written
// together, which is what WriteLists is for.
HRESULT ZorDbsSheetPLMStandardsVID::SetSysRepresentationPLMList(
    const ZorListValZorUnicodeString& iList) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::WriteList(_pDbsSysRep, _pDescriptor->countKey, _pDescriptor->namesKey, iList);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMList(ZorListValZorUnicodeString& oList) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::ReadList(_pDbsSysRep, _pDescriptor->countKey, _pDescriptor->namesKey, oList);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMListInfo(ZorSettingInfo& oInfo) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::Info(_pDbsSysRep, _pDescriptor->namesKey, oInfo);
}
HRESULT ZorDbsSheetPLMStandardsVID::SetSysRepresentationPLMIDList(
    const ZorListValZorUnicodeString& iList) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::WriteList(_pDbsSysRep, _pDescriptor->countKey, _pDescriptor->idsKey, iList);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMIDList(
    ZorListValZorUnicodeString& oList) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::ReadList(_pDbsSysRep, _pDescriptor->countKey, _pDescriptor->idsKey, oList);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMIDListInfo(ZorSettingInfo& oInfo) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::Info(_pDbsSysRep, _pDescriptor->idsKey, oInfo);
}
// A chooser without an IsPLM key keeps the inert setter and info: there is nothing to store.
HRESULT ZorDbsSheetPLMStandardsVID::SetSysIsRepresentationPLM(const unsigned char& iIsPLM) {
  // The E_NOTIMPL for a missing key is the answer that Written lets through.
  if (!_pDescriptor || !_pDescriptor->isPLMKey) return E_NOTIMPL;
  return Accessors::WriteFlag(_pDbsSysRep, _pDescriptor->isPLMKey, iIsPLM);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysIsRepresentationPLM(unsigned char& oIsPLM) {
  if (!_pDescriptor) {
    oIsPLM = 0;
    return E_NOTIMPL;
  }
  // Without a key the choice is always a reference, so nothing is read.
  if (!_pDescriptor->isPLMKey) {
    // The selection getter consequently searches the identifiers for such a chooser, and not the
    // fixed names.
    oIsPLM = 1;
    return S_OK;
  }
  return Accessors::ReadFlag(_pDbsSysRep, _pDescriptor->isPLMKey, oIsPLM);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysIsRepresentationPLMInfo(ZorSettingInfo& oInfo) {
  if (!_pDescriptor || !_pDescriptor->isPLMKey) return E_NOTIMPL;
  return Accessors::Info(_pDbsSysRep, _pDescriptor->isPLMKey, oInfo);
}
HRESULT ZorDbsSheetPLMStandardsVID::SetSysRepresentationPLMAdd(const unsigned char& iFlag) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::WriteFlag(_pDbsSysRep, _pDescriptor->addKey, iFlag);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMAdd(unsigned char& oFlag) {
  if (!_pDescriptor) {
    oFlag = 0;
    return E_NOTIMPL;
  }
  return Accessors::ReadFlag(_pDbsSysRep, _pDescriptor->addKey, oFlag);
}
// Init requires this info to exist although it does not read the flag itself; the key is also
// published through RepresentationPLMAddSetting.
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMAddInfo(ZorSettingInfo& oInfo) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::Info(_pDbsSysRep, _pDescriptor->addKey, oInfo);
}
HRESULT ZorDbsSheetPLMStandardsVID::SetSysRepresentationPLMRemove(const unsigned char& iFlag) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::WriteFlag(_pDbsSysRep, _pDescriptor->removeKey, iFlag);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMRemove(unsigned char& oFlag) {
  if (!_pDescriptor) {
    oFlag = 0;
    return E_NOTIMPL;
  }
  return Accessors::ReadFlag(_pDbsSysRep, _pDescriptor->removeKey, oFlag);
}
HRESULT ZorDbsSheetPLMStandardsVID::GetSysRepresentationPLMRemoveInfo(ZorSettingInfo& oInfo) {
  if (!_pDescriptor) return E_NOTIMPL;
  return Accessors::Info(_pDbsSysRep, _pDescriptor->removeKey, oInfo);
}

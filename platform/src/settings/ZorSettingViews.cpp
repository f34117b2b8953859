// The three faces of a store. They hold no state of their own: every call goes to the store.

#include <vector>

#include "ZorSettingKeys.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSettingStore.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"

// Passes typed reads, writes, resets and saves on to a settings store, and tells whether a
// notification's text names a given key. A caller starts at one of the static lookups, which finds
// a store by kind and name and returns the view that store hands out, or null when none is found.
// Calls on the view then go through its _pStore, and the store's result comes back unchanged.
// Setting and system setting views are looked up under one kind, preferences under another. A few
// methods check for null keys or bad counts first; the others pass their arguments on as given.
ZorImplementClass(ZorSettingView, ZorBaseUnknown, "System");
ZorImplementClass(ZorSysSettingRepository, ZorSettingView, "System");
ZorImplementClass(ZorSettingRepository, ZorSettingView, "System");
ZorImplementClass(ZorSysPreferenceRepository, ZorSettingView, "System");
ZorImplementClass(ZorSettingNotif, ZorNotification, "System");

// Looks for the key with a tab on both sides, so part of a name never matches: with _text
// "Width\tHeight\t" the searched text is "\tWidth\tHeight\t", where "\tHeight\t" is found but
// "\tHeigh\t" is not.
bool ZorSettingNotif::Names(const char* iKey) const {
  // Each name is followed by a tab; a leading tab lets the first one match whole too.
  ZorUnicodeString text("\t");
  text += _text;
  ZorUnicodeString name("\t");
  name += ZorUnicodeString(iKey);
  name += ZorUnicodeString("\t");
  return text.SearchSubString(name, 0) >= 0;
}

namespace {

// Lets both ResetToAdminValues overloads hand the store the same list type, whether the keys come
// as C strings or as ZorString. The pointers are borrowed from iKeys, so the result must not
// outlive the caller's array.
template <class Key>
std::vector<const char*> KeyPointers(const Key* iKeys, int iCount) {
  std::vector<const char*> keys;
  // A negative count would turn into a huge size_t here, so callers have to rule it out first.
  keys.reserve(static_cast<size_t>(iCount));
  for (int i = 0; i < iCount; ++i) keys.push_back(iKeys[i]);
  return keys;
}

}  // namespace

// --- ZorSettingView ----------------------------------------------------------------------------

const char* ZorSettingView::GetName() const {
  // The caller gets a borrowed pointer into the name's string and must not free it.
  return _pStore->Name().c_str();
}

// The last argument is accepted but has no effect on the answer.
HRESULT ZorSettingView::GetInfo(const char* iKey, ZorSettingInfo* oInfo, int) {
  return _pStore->GetInfo(iKey, oInfo);
}

int ZorSettingView::DelAttribute(const char* iKey) {
  return _pStore->Delete(iKey);
}

HRESULT ZorSettingView::ResetToAdminValues(const char* const* iKeys, int iCount) {
  // A null array is accepted with a count of 0, and the store then gets an empty list; a negative
  // count, or a null array with a count above 0, fails before the store is asked.
  if (iCount < 0 || (iCount > 0 && !iKeys)) return E_FAIL;
  return _pStore->Reset(KeyPointers(iKeys, iCount));
}

HRESULT ZorSettingView::ResetToAdminValues(const ZorString* iKeys, int iCount) {
  if (iCount < 0 || (iCount > 0 && !iKeys)) return E_FAIL;
  return _pStore->Reset(KeyPointers(iKeys, iCount));
}

// A null key gives false without reaching the store, so false does not prove that the key exists.
bool ZorSettingView::DiffersFromAdminValue(const char* iKey) const {
  return iKey && _pStore->DiffersFromAdminValue(iKey);
}

int ZorSettingView::ReadResetValue(const char* iKey, double* oValues, int iCount) const {
  return _pStore->ReadResetValue(iKey, oValues, iCount);
}

// Saving takes neither a key nor a view: it is the store that is saved, not just what was written
// through this view. The argument is ignored.
HRESULT ZorSettingView::SaveRepository(void*) {
  return _pStore->Save();
}

std::vector<std::string> ZorSettingView::GetKeys() const {
  return _pStore->Keys();
}

bool ZorSettingView::IsValidKey(const char* iKey) {
  // The namespace has to be spelled out: a bare IsValidKey would find this method itself and
  // recurse without end.
  return iKey && zor::settings::IsValidKey(iKey);
}

// --- ZorSysSettingRepository -------------------------------------------------------------------

ZorSysSettingRepository* ZorSysSettingRepository::GetRepository(const char* iName, int) {
  ZorSettingStore* store = ZorSettingStore::Find(ZorSettingStore::Kind::Setting, iName);
  return store ? store->SysView() : nullptr;
}

// The element type of the buffer picks the store's Read overload, here and in the overloads below;
// iCount is the buffer's size in elements, not bytes.
int ZorSysSettingRepository::ReadAttr(const char* iKey, int* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSysSettingRepository::ReadAttr(const char* iKey, unsigned int* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSysSettingRepository::ReadAttr(const char* iKey, double* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSysSettingRepository::ReadAttr(const char* iKey, ZorUnicodeString* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSysSettingRepository::ReadAttr(const char* iKey, ZorString* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
// The form for a single string: the count is fixed at 1, so oValue need only point to one object.
int ZorSysSettingRepository::ReadAttr(const char* iKey, ZorUnicodeString* oValue) {
  return _pStore->Read(iKey, oValue, 1);
}

int ZorSysSettingRepository::WriteAttr(const char* iKey, const int* iValues, int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSysSettingRepository::WriteAttr(const char* iKey, const unsigned int* iValues, int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSysSettingRepository::WriteAttr(const char* iKey, const double* iValues, int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSysSettingRepository::WriteAttr(const char* iKey, const ZorUnicodeString* iValues,
                                       int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSysSettingRepository::WriteAttr(const char* iKey, const ZorString* iValues, int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSysSettingRepository::WriteAttr(const char* iKey, const ZorUnicodeString* iValue) {
  return _pStore->Write(iKey, iValue, 1);
}

// --- ZorSettingRepository ----------------------------------------------------------------------

ZorSettingRepository* ZorSettingRepository::GetRepository(const char* iName, int, int, void*) {
  ZorSettingStore* store = ZorSettingStore::Find(ZorSettingStore::Kind::Setting, iName);
  return store ? store->SettingView() : nullptr;
}

const char* ZorSettingRepository::Repository_Modified() {
  // A string literal, so the pointer stays valid for the whole run and must not be freed.
  return "Repository_Modified";
}

int ZorSettingRepository::ReadSetting(const char* iKey, unsigned int* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSettingRepository::ReadSetting(const char* iKey, ZorString* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSettingRepository::ReadSetting(const char* iKey, ZorUnicodeString* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSettingRepository::ReadSetting(const char* iKey, int* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSettingRepository::ReadSetting(const char* iKey, double* oValues, int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}

// The trailing int is dropped in each WriteSetting overload, so its value cannot change what the
// store does.
int ZorSettingRepository::WriteSetting(const char* iKey, const unsigned int* iValues, int iCount,
                                       int) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSettingRepository::WriteSetting(const char* iKey, const ZorString* iValues, int iCount,
                                       int) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSettingRepository::WriteSetting(const char* iKey, const ZorUnicodeString* iValues,
                                       int iCount, int) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSettingRepository::WriteSetting(const char* iKey, const int* iValues, int iCount, int) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSettingRepository::WriteSetting(const char* iKey, const double* iValues, int iCount, int) {
  return _pStore->Write(iKey, iValues, iCount);
}

// --- ZorSysPreferenceRepository ----------------------------------------------------------------

ZorSysPreferenceRepository* ZorSysPreferenceRepository::GetPreferenceRepository(const char* iName) {
  ZorSettingStore* store = ZorSettingStore::Find(ZorSettingStore::Kind::Preference, iName);
  return store ? store->PreferenceView() : nullptr;
}

// Preferences are read and written here as unsigned int or ZorUnicodeString; an int or double
// buffer does not convert to either pointer type.
int ZorSysPreferenceRepository::ReadPreference(const char* iKey, unsigned int* oValues,
                                               int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSysPreferenceRepository::ReadPreference(const char* iKey, ZorUnicodeString* oValues,
                                               int iCount) {
  return _pStore->Read(iKey, oValues, iCount);
}
int ZorSysPreferenceRepository::WritePreference(const char* iKey, const unsigned int* iValues,
                                                int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}
int ZorSysPreferenceRepository::WritePreference(const char* iKey, const ZorUnicodeString* iValues,
                                                int iCount) {
  return _pStore->Write(iKey, iValues, iCount);
}

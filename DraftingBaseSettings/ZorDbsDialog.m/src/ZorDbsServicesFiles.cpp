// The file and font list services of ZorDbsServices.

#include <memory>

#include "ZorDbsServices.h"
#include "ZorStdServices.h"

HRESULT ZorDbsServices::GetXmlFilesNames(const ZorUnicodeString& iFolder,
                                         unsigned char iKeepExtension,
                                         ZorListValZorUnicodeString& oNames) {
  oNames.RemoveAll();
  std::unique_ptr<ZorListValZorUnicodeString> pFiles(ZorStdServices::GetStandardFiles(iFolder));
  if (!pFiles) return E_FAIL;

  const int extensionLength = 4;  // ".xml"
  for (const ZorUnicodeString& file : *pFiles) {
    const int length = file.GetLengthInChar();
    if (length < extensionLength) continue;  // too short to carry the extension
    ZorUnicodeString extension = file.SubString(length - extensionLength, extensionLength);
    if (extension.ToLower() != ".xml") continue;
    ZorUnicodeString name = file;
    if (!iKeepExtension) {
      name.Remove(length - extensionLength);
      // A file named ".xml" alone names no standard.
      if (name.IsEmpty()) continue;
    }
    oNames.Append(name);
  }

  oNames.RemoveDuplicates();
  // Duplicates are gone, so the comparator's missing 0 cannot disorder equal names.
  oNames.QuickSort(&ZorDbsServices::CompareStdStrings);
  return S_OK;
}

int ZorDbsServices::CompareStdStrings(ZorUnicodeString* ipA, ZorUnicodeString* ipB) {
  if (!ipA || !ipB) return -1;
  return *ipB < *ipA ? 1 : -1;
}

int ZorDbsServices::SortFontNames(ZorUnicodeString* ipA, ZorUnicodeString* ipB) {
  if (!ipA || !ipB) return -1;
  if (*ipB < *ipA) return 1;
  if (*ipA < *ipB) return -1;
  return 0;
}

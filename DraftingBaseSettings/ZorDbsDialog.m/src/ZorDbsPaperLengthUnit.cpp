#include "ZorDbsPaperLengthUnit.h"

#include "ZorSettingNotif.h"
#include "ZorSysSettingRepository.h"

namespace {

// The inch is the decimal the stored files were made with, not 1/0.0254: round trips must match
// them. Millimetres first: they stand for every code outside the table.
const ZorDbsPaperLengthUnit kUnits[] = {{1, "MM", "mm", "Millimetres", 1000.0},
                                        {3, "CM", "cm", "Centimetres", 100.0},
                                        {5, "INCH", "in", "Inches", 39.370078740157}};
const int kUnitCount = static_cast<int>(sizeof kUnits / sizeof kUnits[0]);

}  // namespace

const ZorDbsPaperLengthUnit& ZorDbsPaperLengthUnit::Millimetres() {
  return kUnits[0];
}

int ZorDbsPaperLengthUnit::Count() {
  return kUnitCount;
}

const ZorDbsPaperLengthUnit& ZorDbsPaperLengthUnit::At(int iIndex) {
  return iIndex >= 0 && iIndex < kUnitCount ? kUnits[iIndex] : Millimetres();
}

const ZorDbsPaperLengthUnit& ZorDbsPaperLengthUnit::FromCode(int iCode) {
  for (const ZorDbsPaperLengthUnit& unit : kUnits)
    if (unit.code == iCode) return unit;
  return Millimetres();
}

const ZorDbsPaperLengthUnit& ZorDbsPaperLengthUnit::Read(
    ZorSysSettingRepository& iDraftingOptions) {
  // A failed read leaves the code of millimetres.
  int code = Millimetres().code;
  iDraftingOptions.ReadAttr("DrwPaperLengthUnit", &code, 1);
  return FromCode(code);
}

double ZorDbsPaperLengthUnit::PerMetre(const ZorUnicodeString& iName) {
  for (const ZorDbsPaperLengthUnit& unit : kUnits)
    if (iName == unit.name) return unit.perMetre;
  return 1.0;
}

bool ZorDbsPaperLengthUnit::ChangedBy(ZorNotification* ipNotification) {
  if (!ipNotification || !ipNotification->IsAKindOf("ZorSettingNotif")) return true;
  return static_cast<ZorSettingNotif*>(ipNotification)->Names("DrwPaperLengthUnit");
}

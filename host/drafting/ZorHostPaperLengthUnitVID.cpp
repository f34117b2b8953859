#include "ZorHostPaperLengthUnitVID.h"

#include "ZorCheck.h"
#include "ZorDbsPaperLengthUnit.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingNotif.h"
#include "ZorSettingRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidMdlStandardList.h"

ZorImplementClass(ZorHostPaperLengthUnitVID, ZorVidCtl, "ZorHostDrafting");

namespace {

ZorSysSettingRepository* DraftingOptions() {
  return ZorSysSettingRepository::GetRepository("DraftingOptions", 0);
}

}  // namespace

ZorHostPaperLengthUnitVID::ZorHostPaperLengthUnitVID() {
  SetCustomStyle("ZorHostPaperLengthUnitVID.sypstyle", "Default", "");
}

ZorHostPaperLengthUnitVID::~ZorHostPaperLengthUnitVID() {
  if (_bFollowsStore) ZorCallbackManager::Instance().RemoveAllCallbacksOf(this);
}

int ZorHostPaperLengthUnitVID::GetUnitRow() const {
  ZorSysSettingRepository* pRep = DraftingOptions();
  const ZorDbsPaperLengthUnit& unit =
      pRep ? ZorDbsPaperLengthUnit::Read(*pRep) : ZorDbsPaperLengthUnit::Millimetres();
  for (int r = 0; r < ZorDbsPaperLengthUnit::Count(); ++r)
    if (&ZorDbsPaperLengthUnit::At(r) == &unit) return r;
  return 0;
}

void ZorHostPaperLengthUnitVID::SetUnitRow(int iRow) {
  ZorSysSettingRepository* pRep = DraftingOptions();
  // Compared with the stored code, not with the row it reads as: a code outside the table reads
  // as millimetres' row, and picking that row must still store millimetres. The combo sets its
  // row as the page is built; writing the code in force then would copy the administrator's or
  // the default unit into this level's file, where it would hide their later change.
  if (ZOR_CHECK_PTR(pRep) && iRow >= 0 && iRow < ZorDbsPaperLengthUnit::Count()) {
    int code = ZorDbsPaperLengthUnit::At(iRow).code;
    int stored = 0;
    if (pRep->ReadAttr("DrwPaperLengthUnit", &stored, 1) != 1 || stored != code)
      pRep->WriteAttr("DrwPaperLengthUnit", &code, 1);
  }
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "UnitRow", 1);
}

void ZorHostPaperLengthUnitVID::TemplateDataUpdated() {
  auto* pCombo = dynamic_cast<ZorVidCtlComboBox*>(RetrieveSypNamedObject("UnitCombo"));
  if (!ZOR_CHECK_PTR(pCombo)) return;
  ZorVidMdlStandardList_var model = ZorAdopt(new ZorVidMdlStandardList);
  for (int r = 0; r < ZorDbsPaperLengthUnit::Count(); ++r) {
    const ZorDbsPaperLengthUnit& unit = ZorDbsPaperLengthUnit::At(r);
    model->Append(
        ZorSYPValue(ZorUnicodeString(std::string(unit.label) + " (" + unit.symbol + ")")));
  }
  pCombo->SetSourceModel(model);
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "UnitRow", 1);
  if (_bFollowsStore) return;
  // Changed elsewhere (a reset, Cancel's reload, another window): the chooser follows.
  ZorWeakRef<ZorHostPaperLengthUnitVID> self(this);
  ZorCallbackManager::Instance().AddCallback(
      ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr),
      ZorSettingRepository::Repository_Modified(),
      [self](const char*, ZorBaseUnknown*, ZorNotification* ipNotification, void*, ZorCallbackId) {
        ZorHostPaperLengthUnitVID* pChooser = self.Get();
        if (pChooser && ZorDbsPaperLengthUnit::ChangedBy(ipNotification))
          ZorSYPIntrospectableAdapter::DispatchModifyProperty(pChooser, "UnitRow", 1);
      },
      nullptr, this);
  _bFollowsStore = true;
}

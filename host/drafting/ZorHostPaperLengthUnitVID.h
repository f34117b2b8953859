#pragma once

// The paper length unit of the drafting options ("DrwPaperLengthUnit" of "DraftingOptions") as
// a chooser of the units every length field converts with. A pick is written at once, as the
// legend table's fields are, so those fields and the legend preview follow it at once; a pick
// the settings refuse (an administrator's lock) shows the stored unit again.
//
// Introspection: "UnitRow" ("int"): the row of the unit in force in the chooser; "SettingKey"
// (read-only ZorString), the key behind it, for the page's lock button.

#include "ZorCallbackManager.h"
#include "ZorVidCtl.h"

class ZorHostPaperLengthUnitVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorHostPaperLengthUnitVID();
  ~ZorHostPaperLengthUnitVID() override;

  // The row of the stored unit; a code outside the table reads as millimetres, as lengths do.
  int GetUnitRow() const;
  // Writes the unit of the row; an unknown row writes nothing. Announced in every case, so that
  // a chooser showing a refused pick shows the stored unit again.
  void SetUnitRow(int iRow);

  ZorString GetSettingKey() const { return "DrwPaperLengthUnit"; }

  // ZorVidCtl:
  void TemplateDataUpdated() override;

 private:
  bool _bFollowsStore = false;
};
ZorDeclareReferences(ZorHostPaperLengthUnitVID);

/*
 * Registers the variant whose inherited layout options live in "ZorPavToolsOptions", a different
 * repository name from the "DraftingOptions" one.
 */
#include "ZorPavLegendTableLayoutVID.h"

#include "ZorSYPMetaClassBuilder.h"

// Every property is inherited from the base component.
ZorImplementModuleClass(ZorPavLegendTableLayoutVID, ZorDbsLegendTableLayoutVID,
                        "DraftingBaseSettings", b) {
  b.BaseClass("ZorDbsLegendTableLayoutVID").DefaultFactory<ZorPavLegendTableLayoutVID>();
}

// The name has to be given at construction, since the base offers no setter for it.
ZorPavLegendTableLayoutVID::ZorPavLegendTableLayoutVID()
    : ZorDbsLegendTableLayoutVID("ZorPavToolsOptions") {}

ZorPavLegendTableLayoutVID::~ZorPavLegendTableLayoutVID() = default;

/*
 * Registers a legend table layout component whose inherited options are read from and written to
 * the "DraftingOptions" repository.
 */
#include "ZorDrwLegendTableLayoutVID.h"

#include "ZorSYPMetaClassBuilder.h"

// Every property is inherited from the base component.
ZorImplementModuleClass(ZorDrwLegendTableLayoutVID, ZorDbsLegendTableLayoutVID,
                        "DraftingBaseSettings", b) {
  b.BaseClass("ZorDbsLegendTableLayoutVID").DefaultFactory<ZorDrwLegendTableLayoutVID>();
}

// Without this name the base's default constructor would leave every access without a repository.
ZorDrwLegendTableLayoutVID::ZorDrwLegendTableLayoutVID()
    : ZorDbsLegendTableLayoutVID("DraftingOptions") {}

ZorDrwLegendTableLayoutVID::~ZorDrwLegendTableLayoutVID() = default;

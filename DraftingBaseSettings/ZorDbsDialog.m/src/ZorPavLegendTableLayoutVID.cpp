/*
 * Binds the shared legend table layout control to the "ZorPavToolsOptions" settings and adds no
 * behaviour here.
 */
#include "ZorPavLegendTableLayoutVID.h"

ZorImplementClass(ZorPavLegendTableLayoutVID, ZorDbsLegendTableLayoutVID, "DraftingBaseSettings");

ZorPavLegendTableLayoutVID::ZorPavLegendTableLayoutVID()
    : ZorDbsLegendTableLayoutVID("ZorPavToolsOptions") {}

ZorPavLegendTableLayoutVID::~ZorPavLegendTableLayoutVID() = default;

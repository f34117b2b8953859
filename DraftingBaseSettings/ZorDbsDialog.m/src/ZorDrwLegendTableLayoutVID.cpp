/*
 * Binds the shared legend table layout control to the "DraftingOptions" settings and adds no
 * behaviour here.
 */
#include "ZorDrwLegendTableLayoutVID.h"

ZorImplementClass(ZorDrwLegendTableLayoutVID, ZorDbsLegendTableLayoutVID, "DraftingBaseSettings");

ZorDrwLegendTableLayoutVID::ZorDrwLegendTableLayoutVID()
    : ZorDbsLegendTableLayoutVID("DraftingOptions") {}

ZorDrwLegendTableLayoutVID::~ZorDrwLegendTableLayoutVID() = default;

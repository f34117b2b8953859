#pragma once

// The maturity policy of the drafting standards choosers: a picked PLM standard must be
// released, except on a host connected to the "TST" provider, where only the environment
// variable "Zor_CheckMaturityEvenIfTST_LA" (defined, whatever its value) asks for the check.
// Both are read anew at each call, so a connection made while a page is open counts at once.

#include "ZorUnicodeString.h"

namespace ZorDbsPLMMaturityPolicy {

unsigned char MaturityMustBeReleased();
// The warning's texts, from a chooser's catalog ("ZorDftTemplateStandardsVID").
void WarningTexts(const char* iCatalog, ZorUnicodeString& oTitle, ZorUnicodeString& oText);

}  // namespace ZorDbsPLMMaturityPolicy

#pragma once

// Releases an object that is not a widget (a command, say) at the host loop's next idle point,
// where ZorVidCtl::ProcessDelayedDestructions releases widgets, so that it may ask for its own
// end from inside its handlers. The reference released is the caller's, which it hands over.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"

ZOR_EXPORT void ZorRequestDelayedRelease(ZorBaseUnknown* ipObject);

#include "ZorDelayedRelease.h"

#include "ZorVidCtl.h"

namespace {
// A widget that carries the reference to the idle point and drops it with itself.
class ZorDelayedReleaseCarrier : public ZorVidCtl {
 public:
  explicit ZorDelayedReleaseCarrier(ZorBaseUnknown* ipObject) : _spObject(ZorAdopt(ipObject)) {}

 private:
  ZorBaseUnknown_var _spObject;
};
}  // namespace

void ZorRequestDelayedRelease(ZorBaseUnknown* ipObject) {
  if (!ipObject) return;
  // The carrier has no parent: its creator's reference is the one released at the idle point.
  (new ZorDelayedReleaseCarrier(ipObject))->RequestDelayedDestruction();
}

/*
 * Finds the collection interface of an object, which is the object itself or what its
 * QueryInterface hands out; Answer creates such an interface over an owner and its slots.
 */
#include "ZorISYPCollection.h"

#include <cstring>

ZorImplementClass(ZorISYPCollection, ZorBaseUnknown, "System");
ZorImplementClass(ZorSYPCollectionFace, ZorISYPCollection, "System");

ZorVar<ZorISYPCollection> ZorISYPCollection::Of(ZorBaseUnknown* ipObject) {
  if (!ipObject) return nullptr;
  if (auto* collection = dynamic_cast<ZorISYPCollection*>(ipObject)) return collection;
  void* answer = nullptr;
  if (FAILED(ipObject->QueryInterface("ZorISYPCollection", &answer)) || !answer) return nullptr;
  // The answer already carries a reference for the caller, so it is adopted and not counted again.
  return ZorAdopt(static_cast<ZorISYPCollection*>(answer));
}

ZorSYPCollectionFace::~ZorSYPCollectionFace() = default;

HRESULT ZorSYPCollectionFace::Answer(ZorBaseUnknown* ipOwner, ZorSYPCollectionSlots* ipSlots,
                                     void** oppInterface) {
  if (!oppInterface) return E_INVALIDARG;
  *oppInterface = new ZorSYPCollectionFace(ipOwner, ipSlots);
  return S_OK;
}

#pragma once

// The collection interface: an ordered set of objects that pages and components fill and read
// through one set of slots. The index base is the implementer's (each class says which).
//
// A class implements the slots (ZorSYPCollectionSlots) and answers QueryInterface
// ("ZorISYPCollection") with a ZorSYPCollectionFace: a small object that holds the class's
// object and forwards every slot to it. Callers that hold only a ZorBaseUnknown use
// ZorISYPCollection::Of.

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorLists.h"
#include "ZorSYPConstArray.h"

// The slots, in interface order, as the implementing classes declare them.
class ZOR_EXPORT ZorSYPCollectionSlots {
 public:
  virtual ~ZorSYPCollectionSlots() = default;
  // The object at that position; null, reported, out of range. Whether positions start at 0 or 1 is
  // the collection's own, said in its header.
  virtual ZorBaseUnknown_var GetAt(int iIndex) = 0;
  // How many objects the collection holds.
  virtual int GetCount() = 0;
  // Appends each object of a list, one object, or each object of an array, in order.
  virtual void Append(const ZorListValZorBaseUnknown_var& iList) = 0;
  virtual void Append(const ZorBaseUnknown_var& iObject) = 0;
  virtual void AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) = 0;
  // Removes the object, or each object of the array.
  virtual void Remove(const ZorBaseUnknown_var& iObject) = 0;
  virtual void RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) = 0;
  // Removes every object.
  virtual void Clear() = 0;
  // 1 when the collection holds the object, else 0.
  virtual int Contains(const ZorBaseUnknown_var& iObject) = 0;
};

class ZOR_EXPORT ZorISYPCollection : public ZorBaseUnknown, public ZorSYPCollectionSlots {
  ZorDeclareClass;

 public:
  // The collection face of an object: the object itself when it is a collection, else its answer
  // to QueryInterface("ZorISYPCollection"); null when it has none (or for null).
  static ZorVar<ZorISYPCollection> Of(ZorBaseUnknown* ipObject);

  // The object whose collection this is (itself for a collection object). Not counted.
  virtual ZorBaseUnknown* GetOwner() { return this; }
};
ZorDeclareReferences(ZorISYPCollection);

// Forwards every slot to the implementing object, which it keeps alive.
class ZOR_EXPORT ZorSYPCollectionFace : public ZorISYPCollection {
  ZorDeclareClass;

 public:
  // ipSlots is ipOwner seen as its slots; both are the same object.
  ZorSYPCollectionFace(ZorBaseUnknown* ipOwner, ZorSYPCollectionSlots* ipSlots)
      : _spOwner(ipOwner), _pSlots(ipSlots) {}
  ~ZorSYPCollectionFace() override;

  // Answers a new face for "ZorISYPCollection", with one reference for the caller.
  static HRESULT Answer(ZorBaseUnknown* ipOwner, ZorSYPCollectionSlots* ipSlots,
                        void** oppInterface);

  ZorBaseUnknown* GetOwner() override { return _spOwner; }

  // ZorSYPCollectionSlots:
  ZorBaseUnknown_var GetAt(int iIndex) override { return _pSlots->GetAt(iIndex); }
  int GetCount() override { return _pSlots->GetCount(); }
  void Append(const ZorListValZorBaseUnknown_var& iList) override { _pSlots->Append(iList); }
  void Append(const ZorBaseUnknown_var& iObject) override { _pSlots->Append(iObject); }
  void AppendList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override {
    _pSlots->AppendList(iArray);
  }
  void Remove(const ZorBaseUnknown_var& iObject) override { _pSlots->Remove(iObject); }
  void RemoveList(const ZorSYPConstArray<ZorBaseUnknown_var>& iArray) override {
    _pSlots->RemoveList(iArray);
  }
  void Clear() override { _pSlots->Clear(); }
  int Contains(const ZorBaseUnknown_var& iObject) override { return _pSlots->Contains(iObject); }

 private:
  ZorBaseUnknown_var _spOwner;
  ZorSYPCollectionSlots* _pSlots;  // _spOwner itself; not owned apart from it
};

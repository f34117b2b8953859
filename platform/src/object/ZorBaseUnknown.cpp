/*
 * Gives objects a reference count, run-time class queries, weak references and event handling. An
 * object starts with one reference and deletes itself when Release brings the count to zero. Weak
 * references, handlers and the adapter share one extras block, created by the first call that
 * needs it, so a plain object carries just a null pointer. Class questions go through
 * GetMetaObject to the interned meta-class, while Dispatch climbs from an event's origin through
 * its parents and calls the matching handlers.
 */
#include "ZorBaseUnknown.h"

#include <cstring>

#include "ZorCheck.h"
#include "ZorMetaClass.h"
#include "ZorObjectExtras.h"

ZorBaseUnknown::ZorBaseUnknown() : _refCount(1), _pExtras(nullptr) {}

// The weak block can outlive the object, so it is told that the object is gone and then loses the
// object's own count, not deleted directly.
ZorBaseUnknown::~ZorBaseUnknown() {
  if (_pExtras) {
    if (_pExtras->pWeak) {
      _pExtras->pWeak->pObject = nullptr;
      _pExtras->pWeak->Drop();
    }
    delete _pExtras;
  }
}

ULONG ZorBaseUnknown::AddRef() {
  return ++_refCount;
}

ULONG ZorBaseUnknown::Release() {
  if (_refCount == 0) {
    ZOR_CHECK_FAILED("Release of an object without references");
    return 0;
  }
  // The result is kept in a local because no member may be read after delete this.
  ULONG count = --_refCount;
  if (count == 0) {
    // Weak references go null before any destructor runs, so nothing can revive the object.
    if (_pExtras && _pExtras->pWeak) _pExtras->pWeak->pObject = nullptr;
    delete this;
  }
  return count;
}

// The null base function makes this the root at which every walk up a class chain through it ends.
const ZorMetaClass* ZorBaseUnknown::MetaObject() {
  static const ZorMetaClass* meta = ZorMetaClass::Intern("ZorBaseUnknown", nullptr, "System");
  return meta;
}

const ZorMetaClass* ZorBaseUnknown::GetMetaObject() const {
  return MetaObject();
}

static const ZorMetaClassRegistrar zorMetaClassRegistrar_ZorBaseUnknown(
    &ZorBaseUnknown::MetaObject);

const char* ZorBaseUnknown::ClassName() const {
  return GetMetaObject()->ClassName();
}

int ZorBaseUnknown::IsA(const char* iClassName) const {
  return iClassName && std::strcmp(ClassName(), iClassName) == 0 ? 1 : 0;
}

int ZorBaseUnknown::IsAKindOf(const char* iClassName) const {
  return iClassName && GetMetaObject()->IsAKindOf(iClassName) ? 1 : 0;
}

// On success the caller owns the added reference and must release it. A null or unknown name gives
// E_FAIL with the output set to null.
HRESULT ZorBaseUnknown::QueryInterface(const char* iInterfaceName, void** oppInterface) {
  if (!oppInterface) return E_INVALIDARG;
  *oppInterface = nullptr;
  if (!IsAKindOf(iInterfaceName)) return E_FAIL;
  AddRef();
  *oppInterface = this;
  return S_OK;
}

ZorObjectExtras& ZorBaseUnknown::Extras() {
  if (!_pExtras) _pExtras = new ZorObjectExtras;
  return *_pExtras;
}

ZorWeakBlock* ZorBaseUnknown::WeakBlock() {
  ZorObjectExtras& extras = Extras();
  if (!extras.pWeak) extras.pWeak = new ZorWeakBlock{this, 1};  // the object's own count
  return extras.pWeak;
}

// The adapter is made once per object and kept in the extras. Tables must be built before
// IsIntrospectable is asked, since adding a property, event or handler is what sets that flag.
ZorSYPIntrospectableAdapter* ZorBaseUnknown::GetIntrospectableAdapter() {
  if (_pExtras && _pExtras->pAdapter) return _pExtras->pAdapter.get();
  // A module's builder runs when its class is first looked up by name; an object made directly
  // in C++ may come first, so the builders of its class chain run here.
  const ZorMetaClass* meta = GetMetaObject();
  meta->EnsureTablesBuilt();
  if (!meta->IsIntrospectable()) return nullptr;
  ZorObjectExtras& extras = Extras();
  if (!extras.pAdapter) extras.pAdapter = std::make_unique<ZorSYPIntrospectableAdapter>(*this);
  return extras.pAdapter.get();
}

// Tokens start at 1, so 0 can mean failure. Adding the same handler twice gives two slots with two
// tokens, and both are called.
int ZorBaseUnknown::AddHandler(ZorSYPEvent* ipEvent, const ZorSYPEventHandler& iHandler, int) {
  if (!ZOR_CHECK_PTR(ipEvent)) return 0;
  ZorObjectExtras& extras = Extras();
  int token = extras.nextHandlerToken++;
  extras.handlers.push_back({token, ipEvent, iHandler});
  return token;
}

void ZorBaseUnknown::RemoveHandler(int iToken) {
  if (!_pExtras) return;
  auto& handlers = _pExtras->handlers;
  for (auto it = handlers.begin(); it != handlers.end(); ++it) {
    if (it->token == iToken) {
      handlers.erase(it);
      return;
    }
  }
}

bool ZorBaseUnknown::HasHandlers(const ZorSYPEvent* ipEvent) const {
  if (!_pExtras) return false;
  for (const auto& slot : _pExtras->handlers)
    if (slot.pEvent == ipEvent) return true;
  return false;
}

// Returns how many handlers Invoke reported as run. With mode 1, two handlers on the origin and
// one on its parent give 3, or 1 if the first consumes the event; other modes stop after the
// starting object.
int ZorBaseUnknown::Dispatch(ZorSYPEventArgs* ipArgs) {
  if (!ZOR_CHECK_PTR(ipArgs) || !ZOR_CHECK_PTR(ipArgs->GetEvent())) return 0;
  ZorSYPEventArgs_var keepArgs(ipArgs);
  ZorSYPEvent* pEvent = ipArgs->GetEvent();
  const bool travels = pEvent->GetMode() == 1;
  int delivered = 0;
  // Each step holds the current widget, so a handler that destroys it ends the travel safely.
  ZorBaseUnknown_var current(ipArgs->GetOrigin() ? ipArgs->GetOrigin() : this);
  while (current && !ipArgs->IsConsumed()) {
    if (current->_pExtras) {
      // A copy: handlers may add or remove handlers while they run.
      std::vector<ZorSYPEventHandler> toCall;
      for (const auto& slot : current->_pExtras->handlers)
        if (slot.pEvent == pEvent) toCall.push_back(slot.handler);
      for (const ZorSYPEventHandler& handler : toCall) {
        if (handler.Invoke(current, ipArgs)) ++delivered;
        if (ipArgs->IsConsumed()) break;
      }
      // The extras are read afresh after the calls, and slots whose handler is no longer alive are
      // dropped here.
      if (current->_pExtras) {
        auto& slots = current->_pExtras->handlers;
        for (auto it = slots.begin(); it != slots.end();)
          it = it->handler.IsAlive() ? it + 1 : slots.erase(it);
      }
    }
    if (!travels) break;
    current = current->GetSYPParent();
  }
  return delivered;
}

ZorWeakRefBase::ZorWeakRefBase(ZorBaseUnknown* ip) {
  Reset(ip);
}

ZorWeakRefBase::ZorWeakRefBase(const ZorWeakRefBase& i) : _pBlock(i._pBlock) {
  if (_pBlock) _pBlock->Retain();
}

// Retaining before dropping keeps the block alive when both sides share it, as in self-assignment.
ZorWeakRefBase& ZorWeakRefBase::operator=(const ZorWeakRefBase& i) {
  if (i._pBlock) i._pBlock->Retain();
  if (_pBlock) _pBlock->Drop();
  _pBlock = i._pBlock;
  return *this;
}

ZorWeakRefBase::~ZorWeakRefBase() {
  if (_pBlock) _pBlock->Drop();
}

void ZorWeakRefBase::Reset(ZorBaseUnknown* ip) {
  ZorWeakBlock* block = ip ? ip->WeakBlock() : nullptr;
  if (block) block->Retain();
  if (_pBlock) _pBlock->Drop();
  _pBlock = block;
}

// Constructing a static registrar calls the class's meta-object function, which interns the class
// during static initialization.
ZorMetaClassRegistrar::ZorMetaClassRegistrar(const ZorMetaClass* (*iMetaObject)()) {
  if (iMetaObject) iMetaObject();
}

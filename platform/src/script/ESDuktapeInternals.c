/* The engine itself, compiled in this unit so that the accessors below can see its structures. */

// clang-format off: the engine comes first, whatever include order says.
#include "duktape.c"
// clang-format on

#include "ESDuktapeInternals.h"

/* Declared for the kernel in ESDuktapeInternals.h. */

int zor_duk_is_raising_error(duk_context* ipCtx) {
  duk_heap* heap = ((duk_hthread*)ipCtx)->heap;
  return heap->creating_error || heap->augmenting_error;
}

void zor_duk_interrupt_soon(duk_context* ipCtx) {
  duk_heap* heap = ((duk_hthread*)ipCtx)->heap;
  /* The running thread keeps the counter; the heap's copy is taken on the next switch. */
  if (heap->curr_thread) {
    heap->curr_thread->interrupt_counter = 0;
  }
}

void* zor_duk_heap_udata(duk_context* ipCtx) {
  return ((duk_hthread*)ipCtx)->heap->heap_udata;
}

void* zor_duk_native_call(duk_context* ipCtx, int* opMagic, int* opCount) {
  duk_hthread* thr = (duk_hthread*)ipCtx;
  duk_activation* act = thr->callstack_curr;
  *opMagic = 0;
  /* As duk_get_current_magic does it. */
  if (act) {
    duk_hobject* func = DUK_ACT_GET_FUNC(act);
    if (!func) {
      *opMagic = (int)DUK_LFUNC_FLAGS_GET_MAGIC(DUK_TVAL_GET_LIGHTFUNC_FLAGS(&act->tv_func));
    } else if (DUK_HOBJECT_IS_NATFUNC(func)) {
      *opMagic = (int)((duk_hnatfunc*)func)->magic;
    }
  }
  *opCount = (int)(thr->valstack_top - thr->valstack_bottom);
  return thr->heap->heap_udata;
}

int zor_duk_read_primitive(duk_context* ipCtx, duk_idx_t iIndex, struct zor_duk_primitive* op) {
  duk_hthread* thr = (duk_hthread*)ipCtx;
  /* One look at the slot: host functions read every argument through here. */
  duk_tval* tv = thr->valstack_bottom + iIndex;
  if (iIndex < 0 || tv >= thr->valstack_top) {
    return DUK_TYPE_NONE;
  }
  if (DUK_TVAL_IS_NUMBER(tv)) {
    op->number = DUK_TVAL_GET_NUMBER(tv);
    return DUK_TYPE_NUMBER;
  }
  if (DUK_TVAL_IS_STRING(tv)) {
    duk_hstring* h = DUK_TVAL_GET_STRING(tv);
    op->text = (const char*)DUK_HSTRING_GET_DATA(h);
    op->length = DUK_HSTRING_GET_BYTELEN(h);
    return DUK_TYPE_STRING;
  }
  if (DUK_TVAL_IS_BOOLEAN(tv)) {
    op->number = DUK_TVAL_GET_BOOLEAN(tv) ? 1 : 0;
    return DUK_TYPE_BOOLEAN;
  }
  return (int)duk_get_type_tval(tv);
}

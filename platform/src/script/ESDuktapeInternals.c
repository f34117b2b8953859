/* The engine itself, compiled in this unit so that the accessors below can see its structures. */

#include "duktape.c"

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

int zor_duk_read_primitive(duk_context* ipCtx, duk_idx_t iIndex, double* opNumber,
                           const char** opText, duk_size_t* opLength) {
  duk_hthread* thr = (duk_hthread*)ipCtx;
  int type = (int)duk_get_type_tval(duk_get_tval_or_unused(thr, iIndex));
  if (type == DUK_TYPE_BOOLEAN) {
    *opNumber = duk__get_boolean_raw(thr, iIndex, 0) ? 1 : 0;
  } else if (type == DUK_TYPE_NUMBER) {
    *opNumber = duk__get_number_raw(thr, iIndex, DUK_DOUBLE_NAN);
  } else if (type == DUK_TYPE_STRING) {
    duk_hstring* h = duk_get_hstring(thr, iIndex);
    *opText = h ? (const char*)DUK_HSTRING_GET_DATA(h) : NULL;
    *opLength = h ? DUK_HSTRING_GET_BYTELEN(h) : 0;
  }
  return type;
}

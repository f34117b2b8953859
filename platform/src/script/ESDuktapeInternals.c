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

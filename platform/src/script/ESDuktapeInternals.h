#pragma once

// The few looks into Duktape's insides that the kernel needs and its API does not offer. They
// read or write plain fields only, so they may be called from anywhere, the allocator included.

#include <duktape.h>
#include <stdint.h>
#include <string.h>

#if defined(__cplusplus)
extern "C" {
#endif

// True while the engine makes or augments an error: the memory for it must not be refused.
int zor_duk_is_raising_error(duk_context* ipCtx);

// Makes the interpreter call the timeout hook before its next instruction.
void zor_duk_interrupt_soon(duk_context* ipCtx);

// The heap's user data, as duk_get_memory_functions gives it, without copying the rest.
void* zor_duk_heap_udata(duk_context* ipCtx);

// What a native function needs when it starts, in one call instead of three: the heap's user
// data, the magic of the running function (0 when none runs) and the number of arguments.
void* zor_duk_native_call(duk_context* ipCtx, int* opMagic, int* opCount);

// What a primitive in a slot holds, as duk_get_boolean, duk_get_number and duk_get_lstring
// would read it: a boolean (0 or 1) or a number, or a string's bytes. The bytes are the engine's
// own and stay valid while the slot holds the string.
struct zor_duk_primitive {
  double number;
  const char* text;
  duk_size_t length;
};

// The type (DUK_TYPE_*) of the value in slot iIndex (not negative) and, for a primitive, what it
// holds, in one call; the fields that do not apply are left as they are. Never throws.
int zor_duk_read_primitive(duk_context* ipCtx, duk_idx_t iIndex, struct zor_duk_primitive* op);

// The same read inline, for the platforms where the engine lays out its value stack as below:
// 64 bits, values unpacked, strings with their bytes after them. ESDuktapeInternals.c checks
// these numbers against the engine's own structures when it compiles; elsewhere the function
// above does the reading.
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu && !defined(DUK_USE_PACKED_TVAL) && \
    !defined(DUK_USE_FASTINT) && !defined(DUK_USE_HSTRING_EXTDATA) &&      \
    !defined(DUK_USE_STRLEN16) && !defined(DUK_USE_HEAPPTR16)
#define ZOR_DUK_INLINE_SLOTS 1
enum {
  ZOR_DUK_THREAD_BOTTOM = 104,  // duk_hthread.valstack_bottom
  ZOR_DUK_THREAD_TOP = 112,     // duk_hthread.valstack_top
  ZOR_DUK_SLOT_SIZE = 16,       // sizeof(duk_tval); its tag comes first
  ZOR_DUK_SLOT_VALUE = 8,       // duk_tval.v
  ZOR_DUK_TAG_NUMBER = 0,
  ZOR_DUK_TAG_BOOLEAN = 4,
  ZOR_DUK_TAG_STRING = 8,
  ZOR_DUK_STRING_BYTELEN = 24,  // duk_hstring.blen
  ZOR_DUK_STRING_DATA = 32      // sizeof(duk_hstring)
};
#endif

static inline int zor_duk_read_slot(duk_context* ipCtx, duk_idx_t iIndex,
                                    struct zor_duk_primitive* op) {
#if defined(ZOR_DUK_INLINE_SLOTS)
  /* Copied out byte-wise: the engine's structures are not visible here. */
  const char* thr = (const char*)ipCtx;
  const char* bottom;
  const char* top;
  memcpy(&bottom, thr + ZOR_DUK_THREAD_BOTTOM, sizeof bottom);
  memcpy(&top, thr + ZOR_DUK_THREAD_TOP, sizeof top);
  if (iIndex >= 0 && iIndex < (top - bottom) / ZOR_DUK_SLOT_SIZE) {
    const char* slot = bottom + (size_t)iIndex * ZOR_DUK_SLOT_SIZE;
    unsigned int tag;
    memcpy(&tag, slot, sizeof tag);
    if (tag == ZOR_DUK_TAG_NUMBER) {
      memcpy(&op->number, slot + ZOR_DUK_SLOT_VALUE, sizeof op->number);
      return DUK_TYPE_NUMBER;
    }
    if (tag == ZOR_DUK_TAG_STRING) {
      const char* string;
      duk_uint32_t length;
      memcpy(&string, slot + ZOR_DUK_SLOT_VALUE, sizeof string);
      memcpy(&length, string + ZOR_DUK_STRING_BYTELEN, sizeof length);
      op->text = string + ZOR_DUK_STRING_DATA;
      op->length = length;
      return DUK_TYPE_STRING;
    }
  }
#endif
  return zor_duk_read_primitive(ipCtx, iIndex, op);
}

#if defined(__cplusplus)
}
#endif

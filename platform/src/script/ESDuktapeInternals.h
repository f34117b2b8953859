#pragma once

// The few looks into Duktape's insides that the kernel needs and its API does not offer. They
// read or write plain fields only, so they may be called from anywhere, the allocator included.

#include <duktape.h>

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

#if defined(__cplusplus)
}
#endif

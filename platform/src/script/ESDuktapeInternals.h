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

#if defined(__cplusplus)
}
#endif

#include "ZorGetEnv.h"

#include <stdlib.h>
#include <string.h>

const char* ZorGetEnv(const char* iName) {
  // A name holding '=' is no variable name; the C library would match it against the text
  // after a real name's '=' ("A=b" finds "b" in A=b=b).
  if (!iName || !*iName || strchr(iName, '=')) return nullptr;
  return getenv(iName);
}

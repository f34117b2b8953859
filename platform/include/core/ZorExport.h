#pragma once

// Symbols of the platform library and of loadable modules are hidden unless marked.
#define ZOR_EXPORT __attribute__((visibility("default")))

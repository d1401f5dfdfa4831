// Asking for memory before it is needed: a walk over thousands of objects, each in an allocation
// of its own and cold since the frame before, asks for the ones a few places on so that their
// waits overlap rather than come one by one.
#pragma once

#include <cstdint>

namespace ws {

// Asks for the cache lines of the bytes [from, from + bytes), without waiting for them; called with
// a constant size, it compiles to a few prefetches in a row. A prefetch reads nothing, so the bytes
// may run past the end of the object.
inline void prefetch(const void* from, std::uintptr_t bytes) {
    constexpr std::uintptr_t kLine = 64;
    const auto begin = reinterpret_cast<std::uintptr_t>(from);
    for (std::uintptr_t at = 0; at < bytes; at += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(begin + at));
    if (bytes % kLine != 0) __builtin_prefetch(reinterpret_cast<const void*>(begin + bytes - 1));
}

}  // namespace ws

#pragma once
// A Lua allocator that counts what it holds and refuses to hold more than its limit: a state at
// its limit, as the mod sandbox's is at its 32 MiB.
#include <cstddef>
#include <cstdlib>

namespace lua_heap {

struct Heap {
    std::size_t used = 0;
    std::size_t limit = static_cast<std::size_t>(-1);
};

inline void* allocate(void* user, void* block, std::size_t old_size, std::size_t new_size) {
    auto* heap = static_cast<Heap*>(user);
    const std::size_t old = block ? old_size : 0;
    if (new_size == 0) {
        std::free(block);
        heap->used -= old;
        return nullptr;
    }
    if (new_size > old && heap->used - old + new_size > heap->limit) return nullptr;
    void* grown = std::realloc(block, new_size);
    if (grown) heap->used = heap->used - old + new_size;
    return grown;
}

}  // namespace lua_heap

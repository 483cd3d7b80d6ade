#pragma once
// Allocation of the readers' arrays, asked of the meter in use (data_meter.h); failures are
// reported, never thrown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/data_meter.h"

/// An array of `count` elements of `element` bytes (at least one), cleared when `zeroed`; null
/// when out of memory or refused.
inline void* sov_data_allocate(std::uint64_t count, std::size_t element, bool zeroed = false) {
    if (count == 0) count = 1;
    if (count > SIZE_MAX / element || !sov_data_memory(count * element)) return nullptr;
    return zeroed ? std::calloc(count, element) : std::malloc(count * element);
}

template <typename T>
T* sov_data_array(std::uint64_t count, bool zeroed = false) {
    return static_cast<T*>(sov_data_allocate(count, sizeof(T), zeroed));
}

/// Makes `*array` (of `element` bytes each) hold at least `needed`, doubling its capacity from
/// `first`; false when out of memory, refused or past 2^32 elements, leaving the array as it was.
inline bool sov_data_grow(void** array, std::uint32_t* capacity, std::uint64_t needed, std::size_t element,
                          std::uint32_t first) {
    if (needed <= *capacity && *array) return true;
    std::uint64_t grown = *capacity ? *capacity : first;
    while (grown < needed) grown *= 2;
    if (grown > UINT32_MAX || grown > SIZE_MAX / element) return false;
    const std::uint64_t held = *array ? *capacity : 0;
    if (!sov_data_memory((grown - held) * element)) return false;
    void* bigger = std::realloc(*array, grown * element);
    if (!bigger) return false;
    *array = bigger;
    *capacity = static_cast<std::uint32_t>(grown);
    return true;
}

#pragma once
// Growth of the readers' output arrays; allocation failures are reported, never thrown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

/// Makes `*array` (of `element` bytes each) hold at least `needed`, doubling its capacity from
/// `first`; false when out of memory or past 2^32 elements, leaving the array as it was.
inline bool sov_data_grow(void** array, std::uint32_t* capacity, std::uint64_t needed, std::size_t element,
                          std::uint32_t first) {
    if (needed <= *capacity && *array) return true;
    std::uint64_t grown = *capacity ? *capacity : first;
    while (grown < needed) grown *= 2;
    if (grown > UINT32_MAX || grown > SIZE_MAX / element) return false;
    void* bigger = std::realloc(*array, grown * element);
    if (!bigger) return false;
    *array = bigger;
    *capacity = static_cast<std::uint32_t>(grown);
    return true;
}

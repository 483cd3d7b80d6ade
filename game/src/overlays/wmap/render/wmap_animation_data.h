#pragma once
// Animation data from the disc (sprite banks, land images): a run of bytes that starts with a
// table of signed 16-bit offsets. Every offset is checked against the data before it is followed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "overlays/wmap/wmap_land_images.h"

struct WmapAnimationData {
    const std::uint8_t* start = nullptr;
    std::size_t size = 0;

    /// The data from `data` to the end of the memory the world map knows holds it.
    static WmapAnimationData at(const std::uint8_t* data) {
        return data == nullptr ? WmapAnimationData{} : WmapAnimationData{data, wmap_bytes_left(data)};
    }
    bool holds(const std::uint8_t* at, std::size_t bytes) const {
        return start != nullptr && at >= start && at <= start + size && std::size_t(start + size - at) >= bytes;
    }
    /// Where entry `entry` of the offset table points, when `bytes` fit there; null otherwise.
    const std::uint8_t* entry(int entry, std::size_t bytes) const {
        if (start == nullptr) return nullptr;
        const std::uint8_t* slot = start + 2 * entry;
        if (!holds(slot, 2)) return nullptr;
        std::int16_t offset = 0;
        std::memcpy(&offset, slot, sizeof offset);
        const std::uint8_t* target = start + offset;
        return offset >= 0 && holds(target, bytes) ? target : nullptr;
    }
};

#pragma once
// A scene resource found by kind, with the bytes up to the end of the kept records section, so
// that tables read from a scene file never run past what was loaded.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct FieldSceneResource {
    const std::uint8_t* base = nullptr;
    std::size_t size = 0;

    bool present(void) const { return base != nullptr; }
    /// `count` bytes at `offset`, or null when they do not lie whole in the resource.
    const std::uint8_t* at(std::size_t offset, std::size_t count) const {
        return base != nullptr && offset <= size && count <= size - offset ? base + offset : nullptr;
    }
    /// The little-endian u16 at `offset`; 0 outside the resource.
    std::uint16_t u16(std::size_t offset) const {
        std::uint16_t value = 0;
        if (const std::uint8_t* p = at(offset, 2)) std::memcpy(&value, p, sizeof value);
        return value;
    }
};

/// The scene's first resource of `kind`; an absent one (after the lookup's diagnostic) has no base.
FieldSceneResource field_scene_resource(std::int32_t kind);

#pragma once
// What the map animation tests share: a definition with room for its count table, and a scene the
// engine finds through the map header for the length of a test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "overlays/field/scene/field_map_animation.h"

/// A definition with room for a count table behind it.
struct FieldTestAnimDef {
    FieldAnimDef def{};
    std::uint32_t spans[8]{};
};

inline void field_set_test_anim_def(FieldTestAnimDef& d, std::uint8_t keyframes, std::uint16_t duration,
                                    std::uint8_t kind_flags, std::uint8_t last, std::uint8_t group) {
    d.def.head = keyframes | static_cast<std::uint32_t>(duration) << 16;
    d.def.flags = kind_flags | static_cast<std::uint32_t>(last) << 8 | static_cast<std::uint32_t>(group) << 24;
}

/// A zeroed scene installed as the current one.
class FieldAnimSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(static_cast<void*>(&scene), 0, sizeof scene);
        saved_texture = sov_native_field_map_header.texture;
        sov_native_field_map_header.texture = &scene;
    }
    void TearDown() override { sov_native_field_map_header.texture = saved_texture; }

    FieldScene scene{};
    const void* saved_texture = nullptr;
};

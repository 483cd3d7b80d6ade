#pragma once
// The synthetic test image "synth": its generated unit and an image that holds a value of every
// shape.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/unit.h"
#include "support/unit_image.h"
#include "tools/unit_fixture_types.h"

extern const SovUnit sov_unit_synth;
extern const SovUnitTable sov_unit_synth_table_synth_lookup;

extern std::uint8_t g_synth_bytes[16];
extern std::uint32_t g_synth_words[4];
extern SovUnitCode g_synth_handlers[4];
extern FixtureFlagHandler g_synth_flag_handlers[4];
extern std::uint8_t* g_synth_pointers[4];
extern std::uint32_t* g_synth_pointer;
extern FixturePointerRecord g_synth_records[3];
extern FixtureSprite g_synth_sprites[2];
extern FixtureSprite g_synth_sprite;
extern FixtureVector g_synth_vector;
extern FixtureMatrix g_synth_matrix;
extern std::int32_t g_synth_long;
extern FixtureState g_synth_state_record;
extern FixturePointerRecord g_synth_grid[2][3];
extern std::uint8_t g_synth_render[128];
extern FixturePointerRecord g_synth_frames[2];
extern std::uint16_t g_synth_table[8];
extern std::uint8_t g_synth_tail[32];
extern std::uint32_t g_synth_beyond;
extern void* g_synth_beyond_array[4];

constexpr std::uint32_t k_fixture_function_a = 0x80100800u;
constexpr std::uint32_t k_fixture_function_b = 0x80100820u;
constexpr std::uint32_t k_fixture_unbuilt = 0x80100840u;
constexpr std::uint32_t k_fixture_counter = 0x80100860u;

/// The synthetic image with a value in every global (pointers into its own globals and window).
TestUnitImage fixture_image(void);
/// Empties the unit slots and loads `image` as the synthetic unit (image and window alike).
void fixture_load(TestUnitImage& image);

/// Tests that start with the synthetic image loaded and leave the slots empty.
class SynthUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        image_ = fixture_image();
        fixture_load(image_);
    }
    void TearDown() override { sov_unit_reset(); }

    std::uint32_t address(const char* name, std::uint32_t offset = 0) const { return image_.address(name, offset); }

    TestUnitImage image_ = TestUnitImage(sov_unit_synth);
};

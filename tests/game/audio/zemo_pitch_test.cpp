// Pitch of a note on an articulation: root key, both fine-tune forms, detune and octaves.
#include <gtest/gtest.h>

#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_sequencer.h"

namespace {

class ZemoPitchTest : public testing::Test {
protected:
    void SetUp() override {
        // Synthetic base pitches: 0x1000 for the root's semitone, 0x100 more per semitone above it.
        for (int i = 0; i < 12; ++i) g_zemo_pitch_table[i] = 0x1000u + 0x100u * static_cast<std::uint32_t>(i);
    }
    // The pitch table is a global that the sequencer tests fill too, so it goes back to zeros and
    // no later test can pass on these synthetic pitches.
    void TearDown() override {
        for (std::uint32_t& p : g_zemo_pitch_table) p = 0;
    }
};

TEST_F(ZemoPitchTest, Table) {
    struct Case {
        const char* what;
        std::int16_t root;
        std::uint16_t fine_tune;
        int note;
        // Detune leaves the returned pitch alone and comes back through delta: 0x10 on 0x1000
        // gives 0x1000 * 16 / 128 = 0x200, and 0xF0 gives 0x1000 * 240 / 256 - 0x1000 = -0x100.
        std::int32_t detune;
        std::uint16_t pitch;
        std::int32_t delta;
    };
    // The distance to the root splits into an octave, rounded down, and a semitone from 0 to 11.
    // Note 59 on root 60 is octave -1, semitone 11, so 0x1B00 is halved to 0xD80.
    const Case cases[] = {
        {"root key", 60, 0, 60, 0, 0x1000, 0},
        {"a semitone up", 60, 0, 61, 0, 0x1100, 0},
        {"fine tune with bit 15 multiplies by t/256", 60, 0x8000, 60, 0, 0x800, 0},
        {"fine tune below bit 15 raises by t/128", 60, 0x40, 60, 0, 0x1008, 0},
        {"detune below 128 adds d/128", 60, 0, 60, 0x10, 0x1000, 0x200},
        {"detune 128 and up subtracts", 60, 0, 60, 0xF0, 0x1000, -0x100},
        {"only the detune's low byte counts", 60, 0, 60, 0x7710, 0x1000, 0x200},
        {"one below the root is an octave down from semitone 11", 60, 0, 59, 0, 0xD80, 0},
        {"two octaves below halves twice", 60, 0, 36, 0, 0x400, 0},
        {"detune halves with the pitch", 60, 0, 48, 0x10, 0x800, 0x100},
        {"within the octave above", 60, 0, 71, 0, 0x1B00, 0},
        {"two octaves above doubles twice", 60, 0, 84, 0, 0x4000, 0},
        {"negative root key", -12, 0, 0, 0, 0x2000, 0},
        {"an octave shift past 31 takes its low five bits, as the console's shift", 0, 0, 12 * 33, 0, 0x2000, 0},
    };
    for (const Case& c : cases) {
        ZemoArticulation a{};
        a.root_key = c.root;
        a.fine_tune = c.fine_tune;
        // Starts at a value no row expects, so a delta of 0 proves that the function wrote it.
        std::int32_t delta = 12345;
        EXPECT_EQ(zemo_compute_pitch(&a, c.note, c.detune, &delta), c.pitch) << c.what;
        EXPECT_EQ(delta, c.delta) << c.what;
    }
}

}  // namespace

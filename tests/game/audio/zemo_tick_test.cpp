// One driver tick: the order of its work, the secondary song's promotion, effect stepping, the fade
// cadence and the timing record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/zemo_a_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_sequencer.h"

namespace {

using Order = std::vector<std::string>;

// tables_ is built before SetUp() and destroyed after TearDown(), so the disc's tables are back in
// place once each test ends.
class ZemoTickTest : public testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_a_test::reset_calls();
    }
    zemo_test::FakeTables tables_;
};

TEST_F(ZemoTickTest, KeyOffsThenVoicesThenSongsThenEffectsThenFades) {
    ZemoSongState& primary = g_zemo_seq_master_state;
    primary.masks.active_mask = 1u << 3;
    // The upper half, 0xFFFF, is what counts per tick, so nearly every tick passes a beat and the
    // songs and effects have work to record.
    primary.tempo = 0xFFFF0000;
    primary.key_off_mask = 1;
    primary.note_on_mask = 1;
    // Long notes keep both channels from reaching byte code, which this test does not supply.
    g_zemo_seq_channels[3].note_ticks = 100;
    g_zemo_sfx_control.active_mask = 1u << 20;
    g_zemo_sfx_control.tempo = 0xFFFF0000;
    g_sfx_channels[8].note_ticks = 100;
    // The fades are expected on the fourth tick, so three ticks go by first and the recorder is
    // emptied to leave that one tick's calls.
    for (int tick = 0; tick < 3; ++tick) zemo_irq_handler();
    EXPECT_EQ(zemo_a_test::g_calls.order.front(), "key offs");
    zemo_a_test::reset_calls();
    zemo_irq_handler();
    EXPECT_EQ(zemo_a_test::g_calls.order, (Order{"key offs", "voice updates", "song effects", "sfx effects", "fades"}));
    // The song's channels are stepped before the effects, whose bit 20 stands for
    // g_sfx_channels[8] (12 + 8).
    EXPECT_EQ(zemo_a_test::g_calls.effect_ticks, (std::vector<std::uint32_t>{1u << 3, 1u << 20}));
    EXPECT_EQ(g_zemo_irq_frame_counter, 4);
    EXPECT_GT(g_zemo_irq_timing_total, 0u);
    EXPECT_EQ(g_zemo_irq_timing_total, g_zemo_irq_timing[0] + g_zemo_irq_timing[1] + g_zemo_irq_timing[2] + g_zemo_irq_timing[3]);
}

TEST_F(ZemoTickTest, IdleDriverDoesOnlyItsBookkeeping) {
    // No masks are set, so nothing is flushed or stepped, and the first tick is not one that runs
    // the fades.
    zemo_irq_handler();
    EXPECT_TRUE(zemo_a_test::g_calls.order.empty());
}

TEST_F(ZemoTickTest, SecondarySongTakesOverAnIdlePrimary) {
    ZemoSongState& secondary = g_zemo_suspended_song;
    secondary.masks.active_mask = 1;
    secondary.song_id = 42;
    g_zemo_suspended_channels[0].note_ticks = 77;
    g_zemo_seq_channel1 = &secondary;
    g_zemo_pending_channels = g_zemo_suspended_channels;

    // The primary has no active channels here, yet a set parked_mask alone is enough to hold back
    // the promotion.
    g_zemo_seq_master_state.parked_mask = 1;
    zemo_irq_handler();
    EXPECT_EQ(g_zemo_seq_channel1, &secondary) << "a parked primary keeps its place";

    g_zemo_seq_master_state.parked_mask = 0;
    zemo_irq_handler();
    EXPECT_EQ(g_zemo_seq_channel1, nullptr);
    EXPECT_EQ(g_zemo_seq_master_state.song_id, 42);
    EXPECT_EQ(g_zemo_seq_master_state.masks.active_mask, 1u);
    // Still 77 after the tick that moved it: neither song record has a tempo, so no beat counts
    // the note down.
    EXPECT_EQ(g_zemo_seq_channels[0].note_ticks, 77);
    EXPECT_EQ(secondary.song_id, 0);
    EXPECT_EQ(secondary.masks.active_mask, 0u);
}

// Both songs are idle here. The secondary must be cleared without being copied, or song 5 would
// lose its place to an empty record.
TEST_F(ZemoTickTest, SecondarySongWithoutChannelsIsDropped) {
    g_zemo_suspended_song.song_id = 9;
    g_zemo_seq_channel1 = &g_zemo_suspended_song;
    g_zemo_seq_master_state.song_id = 5;
    zemo_irq_handler();
    EXPECT_EQ(g_zemo_seq_channel1, nullptr);
    EXPECT_EQ(g_zemo_suspended_song.song_id, 0);
    EXPECT_EQ(g_zemo_seq_master_state.song_id, 5);
}

// The secondary song is stepped as the current song, then the primary is current again.
TEST_F(ZemoTickTest, SecondarySongStepsBesideThePrimary) {
    g_zemo_seq_master_state.masks.active_mask = 1;
    g_zemo_seq_master_state.tempo = 0xFFFF0000;
    // Starting from 1, the first tick reaches 1 + 0xFFFF = 0x10000 and passes a beat at once; both
    // songs are set up this way so that a single tick steps them both.
    g_zemo_seq_master_state.tempo_acc = 1;
    g_zemo_seq_channels[0].note_ticks = 100;
    ZemoSongState& secondary = g_zemo_suspended_song;
    secondary.masks.active_mask = 2;
    secondary.tempo = 0xFFFF0000;
    secondary.tempo_acc = 1;
    g_zemo_suspended_channels[1].note_ticks = 100;
    g_zemo_seq_channel1 = &secondary;
    g_zemo_pending_channels = g_zemo_suspended_channels;
    zemo_irq_handler();
    EXPECT_EQ(zemo_a_test::g_calls.effect_ticks, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(g_zemo_suspended_channels[1].note_ticks, 99);
    EXPECT_EQ(g_zemo_seq_channel0, &g_zemo_seq_master_state);
}

// The effect tempo 0x66A8 passes a beat on the third tick from accumulator 1; paused effects wait
// unless they are system sounds.
TEST_F(ZemoTickTest, EffectChannelsStepOnTheEffectTempo) {
    g_zemo_sfx_control.tempo = 0x66A80000;
    g_zemo_sfx_control.tempo_acc = 1;
    g_zemo_sfx_control.active_mask = (1u << 12) | (1u << 13);
    g_sfx_channels[0].note_ticks = 50;
    // One gate tick is left, so the first beat ends it while the 50-tick note goes on.
    g_sfx_channels[0].gate_ticks = 1;
    g_sfx_channels[1].note_ticks = 50;
    g_sfx_channels[1].sfx_tag = ZEMO_SFX_TAG_SYSTEM;
    std::vector<int> stepped;
    for (int tick = 1; tick <= 6; ++tick) {
        // sfx_age moves only when the channel is stepped, which makes it the witness for beats.
        const int before = g_sfx_channels[0].sfx_age;
        zemo_seq_tick_sfx_channels();
        if (g_sfx_channels[0].sfx_age != before) stepped.push_back(tick);
    }
    // 1 + 3 x 0x66A8 = 0x133F9 is the first sum past 0x10000, and 1 + 5 x 0x66A8 = 0x20149 the
    // first past 0x20000.
    EXPECT_EQ(stepped, (std::vector<int>{3, 5}));
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, 1u << 12) << "the first step ended the gate";

    // Stepping on every tick takes the accumulator out of the question, so only the pause decides:
    // the plain effect stays at its 2 steps and the system sound goes from 2 to 3.
    g_zemo_driver_mode_flags = ZEMO_MODE_SFX_PAUSED | ZEMO_MODE_STEP_EVERY_TICK;
    zemo_seq_tick_sfx_channels();
    EXPECT_EQ(g_sfx_channels[0].sfx_age, 2);
    EXPECT_EQ(g_sfx_channels[1].sfx_age, 3);
}

}  // namespace

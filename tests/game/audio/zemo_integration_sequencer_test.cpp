// One-channel sequencer behaviour through the real opcode handlers, voice layer and commit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_integration_harness.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"

namespace {

namespace op = zemo_fixture::op;
using Bytes = std::vector<std::uint8_t>;

class DriverSequencerTest : public zemo_it::DriverTest {
protected:
    // The ticks (counted from 1) on which a key-on reached the sound processor.
    static std::vector<std::uint32_t> key_on_ticks(std::uint32_t ticks) {
        std::vector<std::uint32_t> out;
        const std::vector<std::vector<zemo_it::SpuWrite>> all = run_ticks(ticks);
        for (std::uint32_t t = 0; t < all.size(); ++t)
            for (const zemo_it::SpuWrite& w : all[t])
                if ((w.offset == 0x188 || w.offset == 0x18A) && w.value != 0) {
                    out.push_back(t + 1);
                    break;
                }
        return out;
    }
};

TEST_F(DriverSequencerTest, NotesKeyOnAtTheirTicksAndTheMasterTempoModifierScalesTheSteps) {
    // Tempo 0x4000: one step every fourth tick once the byte code has set it.
    const Bytes song = zemo_test::SongBuilder(3)
                           .channel(0, {op::kSetTempo, 0x00, 0x40, op::kSetArticulation, 0, 0xF0, 2, 0xF0, 16, 0xF0,
                                        16, op::kEnd})
                           .build();
    ASSERT_EQ(zemo_play_song(song.data()), 3);
    run_ticks(1);
    // Tempo 0xFFFF0000 with the accumulator at 1: the first tick already steps.
    EXPECT_EQ(g_zemo_seq_channels[0].note_ticks, 3);
    // Steps on ticks 1, 3, 4, 5 run the code at tick 5; then every fourth tick.
    EXPECT_EQ(key_on_ticks(150), (std::vector<std::uint32_t>{5, 10, 74}));

    struct Case {
        int modifier;
        std::uint32_t low, high;  ///< ticks between the 16-step notes' key-ons
    };
    // 128 halves the step (0x2000); 127 adds 127/128 (0x7F80: 16 steps in 32.25 ticks).
    for (const Case c : {Case{0, 64, 64}, Case{128, 128, 128}, Case{127, 32, 33}}) {
        sov_native_zemo_shutdown();
        SetUp();
        zemo_set_master_tempo_modifier(c.modifier);
        ASSERT_EQ(zemo_play_song(song.data()), 3);
        const std::vector<std::uint32_t> on = key_on_ticks(400);
        ASSERT_EQ(on.size(), 3u) << c.modifier;
        EXPECT_GE(on[2] - on[1], c.low) << c.modifier;
        EXPECT_LE(on[2] - on[1], c.high) << c.modifier;
    }
}

TEST_F(DriverSequencerTest, EndBytesReleaseTheChannelWhileAnEndlessLoopKeepsPlaying) {
    struct Case {
        const char* what;
        Bytes code;
        bool ends;
    };
    const Case cases[] = {
        {"0xA0", {op::kSetArticulation, 0, 0xF0, 4, op::kEnd}, true},
        {"0xFF", {op::kSetArticulation, 0, 0xF0, 4, op::kEndAlias}, true},
        {"0xCA without a stop request",
         {op::kSetArticulation, 0, op::kEnableDeferredStop, op::kLoopStart, 0xF0, 4, op::kRepeatLoop}, false},
        {"a counted loop", {op::kSetArticulation, 0, op::kLoopStart, 0xF0, 2, op::kLoopEnd, 3, op::kEnd}, true},
    };
    for (const Case& c : cases) {
        sov_native_zemo_shutdown();
        SetUp();
        const Bytes song = zemo_test::SongBuilder(4).channel(0, c.code).build();
        ASSERT_EQ(zemo_play_song(song.data()), 4) << c.what;
        const std::vector<std::uint32_t> on = key_on_ticks(200);
        EXPECT_EQ(g_zemo_seq_master_state.masks.active_mask == 0, c.ends) << c.what;
        EXPECT_EQ(g_zemo_seq_master_state.song_id == 0, c.ends) << c.what;
        EXPECT_GE(on.size(), c.ends ? 1u : 10u) << c.what;
    }
}

TEST_F(DriverSequencerTest, RunawayByteCodeIsReportedSixteenTimesAndTheChannelsEnd) {
    // Extended jump onto itself: no note is ever reached.
    zemo_test::SongBuilder builder(5);
    for (int n = 0; n < 20; ++n) builder.channel(n, {op::kExtended, op::kExtJump, 0xFE, 0xFF});
    const Bytes song = builder.build();
    g_zemo_host.runaway_reports = 0;
    ASSERT_EQ(zemo_play_song(song.data()), 5);
    ::testing::internal::CaptureStderr();
    tick(8);
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = err.find("[sov-native] ZEMO opcode step found no note"); at != std::string::npos;
         at = err.find("[sov-native] ZEMO opcode step found no note", at + 1))
        ++lines;
    EXPECT_EQ(lines, 16u) << err;
    EXPECT_EQ(g_zemo_host.runaway_reports, 20u);
    EXPECT_EQ(g_zemo_seq_master_state.masks.active_mask, 0u);
    tick(4);  // the ended channels stay ended
    EXPECT_EQ(g_zemo_host.runaway_reports, 20u);
}

}  // namespace

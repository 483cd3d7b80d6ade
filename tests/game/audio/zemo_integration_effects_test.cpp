// Effects, streamed samples and fades end to end: commands, ticks, the fade tick and the sound
// processor's address interrupt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_integration_harness.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_xa.h"
#include "ruze/spu.h"

namespace {

namespace op = zemo_fixture::op;
using Bytes = std::vector<std::uint8_t>;
using zemo_it::SpuWrite;

constexpr std::uint32_t kTag = 0x10;
constexpr std::uint32_t kChannel23 = 1u << 23;

// Writes of one register offset, in order, with the tick (from 1) each came on.
std::vector<std::pair<std::uint32_t, std::uint16_t>> writes_of(const std::vector<std::vector<SpuWrite>>& ticks,
                                                               std::uint32_t offset) {
    std::vector<std::pair<std::uint32_t, std::uint16_t>> out;
    for (std::uint32_t t = 0; t < ticks.size(); ++t)
        for (const SpuWrite& w : ticks[t])
            if (w.offset == offset) out.emplace_back(t + 1, w.value);
    return out;
}

using DriverEffectTest = zemo_it::DriverTest;

TEST_F(DriverEffectTest, ATagStopLetsADeferredStopEffectFinishItsLoopWhileOthersStopAtOnce) {
    const Bytes looping = {op::kSetArticulation, 0, op::kEnableDeferredStop, op::kLoopStart, 0xF0, 12, op::kRepeatLoop};
    const Bytes plain = {op::kSetArticulation, 0, op::kLoopStart, 0xF0, 12, op::kRepeatLoop};
    const Bytes set = zemo_test::make_effect_set({{looping, {}, 0}, {plain, {}, 0}});
    ASSERT_EQ(zemo_register_bank(set.data()), 0);
    struct Case {
        int program;
        bool deferred;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        zemo_play_sfx(c.program, kTag, 128, 127);
        run_ticks(40);
        ASSERT_EQ(g_zemo_sfx_control.active_mask, kChannel23) << c.program;
        zemo_stop_sfx(0, kTag);
        if (!c.deferred) {
            EXPECT_EQ(g_zemo_sfx_control.active_mask, 0u);
            continue;
        }
        // Still playing: the note runs out, then the endless-loop byte ends the channel.
        EXPECT_EQ(g_zemo_sfx_control.active_mask, kChannel23);
        const ZemoChannelState& channel = g_sfx_channels[11];
        std::uint16_t last_note_ticks = channel.note_ticks;
        std::uint32_t ticks = 0;
        while ((g_zemo_sfx_control.active_mask & kChannel23) != 0 && ticks < 200) {
            last_note_ticks = channel.note_ticks;
            run_ticks(1);
            ++ticks;
        }
        EXPECT_EQ(g_zemo_sfx_control.active_mask, 0u);
        EXPECT_EQ(last_note_ticks, 1) << "the channel ended before its note ran out";
        EXPECT_GT(ticks, 2u);
        // Its voice goes to release with the next batch.
        const std::vector<std::vector<SpuWrite>> next = run_ticks(1);
        EXPECT_NE(std::find(next[0].begin(), next[0].end(), SpuWrite{0x18E, 0x80}), next[0].end());
    }
}

TEST_F(DriverEffectTest, SongAndCdVolumeFadesStepOnTheFadeTicks) {
    const Bytes song = zemo_test::SongBuilder(9).channel(0, {op::kSetArticulation, 0, 0xF0, 250, op::kEnd}).build();
    ASSERT_EQ(zemo_play_song(song.data()), 9);
    run_ticks(12);
    ASSERT_EQ(g_zemo_seq_channels[0].voice, 0u);
    ASSERT_EQ(zemo_test::emulated_registers()[0], 8064);
    zemo_fade_song_volume(0, 8, 0);
    zemo_fade_cd_volume(4, 0);
    const std::vector<std::vector<SpuWrite>> ticks = run_ticks(40);

    // Song volume 127 falls by 0xFE000 per fade tick (bits 16-22: 111, 95, 79, 63, 47, 31, 15, 0);
    // the left volume is ((16255 x v) >> 7) x gain 16384 >> 15.
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> left = writes_of(ticks, 0);
    const std::uint16_t expected_left[] = {7048, 6032, 5016, 4000, 2984, 1968, 952, 0};
    ASSERT_EQ(left.size(), std::size(expected_left));
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].second, expected_left[i]) << i;
        if (i > 0) EXPECT_EQ(left[i].first - left[i - 1].first, 4u) << i;
    }
    // CD volume 0x7FFF0000 falls by 0x1FFFC000 per fade tick, written by the fade tick itself.
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> cd = writes_of(ticks, 0x1B0);
    const std::uint16_t expected_cd[] = {0x5FFF, 0x3FFF, 0x1FFF, 0};
    ASSERT_EQ(cd.size(), std::size(expected_cd));
    for (std::size_t i = 0; i < cd.size(); ++i) EXPECT_EQ(cd[i].second, expected_cd[i]) << i;
    // The song volume write follows its fade tick by one tick (the next voice flush).
    EXPECT_EQ(left[0].first, cd[0].first + 1);
}

// A mono streamed program whose 2,048-byte chunks each end with an end-and-repeat block; every
// data byte of chunk n is n + 1.
Bytes stream_program(std::uint32_t chunks) {
    Bytes program(sizeof(ZemoXaProgramHeader) + 2048 * chunks, 0);
    ZemoXaProgramHeader header{};
    header.magic = ZEMO_MAGIC;
    header.key = 0x51;
    header.sample_size = 2048 * chunks;
    header.pitch = 0x1000;
    std::memcpy(program.data(), &header, sizeof header);
    for (std::uint32_t c = 0; c < chunks; ++c)
        for (std::uint32_t b = 0; b < 128; ++b) {
            std::uint8_t* block = program.data() + sizeof header + 2048 * c + 16 * b;
            block[0] = 0x0C;
            block[1] = b == 127 ? 0x03 : 0x00;
            std::memset(block + 2, static_cast<int>(c + 1), 14);
        }
    return program;
}

bool ram_holds_chunk(std::uint32_t spu_addr, std::uint32_t chunk) {
    for (std::uint32_t b = 0; b < 128; ++b)
        if (Ruze_SpuGetRam()[spu_addr + 16 * b + 2] != chunk + 1) return false;
    return true;
}

TEST_F(DriverEffectTest, AStreamedBufferIsRefilledByTheAddressInterruptAndReleasesItsVoicesAtTheEnd) {
    const Bytes program = stream_program(5);
    zemo_play_xa_buffer(program.data(), 128, 0);
    ASSERT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 22);
    EXPECT_TRUE(ram_holds_chunk(0x1100, 0));
    EXPECT_TRUE(ram_holds_chunk(0x2100, 1));
    const std::uint32_t ticks_before = sov_native_zemo_tick_count();

    // Each half of 128 blocks plays 3,584 frames at pitch 0x1000; entering a half refills the other.
    pull(3584 + 200);
    EXPECT_TRUE(ram_holds_chunk(0x1100, 2));
    pull(3584);
    EXPECT_TRUE(ram_holds_chunk(0x2100, 3));
    pull(3584);
    EXPECT_TRUE(ram_holds_chunk(0x1100, 4));
    EXPECT_NE(g_zemo_xa_tracker.voice_mask, 0);
    pull(3 * 3584);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0) << "the pair was never released";
    EXPECT_EQ(ruze_spu().spu.voice[22].env_state == ADSR_ATTACK, false);
    EXPECT_GE(sov_native_zemo_tick_count() - ticks_before, 118u);  // 21,704 frames
}

}  // namespace

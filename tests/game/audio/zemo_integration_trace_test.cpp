// The driver's register traffic end to end: byte code through the real tick, voice layer and
// shadow commit into the emulated sound processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_integration_harness.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"
#include "ruze/spu.h"

namespace {

namespace op = zemo_fixture::op;
using zemo_it::SpuWrite;
using Trace = std::vector<SpuWrite>;

constexpr std::uint32_t kKeyOn = 0x188;
constexpr std::uint32_t kKeyOff = 0x18C;

// Slot 5: root key 60; slot 6: the same sample with a low sustain level (decay shift 0, level 0).
const ZemoArticulation kLoud{0, 0x20, 0, 60, 0x0FF3, 0x1FC6};
const ZemoArticulation kQuiet{0, 0x20, 0, 60, 0x0F00, 0x1FC6};

class DriverTraceTest : public zemo_it::DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        bank_ = zemo_test::make_bank(0x50001, 0x20000, 5, {kLoud, kQuiet}, 64);
        ASSERT_EQ(zemo_upload_bank_blocking(bank_.data(), 1), 0);
    }

    // Each tick's voice-register and key-word writes, by tick number (from 1); quiet ticks left out.
    std::map<std::uint32_t, Trace> trace_ticks(std::uint32_t ticks) {
        std::map<std::uint32_t, Trace> out;
        const std::vector<Trace> all = run_ticks(ticks);
        for (std::uint32_t t = 0; t < all.size(); ++t) {
            Trace kept;
            for (const SpuWrite& w : all[t])
                if (w.offset < 0x180 || (w.offset >= kKeyOn && w.offset <= kKeyOff + 2)) kept.push_back(w);
            if (!kept.empty()) out[t + 1] = kept;
        }
        return out;
    }

    std::vector<std::uint8_t> bank_;
};

// Every register of voice `v` as a key-on writes them: volume ((0x3FFF x 127) >> 7 = 16255, x song
// volume 127 >> 7 = 16128, x gains 16384 and 16256 >> 15), pitch, start (the primer), envelope,
// repeat (0x20020 / 8).
Trace all_registers(std::uint32_t v, std::uint16_t pitch) {
    const std::uint32_t b = 16 * v;
    return {{b + 0, 0x1F80}, {b + 2, 0x1F41}, {b + 4, pitch}, {b + 6, 0x0202}, {b + 8, 0x0FF3}, {b + 10, 0x1FC6},
            {b + 14, 0x4004}};
}

Trace pulse(std::uint32_t offset, std::uint16_t value) { return {{offset, value}, {offset, 0}}; }

Trace join(std::initializer_list<Trace> parts) {
    Trace t;
    for (const Trace& p : parts) t.insert(t.end(), p.begin(), p.end());
    return t;
}

TEST_F(DriverTraceTest, ThreeNotesWithASlideAndAPitchLfoCommitTheHandComputedRegisterTrace) {
    const std::vector<std::uint8_t> song = zemo_test::SongBuilder(7)
                                               .channel(0, {op::kSetTempo, 0x00, 0x80,  // steps on every other tick
                                                            op::kSetArticulation, 5, op::kSetOctave, 5,
                                                            op::kStartPitchLfo, 2, 4, 0,  // delay 2, period 4, square
                                                            op::kSetPitchLfoDepth, 0x40,
                                                            0xF0, 8,                      // key 60, 8 steps
                                                            op::kSetPitchSlide, 4, 2,     // next note slides up 2
                                                            0xF4, 8,                      // key 64 -> 66
                                                            0xF7, 6,                      // key 67
                                                            op::kEnd})
                                               .build();
    ASSERT_EQ(zemo_play_song(song.data()), 7);

    // Pitches: 4096 at the root; the square LFO adds (+-0x4000 x depth) >> 16, doubled when
    // positive, with depth 64 x (pitch x 15 >> 8) >> 7 (120, 151, 179 for the three notes); the
    // slide adds 158 per step over 4 steps (from 5161 to 5793).
    const std::map<std::uint32_t, Trace> expected = {
        {1, join({pulse(kKeyOff, 0xFFFF), pulse(kKeyOff + 2, 0x00FF)})},  // the song start keys off every voice
        {6, join({all_registers(0, 0x1000), pulse(kKeyOn, 0x0001)})},     // note 1 on voice 0
        {7, {{4, 0x103C}}},   // 4096 + 60
        {11, {{4, 0x0FE2}}},  // 4096 - 30
        {15, {{4, 0x103C}}},
        {19, {{4, 0x0FE2}}},
        // Note 2 retriggers: the old voice keys off, voice 0 still sounds, so voice 1 starts.
        {21, join({all_registers(1, 0x14C7), pulse(kKeyOff, 0x0001), pulse(kKeyOn, 0x0002)})},  // 5161 + 158
        {23, {{0x14, 0x15AF}}},  // 5161 + 316 + 74
        {25, {{0x14, 0x164D}}},  // + 474 + 74
        {27, {{0x14, 0x167B}}},  // + 632 - 38
        {31, {{0x14, 0x16EB}}},  // + 632 + 74
        {35, {{0x14, 0x167B}}},
        // Note 3 takes voice 0 again (released to level 0); only its changed pitch is written.
        {37, join({{{4, 0x17F9}}, pulse(kKeyOff, 0x0002), pulse(kKeyOn, 0x0001)})},  // 6137
        {39, {{4, 0x1851}}},  // 6137 + 88
        {43, {{4, 0x17CC}}},  // 6137 - 45
        {47, {{4, 0x1851}}},
        {49, pulse(kKeyOff, 0x0001)},  // the end keys the last voice off
    };
    const std::map<std::uint32_t, Trace> trace = trace_ticks(60);
    EXPECT_EQ(trace.size(), expected.size());
    for (const auto& [tick, writes] : expected) {
        const auto it = trace.find(tick);
        ASSERT_NE(it, trace.end()) << "no writes on tick " << tick;
        EXPECT_EQ(it->second, writes) << "tick " << tick;
    }
    for (const auto& [tick, writes] : trace) EXPECT_TRUE(expected.count(tick)) << "unexpected writes on tick " << tick;
    EXPECT_EQ(g_zemo_seq_master_state.masks.active_mask, 0u);
}

TEST_F(DriverTraceTest, AStolenVoiceIsKeyedOffBeforeTheNewNoteKeysItOn) {
    // Voices from 22 up only: channels 0 and 1 take 22 and 23; when channel 0's note ends, channel
    // 2's note needs a voice and steals the quieter 22 in the same tick as 22's key-off.
    const std::vector<std::uint8_t> song = zemo_test::SongBuilder(8)
                                               .channel(0, {op::kAllocateReserved, 22, op::kSetArticulation, 6,
                                                            op::kSetOctave, 5, 0xF0, 30, 0xFD, 60, op::kEnd})
                                               .channel(1, {op::kSetArticulation, 5, op::kSetOctave, 5, 0xF0, 90, op::kEnd})
                                               .channel(2, {op::kSetArticulation, 5, op::kSetOctave, 5, 0xFD, 30, 0xF2,
                                                            20, op::kEnd})
                                               .build();
    ASSERT_EQ(zemo_play_song(song.data()), 8);
    std::uint32_t steal_tick = 0;
    Trace steal;
    for (const auto& [tick, writes] : trace_ticks(90)) {
        for (const SpuWrite& w : writes)
            if (w.offset == kKeyOn + 2 && w.value == 0x40 && tick > 10) steal_tick = tick, steal = writes;
        if (steal_tick) break;
    }
    ASSERT_NE(steal_tick, 0u) << "voice 22 was never keyed on again";
    const auto key_off = std::find(steal.begin(), steal.end(), SpuWrite{kKeyOff + 2, 0x40});
    const auto key_on = std::find(steal.begin(), steal.end(), SpuWrite{kKeyOn + 2, 0x40});
    ASSERT_NE(key_off, steal.end());
    EXPECT_LT(key_off - steal.begin(), key_on - steal.begin());
    EXPECT_EQ(g_zemo_seq_channels[0].voice, ZEMO_VOICE_NONE);
    EXPECT_EQ(g_zemo_seq_channels[2].voice, 22u);
    EXPECT_EQ(g_zemo_seq_channels[1].voice, 23u);
    EXPECT_NE(g_zemo_seq_master_state.flags & ZEMO_SONG_VOICE_SHORTAGE, 0u);
    // The emulated voice was released and then restarted: it attacks, with no release pending.
    const VoiceState& voice = ruze_spu().spu.voice[22];
    EXPECT_EQ(voice.key_off_wait, 0);
    EXPECT_NE(voice.env_state, ADSR_RELEASE);
}

}  // namespace

// The stepper and note path on a one-channel synthetic song, with fixture opcode handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/audio/zemo_a_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"

namespace {

// Fixture opcodes: 0xA0 end, 0xB0 jump (s16), 0xCA endless loop, 0xE1 loop start, 0xE2 octave (u8),
// 0xE3 tie on, 0xE4 stop request; extended 3 counts itself.
int g_finished = 0;
int g_extended = 0;

void op_finish(ZemoChannelState* channel, std::uint32_t bit) {
    ++g_finished;
    if (channel->is_sfx_channel)
        g_zemo_sfx_control.active_mask &= ~bit;
    else
        g_zemo_seq_channel0->masks.active_mask &= ~bit;
}
void op_jump(ZemoChannelState* channel, std::uint32_t) {
    std::int16_t offset;
    std::memcpy(&offset, channel->seq_cursor, 2);
    channel->seq_cursor += offset;
}
void op_repeat(ZemoChannelState* channel, std::uint32_t) { channel->seq_cursor = channel->loop_cursor[channel->loop_depth]; }
void op_loop_start(ZemoChannelState* channel, std::uint32_t) { channel->loop_cursor[channel->loop_depth] = channel->seq_cursor; }
void op_octave(ZemoChannelState* channel, std::uint32_t) { channel->octave = *channel->seq_cursor++; }
void op_tie(ZemoChannelState* channel, std::uint32_t) { channel->note_flags = ZEMO_NOTE_TIE_ENABLED; }
void op_extended(ZemoChannelState*, std::uint32_t) { ++g_extended; }

constexpr std::uint16_t k_durations[11] = {96, 48, 24, 12, 6, 3, 64, 32, 16, 8, 4};

// Note byte of class `pitch_class` with length index `length`.
constexpr std::uint8_t note(int pitch_class, int length) { return static_cast<std::uint8_t>(pitch_class * 11 + length); }

class ZemoSequencerTest : public testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_a_test::reset_calls();
        g_finished = g_extended = 0;
        g_zemo_host.runaway_reports = 0;
        tables_.opcode(0xA0, op_finish, 0);
        tables_.opcode(0xB0, op_jump, 3);
        tables_.opcode(0xCA, op_repeat, 0);
        tables_.opcode(0xE1, op_loop_start, 1);
        tables_.opcode(0xE2, op_octave, 2);
        tables_.opcode(0xE3, op_tie, 1);
        tables_.opcode_ext(3, op_extended, 1);
        std::memcpy(g_zemo_note_duration_table, k_durations, sizeof k_durations);
        for (int i = 0; i < 12; ++i) g_zemo_pitch_table[i] = 0x1000u + 0x100u * static_cast<std::uint32_t>(i);
        g_zemo_articulation_slots[0].root_key = 60;
    }
    void TearDown() override {
        std::memset(g_zemo_note_duration_table, 0, sizeof g_zemo_note_duration_table);
        std::memset(g_zemo_pitch_table, 0, sizeof g_zemo_pitch_table);
    }

    // Channel 0 of the primary song at the start of `code`, as a song start leaves it.
    ZemoChannelState* start_song_channel(const std::vector<std::uint8_t>& code) {
        code_ = code;
        ZemoSongState& song = g_zemo_seq_master_state;
        song.masks.active_mask = 1;
        song.tempo = 0xFFFF0000;
        song.tempo_acc = 1;
        ZemoChannelState* channel = &g_zemo_seq_channels[0];
        channel->seq_cursor = code_.data();
        channel->note_ticks = 4;
        channel->gate_ticks = 2;
        channel->voice = ZEMO_VOICE_NONE;
        return channel;
    }
    // Effect channel 0 (bit 12) at the start of `code`.
    ZemoChannelState* start_sfx_channel(const std::vector<std::uint8_t>& code) {
        code_ = code;
        ZemoChannelState* channel = &g_sfx_channels[0];
        channel->is_sfx_channel = 1;
        channel->seq_cursor = code_.data();
        channel->voice = 12;
        g_zemo_sfx_control.active_mask = 1u << 12;
        return channel;
    }

    zemo_test::FakeTables tables_;
    std::vector<std::uint8_t> code_;
};

TEST_F(ZemoSequencerTest, KeyOnsFallOnTheTicksTheLengthsGive) {
    // Tempo 0xFFFF from accumulator 1 steps on tick 1, skips tick 2 (0xFFFF is not past a beat), then
    // steps every tick. Length index 4 is 6 steps: notes on steps 4 and 10, a rest on 16, the end on 22.
    start_song_channel({0xE2, 5, note(0, 4), note(2, 4), note(13, 4), 0xA0});
    std::vector<int> key_on_ticks;
    std::vector<int> key_off_ticks;
    for (int tick = 1; tick <= 24; ++tick) {
        zemo_irq_handler();
        ZemoSongState& song = g_zemo_seq_master_state;
        if (song.masks.key_on_mask & 1) key_on_ticks.push_back(tick);
        if (song.key_off_mask & 1) key_off_ticks.push_back(tick);
        song.masks.key_on_mask = 0;
        song.key_off_mask = 0;
    }
    EXPECT_EQ(key_on_ticks, (std::vector<int>{5, 11}));
    // The start's gate of 2 ends on step 2; each note's gate two steps before its length (steps 8, 14
    // and the rest's own at 20); the end keys off on step 22.
    EXPECT_EQ(key_off_ticks, (std::vector<int>{3, 9, 15, 21, 23}));
    EXPECT_EQ(g_finished, 1);
    EXPECT_EQ(g_zemo_seq_master_state.masks.active_mask, 0u);
    EXPECT_EQ(g_zemo_seq_channels[0].note_key, 5 * 12 + 2);
}

// The game declares the bytes it loaded into a song buffer: byte code that runs past them reads as
// the end byte, and drum slots and key-map entries past them are not taken.
TEST_F(ZemoSequencerTest, ReadsStayInsideTheDeclaredSong) {
    ZemoChannelState* channel = start_song_channel({note(0, 0), note(1, 0), note(2, 0), note(3, 0)});
    sov_native_zemo_declare_data(code_.data(), code_.size(), 2);
    channel->extent = zemo_extent_of(code_.data());
    zemo_seq_step_opcode(channel, 1);
    zemo_seq_step_opcode(channel, 1);
    EXPECT_EQ(channel->note_key, 1);
    EXPECT_EQ(g_finished, 0);
    zemo_seq_step_opcode(channel, 1);
    EXPECT_EQ(g_finished, 1) << "the third byte lies past the loaded song";
    EXPECT_EQ(channel->note_key, 1);
    sov_native_zemo_declare_data(code_.data(), 0, 0);

    // A song head, then two drum slots, then two key ranges; the game loaded up to the second of each.
    std::vector<std::uint8_t> song(64 + 16 + 16, 0);
    const ZemoNoteArticulationSlot drums[2] = {{5, 60, 0, 0, 0, 0, 0, 0}, {6, 61, 0, 0, 0, 0, 0, 0}};
    std::memcpy(song.data() + 64, drums, sizeof drums);
    const ZemoKeyMapEntry ranges[2] = {{7, 0, 40, 0, 0, 1, 0, 0}, {8, 41, 127, 0, 0, 1, 0, 0}};
    std::memcpy(song.data() + 80, ranges, sizeof ranges);
    ZemoSongState& state = g_zemo_seq_master_state;
    state.song_data = song.data();
    state.note_table = reinterpret_cast<const ZemoNoteArticulationSlot*>(song.data() + 64);
    ZemoChannelState* drum = &g_zemo_seq_channels[1];
    zemo_channel_start_note(drum, 2, 1);
    EXPECT_EQ(drum->articulation, 6) << "the whole song loaded";
    sov_native_zemo_declare_data(song.data(), song.size(), 72);
    zemo_channel_start_note(drum, 2, 0);
    EXPECT_EQ(drum->articulation, 5);
    zemo_channel_start_note(drum, 2, 1);
    EXPECT_EQ(drum->articulation, 5) << "drum slot 1 lies past the loaded song";

    ZemoChannelState* mapped = &g_zemo_seq_channels[2];
    mapped->key_map = reinterpret_cast<const ZemoKeyMapEntry*>(song.data() + 80);
    mapped->note_key = 255;
    sov_native_zemo_declare_data(song.data(), song.size(), 88);
    zemo_bind_articulation_for_key(mapped, 50);
    EXPECT_EQ(mapped->articulation, 7) << "the second range lies past the loaded song";
    sov_native_zemo_declare_data(song.data(), song.size(), song.size());
    mapped->note_key = 255;
    zemo_bind_articulation_for_key(mapped, 50);
    EXPECT_EQ(mapped->articulation, 8);
    sov_native_zemo_declare_data(song.data(), 0, 0);
}

// A note before note byte 131 loses two ticks of gate; before a tie (132) it keeps the whole length,
// and the tie itself keys nothing on.
// A channel that ran without a note is reported with the bytes at its cursor, of its own data only.
TEST_F(ZemoSequencerTest, ARunawayReportShowsOnlyTheChannelsOwnBytes) {
    std::vector<std::uint8_t> buffer = {0xB6, 0xB7, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    sov_native_zemo_declare_data(buffer.data(), buffer.size(), 2);
    ZemoChannelState channel{};
    channel.extent = zemo_extent_of(buffer.data());
    testing::internal::CaptureStderr();
    sov_native_zemo_runaway(&channel, buffer.data(), "opcode step");
    const std::string line = testing::internal::GetCapturedStderr();
    sov_native_zemo_declare_data(buffer.data(), 0, 0);
    EXPECT_NE(line.find("bytes B6 B7 00 00"), std::string::npos) << line;
}

TEST_F(ZemoSequencerTest, TieKeepsTheGateWhereANoteCutsIt) {
    struct Case {
        std::uint8_t second;
        std::uint16_t gate;
    };
    for (const Case c : {Case{131, 10}, Case{132, 12}}) {
        zemo_test::reset_driver();
        ZemoChannelState* channel = start_song_channel({note(0, 3), c.second, 0xA0});
        channel->note_ticks = 0;
        zemo_seq_step_opcode(channel, 1);
        EXPECT_EQ(channel->note_ticks, 12) << int{c.second};
        EXPECT_EQ(channel->gate_ticks, c.gate) << int{c.second};
        g_zemo_seq_master_state.masks.key_on_mask = 0;
        channel->note_ticks = 0;
        zemo_seq_step_opcode(channel, 1);
        EXPECT_EQ(g_zemo_seq_master_state.masks.key_on_mask, c.second == 131 ? 1u : 0u) << int{c.second};
    }
}

TEST_F(ZemoSequencerTest, SizedNotesTakeTheirLengthByte) {
    ZemoChannelState* channel = start_song_channel({0xF2, 40, 0xFD, 7, 0xA0});
    channel->note_ticks = 0;
    zemo_seq_step_opcode(channel, 1);
    EXPECT_EQ(channel->note_ticks, 40);
    EXPECT_EQ(channel->note_key, 2);  // class 2 in octave 0
    EXPECT_EQ(channel->gate_ticks, 0);  // a rest follows: what the countdown left (2), less two
    channel->note_ticks = 0;
    zemo_seq_step_opcode(channel, 1);
    EXPECT_EQ(channel->note_ticks, 7);
}

TEST_F(ZemoSequencerTest, EndBytesAndExtendedOpcodes) {
    for (const std::uint8_t end : {std::uint8_t{0xA0}, std::uint8_t{0xFF}}) {
        zemo_test::reset_driver();
        g_finished = g_extended = 0;
        ZemoChannelState* channel = start_song_channel({0xFE, 3, end});
        zemo_seq_step_opcode(channel, 1);
        EXPECT_EQ(g_extended, 1) << int{end};
        EXPECT_EQ(g_finished, 1) << int{end};
        EXPECT_EQ(g_zemo_seq_master_state.key_off_mask, 1u) << int{end};
        EXPECT_EQ(channel->opcode_count, 2) << int{end};
    }
}

// An opcode the disc's table leaves empty ends the step without running anything.
TEST_F(ZemoSequencerTest, EmptyTableEntriesEndTheStep) {
    ZemoChannelState* channel = start_song_channel({0xFE, 31, 0xFE, 200, 0xA0});
    zemo_seq_step_opcode(channel, 1);
    EXPECT_EQ(g_zemo_seq_master_state.key_off_mask, 1u);
    g_zemo_seq_master_state.key_off_mask = 0;
    zemo_seq_step_opcode(channel, 1);
    EXPECT_EQ(g_zemo_seq_master_state.key_off_mask, 1u);
    EXPECT_EQ(g_finished, 0);
}

TEST_F(ZemoSequencerTest, EndlessLoopEndsOnlyAfterAStopRequest) {
    ZemoChannelState* channel = start_sfx_channel({0xE1, note(0, 4), 0xCA});
    for (int round = 0; round < 3; ++round) {
        channel->note_ticks = 0;
        zemo_seq_step_opcode(channel, 1u << 12);
        EXPECT_EQ(channel->seq_cursor, code_.data() + 2) << round;
    }
    EXPECT_EQ(g_finished, 0);
    channel->flags |= ZEMO_CHANNEL_DEFERRED_STOP | ZEMO_CHANNEL_STOP_REQUESTED;
    channel->note_ticks = 0;
    zemo_seq_step_opcode(channel, 1u << 12);
    EXPECT_EQ(g_finished, 1);
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, 1u << 12);
    EXPECT_EQ(g_zemo_seq_master_state.key_off_mask, 0u);
}

TEST_F(ZemoSequencerTest, JumpToSelfIsReportedOnceAndEndsTheChannel) {
    // The report shows the four bytes at the cursor: the sound data goes on past the jump.
    ZemoChannelState* channel = start_song_channel({0xB0, 0xFF, 0xFF, 0x00});
    testing::internal::CaptureStderr();
    zemo_seq_step_opcode(channel, 1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[sov-native] ZEMO opcode step found no note: channel "), std::string::npos) << printed;
    EXPECT_NE(printed.find("bytes B0 FF FF"), std::string::npos) << printed;
    EXPECT_EQ(g_finished, 1);
    EXPECT_EQ(g_zemo_seq_master_state.key_off_mask, 1u);
    EXPECT_EQ(g_zemo_host.runaway_reports, 1u);
}

TEST_F(ZemoSequencerTest, OnlySixteenRunawayReportsPrint) {
    ZemoChannelState* channel = start_song_channel({0xB0, 0xFF, 0xFF, 0x00});
    testing::internal::CaptureStderr();
    for (int n = 0; n < 17; ++n) {
        channel->seq_cursor = code_.data();
        zemo_seq_step_opcode(channel, 1);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = printed.find("found no note"); at != std::string::npos; at = printed.find("found no note", at + 1)) ++lines;
    EXPECT_EQ(lines, 16u);
    EXPECT_EQ(g_zemo_host.runaway_reports, 17u);
}

// The primary song's tempo: the high half of the tempo word per tick, scaled by the master modifier.
TEST_F(ZemoSequencerTest, TempoModifier) {
    struct Case {
        std::uint32_t modifier;
        std::uint32_t step;
    };
    for (const Case c : {Case{0, 0x1000}, Case{128, 0x800}, Case{127, 0x1FE0}, Case{255, 0xFF0}, Case{64, 0x1800}}) {
        zemo_test::reset_driver();
        g_zemo_master_tempo_modifier_acc = c.modifier << 16;
        g_zemo_seq_master_state.tempo = 0x10000000;
        zemo_seq_tick_channels(&g_zemo_seq_master_state, g_zemo_seq_channels, ZEMO_SONG_PRIMARY);
        EXPECT_EQ(g_zemo_seq_master_state.tempo_acc, c.step) << c.modifier;
    }
}

TEST_F(ZemoSequencerTest, FullTempoStepsOnTheFirstTick) {
    ZemoChannelState* channel = start_song_channel({note(0, 4), 0xA0});
    channel->note_ticks = 1;
    zemo_seq_tick_channels(&g_zemo_seq_master_state, g_zemo_seq_channels, ZEMO_SONG_PRIMARY);
    EXPECT_EQ(g_zemo_seq_master_state.masks.key_on_mask, 1u);
    EXPECT_EQ(g_zemo_seq_master_state.tempo_acc, 0u);
}

TEST_F(ZemoSequencerTest, FastForwardRunsWholeMeasures) {
    ZemoChannelState* channel = start_song_channel({note(0, 0), 0xA0});
    channel->note_ticks = 1000;
    ZemoSongState& song = g_zemo_seq_master_state;
    song.ticks_per_beat = 2;
    song.beats_per_measure = 2;
    g_zemo_seq_pending_ticks = 2;
    zemo_seq_tick_channels(&song, g_zemo_seq_channels, ZEMO_SONG_PRIMARY);
    EXPECT_EQ(song.measure, 2);
    EXPECT_EQ(g_zemo_seq_pending_ticks, 0);
    EXPECT_EQ(channel->note_ticks, 1000 - 8);
}

// Without a time signature the measure counter never falls: the fast-forward ends after the first step.
TEST_F(ZemoSequencerTest, FastForwardWithoutTimeSignatureStops) {
    start_song_channel({note(0, 4), note(0, 4), 0xA0});
    g_zemo_seq_pending_ticks = 3;
    zemo_seq_tick_channels(&g_zemo_seq_master_state, g_zemo_seq_channels, ZEMO_SONG_PRIMARY);
    EXPECT_EQ(g_zemo_seq_pending_ticks, 0);
    EXPECT_EQ(g_zemo_seq_channels[0].note_ticks, 6);
    EXPECT_EQ(g_zemo_seq_master_state.measure, 0);
}

}  // namespace

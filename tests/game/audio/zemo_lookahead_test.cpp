// The note look-ahead over fixture opcode lengths, and articulation binding by key map and drum note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_sequencer.h"

namespace {

// Registers fixture opcodes whose lengths the walk reads, so the cases hang on these entries and
// not on the real opcode tables.
class ZemoLookaheadTest : public testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        g_zemo_host.runaway_reports = 0;
        // A length counts the opcode byte itself: 0xB3 with two operands is 3. Length 0 gives the
        // walk no way forward, so it ends there.
        tables_.opcode(0xA0, nullptr, 0);
        tables_.opcode(0xB3, nullptr, 3);     // an opcode with two operand bytes
        // An extended length counts from the byte after 0xFE: in {0xFE, 2, 0xEE, N} the length 2
        // covers the 2 and the 0xEE and lands on N.
        tables_.opcode_ext(2, nullptr, 2);    // an extended opcode with one operand byte
    }
    zemo_test::FakeTables tables_;
};

TEST_F(ZemoLookaheadTest, Table) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> code;
        int next;
        bool flags_kept;
        std::uint16_t loop_count = 0;
        bool stop_requested = false;
        std::uint16_t condition = 0;
    };
    const std::uint8_t N = 20;  // a note byte
    // Jump offsets are two bytes, low byte first, counted from the offset's own first byte: in
    // {0xFE, 6, 3, 0, 0xA0, N} the offset sits at index 2 and leads to index 5, past the 0xA0 that
    // would end the walk. Loop cases compare the passes already counted plus one with the operand:
    // with count 2 and operand 3 the loop is on its last pass.
    const Case cases[] = {
        {"a note", {N}, N, true},
        {"a tie", {133}, 133, true},
        {"a rest clears the tie flags", {150}, 150, false},
        {"bytes 154-159 are no note", {156}, ZEMO_LOOKAHEAD_NONE, true},
        {"lengths skip operands", {0xB3, 0xF1, 0xF1, N}, N, true},
        {"sized notes", {0xF4, 9}, 131, true},
        {"sized tie", {0xFC, 9}, 132, true},
        {"sized rest", {0xFD, 9}, 143, true},
        {"0xCB clears and goes on", {0xCB, N}, N, false},
        {"loop end on its last pass leaves", {0xC9, 3, N}, N, true, 2},
        {"loop end otherwise goes back to the loop start", {0xC9, 3, N}, 40, true, 0},
        {"endless loop goes back", {0xCA, N}, 40, true},
        {"endless loop after a stop request ends", {0xCA, N}, ZEMO_LOOKAHEAD_NONE, false, 0, true},
        {"an unknown zero-length opcode ends", {0xA0, N}, ZEMO_LOOKAHEAD_NONE, false},
        {"extended with a length", {0xFE, 2, 0xEE, N}, N, true},
        {"extended jump", {0xFE, 6, 3, 0, 0xA0, N}, N, true},
        {"conditional jump taken", {0xFE, 7, 5, 3, 0, 0xA0, N}, N, true, 0, false, 5},
        {"conditional jump not taken", {0xFE, 7, 6, 2, 0, N}, N, true, 0, false, 5},
        {"loop branch on the last pass", {0xFE, 8, 2, 3, 0, 0xA0, N}, N, true, 1},
        {"loop branch otherwise", {0xFE, 9, 3, 9, 0, N}, N, true, 1},
        {"return", {0xFE, 15}, 41, true},
        {"other extended opcodes move one byte", {0xFE, 20, N}, 20, true},
    };
    // Neither value stands in a case's own code as a note, so a result of 40 proves the walk
    // followed the loop cursor and 41 that it followed the return cursor.
    const std::vector<std::uint8_t> elsewhere = {40, 41};
    for (const Case& c : cases) {
        zemo_test::reset_driver();
        ZemoChannelState channel{};
        channel.seq_cursor = c.code.data();
        channel.loop_cursor[0] = elsewhere.data();
        channel.return_cursor = elsewhere.data() + 1;
        channel.loop_count[0] = c.loop_count;
        // Both flags are set, so a case that expects them cleared fails if either one survives.
        channel.note_flags = ZEMO_NOTE_TIE_ENABLED | ZEMO_NOTE_SFX_FULL_GATE;
        if (c.stop_requested) channel.flags = ZEMO_CHANNEL_STOP_REQUESTED;
        g_zemo_seq_master_state.condition = c.condition;
        EXPECT_EQ(zemo_seq_skip_to_next_note(&channel), c.next) << c.what;
        EXPECT_EQ(channel.note_flags != 0, c.flags_kept) << c.what;
        // The caller still has to play from the old cursor, so the walk must step through the code
        // on a copy.
        EXPECT_EQ(channel.seq_cursor, c.code.data()) << c.what << ": the walk moves nothing";
    }
}

TEST_F(ZemoLookaheadTest, EndlessWalkIsReportedAsLookahead) {
    // A loop whose body holds no note sends the walk back forever (the report shows the four bytes
    // at the cursor: the sound data goes on past the loop).
    const std::vector<std::uint8_t> code = {0xCA, 0x00, 0x00, 0x00};
    // No stop is requested on this channel, so 0xCA leads back to itself each time and the walk
    // can end only by giving up.
    ZemoChannelState channel{};
    channel.seq_cursor = code.data();
    channel.loop_cursor[0] = code.data();
    testing::internal::CaptureStderr();
    EXPECT_EQ(zemo_seq_skip_to_next_note(&channel), ZEMO_LOOKAHEAD_NONE);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("ZEMO note lookahead found no note"), std::string::npos) << printed;
}

// A key map of three ranges: the walk goes up from the map's start for rising keys and by the next
// entry's low key for falling ones; a repeated key binds nothing.
TEST_F(ZemoLookaheadTest, KeyMapBindsTheRangeOfTheKey) {
    g_zemo_articulation_slots[10] = ZemoArticulation{0x1000, 0x1100, 0, 60, 0x8A0F, 0x2025};
    g_zemo_articulation_slots[11] = ZemoArticulation{0x2000, 0x2100, 0, 60, 0x0000, 0x0000};
    g_zemo_articulation_slots[12] = ZemoArticulation{0x3000, 0x3100, 0, 60, 0x0000, 0x0000};
    // The fields are the articulation slot, the low and high key, attack rate, sustain rate, a
    // mode number, release rate and volume scale. The scales 90, 91 and 92 differ so that the
    // steps below can tell which entry was bound. The zero entry ends the map.
    const ZemoKeyMapEntry map[] = {{10, 0, 40, 0x11, 0x22, 3, 0x0A, 90},
                                   {11, 41, 60, 0, 0, 5, 0, 91},
                                   {12, 61, 127, 0, 0, 7, 0, 92},
                                   {0, 0, 0, 0, 0, 0, 0, 0}};
    ZemoChannelState channel{};
    channel.key_map = map;
    // 255 lies above every key in the map, so the first key counts as a change, and as a falling
    // one.
    channel.note_key = 255;
    struct Step {
        int key;
        std::uint16_t articulation;
    };
    // The order makes the search run both ways: 50 falls from 255, 100 rises, 30 falls, then 61
    // and 127 rise. 61 is the exact low edge of the third range.
    for (const Step s : {Step{50, 11}, Step{100, 12}, Step{30, 10}, Step{61, 12}, Step{127, 12}}) {
        zemo_bind_articulation_for_key(&channel, s.key);
        EXPECT_EQ(channel.articulation, s.articulation) << s.key;
        EXPECT_EQ(channel.spu_volume_scale, 90 + s.articulation - 10) << s.key;
        // The next bind takes its direction, and whether the key is a repeat, from this field, so
        // the test stores each key after binding it.
        channel.note_key = static_cast<std::uint16_t>(s.key);
    }
    channel.update_flags = 0;
    zemo_bind_articulation_for_key(&channel, 127);
    EXPECT_EQ(channel.update_flags, 0) << "the same key again binds nothing";

    // Without this, the channel would still hold key 127 from the repeat check; 255 makes key 5 a
    // fresh, falling key.
    channel.note_key = 255;
    zemo_bind_articulation_for_key(&channel, 5);
    EXPECT_EQ(channel.spu_sample_addr, 0x1000);
    EXPECT_EQ(channel.spu_loop_addr, 0x1100);
    EXPECT_EQ(channel.spu_adsr_low, 0x910F);  // attack 0x11 over the articulation's mode, decay and level
    // The map entry replaces the rates and the sustain mode (mode 3 gives 0x4000), while 0x2000
    // and 0x20 stay from the articulation's 0x2025. Together that is 0x68AA.
    EXPECT_EQ(channel.spu_adsr_high, 0x2000 | 0x22 << 6 | 0x4000 | 0x0A | 0x20);
    EXPECT_EQ(channel.update_flags & ZEMO_UPDATE_ARTICULATION, ZEMO_UPDATE_ARTICULATION);
}

TEST_F(ZemoLookaheadTest, DrumNoteTakesItsSlotAndKeepsWhatTheChannelKeeps) {
    // One octave of made-up pitches, entry i for i semitones above the root. Key 72 on root 60 is
    // twelve semitones up, so it takes entry 0 one octave higher: 0x1000 doubled is 0x2000.
    for (int i = 0; i < 12; ++i) g_zemo_pitch_table[i] = 0x1000u + 0x100u * static_cast<std::uint32_t>(i);
    g_zemo_articulation_slots[7] = ZemoArticulation{0x5000, 0x5100, 0, 60, 0x80FF, 0x203F};
    // The last byte packs two things: 0x20 is the pan, and bit 7 sends the voice to reverb. Mode 5
    // gives the 0x8000 in the expected high word.
    const ZemoNoteArticulationSlot drums[] = {{7, 72, 0x30, 0x40, 5, 0x0C, 77, 0x80 | 0x20}};
    ZemoSongState& song = g_zemo_seq_master_state;
    song.note_table = drums;
    ZemoChannelState channel{};
    channel.voice = ZEMO_VOICE_NONE;
    zemo_channel_start_note(&channel, 1u << 4, 0);
    EXPECT_EQ(song.masks.key_on_mask, 1u << 4);
    EXPECT_EQ(channel.articulation, 7);
    EXPECT_EQ(channel.spu_sample_addr, 0x5000);
    EXPECT_EQ(channel.spu_adsr_low, 0xB0FF);
    EXPECT_EQ(channel.spu_adsr_high, 0x2000 | 0x40 << 6 | 0x8000 | 0x0C | 0x20);
    EXPECT_EQ(channel.pitch, 0x2000);  // key 72 on root 60
    EXPECT_EQ(channel.spu_volume_scale, 77);
    EXPECT_EQ(channel.pan, 0x20 * 256 + 0x4000);
    EXPECT_EQ(song.reverb_mask, 1u << 4);
    EXPECT_EQ(g_zemo_driver_flags.update_flags & ZEMO_DRIVER_EFFECT_VOICES, ZEMO_DRIVER_EFFECT_VOICES);

    // With the keep flags set, the channel's own attack 0x7F and release 3 must win over the
    // drum's 0x30 and 0x0C. The other bits still come from the articulation: 0x80FF with attack
    // 0x7F is 0xFFFF.
    channel.flags = ZEMO_CHANNEL_KEEP_ATTACK | ZEMO_CHANNEL_KEEP_RELEASE;
    channel.spu_adsr_low = 0x7F00;
    channel.spu_adsr_high = 0x0003;
    zemo_channel_start_note(&channel, 1u << 4, 0);
    EXPECT_EQ(channel.spu_adsr_low, 0xFFFF);
    EXPECT_EQ(channel.spu_adsr_high & 0x1F, 0x03);
    // The pitch table is global, so it is zeroed to keep these made-up pitches out of later tests.
    for (std::uint32_t& p : g_zemo_pitch_table) p = 0;
}

}  // namespace

// Sound effects: program lookup, channel choice, start values, pause, queries, volume, pan and bend.
#include <gtest/gtest.h>

#include <cstring>

#include "game/audio/zemo_c_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_sfx.h"

namespace {

using zemo_c_test::g_seen;

constexpr std::uint32_t kChannelBits = ZEMO_SFX_CHANNEL_BITS;

class ZemoSfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_c_test::reset();
        // Binds the effect handlers to their command numbers in the fake tables, so that calls
        // sent as commands run the real handlers. The first element spells out std::pair so that
        // the list's type can be deduced; this needs handlers of one signature.
        for (auto [n, h] : {std::pair{32, &zemo_sfx_play_program_raw}, {48, &zemo_sfx_play_program},
                            {36, &zemo_sfx_play_list}, {33, &zemo_sfx_stop_channels_from_params},
                            {157, &zemo_sfx_silence_unused_voices_and_pause},
                            {156, &zemo_sfx_resume_and_apply_pending_voices}, {160, &zemo_sfx_set_volume_scale},
                            {161, &zemo_sfx_fade_volume_scale}, {164, &zemo_sfx_set_pitch_bend},
                            {168, &zemo_sfx_set_volume_scale_unsuppressed}, {171, &zemo_sfx_fade_pan_bias_unsuppressed},
                            {241, &zemo_sfx_release_all_channels}})
            tables_.command(n, h);
        // Program 0: one sequence; 1: two sequences in bank 0x22; 2: second sequence only.
        set_ = zemo_test::make_effect_set(
            {{{0xA0}, {}, 0}, {{0xA1, 0xA0}, {0xA2, 0xA0}, 0x22}, {{}, {0xA3, 0xA0}, 0}});
        ASSERT_EQ(zemo_register_bank(set_.data()), 0);
    }
    // Every running effect grows one tick older.
    static void age(void) {
        for (ZemoChannelState& c : g_sfx_channels) ++c.sfx_age;
    }
    zemo_test::FakeTables tables_;
    // Kept by the fixture because a test that resets the driver halfway has to register the same
    // bank again.
    std::vector<std::uint8_t> set_;
};

TEST_F(ZemoSfxTest, ProgramStartsOnTheHighestChannelWithItsStartValues) {
    // Song channel 5 is sounding on voice 23, the very voice the effect will take, so the start
    // has to take it away from the song.
    g_zemo_seq_channels[5].voice = 23;
    g_zemo_seq_master_state.note_on_mask = 1u << 5;
    // Each argument has bits beyond its range: id 0x400 becomes 0, tag 0x1000005 becomes 5, pan
    // 0x1C0 becomes 0xC0 and volume 0xFF becomes 0x7F. Pan and volume are then held shifted up by
    // eight bits.
    zemo_play_sfx(0x400, 0x1000005, 0x1C0, 0xFF);  // id, tag, pan and volume masked
    ASSERT_EQ(g_zemo_sfx_control.active_mask, 1u << 23);
    const ZemoChannelState& c = g_sfx_channels[11];
    EXPECT_EQ(c.sfx_id, 0u);
    EXPECT_EQ(c.sfx_tag, 5u);
    EXPECT_EQ(c.pan_bias, 0xC000);
    EXPECT_EQ(c.volume_scale, 0x7F00);
    EXPECT_EQ(c.seq_cursor, g_zemo_bank_region_c);
    EXPECT_EQ(c.volume, 0x6E00);
    EXPECT_EQ(c.expression, 0x32000000);
    EXPECT_EQ(c.pan, 0x8000);
    EXPECT_EQ(c.note_ticks, 2);
    EXPECT_EQ(c.gate_ticks, 1);
    EXPECT_EQ(c.sfx_age, -2);
    EXPECT_EQ(c.opcode_count, 0xFFFF);
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, 1u << 23) << "the voice is keyed off before its first note";
    EXPECT_EQ(g_zemo_seq_channels[5].voice, ZEMO_VOICE_NONE) << "the song channel loses the voice";
    EXPECT_EQ(g_zemo_seq_master_state.note_on_mask, 0u);
    EXPECT_EQ(zemo_spu_voice_registers(23)->adsr_high & 0x3F, 5) << "release shift 5, linear";
    EXPECT_EQ(g_zemo_driver_flags.update_flags & 0x110, 0x110);
}

TEST_F(ZemoSfxTest, BankSlotComesFromTheProgramsBankKey) {
    // Three slots hold the same key, so the result depends on the search order alone.
    g_zemo_bank_slot_keys[0] = 0x22;  // slot 0 never matches a key
    g_zemo_bank_slot_keys[2] = 0x22;
    g_zemo_bank_slot_keys[4] = 0x22;
    zemo_play_sfx(1, 0, 128, 127);
    EXPECT_EQ(g_sfx_channels[10].sfx_bank, 4) << "slots are searched from 5 down";
    // Key 0 and a key that no slot holds both give 0, so a result of 0 cannot be told apart from a
    // key that was not found.
    EXPECT_EQ(zemo_bank_find_slot(0), 0);
    EXPECT_EQ(zemo_bank_find_slot(0x99), 0);
}

TEST_F(ZemoSfxTest, TwelveSinglesFillTheChannelsAndTheThirteenthReplacesTheOldestUntagged) {
    for (int n = 0; n < 12; ++n) {
        zemo_play_sfx(0, 0, 128, 127);
        // Channels fill from the top down: after n = 0 the mask is bit 23 alone, after n = 1 bits
        // 23 and 22, and after n = 11 all twelve.
        EXPECT_EQ(g_zemo_sfx_control.active_mask, kChannelBits & ~((1u << (23 - n)) - 1)) << "effect " << n;
        // Ageing between the starts gives each effect a different age, so there is a single oldest
        // one to choose.
        age();
    }
    // Channel 20 (the fourth) is now the oldest but one: give it the largest age.
    g_sfx_channels[20 - 12].sfx_age = 50;
    zemo_play_sfx(0, 0, 128, 127);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, kChannelBits);
    // A fresh start sets the age to -2, so this value in place of 50 shows that channel 20 was
    // started again.
    EXPECT_EQ(g_sfx_channels[20 - 12].sfx_age, -2) << "the oldest untagged effect gave up its channel";
}

TEST_F(ZemoSfxTest, ThirteenthIsDroppedWhenEveryEffectIsTagged) {
    // Each effect gets a nonzero tag, which leaves no untagged one to replace.
    for (int n = 0; n < 12; ++n) zemo_play_sfx(0, 1 << n, 128, 127);
    age();
    zemo_play_sfx(0, 0, 128, 127);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, kChannelBits);
    // One tick takes the starting age of -2 to -1; a channel that had been replaced would read -2
    // again.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(g_sfx_channels[k].sfx_age, -1) << "nothing was replaced";
}

TEST_F(ZemoSfxTest, TwoSequencesTakeAnAdjacentPairOnly) {
    zemo_play_sfx(1, 0, 128, 127);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 3u << 22);
    // The first sequence goes to the lower channel of the pair and the second to the upper.
    EXPECT_EQ(g_sfx_channels[10].seq_cursor[0], 0xA1);
    EXPECT_EQ(g_sfx_channels[11].seq_cursor[0], 0xA2);
    // The SPU modulates a voice's pitch with the voice numbered one below it, so the upper channel
    // is the one that can use its partner.
    EXPECT_TRUE(g_sfx_channels[11].flags & ZEMO_CHANNEL_PITCH_MOD_ALLOWED);
    EXPECT_FALSE(g_sfx_channels[10].flags & ZEMO_CHANNEL_PITCH_MOD_ALLOWED);

    // Only 23 and 12 stay free, and every running effect is tagged: no pair, nothing replaced.
    zemo_c_test::reset();
    // The reset comes first, so the bank has to be registered again before a program can be looked
    // up.
    ASSERT_EQ(zemo_register_bank(set_.data()), 0);
    g_zemo_sfx_control.active_mask = kChannelBits & ~(1u << 23) & ~(1u << 12);
    for (ZemoChannelState& c : g_sfx_channels) c.sfx_tag = 0x80;
    zemo_play_sfx(1, 0, 128, 127);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, kChannelBits & ~(1u << 23) & ~(1u << 12));

    // A second sequence alone is a single effect.
    zemo_play_sfx(2, 0, 128, 127);
    EXPECT_EQ(g_sfx_channels[11].seq_cursor[0], 0xA3);
}

TEST_F(ZemoSfxTest, StreamedPairKeepsEffectsOffItsVoices) {
    // Bits 22 and 23 belong to the stream, so the first channel an effect can have is 21.
    g_zemo_xa_tracker.voice_mask = 3 << 22;
    zemo_play_sfx(0, 0, 128, 127);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 21);
}

TEST_F(ZemoSfxTest, EffectPauseHoldsOrdinaryEffectsButNotSystemSounds) {
    zemo_play_sfx(0, 7, 128, 127);  // channel 23
    zemo_send_command(ZEMO_CMD_PAUSE_SFX);
    // Pausing moves the bit from active_mask to paused_mask; an effect is in one of the two, not
    // in both.
    EXPECT_EQ(g_zemo_sfx_control.paused_mask, 1u << 23);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 0u);
    EXPECT_EQ(g_seen.silenced, 1u << 23);
    EXPECT_TRUE(g_zemo_driver_mode_flags & ZEMO_MODE_SFX_PAUSED);

    zemo_play_sound(0);  // channel 22, keeps running
    EXPECT_EQ(g_sfx_channels[10].sfx_tag, ZEMO_SFX_TAG_SYSTEM);
    EXPECT_EQ(g_sfx_channels[10].pan_bias, 128 << 8);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 22);

    zemo_play_sfx(0, 8, 128, 127);  // channel 21, starts paused
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 22);
    EXPECT_EQ(g_zemo_sfx_control.paused_mask, (1u << 23) | (1u << 21));

    zemo_send_command(ZEMO_CMD_RESUME_SFX);
    // Bits 21 to 23: the effect that was started during the pause begins to run together with the
    // one that was held.
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 7u << 21);
    EXPECT_EQ(g_zemo_sfx_control.paused_mask, 0u);
    // The flag marks the channel so that its voice is brought back after having been silenced.
    EXPECT_EQ(g_sfx_channels[11].update_flags & ZEMO_UPDATE_RESUME, ZEMO_UPDATE_RESUME);
    EXPECT_FALSE(g_zemo_driver_mode_flags & ZEMO_MODE_SFX_PAUSED);
}

TEST_F(ZemoSfxTest, QueriesReadExactTagsUnderTheDataLock) {
    zemo_play_sfx(0, 0x12, 128, 127);
    zemo_play_sound(0);
    // Read after the two play calls, so that only locks taken by the queries are counted.
    const int locks = g_seen.locks_taken;
    EXPECT_EQ(zemo_is_sfx_playing(0x12), 1);
    EXPECT_EQ(zemo_is_sfx_playing(0x02), 0) << "a shared bit is not the tag";
    EXPECT_EQ(zemo_is_sfx_playing(0), 0);
    EXPECT_EQ(zemo_get_active_sfx_tags(), 0x12u) << "the system bit is above the caller's 24 bits";
    // Four queries take three locks, so one of them answers without it; the depth of 0 below shows
    // that the locks taken were released.
    EXPECT_EQ(g_seen.locks_taken, locks + 3);
    EXPECT_EQ(g_seen.lock_depth, 0);
}

TEST_F(ZemoSfxTest, EffectListPlaysEveryEntryAndOnlyTheFirstStopsItsTag) {
    // The list carries bank key 0x44, which has to resolve to slot 3 for its effects.
    g_zemo_bank_slot_keys[3] = 0x44;
    const auto list = zemo_test::make_effect_list({{{0xA5}, {}, 0}, {{0xA6}, {0xA7}, 0}}, 0x44);
    zemo_play_sfx(0, 9, 128, 127);  // same tag: stopped by the list's first entry
    EXPECT_EQ(zemo_play_sfx_from_buffer(list.data(), 9, 0, 100), reinterpret_cast<std::intptr_t>(list.data()));
    // The old effect leaves bit 23 to the first entry, and the second entry's pair lands on bits
    // 21 and 22. Had the second entry stopped tag 9 as well, the first would be gone.
    EXPECT_EQ(g_zemo_sfx_control.active_mask, (1u << 23) | (3u << 21));
    EXPECT_EQ(g_sfx_channels[11].seq_cursor[0], 0xA5);
    EXPECT_EQ(g_sfx_channels[9].seq_cursor[0], 0xA6);
    EXPECT_EQ(g_sfx_channels[10].seq_cursor[0], 0xA7);
    EXPECT_EQ(g_sfx_channels[9].sfx_bank, 3);
    EXPECT_EQ(g_sfx_channels[9].volume_scale, 100 << 8);

    std::vector<std::uint8_t> bad = list;
    // With its first byte changed the buffer is no longer accepted as a list, and the result is
    // neither zero nor the buffer's address.
    bad[0] ^= 1;
    EXPECT_NE(zemo_play_sfx_from_buffer(bad.data(), 0, 0, 0), 0);
    EXPECT_NE(zemo_play_sfx_from_buffer(bad.data(), 0, 0, 0), reinterpret_cast<std::intptr_t>(bad.data()));
}

TEST_F(ZemoSfxTest, EffectListWithoutEntriesPlaysNothing) {
    for (std::int32_t count : {0, -1}) {
        auto list = zemo_test::make_effect_list({{{0xA5}, {}, 0}}, 0);
        // The entry count is at byte 4 and is read as signed: -1 must mean no entries, not a very
        // large number.
        std::memcpy(list.data() + 4, &count, 4);
        zemo_play_sfx_from_buffer(list.data(), 0, 0, 0);
        EXPECT_EQ(g_zemo_sfx_control.active_mask, 0u) << count;
    }
}

// A list whose data the game declared plays only the entries, and sequences, that lie inside it.
TEST_F(ZemoSfxTest, EffectListPlaysOnlyWhatLiesInsideItsDeclaredData) {
    const auto list = zemo_test::make_effect_list({{{0xA5}, {}, 0}, {{0xA6}, {}, 0}}, 0);
    std::uint32_t second = 0;
    // Byte 20 holds the second entry's offset, counted from ZEMO_SFX_LIST_ENTRIES and not from the
    // start of the buffer.
    std::memcpy(&second, list.data() + 20, 4);
    const std::size_t cut = ZEMO_SFX_LIST_ENTRIES + second;  // the second entry's first byte
    // The last argument is how much of the buffer counts as loaded. Ending it at the second
    // entry's first byte leaves the offset readable but the entry itself outside.
    sov_native_zemo_declare_data(list.data(), list.size(), cut);
    zemo_play_sfx_from_buffer(list.data(), 0, 0, 0);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 23) << "the first entry only";
    EXPECT_EQ(g_sfx_channels[11].seq_cursor[0], 0xA5);

    sov_native_zemo_declare_data(list.data(), list.size(), 16);
    // Clears the effect from the first part, so that a bit set afterwards could come only from the
    // second call.
    g_zemo_sfx_control.active_mask = 0;
    EXPECT_EQ(zemo_play_sfx_from_buffer(list.data(), 0, 0, 0), -1) << "a head past the data is no list";
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 0u);
    // Declares zero bytes before the list's storage is freed, so the declaration does not outlive
    // the buffer it describes.
    sov_native_zemo_declare_data(list.data(), 0, 0);
}

TEST_F(ZemoSfxTest, DefaultPlayUsesItsFixedValues) {
    const std::uint8_t a[] = {0xA8}, b[] = {0xA9};
    ZemoCommandParam params[6] = {};
    params[0].data = a;
    params[1].data = b;
    zemo_sfx_play_default(params);
    // 1024 is 0x400, the bit that zemo_play_sfx masks off, so a play by program number cannot end
    // up with this id.
    EXPECT_EQ(g_sfx_channels[10].sfx_id, 1024u);
    EXPECT_EQ(g_sfx_channels[10].sfx_tag, ZEMO_SFX_TAG_DEFAULT);
    // The cursor is the caller's own pointer: the sequence is played in place, and its bytes must
    // stay valid while the effect runs.
    EXPECT_EQ(g_sfx_channels[11].seq_cursor, b);
}

TEST_F(ZemoSfxTest, VolumeByTagOrIdAndItsFade) {
    zemo_play_sfx(0, 0x10, 128, 127);  // 23
    zemo_play_sfx(0, 0x20, 128, 127);  // 22
    zemo_play_sound(0);                // 21, system
    // A nonzero tag selects by tag and the id is ignored: all three effects have id 0, yet only
    // channel 10 changes.
    zemo_set_sfx_volume(0, 0x20, 64);
    EXPECT_EQ(g_sfx_channels[10].volume_scale, 64 << 8);
    EXPECT_EQ(g_sfx_channels[11].volume_scale, 127 << 8);
    EXPECT_TRUE(g_sfx_channels[10].update_flags & ZEMO_UPDATE_VOLUME);

    zemo_set_sfx_volume(0, 0, 10);  // by id 0: every effect of program 0
    EXPECT_EQ(g_sfx_channels[9].volume_scale, 10 << 8);

    zemo_set_all_sfx_volume(0x40);
    EXPECT_EQ(g_sfx_channels[11].volume_scale, 0x40 << 8);
    // Still the 10 set by id above: a command by id does reach system sounds.
    EXPECT_EQ(g_sfx_channels[9].volume_scale, 10 << 8) << "all-effect commands leave system sounds alone";

    zemo_fade_sfx_volume(0, 0x10, 0, 0);  // 0 ticks count as 1
    EXPECT_EQ(g_sfx_channels[11].volume_scale_fade_ticks, 1);
    // The volume commands above raised the same flag; clearing it shows that the tick raises it by
    // itself.
    g_sfx_channels[11].update_flags = 0;
    zemo_sfx_tick_fades();
    EXPECT_EQ(g_sfx_channels[11].volume_scale, 0);
    EXPECT_TRUE(g_sfx_channels[11].update_flags & ZEMO_UPDATE_VOLUME);
    // A second tick must not apply the step again, which would carry the volume past its target.
    zemo_sfx_tick_fades();
    EXPECT_EQ(g_sfx_channels[11].volume_scale, 0) << "the fade is over";
}

TEST_F(ZemoSfxTest, PanFadeAndPitchBendStepInSixteenBits) {
    zemo_play_sfx(0, 1, 0x80, 127);
    zemo_fade_all_sfx_pan(4, 0x40);
    ZemoChannelState& c = g_sfx_channels[11];
    // From 0x8000 to 0x4000 in 4 ticks is -0x4000 / 4 = -0x1000 a tick, so the fourth tick lands
    // exactly on the target.
    EXPECT_EQ(c.pan_bias_step, -0x1000);
    for (int i = 0; i < 4; ++i) zemo_sfx_tick_fades();
    EXPECT_EQ(c.pan_bias, 0x4000);

    // The bend keeps its low byte, so 0x1FF counts as 0xFF and is held as 0xFF00.
    zemo_set_sfx_pitch_bend(0, 1, 0x1FF);
    EXPECT_EQ(c.sfx_pitch_bend, 0xFF00u);
    EXPECT_TRUE(c.update_flags & ZEMO_UPDATE_PITCH);
    ZemoCommandParam params[6] = {};
    // Parameter 1 is the tag, 2 the number of ticks and 3 the target. From 0xFF00 to 0x7F00 is
    // -0x8000, the lowest value sixteen signed bits can hold; over two ticks that is -0x4000 each,
    // passing 0xBF00.
    params[1].value = 1;
    params[2].value = 2;
    params[3].value = 0x7F;
    zemo_sfx_fade_pitch_bend(params);
    c.update_flags = 0;
    zemo_sfx_tick_fades();
    EXPECT_EQ(c.sfx_pitch_bend, 0xBF00u);
    EXPECT_TRUE(c.update_flags & ZEMO_UPDATE_PITCH);
    zemo_sfx_tick_fades();
    EXPECT_EQ(c.sfx_pitch_bend, 0x7F00u);
}

TEST_F(ZemoSfxTest, ChannelInitStateLeavesTheEffectFields) {
    ZemoChannelState c{};
    c.sfx_tag = 5;
    c.sfx_id = 9;
    // A leftover flag from an earlier effect, which must not carry over into the new one.
    c.flags = 0x40;
    const std::uint8_t code[] = {0xA0};
    zemo_channel_init_state(&c, code);
    EXPECT_EQ(c.seq_cursor, code);
    EXPECT_EQ(c.volume, 0x6E00);
    EXPECT_EQ(c.expression, 0x32000000);
    EXPECT_EQ(c.opcode_count, 0xFFFF);
    EXPECT_EQ(c.flags, 0);
    // Tag and id survive the call, so they do not depend on whether they are set before or after
    // it.
    EXPECT_EQ(c.sfx_tag, 5u);
    EXPECT_EQ(c.sfx_id, 9u);
}

}  // namespace

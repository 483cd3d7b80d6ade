/*
 * Drives the voice layer from channel state to the sound processor's registers: picking a voice
 * for a keyed note, working out volume and pitch, keying off, and stepping fades, slides and LFOs.
 * Tests set masks and channel fields by hand, then call either a whole flush or a single channel's
 * update and read the register image or the channel's spu_ fields. Song masks are indexed by
 * channel and effect masks by voice, so many checks are about the translation between the two.
 * Envelope levels stand in for what is sounding: zero means a voice is free. The fixture's reset
 * must run first, because all of this state is global.
 */
#include <gtest/gtest.h>

#include "game/audio/zemo_b_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_voices.h"

namespace {

class ZemoVoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_b_fakes::reset();
        // A synthetic pan law: gain = 128 x position, so the centre (128) is one half.
        for (int i = 0; i < 256; ++i) g_zemo_pan_gain_table[i] = static_cast<std::int16_t>(i * 128);
        g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_STEREO;
        g_zemo_seq_master_state.volume = 0x7F0000;
        // After the reset each channel would claim voice 0, so all are detached before a test
        // hands out voices.
        for (ZemoChannelState& c : g_zemo_seq_channels) c.voice = ZEMO_VOICE_NONE;
    }

    /// Channel `n` of the primary song with a note to key on this tick.
    static ZemoChannelState& key_channel(int n) {
        // The channel must be active and stand in both note masks to be keyed. The levels are
        // chosen for easy sums: near-full expression, volume 127, centre pan and pitch 0x1000.
        ZemoSongState& song = g_zemo_seq_master_state;
        song.masks.active_mask |= 1u << n;
        song.note_on_mask |= 1u << n;
        song.masks.key_on_mask |= 1u << n;
        ZemoChannelState& c = g_zemo_seq_channels[n];
        c.expression = 0x3FFF0000;
        c.volume = 0x7F00;
        c.pan = 0x8000;
        c.pitch = 0x1000;
        c.update_flags = ZEMO_UPDATE_VOLUME | ZEMO_UPDATE_PITCH;
        return c;
    }

    // A nonzero level on all voices makes the allocator see them as sounding, so a test can then
    // lower the few it wants taken.
    static void set_levels(std::int16_t level) {
        for (int v = 0; v < ZEMO_VOICE_COUNT; ++v) zemo_spu_voice_registers(v)->envelope_level = static_cast<std::uint16_t>(level);
    }

    // The key registers are 16 bits wide, with voices 0-15 in the low one and the rest in the high
    // one; joined, bit n is voice n.
    static std::uint32_t key_on_word(void) {
        return zemo_spu_register(ZEMO_SPU_KEY_ON_LOW) | static_cast<std::uint32_t>(zemo_spu_register(ZEMO_SPU_KEY_ON_HIGH)) << 16;
    }
    static std::uint32_t key_off_word(void) {
        return zemo_spu_register(ZEMO_SPU_KEY_OFF_LOW) | static_cast<std::uint32_t>(zemo_spu_register(ZEMO_SPU_KEY_OFF_HIGH)) << 16;
    }
};

TEST_F(ZemoVoicesTest, EveryVoiceReservedLeavesTheNoteVoicelessAndUnkeyed) {
    // Three separate claims cover the 24 voices between them: running effects take 16-23, paused
    // effects 12-15 and the streamed pair's mask 0-11. A paused effect must count, or its voice
    // would be gone when it resumes.
    g_zemo_sfx_control.active_mask = 0xFF0000;
    g_zemo_sfx_control.paused_mask = 0x00F000;
    g_zemo_xa_tracker.voice_mask = 0xFFF;
    ZemoChannelState& c = key_channel(0);
    zemo_flush_voice_updates();
    EXPECT_EQ(c.voice, ZEMO_VOICE_NONE);
    EXPECT_NE(g_zemo_seq_master_state.flags & ZEMO_SONG_NO_VOICE, 0u);
    EXPECT_EQ(key_on_word(), 0u);
    // The request is used up even though no voice was found, so the note is not tried again on a
    // later tick.
    EXPECT_EQ(g_zemo_seq_master_state.masks.key_on_mask, 0u);
}

// Both notes are keyed inside one flush, while voice 0's envelope still reads 0. The allocator
// therefore has to remember what it has just handed out, or both channels would land on voice 0.
TEST_F(ZemoVoicesTest, ChannelsKeyedInOneTickTakeDistinctFreeVoices) {
    ZemoChannelState& a = key_channel(0);
    ZemoChannelState& b = key_channel(1);
    zemo_flush_voice_updates();
    EXPECT_EQ(a.voice, 0u);
    EXPECT_EQ(b.voice, 1u);
    EXPECT_EQ(key_on_word(), 0x3u);
    EXPECT_EQ(g_zemo_voice_owners[0], &g_zemo_seq_master_state);
    // The flush consumes the flags, so unchanged values are not written again on the next tick.
    EXPECT_EQ(a.update_flags, 0);
    EXPECT_EQ(zemo_spu_voice_registers(0)->pitch, 0x1000);
}

TEST_F(ZemoVoicesTest, AllocationStartsAtTheReserveUnlessTheChannelIgnoresIt) {
    // Channel 0 obeys the reserve of 8, channel 1 is let below it, and channel 2 bypasses the
    // search altogether.
    g_zemo_seq_master_state.voice_alloc_base = 8;
    g_zemo_seq_master_state.masks.voice_alloc_low_mask = 1u << 1;
    ZemoChannelState& outside = key_channel(0);
    ZemoChannelState& low = key_channel(1);
    ZemoChannelState& fixed = key_channel(2);
    g_zemo_seq_master_state.masks.static_voice_mask = 1u << 2;
    zemo_flush_voice_updates();
    EXPECT_EQ(low.voice, 0u);       // low-allocation channels go first, from voice 0
    EXPECT_EQ(outside.voice, 8u);   // the others start at the reserve
    EXPECT_EQ(fixed.voice, 2u);     // static channels own their number
    EXPECT_EQ(key_on_word(), (1u << 0) | (1u << 8) | (1u << 2));
}

TEST_F(ZemoVoicesTest, QuietestVoiceIsStolenLowestOnTiesAndLeavesItsOldChannel) {
    // No level is zero, so there is no free voice and one must be taken. Voices 5 and 9 tie at 10,
    // and the lower number wins.
    set_levels(3000);
    zemo_spu_voice_registers(9)->envelope_level = 10;
    zemo_spu_voice_registers(5)->envelope_level = 10;
    ZemoChannelState& old_owner = g_zemo_seq_channels[3];
    g_zemo_seq_master_state.masks.active_mask |= 1u << 3;
    old_owner.voice = 5;
    ZemoChannelState& c = key_channel(0);
    zemo_flush_voice_updates();
    EXPECT_EQ(c.voice, 5u);
    // The former owner has to let go of the voice, or its later updates and key-offs would hit the
    // new note.
    EXPECT_EQ(old_owner.voice, ZEMO_VOICE_NONE);
    // The two flags tell different outcomes apart: here a voice was found by stealing, while the
    // other flag marks a note that got none.
    EXPECT_NE(g_zemo_seq_master_state.flags & ZEMO_SONG_VOICE_SHORTAGE, 0u);
    EXPECT_EQ(g_zemo_seq_master_state.flags & ZEMO_SONG_NO_VOICE, 0u);
    EXPECT_EQ(key_on_word(), 1u << 5);
}

TEST_F(ZemoVoicesTest, SilentVoicesAreUnassignedFromBothSongsAtTheRefresh) {
    // Both are locals that the driver sees through pointers, so they may be used only until the
    // test returns; the next reset leaves no secondary song.
    ZemoSongState secondary{};
    ZemoChannelState secondary_channels[32]{};
    g_zemo_seq_channel1 = &secondary;
    g_zemo_pending_channels = secondary_channels;
    set_levels(500);
    // Voice 7 alone has decayed to silence, and a channel in each song still claims it.
    zemo_spu_voice_registers(7)->envelope_level = 0;
    secondary_channels[4].voice = 7;
    secondary.note_on_mask = 1u << 4;
    g_zemo_seq_channels[6].voice = 7;
    g_zemo_seq_master_state.note_on_mask = 1u << 6;
    // The new note on channel 0 makes the flush look for a voice, and with it refresh which ones
    // are silent.
    key_channel(0);
    zemo_flush_voice_updates();
    EXPECT_EQ(secondary_channels[4].voice, 0u + ZEMO_VOICE_NONE);
    EXPECT_EQ(g_zemo_seq_channels[6].voice, ZEMO_VOICE_NONE);
    EXPECT_EQ(secondary.note_on_mask, 0u);
    EXPECT_EQ(g_zemo_seq_channels[0].voice, 7u);  // the freed voice is the one free voice
}

TEST_F(ZemoVoicesTest, StereoPansThroughTheGainTableAndMonoUsesTheCentre) {
    ZemoChannelState& c = key_channel(0);
    c.pan = 0x2000;
    // expression 0x3FFF x volume 127 >> 7 = 16255; x song volume 127 >> 7 = 16128.
    zemo_update_sequence_channel_voice(&c);
    // Pan 0x2000 has high byte 32, so left takes entry 32 and right entry 255 - 32 = 223: 2016 and
    // 14049.
    EXPECT_EQ(c.spu_volume_left, (16128 * (32 * 128)) >> 15);
    EXPECT_EQ(c.spu_volume_right, (16128 * (223 * 128)) >> 15);
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_MONO;
    // The first update used up the flag, so it is raised again to have the volumes worked out for
    // the new mode.
    c.update_flags |= ZEMO_UPDATE_VOLUME;
    zemo_update_sequence_channel_voice(&c);
    // Pan 32 is ignored, and both sides get half of 16128.
    EXPECT_EQ(c.spu_volume_left, 8064);
    EXPECT_EQ(c.spu_volume_right, 8064);
}

TEST_F(ZemoVoicesTest, MutedChannelsAreWrittenSilent) {
    // Muting acts on the written volume only: the note still gets a voice and its pitch, so the
    // song keeps its place while silent.
    g_zemo_muted_channel_mask = 1u << 0;
    key_channel(0);
    zemo_flush_voice_updates();
    EXPECT_EQ(zemo_spu_voice_registers(0)->volume_left, 0);
    EXPECT_EQ(zemo_spu_voice_registers(0)->volume_right, 0);
    EXPECT_EQ(zemo_spu_voice_registers(0)->pitch, 0x1000);
}

// The factor sits in the upper half of the accumulator. From 128 up it scales down as factor /
// 256; below 128 it adds factor / 128 of the pitch, so 0 leaves the pitch as it is.
TEST_F(ZemoVoicesTest, MasterPitchFactorScalesTheSongPitch) {
    struct Case {
        std::uint32_t factor;
        std::int32_t detune_delta;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {0, 0, 0x1000},         // off
        {128, 0, 0x0800},       // 128/256: halves
        {64, 0, 0x1800},        // + 64/128: x1.5
        {255, 0, 0x0FF0},       // 255/256
        {0, 0x10, 0x1010},      // the detune delta is added after the factor
        {0, 0x3000, 0x0000},    // and the result keeps 14 bits
    };
    for (const Case& k : cases) {
        ZemoChannelState c{};
        c.pitch = 0x1000;
        c.detune_pitch_delta = k.detune_delta;
        c.update_flags = ZEMO_UPDATE_PITCH;
        g_zemo_mastervol_acc = k.factor << 16;
        zemo_update_sequence_channel_voice(&c);
        EXPECT_EQ(c.spu_pitch, k.expected) << k.factor << " " << k.detune_delta;
    }
}

TEST_F(ZemoVoicesTest, EffectVolumeFollowsItsScaleAndPanUnlessItIsASystemSound) {
    ZemoChannelState& c = g_sfx_channels[0];
    c.is_sfx_channel = 1;
    c.expression = 0x3FFF0000;
    c.volume = 0x7F00;
    c.pan = 0x8000;
    // With the channel's own pan at the centre, the bias alone decides the position.
    c.pan_bias = 0x2000;         // pan 32
    c.volume_scale = 0x4000;     // 64 / 128
    c.sfx_pitch_bend = 0x8000;   // factor 128: half pitch
    c.pitch = 0x1000;
    c.update_flags = ZEMO_UPDATE_VOLUME | ZEMO_UPDATE_PITCH;
    zemo_update_sfx_channel_voice(&c);
    // Song volume plays no part for an effect, so the sum starts from 16255, not 16128. Scaled by
    // 64 / 128 it gives 8127, then 1015 on the left and 7079 on the right.
    const std::int32_t vol = (64 * 16255) >> 7;
    EXPECT_EQ(c.spu_volume_left, (vol * (32 * 128)) >> 15);
    EXPECT_EQ(c.spu_volume_right, (vol * (223 * 128)) >> 15);
    EXPECT_EQ(c.spu_pitch, 0x800);

    c.sfx_tag = ZEMO_SFX_TAG_SYSTEM;
    c.update_flags = ZEMO_UPDATE_VOLUME | ZEMO_UPDATE_PITCH;
    zemo_update_sfx_channel_voice(&c);
    // A system sound skips the volume scale, the pan bias and the bend: it plays at its own centre
    // pan, 8127 left and 8064 right, and at full pitch.
    EXPECT_EQ(c.spu_volume_left, (16255 * (128 * 128)) >> 15);
    EXPECT_EQ(c.spu_volume_right, (16255 * (127 * 128)) >> 15);
    EXPECT_EQ(c.spu_pitch, 0x1000);
}

TEST_F(ZemoVoicesTest, PitchLfoReadsOneSamplePerPeriodAndFollowsTheLoopMarker) {
    // Two samples, then a marker of two zeros and a jump counted in samples from the marker's
    // start: index 2 - 2 = 0.
    std::int16_t wave[] = {1000, -2000, 0, 0, -2};
    ZemoChannelState c{};
    c.flags = ZEMO_CHANNEL_PITCH_LFO;
    c.pitch_lfo_cursor = wave;
    // A count of 1 runs out on the first tick, so a sample is read at once and then held for the
    // period of 2 ticks.
    c.pitch_lfo_restart = 1;
    c.pitch_lfo_period = 2;
    // 0x4000 x 1000 >> 16 = 250, doubled to 500; 0x4000 x -2000 >> 16 = -500, which stays as it
    // is.
    c.pitch_lfo_depth.scaled = 0x4000;
    std::vector<std::int16_t> outputs;
    for (int tick = 0; tick < 6; ++tick) {
        zemo_update_sequence_channel_voice(&c);
        outputs.push_back(c.pitch_lfo_value);
    }
    // Non-negative outputs are doubled; the marker after the second sample jumps back to the first.
    EXPECT_EQ(outputs, (std::vector<std::int16_t>{500, 500, -500, -500, 500, 500}));
}

TEST_F(ZemoVoicesTest, KeyOffsSkipReservedVoicesAndIncludeEffectKeyOffs) {
    ZemoSongState& song = g_zemo_seq_master_state;
    g_zemo_sfx_control.active_mask = 1u << 12;
    g_zemo_sfx_control.key_off_mask = 1u << 20;
    g_zemo_seq_channels[2].voice = 6;
    g_zemo_seq_channels[4].voice = 12;   // taken by the running effect
    g_zemo_seq_channels[9].voice = 1;    // ended channel, still in the key-off mask
    song.masks.active_mask = (1u << 2) | (1u << 4);
    // Channel 9 is no longer active, but its voice must still be released or the last note would
    // hang. Channel 4's bit is dropped, since voice 12 now belongs to an effect and a key-off
    // would cut that short.
    song.key_off_mask = (1u << 2) | (1u << 4) | (1u << 9);
    zemo_flush_voice_key_offs();
    EXPECT_EQ(key_off_word(), (1u << 6) | (1u << 1) | (1u << 20));
    // Both masks are emptied after the write, so a key-off is sent once and cannot release a later
    // note.
    EXPECT_EQ(song.key_off_mask, 0u);
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, 0u);
}

TEST_F(ZemoVoicesTest, DriverUpdateBitsWriteEffectMasksReverbDepthAndNoiseClock) {
    ZemoSongState& song = g_zemo_seq_master_state;
    song.masks.active_mask = (1u << 1) | (1u << 2);
    g_zemo_seq_channels[1].voice = 3;
    g_zemo_seq_channels[2].voice = 13;  // under a running effect: not the song's
    // Song bits name channels: channel 1 becomes voice 3, and channel 2 drops out because an
    // effect runs on its voice 13. The effect's own bit 14 already names a voice and goes in
    // unchanged.
    song.noise_mask = (1u << 1) | (1u << 2);
    song.reverb_mask = 1u << 1;
    // The register takes the value shifted down by 12 bits: 0x2345000 becomes 0x2345.
    song.reverb_depth = 0x2345000;
    song.noise_freq = 9;
    g_zemo_sfx_control.active_mask = 1u << 13;
    g_zemo_sfx_control.noise_mask = 1u << 14;
    g_zemo_sfx_control.noise_freq = 40;
    // All three bits are handled in one flush and then cleared, which keeps the shared registers
    // from being rewritten on each tick.
    g_zemo_driver_flags.update_flags = ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_REVERB_DEPTH | ZEMO_DRIVER_EFFECT_VOICES;
    zemo_flush_voice_updates();
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_NOISE_LOW), (1u << 3) | (1u << 14));
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_REVERB_ENABLE_LOW), 1u << 3);
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_REVERB_DEPTH_LEFT), 0x2345);
    EXPECT_EQ(zemo_b_fakes::calls().noise_clock, 40);  // effects running: their clock
    EXPECT_EQ(g_zemo_driver_flags.update_flags, 0);
}

// Fades count with more precision than the hardware volume uses. Only a change in the high byte
// asks for a register update, so slow fades cost few writes.
TEST_F(ZemoVoicesTest, ChannelEffectsFadeAndFlagOnlyAudibleChanges) {
    ZemoChannelState c{};
    c.volume = 0x7F00;
    c.volume_step = -0x40;
    c.volume_fade_ticks = 2;
    zemo_tick_channel_effects(&c, 1, 0);
    EXPECT_EQ(c.volume, 0x7EC0);
    EXPECT_EQ(c.update_flags & ZEMO_UPDATE_VOLUME, ZEMO_UPDATE_VOLUME);  // high byte 0x7F -> 0x7E
    c.update_flags = 0;
    zemo_tick_channel_effects(&c, 1, 0);
    EXPECT_EQ(c.volume, 0x7E80);
    EXPECT_EQ(c.update_flags, 0);
    zemo_tick_channel_effects(&c, 1, 0);
    EXPECT_EQ(c.volume, 0x7E80);  // the fade has run out

    c.pitch_slide_ticks = 2;
    // 0x8000 is half a pitch unit in 16.16 form, so the second step completes the first whole unit
    // and raises the flag.
    c.pitch_slide_step = 0x8000;
    zemo_tick_channel_effects(&c, 1, 0);
    EXPECT_EQ(c.update_flags, 0);  // half a unit
    zemo_tick_channel_effects(&c, 1, 0);
    EXPECT_EQ(c.update_flags, ZEMO_UPDATE_PITCH);
    EXPECT_EQ(c.pitch_slide_acc, 0x10000);
}

TEST_F(ZemoVoicesTest, NoiseToggleFlipsTheOwnersMaskOnItsLastTick) {
    ZemoChannelState song_channel{};
    // With 2 ticks to go, the first call only counts down; the flip falls on the call that reaches
    // zero.
    song_channel.noise_toggle_ticks = 2;
    zemo_tick_channel_effects(&song_channel, 1u << 5, 0);
    EXPECT_EQ(g_zemo_seq_master_state.noise_mask, 0u);
    zemo_tick_channel_effects(&song_channel, 1u << 5, 0);
    EXPECT_EQ(g_zemo_seq_master_state.noise_mask, 1u << 5);
    EXPECT_EQ(g_zemo_driver_flags.update_flags, ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES);

    ZemoChannelState& effect = g_sfx_channels[2];
    effect.is_sfx_channel = 1;
    // The mask bit starts set, so this flip clears it. It must change the effects' mask and not
    // the song's, and 1 << 14 is voice 12 + 2 for g_sfx_channels[2].
    effect.pitch_mod_toggle_ticks = 1;
    g_zemo_sfx_control.pitch_mod_mask = 1u << 14;
    zemo_tick_channel_effects(&effect, 1u << 14, 1);
    EXPECT_EQ(g_zemo_sfx_control.pitch_mod_mask, 0u);
}

// Between sample reads the pan LFO's output follows its depth from the sample at the cursor (the
// next to be read), through a loop marker standing there: ((depth >> 8) x sample) >> 15.
TEST_F(ZemoVoicesTest, PanLfoTickReadsTheSampleAtTheCursorThroughALoopMarker) {
    std::int16_t wave[] = {0x4000, -0x4000, 0, 0, -2};
    const struct {
        int cursor;
        std::int16_t output;
    } cases[] = {
        {1, static_cast<std::int16_t>((127 * -0x4000) >> 15)},  // -64: the second sample, not the first
        {2, static_cast<std::int16_t>((127 * 0x4000) >> 15)},   // 63: the marker leads back to the first
    };
    for (const auto& t : cases) {
        ZemoChannelState c{};
        c.flags = ZEMO_CHANNEL_PAN_LFO;
        c.pan_lfo_cursor = wave + t.cursor;
        // With 2 ticks left before the next read, this tick only recomputes the output. The shift
        // rounds down, which is why the two results are -64 and 63.
        c.pan_lfo_restart = 2;
        c.pan_lfo_depth = 0x7F00;
        zemo_tick_channel_effects(&c, 1, 0);
        EXPECT_EQ(c.pan_lfo_value, t.output) << "cursor at sample " << t.cursor;
        EXPECT_EQ(c.pan_lfo_cursor, wave + t.cursor) << "the tick reads without moving the cursor";
        EXPECT_EQ(c.update_flags & ZEMO_UPDATE_VOLUME, ZEMO_UPDATE_VOLUME);
    }
}

}  // namespace

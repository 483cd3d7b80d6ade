/*
 * Calls the sequencer's opcode handlers directly, one at a time, and checks what each leaves
 * behind. The fixture's run() puts the operands, without the opcode byte, under the channel's
 * cursor, calls the handler and returns how far the cursor moved. Results are then read from the
 * channel, the song state, the effect control or the driver's update flags, or from the calls that
 * zemo_b_fakes recorded. Tests begin on song channel 3 with mask bit 3; for an effect they point
 * the channel at g_sfx_channels, set is_sfx_channel and pass bit 12 plus the channel's index,
 * because handlers choose song or effect state by that field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/audio/zemo_b_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_opcodes.h"

namespace {

class ZemoOpcodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_b_fakes::reset();
        // This must match run()'s default bit, 1u << 3; a test that moves to another channel has
        // to pass that channel's bit as well wherever masks matter.
        channel = &g_zemo_seq_channels[3];
    }

    /// Runs `handler` with the cursor on `code` (the operands); returns the bytes it consumed.
    std::ptrdiff_t run(ZemoOpcodeHandler handler, const std::vector<std::uint8_t>& code, std::uint32_t bit = 1u << 3) {
        // The operands are kept in a member because the cursor, and pointers a handler derives
        // from it, are compared after run() returns. The next run() replaces them.
        bytes = code;
        // Adds eight zero bytes, so that handlers without operands still get a real buffer under
        // the cursor.
        bytes.resize(bytes.size() + 8);
        channel->seq_cursor = bytes.data();
        handler(channel, bit);
        return channel->seq_cursor - bytes.data();
    }

    ZemoChannelState* channel = nullptr;
    std::vector<std::uint8_t> bytes;
};

TEST_F(ZemoOpcodesTest, OperandLengthsOfEveryFamily) {
    struct Case {
        const char* name;
        ZemoOpcodeHandler handler;
        std::vector<std::uint8_t> operands;
        std::ptrdiff_t consumed;
    };
    // The counts leave out the opcode byte. slide_tempo takes 3: one byte of ticks and a two-byte
    // tempo.
    const Case cases[] = {
        {"skip_operand_byte", zemo_seq_op_skip_operand_byte, {9}, 1},
        {"set_tempo", zemo_seq_op_set_tempo, {0x34, 0x12}, 2},
        {"slide_tempo", zemo_seq_op_slide_tempo, {4, 0x34, 0x12}, 3},
        {"set_time_signature", zemo_seq_op_set_time_signature, {48, 4}, 2},
        {"set_measure", zemo_seq_op_set_measure, {1, 0}, 2},
        {"set_reverb_depth", zemo_seq_op_set_reverb_depth, {1, 2}, 2},
        {"slide_reverb_depth", zemo_seq_op_slide_reverb_depth, {1, 2, 3}, 3},
        {"set_volume", zemo_seq_op_set_volume, {100}, 1},
        {"slide_volume", zemo_seq_op_slide_volume, {1, 100}, 2},
        {"set_note_expression_envelope", zemo_seq_op_set_note_expression_envelope, {1, 2, 3}, 3},
        {"slide_pan_bias", zemo_seq_op_slide_pan_bias, {1, 2}, 2},
        {"set_pitch_slide", zemo_seq_op_set_pitch_slide, {1, 2}, 2},
        {"start_pitch_lfo", zemo_seq_op_start_pitch_lfo, {1, 2, 3}, 3},
        {"start_volume_lfo", zemo_seq_op_start_volume_lfo, {1, 2, 3}, 3},
        {"start_pan_lfo", zemo_seq_op_start_pan_lfo, {2, 3}, 2},
        {"slide_pan_lfo_depth", zemo_seq_op_slide_pan_lfo_depth, {2, 3}, 2},
        {"enable_noise_then_toggle", zemo_seq_op_enable_noise_then_toggle, {5}, 1},
        {"set_adsr_decay_sustain_level", zemo_seq_op_set_adsr_decay_sustain_level, {1, 2}, 2},
        {"adjust_note_duration", zemo_seq_op_adjust_note_duration, {1}, 1},
        {"play_sfx", zemo_seq_op_play_sfx, {0, 0, 0, 0}, 4},
        {"enable_noise", zemo_seq_op_enable_noise, {}, 0},
        {"nop_cd", zemo_seq_op_nop_cd, {}, 0},
    };
    // The channel isn't reset between rows, so state carries over from one handler to the next;
    // only the cursor's movement is checked here.
    for (const Case& c : cases) EXPECT_EQ(run(c.handler, c.operands), c.consumed) << c.name;
}

TEST_F(ZemoOpcodesTest, JumpsAreRelativeToTheirOperand) {
    // The offset is a signed 16-bit value, low byte first, counted from its own first byte and not
    // from the end of the operand. {0xFE, 0xFF} is -2, which moves the cursor back before the
    // operand.
    EXPECT_EQ(run(zemo_seq_op_jump, {0x10, 0x00}), 0x10);
    EXPECT_EQ(run(zemo_seq_op_jump, {0xFE, 0xFF}), -2);
    g_zemo_seq_master_state.condition = 4;
    EXPECT_EQ(run(zemo_seq_op_cond_jump, {5, 0x20, 0x00}), 3);   // condition below 5: skipped
    EXPECT_EQ(run(zemo_seq_op_cond_jump, {4, 0x20, 0x00}), 0x21);  // at 4: jumps from the offset
}

TEST_F(ZemoOpcodesTest, NestedCallLosesTheOuterReturn) {
    // The call at 0 jumps by 6 and stores code + 2 as its return point. The call at 8 stores code
    // + 10 in the same single field, so the outer return point is gone.
    std::vector<std::uint8_t> code = {0x06, 0x00, 0, 0, 0, 0, 0, 0, 0x03, 0x00, 0, 0};
    channel->seq_cursor = code.data();
    zemo_seq_op_call(channel, 0);
    EXPECT_EQ(channel->seq_cursor, code.data() + 6);
    EXPECT_EQ(channel->return_cursor, code.data() + 2);
    channel->seq_cursor = code.data() + 8;
    zemo_seq_op_call(channel, 0);
    zemo_seq_op_return(channel, 0);
    EXPECT_EQ(channel->seq_cursor, code.data() + 10);  // back into the inner caller only
    // A return doesn't clear the return point, so a second one lands on the same place again.
    zemo_seq_op_return(channel, 0);
    EXPECT_EQ(channel->seq_cursor, code.data() + 10);
}

TEST_F(ZemoOpcodesTest, LoopLevelsWrapModuloFour) {
    std::uint8_t code[8] = {};
    // A loop start steps the depth first and then stores its cursor at the new level, so five
    // starts use levels 1, 2, 3, 0 and 1 again.
    for (int i = 0; i < 5; ++i) {
        channel->seq_cursor = code + i;
        zemo_seq_op_loop_start(channel, 0);
    }
    EXPECT_EQ(channel->loop_depth, 1);
    EXPECT_EQ(channel->loop_cursor[1], code + 4);  // the fifth level overwrote the first
    EXPECT_EQ(channel->loop_cursor[2], code + 1);
}

TEST_F(ZemoOpcodesTest, LoopEndRepeatsUntilItsCountThenLeavesTheLevel) {
    std::uint8_t body[4] = {};
    channel->seq_cursor = body;
    // The loop start saves this count with the cursor, and each jump back restores both. The 20
    // written before every loop end makes the return to 7 visible.
    channel->opcode_count = 7;
    zemo_seq_op_loop_start(channel, 0);
    int passes = 1;
    for (;; ++passes) {
        channel->opcode_count = 20;
        const std::ptrdiff_t moved = run(zemo_seq_op_loop_end, {3});
        // A move of one byte means the handler stepped over its count and left the loop. With
        // count 3, the first two loop ends go back and the third leaves, so the body plays three
        // times in all.
        if (moved == 1) break;
        EXPECT_EQ(channel->seq_cursor, body);
        EXPECT_EQ(channel->opcode_count, 7);
    }
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(channel->loop_depth, 0);

    channel->seq_cursor = body;
    zemo_seq_op_loop_start(channel, 0);  // count 0 means 256 passes
    // Set by hand to skip most of the 256 passes: from 254 the loop end counts 255 and goes back,
    // from 255 it reaches 256 and leaves.
    channel->loop_count[1] = 254;
    run(zemo_seq_op_loop_end, {0});
    EXPECT_EQ(channel->seq_cursor, body);
    channel->loop_count[1] = 255;
    EXPECT_EQ(run(zemo_seq_op_loop_end, {0}), 1);
}

TEST_F(ZemoOpcodesTest, BranchesOnTheLastPassOfALoop) {
    channel->loop_depth = 2;
    // The branch compares the stored count plus one with its operand and doesn't change the count:
    // 1 + 1 is not 3, so it skips its three bytes. With 2 stored it jumps from the offset at byte
    // 1, giving 1 + 0x10 = 0x11.
    channel->loop_count[2] = 1;
    EXPECT_EQ(run(zemo_seq_op_branch_on_loop_last, {3, 0x10, 0x00}), 3);  // pass 2 of 3
    channel->loop_count[2] = 2;
    EXPECT_EQ(run(zemo_seq_op_branch_on_loop_last, {3, 0x10, 0x00}), 0x11);
    EXPECT_EQ(channel->loop_depth, 2);
    // The same jump, but this handler also closes the loop level, which takes the depth from 2 to
    // 1.
    EXPECT_EQ(run(zemo_seq_op_branch_and_end_loop, {3, 0x10, 0x00}), 0x11);
    EXPECT_EQ(channel->loop_depth, 1);
}

TEST_F(ZemoOpcodesTest, FinishReleasesTheChannelFromItsOwner) {
    ZemoSongState& song = g_zemo_seq_master_state;
    // Channel 4 stays active, so finishing channel 3 must clear just its own bits and leave the
    // song id and pending ticks alone until channel 4 ends too.
    song.masks.active_mask = (1u << 3) | (1u << 4);
    song.note_on_mask = song.noise_mask = song.reverb_mask = 1u << 3;
    song.song_id = 9;
    g_zemo_seq_pending_ticks = 2;
    channel->flags = 0x41;
    run(zemo_seq_op_finish_channel, {});
    EXPECT_EQ(song.masks.active_mask, 1u << 4);
    EXPECT_EQ(song.note_on_mask | song.noise_mask | song.reverb_mask, 0u);
    EXPECT_EQ(song.song_id, 9);
    EXPECT_EQ(channel->flags, 0);
    EXPECT_EQ(g_zemo_driver_flags.update_flags, ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES);
    channel = &g_zemo_seq_channels[4];
    run(zemo_seq_op_finish_channel, {}, 1u << 4);
    EXPECT_EQ(song.song_id, 0);  // the last channel ends the song
    EXPECT_EQ(g_zemo_seq_pending_ticks, 0);

    // Effect channel 1 owns bit 13. The handler must now clear the effect control's masks and the
    // channel's tag instead of song state.
    channel = &g_sfx_channels[1];
    channel->is_sfx_channel = 1;
    channel->sfx_tag = 0x55;
    g_zemo_sfx_control.active_mask = g_zemo_sfx_control.paused_mask = 1u << 13;
    run(zemo_seq_op_finish_channel, {}, 1u << 13);
    EXPECT_EQ(g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask, 0u);
    EXPECT_EQ(channel->sfx_tag, 0u);
}

TEST_F(ZemoOpcodesTest, ZeroTickSlidesRun256Ticks) {
    // The target byte is the high half of the volume: 0x3F means 0x3F00. Over 256 ticks the step
    // is -0x4000 / 256 = -64.
    channel->volume = 0x7F00;
    run(zemo_seq_op_slide_volume, {0, 0x3F});
    EXPECT_EQ(channel->volume_fade_ticks, 256);
    EXPECT_EQ(channel->volume_step, (0x3F00 - 0x7F00) / 256);
    g_zemo_seq_master_state.tempo = 0x00781234;
    run(zemo_seq_op_slide_tempo, {0, 0x78, 0x00});
    EXPECT_EQ(g_zemo_seq_master_state.tempo, 0x00780000u);  // starts from the high half
    EXPECT_EQ(g_zemo_seq_master_state.tempo_fade_ticks, 256);
    // The operands are start, ticks and end. The values are held shifted up by 23 bits, so going
    // from 0x10 to 0x30 over 256 ticks gives a step of 0x20 << 15.
    run(zemo_seq_op_set_note_expression_envelope, {0x10, 0, 0x30});
    EXPECT_EQ(channel->note_expression_ticks, 256);
    EXPECT_EQ(channel->expression_preset, 0x10 << 23);
    EXPECT_EQ(channel->expression_preset_step, (0x20 << 23) / 256);
}

TEST_F(ZemoOpcodesTest, VolumePanAndReverbValues) {
    // Pan operands are offset by 0x40 before they go into the high byte: 64 becomes 0x8000 and 0
    // becomes 0x4000. The slide over 4 ticks therefore steps by -0x1000.
    run(zemo_seq_op_set_pan, {64});
    EXPECT_EQ(channel->pan, 0x8000);
    run(zemo_seq_op_slide_pan, {4, 0});
    EXPECT_EQ(channel->pan_step, (0x4000 - 0x8000) / 4);
    run(zemo_seq_op_set_expression, {0xC0});
    EXPECT_EQ(channel->expression, -64 * (1 << 23));
    // Both bytes are signed and are added at different scales: 2 * 0x1000 plus -1 * 0x100000.
    run(zemo_seq_op_set_reverb_depth, {0x02, 0xFF});
    EXPECT_EQ(g_zemo_seq_master_state.reverb_depth, 0x2000 - 0x100000);
    EXPECT_NE(g_zemo_driver_flags.update_flags & ZEMO_DRIVER_REVERB_DEPTH, 0);
    run(zemo_seq_op_set_pan_bias, {0x20});
    EXPECT_EQ(channel->pan_bias, 0x2000);
    EXPECT_EQ(g_zemo_seq_master_state.reverb_mask, 1u << 3);
}

TEST_F(ZemoOpcodesTest, NoiseFrequencyAbove63IsRelative) {
    g_zemo_seq_master_state.noise_freq = 10;
    // 70 is added to the current 10 and wrapped to six bits: 80 & 0x3F is 16. The 5 further down
    // is below 64 and replaces the value outright.
    run(zemo_seq_op_set_noise_frequency, {70});
    EXPECT_EQ(g_zemo_seq_master_state.noise_freq, (70 + 10) & 0x3F);
    run(zemo_seq_op_set_noise_frequency, {5});
    EXPECT_EQ(g_zemo_seq_master_state.noise_freq, 5);
    channel = &g_sfx_channels[0];
    channel->is_sfx_channel = 1;
    // Effects keep a noise frequency of their own, so the song's 5 must survive this call.
    run(zemo_seq_op_set_noise_frequency, {33}, 1u << 12);
    EXPECT_EQ(g_zemo_sfx_control.noise_freq, 33);
    EXPECT_EQ(g_zemo_seq_master_state.noise_freq, 5);
}

TEST_F(ZemoOpcodesTest, TogglesCountOneTickPastTheirOperand) {
    // Operand 0 stands for 256 ticks, and one more is added, hence 257; an operand of 4 gives 5.
    // The noise itself starts at once, as the mask shows.
    run(zemo_seq_op_enable_noise_then_toggle, {0});
    EXPECT_EQ(channel->noise_toggle_ticks, 257);
    EXPECT_EQ(g_zemo_seq_master_state.noise_mask, 1u << 3);
    run(zemo_seq_op_schedule_pitch_mod_toggle, {4});
    EXPECT_EQ(channel->pitch_mod_toggle_ticks, 5);
    // Disabling must also cancel the pending toggle, or the countdown could switch the noise again
    // later.
    run(zemo_seq_op_disable_noise, {});
    EXPECT_EQ(channel->noise_toggle_ticks, 0);
    EXPECT_EQ(g_zemo_seq_master_state.noise_mask, 0u);
}

TEST_F(ZemoOpcodesTest, EffectChannelsModulateOnlyAsTheSecondOfAPair) {
    channel = &g_sfx_channels[4];
    channel->is_sfx_channel = 1;
    run(zemo_seq_op_enable_pitch_modulation, {}, 1u << 16);
    EXPECT_EQ(g_zemo_sfx_control.pitch_mod_mask, 0u);
    // The handler learns from this flag whether the effect channel may modulate; without it, the
    // call above leaves the mask empty.
    channel->flags = ZEMO_CHANNEL_PITCH_MOD_ALLOWED;
    run(zemo_seq_op_enable_pitch_modulation, {}, 1u << 16);
    EXPECT_EQ(g_zemo_sfx_control.pitch_mod_mask, 1u << 16);
}

TEST_F(ZemoOpcodesTest, SetArticulationStartsAtTheSilentPrimer) {
    // Drum mode, key map and kept attack all give way to an explicitly chosen articulation. The
    // full-gate flag has nothing to do with that choice and must stay.
    channel->flags = ZEMO_CHANNEL_DRUM_MODE | ZEMO_CHANNEL_KEY_MAP | ZEMO_CHANNEL_KEEP_ATTACK | ZEMO_CHANNEL_FULL_GATE;
    channel->spu_volume_scale = 0x40;
    run(zemo_seq_op_set_articulation, {17});
    EXPECT_EQ(zemo_b_fakes::calls().articulation_slots, std::vector<int>{17});
    EXPECT_EQ(zemo_b_fakes::calls().articulation_sample_addrs, std::vector<std::uint32_t>{ZEMO_SPU_PRIMER_ADDR});
    EXPECT_EQ(channel->articulation, 17);
    EXPECT_EQ(channel->spu_volume_scale, 0);
    EXPECT_EQ(channel->flags, ZEMO_CHANNEL_FULL_GATE);
}

TEST_F(ZemoOpcodesTest, MappedArticulationMovesEffectSlotsIntoTheirBank) {
    struct Case {
        std::uint16_t is_sfx;
        std::int32_t bank;
        std::uint8_t slot;
        int expected;
    };
    // Expected slots of effects with a bank follow 128 + 16 * bank + (slot - 128) % 48. For slot
    // 180 in bank 2 that is 160 + 52 % 48 = 164; for 223 in bank 5 it is 208 + 47 = 255. Slots
    // below 128, bank 0 and song channels keep the slot as given.
    const Case cases[] = {{1, 2, 130, 162}, {1, 2, 180, 164}, {1, 5, 223, 255}, {1, 2, 100, 100},
                          {1, 0, 130, 130}, {0, 2, 130, 130}};
    for (const Case& c : cases) {
        // Clears the recorded calls, so that entry 0 belongs to this case.
        zemo_b_fakes::reset();
        channel->is_sfx_channel = c.is_sfx;
        channel->sfx_bank = c.bank;
        run(zemo_seq_op_set_mapped_articulation, {c.slot});
        ASSERT_EQ(zemo_b_fakes::calls().articulation_slots.size(), 1u);
        EXPECT_EQ(zemo_b_fakes::calls().articulation_slots[0], c.expected) << int{c.slot} << " bank " << c.bank;
    }
}

TEST_F(ZemoOpcodesTest, ArticulationMapAndDrumModeNeedTheirTables) {
    // The area opens with 32 bytes of two-byte offsets, low byte first, counted from the end of
    // those 32 bytes. Map 0's offset 8 therefore leads to area + 40. An offset with its top bit
    // set means the map doesn't exist.
    std::uint8_t area[64] = {};
    area[0] = 0x08;             // map 0 at area + 32 + 8
    area[2] = 0x01, area[3] = 0x80;  // map 1: 0x8001, none
    channel->flags = ZEMO_CHANNEL_KEEP_SUSTAIN;
    run(zemo_seq_op_select_articulation_map, {0});
    EXPECT_EQ(channel->flags, ZEMO_CHANNEL_KEEP_SUSTAIN);  // no key-map area: nothing changes
    g_zemo_seq_master_state.key_map_base = area;
    run(zemo_seq_op_select_articulation_map, {0});
    EXPECT_EQ(channel->key_map, reinterpret_cast<const ZemoKeyMapEntry*>(area + 40));
    // 255 marks that no key has been bound yet, so the next note can't be taken for a repeat and
    // left without an articulation from the new map.
    EXPECT_EQ(channel->note_key, 255);
    EXPECT_EQ(channel->flags, ZEMO_CHANNEL_KEY_MAP);
    // Choosing a missing map switches key-map mode off instead of keeping the previous map in use.
    run(zemo_seq_op_select_articulation_map, {1});
    EXPECT_EQ(channel->flags, 0);

    run(zemo_seq_op_enable_drum_mode, {});
    EXPECT_EQ(channel->flags, 0);
    const ZemoNoteArticulationSlot notes[1] = {};
    g_zemo_seq_master_state.note_table = notes;
    run(zemo_seq_op_enable_drum_mode, {});
    EXPECT_EQ(channel->flags, ZEMO_CHANNEL_DRUM_MODE);
}

TEST_F(ZemoOpcodesTest, EnvelopeFieldHandlers) {
    struct Case {
        const char* name;
        ZemoOpcodeHandler handler;
        std::vector<std::uint8_t> operands;
        std::uint16_t adsr_low;
        std::uint16_t adsr_high;
        std::int32_t update;
        std::int32_t keep;
    };
    // Every row starts from 0xFFFF in both words, so the cleared bits outline the field a handler
    // owns. Attack 0x12 keeps 0x80FF and adds 0x1200, giving 0x92FF. Sustain rate 1 clears 0x1FC0
    // and adds 1 << 6, giving 0xE07F. The attack, sustain and release rate handlers also set a
    // keep flag, which protects the channel's own rate when a note binds another articulation.
    const Case cases[] = {
        {"attack", zemo_seq_op_set_adsr_attack, {0x12}, 0x92FF, 0xFFFF, 0x900, ZEMO_CHANNEL_KEEP_ATTACK},
        {"attack mode 5", zemo_seq_op_set_adsr_attack_mode, {5}, 0xFFFF, 0xFFFF, 0x100, 0},
        {"attack mode 1", zemo_seq_op_set_adsr_attack_mode, {1}, 0x7FFF, 0xFFFF, 0x100, 0},
        {"decay", zemo_seq_op_set_adsr_decay, {3}, 0xFF3F, 0xFFFF, 0x1000, 0},
        {"sustain level", zemo_seq_op_set_adsr_sustain_level, {2}, 0xFFF2, 0xFFFF, 0x8000, 0},
        {"decay and level", zemo_seq_op_set_adsr_decay_sustain_level, {3, 2}, 0xFF32, 0xFFFF, 0x9000, 0},
        {"sustain rate", zemo_seq_op_set_adsr_sustain_rate, {1}, 0xFFFF, 0xE07F, 0x2200, ZEMO_CHANNEL_KEEP_SUSTAIN},
        {"sustain mode 5", zemo_seq_op_set_adsr_sustain_mode, {5}, 0xFFFF, 0xBFFF, 0x200, 0},
        {"sustain mode 0", zemo_seq_op_set_adsr_sustain_mode, {0}, 0xFFFF, 0x3FFF, 0x200, 0},
        {"release rate", zemo_seq_op_set_adsr_release_rate, {4}, 0xFFFF, 0xFFE4, 0x4400, ZEMO_CHANNEL_KEEP_RELEASE},
        {"release mode 1", zemo_seq_op_set_adsr_release_mode, {1}, 0xFFFF, 0xFFDF, 0x400, 0},
    };
    for (const Case& c : cases) {
        channel->spu_adsr_low = channel->spu_adsr_high = 0xFFFF;
        // The checks compare whole flag words, so bits left from the previous row would fail this
        // one.
        channel->update_flags = channel->flags = 0;
        run(c.handler, c.operands);
        EXPECT_EQ(channel->spu_adsr_low, c.adsr_low) << c.name;
        EXPECT_EQ(channel->spu_adsr_high, c.adsr_high) << c.name;
        EXPECT_EQ(channel->update_flags, c.update) << c.name;
        EXPECT_EQ(channel->flags, c.keep) << c.name;
    }
}

TEST_F(ZemoOpcodesTest, DetuneDeltaUsesTheSubtractingFormWhenNegative) {
    // The two directions scale differently: detune 16 adds 0x10000 >> 7 = 0x200, while -16 gives
    // 0xF00 - 0x1000 = -0x100, half as much.
    channel->pitch = 0x1000;
    run(zemo_seq_op_set_detune, {0x10});
    EXPECT_EQ(channel->detune_pitch_delta, (0x1000 * 0x10) >> 7);
    run(zemo_seq_op_add_detune, {0xE0});  // 16 - 32 = -16
    EXPECT_EQ(channel->detune, -16);
    EXPECT_EQ(channel->detune_pitch_delta, ((0x1000 * 0xF0) >> 8) - 0x1000);
    EXPECT_EQ(channel->update_flags, ZEMO_UPDATE_PITCH);
}

TEST_F(ZemoOpcodesTest, LfoStartsTakeADelayOnSongsAndADepthOnEffects) {
    std::int16_t wave[4] = {1, 2, 3, 4};
    // The waveform table is global, so the real entry is put back at the end of the test.
    std::int16_t* saved = g_zemo_lfo_waveforms[3];
    g_zemo_lfo_waveforms[3] = wave;
    channel->pitch = 0x1000;
    // On a song channel the first operand is a delay in ticks and the depth stays as it was. A
    // period of 0 means 256.
    run(zemo_seq_op_start_pitch_lfo, {6, 0, 3});
    EXPECT_EQ(channel->pitch_lfo_delay_ticks, 6);
    EXPECT_EQ(channel->pitch_lfo_period, 256);
    EXPECT_EQ(channel->pitch_lfo_cursor, wave);
    EXPECT_EQ(channel->pitch_lfo_restart, 1);
    EXPECT_EQ(channel->pitch_lfo_depth.raw, 0);

    channel = &g_sfx_channels[0];
    channel->is_sfx_channel = 1;
    // The scaled depth is worked out from the channel's current pitch, so this must be set before
    // the handler runs.
    channel->pitch = 0x1000;
    run(zemo_seq_op_start_pitch_lfo, {0x90, 2, 0x13}, 1u << 12);  // waveform 19 wraps to 3
    EXPECT_EQ(channel->pitch_lfo_delay_ticks, 0);
    EXPECT_EQ(channel->pitch_lfo_depth.raw, 0x9000);
    EXPECT_EQ(channel->pitch_lfo_depth.scaled, (0x10 * 0x1000) >> 7);  // bit 7: the whole pitch
    EXPECT_EQ(channel->pitch_lfo_cursor, wave);
    // Without bit 7 the depth applies to 15/256 of the pitch: 0x1000 becomes 0xF0, and 0x10 * 0xF0
    // >> 7 is 30, against 512 for the same amount with bit 7 set.
    run(zemo_seq_op_set_pitch_lfo_depth, {0x10});
    EXPECT_EQ(channel->pitch_lfo_depth.scaled, (0x10 * ((0x1000 * 15) >> 8)) >> 7);
    g_zemo_lfo_waveforms[3] = saved;
}

TEST_F(ZemoOpcodesTest, NoteLengthsAndTies) {
    channel->note_duration = 20;
    // The operand is signed and added to the current duration: 20 - 10 = 10. 0x80 would give 20 -
    // 128, which is held at 1, since a stored 0 means no adjustment.
    run(zemo_seq_op_adjust_note_duration, {0xF6});
    EXPECT_EQ(channel->note_duration_adjust, 10);
    run(zemo_seq_op_adjust_note_duration, {0x80});
    EXPECT_EQ(channel->note_duration_adjust, 1);
    run(zemo_seq_op_adjust_note_duration, {0});
    EXPECT_EQ(channel->note_duration_adjust, 0);
    run(zemo_seq_op_set_note_duration, {48});
    EXPECT_EQ(channel->note_ticks, 48);
    EXPECT_EQ(channel->gate_ticks, 48);
    run(zemo_seq_op_enable_sfx_full_gate, {});
    EXPECT_EQ(channel->note_flags, 0);  // song channels ignore it
    // Speed 0 stands for 256, and portamento also turns ties on.
    run(zemo_seq_op_enable_portamento, {0});
    EXPECT_EQ(channel->portamento_speed, 256);
    EXPECT_EQ(channel->note_flags, ZEMO_NOTE_TIE_ENABLED);
}

TEST_F(ZemoOpcodesTest, PlaySfxStartsAnEffectFromTheSongsOwnData) {
    channel->pan = 0x9000;
    channel->expression = 100 << 23;
    // The operands are two 16-bit offsets, each counted from its own end: the first from byte 2,
    // the second from byte 4. A zero offset means no data and is passed on as null. Pan and volume
    // come from the channel, scaled down to one byte: 0x9000 to 0x90, and 100 << 23 to 100.
    run(zemo_seq_op_play_sfx, {0x10, 0x00, 0x00, 0x00});
    ASSERT_EQ(zemo_b_fakes::calls().sfx_plays.size(), 1u);
    const zemo_b_fakes::SfxPlay& play = zemo_b_fakes::calls().sfx_plays[0];
    EXPECT_EQ(play.first, bytes.data() + 2 + 0x10);
    EXPECT_EQ(play.second, nullptr);
    EXPECT_EQ(play.params[ZEMO_SFX_PARAM_PAN], 0x90);
    EXPECT_EQ(play.params[ZEMO_SFX_PARAM_VOLUME], 100);
    EXPECT_EQ(play.params[ZEMO_SFX_PARAM_TAG], 0);
    run(zemo_seq_op_play_sfx, {0x00, 0x00, 0x08, 0x00});
    EXPECT_EQ(zemo_b_fakes::calls().sfx_plays[1].second, bytes.data() + 4 + 8);
}

}  // namespace

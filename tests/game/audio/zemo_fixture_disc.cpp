/*
 * Builds a resident executable image in memory, fills the sound driver's tables in it and writes
 * it out for the loader. Handler tables are described as rows of index and function name, and
 * put_table turns each name into the console address stored in its slot. The LFO waveforms have no
 * table of their own, so lfo_waveform_address finds free space for them and the pointer table is
 * aimed there. resident_executable does all the filling, put_resident saves the result, and
 * write_resident wraps that for tests.
 */
#include "game/audio/zemo_fixture_disc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/unit.h"
#include "support/unit_image.h"

namespace zemo_fixture {

namespace {

// One row shape serves three tables: the index is a command number, an opcode byte or the byte
// after 0xFE. Command rows leave the length at 0, and it is not written for them.
struct Row {
    int index;
    const char* handler;
    std::uint8_t length = 0;  ///< look-ahead length with operands; 0 = handled by the walk itself
};

// The command numbers the driver's functions send, with the handler each one runs.
const Row kCommands[] = {
    {0, "zemo_ignore_command"},
    {16, "zemo_seq_reload_song"},
    {17, "zemo_seq_stop_song_by_key"},
    {18, "zemo_seq_reload_song_with_ticks"},
    {20, "zemo_seq_start_loaded_song"},
    {25, "zemo_seq_switch_song"},
    {32, "zemo_sfx_play_program_raw"},
    {33, "zemo_sfx_stop_channels_from_params"},
    {36, "zemo_sfx_play_list"},
    {48, "zemo_sfx_play_program"},
    {64, "zemo_seq_suspend_song"},
    {128, "zemo_select_stereo_output"},
    {129, "zemo_select_mono_output"},
    {144, "zemo_seq_set_muted_channels"},
    {146, "zemo_seq_set_condition"},
    {154, "zemo_seq_resume_and_apply_pending_voices"},
    {155, "zemo_seq_silence_unused_voices_and_pause"},
    {156, "zemo_sfx_resume_and_apply_pending_voices"},
    {157, "zemo_sfx_silence_unused_voices_and_pause"},
    {158, "zemo_xa_restore_voice_pitch"},
    {159, "zemo_xa_silence_voice_pitch"},
    {160, "zemo_sfx_set_volume_scale"},
    {161, "zemo_sfx_fade_volume_scale"},
    {162, "zemo_sfx_set_pan_bias"},
    {163, "zemo_sfx_fade_pan_bias"},
    {164, "zemo_sfx_set_pitch_bend"},
    {165, "zemo_sfx_fade_pitch_bend"},
    {168, "zemo_sfx_set_volume_scale_unsuppressed"},
    {169, "zemo_sfx_fade_volume_scale_unsuppressed"},
    {170, "zemo_sfx_set_pan_bias_unsuppressed"},
    {171, "zemo_sfx_fade_pan_bias_unsuppressed"},
    {172, "zemo_sfx_set_pitch_bend_unsuppressed"},
    {173, "zemo_sfx_fade_pitch_bend_unsuppressed"},
    {192, "zemo_seq_set_master_volume"},
    {193, "zemo_seq_fade_master_volume"},
    {194, "zemo_seq_fade_master_volume_from"},
    {200, "zemo_cd_set_volume"},
    {201, "zemo_cd_fade_volume"},
    {202, "zemo_cd_fade_volume_from"},
    {208, "zemo_master_set_tempo_modifier"},
    {209, "zemo_master_fade_tempo_modifier"},
    {210, "zemo_master_fade_tempo_modifier_from"},
    {212, "zemo_master_set_volume"},
    {213, "zemo_master_fade_volume"},
    {214, "zemo_master_fade_volume_from"},
    {224, "zemo_xa_cmd_play_buffer"},
    {226, "zemo_xa_cmd_stop"},
    {228, "zemo_xa_cmd_set_volume"},
    {229, "zemo_xa_cmd_fade_volume"},
    {230, "zemo_xa_cmd_set_pan"},
    {232, "zemo_xa_cmd_prepare_ring"},
    {236, "zemo_xa_cmd_play_one_shot"},
    {237, "zemo_xa_cmd_play_staged"},
    {240, "zemo_seq_stop_all_songs"},
    {241, "zemo_sfx_release_all_channels"},
};

// One opcode assignment that agrees with the bytes the stepper and the look-ahead know themselves
// (0xA0 end, 0xC9 counted loop end, 0xCA endless loop, 0xCB/0xCD/0xD1/0xDB one-byte opcodes).
const Row kOpcodes[] = {
    {op::kEnd, "zemo_seq_op_finish_channel"},
    {op::kSetTempo, "zemo_seq_op_set_tempo", 3},
    {op::kSetArticulation, "zemo_seq_op_set_articulation", 2},
    {op::kSetOctave, "zemo_seq_op_set_octave", 2},
    {0xA4, "zemo_seq_op_increment_octave", 1},
    {0xA5, "zemo_seq_op_decrement_octave", 1},
    {op::kSetVolume, "zemo_seq_op_set_volume", 2},
    {op::kSetPan, "zemo_seq_op_set_pan", 2},
    {op::kSetPitchSlide, "zemo_seq_op_set_pitch_slide", 3},
    {op::kStartPitchLfo, "zemo_seq_op_start_pitch_lfo", 4},
    {op::kSetPitchLfoDepth, "zemo_seq_op_set_pitch_lfo_depth", 2},
    {op::kSetTimeSignature, "zemo_seq_op_set_time_signature", 3},
    {op::kSetNoteDuration, "zemo_seq_op_set_note_duration", 2},
    {op::kEnableTie, "zemo_seq_op_enable_note_tie", 1},
    {0xAE, "zemo_seq_op_set_expression", 2},
    {op::kSlideVolume, "zemo_seq_op_slide_volume", 3},
    {0xB0, "zemo_seq_op_start_volume_lfo", 4},
    {0xB1, "zemo_seq_op_set_volume_lfo_depth", 2},
    {0xB2, "zemo_seq_op_enable_portamento", 2},
    {0xB3, "zemo_seq_op_disable_portamento", 1},
    {0xB4, "zemo_seq_op_set_transpose", 2},
    {0xB5, "zemo_seq_op_set_detune", 2},
    {0xB6, "zemo_seq_op_enable_reverb", 1},
    {0xB7, "zemo_seq_op_disable_reverb", 1},
    {0xB8, "zemo_seq_op_enable_noise", 1},
    {0xB9, "zemo_seq_op_set_noise_frequency", 2},
    {op::kAllocateReserved, "zemo_seq_op_allocate_reserved_voices", 2},
    {0xBB, "zemo_seq_op_free_reserved_voices", 1},
    {0xBC, "zemo_seq_op_enable_full_gate", 1},
    {op::kDisableFullGate, "zemo_seq_op_disable_full_gate", 1},
    {0xBE, "zemo_seq_op_set_adsr_attack", 2},
    {0xBF, "zemo_seq_op_set_adsr_release_rate", 2},
    {0xC0, "zemo_seq_op_set_mapped_articulation", 2},
    {0xC1, "zemo_seq_op_play_sfx", 5},
    {0xC2, "zemo_seq_op_slide_tempo", 4},
    {0xC3, "zemo_seq_op_set_measure", 3},
    {op::kEnableDeferredStop, "zemo_seq_op_enable_deferred_stop", 1},
    {0xC5, "zemo_seq_op_enable_pitch_modulation", 1},
    {0xC6, "zemo_seq_op_slide_pan", 3},
    {0xC7, "zemo_seq_op_set_reverb_depth", 3},
    {op::kLoopStart, "zemo_seq_op_loop_start", 1},
    {op::kLoopEnd, "zemo_seq_op_loop_end"},
    {op::kRepeatLoop, "zemo_seq_op_repeat_loop"},
    {0xCB, "zemo_seq_op_reset_effects"},
    {0xCC, "zemo_seq_op_skip_operand_byte", 2},
    {0xCD, "zemo_seq_op_nop_cd"},
    {0xD1, "zemo_seq_op_nop_d1"},
    {0xD2, "zemo_seq_op_select_articulation_map", 2},
    {0xD3, "zemo_seq_op_enable_drum_mode", 1},
    {op::kStartPanLfo, "zemo_seq_op_start_pan_lfo", 3},
    {op::kSetPanLfoDepth, "zemo_seq_op_set_pan_lfo_depth", 2},
    {0xD6, "zemo_seq_op_disable_drum_mode", 1},
    {0xDB, "zemo_seq_op_stop_pitch_lfo"},
};

// These are indexed by the second byte, straight from 0. The rows that move the read position
// (jumps, branches, call and return) carry no length, as with the loop ends in the main table.
const Row kExtendedOpcodes[] = {
    {0, "zemo_seq_op_stop_volume_lfo", 1},
    {1, "zemo_seq_op_set_adsr_sustain_level", 2},
    {op::kExtJump, "zemo_seq_op_jump"},
    {7, "zemo_seq_op_cond_jump"},
    {8, "zemo_seq_op_branch_on_loop_last"},
    {9, "zemo_seq_op_branch_and_end_loop"},
    {14, "zemo_seq_op_call"},
    {15, "zemo_seq_op_return"},
};

// 5 and 19 samples of two bytes each: 10 + 38 = 48 bytes, stored back to back.
constexpr std::uint32_t kWaveformBytes = sizeof kSquareLfo + sizeof kTriangleLfo;

// Writes a 4-byte handler address per row and, when a length table is named, one length byte at
// the same slot. With base 0xA0, opcode 0xA3 is slot 3: its handler goes to byte 12 and its
// length, 2, to byte 3. Slots without a row are left as the image had them.
void put_table(TestUnitImage& im, const char* handlers, const char* lengths, int base, const Row* rows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // An index below the base would wrap to a huge slot, so every row must lie at or above it.
        const std::uint32_t slot = static_cast<std::uint32_t>(rows[i].index - base);
        im.put32(handlers, 4 * slot, test_unit_function(sov_unit_slus, rows[i].handler));
        if (lengths) im.put8(lengths, slot, rows[i].length);
    }
}

}  // namespace

// Searches downward from the end of the image for 48 free bytes. The result depends only on the
// unit's layout, so repeated calls give the same address.
std::uint32_t lfo_waveform_address(void) {
    const SovUnit& unit = sov_unit_slus;
    // The highest 4-byte-aligned span of the image that no table covers.
    std::uint32_t at = (unit.vram + unit.image_size - kWaveformBytes) & ~3u;
    // Each move drops the span just below the table it hit, where it may overlap one already
    // passed in this scan. The list is therefore scanned again until a full pass moves nothing.
    // The order of the globals does not matter.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < unit.global_count; ++i) {
            const SovUnitGlobal& g = unit.globals[i];
            // Both ranges are half-open, so a table that ends exactly at the span's start, or
            // starts exactly at its end, does not collide.
            if (g.address < at + kWaveformBytes && at < g.address + g.size) {
                // For a table at 0x1000 the span moves to 0x1000 - 0x30 = 0xFD0. Rounding down
                // keeps the alignment and can only move it further from the table.
                at = (g.address - kWaveformBytes) & ~3u;
                moved = true;
            }
        }
    }
    EXPECT_GE(at, unit.vram) << "the resident image has no room for the LFO waveforms";
    return at;
}

// Fills the code tables first, then the numeric tables, then the waveforms and their pointers, and
// last the silent sequence and primer. The waveform bytes are the only data placed by address and
// not by a table's name.
std::vector<std::uint8_t> resident_executable(void) {
    TestUnitImage im(sov_unit_slus);
    put_table(im, "g_zemo_command_handlers", nullptr, 0, kCommands, std::size(kCommands));
    // The table's first slot stands for 0xA0, the lowest opcode, hence the base.
    put_table(im, "g_zemo_opcode_handlers", "g_zemo_opcode_len_table", 0xA0, kOpcodes, std::size(kOpcodes));
    put_table(im, "g_zemo_opcode_handlers_ext", "g_zemo_opcode_len_table_ext", 0, kExtendedOpcodes,
              std::size(kExtendedOpcodes));
    for (std::uint32_t i = 0; i < 11; ++i) im.put16("g_zemo_note_duration_table", 2 * i, kNoteDurations[i]);
    for (std::uint32_t i = 0; i < 12; ++i) im.put32("g_zemo_pitch_table", 4 * i, kPitchTable[i]);
    // The jitter value wraps to a byte: i = 7 gives 270, stored as 14. As 37 is odd, all 256 byte
    // values occur exactly once. The largest pan gain, 128 x 255 = 32,640, still fits in a signed
    // 16-bit word.
    for (std::uint32_t i = 0; i < 256; ++i) {
        im.put8("g_zemo_pitch_jitter_table", i, static_cast<std::uint8_t>(i * 37 + 11));
        im.put16("g_zemo_pan_gain_table", 2 * i, static_cast<std::uint16_t>(pan_gain(static_cast<int>(i))));
    }
    const std::uint32_t square = lfo_waveform_address();
    // 10 bytes after a 4-byte-aligned address is still even, as 16-bit samples need.
    const std::uint32_t triangle = square + sizeof kSquareLfo;
    // Subtracting the load address turns the console address into an offset in the image bytes.
    std::memcpy(im.bytes.data() + (square - sov_unit_slus.vram), kSquareLfo, sizeof kSquareLfo);
    std::memcpy(im.bytes.data() + (triangle - sov_unit_slus.vram), kTriangleLfo, sizeof kTriangleLfo);
    // Only waveform 1 is the triangle; the other 15 entries share one copy of the square.
    for (std::uint32_t w = 0; w < 16; ++w) im.put32("g_zemo_lfo_waveforms", 4 * w, w == 1 ? triangle : square);
    // The end opcode comes first, so a channel pointed here finishes without playing a note.
    im.put8("g_zemo_silent_sequence", 0, op::kEnd);
    // The primer's last block ends and repeats: a voice started there loops in silence or, once it
    // reaches the end, continues at its repeat address.
    im.put8("g_zemo_spu_zero_primer", 48 + 1, 0x03);
    return test_ps_exe(im.bytes, sov_unit_slus.vram, sov_unit_slus.image_size);
}

// The error code keeps a failed directory creation from throwing. It is not checked, because the
// file write then fails too and its result is what the caller gets.
bool put_resident(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    return test_write_file((root / "SLUS_047.29").string(), resident_executable());
}

// A failed ASSERT returns from this function only, so the calling test is marked failed but
// continues.
void write_resident(const std::filesystem::path& root) { ASSERT_TRUE(put_resident(root)); }

}  // namespace zemo_fixture

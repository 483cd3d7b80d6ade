#pragma once
// The sequence opcode handlers. The disc's two opcode tables name which byte runs which handler;
// every handler takes (channel, channel bit), reads its operands at the cursor and leaves the
// cursor after them. The mask owner is the current song for song channels and the effect
// control record for effect channels.
#include <cstdint>

#include "main/audio/zemo_state.h"

// Flow and structure.
/// End of the channel: releases it from its owner's masks and clears its flags; driver bits 4 and 8
void zemo_seq_op_finish_channel(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s16) cursor = address of the operand + operand
void zemo_seq_op_jump(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 v, s16) jumps unless the song's condition is below v
void zemo_seq_op_cond_jump(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s16) one-level call: return_cursor after the operand, then jump
void zemo_seq_op_call(ZemoChannelState* channel, std::uint32_t channel_bit);
/// cursor = return_cursor
void zemo_seq_op_return(ZemoChannelState* channel, std::uint32_t channel_bit);
/// opens loop level (depth + 1) & 3 at the cursor
void zemo_seq_op_loop_start(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n) count + 1; at n (0 = 256) leaves the level, else back to the loop start
void zemo_seq_op_loop_end(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, s16) if count + 1 = n (0 = 256) jump, else skip the offset
void zemo_seq_op_branch_on_loop_last(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, s16) jumps and leaves the loop level when count + 1 = n (0 = 256)
void zemo_seq_op_branch_and_end_loop(ZemoChannelState* channel, std::uint32_t channel_bit);
/// count + 1, back to the loop start (endless loop)
void zemo_seq_op_repeat_loop(ZemoChannelState* channel, std::uint32_t channel_bit);
/// flag bit 20: a later stop request ends the channel at its next endless-loop opcode
void zemo_seq_op_enable_deferred_stop(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8) ignored
void zemo_seq_op_skip_operand_byte(ZemoChannelState* channel, std::uint32_t channel_bit);
/// nothing
void zemo_seq_op_nop_cd(ZemoChannelState* channel, std::uint32_t channel_bit);
/// nothing
void zemo_seq_op_nop_d1(ZemoChannelState* channel, std::uint32_t channel_bit);

// Tempo, time, reverb and voice reserve.
/// (u16 t) tempo = t << 16, tempo fade stopped
void zemo_seq_op_set_tempo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u16 t) slides the tempo from its high half to t << 16 over n ticks
void zemo_seq_op_slide_tempo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 ticks per beat, u8 beats per measure) also tick = beat = 0
void zemo_seq_op_set_time_signature(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u16) measure
void zemo_seq_op_set_measure(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 lo, s8 hi) reverb_depth = (lo << 12) + (hi << 20), fade stopped, driver update bit 7
void zemo_seq_op_set_reverb_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u8 lo, s8 hi) clear the low 12 bits of the depth, fade to (lo << 12) + (hi << 20) over n
void zemo_seq_op_slide_reverb_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 v) voice_alloc_base = v
void zemo_seq_op_allocate_reserved_voices(ZemoChannelState* channel, std::uint32_t channel_bit);
/// voice_alloc_base = 0
void zemo_seq_op_free_reserved_voices(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Sets the channel bit in the song's low-allocation mask
void zemo_seq_op_ignore_voice_reserve(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Clears the channel bit in the song's low-allocation mask
void zemo_seq_op_obey_voice_reserve(ZemoChannelState* channel, std::uint32_t channel_bit);

// Volume, expression and pan.
/// (u8 v) volume = v << 8; update v
void zemo_seq_op_set_volume(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u8 v) fades volume & 0x7F00 to v << 8
void zemo_seq_op_slide_volume(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8 e) expression = e << 23; fade and note envelope stopped; update v
void zemo_seq_op_set_expression(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, s8 e) fades the expression to e << 23; note envelope stopped
void zemo_seq_op_slide_expression(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8 a, u8 n, s8 b) per-note expression envelope from a to b over n ticks (0 = 256)
void zemo_seq_op_set_note_expression_envelope(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 p) pan = p x 256 + 0x4000; fade stopped; update v
void zemo_seq_op_set_pan(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u8 p) fades the pan to ((p + 64) & 0xFF) x 256
void zemo_seq_op_slide_pan(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 p) pan_bias = p << 8, fade stopped, flag bit 11, owner's reverb mask, driver masks
void zemo_seq_op_set_pan_bias(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, s8 p) fades pan_bias to p x 256; flag bit 11; reverb mask; driver masks
void zemo_seq_op_slide_pan_bias(ZemoChannelState* channel, std::uint32_t channel_bit);

// Pitch.
/// (u8) octave
void zemo_seq_op_set_octave(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Octave + 1, modulo 16
void zemo_seq_op_increment_octave(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Octave - 1, modulo 16
void zemo_seq_op_decrement_octave(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8) sets the transpose in semitones
void zemo_seq_op_set_transpose(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8) adds to the transpose in semitones
void zemo_seq_op_add_transpose(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8 d) detune = d and its pitch delta; update p
void zemo_seq_op_set_detune(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8) adds to detune and recomputes its pitch delta; update p
void zemo_seq_op_add_detune(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, s8 d) pitch_slide_duration = n (0 = 256), pitch_slide_delta = d semitones, applied at the next note
void zemo_seq_op_set_pitch_slide(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 s) portamento_speed = s (0 = 256), previous key and transpose 0, tie on
void zemo_seq_op_enable_portamento(ZemoChannelState* channel, std::uint32_t channel_bit);
/// portamento_speed = 0
void zemo_seq_op_disable_portamento(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8) pitch_scale (jitter depth)
void zemo_seq_op_set_pitch_jitter_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// pitch_scale = 0
void zemo_seq_op_disable_pitch_jitter(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Flag bit 4: the pitch follows the previous channel's register pitch
void zemo_seq_op_enable_pitch_sidechain(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Clears flag bit 4
void zemo_seq_op_disable_pitch_sidechain(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Flag bit 5: the volume follows the previous channel's register pitch
void zemo_seq_op_enable_pitch_volume_sidechain(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Clears flag bit 5
void zemo_seq_op_disable_pitch_volume_sidechain(ZemoChannelState* channel, std::uint32_t channel_bit);

// LFOs.
/// (song: u8 delay, period, waveform; effect: u8 depth, period, waveform) starts the pitch LFO
void zemo_seq_op_start_pitch_lfo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 d) raw = d << 8 and the depth scaled to the pitch
void zemo_seq_op_set_pitch_lfo_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u8 d) fade raw to d x 256
void zemo_seq_op_slide_pitch_lfo_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// output 0, flag off, update p
void zemo_seq_op_stop_pitch_lfo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (song: u8 delay; effect: u8 depth; then u8 period, waveform) starts the volume LFO
void zemo_seq_op_start_volume_lfo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 v) volume_lfo_depth = (v & 0x7F) << 8
void zemo_seq_op_set_volume_lfo_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u8 d) fade to (d & 0x7F) x 256
void zemo_seq_op_slide_volume_lfo_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// output 0, flag off, update v
void zemo_seq_op_stop_volume_lfo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 period, u8 waveform) starts the pan LFO
void zemo_seq_op_start_pan_lfo(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 d) pan_lfo_depth = d << 7
void zemo_seq_op_set_pan_lfo_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n, u8 d) fade to d x 128
void zemo_seq_op_slide_pan_lfo_depth(ZemoChannelState* channel, std::uint32_t channel_bit);
/// output 0, flag off, update v
void zemo_seq_op_stop_pan_lfo(ZemoChannelState* channel, std::uint32_t channel_bit);

// Sound-processor effects.
/// Noise mask on; driver update bits 4 and 8
void zemo_seq_op_enable_noise(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Noise mask off and the noise toggle stopped; driver update bits 4 and 8
void zemo_seq_op_disable_noise(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n) noise on, then noise_toggle_ticks = n + 1 (0 = 257)
void zemo_seq_op_enable_noise_then_toggle(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n) noise_toggle_ticks = n + 1 (0 = 257)
void zemo_seq_op_schedule_noise_toggle(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 f) noise clock = f below 64, else (f + clock) & 0x3F; driver update bit 4
void zemo_seq_op_set_noise_frequency(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Pitch-modulation mask on (effect channels only with flag bit 16)
void zemo_seq_op_enable_pitch_modulation(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Pitch-modulation mask off and its toggle stopped
void zemo_seq_op_disable_pitch_modulation(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n) as enable, then toggle countdown n + 1 (0 = 257)
void zemo_seq_op_enable_pitch_mod_then_toggle(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 n) toggle countdown n + 1 (0 = 257)
void zemo_seq_op_schedule_pitch_mod_toggle(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Reverb mask on; driver masks
void zemo_seq_op_enable_reverb(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Reverb mask off; driver masks
void zemo_seq_op_disable_reverb(ZemoChannelState* channel, std::uint32_t channel_bit);
/// LFOs, side-chains, noise, pitch modulation, reverb and toggles off; driver bits 4 and 8
void zemo_seq_op_reset_effects(ZemoChannelState* channel, std::uint32_t channel_bit);

// Articulation and envelope.
/// (u8 a) binds slot a starting at the silent primer; volume scale 0
void zemo_seq_op_set_articulation(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 a) binds slot a, mapped into the effect's bank slot for effect channels
void zemo_seq_op_set_mapped_articulation(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 m) selects key map m of the song's key-map area (off when absent)
void zemo_seq_op_select_articulation_map(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Sets flag bit 3 when the song has a drum note table
void zemo_seq_op_enable_drum_mode(ZemoChannelState* channel, std::uint32_t channel_bit);
/// spu_volume_scale = 0, flag bit 3 off
void zemo_seq_op_disable_drum_mode(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Both envelope words from the current articulation; keep bits cleared
void zemo_seq_op_refresh_envelope(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 r) attack rate r; keep bit 24
void zemo_seq_op_set_adsr_attack(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 m) exponential attack when m is 5
void zemo_seq_op_set_adsr_attack_mode(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 d) decay shift d
void zemo_seq_op_set_adsr_decay(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 l) sustain level l
void zemo_seq_op_set_adsr_sustain_level(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 d, u8 l) decay shift and sustain level
void zemo_seq_op_set_adsr_decay_sustain_level(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 r) sustain rate r; keep bit 27
void zemo_seq_op_set_adsr_sustain_rate(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 m) sustain mode bits from code m (3, 5, 7)
void zemo_seq_op_set_adsr_sustain_mode(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 r) release shift r; keep bit 28
void zemo_seq_op_set_adsr_release_rate(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u8 m) exponential release when m is 7
void zemo_seq_op_set_adsr_release_mode(ZemoChannelState* channel, std::uint32_t channel_bit);

// Notes and lengths.
/// (u8 d) the next note lasts d ticks
void zemo_seq_op_set_note_duration(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (s8 d) fixed length note_duration + d (1-255), 0 = off
void zemo_seq_op_adjust_note_duration(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Sets flag bit 6 (gate = full note length)
void zemo_seq_op_enable_full_gate(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Clears flag bit 6
void zemo_seq_op_disable_full_gate(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Note_flags = 1 (tie on)
void zemo_seq_op_enable_note_tie(ZemoChannelState* channel, std::uint32_t channel_bit);
/// Effect channels only: note_flags = 4
void zemo_seq_op_enable_sfx_full_gate(ZemoChannelState* channel, std::uint32_t channel_bit);
/// (u16 a, u16 b) starts an effect from the song's own data (zemo_sfx_play); cursor + 4
void zemo_seq_op_play_sfx(ZemoChannelState* channel, std::uint32_t channel_bit);

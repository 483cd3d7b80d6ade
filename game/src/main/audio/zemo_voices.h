#pragma once
// Voice allocation, per-tick channel effects and the register writers over the register image.
#include <cstdint>

#include "main/audio/zemo_state.h"

/// Voices no song may take: running and paused effects and the streamed pair.
std::uint32_t zemo_reserved_voice_mask(void);
/// Per-tick voice work: allocation refresh, song and effect voices, driver update bits, key-on.
void zemo_flush_voice_updates(void);
/// Collects the songs' and effects' key-offs and writes them.
void zemo_flush_voice_key_offs(void);
/// Assigns voices and writes registers for the current song's channels in `channel_mask`.
void zemo_process_sequence_voice_updates(ZemoChannelState* channels, std::uint32_t channel_mask,
                                         std::uint32_t static_voice_mask, std::uint32_t* key_on_voice_mask);
/// First voice from the start (0, or the current song's voice_alloc_base) whose level is 0, or 24.
std::uint32_t zemo_find_free_voice(int ignore_voice_reserve);
/// Quietest voice from the same start (lowest on ties), taken from every song channel; 24 when all reserved.
std::uint32_t zemo_steal_quietest_voice(int ignore_voice_reserve);
/// Reserved voices get level 0x7FFF, the rest their envelope level; silent voices are unassigned.
void zemo_refresh_voice_allocation_state(std::uint32_t reserved_voice_mask);
/// Voice 24 on every channel of `channels` (and of the secondary song) that holds `voice`.
void zemo_clear_voice_assignment(ZemoChannelState* channels, std::uint32_t voice);
/// As zemo_clear_voice_assignment, also clearing those channels' note-on bits.
void zemo_unassign_voice(ZemoChannelState* channels, std::uint32_t voice);
/// OR of 1 << voice over the channels in `channel_mask` (voices 0-23 only).
std::uint32_t zemo_collect_voice_mask(const ZemoChannelState* channels, std::uint32_t channel_mask);
/// ORs the voices of the channels in `channel_mask`, ANDed with `keep_mask`, into `mask`.
void zemo_collect_channel_voice_mask(const ZemoChannelState* channels, std::uint32_t* mask, std::uint32_t channel_mask,
                                     std::uint32_t keep_mask);
/// Per-tick slides, fades, toggles and LFO depth fades of one channel.
void zemo_tick_channel_effects(ZemoChannelState* channel, std::uint32_t channel_bit, int is_sfx);
/// Computes a song channel's register values from its state.
void zemo_update_sequence_channel_voice(ZemoChannelState* channel);
/// Computes an effect channel's register values from its state.
void zemo_update_sfx_channel_voice(ZemoChannelState* channel);
/// Silences a voice for a pause: volume 0, pitch 0, attack rate 127, sustain rate 127 with mode 0x4000.
void zemo_silence_voice(int voice);

// Register writers on the register image.

/// Writes the 32-bit key-on word.
void spu_set_key_on(std::uint32_t voice_mask);
/// Writes the 32-bit key-off word.
void spu_set_key_off(std::uint32_t voice_mask);
/// Writes the reverb-enable voice mask.
void spu_set_reverb_enable(std::uint32_t voice_mask);
/// Writes the noise-enable voice mask.
void spu_set_noise_enable(std::uint32_t voice_mask);
/// Writes the pitch-modulation voice mask.
void spu_set_pitch_modulation_enable(std::uint32_t voice_mask);
/// Both volumes; with `scale` non-zero each side is (side x scale) >> 7; both masked to 15 bits.
void spu_set_voice_volume(int voice, std::int32_t left, std::int32_t right, std::uint32_t scale);
void spu_set_voice_pitch(int voice, std::uint32_t pitch);
/// Start address (a byte address, stored / 8).
void spu_set_voice_start_addr(int voice, std::uint32_t address);
/// Repeat address (a byte address, stored / 8).
void spu_set_voice_repeat_addr(int voice, std::uint32_t address);
void spu_set_voice_adsr_low(int voice, std::uint16_t adsr_low);
void spu_set_voice_adsr_high(int voice, std::uint16_t adsr_high);
/// Envelope word 1's high byte = rate, bit 7 set when `mode` bit 2 is set.
void spu_set_voice_attack(int voice, std::uint32_t rate, std::uint32_t mode);
/// Envelope word 1 bits 4-7.
void spu_set_voice_decay_shift(int voice, std::uint32_t shift);
/// Envelope word 1 bits 0-3.
void spu_set_voice_sustain_level(int voice, std::uint32_t level);
/// Envelope word 2 = ((mode >> 1) & 3) << 14 | rate << 6 | its low 6 bits.
void spu_set_voice_sustain_mode(int voice, std::uint32_t rate, std::uint32_t mode);
/// Envelope word 2 bits 0-4 = shift, bit 5 = (mode >> 2) & 1, bits 6-15 kept.
void spu_set_voice_release_mode(int voice, std::uint32_t shift, std::uint32_t mode);
/// Writes every register group of `params` to `voice`, volume scaled by `scale` when non-zero.
void spu_write_voice_params(int voice, const SpuVoiceParams* params, std::uint32_t scale);
/// Writes only the flagged groups of `params` to `voice`, then clears the flags.
void spu_apply_voice_updates(int voice, SpuVoiceParams* params);

#pragma once
// Sound effects: 12 effect channels on voices 12-23, programs of one or two sequences from the
// registered effect set, effect lists or a song's own byte code, with tags to stop, fade and query
// them by.
#include <cstdint>

#include "main/audio/zemo_state.h"

// Public functions.

/// Plays program `id` of the registered effect set (command 32).
std::int32_t zemo_play_sfx(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume);
/// Plays an effect list (command 36): the non-zero magic-check result, else the data's address.
std::intptr_t zemo_play_sfx_from_buffer(const void* data, std::int32_t tag, std::int32_t pan, std::int32_t volume);
/// Plays a system sound: centred, full volume, running through an effect pause (command 48).
std::int32_t zemo_play_sound(std::int32_t id);
/// Stops effects by id, or by tag when `tag_mask` is non-zero (command 33).
std::int32_t zemo_stop_sfx(std::int32_t id, std::int32_t tag_mask);
std::int32_t zemo_set_sfx_volume(std::int32_t id, std::int32_t tag_mask, std::int32_t volume);
std::int32_t zemo_set_sfx_pan(std::int32_t id, std::int32_t tag_mask, std::int32_t pan);
std::int32_t zemo_set_sfx_pitch_bend(std::int32_t id, std::int32_t tag_mask, std::int32_t bend);
std::int32_t zemo_fade_sfx_volume(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t volume);
std::int32_t zemo_fade_sfx_pan(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t pan);
std::int32_t zemo_fade_sfx_pitch_bend(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t bend);
std::int32_t zemo_set_all_sfx_volume(std::int32_t volume);
std::int32_t zemo_set_all_sfx_pan(std::int32_t pan);
std::int32_t zemo_set_all_sfx_pitch_bend(std::int32_t bend);
std::int32_t zemo_fade_all_sfx_volume(std::int32_t ticks, std::int32_t volume);
std::int32_t zemo_fade_all_sfx_pan(std::int32_t ticks, std::int32_t pan);
std::int32_t zemo_fade_all_sfx_pitch_bend(std::int32_t ticks, std::int32_t bend);
/// Releases every effect but system sounds (command 241).
std::int32_t zemo_release_all_sfx(void);
/// 1 when `tag` is non-zero and a running effect's tag equals it exactly; read under the data lock.
std::int32_t zemo_is_sfx_playing(std::int32_t tag);
/// OR of the running effects' tags (24 bits); read under the data lock.
std::uint32_t zemo_get_active_sfx_tags(void);

// Effect machinery (also used by the song opcode that plays effects and by streamed samples).

/// Bank slot of a bank key: 0 for key 0, else the first of slots 5 to 1 holding it, else 0.
std::int32_t zemo_bank_find_slot(std::uint32_t key);
/// The first and second sequence of program `program` & 0x3FF of the registered set (null = none).
void zemo_resolve_program_data(std::int32_t program, const std::uint8_t** first, const std::uint8_t** second);
/// Starts an effect of one or two sequences with g_zemo_seq_sfx_params-style `params`.
void zemo_sfx_play(const std::int32_t* params, const std::uint8_t* first, const std::uint8_t* second, int skip_stop);
/// Starts one effect channel on `sequence`.
void zemo_sfx_start_channel(ZemoChannelState* channel, const std::int32_t* params, std::uint32_t channel_bit,
                            const std::uint8_t* sequence);
/// Gives a channel an effect channel's start values without the effect fields.
void zemo_channel_init_state(ZemoChannelState* channel, const std::uint8_t* data);
/// Stops effects by id, channel index (mode bit 31), oldest untagged (bit 30) or tag bits (0-27).
void zemo_sfx_stop_channels(std::int32_t id, std::uint32_t mode);
/// Effect part of the fade tick: volume-scale, pan-bias and pitch-bend fades of running effects.
void zemo_sfx_tick_fades(void);

// Command handlers of the disc's table.

/// 32: plays program parameter 0 with the given tag, pan and volume.
void zemo_sfx_play_program_raw(ZemoCommandParam* params);
/// 48: plays program parameter 0 as a system sound.
void zemo_sfx_play_program(ZemoCommandParam* params);
/// 36: plays every entry of an effect list.
void zemo_sfx_play_list(ZemoCommandParam* params);
/// Table only: plays parameters 0 and 1 as the two sequences of effect 1024.
void zemo_sfx_play_default(ZemoCommandParam* params);
/// 33: stop (id = parameter 0, mode = parameter 1).
void zemo_sfx_stop_channels_from_params(ZemoCommandParam* params);
/// 160.
void zemo_sfx_set_volume_scale(ZemoCommandParam* params);
/// 161.
void zemo_sfx_fade_volume_scale(ZemoCommandParam* params);
/// 162.
void zemo_sfx_set_pan_bias(ZemoCommandParam* params);
/// 163.
void zemo_sfx_fade_pan_bias(ZemoCommandParam* params);
/// 164.
void zemo_sfx_set_pitch_bend(ZemoCommandParam* params);
/// 165.
void zemo_sfx_fade_pitch_bend(ZemoCommandParam* params);
/// 168: volume of every effect but system sounds.
void zemo_sfx_set_volume_scale_unsuppressed(ZemoCommandParam* params);
/// 169.
void zemo_sfx_fade_volume_scale_unsuppressed(ZemoCommandParam* params);
/// 170.
void zemo_sfx_set_pan_bias_unsuppressed(ZemoCommandParam* params);
/// 171.
void zemo_sfx_fade_pan_bias_unsuppressed(ZemoCommandParam* params);
/// 172.
void zemo_sfx_set_pitch_bend_unsuppressed(ZemoCommandParam* params);
/// 173.
void zemo_sfx_fade_pitch_bend_unsuppressed(ZemoCommandParam* params);
/// 241: releases every effect but system sounds.
void zemo_sfx_release_all_channels(ZemoCommandParam* params);
/// 157: effect pause.
void zemo_sfx_silence_unused_voices_and_pause(ZemoCommandParam* params);
/// 156: effect resume.
void zemo_sfx_resume_and_apply_pending_voices(ZemoCommandParam* params);

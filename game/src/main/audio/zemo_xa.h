#pragma once
// Streamed samples: long samples from main memory on a pair of adjacent voices, refilled half by
// half from the sound processor's address interrupt; buffers, one-shots, staged programs and rings.
#include <cstdint>

#include "main/audio/zemo_state.h"

/// Voice set-up modes of zemo_xa_setup_voice.
enum ZemoXaVoiceMode : std::int32_t {
    ZEMO_XA_PANNED = 0,
    ZEMO_XA_LEFT_ONLY = 1,
    ZEMO_XA_RIGHT_ONLY = 2,
    ZEMO_XA_BOTH_QUIET = 3,  ///< both sides 0.375 of the volume
};

// Public functions.

/// Plays a buffer through the 2 or 4 KiB halves (command 224); 0, or the magic-check result.
std::int32_t zemo_play_xa_buffer(const void* data, std::int32_t pan, std::int32_t use_reverb);
/// Plays a program copied whole into a bank slot's sound RAM (command 236); 0, or the magic-check result.
std::int32_t zemo_play_xa_one_shot(const void* data, std::int32_t pan, std::int32_t upper_slot, std::int32_t use_reverb);
/// Stages a program in sound RAM for zemo_play_staged_xa; 0, or the magic-check result.
std::int32_t zemo_upload_xa_program(void* data, std::int32_t upper_slot);
/// Plays the staged program (command 237).
std::int32_t zemo_play_staged_xa(std::int32_t pan, std::int32_t use_reverb);
/// Prepares a ring of `byte_count` / 4096 blocks (command 232); -1 without a whole block, else 0.
std::int32_t zemo_start_xa_stream(const void* ring, std::uint32_t byte_count);
/// Counts one filled ring block, starting the ring when due; the upload block.
std::uint32_t zemo_xa_advance_frame(void);
/// The ring's upload block.
std::uint32_t zemo_xa_get_position(void);
std::int32_t zemo_stop_xa(void);
std::int32_t zemo_set_xa_volume(std::int32_t volume);
std::int32_t zemo_fade_xa_volume(std::int32_t ticks, std::int32_t volume);
std::int32_t zemo_set_xa_pan(std::int32_t pan);

// Streaming machinery.

/// Picks the highest free voice pair 22/23 down to 12/13 (stopping the oldest untagged effect once).
std::int32_t zemo_xa_claim_voice_pair(std::int32_t use_reverb);
/// Volumes by `mode`, program pitch, addresses and the streaming envelope of one voice.
void zemo_xa_setup_voice(int voice, std::int32_t mode, std::uint32_t start, std::uint32_t repeat);
void zemo_xa_start_buffer(const ZemoXaProgramHeader* program, std::int32_t pan, std::int32_t use_reverb);
void zemo_xa_start_one_shot(const ZemoXaProgramHeader* program, std::int32_t pan, std::uint32_t base,
                            std::int32_t use_reverb);
void zemo_xa_start_staged(std::int32_t use_reverb);
void zemo_xa_start_ring_stream(void);
/// Stops the pair (also the end callback).
void zemo_xa_stop(void);
/// Streamed-sample part of the fade tick.
void zemo_xa_tick_volume_fade(void);

// Command handlers of the disc's table.

/// 224.
void zemo_xa_cmd_play_buffer(ZemoCommandParam* params);
/// 226.
void zemo_xa_cmd_stop(ZemoCommandParam* params);
/// 228.
void zemo_xa_cmd_set_volume(ZemoCommandParam* params);
/// 229.
void zemo_xa_cmd_fade_volume(ZemoCommandParam* params);
/// 230.
void zemo_xa_cmd_set_pan(ZemoCommandParam* params);
/// 232.
void zemo_xa_cmd_prepare_ring(ZemoCommandParam* params);
/// 236.
void zemo_xa_cmd_play_one_shot(ZemoCommandParam* params);
/// 237.
void zemo_xa_cmd_play_staged(ZemoCommandParam* params);
/// 159: pitch 0 on the pair (pause).
void zemo_xa_silence_voice_pitch(ZemoCommandParam* params);
/// 158: the program pitch back on the pair (resume).
void zemo_xa_restore_voice_pitch(ZemoCommandParam* params);

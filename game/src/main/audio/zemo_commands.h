#pragma once
// The command interface: every game request is a command number run through the disc's 256-entry
// command table under the driver's critical section; the public functions pack parameters and send
// one. Also the song commands, the master values, CD volume and mix, and the fade tick.
#include <cstdint>

#include "main/audio/zemo_state.h"

/// Command numbers.
enum ZemoCmd : std::int32_t {
    ZEMO_CMD_IGNORE = 0,
    ZEMO_CMD_PLAY_SONG = 16,
    ZEMO_CMD_STOP_SONG = 17,
    ZEMO_CMD_PLAY_SONG_WITH_TICKS = 18,
    ZEMO_CMD_START_SONG_CHANNELS = 20,
    ZEMO_CMD_SWITCH_SONG = 25,
    ZEMO_CMD_PLAY_SFX = 32,
    ZEMO_CMD_STOP_SFX = 33,
    ZEMO_CMD_PLAY_SFX_LIST = 36,
    ZEMO_CMD_PLAY_SOUND = 48,
    ZEMO_CMD_SUSPEND_SONG = 64,
    ZEMO_CMD_SELECT_STEREO = 128,
    ZEMO_CMD_SELECT_MONO = 129,
    ZEMO_CMD_MUTE_SONG_CHANNELS = 144,
    ZEMO_CMD_SET_SONG_CONDITION = 146,
    ZEMO_CMD_RESUME_ALL = 152,
    ZEMO_CMD_PAUSE_ALL = 153,
    ZEMO_CMD_RESUME_SONG = 154,
    ZEMO_CMD_PAUSE_SONG = 155,
    ZEMO_CMD_RESUME_SFX = 156,
    ZEMO_CMD_PAUSE_SFX = 157,
    ZEMO_CMD_RESUME_XA = 158,
    ZEMO_CMD_PAUSE_XA = 159,
    ZEMO_CMD_SET_SFX_VOLUME = 160,
    ZEMO_CMD_FADE_SFX_VOLUME = 161,
    ZEMO_CMD_SET_SFX_PAN = 162,
    ZEMO_CMD_FADE_SFX_PAN = 163,
    ZEMO_CMD_SET_SFX_PITCH_BEND = 164,
    ZEMO_CMD_FADE_SFX_PITCH_BEND = 165,
    ZEMO_CMD_SET_ALL_SFX_VOLUME = 168,
    ZEMO_CMD_FADE_ALL_SFX_VOLUME = 169,
    ZEMO_CMD_SET_ALL_SFX_PAN = 170,
    ZEMO_CMD_FADE_ALL_SFX_PAN = 171,
    ZEMO_CMD_SET_ALL_SFX_PITCH_BEND = 172,
    ZEMO_CMD_FADE_ALL_SFX_PITCH_BEND = 173,
    ZEMO_CMD_SET_SONG_VOLUME = 192,
    ZEMO_CMD_FADE_SONG_VOLUME = 193,
    ZEMO_CMD_FADE_SONG_VOLUME_FROM = 194,
    ZEMO_CMD_SET_CD_VOLUME = 200,
    ZEMO_CMD_FADE_CD_VOLUME = 201,
    ZEMO_CMD_FADE_CD_VOLUME_FROM = 202,
    ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER = 208,
    ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER = 209,
    ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_FROM = 210,
    ZEMO_CMD_SET_MASTER_VOLUME = 212,
    ZEMO_CMD_FADE_MASTER_VOLUME = 213,
    ZEMO_CMD_FADE_MASTER_VOLUME_FROM = 214,
    ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER_AND_VOLUME = 216,
    ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_AND_VOLUME = 217,
    ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_AND_VOLUME_FROM = 218,
    ZEMO_CMD_PLAY_XA_BUFFER = 224,
    ZEMO_CMD_STOP_XA = 226,
    ZEMO_CMD_SET_XA_VOLUME = 228,
    ZEMO_CMD_FADE_XA_VOLUME = 229,
    ZEMO_CMD_SET_XA_PAN = 230,
    ZEMO_CMD_PREPARE_XA_RING = 232,
    ZEMO_CMD_PLAY_XA_ONE_SHOT = 236,
    ZEMO_CMD_PLAY_STAGED_XA = 237,
    ZEMO_CMD_STOP_ALL_SONGS = 240,
    ZEMO_CMD_RELEASE_ALL_SFX = 241,
};

/// Targets of the pause and resume functions.
enum ZemoAudioTarget : std::int32_t {
    ZEMO_AUDIO_ALL = 0,
    ZEMO_AUDIO_SONG = 1,
    ZEMO_AUDIO_SFX = 2,
    ZEMO_AUDIO_XA = 3,
};

/// The disc's handler for command `command` (0-255), or null.
inline ZemoCommandHandler zemo_command_handler(int command) {
    return reinterpret_cast<ZemoCommandHandler>(g_zemo_command_handlers[command & 0xFF]);
}

/// Runs command `command` with g_zemo_cmd_params: the song id for accepted song commands, -1 for
/// song data that fails the magic check, else 0.
std::int32_t zemo_send_command(std::int32_t command);

// Public functions: each writes g_zemo_cmd_params and sends its command; the result is zemo_send_command's.

std::int32_t zemo_play_song(const void* data);
/// zemo_play_song for callers that know the block's size: -1 when a channel, key-map or drum
/// note-table offset of the descriptor points outside the `size` bytes.
std::int32_t zemo_play_song_sized(const void* data, std::uint32_t size);
/// Plays a song and fast-forwards `measures` - 1 measures.
std::int32_t zemo_play_song_with_ticks(const void* data, std::int32_t measures);
/// Starts the channels in `channel_mask` (bit 0 forced; 0 starts every channel).
std::int32_t zemo_start_song_channels(const void* data, std::int32_t channel_mask);
/// Switches to a new song while the old one plays on as the secondary; then sends command 192.
std::int32_t zemo_switch_song(const void* data, std::int32_t volume);
/// Stops the song with id `song_key` (0 = the primary, whatever it is).
std::int32_t zemo_stop_song(std::int32_t song_key);
std::int32_t zemo_stop_all_songs(void);
/// Keeps a copy of the primary song to resume it when it is played again.
std::int32_t zemo_suspend_song(void);
std::int32_t zemo_mute_song_channels(std::int32_t mask);
/// The value conditional jumps test.
std::int32_t zemo_set_song_condition(std::int32_t value);
std::int32_t zemo_set_song_volume(std::int32_t handle, std::int32_t volume);
std::int32_t zemo_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume);
std::int32_t zemo_fade_song_volume_from(std::int32_t handle, std::int32_t ticks, std::int32_t from, std::int32_t to);
/// 1 selects mono output, anything else stereo.
std::int32_t zemo_set_mono_output(std::int32_t mono);
/// Pauses songs, effects, the streamed pair (ZemoAudioTarget) or, for any other value, all three.
std::int32_t zemo_pause_audio(std::int32_t target);
std::int32_t zemo_resume_audio(std::int32_t target);
std::int32_t zemo_set_cd_volume(std::int32_t volume);
std::int32_t zemo_fade_cd_volume(std::int32_t ticks, std::int32_t volume);
std::int32_t zemo_fade_cd_volume_from(std::int32_t ticks, std::int32_t from, std::int32_t volume);
std::int32_t zemo_set_master_tempo_modifier(std::int32_t modifier);
std::int32_t zemo_set_master_volume(std::int32_t value);
std::int32_t zemo_set_master_tempo_modifier_and_volume(std::int32_t value);
std::int32_t zemo_fade_master_tempo_modifier(std::int32_t ticks, std::int32_t modifier);
std::int32_t zemo_fade_master_volume(std::int32_t ticks, std::int32_t value);
std::int32_t zemo_fade_master_tempo_modifier_and_volume(std::int32_t ticks, std::int32_t value);
std::int32_t zemo_fade_master_tempo_modifier_from(std::int32_t ticks, std::int32_t from, std::int32_t modifier);
std::int32_t zemo_fade_master_volume_from(std::int32_t ticks, std::int32_t from, std::int32_t value);
std::int32_t zemo_fade_master_tempo_modifier_and_volume_from(std::int32_t ticks, std::int32_t from, std::int32_t value);
/// Sets the CD-audio attenuators directly: mono (volume x 2903) >> 13 on all four paths, stereo straight.
void zemo_set_cd_mix(std::int32_t volume);

// Song control used by the handlers.

/// Starts song `data` on the primary set with the channels in `start_mask` (and in its channel mask).
void zemo_seq_start_song(const std::uint8_t* data, std::int32_t start_mask);
/// Restores the suspended song into the primary, moved onto the fresh copy `data` of its data.
void zemo_seq_resume_song(const std::uint8_t* data);
/// Stops `song` (nothing when idle or when `key` is non-zero and differs from its id).
void zemo_seq_stop_song(ZemoSongState* song, ZemoChannelState* channels, std::int32_t key);
/// Flags a volume update on the active channels of `song`.
void zemo_seq_flag_song_volume(ZemoSongState* song, ZemoChannelState* channels);
/// Advances every volume-like fade (every fourth tick).
void zemo_tick_fades(void);

// Command handlers of the disc's table (dispatch parameter block).

/// 0 and unassigned numbers: nothing.
void zemo_ignore_command(ZemoCommandParam* params);
/// 16: resumes the suspended song with this id, else starts the song with all channels.
void zemo_seq_reload_song(ZemoCommandParam* params);
/// 18: as 16, then fast-forwards dispatch 4 - 1 measures.
void zemo_seq_reload_song_with_ticks(ZemoCommandParam* params);
/// 20: starts the channels in dispatch 3, fast-forwarding dispatch 4 - 1 measures.
void zemo_seq_start_loaded_song(ZemoCommandParam* params);
/// 25: the playing song becomes the secondary and the new one starts.
void zemo_seq_switch_song(ZemoCommandParam* params);
/// 17: stops the primary (key 0 = any) and a secondary with a matching id.
void zemo_seq_stop_song_by_key(ZemoCommandParam* params);
/// 240: stops both songs.
void zemo_seq_stop_all_songs(ZemoCommandParam* params);
/// 64: copies the playing primary song into the suspended slot.
void zemo_seq_suspend_song(ZemoCommandParam* params);
/// 144: muted channel mask = parameter 0; volume updates on every primary channel.
void zemo_seq_set_muted_channels(ZemoCommandParam* params);
/// 146: the song's condition = parameter 0.
void zemo_seq_set_condition(ZemoCommandParam* params);
/// 128: stereo output.
void zemo_select_stereo_output(ZemoCommandParam* params);
/// 129: mono output.
void zemo_select_mono_output(ZemoCommandParam* params);
/// 155: silences the voices outside the reserved set and parks the primary's channels.
void zemo_seq_silence_unused_voices_and_pause(ZemoCommandParam* params);
/// 154: unparks the primary's channels with their registers rewritten.
void zemo_seq_resume_and_apply_pending_voices(ZemoCommandParam* params);
/// 192: song volume.
void zemo_seq_set_master_volume(ZemoCommandParam* params);
/// 193: song volume fade.
void zemo_seq_fade_master_volume(ZemoCommandParam* params);
/// 194: song volume fade from a start value.
void zemo_seq_fade_master_volume_from(ZemoCommandParam* params);
/// 200: CD volume.
void zemo_cd_set_volume(ZemoCommandParam* params);
/// 201: CD volume fade.
void zemo_cd_fade_volume(ZemoCommandParam* params);
/// 202: CD volume fade from a start value.
void zemo_cd_fade_volume_from(ZemoCommandParam* params);
/// 208: master tempo modifier.
void zemo_master_set_tempo_modifier(ZemoCommandParam* params);
/// 209: master tempo modifier fade.
void zemo_master_fade_tempo_modifier(ZemoCommandParam* params);
/// 210: master tempo modifier fade from a start value.
void zemo_master_fade_tempo_modifier_from(ZemoCommandParam* params);
/// 212: master value (song pitch factor).
void zemo_master_set_volume(ZemoCommandParam* params);
/// 213: master value fade.
void zemo_master_fade_volume(ZemoCommandParam* params);
/// 214: master value fade from a start value.
void zemo_master_fade_volume_from(ZemoCommandParam* params);

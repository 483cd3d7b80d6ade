#pragma once
// The calls through which all game code makes sound: each reports a sound boundary event, tells
// the remastered effects where that applies, and then calls the driver.
#include <cstdint>

/// Boundary event numbers of the sound calls (boundary SOV_BOUNDARY_SOUND).
enum SovSoundCall : std::int32_t {
    SOV_SOUND_INIT = 1,
    SOV_SOUND_PLAY_SONG = 2,
    SOV_SOUND_SWITCH_SONG = 3,
    SOV_SOUND_START_SONG_CHANNELS = 4,
    SOV_SOUND_STOP_SONG = 5,
    SOV_SOUND_STOP_ALL_SONGS = 6,
    SOV_SOUND_SET_SONG_VOLUME = 7,
    SOV_SOUND_FADE_SONG_VOLUME = 8,
    SOV_SOUND_FADE_SONG_VOLUME_FROM = 9,
    SOV_SOUND_PLAY_EFFECT = 10,
    SOV_SOUND_PLAY_EFFECT_DATA = 11,
    SOV_SOUND_PLAY_SOUND = 12,
    SOV_SOUND_STOP_EFFECT = 13,
    SOV_SOUND_EFFECT_PLAYING = 14,
    SOV_SOUND_FADE_EFFECT_VOLUME = 15,
    SOV_SOUND_FADE_EFFECT_PAN = 16,
    SOV_SOUND_SET_ALL_EFFECTS_VOLUME = 17,
    SOV_SOUND_FADE_ALL_EFFECTS_VOLUME = 18,
    SOV_SOUND_RELEASE_ALL_EFFECTS = 19,
    SOV_SOUND_REGISTER_BANK = 20,
    SOV_SOUND_UPLOAD_BANK = 21,
    SOV_SOUND_LOAD_BANK_SLOT = 22,
    SOV_SOUND_LOAD_UPPER_BANK_SLOT = 23,
    SOV_SOUND_STREAM_BANK_CHUNK = 24,
    SOV_SOUND_BANK_TRANSFER_STATE = 25,
    SOV_SOUND_RESET_BANK_TRANSFER = 26,
    SOV_SOUND_START_XA_STREAM = 27,
    SOV_SOUND_STOP_XA = 28,
    SOV_SOUND_XA_ADVANCE_FRAME = 29,
    SOV_SOUND_XA_POSITION = 30,
    SOV_SOUND_SET_XA_VOLUME = 31,
    SOV_SOUND_SET_CD_VOLUME = 32,
    SOV_SOUND_SET_CD_MIX = 33,
    SOV_SOUND_SET_MASTER_VOLUME = 34,
    SOV_SOUND_SET_TEMPO = 35,
    SOV_SOUND_SET_MONO = 36,
    SOV_SOUND_PAUSE = 37,
    SOV_SOUND_RESUME = 38,
    SOV_SOUND_START_MUSIC_STREAM = 39,
    SOV_SOUND_RESET_MUSIC_STREAM = 40,
};

/// Plays a song; its handle (id), -1 for bad data, 0 when it already plays.
std::int32_t sov_sound_play_song(const void* data);
std::int32_t sov_sound_switch_song(const void* data, std::int32_t volume);
std::int32_t sov_sound_start_song_channels(const void* data, std::int32_t mask, std::int32_t unused);
void sov_sound_stop_song(std::int32_t key);
/// Stops every song.
void sov_sound_stop_all_songs(void);
/// Sets a song's volume (0 to 127).
void sov_sound_set_song_volume(int song, int volume);
void sov_sound_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume);
void sov_sound_fade_song_volume_from(std::int32_t handle, std::int32_t ticks, std::int32_t from, std::int32_t to);
void sov_sound_play_effect(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume);
void sov_sound_play_effect_data(const void* data, std::int32_t tag, std::int32_t pan, std::int32_t volume);
void sov_sound_play_sound(std::int32_t id);
void sov_sound_stop_effect(std::int32_t id, std::int32_t tag_mask);
std::int32_t sov_sound_effect_playing(std::int32_t tag);
void sov_sound_fade_effect_volume(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t volume);
void sov_sound_fade_effect_pan(std::int32_t id, std::int32_t tag_mask, std::int32_t ticks, std::int32_t pan);
void sov_sound_set_all_effects_volume(std::int32_t volume);
void sov_sound_fade_all_effects_volume(std::int32_t ticks, std::int32_t volume);
/// Releases every sound effect.
void sov_sound_release_all_effects(void);
std::int32_t sov_sound_register_bank(const void* block);
std::int32_t sov_sound_upload_bank(const void* bank, std::int32_t wait);
std::int32_t sov_sound_load_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait);
std::int32_t sov_sound_load_upper_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait);
std::uint32_t sov_sound_stream_bank_chunk(const std::uint8_t* source, std::uint32_t available, std::int32_t wait);
std::int32_t sov_sound_bank_transfer_state(void);
std::int32_t sov_sound_reset_bank_transfer(void);
std::int32_t sov_sound_start_xa_stream(const void* ring, std::uint32_t bytes);
void sov_sound_stop_xa(void);
std::uint32_t sov_sound_xa_advance_frame(void);
std::uint32_t sov_sound_xa_position(void);
void sov_sound_set_xa_volume(std::int32_t volume);
void sov_sound_set_cd_volume(std::int32_t volume);
void sov_sound_set_cd_mix(std::int32_t volume);
void sov_sound_set_master_volume(std::int32_t value);
void sov_sound_set_tempo(std::int32_t modifier);
void sov_sound_set_mono(std::int32_t mono);
void sov_sound_pause(std::int32_t target);
void sov_sound_resume(std::int32_t target);

/// Reads, uploads and starts song `song_index` at volume 127; nothing for 255.
void load_and_play_song(int song_index);
/// Fades the song of load_and_play_song to silence over 300 fade ticks.
void fade_out_current_song(void);

// The game's song calls.
#include "main/audio/sound_calls.h"
#include "main/audio/sound_d_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"

// Forwards the game's song calls to the driver through sov_sound_call and hands back its result
// where there is one. The two values after the call code are a selection of the arguments: song
// data pointers, fade lengths and starting volumes are left out of them and go to the driver
// alone.
std::int32_t sov_sound_play_song(const void* data) {
    return sov_sound_call(SOV_SOUND_PLAY_SONG, 0, 0, zemo_play_song, data);
}

std::int32_t sov_sound_switch_song(const void* data, std::int32_t volume) {
    return sov_sound_call(SOV_SOUND_SWITCH_SONG, volume, 0, zemo_switch_song, data, volume);
}

std::int32_t sov_sound_start_song_channels(const void* data, std::int32_t mask, std::int32_t unused) {
    // This call goes to a sov_native_ function rather than a zemo_ one; the last argument is
    // passed on but not reported.
    return sov_sound_call(SOV_SOUND_START_SONG_CHANNELS, mask, 0, sov_native_zemo_start_song_channels, data, mask,
                          unused);
}

void sov_sound_stop_song(std::int32_t key) { sov_sound_call(SOV_SOUND_STOP_SONG, key, 0, zemo_stop_song, key); }

void sov_sound_stop_all_songs(void) { sov_sound_call(SOV_SOUND_STOP_ALL_SONGS, 0, 0, zemo_stop_all_songs); }

void sov_sound_set_song_volume(int song, int volume) {
    sov_sound_call(SOV_SOUND_SET_SONG_VOLUME, song, volume, zemo_set_song_volume, song, volume);
}

void sov_sound_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume) {
    sov_sound_call(SOV_SOUND_FADE_SONG_VOLUME, handle, volume, zemo_fade_song_volume, handle, ticks, volume);
}

void sov_sound_fade_song_volume_from(std::int32_t handle, std::int32_t ticks, std::int32_t from, std::int32_t to) {
    // Of the two volumes the report holds the one the fade ends at.
    sov_sound_call(SOV_SOUND_FADE_SONG_VOLUME_FROM, handle, to, zemo_fade_song_volume_from, handle, ticks, from, to);
}

#pragma once
// The host's volume controls (master gain on the SDL audio streams, music and effect category
// volumes for the sound-processor emulation) and the resident program's song-loading state.
#include <cstdint>

#include <SDL3/SDL_audio.h>

#include "settings/audio_settings.h"

/// Receives the category volumes (music, effects), 0-100 each.
using SovAudioCategorySink = void (*)(unsigned music, unsigned effects);

/// Largest sequence section load_and_play_song accepts (the size of the resident song buffer).
constexpr std::uint32_t SOV_MUSIC_SEQUENCE_BYTES = 16384;
/// Handle of the song started by load_and_play_song.
extern std::int32_t g_current_song_handle;
/// The buffer load_and_play_song copies a song's sequence data into.
extern std::uint8_t g_music_sequence[SOV_MUSIC_SEQUENCE_BYTES];

/// Called once the driver and audio output run: installs the category sink.
void sov_native_sound_started(void);
/// The category sink: forwards to the sound-processor emulation.
void sov_sound_set_player_volumes(unsigned music, unsigned effects);
/// Stores the sink and applies a pending change at once.
void sov_native_audio_set_category_sink(SovAudioCategorySink sink);
// The master and category levels (sov_native_audio_set, _apply_categories, _volume, _muted,
// _category_volume, _category_muted, _category_set) are declared with the settings record in
// settings/audio_settings.h.
// sov_native_menu_audio_stream (the game's output stream) is declared in settings/settings_menu.h.
/// Registers the movie stream and applies the master gain to it.
void sov_native_menu_movie_stream(SDL_AudioStream* stream);
/// Pauses (true) or resumes (false) the audio stream of the menu's movie.
void sov_native_menu_pause_movie(bool paused);

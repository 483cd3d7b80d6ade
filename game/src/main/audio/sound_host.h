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
// sov_native_audio_apply_categories hands the stored category volumes (0 when muted) to the sink,
// or marks them pending (declared with the settings record in settings/audio_settings.h).
/// Category 0 (music) or 1 (effects) volume; 100 for others.
int sov_native_audio_category_volume(int category);
/// The category's mute flag; 0 for others.
int sov_native_audio_category_muted(int category);
/// Stores and applies a category level; refused for other categories or volumes above 100.
void sov_native_audio_category_set(int category, int volume, int muted);
/// The master volume, 0-100.
int sov_native_audio_volume(void);
int sov_native_audio_muted(void);
// sov_native_audio_set stores the master level and sets the registered streams' gains (declared
// in settings/audio_settings.h).
// sov_native_menu_audio_stream (the game's output stream) is declared in settings/settings_menu.h.
/// Registers the movie stream and applies the master gain to it.
void sov_native_menu_movie_stream(SDL_AudioStream* stream);
/// Pauses (true) or resumes (false) the audio stream of the menu's movie.
void sov_native_menu_pause_movie(bool paused);

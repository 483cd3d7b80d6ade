#pragma once
// Calls into the sound driver and movie playback that the field makes.
#include <cstdint>

#include "movie/movie.h"
#include "movie/movie_scene.h"

/// Fades the current song to volume 0 over 300 ticks.
void fade_out_current_song(void);
/// Fades the song of `song_handle` to `volume` over `ticks` sequencer ticks.
void sov_sound_fade_song_volume(int song_handle, int ticks, int volume);

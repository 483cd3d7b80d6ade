#pragma once
// What the movie player needs of the sound driver: the gain matrix of the movie's sound for the
// driver's output mode, and the in-game menu's hold on the movie's audio stream.
#include <cstdint>

struct SDL_AudioStream;

/// The four movie-audio gains: left-to-left, left-to-right, right-to-left, right-to-right.
struct SovMovieAudioGains {
    std::int16_t left_to_left;
    std::int16_t left_to_right;
    std::int16_t right_to_left;
    std::int16_t right_to_right;
};

/// Movie-audio gains for the current output mode, read under the data lock.
SovMovieAudioGains sov_native_zemo_movie_audio_gains(void);
/// Registers the movie's audio stream with the menu (pause and master volume); nullptr unregisters.
void sov_native_menu_movie_stream(SDL_AudioStream* stream);

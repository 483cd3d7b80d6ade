#pragma once
#include <cstdint>

enum SovNativeMovieStatus {
    SOV_NATIVE_MOVIE_OK = 0,       ///< played to its end
    SOV_NATIVE_MOVIE_SKIPPED = 1,  ///< skipped by the player, the skip-movies switch or a quit
    SOV_NATIVE_MOVIE_ERROR = -1,
};

/// Plays full-screen movie 0 to 4 (the disc's, or the edition's HD one) and returns when it ends.
SovNativeMovieStatus sov_native_movie_play(unsigned movie_index);
/// The game's entry point: plays a movie and drops the result.
void movie_play(std::uint16_t movie_index);
/// Caps the frames of later movies (0: no cap); an HD movie shows twice as many.
void sov_native_movie_set_frame_limit(unsigned frame_limit);
/// Frames presented by the current or last movie.
unsigned sov_native_movie_presented_frames(void);
/// Stops the in-scene movie of the field if one plays.
void sov_native_field_movie_shutdown(void);

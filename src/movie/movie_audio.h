#pragma once
// A full-screen movie's sound: a ring of 16-bit stereo frames filled by the game fiber one video
// frame at a time and drained on SDL's audio thread through a 2x2 gain matrix.
#include <cstddef>
#include <cstdint>

#include "movie/movie_sound_driver.h"

struct SDL_AudioStream;

/// Frames the audio callback moves per batch.
inline constexpr std::size_t SOV_MOVIE_AUDIO_SCRATCH_FRAMES = 4096;
inline constexpr int SOV_MOVIE_MAXIMUM_VOLUME = 127;

struct SovMovieAudioFifo {
    std::int16_t* raw;         // capacity stereo frames, left then right
    std::size_t capacity;      // frames the ring holds
    std::size_t read;          // index of the oldest frame
    std::size_t queued;        // frames waiting
    SovMovieAudioGains gains;  // applied on the way out
};

struct SovMovieAudioOutput {
    SDL_AudioStream* stream;
    SovMovieAudioFifo fifo;
    int failed;  // set once, never cleared
    char error[256];
    std::int16_t scratch[SOV_MOVIE_AUDIO_SCRATCH_FRAMES * 2];
};

/// Appends a whole batch of frames, or nothing and -1 when it does not fit or has no data.
int sov_movie_audio_fifo_put(SovMovieAudioFifo* fifo, const std::int16_t* frames_data, std::size_t frames);
/// Takes up to `frames` of the oldest frames into `out` with the gains applied; the count taken.
std::size_t sov_movie_audio_fifo_pull(SovMovieAudioFifo* fifo, std::int16_t* out, std::size_t frames);
/// Applies the gain matrix in place; each gain is a 15-bit console volume, doubled as a 16-bit value.
void sov_movie_audio_apply(std::int16_t* pcm, std::size_t frames, SovMovieAudioGains gains);

/// An output on `stream` with a ring of `capacity` frames, registered with the menu; nullptr on
/// failure (the stream then stays the caller's).
SovMovieAudioOutput* sov_movie_audio_output_create(SDL_AudioStream* stream, std::size_t capacity,
                                                   SovMovieAudioGains gains);
/// Queues frames under the stream's lock; -1 (SDL error set) when locked out, failed or full.
int sov_movie_audio_output_publish(SovMovieAudioOutput* output, const std::int16_t* frames_data, std::size_t frames);
/// Replaces the gains by a plain stereo volume of 0 to 127; -1 when out of range or failed.
int sov_movie_audio_output_set_volume(SovMovieAudioOutput* output, int volume);
/// 1 when the output has failed (SDL error set) or its stream can't be locked.
int sov_movie_audio_output_failed(SovMovieAudioOutput* output);
/// Unregisters, destroys the stream and frees the output; -1 (SDL error set) after a failure.
int sov_movie_audio_output_destroy(SovMovieAudioOutput* output);
/// The stream's get callback (SDL's audio thread, stream locked).
void movie_audio_output_get(void* userdata, SDL_AudioStream* stream, int additional_amount, int total_amount);

#pragma once
// One full-screen movie playback, shared by the player's set-up and its frame loop.
#include <SDL3/SDL.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "movie/movie.h"
#include "movie/movie_audio.h"
#include "movie/movie_decoder.h"
#include "movie/movie_player_host.h"
#include "movie/movie_source.h"

inline constexpr std::size_t SOV_MOVIE_DISC_PIXELS = 320 * 240;
/// PCM bytes of one disc frame: a fifteenth of a second of 44,100 Hz 16-bit stereo.
inline constexpr std::size_t SOV_MOVIE_DISC_AUDIO_BYTES = 11760;

struct MoviePlayback {
    unsigned index;
    unsigned limit;  // frames to show; 0 until the decoder's stream ends
    SovPreparedMovie prepared;
    std::FILE* video_pipe;
    pid_t video_child;
    std::uint8_t* video_frame;
    std::uint16_t* video_pixels;
    std::FILE* audio_file;  // prepared PCM (disc) or a sound decoder's pipe (HD)
    pid_t audio_child;
    int hd;
    std::size_t frame_bytes;
    std::size_t audio_bytes;
    unsigned frame_vsyncs;
    SDL_AudioStream* audio_stream;  // until the output owns it
    SovMovieAudioOutput* audio_output;
    int game_audio_paused;
    int audio_ended;  // the sound ran out before the picture
    std::uint8_t audio_chunk[SOV_MOVIE_DISC_AUDIO_BYTES];
    SovMovieReadResult read_result;
    std::size_t bytes_read;
    unsigned frame_count;
    int skipped;
    int audio_error;
};

/// One frame of sound into the output: 1 queued, 0 the sound has ended, -1 error (printed).
int queue_movie_audio_frame(SovMovieAudioOutput* output, std::FILE* audio_file, std::uint8_t* audio_chunk,
                            std::size_t frame_bytes, int pad_last);
/// The frame loop up to the movie's end; the playback's result.
SovNativeMovieStatus movie_run_frames(MoviePlayback* movie);
/// The orderly end: releases everything and decides the result.
SovNativeMovieStatus finish_movie(MoviePlayback* movie);
/// Releases everything after an error, silently; the caller returns -1.
void abandon_movie(MoviePlayback* movie);
/// Resumes the game's own sound if the movie paused it.
void movie_resume_game_audio(MoviePlayback* movie);
/// Stores the frames presented so far.
void movie_set_presented_frames(unsigned frames);

#pragma once
// Movie decoding by `ffmpeg` child processes that write raw frames or PCM into a pipe.
#include <sys/types.h>

#include <cstddef>
#include <cstdio>

/// Decoder children that may run at once.
inline constexpr int SOV_MOVIE_MAX_CHILDREN = 8;
/// The descriptor at which a child finds the file it was given to read, and that file's name there.
inline constexpr int SOV_MOVIE_INPUT_FD = 3;
inline constexpr char SOV_MOVIE_INPUT_PATH[] = "/dev/fd/3";

struct SovPreparedMovie;

struct SovMovieReadResult {
    std::size_t bytes;  // bytes delivered
    int eof;            // the stream reached its end
    int error;          // errno value, 0 for none
};

struct SovMovieCloseResult {
    int wait_status;   // the child's exit code
    int wait_error;    // 0, or ECHILD when waiting for the child failed
    int stream_error;  // 0, or the errno of a failed drain or close of the pipe
};

/// Disc movie video (a prepared raw STR stream) as RGB24 frames of width x height at 15 a second.
std::FILE* sov_movie_decoder_open_sized(const char* path, unsigned limit, unsigned width, unsigned height, pid_t* child);
/// Disc movie video at 320 x 240.
std::FILE* sov_movie_decoder_open(const char* path, unsigned limit, pid_t* child);
/// HD movie video as RGBA frames of width x height at 30 a second.
std::FILE* sov_movie_decoder_open_hd(const char* path, unsigned limit, unsigned width, unsigned height, pid_t* child);
/// A movie's first sound track as interleaved signed 16-bit little-endian stereo at `rate`.
std::FILE* sov_movie_decoder_open_audio(const char* path, unsigned rate, pid_t* child);
/// A prepared movie's video as `sov_movie_decoder_open_sized` gives it, read by the decoder through
/// the nameless file's descriptor. The record's `video` goes to the decoder (and is closed here),
/// also when the decoder cannot start; only a refused size leaves it in the record.
std::FILE* sov_movie_decoder_open_prepared(SovPreparedMovie* prepared, unsigned limit, unsigned width, unsigned height,
                                           pid_t* child);
/// The first sound track of the open file `input` (read from its start), as `sov_movie_decoder_open_audio`.
std::FILE* sov_movie_decoder_open_audio_input(int input, unsigned rate, pid_t* child);
/// Reads exactly `bytes` unless the stream ends or fails; fills and returns `result`.
SovMovieReadResult* sov_movie_decoder_read_frame(SovMovieReadResult* result, std::FILE* stream, void* buffer,
                                                 std::size_t bytes);
/// Closes a decoder's pipe (after killing and draining it with `cancel`) and reaps the child; fills and returns `result`.
SovMovieCloseResult* sov_movie_decoder_close(SovMovieCloseResult* result, std::FILE* stream, pid_t child, int cancel);
/// 1 when the pipe closed cleanly and the child exited with code 0.
int sov_movie_decoder_succeeded(const SovMovieCloseResult* result);

/// Starts the program named by arguments[0] (list ended by a null entry); its standard output as a stream.
std::FILE* sov_movie_process_start(const char* const* arguments, pid_t* child);
/// The same with the open file `input` (none when negative) at the child's descriptor 3.
std::FILE* sov_movie_process_start_reading(const char* const* arguments, int input, pid_t* child);
/// Kills a child; its slot stays taken until it is waited for.
void sov_movie_process_cancel(pid_t child);
/// Reaps a child, fills `wait_status` or `wait_error` and frees its slot.
void sov_movie_process_wait(pid_t child, SovMovieCloseResult* result);
/// 1 when the exit code means success.
int sov_movie_process_exited_cleanly(int wait_status);

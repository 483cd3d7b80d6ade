#pragma once
// The remastered music's records and hand-over state, shared by its files and tests.
#include <SDL3/SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace sov_music {

constexpr int kSongs = 256;
constexpr int kRetired = 4;
constexpr std::uint32_t kOutputRate = 44100;

/// One converted recording at 44,100 Hz.
struct Recording {
    int id;
    int source;
    std::int16_t* frames;  ///< interleaved stereo; nullptr in a placeholder (the PS1's music plays)
    std::uint32_t count;
    std::uint32_t loop_start;
    std::uint32_t loop_end;  ///< 0: no loop
    std::uint32_t start;
    std::atomic<std::uint32_t> ready;  ///< frames converted so far
};

/// The decoded PCM while it is converted.
struct Source {
    const std::uint8_t* pcm;
    std::size_t frames;
    std::uint32_t rate;
    int bytes_per_sample;  ///< 2 or 3
};

/// Where a recording is read from: the whole file, its PCM and its loop, before conversion.
struct Parsed {
    Source source;
    std::uint32_t count;
    std::uint32_t loop_start;
    std::uint32_t loop_end;
};

/// Hand-over and audio-thread state, one record.
struct State {
    char numbers[kSongs][4];
    std::atomic<int> wanted;
    std::atomic<Recording*> ready;
    std::atomic<Recording*> retired[kRetired];
    SDL_Semaphore* wake;
    SDL_Thread* thread;
    std::atomic<int> table_ready;
    int song_log;
    // The audio thread's own.
    int song_id;
    int song_source;
    Recording* playing;
    std::uint32_t position;
    Recording* set_aside;
    std::uint32_t set_aside_position;
    Recording* second;
    std::uint32_t second_position;
    std::uint64_t mixed;
};

State& state();

/// Fills the song name table from the disc's set files and the edition's files.
void build_name_table();
/// Reads a recording file's bytes: 0 with `parsed`, or -1 when it is not a usable recording.
int parse_recording(const std::uint8_t* data, std::size_t size, Parsed* parsed);
/// Converts output frames [from, to) of `parsed` into `frames` (interleaved stereo).
void convert(const Source& source, std::uint32_t from, std::uint32_t to, std::int16_t* frames);
/// The frame playback begins at: the first loud one of the first two seconds, or the loop start.
std::uint32_t start_frame(const std::int16_t* frames, std::uint32_t converted, std::uint32_t count,
                          std::uint32_t loop_start, std::uint32_t loop_end);
/// Serves the wanted recording once; false when nothing was asked.
bool serve_once();
/// Frees the recordings the audio thread retired.
void free_retired();
/// The loader thread's body.
int loader(void* unused);
/// The music source; 1 when it supplies the music in `frame`.
int music_frame(std::int32_t frame[2]);
/// Frees every recording and returns the module to its state before start (tests; no thread).
void reset();

}  // namespace sov_music

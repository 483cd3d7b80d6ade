#pragma once
// Disc movie preparation: an STR sector dump split into a raw video stream for the decoder process
// and the game's own ADPCM sound decoded to PCM.
#include <cstddef>
#include <cstdint>
#include <cstdio>

/// Samples of one sound half: 105 ADPCM blocks, a fifteenth of a second at 44,100 Hz.
inline constexpr std::size_t SOV_MOVIE_AUDIO_HALF_SAMPLES = 2940;

struct SovPreparedMovie {
    std::FILE* video;             // temporary raw video stream, nameless; null when there is none or a decoder took it
    std::FILE* audio_pcm;         // 16-bit stereo PCM at 44,100 Hz, rewound; null without sound
    uint32_t video_sector_count;  // video sectors written
    uint32_t audio_frame_count;   // stereo sound frames written
    uint32_t width;               // picture size of the first video sector
    uint32_t height;
};

struct SovMovieSourceLayout {
    std::size_t sector_bytes;    // 2048, 2336, 2340 or 2352
    std::size_t payload_offset;  // start of the 2,048 user bytes inside one source sector
    long stream_offset;          // start of the first sector: 0, or 44 after a RIFF header
};

/// The SPU ADPCM's prediction weights in 1/64 units, by filter: on the last sample (positive) and on
/// the one before it (negative).
inline constexpr int32_t SOV_SPU_ADPCM_POSITIVE[5] = {0, 60, 115, 98, 122};
inline constexpr int32_t SOV_SPU_ADPCM_NEGATIVE[5] = {0, 0, -52, -55, -60};

struct SovSpuAdpcmState {
    int32_t previous_sample;
    int32_t previous_previous_sample;
};

/// Splits a disc movie into its temporary video file and PCM; 0, or -1 with a message and nothing left behind.
int sov_movie_prepare_file(const char* movie_path, SovPreparedMovie* prepared);
/// Creates and opens ("w+b") a new file in the temporary folder; 0, or -1 with `path` emptied.
int sov_movie_temp_file(char* path, std::size_t path_size, std::FILE** file_out);
/// Closes the PCM and the video file of a prepared movie; safe on a cleared record and twice.
void sov_movie_cleanup_source(SovPreparedMovie* prepared);
/// Decodes SPU ADPCM blocks with one channel's history; the number of samples written (at most 2,940).
std::size_t decode_spu_adpcm(const uint8_t* input, std::size_t input_bytes, SovSpuAdpcmState* state, int16_t* output);
/// Recognises the sector layout from the first bytes of a movie file; 0, or -1 when none fits.
int sov_movie_source_layout(const uint8_t* probe, std::size_t probe_bytes, SovMovieSourceLayout* layout);

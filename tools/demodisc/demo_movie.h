#pragma once
// The demo disc's opening movie: a short clip of generated pictures and a tone (raw RGB24 frames
// and 16-bit stereo PCM, as ffmpeg's test sources write them at build time) encoded into the
// disc's STR file, MDEC frames and the sound driver's ADPCM sound sectors.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace demo_movie {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;
inline constexpr unsigned kFrameRate = 15;
inline constexpr unsigned kSampleRate = 44100;
/// Samples of one channel for each video frame (a fifteenth of a second).
inline constexpr std::size_t kFrameSamples = kSampleRate / kFrameRate;
/// At most this many video sectors a frame: the quantiser grows until a frame fits.
inline constexpr std::size_t kMaxVideoSectors = 8;

struct Clip {
    unsigned frames = 0;
    std::vector<std::uint8_t> rgb;   ///< frames x 320 x 240 x 3
    std::vector<std::int16_t> pcm;   ///< left, right, ... at 44,100 Hz; as long as the frames
};

/// The clip from ffmpeg's raw output files; false when either is missing or holds no whole frame.
bool read_clip(const std::filesystem::path& rgb_file, const std::filesystem::path& pcm_file, Clip& clip);

/// The STR file in 2048-byte sectors: `frames` frames, the clip's played over and over, each frame's
/// video sectors followed by its left and right sound sectors. Every loop of the clip decodes the
/// same: the first sound block of the clip predicts nothing from the samples before it.
std::vector<std::uint8_t> str_movie(const Clip& clip, std::uint32_t frames);

/// Writes MOVIE/OPEN.STR below `disc_root`: the clip as long as the opening movie must run.
bool write_demo_movie(const std::filesystem::path& disc_root, const Clip& clip);

}  // namespace demo_movie

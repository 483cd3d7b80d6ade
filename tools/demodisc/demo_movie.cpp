/*
 * Turns a short clip of raw pictures and stereo sound into the disc's opening movie. read_clip
 * loads both raw files into a Clip, write_demo_movie hands it to str_movie, and that encodes each
 * picture and both sound channels once before it writes the movie frame by frame. For a frame,
 * add_video cuts the encoded picture into sectors, and the matching slices of left and right sound
 * follow. The clip repeats until the wanted number of frames is reached.
 */
#include "demo_movie.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "demo_movie_mdec.h"
#include "demo_sound_adpcm.h"
#include "demodisc/demo_files.h"
#include "movie/movie_test_str.h"

namespace demo_movie {

namespace {

using movie_test::Payload;

// Picture bytes in one video sector: 2048 less the 32 bytes of headers before them.
constexpr std::size_t kChunkBytes = 2016;
constexpr std::size_t kFramePixels = std::size_t(kWidth) * kHeight;
constexpr int kMaxScale = 63;

std::vector<std::uint8_t> read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The finest quantiser whose frame fits the sectors a frame may take.
std::vector<std::uint8_t> fitted_frame(const std::uint8_t* rgb) {
    // The limit is 8 x 2016 = 16128 bytes. Scale 63 ends the search even if its frame is larger,
    // and add_video then takes more sectors.
    for (int scale = 1;; ++scale) {
        std::vector<std::uint8_t> frame = encode_mdec_frame(rgb, kWidth, kHeight, scale);
        if (frame.size() <= kMaxVideoSectors * kChunkBytes || scale == kMaxScale) return frame;
    }
}

// One channel of the clip's sound, encoded as one run of blocks.
std::vector<std::uint8_t> channel_adpcm(const Clip& clip, int channel) {
    const std::size_t samples = std::size_t(clip.frames) * kFrameSamples;
    std::vector<std::int16_t> mono(samples, 0);
    // Samples the PCM lacks stay silent and surplus ones are dropped, so the sound is as long as
    // the pictures.
    for (std::size_t i = 0; i < samples && 2 * i + 1 < clip.pcm.size(); ++i) mono[i] = clip.pcm[2 * i + channel];
    SovSpuAdpcmState history{};
    return demo_sound::encode_adpcm(mono.data(), mono.size(), history, true);
}

void add_video(std::vector<Payload>& out, const std::vector<std::uint8_t>& mdec, std::uint32_t frame) {
    // Rounds up: 5000 bytes take 3 sectors, the last holding 968 of them.
    const auto count = std::uint16_t((mdec.size() + kChunkBytes - 1) / kChunkBytes);
    for (std::uint16_t index = 0; index < count; ++index) {
        Payload p = movie_test::video_payload({index, count, frame, std::uint32_t(mdec.size()), kWidth, kHeight});
        // Clears the payload from byte 20 on, so the unused tail of the last sector is zero.
        std::memset(&p[20], 0, p.size() - 20);
        std::memcpy(&p[20], mdec.data(), 8);  // the frame's own header: code count, 0x3800, scale, version
        const std::size_t at = std::size_t(index) * kChunkBytes;
        std::memcpy(&p[32], mdec.data() + at, std::min(kChunkBytes, mdec.size() - at));
        out.push_back(p);
    }
}

}  // namespace

bool read_clip(const std::filesystem::path& rgb_file, const std::filesystem::path& pcm_file, Clip& clip) {
    clip = Clip{};
    clip.rgb = read_all(rgb_file);
    const std::vector<std::uint8_t> pcm = read_all(pcm_file);
    clip.frames = unsigned(clip.rgb.size() / (kFramePixels * 3));
    if (clip.frames == 0 || pcm.empty()) return false;
    // Cuts off a last picture that is not whole; the halving below likewise drops an odd last byte
    // of sound.
    clip.rgb.resize(clip.frames * kFramePixels * 3);
    clip.pcm.resize(pcm.size() / 2);
    std::memcpy(clip.pcm.data(), pcm.data(), clip.pcm.size() * 2);
    return true;
}

std::vector<std::uint8_t> str_movie(const Clip& clip, std::uint32_t frames) {
    std::vector<std::vector<std::uint8_t>> pictures;
    for (unsigned f = 0; f < clip.frames; ++f) pictures.push_back(fitted_frame(clip.rgb.data() + f * kFramePixels * 3));
    const std::vector<std::uint8_t> sound[2] = {channel_adpcm(clip, 0), channel_adpcm(clip, 1)};
    // Divides before it multiplies, so a frame's samples must fill whole blocks or the slices
    // would drift from the pictures.
    const std::size_t frame_adpcm = kFrameSamples / demo_sound::kAdpcmBlockSamples * demo_sound::kAdpcmBlockBytes;
    std::vector<std::uint8_t> out;
    for (std::uint32_t frame = 1; frame <= frames; ++frame) {
        // Movie frames count from 1, shots from 0: with a clip of 30 frames, frame 31 shows shot 0
        // again. clip.frames must not be zero here.
        const unsigned shot = (frame - 1) % clip.frames;
        std::vector<Payload> sectors;
        add_video(sectors, pictures[shot], frame);
        for (int channel = 0; channel < 2; ++channel) {
            const auto first = sound[channel].begin() + std::ptrdiff_t(shot * frame_adpcm);
            sectors.push_back(movie_test::sound_payload(std::uint16_t(channel), frame,
                                                        std::vector<std::uint8_t>(first, first + std::ptrdiff_t(frame_adpcm))));
        }
        const std::vector<std::uint8_t> bytes = movie_test::wrap(sectors, movie_test::Layout::User2048);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

bool write_demo_movie(const std::filesystem::path& disc_root, const Clip& clip) {
    return clip.frames != 0 &&
           demo_disc::write_disc_file(disc_root, "MOVIE/OPEN.STR", str_movie(clip, movie_test::kOpeningFrames));
}

}  // namespace demo_movie

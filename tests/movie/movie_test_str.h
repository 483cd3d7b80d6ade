#pragma once
// Synthetic disc movies: STR payloads (MDEC video and sound-driver ADPCM sectors) in every sector layout.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace movie_test {

using Payload = std::array<uint8_t, 2048>;

enum class Layout { User2048, Sub2336, Header2340, Raw2352, Riff };

struct VideoHeader {
    uint16_t index = 0;
    uint16_t count = 1;
    uint32_t frame = 1;
    uint32_t frame_bytes = 100;
    uint16_t width = 320;
    uint16_t height = 240;
};

/// A video sector whose MDEC bytes are a fixed pattern seeded by `seed`.
Payload video_payload(const VideoHeader& header, uint8_t seed = 0);
/// A sound sector of one channel (0 left, 1 right) holding `adpcm`; `magic` is the four bytes at 128.
Payload sound_payload(uint16_t channel, uint32_t frame, const std::vector<uint8_t>& adpcm, uint32_t pitch = 0x1000,
                      const char* magic = "ZEMO");
/// `blocks` ADPCM blocks with varied shifts, filters and nibbles, seeded by `seed`.
std::vector<uint8_t> adpcm_blocks(std::size_t blocks, uint32_t seed);

/// The payloads as a file in `layout`, each sector's extra bytes filled with junk.
std::vector<uint8_t> wrap(const std::vector<Payload>& payloads, Layout layout);
/// The raw 2,352-byte sector the preparation must write for a video payload.
std::vector<uint8_t> expected_raw_sector(const Payload& payload);

/// Video sectors of `frames` grey frames of width x height that the decoder's MDEC reader accepts.
std::vector<Payload> grey_movie(uint16_t width, uint16_t height, uint32_t frames);

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> read_file(const std::filesystem::path& path);

}  // namespace movie_test

#pragma once
// The edition's sound container of a movie's separate sound track, as the tests make it: a wave
// format header, the decoding table and the data in one PSB container.
#include <cstdint>
#include <cstring>
#include <vector>

#include "remaster/psb_writer.h"

namespace movie_sound {

using Bytes = std::vector<std::uint8_t>;

/// A wave format header of WMA version 2: stereo, 44,100 Hz, 2,230-byte blocks.
inline Bytes wma_format(std::uint16_t tag = 0x0161, std::size_t size = 18) {
    Bytes fmt(size, 0);
    const std::uint16_t words[] = {tag, 2};
    std::memcpy(fmt.data(), words, 4);
    const std::uint32_t rate = 44100, per_second = 16000;
    std::memcpy(fmt.data() + 4, &rate, 4);
    std::memcpy(fmt.data() + 8, &per_second, 4);
    const std::uint16_t align = 2230, bits = 16;
    std::memcpy(fmt.data() + 12, &align, 2);
    std::memcpy(fmt.data() + 14, &bits, 2);
    return fmt;
}

inline Bytes container(const Bytes& fmt, const Bytes& dpds, const Bytes& data) {
    using namespace psb_test;
    const Value arch = object({{"data", chunk(data)}, {"dpds", chunk(dpds)}, {"fmt", chunk(fmt)}});
    const Value root = object(
        {{"voice", object({{"music_voice", object({{"channelList", list({object({{"archData", arch}})})}})}})}});
    return write(root).bytes;
}

}  // namespace movie_sound

#include "game/audio/song_file_builder.h"

#include <cstring>

#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_formats.h"

namespace song_test {

namespace {
constexpr std::size_t kSequenceStart = 16;
constexpr std::size_t kAdpcmBlock = 16;

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
}  // namespace

std::vector<std::uint8_t> make_song_file(const std::vector<std::uint8_t>& sequence,
                                         const std::vector<std::uint8_t>& bank) {
    std::vector<std::uint8_t> file(kSequenceStart);
    put32(file, offsetof(ZemoContainerHeader, section_count), 2);
    put32(file, offsetof(ZemoContainerHeader, section_offsets), kSequenceStart);
    put32(file, offsetof(ZemoContainerHeader, section_offsets) + 4,
          static_cast<std::uint32_t>(kSequenceStart + sequence.size()));
    file.insert(file.end(), sequence.begin(), sequence.end());
    file.insert(file.end(), bank.begin(), bank.end());
    return file;
}

std::vector<std::uint8_t> one_note_sequence(std::uint16_t id, std::uint8_t ticks,
                                            const std::vector<std::uint8_t>& prefix) {
    // 0xF9: pitch class 9 with an explicit length byte; 0xA0 ends the channel.
    std::vector<std::uint8_t> code = prefix;
    code.insert(code.end(), {0xF9, ticks, 0xA0});
    return zemo_test::SongBuilder(id).channel(0, code).build();
}

std::vector<std::uint8_t> square_wave_bank(std::uint32_t key, std::uint32_t spu_addr, int blocks) {
    // Attack rate 0 (fastest), sustain level 15; linear release at a middling rate.
    const ZemoArticulation square{0, 0, 0, 57, 0x00FF, 0x000A};
    std::vector<std::uint8_t> bank =
        zemo_test::make_bank(key, spu_addr, 0, {square}, static_cast<std::uint32_t>(blocks * kAdpcmBlock));
    std::uint8_t* samples = bank.data() + sizeof(ZemoBankHeader) + sizeof(ZemoArticulation);
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* block = samples + b * kAdpcmBlock;
        block[0] = 0x02;  // shift 2, filter 0: nibble 7 is +7168, nibble 9 is -7168
        // The first block is the loop start; the last ends and repeats from it.
        block[1] = static_cast<std::uint8_t>((b == 0 ? 0x04 : 0) | (b == blocks - 1 ? 0x03 : 0));
        std::memset(block + 2, 0x77, 7);   // 14 samples high
        std::memset(block + 9, 0x99, 7);   // 14 samples low
    }
    return bank;
}

}  // namespace song_test

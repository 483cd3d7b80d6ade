// Feeds arbitrary bytes to the MDEC as table and decode commands, then reads pixels and status.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ruze/mdec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    // First word: the decode command; second: read sizes; the rest is the run-length data, of
    // exactly its own length so that any read past it is caught.
    std::uint32_t command, reads;
    std::memcpy(&command, data, 4);
    std::memcpy(&reads, data + 4, 4);
    const std::size_t words = (size - 8) / 4;
    std::vector<std::uint32_t> input(words);
    if (words != 0) std::memcpy(input.data(), data + 8, words * 4);

    Ruze_MdecReset();
    std::uint32_t tables[32];
    for (int i = 0; i < 32; ++i) tables[i] = 0x9E3779B9u * static_cast<std::uint32_t>(i + 1) ^ reads;
    Ruze_MdecCommand(0x40000001, tables, 32);
    Ruze_MdecCommand(0x60000000, tables, 32);
    command = (command & ~0xE000FFFFu) | 1u << 29 | static_cast<std::uint32_t>(words & 0xFFFF);
    Ruze_MdecCommand(command, input.data(), words);
    std::vector<std::uint32_t> out(300);
    for (int i = 0; i < 64; ++i) {
        const std::size_t n = 1 + (reads >> (i % 24) & 0xFF);
        (void)Ruze_MdecReadStatus();
        if (Ruze_MdecRead(out.data(), n) != 0) break;
    }
    return 0;
}

// libFuzzer target: the memory-card reader over hostile images. Inputs are laid over a valid empty
// card (header kept intact unless the first byte says otherwise), so mutations reach the
// directory walk instead of stopping at the size and header checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "saves/memory_card.h"
#include "saves/save_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sov::launcher::MemoryCard;
    if (size < 1 || size > MemoryCard::max_card_file_bytes) return 0;
    std::vector<std::uint8_t> image;
    if ((data[0] & 1) != 0) {
        image.assign(data + 1, data + size);
    } else {
        image.assign(MemoryCard::card_bytes, 0);
        std::memcpy(image.data(), data + 1, std::min(size - 1, image.size()));
        image[0] = 'M';
        image[1] = 'C';
        std::uint8_t x = 0;
        for (std::size_t i = 0; i < 127; ++i) x ^= image[i];
        image[127] = x;
    }
    MemoryCard card;
    if (card.parse(image) != MemoryCard::Status::Ok) {
        if (card.error().empty() || !card.files().empty()) __builtin_trap();
        return 0;
    }
    int total_blocks = 0;
    for (const MemoryCard::File& file : card.files()) {
        if (file.first_block < 0 || file.first_block >= MemoryCard::data_blocks) __builtin_trap();
        if (file.blocks < 0 || file.blocks > MemoryCard::data_blocks) __builtin_trap();
        if (file.problem.empty()) {
            // A sound file owns its blocks alone and carries a name the game can open.
            if (file.bytes.size() != static_cast<std::size_t>(file.blocks) * MemoryCard::block_bytes) __builtin_trap();
            if (!sov::launcher::SaveFolder::valid_card_name(file.name)) __builtin_trap();
            total_blocks += file.blocks;
        } else if (!file.bytes.empty()) {
            __builtin_trap();
        }
        sov::launcher::SovSave::validate(file.bytes);
    }
    if (total_blocks > MemoryCard::data_blocks) __builtin_trap();
    return 0;
}

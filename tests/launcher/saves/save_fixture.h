#pragma once
// Synthetic saves and memory-card images: a save of this game with a correct checksum, and raw
// card images built frame by frame, with helpers to break them on purpose.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/release_catalog.h"
#include "saves/memory_card.h"

namespace save_fixture {

inline constexpr const char* us_prefix = "BASLUS-04729";
inline constexpr const char* jp_prefix = "BISLPS-03958";

inline void put_u32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

/// A valid 16,384-byte save whose content depends on `seed`.
inline std::vector<std::uint8_t> make_save(std::uint8_t seed) {
    std::vector<std::uint8_t> save(sov::launcher::SovSave::file_bytes, 0);
    save[0] = 'S';
    save[1] = 'C';
    for (std::size_t i = 2; i < 13280; ++i) save[i] = static_cast<std::uint8_t>(i * 7 + seed);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 13280; ++i) sum += save[i];
    put_u32(save.data() + 13280, sum * 2 + 0x414E410);
    put_u32(save.data() + 13284, 0x414E41);
    return save;
}

/// A raw card image with a valid header and all frames free.
class Card {
public:
    Card() : bytes_(sov::launcher::MemoryCard::card_bytes, 0) {
        bytes_[0] = 'M';
        bytes_[1] = 'C';
        seal(-1);
        for (int d = 0; d < 15; ++d) {
            frame(d)[0] = 0xA0;
            frame(d)[8] = 0xFF;
            frame(d)[9] = 0xFF;
            seal(d);
        }
    }

    /// Directory frame of data block `d` (frame d + 1); -1 is the header frame.
    std::uint8_t* frame(int d) { return bytes_.data() + 128 * static_cast<std::size_t>(d + 1); }
    std::uint8_t* block(int d) { return bytes_.data() + 8192 * static_cast<std::size_t>(d + 1); }
    void seal(int d) {
        std::uint8_t x = 0;
        for (int i = 0; i < 127; ++i) x ^= frame(d)[i];
        frame(d)[127] = x;
    }
    /// Writes one frame: state, size (first frames), next block and name, then its checksum.
    void set_frame(int d, std::uint8_t state, std::uint32_t size, std::uint16_t next, const std::string& name = {}) {
        std::memset(frame(d), 0, 128);
        frame(d)[0] = state;
        put_u32(frame(d) + 4, size);
        frame(d)[8] = static_cast<std::uint8_t>(next);
        frame(d)[9] = static_cast<std::uint8_t>(next >> 8);
        std::memcpy(frame(d) + 10, name.data(), std::min<std::size_t>(name.size(), 20));
        seal(d);
    }
    /// A whole file on consecutive blocks from `first`, with its data.
    void add_file(int first, const std::string& name, const std::vector<std::uint8_t>& data) {
        const int blocks = static_cast<int>((data.size() + 8191) / 8192);
        for (int i = 0; i < blocks; ++i) {
            const int d = first + i;
            const std::uint8_t state = i == 0 ? 0x51 : (i + 1 == blocks ? 0x53 : 0x52);
            const std::uint16_t next = i + 1 == blocks ? 0xFFFF : static_cast<std::uint16_t>(d + 1);
            set_frame(d, state, i == 0 ? static_cast<std::uint32_t>(blocks * 8192) : 0, next, i == 0 ? name : "");
            std::memcpy(block(d), data.data() + 8192 * static_cast<std::size_t>(i),
                        std::min<std::size_t>(8192, data.size() - 8192 * static_cast<std::size_t>(i)));
        }
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    void write(const std::filesystem::path& path) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    }

private:
    std::vector<std::uint8_t> bytes_;
};

/// The shipped catalogue: "us" with prefix BASLUS-04729, "jp" with BISLPS-03958.
inline sov::launcher::ReleaseCatalog shipped_catalog() {
    sov::launcher::ReleaseCatalog catalog;
    catalog.load(std::filesystem::path(SOV_SOURCE_DIR) / "launcher" / "data" / "supported-discs.json");
    return catalog;
}

/// A card file as the reader hands out a sound save.
inline sov::launcher::MemoryCard::File card_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    sov::launcher::MemoryCard::File file;
    file.name = name;
    file.blocks = static_cast<int>(bytes.size() / 8192);
    file.bytes = bytes;
    return file;
}

inline void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace save_fixture

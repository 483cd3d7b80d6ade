#pragma once
// Raw PlayStation memory-card images (emulator .mcr/.mcd files): the directory walk that hands out
// every save with its block chain, and refusal of the wrapped formats of card-copying tools. Card
// images come from anywhere, so every field is checked before it is followed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

class MemoryCard {
public:
    static constexpr std::size_t card_bytes = 131072;
    static constexpr std::size_t block_bytes = 8192;
    static constexpr std::size_t frame_bytes = 128;
    static constexpr int data_blocks = 15;
    /// Anything larger is refused before it is read.
    static constexpr std::uint64_t max_card_file_bytes = 524288;

    static constexpr std::uint8_t state_first = 0x51;
    static constexpr std::uint8_t state_middle = 0x52;
    static constexpr std::uint8_t state_last = 0x53;
    static constexpr std::size_t size_offset = 4;
    static constexpr std::size_t next_offset = 8;
    static constexpr std::uint16_t next_none = 65535;
    static constexpr std::size_t name_offset = 10;
    static constexpr std::size_t name_max_bytes = 20;
    static constexpr std::size_t checksum_offset = 127;

    struct File {
        std::string name;  ///< the card file name, or "(block N)" when it is unusable
        int first_block = 0;
        int blocks = 0;
        std::vector<std::uint8_t> bytes;  ///< empty when `problem` is set
        std::string problem;
    };

    enum class Status { Ok = 0, Unreadable = 1, WrongSize = 2, UnsupportedWrapper = 3, BadHeader = 4 };

    /// A wrapped card format, refused by its signature.
    struct Wrapper {
        std::string_view signature;
        std::size_t offset;
        std::string_view description;
    };

    /// Reads the file through the files provider and parses it.
    Status load(const std::filesystem::path& path);
    /// Parses an image already in memory; clears the previous files and error first.
    Status parse(const std::vector<std::uint8_t>& bytes);

    const std::vector<File>& files() const { return files_; }
    const std::string& error() const { return error_; }

private:
    Status fail(Status status, std::string message);

    std::vector<File> files_;
    std::string error_;
};

/// Checks of one save of this game; the format is the game's own.
class SovSave {
public:
    static constexpr std::size_t file_bytes = 16384;
    static constexpr std::size_t checksum_bytes = 13280;
    static constexpr std::size_t checksum_offset = 13280;
    static constexpr std::size_t magic_offset = 13284;
    static constexpr std::uint32_t save_magic = 4279873;
    static constexpr std::uint32_t checksum_multiplier = 2;
    static constexpr std::uint32_t checksum_bias = 0x414E410;

    enum class Status { Valid = 0, WrongSize = 1, BadHeader = 2, BadChecksum = 3, BadMagic = 4 };

    /// Never reads past `size` bytes.
    static Status validate(const std::uint8_t* data, std::size_t size);
    static Status validate(const std::vector<std::uint8_t>& bytes) { return validate(bytes.data(), bytes.size()); }
};

}  // namespace sov::launcher

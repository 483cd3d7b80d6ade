#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace sov::launcher {

class Progress;

/// One disc image file: raw 2352-byte sectors or plain 2048-byte sectors, opened for reading.
class DiscImage {
public:
    enum class Representation { Unknown = 0, RawSectors = 1, CookedSectors = 2 };
    enum class Status {
        Ok = 0,
        NotFound = 1,
        Unreadable = 2,
        Malformed = 3,
        MissingTrackFile = 4,
        UnsupportedLayout = 5,
        UnsupportedFormat = 6,
    };
    enum class SectorKind { Mode1 = 0, Mode2Form1 = 1, Mode2Form2 = 2, Cooked = 3 };

    static constexpr std::uint64_t raw_sector_bytes = 2352;
    static constexpr std::uint64_t user_sector_bytes = 2048;
    static constexpr std::string_view raw_single_track_layout = "single-track-raw-2352";
    static constexpr std::string_view cooked_layout = "cooked-2048";
    static constexpr std::uint64_t volume_descriptor_lba = 16;
    static constexpr std::size_t volume_identifier_offset = 1;
    static constexpr std::size_t mode_offset = 15;
    static constexpr std::size_t mode1_data_offset = 16;
    static constexpr std::size_t mode2_subheader_submode_offset = 18;
    static constexpr std::size_t mode2_data_offset = 24;
    static constexpr std::uint8_t submode_form2_bit = 0x20;
    static constexpr std::size_t hash_chunk_bytes = 1048576;

    DiscImage();
    ~DiscImage();
    DiscImage(const DiscImage&) = delete;
    DiscImage& operator=(const DiscImage&) = delete;

    /// Opens a ".cue" sheet's track file or the selected file itself as sector data.
    Status open(const std::filesystem::path& selected);

    Representation representation() const { return representation_; }
    std::uint64_t data_bytes() const { return data_bytes_; }
    const std::filesystem::path& data_file() const { return data_file_; }
    const std::string& error() const { return error_; }
    /// Whole sectors in the data file.
    std::uint64_t sector_count() const;
    /// "single-track-raw-2352" or "cooked-2048".
    std::string layout() const;

    /// SHA-1 of the whole data file as lowercase hexadecimal text; false on failure or cancel.
    bool hash_identity(const Progress& progress, std::string& sha1);
    /// True when the data file's size and last-write time still equal those seen at open.
    bool unchanged_since_open() const;
    /// Copies the 2048 user bytes of sector `lba` into `out` (at least 2048 bytes).
    bool read_user_data(std::uint64_t lba, std::span<std::uint8_t> out, SectorKind* kind = nullptr);

private:
    Status open_data(const std::filesystem::path& path, bool require_raw);
    bool read_at(std::uint64_t offset, std::uint8_t* out, std::size_t bytes);
    Status fail(Status status, std::string reason);

    std::filesystem::path data_file_;
    static constexpr std::uint64_t unknown_offset = ~std::uint64_t{0};

    std::unique_ptr<std::istream> stream_;
    std::uint64_t next_offset_ = unknown_offset;  ///< where the stream stands after the last read
    Representation representation_ = Representation::Unknown;
    std::uint64_t data_bytes_ = 0;
    std::filesystem::file_time_type modified_{};
    std::string error_;
};

}  // namespace sov::launcher

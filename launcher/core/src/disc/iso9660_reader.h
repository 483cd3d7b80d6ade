#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "disc/disc_image.h"

namespace sov::launcher {

/// Lists the files of the ISO 9660 volume of an opened disc image. Everything it lists is safe to
/// extract below a folder: names, depth, counts and extents are all checked.
class Iso9660Reader {
public:
    struct File {
        std::string path;  ///< "BIN/FIELD.BIN": "/" between names, disc case, no version suffix
        std::uint32_t lba = 0;
        std::uint32_t bytes = 0;
    };

    static constexpr int max_depth = 16;
    static constexpr std::size_t max_files = 20000;
    static constexpr std::uint32_t max_directory_bytes = 1048576;
    static constexpr std::uint32_t max_system_cnf_bytes = 4096;
    static constexpr std::uint8_t primary_volume_type = 1;
    static constexpr std::size_t volume_space_size_offset = 80;
    static constexpr std::size_t logical_block_size_offset = 128;
    static constexpr std::size_t root_record_offset = 156;
    static constexpr std::size_t minimum_record_bytes = 34;
    static constexpr std::size_t record_extent_offset = 2;
    static constexpr std::size_t record_size_offset = 10;
    static constexpr std::size_t record_flags_offset = 25;
    static constexpr std::size_t record_name_length_offset = 32;
    static constexpr std::size_t record_name_offset = 33;
    static constexpr std::uint8_t flag_directory = 0x02;
    static constexpr std::uint8_t flag_associated = 0x04;
    static constexpr std::uint8_t flag_multi_extent = 0x80;

    /// Lists every file of the volume; false with the reason in error().
    bool read(DiscImage& image);
    const std::vector<File>& files() const { return files_; }
    const std::string& error() const { return error_; }
    /// The volume's size in sectors as its primary descriptor gives it (the little-endian copy, when
    /// the big-endian one agrees); 0 when the descriptor was not read or its two copies differ.
    /// Known even when the walk fails, so a copy cut short can be told from a damaged one.
    std::uint32_t volume_sectors() const { return volume_sectors_; }

    /// The boot executable named by SYSTEM.CNF, upper-cased; empty when there is none.
    std::string boot_executable(DiscImage& image) const;
    /// The whole content of one listed file; false on a read failure or a Mode 2 Form 2 sector.
    static bool read_file(DiscImage& image, const File& file, std::string& bytes);

    /// One directory level of the walk.
    bool walk(DiscImage& image, std::uint32_t lba, std::uint32_t bytes, const std::string& prefix, int depth);

private:
    bool fail(std::string reason);

    std::vector<File> files_;
    std::map<std::uint64_t, std::uint64_t> visited_directories_;  ///< first sector -> end sector
    std::string error_;
    std::uint32_t volume_sectors_ = 0;
};

}  // namespace sov::launcher

#pragma once
// Small disc images built in memory: cooked ISO 9660 volumes, their raw 2352-byte forms, and
// the same content made by the real mastering tools.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_manifest.h"
#include "common/json.h"

namespace disc_fixture {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t sector_bytes = 2048;
constexpr std::size_t raw_bytes = 2352;

/// One directory record as written on the disc ("SLUS_047.29;1", a folder "BIN", "\0" or "\1").
struct Record {
    std::string name;
    std::uint32_t lba = 0;
    std::uint32_t bytes = 0;
    std::uint8_t flags = 0;
};

/// A cooked volume under construction; sectors grow on demand.
class Iso {
public:
    explicit Iso(std::size_t sectors = 24);
    Bytes& bytes() { return image_; }
    std::uint8_t* sector(std::size_t lba);
    /// Writes the primary volume descriptor with the root directory's extent.
    void descriptor(std::uint32_t root_lba, std::uint32_t root_bytes, std::uint16_t block_bytes = 2048,
                    std::uint8_t type = 1);
    /// Writes a directory ("." and ".." first, then the records); returns its size in bytes
    /// (whole sectors, records never straddle a sector).
    std::uint32_t directory(std::uint32_t lba, std::uint32_t parent_lba, const std::vector<Record>& records);
    /// Writes file content from `lba` on.
    void content(std::uint32_t lba, std::string_view data);
    void resize(std::size_t sectors);

private:
    Bytes image_;
};

inline constexpr std::string_view standard_system_cnf = "BOOT = cdrom:\\SLUS_047.29;1\r\nTCB = 4\r\n";
/// The ordinary test disc: SYSTEM.CNF, SLUS_047.29, BIN/FIELD.BIN and BIN/TITLE.BIN.
Iso standard_disc(std::string_view system_cnf = standard_system_cnf);

enum class RawMode { Mode1, Mode2Form1 };
/// The cooked image as raw sectors; sectors listed in `form2` become Mode 2 Form 2.
Bytes to_raw(const Bytes& cooked, RawMode mode, const std::vector<std::size_t>& form2 = {});

void write_file(const std::filesystem::path& path, const Bytes& bytes);
void write_text(const std::filesystem::path& path, std::string_view text);
Bytes read_file(const std::filesystem::path& path);

/// The standard disc's files as a folder tree, for the mastering tools.
void write_standard_tree(const std::filesystem::path& tree);
/// Full path of a program found on PATH, or empty.
std::string find_program(const std::string& name);
/// Builds `tree` into an ISO with genisoimage or xorriso; empty when the tool fails.
Bytes master_with(const std::string& tool, const std::filesystem::path& tree);

/// SHA-1 of the bytes as lowercase hex.
std::string sha1_of(const Bytes& bytes);
/// The North American edition's catalogue entry for an image of `raw_sha1`, with its trusted file
/// list in "us-files.json" beside the catalogue.
sov::launcher::Json us_release(const std::string& raw_sha1, const std::string& runtime = "sov");
/// The trusted file list of an image, made with the reader itself (its listing is tested apart).
sov::launcher::FileManifest manifest_of(const std::filesystem::path& image_path, const std::string& release,
                                        const std::string& parent_sha1);

}  // namespace disc_fixture

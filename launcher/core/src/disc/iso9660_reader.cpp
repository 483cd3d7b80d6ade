/*
 * Reads the directory tree of a disc image and turns it into a flat list of files with checked
 * names and extents. The volume descriptor gives the root directory, and a recursive walk follows
 * the records from there, adding files as it meets them. The walk remembers the sector range of
 * each directory it has entered, which ends loops and overlaps. Once the walk is done, the list is
 * searched for names that differ only in case. File contents are read separately, through the
 * list, which is why the boot executable can be looked up only after a successful read.
 */
#include "disc/iso9660_reader.h"

#include <array>
#include <iterator>
#include <span>
#include <unordered_set>

#include "common/text_case.h"

namespace sov::launcher {
namespace {

// Built byte by byte, so the result does not depend on the host's byte order or on alignment: 01
// 02 00 00 gives 513.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[3]) | static_cast<std::uint32_t>(p[2]) << 8 |
           static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[0]) << 24;
}

// Rounds up: 0 bytes need 0 sectors, 1 byte needs 1, and one byte more than a full sector needs 2.
// The 64-bit type keeps the addition from wrapping for any 32-bit size.
std::uint64_t sectors_of(std::uint64_t bytes) {
    return (bytes + DiscImage::user_sector_bytes - 1) / DiscImage::user_sector_bytes;
}

// The version suffix (";1") and the dot that ISO 9660 writes after extensionless names are not
// part of the name as the game and the user see it.
std::string clean_name(std::string_view raw) {
    // "README.;1" is cut to "README." and then to "README". Only one trailing dot is removed.
    std::string_view name = raw.substr(0, raw.find(';'));
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    return std::string(name);
}

// The name becomes a path component below the installation folder.
bool safe_name(std::string_view name) {
    // "." and ".." would name the folder itself or its parent, and an empty name would leave a
    // path that ends in "/".
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the control
        // character test, so they are made unsigned first.
        const auto byte = static_cast<unsigned char>(c);
        // Separators would add path levels that the depth count does not see, and ":" has a
        // meaning of its own in Windows paths.
        if (byte < 0x20 || c == '/' || c == ':' || c == '\\') return false;
    }
    return true;
}

}  // namespace

// Always returns false, so a caller can record the reason and leave in one statement.
bool Iso9660Reader::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

// Clears everything from an earlier run first, so one reader can be used for several images. After
// a failure the file list may hold the part that was walked.
bool Iso9660Reader::read(DiscImage& image) {
    files_.clear();
    visited_directories_.clear();
    error_.clear();
    volume_sectors_ = 0;
    std::array<std::uint8_t, DiscImage::user_sector_bytes> descriptor{};
    if (!image.read_user_data(DiscImage::volume_descriptor_lba, descriptor)) return fail(image.error());
    const std::uint32_t block_bytes = static_cast<std::uint32_t>(descriptor[logical_block_size_offset]) |
                                      static_cast<std::uint32_t>(descriptor[logical_block_size_offset + 1]) << 8;
    if (descriptor[0] != primary_volume_type || block_bytes != DiscImage::user_sector_bytes)
        return fail("the primary volume descriptor is missing or uses an unsupported block size");
    // A both-byte-order field: a descriptor whose two copies differ gives no size to trust.
    const std::uint8_t* space = descriptor.data() + volume_space_size_offset;
    // Set before the walk, so that the size is known even if the walk fails.
    if (le32(space) == be32(space + 4)) volume_sectors_ = le32(space);
    const std::uint8_t* root = descriptor.data() + root_record_offset;
    // The root's own record sits inside the descriptor and has the same layout as the others, so
    // the same offsets apply.
    if (!walk(image, le32(root + record_extent_offset), le32(root + record_size_offset), "", 0)) return false;

    // Installation folders may live on case-insensitive file systems, where two such names would
    // land on one file, or a file on the folder of another file.
    std::unordered_set<std::string> folders;
    // Collects every parent folder: "BIN/SUB/X.BIN" adds "BIN" and "BIN/SUB".
    for (const File& file : files_)
        for (std::size_t slash = file.path.find('/'); slash != std::string::npos;
             slash = file.path.find('/', slash + 1))
            folders.insert(ascii_upper(std::string_view(file.path).substr(0, slash)));
    std::unordered_set<std::string> seen;
    seen.reserve(files_.size());
    for (const File& file : files_) {
        std::string key = ascii_upper(file.path);
        // With "BIN/X" on the disc, a file "bin" is refused because "BIN" is a folder, and a file
        // "bin/x" because that key has been seen. The key is moved only after the folder lookup is
        // done with it.
        if (folders.count(key) || !seen.insert(std::move(key)).second)
            return fail("the disc lists " + file.path + " more than once");
    }
    return true;
}

// Expects a prefix that is empty for the root and ends in "/" below it. A directory is checked as
// a whole before its first sector is read, and the first bad record fails the entire walk.
bool Iso9660Reader::walk(DiscImage& image, std::uint32_t lba, std::uint32_t bytes, const std::string& prefix,
                         int depth) {
    const std::string where = "directory " + prefix;
    if (depth > max_depth || bytes == 0 || bytes > max_directory_bytes)
        return fail(where + " has an invalid size or depth");
    if (visited_directories_.count(lba)) return fail(where + " loops back to an earlier directory");
    const std::uint64_t sectors = sectors_of(bytes);
    // Added in 64 bits, so a start sector near the 32-bit limit can't wrap round to a small
    // number.
    if (std::uint64_t{lba} + sectors > image.sector_count()) return fail(where + " extends past the end of the image");
    // Directories never share sectors on a well-formed volume; refusing overlaps also bounds the
    // walk's reading to the image's size however many folders the records name.
    const auto next = visited_directories_.lower_bound(lba);
    // Ranges exclude their end. After 100 to 104, a directory at 103 is refused because the
    // earlier range ends past it, and one from 98 to 101 because the next range starts before its
    // end. One starting at 104 is accepted. Since stored ranges never overlap, checking the two
    // neighbours is enough.
    if ((next != visited_directories_.end() && next->first < lba + sectors) ||
        (next != visited_directories_.begin() && std::prev(next)->second > lba))
        return fail(where + " overlaps an earlier directory");
    visited_directories_.emplace(lba, lba + sectors);

    std::vector<std::uint8_t> buffer(sectors * DiscImage::user_sector_bytes);
    for (std::uint64_t i = 0; i < sectors; ++i)
        if (!image.read_user_data(lba + i, std::span(buffer).subspan(i * DiscImage::user_sector_bytes)))
            return fail(image.error());

    std::size_t offset = 0;
    while (offset < bytes) {
        const std::size_t length = buffer[offset];
        const std::size_t sector_end = (offset / DiscImage::user_sector_bytes + 1) * DiscImage::user_sector_bytes;
        // Records don't cross sectors, so a zero length marks the unused rest of this one. With
        // 2048-byte sectors, a zero at offset 2100 continues at 4096.
        if (length == 0) {
            offset = sector_end;
            continue;
        }
        // The minimum makes sure the fixed fields read below lie inside the record; the second
        // test keeps the record within its sector and so within the buffer.
        if (length < minimum_record_bytes || offset + length > sector_end)
            return fail(where + " has a malformed record");
        const std::uint8_t* record = buffer.data() + offset;
        // Advanced before the record is looked at, so each continue below moves on to the next
        // one.
        offset += length;
        const std::size_t name_length = record[record_name_length_offset];
        if (record_name_offset + name_length > length) return fail(where + " has a malformed name");
        const std::string_view raw_name(reinterpret_cast<const char*>(record + record_name_offset), name_length);
        // The one-byte names 0 and 1 are the directory itself and its parent. Following them would
        // be reported as a loop.
        if (name_length == 1 && (raw_name[0] == '\0' || raw_name[0] == '\1')) continue;
        const std::uint8_t flags = record[record_flags_offset];
        if (flags & (flag_associated | flag_multi_extent))
            return fail(where + " uses associated or multi-extent files, which are not supported");
        const std::string name = clean_name(raw_name);
        if (!safe_name(name)) return fail(where + " contains an unsafe file name");

        const std::string path = prefix + name;
        const std::uint32_t extent = le32(record + record_extent_offset);
        const std::uint32_t size = le32(record + record_size_offset);
        if (flags & flag_directory) {
            if (!walk(image, extent, size, path + "/", depth + 1)) return false;
            continue;
        }
        // Checked here so that a listed extent lies inside the image. An empty file needs no
        // sectors.
        if (std::uint64_t{extent} + sectors_of(size) > image.sector_count())
            return fail(path + " extends past the end of the image");
        if (files_.size() >= max_files) return fail("the disc lists too many files");
        files_.push_back(File{path, extent, size});
    }
    return true;
}

// Replaces whatever `bytes` held; after a failure it may contain the sectors read so far.
bool Iso9660Reader::read_file(DiscImage& image, const File& file, std::string& bytes) {
    bytes.clear();
    bytes.reserve(file.bytes);
    std::array<std::uint8_t, DiscImage::user_sector_bytes> sector{};
    std::uint64_t left = file.bytes;
    for (std::uint64_t lba = file.lba; left > 0; ++lba) {
        DiscImage::SectorKind kind = DiscImage::SectorKind::Cooked;
        // Form 2 sectors carry 2324 bytes without error correction: never file data.
        if (!image.read_user_data(lba, sector, &kind) || kind == DiscImage::SectorKind::Mode2Form2) return false;
        // The last sector is usually only partly used, and its padding must not end up in the
        // content.
        const std::size_t take = left < sector.size() ? static_cast<std::size_t>(left) : sector.size();
        bytes.append(reinterpret_cast<const char*>(sector.data()), take);
        left -= take;
    }
    return true;
}

// Needs the list from read(). A line such as "BOOT = cdrom:\NAME.EXT;1" gives "NAME.EXT": the
// prefix and slashes are skipped, and the name ends at the version suffix, a space or the line
// end.
std::string Iso9660Reader::boot_executable(DiscImage& image) const {
    const File* cnf = nullptr;
    for (const File& file : files_)
        if (file.path == "SYSTEM.CNF") {
            cnf = &file;
            break;
        }
    // The size limit comes before the read, so an oversized file is never loaded into memory.
    if (!cnf || cnf->bytes > max_system_cnf_bytes) return {};
    std::string text;
    if (!read_file(image, *cnf, text)) return {};
    const std::size_t boot = text.find("BOOT");
    if (boot == std::string::npos) return {};
    std::size_t at = text.find("cdrom:", boot);
    if (at == std::string::npos) return {};
    at += 6;
    while (at < text.size() && (text[at] == '\\' || text[at] == '/')) ++at;
    const std::size_t end = text.find_first_of(";\r\n ", at);
    return ascii_upper(std::string_view(text).substr(at, end == std::string::npos ? std::string::npos : end - at));
}

}  // namespace sov::launcher

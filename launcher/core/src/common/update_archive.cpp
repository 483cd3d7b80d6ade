// The ZIP central directory read just far enough to judge entry names and link flags.
#include "common/update_archive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <vector>

#include "common/files_provider.h"

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// Judges an update package in two forms: `check_zip` reads the directory of the packed file
// without unpacking it, and `check_tree` walks a folder that has been unpacked. `check_zip` finds
// the end record in the last bytes of the file, follows it to the central directory, through the
// ZIP64 records when a field is full, and tests the entries one by one. The two checks share no
// state. The first problem found ends a check with false and puts its reason in `error`.
constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;
constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint32_t entry_signature = 0x02014b50;
constexpr std::size_t end_size = 22;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t zip64_end_size = 56;
constexpr std::size_t entry_size = 46;
constexpr std::size_t max_comment = 65535;
constexpr std::uint64_t max_directory_bytes = 64ull << 20;
constexpr unsigned unix_host = 3;
constexpr std::uint32_t mode_type_mask = 0170000;
constexpr std::uint32_t mode_symlink = 0120000;

// Goes from the last byte to the first, since ZIP stores the low byte first: 50 4b 01 02 gives
// 0x02014b50, the entry signature.
std::uint64_t little(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The result is false in every case, so a check can refuse and give its reason in one return
// statement.
bool refuse(std::string* error, const std::string& reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

// An earlier short read leaves the stream's failure flags set, and the next read would then fail
// too, so they are cleared first. Fewer than `size` bytes counts as failure.
bool read_at(std::istream& in, std::uint64_t offset, std::uint8_t* out, std::size_t size) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// A name is fine when, read with "\" as "/" the way Windows' tools read it, it has no root, no
// drive, no stream marker and no ".." part.
bool safe_name(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes. The last part has no "/"
    // after it and ends at the name's size, which puts `start` past the end and stops the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

bool UpdateArchive::check_zip(const fs::path& archive, std::string* error) {
    const std::string shown = path_to_utf8(archive);
    std::error_code code;
    const std::uint64_t size = files_provider().file_size(archive, code);
    std::unique_ptr<std::istream> in = files_provider().open_read(archive, std::ios::binary);
    if (code || !*in) {
        return refuse(error, "couldn't read " + shown);
    }
    if (size < end_size) {
        return refuse(error, shown + " isn't a zip archive");
    }
    // The end record is 22 bytes plus a comment of at most 65535, so it must start within the last
    // 65557 bytes. The size check above keeps the tail at 22 bytes or more, which the subtraction
    // in the scan below relies on.
    const std::uint64_t tail_size = std::min<std::uint64_t>(size, end_size + max_comment);
    std::vector<std::uint8_t> tail(tail_size);
    if (!read_at(*in, size - tail_size, tail.data(), tail.size())) {
        return refuse(error, "couldn't read " + shown);
    }
    std::size_t end_at = tail.size();
    // Scans backwards from the last place where a whole end record fits, so the match nearest the
    // end of the file wins. With a 22-byte tail only position 0 is tried.
    for (std::size_t i = tail.size() - end_size + 1; i-- > 0;) {
        if (little(&tail[i], 4) == end_signature) {
            end_at = i;
            break;
        }
    }
    if (end_at == tail.size()) {
        return refuse(error, shown + " isn't a zip archive");
    }
    const std::uint8_t* end = &tail[end_at];
    std::uint64_t entries = little(end + 10, 2);
    std::uint64_t directory_size = little(end + 12, 4);
    std::uint64_t directory_offset = little(end + 16, 4);
    // Turns the position in the tail into one in the file: with 100000 bytes the tail starts at
    // 34443, so a match at 65535 lies at 99978.
    const std::uint64_t end_offset = size - tail_size + end_at;
    // A field filled with ones says that the real value is in the ZIP64 end record. Its locator
    // sits directly before the ordinary end record and holds that record's file offset at byte 8.
    if (entries == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF) {
        std::array<std::uint8_t, zip64_locator_size> locator{};
        std::array<std::uint8_t, zip64_end_size> end64{};
        if (end_offset < zip64_locator_size ||
            !read_at(*in, end_offset - zip64_locator_size, locator.data(), locator.size()) ||
            little(locator.data(), 4) != zip64_locator_signature ||
            !read_at(*in, little(locator.data() + 8, 8), end64.data(), end64.size()) ||
            little(end64.data(), 4) != zip64_end_signature) {
            return refuse(error, shown + " has a broken zip directory");
        }
        entries = little(end64.data() + 32, 8);
        directory_size = little(end64.data() + 40, 8);
        directory_offset = little(end64.data() + 48, 8);
    }
    // The offset is tested first so that `size - directory_offset` can't wrap; adding the two
    // 64-bit values instead could overflow. The 64 MiB limit comes before the allocation below,
    // which takes its size from the file.
    if (directory_offset > size || directory_size > size - directory_offset || directory_size > max_directory_bytes) {
        return refuse(error, shown + " has a broken zip directory");
    }
    std::vector<std::uint8_t> directory(directory_size);
    if (!read_at(*in, directory_offset, directory.data(), directory.size())) {
        return refuse(error, "couldn't read " + shown);
    }
    std::size_t at = 0;
    for (std::uint64_t index = 0; index < entries; ++index) {
        // `at` never passes the end of the directory, because the length check below comes before
        // each advance. The size test must stay first, as it guards the read of the signature.
        if (directory.size() - at < entry_size || little(&directory[at], 4) != entry_signature) {
            return refuse(error, shown + " has a broken zip directory");
        }
        const std::uint8_t* header = &directory[at];
        const unsigned host = static_cast<unsigned>(little(header + 4, 2) >> 8);
        const std::size_t name_length = little(header + 28, 2);
        const std::size_t extra_length = little(header + 30, 2);
        const std::size_t comment_length = little(header + 32, 2);
        // The upper 16 bits of the external attributes hold the Unix mode: 0xA1FF0000 gives
        // 0xA1FF, and masking with 0170000 leaves 0120000, a symbolic link.
        const auto mode = static_cast<std::uint32_t>(little(header + 38, 4) >> 16);
        if (directory.size() - at - entry_size < name_length + extra_length + comment_length) {
            return refuse(error, shown + " has a broken zip directory");
        }
        // Built with an explicit length, so a zero byte inside the name is kept and `safe_name`
        // can see it.
        const std::string name(reinterpret_cast<const char*>(header + entry_size), name_length);
        if (!safe_name(name)) {
            return refuse(error, shown + " has an entry outside its folder: " + name);
        }
        // The mode bits are only read this way when the entry's host byte says Unix.
        if (host == unix_host && (mode & mode_type_mask) == mode_symlink) {
            return refuse(error, shown + " has a symbolic link: " + name);
        }
        at += entry_size + name_length + extra_length + comment_length;
    }
    return true;
}

bool UpdateArchive::check_tree(const fs::path& folder, bool inner_links, std::string* error) {
    FilesProvider& files = files_provider();
    std::error_code code;
    const fs::path base = files.weakly_canonical(folder, code);
    const std::vector<FileEntry> entries = files.list(folder, true, code);
    if (code) {
        return refuse(error, "couldn't read " + path_to_utf8(folder) + ": " + code.message());
    }
    for (const FileEntry& entry : entries) {
        if (!entry.symlink) {
            continue;
        }
        std::error_code link_code;
        const fs::path link = fs::read_symlink(entry.path, link_code);
        // A relative link counts from the folder that holds it. Under base /d/A, a link in /d/A/x
        // to "../y" gives "y" and is inside; one to "../../z" gives "../z" and is refused.
        const fs::path resolved = (entry.path.parent_path() / link).lexically_normal();
        const fs::path relative = files.weakly_canonical(resolved, link_code).lexically_relative(base);
        const bool inside = !link_code && !link.is_absolute() && !relative.empty() && *relative.begin() != "..";
        // Without `inner_links` one link of any sort is enough to refuse the tree, wherever it
        // points.
        if (!inner_links || !inside) {
            return refuse(error, "the download has a symbolic link at " + path_to_utf8(entry.path));
        }
    }
    return true;
}

}  // namespace sov::launcher

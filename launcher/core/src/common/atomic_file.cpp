// Atomic replacement and capped whole reads, through the files provider.
#include "common/atomic_file.h"

#include <atomic>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "common/files_provider.h"
#include "common/random_provider.h"

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// Writes and reads both go through the installed files provider and report failure as false or no
// value, with an optional message stored by `fail`. A write runs in a fixed order: fill a randomly
// named sibling, close it, sync it, rename it over the target, then sync the folder. When a step
// up to the rename fails, the sibling is removed if it can be, and the target keeps its old
// contents. `temporary_target` parses the names that `write` builds, so the two must change
// together.
bool fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

// Only a real I/O failure counts: a path that the disk does not know (a substituted files
// provider) or a file system without fsync is not an error.
bool disk_sync(const fs::path& path) {
#if defined(_WIN32)
    (void)path;
    return true;
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // errno is read before `close`, which may overwrite it. Other codes, such as EINVAL from a
    // file system that cannot sync, count as success.
    const bool failed = result != 0 && (errno == EIO || errno == ENOSPC || errno == EDQUOT);
    ::close(fd);
    return !failed;
#endif
}

// Null selects `disk_sync`. Atomic, so a call can be installed while another thread is syncing.
std::atomic<AtomicFile::SyncCall> sync_call{nullptr};

}  // namespace

bool AtomicFile::sync(const fs::path& path) {
    // Loaded once, so the null test and the call see the same pointer even if it is swapped in
    // between.
    const SyncCall call = sync_call.load();
    return call != nullptr ? call(path) : disk_sync(path);
}

// After a rename the folder entry itself must reach the disk too; failures change nothing the
// caller could act on.
void AtomicFile::sync_folder(const fs::path& folder) {
    (void)sync(folder.empty() ? fs::path(".") : folder);
}

void AtomicFile::use_sync_call(SyncCall call) { sync_call.store(call); }

std::optional<std::string> AtomicFile::temporary_target(std::string_view name) {
    // The last marker counts, so a target may contain one itself: "a.tmp-1-2.tmp-3-4" gives
    // "a.tmp-1-2". A marker at position 0 would leave an empty target name and is refused.
    const std::size_t marker = name.rfind(temporary_marker);
    if (marker == std::string_view::npos || marker == 0) {
        return std::nullopt;
    }
    const std::string_view numbers = name.substr(marker + temporary_marker.size());
    const std::size_t dash = numbers.find('-');
    // For "save.dat.tmp-12-34" the marker is at 8, `numbers` is "12-34" and `dash` is 2, so "12"
    // and "34" are checked and "save.dat" is returned.
    if (dash == std::string_view::npos || !random_number_text(numbers.substr(0, dash)) ||
        !random_number_text(numbers.substr(dash + 1))) {
        return std::nullopt;
    }
    return std::string(name.substr(0, marker));
}

bool AtomicFile::write(const fs::path& path, std::string_view contents, std::string* error, Temporary kind) {
    FilesProvider& files = files_provider();
    const fs::path parent = path.parent_path();
    if (!parent.empty()) {
        std::error_code code;
        files.create_directories(parent, code);
        if (code) {
            return fail(error, "cannot create " + path_to_utf8(parent) + ": " + code.message());
        }
    }

    RandomProvider& random = RandomProvider::system();
    const std::uint32_t first = random.next();
    const std::uint32_t second = random.next();
    // Random names keep two writers of the same target from filling the same temporary file.
    const std::string suffix = std::string(temporary_marker) + std::to_string(first) + "-" + std::to_string(second);
    fs::path temporary = path;
    if (kind == Temporary::Hidden) {
        // Both forms stay in the target's folder, so the rename does not have to cross file
        // systems.
        temporary = parent / path_from_utf8("." + path_to_utf8(path.filename()) + suffix);
    } else {
        temporary += suffix;
    }

    bool written = false;
    {
        std::unique_ptr<std::ostream> stream = files.open_write(temporary, std::ios::binary | std::ios::trunc);
        if (stream && stream->good()) {
            stream->write(contents.data(), static_cast<std::streamsize>(contents.size()));
            stream->flush();
            // Closing can still report a failed delayed write (a full disk on some file systems).
            if (auto* file = dynamic_cast<std::ofstream*>(stream.get())) {
                file->close();
            }
            // Read after the close, because a failed close sets the stream's fail state. The
            // stream is then destroyed before the sync and the rename; Windows can refuse to
            // rename an open file.
            written = !stream->fail();
        }
    }
    // The data must reach the disk before the rename publishes it, so a power loss cannot leave
    // the target name pointing at an empty file.
    if (written) {
        written = sync(temporary);
    }
    std::error_code ignored;
    if (!written) {
        files.remove(temporary, ignored);
        return fail(error, "cannot write " + path_to_utf8(temporary));
    }

    std::error_code code;
    files.rename(temporary, path, code);
    if (code) {
        // The cleanup has its own error code, so `code` still holds the rename's reason for the
        // message.
        files.remove(temporary, ignored);
        return fail(error, "cannot replace " + path_to_utf8(path) + ": " + code.message());
    }
    sync_folder(parent);
    return true;
}

std::optional<std::string> AtomicFile::read(const fs::path& path, std::string* error) {
    FilesProvider& files = files_provider();
    std::error_code code;
    const std::uint64_t size = files.file_size(path, code);
    if (code) {
        fail(error, "cannot read " + path_to_utf8(path) + ": " + code.message());
        return std::nullopt;
    }
    if (size > max_read_bytes) {
        fail(error, path_to_utf8(path) + " is too large");
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::unique_ptr<std::istream> stream = files.open_read(path, std::ios::binary);
    if (!stream || !stream->good()) {
        fail(error, "cannot read " + path_to_utf8(path));
        return std::nullopt;
    }
    stream->read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken fails here instead of coming back padded with
    // zeros. An empty file passes with 0 of 0 bytes and gives an empty string, not nothing.
    if (stream->fail() || static_cast<std::uint64_t>(stream->gcount()) != size) {
        fail(error, "cannot read " + path_to_utf8(path));
        return std::nullopt;
    }
    return bytes;
}

bool AtomicFile::read_bytes(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    const std::optional<std::string> contents = read(path);
    if (!contents) {
        return false;
    }
    bytes.assign(contents->begin(), contents->end());
    return true;
}

}  // namespace sov::launcher

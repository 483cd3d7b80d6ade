// Chunked file hashing: memory stays flat for disc images of any size.
#include "common/file_digest.h"

#include <istream>
#include <memory>

#include "common/files_provider.h"
#include "common/sha256.h"

namespace sov::launcher {
namespace {

// Feeds a file to SHA-256 through one reused buffer of this size, updating the caller's byte count
// and reporting progress after each chunk.
constexpr std::size_t chunk_bytes = 1'048'576;

}  // namespace

FileDigestStatus sha256_file(const std::filesystem::path& path, const Progress& progress, Progress::Stage stage,
                             std::uint64_t& done, std::uint64_t total, std::string& sha256) {
    std::unique_ptr<std::istream> stream = files_provider().open_read(path, std::ios::binary);
    if (!stream || !stream->good()) {
        return FileDigestStatus::Unreadable;
    }
    const std::unique_ptr<char[]> buffer(new char[chunk_bytes]);
    Sha256 hash;
    for (;;) {
        // Checked before each read, so a cancel waits for at most one chunk. `done` keeps what was
        // already counted.
        if (progress.cancelled()) {
            return FileDigestStatus::Cancelled;
        }
        stream->read(buffer.get(), static_cast<std::streamsize>(chunk_bytes));
        const std::streamsize got = stream->gcount();
        // Handled before the stream state, because a short last read delivers bytes and sets eof
        // and fail together. A file of exactly one chunk ends on a second read of 0 bytes.
        if (got > 0) {
            hash.update(buffer.get(), static_cast<std::size_t>(got));
            done += static_cast<std::uint64_t>(got);
            progress.report(stage, done, total);
        }
        if (stream->good()) {
            continue;
        }
        if (stream->eof() && !stream->bad()) {
            sha256 = hash.hex_digest();
            return FileDigestStatus::Ok;
        }
        return FileDigestStatus::Unreadable;
    }
}

}  // namespace sov::launcher

#include "remaster/remaster_load.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster_bytes.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_inflate.h"

namespace {

constexpr std::size_t kEnvelopeHeader = 8;  // "mdf\0", then the unpacked size (32-bit little-endian)
// DEFLATE's best case is 258 bytes from a 2-bit length code and a 1-bit distance code: 1,032 per byte.
constexpr std::uint64_t kInflateMaxRatio = 1032;
constexpr std::uint64_t kUnpackedMax = std::uint64_t(1) << 30;

}  // namespace

void* sov_remaster_load(const char* path, std::size_t* size) {
    const SovRemasterFilesProvider* files = sov_remaster_files_provider();
    std::size_t file_size = 0;
    auto* file = static_cast<std::uint8_t*>(files->read(files->context, path, &file_size));
    if (!file) return nullptr;
    if (file_size < kEnvelopeHeader || std::memcmp(file, "mdf", 4) != 0) {
        *size = file_size;
        return file;
    }
    const std::uint64_t unpacked = sov_remaster_le32(file + 4);
    const std::size_t stream = file_size - kEnvelopeHeader;
    // A stated size the stream could never produce is refused before anything is allocated.
    void* out = nullptr;
    std::size_t written = 0;
    if (unpacked <= kUnpackedMax && unpacked <= std::uint64_t(stream) * kInflateMaxRatio)
        out = std::malloc(unpacked ? std::size_t(unpacked) : 1);
    const bool ok = out &&
                    sov_remaster_inflate(file + kEnvelopeHeader, stream, out, std::size_t(unpacked), &written) == 0 &&
                    written == unpacked;
    std::free(file);
    if (!ok) {
        std::free(out);
        return nullptr;
    }
    *size = std::size_t(unpacked);
    return out;
}

// Any input decodes within its room or fails cleanly, and wherever zlib's raw DEFLATE decoder
// accepts the data after a header this decoder accepts, both give the same bytes. (The raw
// decoder is the fair judge: the Adler-32 trailer is not read here.)
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "remaster/fuzz_seeds.h"
#include "remaster/remaster_inflate.h"
#include "remaster/zlib_streams.h"

namespace {

constexpr std::size_t kRoom = std::size_t(128) << 10;

// zlib's raw DEFLATE verdict on `data`, with at most kRoom bytes produced.
bool zlib_raw(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* out) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) std::abort();
    out->assign(kRoom + 1, 0);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    z.next_out = out->data();
    z.avail_out = uInt(out->size());
    const int status = inflate(&z, Z_FINISH);
    out->resize(z.total_out);
    inflateEnd(&z);
    return status == Z_STREAM_END && out->size() <= kRoom;
}

bool header_accepted(const std::uint8_t* data, std::size_t size) {
    return size >= 2 && (data[0] & 0x0F) == 8 && (data[1] & 0x20) == 0 && ((data[0] << 8) | data[1]) % 31 == 0;
}

// Decodes into an exact-size heap buffer, so that writes past the room are caught.
int ours(const std::vector<std::uint8_t>& in, std::size_t room, std::vector<std::uint8_t>* out) {
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(room ? room : 1));
    std::size_t written = SIZE_MAX;
    const int status = sov_remaster_inflate(in.data(), in.size(), buffer, room, &written);
    if (status == 0) {
        if (written > room) std::abort();
        out->assign(buffer, buffer + written);
    } else if (written != SIZE_MAX) {
        std::abort();
    }
    std::free(buffer);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::vector<std::uint8_t>> seeds;
    const zlib_test::Bytes samples[] = {zlib_test::text(3000, 1), zlib_test::picture(6000, 2), {}, {'x'}};
    for (const auto& sample : samples) {
        for (int level : {0, 1, 6, 9}) seeds.push_back(zlib_test::compress(sample, level, Z_DEFAULT_STRATEGY));
        for (int strategy : {Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE}) seeds.push_back(zlib_test::compress(sample, 6, strategy));
    }
    write_seeds_if_empty(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> in(data, data + size);  // exact size, so that reads past it are caught
    std::vector<std::uint8_t> decoded, expected;
    const int status = ours(in, kRoom, &decoded);
    if (header_accepted(data, size) && zlib_raw(data + 2, size - 2, &expected)) {
        if (status != 0 || decoded != expected) std::abort();
        // The exact room suffices and one byte less does not.
        if (ours(in, expected.size(), &decoded) != 0 || decoded != expected) std::abort();
        if (!expected.empty() && ours(in, expected.size() - 1, &decoded) == 0) std::abort();
    }
    return 0;
}

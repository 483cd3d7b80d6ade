// Any input either decodes within the destination's room or fails cleanly; neither decoder
// writes outside the room (the address sanitizer watches the exact-size heap buffers).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cd/cd_decompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the room; the rest is the file (its own byte 0 included).
    const std::size_t room = std::size_t(data[0]) * 97;
    const uint8_t* file = data + 1;
    const std::size_t file_size = size - 1;
    std::vector<uint8_t> input(file, file + file_size);  // exact-size copy so reads past it are caught

    auto* out = static_cast<uint8_t*>(std::malloc(room ? room : 1));
    std::size_t length = 0;
    std::size_t checked = 0;
    const int checked_ok = decompressed_length(input.data(), input.size(), &checked);
    const int status = sov_cd_unpack(input.data(), input.size(), out, room, &length);
    if (status == 0) {
        if (checked_ok != 0 || length != checked || length > room) std::abort();
    } else if (checked_ok == 0 && checked <= room) {
        std::abort();  // a stream that passes the checking pass and fits must decode
    }

    if (room > 0 && input.size() > 1) {
        const uint8_t* s = input.data() + 1;
        uint8_t* d = out;
        cdrom_decompress_data(s, d, input.data() + input.size(), out + room);
        if (d < out || d > out + room || s > input.data() + input.size()) std::abort();
    }
    std::free(out);
    return 0;
}

// Decodes arbitrary bytes as game text of both discs, with a chart built from the input's tail,
// and reads them as a text table and a text resource. Every write lands in a buffer of exactly
// the announced capacity, so an under-estimate is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/game_text.h"

namespace {

void decode_checked(const std::uint8_t* data, std::size_t size, int game, const SovTextChart* chart) {
    const std::size_t capacity = sov_text_decoded_capacity(data, size, game);
    std::vector<char> text(capacity);
    const std::size_t n = sov_text_decode_into(data, size, game, chart, text.data());
    if (n >= capacity || text[n] != '\0' || std::strlen(text.data()) != n) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);  // exact size: reads past it are caught
    decode_checked(bytes.data(), bytes.size(), 0, nullptr);
    if (size >= 6) {
        // The first six bytes place the chart inside the input.
        const SovTextChart chart{bytes.data(), bytes.size(), static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8),
                                 static_cast<std::uint32_t>(bytes[2] | bytes[3] << 8),
                                 static_cast<std::uint32_t>(bytes[4] | bytes[5] << 8)};
        decode_checked(bytes.data() + 6, bytes.size() - 6, 1, &chart);
        SovTextSpan spans[64];
        const std::uint32_t count = bytes[0] % 65;
        sov_text_table_read(bytes.data(), bytes.size(), bytes[1], bytes[2] % 2, count, spans);
        std::uint32_t offset = 0;
        if (!sov_text_resource_table(bytes.data(), bytes.size(), bytes[3], bytes[4] % 40, bytes[5] % 40, &offset) &&
            offset >= bytes.size()) {
            std::abort();
        }
    }
    return 0;
}

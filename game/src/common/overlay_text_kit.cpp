/*
 * Measures, copies and joins zero-terminated game texts without ever splitting a two-byte code.
 * The plain functions rely on the caller for room, while the bounded ones stop at the last whole
 * code that fits; both appends find the end of the old text and copy from there.
 */
#include "common/overlay_kits.h"

#include <cstring>

namespace {

// 0x19-0x1F lead a two-byte code whose second byte may be anything, 0 included.
bool is_lead(std::uint8_t b) { return b >= 0x19 && b <= 0x1F; }

}  // namespace

std::int32_t encoded_text_byte_length(const std::uint8_t* text) {
    // The bytes 0x41, 0x19, 0x00, 0x42, 0x00 measure 4: the first 0 belongs to the code led by
    // 0x19.
    std::int32_t n = 0;
    while (text[n] != 0) n += is_lead(text[n]) ? 2 : 1;
    return n;
}

void encoded_text_copy(std::uint8_t* dst, const std::uint8_t* src) {
    const std::int32_t n = encoded_text_byte_length(src);
    std::memcpy(dst, src, static_cast<std::size_t>(n));
    dst[n] = 0;
}

void encoded_text_append(std::uint8_t* dst, const std::uint8_t* src) {
    encoded_text_copy(dst + encoded_text_byte_length(dst), src);
}

std::size_t encoded_text_copy_bounded(std::uint8_t* dst, std::size_t room, const std::uint8_t* src,
                                      const std::uint8_t* src_end) {
    if (room == 0) return 0;
    std::size_t n = 0;
    const std::size_t available = src_end > src ? static_cast<std::size_t>(src_end - src) : 0;
    while (n < available && src[n] != 0) {
        const std::size_t take = is_lead(src[n]) ? 2 : 1;
        // One byte stays free for the terminator: with a room of 4, a second two-byte code is
        // dropped whole.
        if (take > available - n || n + take > room - 1) break;
        n += take;
    }
    std::memcpy(dst, src, n);
    dst[n] = 0;
    return n;
}

std::size_t encoded_text_append_bounded(std::uint8_t* dst, std::size_t room, const std::uint8_t* src,
                                        const std::uint8_t* src_end) {
    // The text already in `dst` is measured within its room: a lead byte at the end counts as cut.
    std::size_t d = 0;
    while (d < room && dst[d] != 0) {
        // Stopping here leaves the copy below a room of 1, so it puts the terminator over the cut
        // lead byte.
        if (is_lead(dst[d]) && d + 1 >= room) break;
        d += is_lead(dst[d]) ? 2 : 1;
    }
    if (d >= room) {
        if (room != 0) dst[room - 1] = 0;
        return room == 0 ? 0 : room - 1;
    }
    return d + encoded_text_copy_bounded(dst + d, room - d, src, src_end);
}

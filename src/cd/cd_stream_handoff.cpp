// The resident image's hand-off of 2,048-byte sectors to its streaming decompressor. The host's
// own streams read whole files; this stays for the image's function table, with its ring at the
// place of 0x801DC000 and its state at the start of the scratchpad.
#include <cstring>

#include "cd/cd_decompress.h"
#include "core/ps1_memory.h"

namespace {

struct CdStreamState {
    uint8_t data_ready;
    uint8_t input_complete;
    uint8_t* buffer_start;
    uint8_t* input_cursor;
    int32_t bytes_buffered;
    int32_t wrap_overflow;
    int32_t bytes_consumed;
    int32_t deferred_sectors;
};
static_assert(sizeof(CdStreamState) <= 4 * sov_ps1_scratchpad_bytes, "the state lives in the scratchpad");

constexpr uint32_t kRingAddress = 0x801DC000;
constexpr std::size_t kRingBytes = 0x2000;
constexpr std::size_t kOverflowOffset = 0x118;
constexpr uint32_t kSectorBytes = 2048;

}  // namespace

void* cdrom_handle_stream_data(uint32_t byte_count, uint32_t bytes_remaining) {
    auto* st = reinterpret_cast<CdStreamState*>(sov_native_scratchpad);
    auto* ring = static_cast<uint8_t*>(sov_native_fixed_address(kRingAddress));
    uint8_t* const ring_end = ring + kRingBytes;
    uint8_t* const overflow = ring + kOverflowOffset;
    const uint32_t sector = bytes_remaining < kSectorBytes ? bytes_remaining : kSectorBytes;
    if (sector == 0) return nullptr;

    if (byte_count == 0) {
        // The file's byte 0 is not part of the compressed stream.
        st->data_ready = 1;
        st->buffer_start = st->input_cursor = ring + 1;
        st->bytes_buffered = int32_t(sector) - 1;
        st->wrap_overflow = 0;
        return ring;
    }

    if (st->data_ready) {
        uint8_t* place = st->buffer_start + st->bytes_buffered;
        if (place < ring || place + sector > ring_end || st->wrap_overflow != 0) {
            place = overflow + st->wrap_overflow;
            if (place + sector > ring_end || st->input_cursor < place + sector) {
                ++st->deferred_sectors;
                return nullptr;
            }
            st->wrap_overflow += int32_t(sector);
        } else {
            st->bytes_buffered += int32_t(sector);
        }
        if (bytes_remaining <= kSectorBytes) st->input_complete = 1;
        return place;
    }

    // The decompressor drained the ring: move what it has not consumed back so the new sector
    // follows it (or, with overflow data waiting, to just before that data so the two join).
    int32_t unconsumed = st->bytes_buffered - st->bytes_consumed;
    uint8_t* from = st->buffer_start + st->bytes_consumed;
    if (unconsumed < 0 || from < ring || from + unconsumed > ring_end) unconsumed = 0;
    uint8_t* to = st->wrap_overflow != 0 ? overflow - unconsumed : ring + (std::size_t(from - ring) & 3);
    if (to < ring) to = ring;
    if (unconsumed > 0 && from != to) std::memmove(to, from, std::size_t(unconsumed));
    const int32_t carried = st->wrap_overflow;
    st->buffer_start = st->input_cursor = to;
    st->bytes_consumed = 0;
    st->bytes_buffered = unconsumed + carried + int32_t(sector);
    st->wrap_overflow = 0;
    st->data_ready = 1;
    uint8_t* place = to + unconsumed + carried;
    if (place + sector > ring_end) return nullptr;
    return place;
}

// The field's own stream code as a stand-in that records what the host hands it, for the host's
// music stream tests.
#include <algorithm>
#include <cstring>

#include "field/field_music.h"
#include "field/field_music_fakes.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"
#include "overlays/field/field_stream.h"

namespace {
alignas(8) std::uint8_t s_bank[4096];
}  // namespace

void field_start_music_stream(int index) {
    // A nonzero resource marks a running stream, so a second start leaves its progress alone.
    if (g_field_stream_resource != 0) return;
    g_field_stream_sector_ready = 0;
    g_field_stream_song_bytes = 0;
    g_field_stream_song_remaining = 0;
    g_field_stream_bank_pending = 0;
    g_field_stream_bank_bytes = 0;
    g_field_stream_state = 0;
    g_field_stream_resource = static_cast<std::uint32_t>(23 + index);
    g_field_stream_read_handle = static_cast<std::uint32_t>(
        sov_native_field_music_queue(static_cast<std::int32_t>(g_field_stream_resource), field_stream_sector_callback));
}

void* field_stream_sector_callback(std::uint32_t delivered, std::uint32_t remaining) {
    if (g_field_stream_sector_ready != 0) return nullptr;
    // Bit 11 of the byte count picks the half: 0 gives the first, 2,048 the second, 4,096 the
    // first again. Refusing while a sector is still marked ready keeps unread data from being
    // overwritten.
    g_field_stream_sector = music_test::music_sectors() + (delivered & 2048);
    g_field_stream_state = delivered == 0 ? 2 : 1;
    g_field_stream_bytes_done = delivered;
    g_field_stream_bytes_left = remaining;
    g_field_stream_sector_ready = 1;
    return g_field_stream_sector;
}

void field_update_music_stream(void) {
    using music_test::g_seen;
    if (g_field_stream_sector_ready == 0) {
        ++g_seen.own_updates;
        return;
    }
    switch (g_field_stream_state) {
    case 1: {
        const std::uint32_t bytes = std::min<std::uint32_t>(g_field_stream_bytes_left, 2048);
        // Song data comes off in whole sectors here, so the remaining count reaches zero only from
        // a multiple of 2,048.
        if (g_field_stream_song_remaining != 0) {
            sov_sound_copy_song_data(g_field_stream_sector, g_resident_song_buffer + g_field_stream_song_bytes, 2048);
            g_field_stream_song_bytes += 2048;
            g_field_stream_song_remaining -= 2048;
            g_field_stream_sector_ready = 0;
            return;
        }
        std::memcpy(s_bank + g_field_stream_bank_bytes, g_field_stream_sector, bytes);
        g_field_stream_bank_bytes += bytes;
        const bool last = g_field_stream_bytes_left <= 2048;
        // The last chunk takes everything held, even above 2,048 bytes. Before that, 1,500 bytes
        // carried over plus a new sector make 3,548, of which 2,048 go up and 1,500 move to the
        // front for the next round.
        const std::uint32_t chunk = last ? g_field_stream_bank_bytes : 2048;
        zemo_streaming_upload_tick(s_bank, static_cast<std::uint32_t>(chunk), 1);
        std::memmove(s_bank, s_bank + chunk, g_field_stream_bank_bytes - chunk);
        g_field_stream_bank_bytes -= chunk;
        // The sector stays marked ready through states 3 and 4, so the callback accepts no further
        // sector until the transfer is idle.
        g_field_stream_state = last ? 4 : 3;
        return;
    }
    case 3:
        if (zemo_get_xfer_state() == 0) g_field_stream_sector_ready = 0;
        return;
    case 4:
        if (zemo_get_xfer_state() != 0) return;
        g_field_stream_sector_ready = 0;
        g_seen.played.assign(g_resident_song_buffer, g_resident_song_buffer + 16384);
        ++g_seen.songs_started;
        // Clearing the resource is what ends the stream and lets `field_start_music_stream` accept
        // a new one.
        g_field_stream_resource = 0;
        return;
    default:
        return;
    }
}

std::uint8_t* field_stream_bank_buffer(void) { return s_bank; }


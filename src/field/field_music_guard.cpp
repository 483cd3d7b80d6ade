// Who still plays from the resident song buffer: the stream may not replace a song that a channel
// is executing, which on the console left the sequencer reading half-written byte code.
#include <cstdio>
#include <cstring>

#include "field/field_host.h"
#include "field/field_music.h"
#include "field/field_music_internal.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"

// Decides whether the resident song buffer can take a new song, and routes song copies aimed at
// that buffer. The tests compare the sequencer's and sound effects' pointers with the buffer's
// address range. sov_field_music_song_blocked uses them to refuse a replacement, while
// sov_sound_copy_song_data uses a narrower test only to report. g_music_song links this code to
// the stream: while its redirect flag is set, copies meant for the resident buffer land in the
// incoming one.
MusicSongAssembly g_music_song{};

namespace {

constexpr int k_sfx_channel_count = 12;
// Caps the overwrite messages for the whole run of the program, as the counter isn't reset.
constexpr int k_max_overwrite_reports = 32;
int s_overwrite_reports = 0;

// The end is exclusive: a pointer just past the last byte doesn't count as inside.
bool in_buffer(const void* p) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    return b >= g_resident_song_buffer && b < g_resident_song_buffer + sizeof g_resident_song_buffer;
}

// A channel depends on the buffer through more than its current position: a return position, a
// loop start or the key map may lead back into it later.
bool channel_in_buffer(const ZemoChannelState& c) {
    if (in_buffer(c.seq_cursor) || in_buffer(c.return_cursor) || in_buffer(c.key_map)) return true;
    for (const std::uint8_t* loop : c.loop_cursor)
        if (in_buffer(loop)) return true;
    return false;
}

bool song_uses_buffer(const ZemoSongState* song, const ZemoChannelState* channels) {
    if (!song) return false;
    const std::uint32_t mask = song->masks.active_mask | song->parked_mask;
    // A song with no active or parked channel doesn't count as a user, even if its data pointer
    // still points into the buffer.
    if (mask == 0) return false;
    if (in_buffer(song->song_data) || in_buffer(song->key_map_base) || in_buffer(song->note_table)) return true;
    if (!channels) return false;
    // Bit n of the mask stands for channels[n], so the array must have 32 entries. Channels
    // outside the mask may hold old pointers and are skipped.
    for (int n = 0; n < 32; ++n)
        if ((mask >> n & 1u) != 0 && channel_in_buffer(channels[n])) return true;
    return false;
}

// Narrower than song_uses_buffer: it marks only channels whose read position is in the buffer
// right now. With channels 0 and 3 there, the result is 0x9.
std::uint32_t executing_mask(const ZemoSongState* song, const ZemoChannelState* channels) {
    if (!song || !channels) return 0;
    const std::uint32_t mask = song->masks.active_mask | song->parked_mask;
    std::uint32_t found = 0;
    for (int n = 0; n < 32; ++n)
        if ((mask >> n & 1u) != 0 && in_buffer(channels[n].seq_cursor)) found |= 1u << n;
    return found;
}

std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// Returns a text for the first rule the song breaks, or null when the copy may go ahead. The
// caller must hold the driver's data lock, as finish_song does, or the answer could be out of date
// before the copy.
const char* sov_field_music_song_blocked(const std::uint8_t* song, std::int32_t declared_size) {
    // The song's own header gives its length at offset 6 and its ID at offset 4. The length may be
    // less than the declared size but not more.
    const std::uint16_t length = read_u16(song + 6);
    if (std::memcmp(song, "ZEMO", 4) != 0 || length < 64 || length > declared_size) return "music song header length";
    if (song_uses_buffer(g_zemo_seq_channel1, g_zemo_pending_channels))
        return "music: the second song still plays from the song buffer";
    // Sound effect channels start at a higher bit of the control masks. The shift brings the first
    // one to bit 0 to match g_sfx_channels[0].
    const std::uint32_t sfx_active = (g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask) >> ZEMO_SFX_FIRST_BIT;
    for (int n = 0; n < k_sfx_channel_count; ++n)
        if ((sfx_active >> n & 1u) != 0 && channel_in_buffer(g_sfx_channels[n]))
            return "music: a sound effect still plays from the song buffer";
    const std::uint16_t id = read_u16(song + 4);
    const ZemoSongState* first = g_zemo_seq_channel0;
    const ZemoSongState* second = g_zemo_seq_channel1;
    if (first && first->song_id == id && (!second || second->song_id == id) &&
        song_uses_buffer(first, g_zemo_seq_channels)) {
        // The same song may be copied over itself; another one with that id may not.
        const bool identical =
            first->song_data == g_resident_song_buffer && std::memcmp(g_resident_song_buffer, song, length) == 0;
        // Identical means that the song plays from the start of the buffer and that all length
        // bytes match, so copying over it changes nothing under its channels.
        if (!identical) return "music: a different song with the same ID is still playing";
    }
    return nullptr;
}

// Copies song data, either to where the caller asked or into the incoming song buffer at the same
// offset. It returns the caller's destination in both cases, so the caller can't tell that a copy
// was redirected.
void* sov_sound_copy_song_data(const void* source, void* destination, std::int32_t count) {
    void* target = destination;
    if (in_buffer(destination)) {
        const std::int64_t offset = static_cast<const std::uint8_t*>(destination) - g_resident_song_buffer;
        if (g_music_song.redirect) {
            // The 64-bit offset keeps the sum from overflowing. With 5,000 bytes declared, a copy
            // to offset 4096 may be at most 904 bytes long.
            if (count < 0 || offset + count > g_music_song.declared_size)
                sov_native_field_fail("music: a song copy runs past the incoming song buffer");
            target = g_music_song.song + offset;
        } else if (count > 0) {
            // The lock covers only the snapshot, so masks, IDs and tick belong to the same moment.
            // It is released before the slow printing.
            sov_native_zemo_data_lock();
            const std::uint32_t first_mask = executing_mask(g_zemo_seq_channel0, g_zemo_seq_channels);
            const std::uint32_t second_mask = executing_mask(g_zemo_seq_channel1, g_zemo_pending_channels);
            // -1 in the report means that no song is loaded in that place.
            const int first_id = g_zemo_seq_channel0 ? g_zemo_seq_channel0->song_id : -1;
            const int second_id = g_zemo_seq_channel1 ? g_zemo_seq_channel1->song_id : -1;
            const std::uint32_t tick = sov_native_zemo_tick_count();
            sov_native_zemo_data_unlock();
            // The copy goes ahead as on the console; the report shows which channels it cut under.
            if ((first_mask | second_mask) != 0 && s_overwrite_reports < k_max_overwrite_reports) {
                ++s_overwrite_reports;
                std::fprintf(stderr,
                             "[sov-native] ZEMO: resident song buffer overwritten while channels still execute it: "
                             "primary song %d mask %08X, secondary song %d mask %08X (tick %u)\n",
                             first_id, first_mask, second_id, second_mask, tick);
            }
        }
    }
    if (count > 0) std::memmove(target, source, static_cast<std::size_t>(count));
    // The driver reads the resident song only as far as the bytes copied into its buffer (a staged
    // song is declared once it reaches the buffer).
    if (count > 0 && target == destination && in_buffer(destination)) {
        // The declared size is the end of this copy, not a running total: 2,048 bytes at offset
        // 4096 declare 6,144. Pieces must therefore arrive in ascending order.
        const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(destination) - g_resident_song_buffer);
        sov_native_zemo_declare_data(g_resident_song_buffer, sizeof g_resident_song_buffer, at + static_cast<std::size_t>(count));
    }
    return destination;
}

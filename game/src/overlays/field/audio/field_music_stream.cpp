// The field's streamed song: the disc layer hands over one 2,048-byte sector at a time; the song
// is appended to the resident song buffer and the sample bank goes to the sound driver through a
// 4,096-byte staging area, one 2,048-byte chunk per uploaded sector.
#include <cstring>

#include "core/ps1_memory.h"
#include "field/field_host.h"
#include "field/field_music.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_state.h"
#include "overlays/field/audio/field_audio.h"

namespace {

constexpr std::uint32_t k_sector = 2048;
constexpr std::uint32_t k_staging = 4096;
constexpr std::size_t k_sector_offset = 0x770000;
constexpr std::size_t k_staging_offset = 0x771000;
constexpr std::int32_t k_song_resource = 23;

enum : std::uint32_t {
    STREAM_LATER_SECTOR = 1,
    STREAM_FIRST_SECTOR = 2,
    STREAM_CHUNK_UPLOADING = 3,
    STREAM_LAST_CHUNK_UPLOADING = 4,
};

void release_sector(void) { g_field_stream_sector_ready = 0; }

// The bytes of the sector being processed: the file's last sector may be short.
std::uint32_t sector_bytes(void) { return g_field_stream_bytes_left < k_sector ? g_field_stream_bytes_left : k_sector; }
bool last_sector(void) { return g_field_stream_bytes_left <= k_sector; }

void append_song(const std::uint8_t* bytes, std::uint32_t count) {
    if (count > field_song_bytes - g_field_stream_song_bytes) sov_native_field_fail("music: the song doesn't fit its buffer");
    sov_sound_copy_song_data(bytes, g_resident_song_buffer + g_field_stream_song_bytes, static_cast<std::int32_t>(count));
    g_field_stream_song_bytes += count;
}

void stage_bank(const std::uint8_t* bytes, std::uint32_t count) {
    if (count > k_staging - g_field_stream_bank_bytes) sov_native_field_fail("music: the sound bank doesn't fit in 4096 bytes");
    std::memcpy(field_stream_bank_buffer() + g_field_stream_bank_bytes, bytes, count);
    g_field_stream_bank_bytes += count;
}

// Hands the first `count` staged bytes to the driver, keeps the rest at the staging start and
// holds the sector until the chunk is in.
void upload_staged(std::uint32_t count, std::uint32_t next_state) {
    std::uint8_t* staging = field_stream_bank_buffer();
    if (g_field_stream_bank_pending != 0) sov_sound_reset_bank_transfer();
    sov_sound_stream_bank_chunk(staging, count, 1);
    g_field_stream_bank_bytes -= count;
    std::memmove(staging, staging + count, g_field_stream_bank_bytes);
    g_field_stream_bank_pending = 0;
    g_field_stream_state = next_state;
}

// After the file's last sector everything staged goes up as the last chunk; before it the next
// sector is awaited.
void after_staging(void) {
    if (last_sector()) return upload_staged(g_field_stream_bank_bytes, STREAM_LAST_CHUNK_UPLOADING);
    release_sector();
}

// The song ends `song_part` bytes into the sector's `bytes`: the rest of them starts the bank.
void finish_song_in(const std::uint8_t* sector, std::uint32_t song_part, std::uint32_t bytes) {
    append_song(sector, song_part);
    g_field_stream_song_remaining = 0;
    g_field_stream_bank_bytes = 0;
    g_field_stream_bank_pending = 1;
    stage_bank(sector + song_part, bytes - song_part);
    after_staging();
}

void first_sector(void) {
    const std::uint32_t bytes = sector_bytes();
    FieldMusicStreamHeader head;
    if (bytes < sizeof head) sov_native_field_fail("music container header truncated");
    std::memcpy(&head, g_field_stream_sector, sizeof head);
    const auto song_at = static_cast<std::uint32_t>(head.song_offset);
    const auto bank_at = static_cast<std::uint32_t>(head.bank_offset);
    if (song_at < sizeof head || song_at > bytes || bank_at < song_at || bank_at > g_field_stream_bytes_left ||
        bank_at - song_at > field_song_bytes)
        sov_native_field_fail("music container offsets or song capacity");
    g_field_stream_song_bytes = 0;
    // A song that ends inside the first sector is finished there; the console would take the
    // whole sector as song and count the rest of it twice.
    if (bank_at <= bytes) return finish_song_in(g_field_stream_sector + song_at, bank_at - song_at, bytes - song_at);
    append_song(g_field_stream_sector + song_at, bytes - song_at);
    g_field_stream_song_remaining = bank_at - bytes;
    release_sector();
}

void song_sector(void) {
    const std::uint32_t remaining = g_field_stream_song_remaining;
    const std::uint32_t bytes = sector_bytes();
    if (remaining > bytes && last_sector()) sov_native_field_fail("music song truncated");
    if (remaining <= bytes && (remaining < k_sector || last_sector()))
        return finish_song_in(g_field_stream_sector, remaining, bytes);
    append_song(g_field_stream_sector, k_sector);
    g_field_stream_song_remaining = remaining - k_sector;
    if (g_field_stream_song_remaining == 0) {
        g_field_stream_bank_bytes = 0;
        g_field_stream_bank_pending = 1;
    }
    release_sector();
}

void bank_sector(void) {
    stage_bank(g_field_stream_sector, sector_bytes());
    if (last_sector()) return upload_staged(g_field_stream_bank_bytes, STREAM_LAST_CHUNK_UPLOADING);
    upload_staged(k_sector, STREAM_CHUNK_UPLOADING);
}

}  // namespace

std::uint8_t* field_stream_bank_buffer(void) { return sov_native_ram + k_staging_offset; }

void field_reset_music_stream(void) {
    g_field_stream_resource = 0;
    g_field_stream_read_handle = 0;
    g_field_stream_sector_ready = 0;
    g_field_stream_sector = nullptr;
    g_field_stream_state = 0;
    g_field_stream_bytes_done = 0;
    g_field_stream_bytes_left = 0;
    g_field_stream_song_bytes = 0;
    g_field_stream_song_remaining = 0;
    g_field_stream_bank_bytes = 0;
    g_field_stream_bank_pending = 0;
}

void field_start_music_stream(int music_index) {
    if (g_field_stream_resource != 0) return;
    field_reset_music_stream();
    g_field_stream_resource = static_cast<std::uint32_t>(k_song_resource + music_index);
    g_field_stream_read_handle = static_cast<std::uint32_t>(
        sov_native_field_music_queue(static_cast<std::int32_t>(g_field_stream_resource), field_stream_sector_callback));
}

void* field_stream_sector_callback(std::uint32_t bytes_transferred, std::uint32_t bytes_remaining) {
    if (g_field_stream_sector_ready != 0) return nullptr;
    g_field_stream_sector = sov_native_ram + k_sector_offset + (bytes_transferred & k_sector);
    g_field_stream_state = bytes_transferred == 0 ? STREAM_FIRST_SECTOR : STREAM_LATER_SECTOR;
    g_field_stream_bytes_done = bytes_transferred;
    g_field_stream_bytes_left = bytes_remaining;
    g_field_stream_sector_ready = 1;
    return g_field_stream_sector;
}

void field_update_music_stream(void) {
    if (g_field_stream_sector_ready == 0) return;
    switch (g_field_stream_state) {
    case STREAM_FIRST_SECTOR: return first_sector();
    case STREAM_LATER_SECTOR: return g_field_stream_song_remaining != 0 ? song_sector() : bank_sector();
    case STREAM_CHUNK_UPLOADING:
        if (sov_sound_bank_transfer_state() == 0) release_sector();
        return;
    case STREAM_LAST_CHUNK_UPLOADING:
        if (sov_sound_bank_transfer_state() != 0) return;
        release_sector();
        field_play_song();
        g_field_stream_resource = 0;
        return;
    default: return;
    }
}

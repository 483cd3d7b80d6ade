// The field's music stream under the host's control. A music file is one container: a header of
// three words, the song and its sample bank. The song is assembled in a private buffer and the bank
// goes to sound memory in 2,048-byte chunks; the resident song buffer is replaced only once the
// whole bank is in and nothing plays from that buffer any more.
#include <algorithm>
#include <cstring>

#include "cd/cd_disc.h"
#include "core/boundary.h"
#include "field/field_host.h"
#include "field/field_music.h"
#include "field/field_music_internal.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "overlays/field/field_stream.h"

namespace {

// Runs a music file from its first sector to the song's start, one step per update. CD callbacks
// deliver sectors through the g_field_stream_ variables; sov_sound_update_music_stream sends each
// to first_sector or further_sector, which collect the song and stage bank bytes for upload_chunk.
// When the last upload is over, finish_song checks and installs the song and lets the field's own
// step start it. s_stream holds the host's side, and a non-null callback in it means that the host
// is in charge. sov_native_field_music_drain repeats the same steps until the stream ends.
constexpr std::int32_t k_sector_bytes = 2048;
// Two sectors: a remainder smaller than one sector plus a whole new sector still fits.
constexpr std::int32_t k_staging_bytes = 4096;
constexpr std::int32_t k_bank_header_bytes = 64;
constexpr int k_music_resource_base = 23;
constexpr int k_music_index_max = 256;
constexpr int k_sound_start_stream = 39;
constexpr int k_sound_reset_stream = 40;

// These values are stored in g_field_stream_state, which the field's own step works with as well,
// so the numbers can't be changed here alone.
enum StreamState : std::uint32_t {
    STREAM_IDLE = 0,
    STREAM_FURTHER_SECTOR = 1,
    STREAM_FIRST_SECTOR = 2,
    STREAM_CHUNK_UPLOADING = 3,
    STREAM_FINAL_UPLOADING = 4,
};

struct MusicStream {
    CdCommandCallback callback;  ///< none: the host is not in charge
    std::uint16_t resource;
    // The CD reset count when the read was queued. A different count later means that the queue
    // holding the read is gone.
    std::uint64_t epoch;
    bool upload_started;
    // Bank bytes handed to the upload so far; they must equal expected at the end.
    std::int64_t consumed;
    // First the bank bytes present in the file, then, once the header is read, the size it
    // declares.
    std::int64_t expected;
    // Zero bytes still to be added behind the file's last ones.
    std::int64_t padding;
};

MusicStream s_stream{};

std::uint32_t read_u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Puts the field's own variables back to idle. The zero resource matters most, because
// sov_sound_start_music_stream takes any other value as a stream still running.
void clear_field_stream(void) {
    g_field_stream_sector_ready = 0;
    g_field_stream_resource = 0;
    g_field_stream_song_bytes = 0;
    g_field_stream_read_handle = 0;
    g_field_stream_song_remaining = 0;
    g_field_stream_bank_pending = 0;
    g_field_stream_bank_bytes = 0;
    g_field_stream_bytes_done = 0;
    g_field_stream_sector = nullptr;
    g_field_stream_state = STREAM_IDLE;
    g_field_stream_bytes_left = 0;
}

// Resets first, so the callback is cancelled and the upload flag dropped before the failure is
// raised. Callers have no return after it and count on the failure not coming back.
void stop_with_reset(const char* text) {
    sov_sound_reset_music_stream();
    sov_native_field_fail(text);
}

// Gives the current sector up. Updates do nothing more until the next callback marks a sector as
// ready.
void wait_for_next_sector(void) { g_field_stream_sector_ready = 0; }

// Keeps the redirect on for just this one step. Left on, it would also divert song copies that
// have nothing to do with the stream.
void field_update_redirected(void) {
    g_music_song.redirect = true;
    field_update_music_stream();
    g_music_song.redirect = false;
}

void stage(const std::uint8_t* bytes, std::int32_t count) {
    // A sector may end exactly where the song does, which leaves no bank bytes to stage.
    if (count <= 0) return;
    const std::uint32_t staged = g_field_stream_bank_bytes;
    // With 2,100 bytes already staged, another 2,048 make 4,148 and fail.
    if (static_cast<std::int64_t>(staged) + count > k_staging_bytes)
        sov_native_field_fail("music: the sound bank doesn't fit in 4096 bytes");
    std::memcpy(field_stream_bank_buffer() + staged, bytes, static_cast<std::size_t>(count));
    g_field_stream_bank_bytes = staged + static_cast<std::uint32_t>(count);
}

// The bank header declares 64 + 16 per articulation + the sample size. The file may leave out
// up to 48 bytes of tail padding (in steps of 16) when the samples are whole 64-byte blocks.
bool bank_header_fits(const std::uint8_t* header) {
    if (std::memcmp(header, "ZEMO", 4) != 0) return false;
    // For 32 articulations and 6,400 sample bytes the header declares 64 + 512 + 6,400 = 6,976. A
    // file holding 6,944 is 32 short and passes, as 6,400 is a multiple of 64; one holding 6,936
    // is 40 short and fails.
    const std::int64_t sample_bytes = read_u32(header + 20);
    const std::int64_t table_end = k_bank_header_bytes + 16 * static_cast<std::int64_t>(read_u32(header + 28));
    const std::int64_t declared = table_end + sample_bytes;
    const std::int64_t missing = declared - s_stream.expected;
    if (missing == 0) return true;
    if (missing != 16 && missing != 32 && missing != 48) return false;
    // The header and articulation table must be in the file in full; only the end of the samples
    // may be missing.
    return sample_bytes % 64 == 0 && s_stream.expected >= table_end;
}

// Sends staged bank bytes to the driver: exactly one sector in the middle of the file, everything
// left when final is set. The first call that finds a whole bank header also checks it and sets up
// the transfer.
void upload_chunk(bool final) {
    std::uint8_t* staging = field_stream_bank_buffer();
    std::int32_t staged = static_cast<std::int32_t>(g_field_stream_bank_bytes);
    if (!s_stream.upload_started) {
        // The song can end close to a sector's end, leaving less than a header staged. The bytes
        // stay where they are and the next sector is added behind them.
        if (staged < k_bank_header_bytes) {
            if (final) sov_native_field_fail("music bank header truncated");
            wait_for_next_sector();
            return;
        }
        const std::int64_t expected = s_stream.expected;
        if (!bank_header_fits(staging)) sov_native_field_fail("music bank declared length");
        const std::int64_t declared =
            k_bank_header_bytes + 16 * static_cast<std::int64_t>(read_u32(staging + 28)) + read_u32(staging + 20);
        s_stream.padding = declared - expected;
        // From here on the padding counts as part of the bank, so consumed reaches this value only
        // if the zeros are sent too.
        s_stream.expected = declared;
        zemo_reset_xfer_state();
        s_stream.upload_started = true;
    }
    // The driver is given the full declared size, so the bytes the file left out follow as zeros
    // with the last chunk. Clearing padding keeps them from being added twice.
    if (final && s_stream.padding > 0) {
        if (staged + s_stream.padding > k_staging_bytes)
            sov_native_field_fail("music: the sound bank doesn't fit in 4096 bytes");
        std::memset(staging + staged, 0, static_cast<std::size_t>(s_stream.padding));
        staged += static_cast<std::int32_t>(s_stream.padding);
        g_field_stream_bank_bytes = static_cast<std::uint32_t>(staged);
        s_stream.padding = 0;
    }
    // With 1,500 bytes staged in mid-file nothing is sent; after the next sector there are 3,548,
    // of which 2,048 go and 1,500 stay.
    const std::int32_t chunk = final ? staged : (staged >= k_sector_bytes ? k_sector_bytes : 0);
    if (chunk == 0) {
        wait_for_next_sector();
        return;
    }
    zemo_streaming_upload_tick(staging, chunk, 1);
    s_stream.consumed += chunk;
    // Moves the remainder to the front, where the next chunk starts and where stage appends.
    std::memmove(staging, staging + chunk, static_cast<std::size_t>(staged - chunk));
    g_field_stream_bank_bytes = static_cast<std::uint32_t>(staged - chunk);
    g_field_stream_bank_pending = 0;
    g_field_stream_state = final ? STREAM_FINAL_UPLOADING : STREAM_CHUNK_UPLOADING;
    // Two separate counts must agree at the end: the bytes sent here, and the driver's own flag,
    // which must no longer show a streaming upload.
    if (final && (s_stream.consumed != s_stream.expected || (g_zemo_driver_flags.upload_flags & ZEMO_UPLOAD_STREAMING) != 0))
        sov_native_field_fail("music bank ended before upload completed");
}

void next_sector_or_final(bool last) {
    if (last) upload_chunk(true);
    else wait_for_next_sector();
}

// Reads the container's header, copies the part of the song in this sector and stages any bank
// bytes behind it. bytes is how much of the sector belongs to the file.
void first_sector(const std::uint8_t* sector, std::int32_t bytes, bool last) {
    // Nothing has been taken off the count yet, so the bytes left are the whole file's size.
    const std::uint32_t file_size = g_field_stream_bytes_left;
    if (file_size < 12) sov_native_field_fail("music container header truncated");
    const std::uint32_t song_at = read_u32(sector + 4);
    const std::uint32_t bank_at = read_u32(sector + 8);
    // The song must begin within this first sector, because only this sector's song offset is
    // handled. The capacity test keeps every later copy inside g_music_song.song.
    if (read_u32(sector) != 2 || song_at < 12 || song_at >= static_cast<std::uint32_t>(bytes) || bank_at < song_at ||
        bank_at > file_size || bank_at % 4 != 0 || bank_at - song_at > static_cast<std::uint32_t>(k_music_song_capacity))
        sov_native_field_fail("music container offsets or song capacity");
    s_stream.expected = file_size - bank_at;
    g_music_song.declared_size = static_cast<std::int32_t>(bank_at - song_at);
    // With the song at 12 and the bank at 5012, the song has 5,000 bytes: 2,036 are here and 2,964
    // remain. The next sector is all song and leaves 916; the one after holds those and the bank's
    // first bytes.
    const std::uint32_t song_end = std::min(bank_at, static_cast<std::uint32_t>(bytes));
    const std::uint32_t here = song_end - song_at;
    std::memcpy(g_music_song.song, sector + song_at, here);
    g_field_stream_song_bytes = here;
    g_field_stream_song_remaining = bank_at - song_at - here;
    if (g_field_stream_song_remaining > 0) {
        next_sector_or_final(last);
        return;
    }
    g_field_stream_bank_pending = 1;
    stage(sector + bank_at, bytes - static_cast<std::int32_t>(bank_at));
    next_sector_or_final(last);
}

// Handles the sectors after the first in three ways: pure bank data before the upload has begun,
// whole sectors left to the field's step, and the last sector or one where song and bank meet,
// which is split here.
void further_sector(const std::uint8_t* sector, std::int32_t bytes, bool last) {
    const std::uint32_t remaining = g_field_stream_song_remaining;
    if (!last && (remaining == 0 || remaining >= static_cast<std::uint32_t>(k_sector_bytes))) {
        // The bank's header isn't checked yet, so this sector has to go through upload_chunk
        // rather than the field's step.
        if (remaining == 0 && !s_stream.upload_started) {
            stage(sector, bytes);
            upload_chunk(false);
            return;
        }
        // Whole sectors of song, or bank chunks once the upload runs: the field's own step does
        // them, with its song copies sent to the incoming buffer.
        field_update_redirected();
        // The field's step doesn't know the host's count, so the sector it uploaded is added here.
        // remaining was read before the step, which may change the global.
        if (remaining == 0) s_stream.consumed += k_sector_bytes;
        return;
    }
    const std::uint32_t take = std::min(remaining, static_cast<std::uint32_t>(bytes));
    const std::uint32_t assembled = g_field_stream_song_bytes;
    // Subtracts instead of adding, so the test can't overflow.
    if (assembled > static_cast<std::uint32_t>(k_music_song_capacity) ||
        take > static_cast<std::uint32_t>(k_music_song_capacity) - assembled)
        sov_native_field_fail("music song continuation capacity");
    std::memcpy(g_music_song.song + assembled, sector, take);
    g_field_stream_song_bytes = assembled + take;
    g_field_stream_song_remaining = remaining - take;
    if (g_field_stream_song_remaining > 0) {
        if (last) sov_native_field_fail("music song truncated");
        wait_for_next_sector();
        return;
    }
    // If the upload is already running, the bank was announced before and this sector is simply
    // its last.
    if (!s_stream.upload_started) g_field_stream_bank_pending = 1;
    stage(sector + take, bytes - static_cast<std::int32_t>(take));
    next_sector_or_final(last);
}

// Replaces the resident song. The driver's data lock is held from the check to the field's step,
// so no channel can start using the buffer in between and the driver doesn't see a half-copied
// song.
void finish_song(void) {
    sov_native_zemo_data_lock();
    const std::int32_t declared = g_music_song.declared_size;
    const char* failure = nullptr;
    // The assembled bytes must match the size from the container exactly, and 64 is the least a
    // song header allows.
    if (declared < 64 || g_field_stream_song_remaining != 0 ||
        g_field_stream_song_bytes != static_cast<std::uint32_t>(declared))
        failure = "music song assembly incomplete";
    else failure = sov_field_music_song_blocked(g_music_song.song, declared);
    if (failure) {
        // The lock is given back before the failure is raised, because the line after the call
        // isn't expected to run.
        sov_native_zemo_data_unlock();
        stop_with_reset(failure);
    }
    std::memcpy(g_resident_song_buffer, g_music_song.song, static_cast<std::size_t>(declared));
    // Tells the driver how far the new song reaches. The redirected step below doesn't do that, as
    // redirected copies aren't declared.
    sov_native_zemo_declare_data(g_resident_song_buffer, sizeof g_resident_song_buffer, static_cast<std::size_t>(declared));
    // The resident buffer is complete by now. The redirect keeps any copy the field's step makes
    // on its way to starting the song out of it.
    field_update_redirected();
    sov_native_zemo_data_unlock();
}

// Hands control back after a finished stream. Unlike a reset it cancels nothing and leaves the
// field's variables and the driver's flags alone.
void stop_watching(void) {
    s_stream.callback = nullptr;
    s_stream.resource = 0;
    s_stream.upload_started = false;
}

void update_uploading(std::uint32_t state) {
    const int transfer = zemo_get_xfer_state();
    // A transfer state of 0 means finished and 1 still running; higher values are errors.
    if (transfer >= 2) stop_with_reset("music SPU transfer failed");
    // Only the last upload, once finished, leads to the song. Until then, and between chunks, the
    // field's step moves the state on.
    if (state == STREAM_FINAL_UPLOADING && transfer == 0) finish_song();
    else field_update_redirected();
    // The field's step cleared the stream resource: it started the song and the read is done.
    if (state == STREAM_FINAL_UPLOADING && g_field_stream_resource == 0) stop_watching();
}

}  // namespace

void sov_sound_reset_music_stream(void) {
    sov_native_boundary_event(SOV_BOUNDARY_SOUND, k_sound_reset_stream, 0, 0);
    // Must come before s_stream is cleared, since the resource and callback identify the read to
    // cancel.
    if (s_stream.callback) sov_native_cd_cancel_callback(s_stream.resource, s_stream.callback);
    // Touches the driver's flag only if this stream began an upload.
    if (s_stream.upload_started) g_zemo_driver_flags.upload_flags &= static_cast<std::uint8_t>(~ZEMO_UPLOAD_STREAMING);
    s_stream = MusicStream{};
    g_music_song.declared_size = 0;
    g_music_song.redirect = false;
    clear_field_stream();
}

void sov_sound_start_music_stream(int index) {
    sov_native_boundary_event(SOV_BOUNDARY_SOUND, k_sound_start_stream, index, 0);
    // A stream from before a CD reset can't go on but still has its resource set. Without this
    // reset the next line would refuse the new request.
    if (s_stream.callback && s_stream.epoch != sov_native_cd_reset_epoch()) sov_sound_reset_music_stream();
    // A stream already running wins: the request is dropped, even if it names other music.
    if (g_field_stream_resource != 0) return;
    if (index < 0 || index > k_music_index_max) sov_native_field_fail("music stream index");
    sov_sound_reset_music_stream();
    field_start_music_stream(index);
}

// Called from the field's stream start. Recording the callback is what switches later updates from
// the field's own code to the host's.
std::int32_t sov_native_field_music_queue(std::int32_t resource, CdCommandCallback callback) {
    const std::int32_t handle = cdrom_queue_read_with_callback(resource, callback);
    if (handle < 0) stop_with_reset("music callback read could not be queued");
    s_stream.callback = callback;
    s_stream.resource = static_cast<std::uint16_t>(resource);
    // Taken after queuing, so that a later reset shows up as a difference.
    s_stream.epoch = sov_native_cd_reset_epoch();
    return handle;
}

// One step of the stream. The checks go from outside in: who is in charge, whether the CD was
// reset, transport errors, whether a sector is there, and only then the state.
void sov_sound_update_music_stream(void) {
    if (!s_stream.callback) {
        field_update_music_stream();
        return;
    }
    // A CD reset emptied the queue under the stream: drop it quietly, the room asks again.
    if (s_stream.epoch != sov_native_cd_reset_epoch()) {
        sov_sound_reset_music_stream();
        return;
    }
    const SovNativeCdError error = sov_native_cd_get_last_error();
    // A blocked callback isn't treated as an error here; the stream waits and tries again on a
    // later update.
    if (error != SOV_NATIVE_CD_ERROR_NONE && error != SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED)
        stop_with_reset("music callback transport failed");
    if (g_field_stream_sector_ready == 0) {
        // With no sector ready, a pending callback means that data is still to come. Without one
        // nothing more will arrive, so the stream is dropped.
        if (sov_native_cd_callback_pending(s_stream.resource, s_stream.callback)) return;
        sov_sound_reset_music_stream();
        return;
    }
    const std::uint32_t state = g_field_stream_state;
    // While an upload runs the sector isn't looked at, even though it is still marked as ready.
    if (state == STREAM_CHUNK_UPLOADING || state == STREAM_FINAL_UPLOADING) {
        update_uploading(state);
        return;
    }
    if (state != STREAM_FIRST_SECTOR && state != STREAM_FURTHER_SECTOR) sov_native_field_fail("music stream state");
    const std::uint32_t left = g_field_stream_bytes_left;
    if (!g_field_stream_sector || static_cast<std::int32_t>(g_field_stream_bytes_done) < 0 || left == 0)
        sov_native_field_fail("music callback sector state");
    // With 5,000 bytes left the sector gives 2,048 and isn't the last; with exactly 2,048 left it
    // is whole and also the last.
    const std::int32_t bytes = static_cast<std::int32_t>(std::min(left, static_cast<std::uint32_t>(k_sector_bytes)));
    const bool last = left <= static_cast<std::uint32_t>(k_sector_bytes);
    if (state == STREAM_FIRST_SECTOR) first_sector(g_field_stream_sector, bytes, last);
    else further_sector(g_field_stream_sector, bytes, last);
}

// Pumps the CD and the stream until the host has nothing left to do. The three values read before
// each step tell progress from a standstill, so a stuck stream fails instead of looping forever.
void sov_native_field_music_drain(void) {
    while (s_stream.callback) {
        const std::uint32_t done = g_field_stream_bytes_done;
        const std::uint32_t ready = g_field_stream_sector_ready;
        const std::uint32_t state = g_field_stream_state;
        cdrom_process_state();
        sov_sound_update_music_stream();
        if (!s_stream.callback) return;
        if (done != g_field_stream_bytes_done || ready != g_field_stream_sector_ready || state != g_field_stream_state)
            continue;
        const std::uint32_t now = g_field_stream_state;
        // Standing still is fine while the sound transfer runs: wait for it and go round again. In
        // any other state nothing would change on the next pass.
        if ((now == STREAM_CHUNK_UPLOADING || now == STREAM_FINAL_UPLOADING) && zemo_get_xfer_state() == 1) {
            zemo_spu_wait();
            continue;
        }
        sov_native_field_fail("music callback drain made no progress");
    }
}

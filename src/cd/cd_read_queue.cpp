// The read queue behind the game's CD commands. Reads and seeks wait in a ring of 15 entries;
// each pump step moves at most one 2,048-byte sector, so a frame never blocks on more than that.
#include "cd/cd_queue.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_internal.h"
#include "core/boundary.h"

namespace {

constexpr uint8_t kCommandRead = 6;
constexpr uint8_t kCommandSeek = 21;
constexpr int kRingSize = 15;
constexpr uint32_t kSectorBytes = 2048;

// An entry owns its open file; a seek has none. Reads use either the callback or the fixed
// destination. delivered counts file bytes without padding, and ticket identifies the entry even
// after it has moved to another slot.
struct NativeCallbackRead {
    std::FILE* file;
    CdCommandCallback callback;
    void* destination;
    int32_t resource;
    int32_t size;
    int32_t delivered;
    uint64_t ticket;
    uint8_t command;
};

NativeCallbackRead g_callback_reads[kRingSize];
// Entries occupy count slots from the head on, wrapping at 15: with head 13 and count 4 they are
// 13, 14, 0 and 1, and the next free slot is (13 + 4) % 15 = 2.
int g_callback_head = 0;
int g_callback_count = 0;
// Moves when entries are removed by a reset or a cancel, not when the pump drops its head.
// advance_head uses it to notice that a callback changed the ring; the reset epoch below moves on
// resets only.
uint64_t g_callback_generation = 0;
uint64_t g_callback_reset_epoch = 0;
// Set during a pump step, so a callback or finish_read that calls the pump again gets the count
// back and moves nothing.
bool g_callback_pumping = false;
// Numbering starts at 1 because a cleared slot holds ticket 0, which therefore matches no queued
// entry.
uint64_t g_callback_next_ticket = 1;

// Look-ups compare the low 16 bits of the number they are given with the entry's number.
bool same_resource(const NativeCallbackRead& e, int32_t resource) { return e.resource == (resource & 0xFFFF); }

// Removes the head entry, closing its file; false when closing a completed read failed.
bool drop_head(void) {
    NativeCallbackRead& e = g_callback_reads[g_callback_head];
    bool closed = true;
    // Only the close result is kept here; clearing the slot afterwards means no stale file pointer
    // remains to be closed again.
    if (e.file) closed = std::fclose(e.file) == 0;
    e = {};
    g_callback_head = (g_callback_head + 1) % kRingSize;
    --g_callback_count;
    return closed;
}

int32_t queue_callback_read(uint8_t command, int32_t resource, void* destination, CdCommandCallback callback,
                            const char* path, int32_t size) {
    if (size == 0) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_RESOURCE);
        return -2;
    }
    if (g_callback_count > 0) {
        // Only the newest entry is compared, so a request repeated straight away reports success
        // without a second entry, even when the ring is full. The same request with another one
        // between them is queued again.
        const NativeCallbackRead& newest = g_callback_reads[(g_callback_head + g_callback_count - 1) % kRingSize];
        if (newest.resource == resource && newest.callback == callback && newest.destination == destination &&
            newest.command == command) {
            sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
            return size;
        }
    }
    if (g_callback_count == kRingSize) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_QUEUE_FULL);
        return -1;
    }
    std::FILE* file = nullptr;
    if (command != kCommandSeek) {
        // The file is opened now and stays open until the entry leaves the ring, so a missing file
        // is reported to the caller at once and not in a later pump step.
        file = std::fopen(path, "rb");
        if (!file) {
            sov_cd::set_error(errno == ENOENT ? SOV_NATIVE_CD_ERROR_NOT_FOUND : SOV_NATIVE_CD_ERROR_IO);
            return -2;
        }
        // A plain read must have room for the whole file up front. A callback's buffers are not
        // known yet, so advance_head checks them chunk by chunk.
        if (!callback && (!destination || sov_cd::known_room(destination) < std::size_t(size))) {
            std::fclose(file);
            sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
            return -2;
        }
    }
    NativeCallbackRead& e = g_callback_reads[(g_callback_head + g_callback_count) % kRingSize];
    e = {file, callback, destination, resource, size, 0, g_callback_next_ticket++, command};
    ++g_callback_count;
    sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    return size;
}

int32_t read_resource_file(int32_t resource, void* destination) {
    if (!destination) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        return -1;
    }
    sov_cd::LoadedFile file = sov_cd::load_resource_file(resource, true);
    if (!file.data) return -1;
    // The file is loaded into its own buffer first, so a destination that is too small is left
    // untouched.
    if (file.size > sov_cd::known_room(destination)) {
        std::free(file.data);
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
        return -1;
    }
    std::memcpy(destination, file.data, file.size);
    std::free(file.data);
    sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    return int32_t(file.size);
}

int32_t cdrom_queue_command(uint8_t command, int32_t resource, void* destination, CdCommandCallback callback) {
    // Only the low 16 bits are tested, so -1 is refused along with 0xFFFF.
    if ((resource & 0xFFFF) == 0xFFFF) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_UNSUPPORTED);
        return -1;
    }
    char path[sov_cd::kPathBytes];
    if (!sov_cd::resource_path(resource, true, path, nullptr)) return -2;
    const SovDiscFilesProvider* files = sov_disc_files_provider();
    // A provider without a size function gives -1, and the command then ends as NOT_FOUND.
    const long long size = files->size ? files->size(files->context, path) : -1;
    if (size < 0) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_NOT_FOUND);
        return -2;
    }
    // The size is also the result, and an int32_t cannot hold more.
    if (size > INT32_MAX) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        return -2;
    }
    if (command == kCommandSeek && g_callback_count == 0) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
        return int32_t(size);
    }
    if (command != kCommandRead && command != kCommandSeek) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_UNSUPPORTED);
        return -1;
    }
    // Once anything is queued, a plain read must wait behind it to keep the order; on an empty
    // ring it is done at once. Both ways return the file's size, so a positive result alone does
    // not mean that the bytes have arrived.
    if (g_callback_count > 0 || callback || command == kCommandSeek)
        return queue_callback_read(command, resource, destination, callback, path, int32_t(size));
    return read_resource_file(resource, destination);
}

// Moves the head entry on by one chunk; true when the entry is finished (completed or failed).
bool advance_head(void) {
    NativeCallbackRead* e = &g_callback_reads[g_callback_head];
    uint8_t* buffer;
    if (e->callback) {
        // Both values are saved before the call because the callback may itself reset the queue or
        // cancel entries, after which e may point at a cleared or reused slot.
        const uint64_t generation = g_callback_generation;
        const uint64_t ticket = e->ticket;
        buffer = static_cast<uint8_t*>(e->callback(uint32_t(e->delivered), uint32_t(e->size - e->delivered)));
        // If the generation moved, the entry may still be the head: cancelling a different one
        // shifts the survivors to slot 0 with their tickets. A match goes on with the pointer
        // fetched again; otherwise the returned buffer belongs to a removed entry and nothing may
        // be written.
        if (generation != g_callback_generation &&
            (g_callback_count == 0 || g_callback_reads[g_callback_head].ticket != ticket))
            return false;
        e = &g_callback_reads[g_callback_head];
    } else {
        buffer = static_cast<uint8_t*>(e->destination) + e->delivered;
    }
    // Null means the callback has no room yet. The entry stays as it is and is asked again on the
    // next step.
    if (!buffer) return false;
    const uint32_t remaining = uint32_t(e->size - e->delivered);
    const uint32_t bytes = remaining < kSectorBytes ? remaining : kSectorBytes;
    // Callback chunks are padded to whole 32-bit words, as the console's DMA delivered them.
    const uint32_t chunk = e->callback ? (bytes + 3u) & ~3u : bytes;
    // The padded size is compared, because the memset below writes up to that length. With 5 bytes
    // left, a callback needs room for 8: 5 from the file and 3 zeros.
    if (sov_cd::known_room(buffer) < chunk) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
        return true;
    }
    if (std::fread(buffer, 1, bytes, e->file) != bytes) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        return true;
    }
    std::memset(buffer + bytes, 0, chunk - bytes);
    // Padding is not counted, so delivered stays equal to the position in the file and ends
    // exactly at size.
    e->delivered += int32_t(bytes);
    sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    return e->delivered >= e->size;
}

}  // namespace

namespace sov_cd {

// Can run inside a callback during a pump step: the pumping flag is left alone, and the new
// generation tells advance_head that its entry is gone.
void empty_queue(void) {
    for (int i = 0; i < g_callback_count; ++i) {
        NativeCallbackRead& e = g_callback_reads[(g_callback_head + i) % kRingSize];
        if (e.file) std::fclose(e.file);
    }
    for (NativeCallbackRead& e : g_callback_reads) e = {};
    g_callback_head = 0;
    g_callback_count = 0;
    ++g_callback_generation;
    ++g_callback_reset_epoch;
    set_error(SOV_NATIVE_CD_ERROR_NONE);
}

bool drain_queue(void) {
    while (g_callback_count > 0) {
        const int count = g_callback_count;
        const int head = g_callback_head;
        const int32_t delivered = g_callback_reads[head].delivered;
        // The old error is cleared first, so that an error seen after the step can only come from
        // that step.
        set_error(SOV_NATIVE_CD_ERROR_NONE);
        cdrom_process_state();
        if (sov_native_cd_get_last_error() != SOV_NATIVE_CD_ERROR_NONE) return false;
        // A step that changes neither count, head nor delivered got no buffer, and repeating it
        // could loop forever. Any one of the three changing counts as progress.
        if (g_callback_count > 0 && count == g_callback_count && head == g_callback_head &&
            delivered == g_callback_reads[g_callback_head].delivered) {
            set_error(SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED);
            return false;
        }
    }
    return true;
}

}  // namespace sov_cd

uint32_t cdrom_process_state(void) {
    if (g_callback_count == 0 || g_callback_pumping) return uint32_t(g_callback_count);
    g_callback_pumping = true;
    // A seek moves no data but still uses up one whole pump step.
    NativeCallbackRead& head = g_callback_reads[g_callback_head];
    if (head.command == kCommandSeek) {
        drop_head();
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    } else if (advance_head()) {
        NativeCallbackRead& done = g_callback_reads[g_callback_head];
        const bool completed = done.delivered >= done.size && sov_native_cd_get_last_error() == SOV_NATIVE_CD_ERROR_NONE;
        // The fields are copied out first because drop_head clears the slot.
        const int32_t resource = done.resource;
        // A callback read was spread over several buffers, so there is no single destination to
        // hand to finish_read.
        void* destination = done.callback ? nullptr : done.destination;
        const int32_t size = done.size;
        const bool closed = drop_head();
        if (completed && !closed) sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        // The entry has already left the ring here, so look-ups made during finish_read no longer
        // find it, while the pumping flag still blocks a nested step.
        if (completed && closed && destination) sov_cd::finish_read(resource, destination, size);
    }
    g_callback_pumping = false;
    return uint32_t(g_callback_count);
}

void sov_native_cd_wait(void) { sov_cd::drain_queue(); }

void cdrom_wait_queue_empty(void) {
    // Asked once, so the before and after calls stay paired even if hooks change during the wait.
    const bool hooks = sov_cd::hooks_installed();
    if (hooks) sov_cd::call_before(SOV_NATIVE_CD_CALL_WAIT, 0);
    sov_cd::drain_queue();
    if (hooks) sov_cd::call_after(SOV_NATIVE_CD_CALL_WAIT, 0, 0);
}

int32_t sov_native_cd_queue_read(int32_t resource, void* destination) {
    return cdrom_queue_command(kCommandRead, resource, destination, nullptr);
}

int32_t cdrom_queue_read(int32_t resource, void* destination) {
    sov_cd::call_before(SOV_NATIVE_CD_CALL_READ, resource);
    // Must be noted before the command runs. On an empty ring the bytes are already in place and
    // finish_read can run here; otherwise the destination is not filled yet, and the pump calls
    // finish_read when the entry completes.
    const bool was_empty = g_callback_count == 0;
    int32_t result = cdrom_queue_command(kCommandRead, resource, destination, nullptr);
    if (was_empty && result > 0 && destination) result = sov_cd::finish_read(resource, destination, result);
    sov_native_boundary_event(SOV_BOUNDARY_FILES, 1, resource & 0xFFFF, result);
    sov_cd::call_after(SOV_NATIVE_CD_CALL_READ, resource, result);
    return result;
}

int32_t cdrom_queue_read_with_callback(int32_t resource, CdCommandCallback callback) {
    const int32_t result = cdrom_queue_command(kCommandRead, resource, nullptr, callback);
    sov_native_boundary_event(SOV_BOUNDARY_FILES, 4, resource & 0xFFFF, result);
    return result;
}

int32_t cdrom_queue_seek(int32_t resource) {
    const int32_t result = cdrom_queue_command(kCommandSeek, resource, nullptr, nullptr);
    sov_native_boundary_event(SOV_BOUNDARY_FILES, 5, resource & 0xFFFF, result);
    return result;
}

int cdrom_can_queue_resource(int32_t resource) {
    for (int i = 0; i < g_callback_count; ++i)
        if (same_resource(g_callback_reads[(g_callback_head + i) % kRingSize], resource)) return 0;
    return 1;
}

int sov_native_cd_callback_pending(int32_t resource, SovNativeCdCallback callback) {
    for (int i = 0; i < g_callback_count; ++i) {
        const NativeCallbackRead& e = g_callback_reads[(g_callback_head + i) % kRingSize];
        if (same_resource(e, resource) && e.callback == callback) return 1;
    }
    return 0;
}

// Entries that stay are collected in order and written back from slot 0. With entries in slots 13,
// 14 and 0, dropping the one in 14 leaves the others in slots 0 and 1.
uint32_t sov_native_cd_cancel_callback(int32_t resource, SovNativeCdCallback callback) {
    NativeCallbackRead kept[kRingSize];
    int kept_count = 0;
    uint32_t dropped = 0;
    for (int i = 0; i < g_callback_count; ++i) {
        NativeCallbackRead& e = g_callback_reads[(g_callback_head + i) % kRingSize];
        if (same_resource(e, resource) && e.callback == callback) {
            if (e.file) std::fclose(e.file);
            ++dropped;
        } else {
            kept[kept_count++] = e;
        }
    }
    // Without a match the ring has not been touched, so leaving here keeps the head and the
    // generation as they were.
    if (dropped == 0) return 0;
    for (NativeCallbackRead& e : g_callback_reads) e = {};
    for (int i = 0; i < kept_count; ++i) g_callback_reads[i] = kept[i];
    g_callback_head = 0;
    g_callback_count = kept_count;
    // Lets advance_head notice a cancel made from inside a callback; the reset epoch stays, since
    // the queue was not emptied as a whole.
    ++g_callback_generation;
    return dropped;
}

uint64_t sov_native_cd_reset_epoch(void) { return g_callback_reset_epoch; }

// The public streamed-sample functions.
#include <cstring>

#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_xa.h"

namespace {

// Fills the first two parameter slots, then sends. Later slots keep whatever an earlier command
// left, so commands with more parameters, or with a pointer, fill the slots themselves.
std::int32_t send(std::int32_t command, std::int32_t p0, std::int32_t p1 = 0) {
    g_zemo_cmd_params[0].value = p0;
    g_zemo_cmd_params[1].value = p1;
    return zemo_send_command(command);
}

constexpr std::uint32_t kRingBlock = sizeof(ZemoXaRingBlock);

// The critical section for entries that touch the pair outside a command.
struct CriticalSection {
    // Events stay off for the lifetime of the object, early returns included. Copying is deleted
    // so that each disable is paired with one enable.
    CriticalSection() { sov_native_zemo_disable_event(0); }
    ~CriticalSection() { sov_native_zemo_enable_event(0); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
};

}  // namespace

// The answer depends on the song state at the moment of the call. In both layouts the upper slot
// lies 0xD800 bytes above the lower one.
std::uint32_t zemo_xa_program_base(std::int32_t upper_slot) {
    const ZemoSongState& song = g_zemo_seq_master_state;
    const bool song_layout = (song.masks.active_mask != 0 || song.parked_mask != 0) && (song.flags & ZEMO_SONG_MATCHES);
    if (song_layout) return upper_slot ? 0x20900 : 0x13100;
    return upper_slot ? 0x50900 : 0x43100;
}

std::int32_t zemo_play_xa_buffer(const void* data, std::int32_t pan, std::int32_t use_reverb) {
    const std::int32_t magic = zemo_check_magic(data);
    if (magic != 0) return magic;
    g_zemo_cmd_params[0].data = data;
    g_zemo_cmd_params[1].value = (pan & 0xFF) << 8;
    g_zemo_cmd_params[2].value = use_reverb;
    zemo_send_command(ZEMO_CMD_PLAY_XA_BUFFER);
    // The command's own result is dropped, so 0 means the data passed the check, not that a voice
    // pair was found.
    return 0;
}

std::int32_t zemo_play_xa_one_shot(const void* data, std::int32_t pan, std::int32_t upper_slot, std::int32_t use_reverb) {
    const std::int32_t magic = zemo_check_magic(data);
    if (magic != 0) return magic;
    g_zemo_cmd_params[0].data = data;
    g_zemo_cmd_params[1].value = (pan & 0xFF) << 8;
    g_zemo_cmd_params[2].value = static_cast<std::int32_t>(zemo_xa_program_base(upper_slot));
    g_zemo_cmd_params[3].value = use_reverb;
    zemo_send_command(ZEMO_CMD_PLAY_XA_ONE_SHOT);
    return 0;
}

std::int32_t zemo_upload_xa_program(void* data, std::int32_t upper_slot) {
    ZemoDataLock lock;
    ZemoXaProgramHeader staged;
    // Working on a copy lets a refused upload change the address alone and leave the other header
    // fields as they were.
    std::memcpy(&staged, g_zemo_xa_program_staging, sizeof staged);
    const std::int32_t magic = zemo_check_magic(data);
    auto* program = static_cast<ZemoXaProgramHeader*>(data);
    const std::uint32_t base = zemo_xa_program_base(upper_slot);
    // The console copies whatever the header claims; here a program must fit in sound RAM.
    const bool fits = magic == 0 && static_cast<std::uint64_t>(base) + program->sample_size <= 0x80000;
    if (!fits) {
        // Address 0 marks nothing as staged, and zemo_xa_start_staged returns on it. A refused
        // upload therefore also withdraws the program staged before it.
        staged.spu_addr = 0;
        std::memcpy(g_zemo_xa_program_staging, &staged, sizeof staged);
        return magic != 0 ? magic : -1;
    }
    zemo_spu_wait();
    zemo_spu_write_at(base, static_cast<const std::uint8_t*>(data) + sizeof(ZemoXaProgramHeader), program->sample_size);
    // The address goes into the caller's header before that header is copied to staging. Playback
    // then uses this base even if the song layout changes in between.
    program->spu_addr = base;
    // The header and the 16 bytes after it, as far as the program has them.
    std::memset(g_zemo_xa_program_staging, 0, sizeof g_zemo_xa_program_staging);
    const std::uint64_t whole = sizeof(ZemoXaProgramHeader) + static_cast<std::uint64_t>(program->sample_size);
    std::memcpy(g_zemo_xa_program_staging, data, whole < sizeof g_zemo_xa_program_staging ? whole : sizeof g_zemo_xa_program_staging);
    return 0;
}

std::int32_t zemo_play_staged_xa(std::int32_t pan, std::int32_t use_reverb) {
    return send(ZEMO_CMD_PLAY_STAGED_XA, (pan & 0xFF) << 8, use_reverb);
}

std::int32_t zemo_start_xa_stream(const void* ring, std::uint32_t byte_count) {
    // A ring needs one whole block; the console only refuses an empty one.
    if (byte_count < kRingBlock) return -1;
    CriticalSection section;
    // The interrupt is disarmed before the counters are reset, so a refill for the previous ring
    // cannot advance them afterwards.
    zemo_xa_disarm_irq();
    SpuSetIRQAddr(0);
    ZemoXaTracker& t = g_zemo_xa_tracker;
    t.last_ring_block_key = 0;
    t.filled_blocks = 0;
    t.uploaded_blocks = 0;
    // All ones means no block has been uploaded yet; starting the ring sets it to 0.
    t.upload_block = 0xFFFFFFFFu;
    t.fill_block = 0;
    // A partial block at the end is not counted: 10000 bytes make 2 blocks, though the command
    // below still receives the full 10000.
    t.ring_block_count = byte_count / kRingBlock;
    g_zemo_cmd_params[0].data = ring;
    g_zemo_cmd_params[1].value = static_cast<std::int32_t>(byte_count);
    // The handler only records the ring and sets its flag. Sound starts later, from
    // zemo_xa_advance_frame.
    zemo_send_command(ZEMO_CMD_PREPARE_XA_RING);
    return 0;
}

std::uint32_t zemo_xa_advance_frame(void) {
    CriticalSection section;
    ZemoXaTracker& t = g_zemo_xa_tracker;
    t.filled_blocks += 1;
    t.fill_block = t.fill_block + 1 >= t.ring_block_count ? 0 : t.fill_block + 1;
    // Starting waits for the second filled block because the first upload takes two blocks' worth
    // of data. The block returned below is read after that start.
    if (t.filled_blocks > 1 && (t.flags & ZEMO_XA_RING_FROM_FRAME)) zemo_xa_start_ring_stream();
    return t.upload_block;
}

std::uint32_t zemo_xa_get_position(void) {
    ZemoDataLock lock;
    return g_zemo_xa_tracker.upload_block;
}

std::int32_t zemo_stop_xa(void) { return zemo_send_command(ZEMO_CMD_STOP_XA); }
// The volume keeps 7 bits and moves up to bits 8-14, so 127 is sent as 0x7F00 and 200 wraps to 72.
std::int32_t zemo_set_xa_volume(std::int32_t volume) { return send(ZEMO_CMD_SET_XA_VOLUME, (volume & 0x7F) << 8); }
std::int32_t zemo_fade_xa_volume(std::int32_t ticks, std::int32_t volume) {
    return send(ZEMO_CMD_FADE_XA_VOLUME, ticks, (volume & 0x7F) << 8);
}
std::int32_t zemo_set_xa_pan(std::int32_t pan) { return send(ZEMO_CMD_SET_XA_PAN, (pan & 0xFF) << 8); }

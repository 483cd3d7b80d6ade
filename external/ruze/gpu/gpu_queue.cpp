// The GP0 command queue: ordering-table lists are copied in by DrawOTag and executed only when the
// library synchronises, so drawing runs in the order the game queued it, as on the console.
#include <cstring>

#include "ruze/gpu.h"
#include "ruze/log.h"

RuzeGpuState g_ruze_gpu;

namespace {

// A game list is an ordering table of a few thousand entries plus its primitives; a walk this long
// is a cycle or a corrupted next pointer.
constexpr long kMaxPacketsPerList = 1L << 20;

// Two bytes a pixel, rounded up to whole 32-bit words: 3 by 1 pixels are 6 bytes and give 8, while
// 2 by 1 stay at 4.
std::int64_t StoreBytes(const RECT* rect) {
    return (static_cast<std::int64_t>(rect->w) * rect->h * 2 + 2) & ~std::int64_t{3};
}

// Has the back end finish its outstanding reads before their ranges are forgotten; GPU_DataWrite
// relies on that list to find overlaps.
void CompletePendingStores() {
    Ruze_GpuDrawBackend()->exeque_sync();
    g_ruze_gpu.n_pending_stores = 0;
}

// Executes the queue in place and empties it, but leaves pending stores and gpu_busy alone;
// FullSync handles those.
void Drain() {
    const RuzeGpuDrawBackend* backend = Ruze_GpuDrawBackend();
    backend->reset_buffer();
    if (g_ruze_gpu.queue_len > 0) {
        DispatchPackets(g_ruze_gpu.queue_buf, g_ruze_gpu.queue_len);
        backend->flush_buffer();
    }
    g_ruze_gpu.queue_len = 0;
}

void FullSync() {
    // Queued drawing runs first, and gpu_busy drops last, once both the queue and the stores are
    // done.
    Drain();
    CompletePendingStores();
    g_ruze_gpu.gpu_busy = 0;
}

// Calls the function at once and returns its result; any waiting happens in queue_buf, not here.
int ruze_addque(int (*exec)(u_long, u_long), u_long p1, u_long p2) { return exec(p1, p2); }
int ruze_addque2(int (*exec)(u_long, u_long), u_long p1, int, u_long p2) { return exec(p1, p2); }
int ruze_ctl(u_long word) { return Ruze_GpuDisplayCommand(static_cast<std::uint32_t>(word)); }
int GPU_EnqueueTrampoline(u_long* packet) {
    GPU_Enqueue(packet);
    return 0;
}
int ruze_exeque() { return Ruze_GpuExeque(); }
int ruze_getctl(int) { return 0; }
int ruze_param(int) { return 0; }
int ruze_status() { return 0; }

}  // namespace

void Ruze_GpuResetState(void) { std::memset(&g_ruze_gpu, 0, sizeof g_ruze_gpu); }

// Follows a linked list of packets, each an 8-byte next pointer, an 8-byte length and the payload,
// and copies the payloads into the queue. The caller may reuse the packets on return. After an
// error, packets already copied stay queued.
void GPU_Enqueue(const void* packet) {
    g_ruze_gpu.gpu_busy = 1;
    const auto* p = static_cast<const std::uint8_t*>(packet);
    for (long visited = 0;; ++visited) {
        if (p == nullptr) {
            RUZE_LOG(RUZE_LOG_ERROR, "packet list ends in a null pointer");
            return;
        }
        if (visited == kMaxPacketsPerList) {
            RUZE_LOG(RUZE_LOG_ERROR, "packet list longer than %ld packets, likely cyclic", kMaxPacketsPerList);
            return;
        }
        std::uint64_t tag, len;
        std::memcpy(&tag, p, 8);
        std::memcpy(&len, p + 8, 8);
        if (len > static_cast<std::uint64_t>(RUZE_GPU_QUEUE_SIZE)) {
            // Cannot be held even by an empty queue: the packet is refused, the list goes on.
            RUZE_LOG(RUZE_LOG_ERROR, "packet 0x%llX long, likely corrupted", static_cast<unsigned long long>(len));
        } else if (len > 0) {
            // Makes room before copying, so a packet is not split between two runs, which
            // DispatchPackets needs. After Drain the queue is empty and the length test above
            // ensures that the packet fits.
            if (g_ruze_gpu.queue_len + static_cast<std::int64_t>(len) > RUZE_GPU_QUEUE_SIZE) {
                if (len > 256) RUZE_LOG(RUZE_LOG_ERROR, "packet 0x%X long, likely corrupted", static_cast<unsigned>(len));
                RUZE_LOG(RUZE_LOG_INFO, "GPU queue full, flushing");
                Drain();
            }
            std::uint64_t* out = g_ruze_gpu.queue_buf + g_ruze_gpu.queue_len;
            const std::uint8_t* words = p + 16;
            // On a little-endian host, byte 3 of the payload is the command code of its first
            // word, and that code sets the layout for the whole packet. A length of 3 covers 12
            // bytes when packed and 24 otherwise, but takes three queue entries either way.
            if (Ruze_GpuCodeIsPacked(words[3])) {
                for (std::uint64_t i = 0; i < len; ++i) {
                    std::uint32_t w;
                    std::memcpy(&w, words + i * 4, 4);
                    out[i] = w;
                }
            } else {
                std::memcpy(out, words, len * 8);
            }
            g_ruze_gpu.queue_len += static_cast<std::int32_t>(len);
        }
        // Tested after the copy, so the payload of the closing packet counts too; ruze_clr sends a
        // single packet that is also the end.
        if (tag == RUZE_OT_END) return;
        p = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(tag));
    }
}

void Ruze_GpuWriteGP0(std::uint32_t word) {
    g_ruze_gpu.gpu_busy = 1;
    if (g_ruze_gpu.queue_len >= RUZE_GPU_QUEUE_SIZE) {
        RUZE_LOG(RUZE_LOG_WARN, "GPU queue full");
        return;
    }
    g_ruze_gpu.queue_buf[g_ruze_gpu.queue_len++] = word;
}

int Ruze_GpuExeque(void) {
    FullSync();
    return 0;
}

int ruze_sync(int) {
    FullSync();
    return 0;
}

int ruze_reset(int) {
    // With no stores pending nothing is synchronised, and queued commands stay queued.
    if (g_ruze_gpu.n_pending_stores != 0) FullSync();
    return 0;
}

int ruze_gpu_version(int mode) { return ruze_reset(mode); }

// Runs the words at once without draining the queue, so they act before anything still waiting
// there. Words past the first 256 are dropped.
int ruze_cwb(const sdk_ulong32* words, int n) {
    g_ruze_gpu.gpu_busy = 1;
    if (n <= 0) return 0;
    if (n > 256) n = 256;
    std::uint64_t block[256];
    for (int i = 0; i < n; ++i) block[i] = words[i];
    DispatchPackets(block, n);
    Ruze_GpuDrawBackend()->flush_buffer();
    return 0;
}

// Queues a fill that runs at the next drain. The limits are written back to the caller's
// rectangle: a width of 1024 comes back as 1023.
int ruze_clr(RECT* rect, u_long colour) {
    if (rect->w > 1023) rect->w = 1023;
    if (rect->w < 0) rect->w = 0;
    if (rect->h > 511) rect->h = 511;
    if (rect->h < 0) rect->h = 0;
    std::uint64_t* c = g_ruze_gpu.clear_cmd;
    c[0] = RUZE_OT_END;
    c[1] = 4;
    // Turns both mask bits off ahead of the fill. As the first command it also sets the layout:
    // 0xE6 is not packed unless registered so, which matches these 64-bit entries, whereas a
    // leading 0x02 would have them read as 32-bit words.
    c[2] = 0xE6000000u;
    c[3] = 0x02000000u | (colour & 0xFFFFFFu);
    // The casts through 16 bits keep a negative x from spreading its sign over y.
    c[4] = (static_cast<std::uint32_t>(static_cast<std::uint16_t>(rect->y)) << 16) |
           static_cast<std::uint16_t>(rect->x);
    c[5] = (static_cast<std::uint32_t>(static_cast<std::uint16_t>(rect->h)) << 16) |
           static_cast<std::uint16_t>(rect->w);
    GPU_Enqueue(c);
    return 0;
}

// Links each entry to the one before it, so a list is started from the last entry and ends at
// entry 0: with n = 3 the order is 2, 1, 0. Zero lengths make empty entries add nothing to the
// queue.
int ruze_otc(u_long* ot, int n) {
    if (n <= 0) return 0;
    auto* entries = reinterpret_cast<OT_TYPE*>(ot);
    for (int i = n - 1; i >= 1; --i) {
        entries[i].tag = reinterpret_cast<u_long>(&entries[i - 1]);
        entries[i].len = 0;
    }
    entries[0].tag = RUZE_OT_END;
    entries[0].len = 0;
    return 0;
}

int GPU_DataRead(RECT* rect, u_long* data) {
    // Queued drawing has to reach VRAM before the read is issued, or the game would get older
    // pixels.
    Drain();
    // Frees the table when it is full, so the index used below stays in range.
    if (g_ruze_gpu.n_pending_stores == RUZE_GPU_MAX_PENDING_STORES) CompletePendingStores();
    Ruze_GpuDrawBackend()->store_image(rect, reinterpret_cast<std::uint16_t*>(data));
    g_ruze_gpu.pending_stores[g_ruze_gpu.n_pending_stores++] = PendingStore{data, StoreBytes(rect)};
    // Drain does not clear gpu_busy, so it is 0 only if nothing was queued since the last full
    // sync. The read then completes before returning; otherwise it waits for a sync, an
    // overlapping upload or a full table.
    if (!g_ruze_gpu.gpu_busy) CompletePendingStores();
    return 0;
}

int GPU_DataWrite(RECT* rect, u_long* data) {
    Drain();
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const auto end = begin + static_cast<std::uintptr_t>(StoreBytes(rect) > 0 ? StoreBytes(rect) : 0);
    for (int i = 0; i < g_ruze_gpu.n_pending_stores; ++i) {
        const PendingStore& s = g_ruze_gpu.pending_stores[i];
        const auto sb = reinterpret_cast<std::uintptr_t>(s.p);
        const auto se = sb + static_cast<std::uintptr_t>(s.bytes > 0 ? s.bytes : 0);
        // The ranges are half open, so buffers that merely touch, such as bytes 0 to 7 and 8 to
        // 15, do not force a wait.
        if (sb < end && begin < se) {
            // A read still in flight targets memory about to be uploaded: let it land first.
            CompletePendingStores();
            break;
        }
    }
    const RuzeGpuDrawBackend* backend = Ruze_GpuDrawBackend();
    const auto* pixels = reinterpret_cast<const std::uint16_t*>(data);
    backend->load_image(rect, pixels);
    backend->image_loaded(rect->x, rect->y, rect->w, rect->h, pixels);
    return 0;
}

int _addque2(void) { return 0; }
int _exeque(void) { return 0; }
int get_alarm(void) { return 0; }

void GPU_cw(GpuVtable* table) {
    // A non-null ver also marks the table as filled in; Ruze_GraphTable tests it.
    table->ver = "ruze";
    table->addque = ruze_addque;
    table->addque2 = ruze_addque2;
    table->clr = ruze_clr;
    table->ctl = ruze_ctl;
    table->cwb = ruze_cwb;
    table->cwc = GPU_EnqueueTrampoline;
    table->drs = GPU_DataRead;
    table->dws = GPU_DataWrite;
    table->exeque = ruze_exeque;
    table->getctl = ruze_getctl;
    table->otc = ruze_otc;
    table->param = ruze_param;
    table->reset = ruze_reset;
    table->status = ruze_status;
    table->sync = ruze_sync;
}

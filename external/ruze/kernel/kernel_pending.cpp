/*
 * Runs callbacks straight from the call that triggers them, with no mask, latch or queue. A
 * blocking `VSync` counts one blank and delivers it, `Ruze_KernelVBlank` walks the callback slots,
 * and a DMA completion calls its channel's function on the caller's thread. Posted work gets a
 * thread of its own instead.
 */
#include <cstdint>
#include <mutex>
#include <thread>

#include "libetc.h"
#include "ruze/kernel.h"
#include "ruze/pending.h"
#include "ruze/vblank.h"
#include "ruze/vsync.h"

namespace {
int s_blanks = 0;
void (*s_dma_callbacks[7])(void) = {};
std::recursive_mutex s_critical;
thread_local int s_critical_depth = 0;
}  // namespace

// Until the video clock exists, every blocking wait delivers exactly one vertical blank.
int VSync(int mode) {
    Ruze_NotBuilt("VSync");
    if (mode < 0) return s_blanks;
    if (mode == 1) return 0;
    // Counted before the delivery, so a callback that asks `VSync(-1)` sees the new number. Modes
    // of 2 and more also advance by one blank.
    ++s_blanks;
    Ruze_DeliverVBlank();
    return s_blanks;
}
int ResetCallback(void) {
    Ruze_NotBuilt("ResetCallback");
    return 0;
}
namespace {
bool s_legacy_profile = false;
}
bool Ruze_LegacyVSyncReplayProfileActive(void) { return s_legacy_profile; }
int Ruze_SetLegacyVSyncReplayProfile(int on) {
    s_legacy_profile = on != 0;
    return 0;
}

void (*DMACallback(int channel, void (*function)(void)))(void) {
    if (channel < 0 || channel > 6) return nullptr;
    void (*previous)(void) = s_dma_callbacks[channel];
    s_dma_callbacks[channel] = function;
    return previous;
}

void Ruze_KernelRaise(std::uint32_t, std::uint32_t) { Ruze_NotBuilt("kernel events"); }
void Ruze_KernelPost(void (*work)(void)) {
    Ruze_NotBuilt("kernel interrupt thread");
    // Detached, so nothing waits for the work and two posts may run in either order.
    if (work) std::thread(work).detach();
}
void Ruze_KernelDmaComplete(int channel) {
    if (channel < 0 || channel > 6) return;
    if (s_dma_callbacks[channel]) s_dma_callbacks[channel]();
}
int PS1_EnterCriticalSection(void) {
    s_critical.lock();
    // The recursive mutex lets its owner in again, so the per-thread depth detects a nested enter
    // and undoes it. The mutex is thus held once per section and a single exit frees it.
    if (++s_critical_depth > 1) {
        --s_critical_depth;
        s_critical.unlock();
        return 0;
    }
    return 1;
}
void PS1_ExitCriticalSection(void) {
    // A thread outside a section must not unlock a mutex it does not hold.
    if (s_critical_depth == 0) return;
    --s_critical_depth;
    s_critical.unlock();
}

// The vertical-blank line of the kernel: its eight VSync callback slots.
namespace {
RuzeVSyncCallback s_vsync_slots[8] = {};
}

RuzeVSyncCallback VSyncCallbacks(int slot, RuzeVSyncCallback callback) {
    if (slot < 0 || slot > 7) return nullptr;
    const RuzeVSyncCallback previous = s_vsync_slots[slot];
    s_vsync_slots[slot] = callback;
    return previous;
}

// The console returns the previous function as a 32-bit word; only its low bits survive here.
int VSyncCallback(RuzeVSyncCallback callback) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(VSyncCallbacks(4, callback)));
}

void Ruze_KernelVBlank(void) {
    for (RuzeVSyncCallback cb : s_vsync_slots)
        if (cb) cb();
}

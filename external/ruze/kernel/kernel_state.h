#pragma once
// The emulated kernel's state, shared by the kernel's files. Everything is guarded by the kernel
// lock except where a member says otherwise.
#include <atomic>
#include <cstdint>

#include "libapi.h"
#include "libetc.h"
#include "ruze/os.h"

constexpr int kernel_event_count = 16;
constexpr int kernel_pending_max = 32;
constexpr int kernel_posted_max = 16;
constexpr int kernel_line_count = 11;

constexpr std::int32_t event_free = 0;
constexpr std::int32_t event_disabled = 0x1000;
constexpr std::int32_t event_enabled = 0x2000;
constexpr std::int32_t event_delivered = 0x4000;

struct KernelEvent {
    std::atomic<std::int32_t> status{event_free};  ///< changed atomically; read without the lock
    std::uint32_t desc = 0;
    std::uint32_t spec = 0;
    std::int32_t mode = 0;
    RuzeEventHandler handler = nullptr;
};

struct PendingEvent {
    std::uint32_t desc;
    std::uint32_t spec;
};

struct RootCounter2 {
    std::uint32_t count = 0;
    std::uint32_t period = 0x10000;
    std::uint32_t ticks_per_sample = 96;
    bool configured = false;
    bool irq_enabled = false;
    bool irq_mode = false;
    bool irq_pending = false;
    bool delivering = false;
    RuzeCallback handler = nullptr;
};

struct RootCounter3 {
    std::uint32_t rate_hz = 0;
    std::uint32_t accum = 0;
    RuzeCallback handler = nullptr;
};

struct KernelState {
    KernelEvent events[kernel_event_count];
    PendingEvent pending[kernel_pending_max] = {};
    int pending_len = 0;
    void (*posted[kernel_posted_max])(void) = {};  ///< guarded by post_lock
    int posted_len = 0;
    std::uint32_t irq_mask = 1;
    std::uint32_t irq_latched = 0;
    std::uint32_t irq_saved_mask = 0;
    RuzeCallback irq_callbacks[kernel_line_count] = {};
    bool callbacks_running = false;  ///< despite the name: set while callbacks are stopped
    RuzeVSyncCallback vsync_callbacks[8] = {};
    RuzeCallback dma_callbacks[7] = {};
    std::uint32_t dma_pending = 0;
    // Root counters take no kernel lock: they are plain stores of the game thread and the audio
    // thread's clock under the audio lock.
    RootCounter2 rcnt2;
    RootCounter3 rcnt3;
    int set_counter = 0;
    int rcnt_auto_ack[4] = {1, 1, 1, 1};
    bool in_critical_section = false;
    bool in_interrupt = false;
    std::atomic<int> event_waiters{0};
    int irq_thread_state = 0;  ///< 0 not started, 1 running, -1 failed to start
    std::uint32_t poll_deadline_us = 0;
};

KernelState& kernel(void);
/// Enters the kernel lock (a thread may take it again while it holds it).
void kernel_enter(void);
void kernel_leave(void);
/// True when the calling thread holds the kernel lock.
bool kernel_owned(void);
/// Services latched lines, pending events and posted work (under the lock).
void kernel_service_pending(void);
/// Delivers (desc, spec) to the matching enabled slots (under the lock).
void kernel_match(std::uint32_t desc, std::uint32_t spec);
/// Runs the timer service when the poll deadline has passed and the lock is not held.
void kernel_poll(void);
/// The bell rung when an event without handler becomes delivered.
RuzeOsBell* kernel_events_bell(void);
/// Line 0's default callback: the eight VSync callbacks in slot order.
void VSyncDispatch(void);

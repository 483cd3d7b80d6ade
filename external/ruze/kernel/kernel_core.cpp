// The kernel lock, pending work and interrupt lines.
#include <mutex>

#include "kernel_state.h"
#include "ruze/kernel.h"
#include "ruze/log.h"

namespace {

// A re-entrant lock built from a mutex, its owner's thread id and a depth that only the owner
// touches. `post_lock` guards the posted-work queue alone, so posting work never has to wait for a
// thread that holds the kernel.
struct KernelSync {
    std::mutex lock;
    std::atomic<std::uint64_t> owner{0};
    int depth = 0;
    RuzeOsLock* post_lock = nullptr;
    RuzeOsBell* bell_irq = nullptr;
    RuzeOsBell* bell_events = nullptr;
};

KernelState s_kernel;
KernelSync s_sync;

void kernel_init() {
    static std::once_flag once;
    std::call_once(once, [] {
        s_sync.post_lock = Ruze_OsLockCreate();
        s_sync.bell_irq = Ruze_OsBellCreate();
        s_sync.bell_events = Ruze_OsBellCreate();
        if (!s_sync.post_lock || !s_sync.bell_irq || !s_sync.bell_events)
            RUZE_LOG(RUZE_LOG_ERROR, "cannot create the kernel synchronisation objects");
        s_kernel.irq_callbacks[0] = VSyncDispatch;
    });
}

// Pushes the poll deadline 0x7FFFFFFF µs ahead (about 35 minutes), then serves what is waiting.
// Until then `kernel_poll` returns without taking the lock.
void timer_service() {
    kernel_enter();
    s_kernel.poll_deadline_us = static_cast<std::uint32_t>(Ruze_OsNowUs()) + 0x7FFFFFFFu;
    kernel_service_pending();
    kernel_leave();
}

void irq_thread() {
    for (;;) {
        timer_service();
        Ruze_OsBellWait(s_sync.bell_irq, 0xFFFFFFFFu);
    }
}

// Runs with the kernel lock held. The latch bit is cleared before the callbacks, so an interrupt
// raised by one of them latches the line again and gets another round.
void service_line(int line) {
    KernelState& k = s_kernel;
    k.irq_latched &= ~(1u << line);
    if (line == 0) {
        kernel_match(0xF2000003u, 2);
        kernel_match(0xF0000001u, 0x1000);
    } else if (line == 3) {
        const std::uint32_t pending = k.dma_pending;
        // Emptied before the calls for the same reason: a completion that arrives during a
        // callback sets a fresh bit instead of being wiped afterwards.
        k.dma_pending = 0;
        for (int c = 0; c < 7; ++c)
            if ((pending & (1u << c)) && k.dma_callbacks[c]) k.dma_callbacks[c]();
    }
    if (k.irq_callbacks[line]) k.irq_callbacks[line]();
}

// Takes the oldest posted work, or nullptr.
void (*take_posted())(void) {
    KernelState& k = s_kernel;
    void (*work)(void) = nullptr;
    // The lock covers only the queue shift. The work runs after it is released, so it may post
    // more work itself.
    Ruze_OsLock(s_sync.post_lock);
    if (k.posted_len > 0) {
        work = k.posted[0];
        for (int i = 1; i < k.posted_len; ++i) k.posted[i - 1] = k.posted[i];
        --k.posted_len;
    }
    Ruze_OsUnlock(s_sync.post_lock);
    return work;
}

}  // namespace

KernelState& kernel(void) { return s_kernel; }

void kernel_enter(void) {
    kernel_init();
    const std::uint64_t self = Ruze_OsThreadSelf();
    // Only this thread ever stores its own id, so a match proves ownership without the mutex. Each
    // enter needs its own leave.
    if (s_sync.owner.load() == self) {
        ++s_sync.depth;
        return;
    }
    s_sync.lock.lock();
    s_sync.owner.store(self);
    s_sync.depth = 1;
}

void kernel_leave(void) {
    const int before = s_sync.depth--;
    if (before <= 1) {
        s_sync.depth = 0;
        // Cleared before the unlock; afterwards it could overwrite the id of the next owner.
        s_sync.owner.store(0);
        s_sync.lock.unlock();
    }
}

bool kernel_owned(void) { return s_sync.owner.load() == Ruze_OsThreadSelf(); }

RuzeOsBell* kernel_events_bell(void) {
    kernel_init();
    return s_sync.bell_events;
}

// Needs the kernel lock. Serves latched lines first (lowest number first), then queued events,
// then posted work, and starts over after each step so that a new interrupt goes ahead of older
// events. A call from inside a callback returns at once and leaves its work to the outer loop.
void kernel_service_pending(void) {
    KernelState& k = s_kernel;
    if (k.in_interrupt || k.in_critical_section) return;
    k.in_interrupt = true;
    for (;;) {
        const std::uint32_t ready = k.irq_mask & k.irq_latched;
        if (ready) {
            int line = 0;
            while (!(ready & (1u << line))) ++line;
            service_line(line);
            continue;
        }
        if (k.pending_len > 0) {
            // Copied and removed before matching, because a handler may raise another event and
            // change the queue.
            const PendingEvent e = k.pending[0];
            for (int i = 1; i < k.pending_len; ++i) k.pending[i - 1] = k.pending[i];
            --k.pending_len;
            kernel_match(e.desc, e.spec);
            continue;
        }
        if (void (*work)(void) = take_posted()) {
            do {
                work();
            } while ((work = take_posted()) != nullptr);
            continue;
        }
        break;
    }
    k.in_interrupt = false;
}

void kernel_poll(void) {
    if (kernel_owned()) return;
    // The signed difference survives the wrap of the 32-bit clock: now 0x10 against deadline
    // 0xFFFFFFF0 gives +32, so the poll is due.
    const auto late = static_cast<std::int32_t>(static_cast<std::uint32_t>(Ruze_OsNowUs()) - s_kernel.poll_deadline_us);
    if (late >= 0) timer_service();
}

void Ruze_KernelRaise(std::uint32_t desc, std::uint32_t spec) {
    kernel_enter();
    KernelState& k = s_kernel;
    if (k.pending_len == kernel_pending_max) {
        RUZE_LOG(RUZE_LOG_WARN, "dropped event %08X/%04X", desc, spec);
    } else {
        k.pending[k.pending_len++] = {desc, spec};
    }
    kernel_service_pending();
    kernel_leave();
}

void Ruze_KernelPost(void (*work)(void)) {
    kernel_init();
    KernelState& k = s_kernel;
    Ruze_OsLock(s_sync.post_lock);
    if (k.posted_len == kernel_posted_max)
        RUZE_LOG(RUZE_LOG_WARN, "dropped a posted interrupt");
    else
        k.posted[k.posted_len++] = work;
    // Started once, by whichever thread posts first.
    if (k.irq_thread_state == 0) k.irq_thread_state = Ruze_OsThreadStart(irq_thread, "ruze_irq") == 0 ? 1 : -1;
    // The state is 1 once the thread runs and -1 when it could not start; `TestEvent` and
    // `WaitEvent` then poll for the posted work themselves.
    Ruze_OsUnlock(s_sync.post_lock);
    Ruze_OsBellRing(s_sync.bell_irq);
}

void Ruze_KernelVBlank(void) {
    if (s_kernel.irq_thread_state != 0) kernel_poll();
    kernel_enter();
    s_kernel.irq_latched |= 1u;
    kernel_service_pending();
    kernel_leave();
}

void Ruze_KernelPoll(void) {
    if (s_kernel.irq_thread_state != 0) kernel_poll();
}

void Ruze_KernelDmaComplete(int channel) {
    if (channel < 0 || channel > 6) return;
    kernel_enter();
    KernelState& k = s_kernel;
    // Without a callback on the channel nothing is latched, so a function registered later does
    // not see this completion.
    if (k.dma_callbacks[channel]) {
        k.dma_pending |= 1u << channel;
        k.irq_latched |= 1u << 3;
        kernel_service_pending();
    }
    kernel_leave();
}

// Holds the kernel lock until the exit, so other threads block in `kernel_enter`. Sections do not
// nest: a second enter returns 0, and the first exit ends the section.
int PS1_EnterCriticalSection(void) {
    if (kernel_owned()) return 0;
    kernel_enter();
    s_kernel.in_critical_section = true;
    return 1;
}

void PS1_ExitCriticalSection(void) {
    if (!kernel_owned() || !s_kernel.in_critical_section) return;
    // Must be cleared before the call below, which does nothing while the flag is set.
    s_kernel.in_critical_section = false;
    kernel_service_pending();
    kernel_leave();
}

// Leaves the posted work and the interrupt thread as they are.
void Ruze_KernelReset(void) {
    kernel_enter();
    KernelState& k = s_kernel;
    for (KernelEvent& e : k.events) {
        e.status = event_free;
        e.desc = e.spec = 0;
        e.mode = 0;
        e.handler = nullptr;
    }
    k.pending_len = 0;
    k.irq_mask = 1;
    k.irq_latched = k.irq_saved_mask = 0;
    for (RuzeCallback& cb : k.irq_callbacks) cb = nullptr;
    k.irq_callbacks[0] = VSyncDispatch;
    k.callbacks_running = false;
    for (RuzeVSyncCallback& cb : k.vsync_callbacks) cb = nullptr;
    for (RuzeCallback& cb : k.dma_callbacks) cb = nullptr;
    k.dma_pending = 0;
    k.rcnt2 = RootCounter2{};
    k.rcnt3 = RootCounter3{};
    k.set_counter = 0;
    for (int& flag : k.rcnt_auto_ack) flag = 1;
    kernel_leave();
}

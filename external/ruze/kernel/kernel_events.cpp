// The sixteen event slots. Status changes are atomic, so tests and waits need no lock.
#include "kernel_state.h"
#include "ruze/kernel.h"

namespace {

constexpr sdk_long kEventBase = static_cast<sdk_long>(0xF1000000u);

// A handle is the base plus the slot number, so 0xF1000003 is slot 3. Only the low 16 bits are
// looked at; 16 and above give nullptr.
KernelEvent* slot_of(sdk_long event) {
    const unsigned index = static_cast<std::uint32_t>(event) & 0xFFFFu;
    return index < kernel_event_count ? &kernel().events[index] : nullptr;
}

// One atomic step from delivered back to enabled, so a delivery satisfies just one test, even when
// two threads ask together.
bool consume(KernelEvent& e) {
    std::int32_t expected = event_delivered;
    return e.status.compare_exchange_strong(expected, event_enabled);
}

}  // namespace

// The callers hold the kernel lock. A mode 0x1000 event runs its handler here and stays enabled; a
// mode 0x2000 event becomes delivered. Further deliveries before it is consumed find it no longer
// enabled and merge into the first.
void kernel_match(std::uint32_t desc, std::uint32_t spec) {
    bool delivered = false;
    for (KernelEvent& e : kernel().events) {
        if (e.status.load() != event_enabled || e.desc != desc || e.spec != spec) continue;
        if (e.mode == 0x1000) {
            if (e.handler) e.handler();
        } else if (e.mode == 0x2000) {
            std::int32_t expected = event_enabled;
            delivered |= e.status.compare_exchange_strong(expected, event_delivered);
        }
    }
    if (delivered && kernel().event_waiters.load() != 0) Ruze_OsBellRing(kernel_events_bell());
}

sdk_long OpenEvent(sdk_ulong32 desc, sdk_long spec, sdk_long mode, RuzeEventHandler handler) {
    kernel_enter();
    sdk_long id = -1;
    for (int i = 0; i < kernel_event_count; ++i) {
        KernelEvent& e = kernel().events[i];
        if (e.status.load() != event_free) continue;
        e.desc = desc;
        e.spec = static_cast<std::uint32_t>(spec);
        e.mode = mode;
        e.handler = handler;
        // Set last: `TestEvent` and `WaitEvent` read the status without the lock, so the other
        // fields must be complete by then. The event ignores deliveries until `EnableEvent`.
        e.status.exchange(event_disabled);
        id = kEventBase + i;
        break;
    }
    kernel_leave();
    return id;
}

sdk_long CloseEvent(sdk_long event) {
    kernel_enter();
    KernelEvent* e = slot_of(event);
    if (e) e->status.exchange(event_free);
    kernel_leave();
    return e ? 1 : 0;
}

sdk_long EnableEvent(sdk_long event) {
    kernel_enter();
    KernelEvent* e = slot_of(event);
    // Enabling an event that is already delivered forgets that delivery. A free slot stays free,
    // though the call still returns 1.
    if (e && e->status.load() != event_free) e->status.exchange(event_enabled);
    kernel_leave();
    return e ? 1 : 0;
}

sdk_long DisableEvent(sdk_long event) {
    kernel_enter();
    KernelEvent* e = slot_of(event);
    if (e && e->status.load() != event_free) e->status.exchange(event_disabled);
    kernel_leave();
    return e ? 1 : 0;
}

sdk_long TestEvent(sdk_long event) {
    KernelEvent* e = slot_of(event);
    if (!e) return 0;
    // With no interrupt thread, this poll is what gets posted work done.
    if (kernel().irq_thread_state == -1) kernel_poll();
    return consume(*e) ? 1 : 0;
}

sdk_long WaitEvent(sdk_long event) {
    KernelEvent* e = slot_of(event);
    if (!e) return 0;
    if (consume(*e)) return 1;
    if (e->status.load() != event_enabled) return 0;
    KernelState& k = kernel();
    // A wait inside a critical section lets the section go while it waits.
    const bool was_critical = kernel_owned() && k.in_critical_section;
    // As long as the section lasts, this thread holds the lock and no other thread could deliver
    // the event.
    if (was_critical) PS1_ExitCriticalSection();
    // Counted before the status is checked again, because `kernel_match` rings the bell only when
    // it sees a waiter.
    k.event_waiters.fetch_add(1);
    sdk_long result = 0;
    for (;;) {
        if (consume(*e)) {
            result = 1;
            break;
        }
        // Closing or disabling the event from elsewhere ends the wait with 0.
        if (e->status.load() != event_enabled) break;
        if (k.irq_thread_state == -1) {
            kernel_poll();
            Ruze_OsBellWait(kernel_events_bell(), 1000);
        } else {
            Ruze_OsBellWait(kernel_events_bell(), 100000);
        }
    }
    k.event_waiters.fetch_sub(1);
    if (was_critical && !kernel_owned()) PS1_EnterCriticalSection();
    return result;
}

void DeliverEvent(sdk_ulong32 desc, sdk_ulong32 spec) {
    kernel_enter();
    // Matches at once, even in a critical section, whereas `Ruze_KernelRaise` queues the event
    // until the section ends.
    kernel_match(desc, spec);
    kernel_leave();
}

void UnDeliverEvent(sdk_ulong32 desc, sdk_ulong32 spec) {
    kernel_enter();
    for (KernelEvent& e : kernel().events) {
        // Only mode 0x2000 keeps a delivery that can be taken back; a handler has already run.
        if (e.desc != desc || e.spec != spec || e.mode != 0x2000) continue;
        std::int32_t expected = event_delivered;
        e.status.compare_exchange_strong(expected, event_enabled);
    }
    kernel_leave();
}

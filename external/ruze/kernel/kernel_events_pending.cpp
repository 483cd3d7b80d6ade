// Placeholder of the kernel's event slots, critical sections and callback tables until the kernel
// is built: single-threaded, delivered at once, no interrupt thread.
#include "libapi.h"
#include "libetc.h"
#include "ruze/pending.h"

namespace {
struct Slot {
    int status;
    sdk_ulong32 desc;
    sdk_ulong32 spec;
    sdk_long mode;
    RuzeEventHandler handler;
};
Slot g_slots[16];

Slot* slot_of(sdk_long event) {
    const unsigned index = static_cast<unsigned>(event) & 0xFFFF;
    return index < 16 ? &g_slots[index] : nullptr;
}
}  // namespace

sdk_long OpenEvent(sdk_ulong32 desc, sdk_long spec, sdk_long mode, RuzeEventHandler handler) {
    Ruze_NotBuilt("kernel events");
    for (int i = 0; i < 16; ++i) {
        if (g_slots[i].status != 0) continue;
        g_slots[i] = Slot{0x1000, desc, static_cast<sdk_ulong32>(spec), mode, handler};
        return static_cast<sdk_long>(0xF1000000u + static_cast<unsigned>(i));
    }
    return -1;
}

sdk_long CloseEvent(sdk_long event) {
    Slot* s = slot_of(event);
    if (!s) return 0;
    s->status = 0;
    return 1;
}

sdk_long EnableEvent(sdk_long event) {
    Slot* s = slot_of(event);
    if (!s) return 0;
    if (s->status != 0) s->status = 0x2000;
    return 1;
}

sdk_long DisableEvent(sdk_long event) {
    Slot* s = slot_of(event);
    if (!s) return 0;
    if (s->status != 0) s->status = 0x1000;
    return 1;
}

sdk_long TestEvent(sdk_long event) {
    Slot* s = slot_of(event);
    if (!s || s->status != 0x4000) return 0;
    s->status = 0x2000;
    return 1;
}

sdk_long WaitEvent(sdk_long event) {
    // Nothing delivers from another thread yet, so an undelivered event never arrives.
    return TestEvent(event);
}

void DeliverEvent(sdk_ulong32 desc, sdk_ulong32 spec) {
    for (Slot& s : g_slots) {
        if (s.status != 0x2000 || s.desc != desc || s.spec != spec) continue;
        if (s.mode == 0x1000) {
            if (s.handler) s.handler();
        } else if (s.mode == 0x2000) {
            s.status = 0x4000;
        }
    }
}

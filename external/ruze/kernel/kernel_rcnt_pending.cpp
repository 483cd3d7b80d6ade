// Placeholder of root counters 2 and 3 until the kernel is built. Both are clocked by audio output
// samples: counter 2 runs in system-clock units (768 per 44,100 Hz sample, or an eighth of that),
// counter 3 raises its handler 60 times per second of audio.
#include "libapi.h"
#include "libetc.h"
#include "ruze/rcnt.h"

namespace {
struct Counter2 {
    std::uint32_t count;
    std::uint32_t period;
    std::uint32_t ticks_per_sample;
    bool configured, irq_enabled, irq_mode, irq_pending, delivering;
    RuzeCallback handler;
};
struct Counter3 {
    std::uint32_t rate_hz;
    std::uint32_t accum;
    RuzeCallback handler;
};
// Not guarded by a lock here: SetRCnt, StartRCnt and the others store into the same fields that
// Ruze_RcntAdd reads and changes.
Counter2 g_rcnt2;
Counter3 g_rcnt3;
// The counter chosen by the last SetRCnt, or by StopRCnt for counter 2. InterruptCallback hands
// its function to that counter and then goes back to 0, meaning none chosen.
int g_set_counter = 0;
}  // namespace

sdk_long SetRCnt(sdk_ulong32 counter, unsigned short target, sdk_long mode) {
    switch (counter & 0xFFFF) {
    case 2:
        // Sixteen bits cannot hold 65,536, so 0 asks for the full range. This also keeps the
        // modulo in Ruze_RcntAdd from dividing by zero.
        g_rcnt2.period = target ? target : 0x10000;
        g_rcnt2.ticks_per_sample = (mode & 1) ? 768 : 96;
        g_rcnt2.configured = true;
        g_rcnt2.irq_mode = (mode & 0x1000) != 0;
        g_rcnt2.count = 0;
        g_set_counter = 2;
        return 1;
    case 3:
        g_rcnt3.rate_hz = 60;
        g_rcnt3.accum = 0;
        g_set_counter = 3;
        return 1;
    default: return 0;
    }
}

sdk_long GetRCnt(sdk_ulong32 counter) { return (counter & 0xFFFF) == 2 ? static_cast<sdk_long>(g_rcnt2.count) : 0; }

sdk_long StartRCnt(sdk_ulong32 counter) {
    if ((counter & 0xFFFF) != 2) return 0;
    g_rcnt2.irq_enabled = true;
    return 1;
}

sdk_long StopRCnt(sdk_ulong32 counter) {
    if ((counter & 0xFFFF) != 2) return 0;
    // Only delivery stops. The count keeps running, and a period that ends meanwhile stays latched
    // in irq_pending until StartRCnt allows it through.
    g_rcnt2.irq_enabled = false;
    g_set_counter = 2;
    return 1;
}

sdk_long ResetRCnt(sdk_ulong32 counter) {
    if ((counter & 0xFFFF) == 2) g_rcnt2.count = 0;
    else if ((counter & 0xFFFF) == 3) g_rcnt3.accum = 0;
    else return 0;
    return 1;
}

RuzeCallback InterruptCallback(int, RuzeCallback function) {
    RuzeCallback previous = nullptr;
    if (g_set_counter == 3) {
        previous = g_rcnt3.handler;
        if (!function) return previous;
        g_rcnt3.handler = function;
    } else if (g_set_counter == 2) {
        previous = g_rcnt2.handler;
        g_rcnt2.handler = function;
    } else {
        return nullptr;
    }
    g_set_counter = 0;
    return previous;
}

void Ruze_RcntAdd(int samples) {
    if (samples < 1) return;
    for (int i = 0; i < samples && g_rcnt2.configured; ++i) {
        g_rcnt2.count += g_rcnt2.ticks_per_sample;
        if (g_rcnt2.count >= g_rcnt2.period) {
            // Keeping the remainder preserves the average rate: with period 1,000 and 768 units
            // per sample, the second sample reaches 1,536 and leaves 536. Several periods within
            // one sample still latch a single interrupt.
            g_rcnt2.count %= g_rcnt2.period;
            if (g_rcnt2.irq_mode) g_rcnt2.irq_pending = true;
        }
        if (g_rcnt2.irq_pending && g_rcnt2.irq_enabled && g_rcnt2.handler && !g_rcnt2.delivering) {
            // Cleared before the call so that a period ending inside the handler can latch again;
            // `delivering` keeps a nested Ruze_RcntAdd from re-entering the handler.
            g_rcnt2.irq_pending = false;
            g_rcnt2.delivering = true;
            g_rcnt2.handler();
            g_rcnt2.delivering = false;
        }
    }
    // Without a handler no samples are accumulated, so attaching one later does not release a
    // burst of overdue calls.
    if (g_rcnt3.rate_hz > 0 && g_rcnt3.handler) {
        // Counting in samples times rate avoids fractions: 800 samples add 48,000, which raises
        // the handler once and carries 3,900 over.
        g_rcnt3.accum += static_cast<std::uint32_t>(samples) * g_rcnt3.rate_hz;
        while (g_rcnt3.accum >= 44100) {
            g_rcnt3.handler();
            g_rcnt3.accum -= 44100;
        }
    }
}

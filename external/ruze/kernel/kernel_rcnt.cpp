// Root counters 2 (the sound driver's tick) and 3 (the vertical-blank counter), both clocked by
// audio output samples. They take no kernel lock: the game thread only stores settings, and the
// audio thread advances them under the audio lock.
#include "kernel_state.h"
#include "libetc.h"
#include "ruze/rcnt.h"

namespace {
// Only the low 16 bits choose the counter: 0xF2000002 is counter 2.
int counter_of(sdk_ulong32 counter) { return static_cast<int>(counter & 0xFFFFu); }
constexpr std::uint32_t kSampleRate = 44100;
}  // namespace

sdk_long SetRCnt(sdk_ulong32 counter, unsigned short target, sdk_long mode) {
    KernelState& k = kernel();
    switch (counter_of(counter)) {
    case 2:
        // A target of 0 stands for the full 16-bit range, 65,536 units.
        k.rcnt2.period = target ? target : 0x10000u;
        // System-clock units per 44,100 Hz sample: 33,868,800 / 44,100, or an eighth of it.
        k.rcnt2.ticks_per_sample = (mode & 1) ? 768 : 96;
        k.rcnt2.configured = true;
        k.rcnt2.irq_mode = (mode & 0x1000) != 0;
        k.rcnt2.count = 0;
        // Remembers which counter the next `InterruptCallback` call binds.
        k.set_counter = 2;
        return 1;
    case 3:
        k.rcnt3.rate_hz = GetVideoMode() == 1 ? 50 : 60;
        k.rcnt3.accum = 0;
        k.set_counter = 3;
        return 1;
    default:
        return 0;
    }
}

sdk_long GetRCnt(sdk_ulong32 counter) {
    return counter_of(counter) == 2 ? static_cast<sdk_long>(kernel().rcnt2.count) : 0;
}

sdk_long StartRCnt(sdk_ulong32 counter) {
    if (counter_of(counter) != 2) return 0;
    // Gates delivery only; a configured counter counts even while stopped. An overflow in that
    // time stays pending and fires with the first sample after the start.
    kernel().rcnt2.irq_enabled = true;
    return 1;
}

sdk_long StopRCnt(sdk_ulong32 counter) {
    if (counter_of(counter) != 2) return 0;
    kernel().rcnt2.irq_enabled = false;
    // Lets a handler be replaced after a stop without configuring the counter again.
    kernel().set_counter = 2;
    return 1;
}

sdk_long ResetRCnt(sdk_ulong32 counter) {
    switch (counter_of(counter)) {
    case 2: kernel().rcnt2.count = 0; return 1;
    case 3: kernel().rcnt3.accum = 0; return 1;
    default: return 0;
    }
}

sdk_long ChangeClearRCnt(sdk_ulong32 counter, sdk_long flag) {
    const int c = counter_of(counter);
    if (c > 3) return 0;
    const sdk_long previous = kernel().rcnt_auto_ack[c];
    kernel().rcnt_auto_ack[c] = static_cast<int>(flag);
    return previous;
}

// The line number is ignored: the call binds the counter configured last.
RuzeCallback InterruptCallback(int, RuzeCallback function) {
    KernelState& k = kernel();
    RuzeCallback previous = nullptr;
    if (k.set_counter == 3) {
        previous = k.rcnt3.handler;
        // For counter 3, nullptr only reads the handler and leaves the binding open; for counter 2
        // it removes the handler.
        if (function) {
            k.rcnt3.handler = function;
            k.set_counter = 0;
        }
    } else if (k.set_counter == 2) {
        previous = k.rcnt2.handler;
        k.rcnt2.handler = function;
        k.set_counter = 0;
    }
    return previous;
}

void Ruze_RcntAdd(int samples) {
    if (samples < 1) return;
    KernelState& k = kernel();
    RootCounter2& c2 = k.rcnt2;
    for (int i = 0; i < samples && c2.configured; ++i) {
        c2.count += c2.ticks_per_sample;
        if (c2.count >= c2.period) {
            // The remainder carries over, so the rate does not drift: with period 1000 and 768
            // units per sample, the second sample reaches 1536, fires and leaves 536. A period
            // shorter than one step still gives one interrupt per sample.
            c2.count %= c2.period;
            if (c2.irq_mode) c2.irq_pending = true;
        }
        // `delivering` keeps the handler from being entered again if it advances the counters
        // itself.
        if (c2.irq_pending && c2.irq_enabled && c2.handler && !c2.delivering) {
            c2.irq_pending = false;
            c2.delivering = true;
            c2.handler();
            c2.delivering = false;
        }
    }
    RootCounter3& c3 = k.rcnt3;
    if (c3.rate_hz > 0 && c3.handler) {
        // Adds the rate once per sample and fires at each 44,100: at 60 Hz that is every 735
        // samples, at 50 Hz every 882. A large batch calls the handler several times, and the rest
        // waits for the next batch.
        c3.accum += static_cast<std::uint32_t>(samples) * c3.rate_hz;
        while (c3.accum >= kSampleRate) {
            c3.handler();
            c3.accum -= kSampleRate;
        }
    }
}

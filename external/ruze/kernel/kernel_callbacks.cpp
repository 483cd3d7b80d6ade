// Interrupt lines and their callbacks: the VSync slots, DMA completions, the interrupt mask and
// stopping, restarting and resetting the callbacks.
#include <cstdint>

#include "kernel_state.h"
#include "ruze/kernel.h"

namespace {

bool any_dma_callback(const KernelState& k) {
    for (RuzeCallback cb : k.dma_callbacks)
        if (cb) return true;
    return k.irq_callbacks[3] != nullptr;
}

}  // namespace

void VSyncDispatch(void) {
    for (RuzeVSyncCallback cb : kernel().vsync_callbacks)
        if (cb) cb();
}

RuzeVSyncCallback VSyncCallbacks(int slot, RuzeVSyncCallback callback) {
    if (slot < 0 || slot > 7) return nullptr;
    kernel_enter();
    const RuzeVSyncCallback previous = kernel().vsync_callbacks[slot];
    kernel().vsync_callbacks[slot] = callback;
    kernel_leave();
    return previous;
}

// The console narrows the previous function to a 32-bit word; a host pointer would not survive
// that, so the whole pointer comes back.
RuzeVSyncCallback VSyncCallback(RuzeVSyncCallback callback) { return VSyncCallbacks(4, callback); }

RuzeCallback DMACallback(int channel, RuzeCallback function) {
    if (channel < 0 || channel > 6) return nullptr;
    kernel_enter();
    KernelState& k = kernel();
    const RuzeCallback previous = k.dma_callbacks[channel];
    k.dma_callbacks[channel] = function;
    if (!function) {
        k.dma_pending &= ~(1u << channel);
        if (!k.dma_pending) k.irq_latched &= ~(1u << 3);
    }
    std::uint32_t& mask = k.callbacks_running ? k.irq_saved_mask : k.irq_mask;
    if (any_dma_callback(k))
        mask |= 1u << 3;
    else
        mask &= ~(1u << 3);
    kernel_service_pending();
    kernel_leave();
    return previous;
}

sdk_long SetIntrMask(sdk_long mask) {
    kernel_enter();
    const sdk_long previous = static_cast<sdk_long>(kernel().irq_mask);
    kernel().irq_mask = static_cast<std::uint32_t>(mask) & 0x7FFu;
    kernel_service_pending();
    kernel_leave();
    return previous;
}

sdk_long GetIntrMask(void) { return static_cast<sdk_long>(kernel().irq_mask); }

int CheckCallback(void) { return kernel_owned() && kernel().in_interrupt ? 1 : 0; }

int StopCallback(void) {
    kernel_enter();
    KernelState& k = kernel();
    int acted = 0;
    if (!k.callbacks_running) {
        k.irq_saved_mask = k.irq_mask;
        k.irq_mask = k.irq_latched = k.dma_pending = 0;
        k.callbacks_running = true;
        acted = 1;
    }
    kernel_leave();
    return acted;
}

int RestartCallback(void) {
    kernel_enter();
    KernelState& k = kernel();
    int acted = 0;
    if (k.callbacks_running) {
        k.irq_mask = k.irq_saved_mask;
        k.callbacks_running = false;
        kernel_service_pending();
        acted = 1;
    }
    kernel_leave();
    return acted;
}

// Only after StopCallback: at start-up the state already is the reset state, so the several
// libraries that call this while starting keep each other's callbacks.
int ResetCallback(void) {
    kernel_enter();
    KernelState& k = kernel();
    int acted = 0;
    if (k.callbacks_running) {
        for (RuzeCallback& cb : k.irq_callbacks) cb = nullptr;
        for (RuzeVSyncCallback& cb : k.vsync_callbacks) cb = nullptr;
        for (RuzeCallback& cb : k.dma_callbacks) cb = nullptr;
        k.dma_pending = 0;
        k.irq_callbacks[0] = VSyncDispatch;
        k.irq_mask = 1;
        k.irq_latched = 0;
        k.callbacks_running = false;
        acted = 1;
    }
    kernel_leave();
    return acted;
}

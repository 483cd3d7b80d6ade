#pragma once
// Kernel emulation entry points used by the other SDK units.
#include <cstdint>

/// Queues the event (desc, spec) and services pending work.
void Ruze_KernelRaise(std::uint32_t desc, std::uint32_t spec);
/// Queues `work` for the kernel's interrupt thread (never runs it on the caller's audio thread).
void Ruze_KernelPost(void (*work)(void));
/// Signals the end of a transfer on DMA channel 0 to 6 to that channel's callback.
void Ruze_KernelDmaComplete(int channel);
/// Enters the kernel's critical section: 1 entered, 0 when the caller already holds it.
int PS1_EnterCriticalSection(void);
/// Leaves the kernel's critical section.
void PS1_ExitCriticalSection(void);

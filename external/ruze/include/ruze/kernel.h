#pragma once
// Kernel emulation entry points used by the other SDK units.
#include <cstdint>

/// Queues the event (desc, spec) and services pending work.
void Ruze_KernelRaise(std::uint32_t desc, std::uint32_t spec);
/// Queues `work` for the kernel's interrupt thread "ruze_irq", started on the first post (the
/// work never runs on the posting thread, which may be the audio thread).
void Ruze_KernelPost(void (*work)(void));
/// Signals the end of a transfer on DMA channel 0 to 6 to that channel's callback.
void Ruze_KernelDmaComplete(int channel);
/// The vertical-blank line: root counter 3 and vertical-blank events, then line 0's callback.
void Ruze_KernelVBlank(void);
/// Runs overdue timer work when the interrupt thread was ever started.
void Ruze_KernelPoll(void);
/// Enters the kernel's critical section: 1 entered, 0 when the caller already holds it.
int PS1_EnterCriticalSection(void);
/// Leaves the kernel's critical section and services what waited.
void PS1_ExitCriticalSection(void);
/// Empties every slot, queue, callback and counter (tests); the locks and thread stay.
void Ruze_KernelReset(void);

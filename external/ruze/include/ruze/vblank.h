#pragma once

using RuzeVSyncCb = void (*)(void);

/// One vertical blank's delivery: the VSync hook, the pad frames copied into the registered
/// buffers, then the kernel's vertical-blank line with its events and callbacks.
void Ruze_DeliverVBlank(void);
/// Replaces the VSync hook; returns the previous one.
RuzeVSyncCb Ruze_SetVSyncCb(RuzeVSyncCb hook);

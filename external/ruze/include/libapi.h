#pragma once
// Kernel services (SDK names): events, critical sections and root counters.
#include "ruze/types.h"

using RuzeEventHandler = sdk_long (*)(void);

/// The BIOS's memory-card directory entry as the game sees it (40 bytes on the console; the native
/// record holds a host pointer in `next`, so it is 48 bytes).
struct DIRENTRY {
    char name[20];
    sdk_long attr;
    sdk_long size;
    DIRENTRY* next;
    sdk_long head;
    char system[4];
};
static_assert(sizeof(DIRENTRY) == 48, "native DIRENTRY");

/// Opens an event slot; returns its identifier or -1 when every slot is taken.
sdk_long OpenEvent(sdk_ulong32 desc, sdk_long spec, sdk_long mode, RuzeEventHandler handler);
/// Closes an event slot; 1, or 0 for a bad identifier.
sdk_long CloseEvent(sdk_long event);
/// Enables an open event slot; 1, or 0 for a bad identifier.
sdk_long EnableEvent(sdk_long event);
/// Disables an open event slot; 1, or 0 for a bad identifier.
sdk_long DisableEvent(sdk_long event);
/// 1 (and consumes it) when the event was delivered, else 0.
sdk_long TestEvent(sdk_long event);
/// Waits until the event is delivered; 0 when it is not enabled.
sdk_long WaitEvent(sdk_long event);
/// Delivers (class, cause) to every matching enabled slot at once.
void DeliverEvent(sdk_ulong32 desc, sdk_ulong32 spec);
/// Returns delivered, unconsumed no-handler slots of (class, cause) to enabled.
void UnDeliverEvent(sdk_ulong32 desc, sdk_ulong32 spec);
/// Enters a critical section; 1 entered, 0 when already inside.
int PS1_EnterCriticalSection(void);
/// Leaves the critical section.
void PS1_ExitCriticalSection(void);

/// Configures root counter 2 or 3; 1, or 0 for another counter.
sdk_long SetRCnt(sdk_ulong32 counter, unsigned short target, sdk_long mode);
/// Current count of root counter 2 (0 for the others).
sdk_long GetRCnt(sdk_ulong32 counter);
/// Enables root counter 2's interrupt; 1 for counter 2, else 0.
sdk_long StartRCnt(sdk_ulong32 counter);
/// Disables root counter 2's interrupt; 1 for counter 2, else 0.
sdk_long StopRCnt(sdk_ulong32 counter);
/// Zeroes root counter 2 or 3; 1, else 0.
sdk_long ResetRCnt(sdk_ulong32 counter);
/// Stores counter 0-3's auto-acknowledge flag; returns the previous one (0 above 3).
sdk_long ChangeClearRCnt(sdk_ulong32 counter, sdk_long flag);

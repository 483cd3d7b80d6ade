#pragma once

/// True while the legacy replay profile is active (a pending switch applies when no timing
/// operation runs).
bool Ruze_LegacyVSyncReplayProfileActive(void);
/// Requests the legacy replay profile on or off; -1 when asked on without the audio's virtual
/// clock.
int Ruze_SetLegacyVSyncReplayProfile(int on);
/// Brackets a timing operation, so that a profile never changes in the middle of one; Begin
/// returns 1 when the legacy profile is active.
int Ruze_VSyncReplayOwnerBegin(void);
void Ruze_VSyncReplayOwnerEnd(void);
void Ruze_VSyncReplayOwnerAbort(void);
/// Puts VSync's state back to its start (tests).
void Ruze_VSyncReset(void);
/// Forgets what VSync measured on the video clock (where the last blocking wait returned) and
/// any timing operation left open; the clock calls it when it is reset.
void Ruze_VSyncClockReset(void);

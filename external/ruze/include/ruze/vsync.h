#pragma once

/// True while a legacy replay profile paces the game's menu waits.
bool Ruze_LegacyVSyncReplayProfileActive(void);
/// Switches the legacy replay profile on or off; 0, or -1 when refused.
int Ruze_SetLegacyVSyncReplayProfile(int on);

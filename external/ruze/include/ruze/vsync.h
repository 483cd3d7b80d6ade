#pragma once

/// True while a legacy replay profile paces the game's menu waits.
bool Ruze_LegacyVSyncReplayProfileActive(void);

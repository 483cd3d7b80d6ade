#pragma once
// What the remastered edition's sound effects hear of the game's effect calls.

/// The effect data block of an effect about to be played from caller data.
void sov_remaster_effects_data(const void* data);
/// Effects were stopped (by id or tag mask, or all released).
void sov_remaster_effects_stopped(void);

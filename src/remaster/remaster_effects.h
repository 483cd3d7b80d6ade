#pragma once
// What the remastered edition's sound effects hear of the game: its effect calls and the files it
// reads from the disc.
#include <cstddef>

/// The effect data block of an effect about to be played from caller data.
void sov_remaster_effects_data(const void* data);
/// Effects were stopped (by id or tag mask, or all released).
void sov_remaster_effects_stopped(void);
/// A file the game read from the disc (name below the disc root); notes effect banks and the
/// effect files whose blocks are matched later.
void sov_remaster_effects_file(const char* disc_name, const void* data, std::size_t size);

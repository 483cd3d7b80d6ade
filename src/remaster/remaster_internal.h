#pragma once
// What the edition's modules share among themselves: the hooks that discovery installs, the
// services it starts, and the resets tests use.
#include <cstddef>
#include <cstdint>

#include "remaster/remaster_text.h"

/// Forgets the edition and restores the initial switches and text language.
void sov_remaster_reset_state(void);
/// As sov_remaster_reset_state, and lets the next sov_native_remaster_initialize search again.
void sov_remaster_reset(void);

/// The disc layer's replacement hook: a room's map (and the other replaced resources) in place of
/// the disc's; returns the resulting size.
std::int32_t sov_remaster_replace_map(std::uint16_t resource, void* destination, std::int32_t size, std::size_t room);
/// GPU commands 20 to 23: one HD background cell as a 16 x 16 sprite; consumes 3 words.
int sov_remaster_draw_sprite(const std::uint64_t* words, int available, void* userdata);
/// GPU commands 24 to 27: one HD background cell as a four-point polygon; consumes 9 words.
int sov_remaster_draw_quad(const std::uint64_t* words, int available, void* userdata);
/// Registers the HD picture commands 28 to 31.
void sov_remaster_ui_initialize(void);
/// Starts the loader of the edition's music.
void sov_remaster_music_start(void);
/// Starts the mixer of the edition's sound effects.
void sov_remaster_effects_start(void);
/// The rebuilt copy of a text table or archive in `language`, or nullptr when none can be made.
const void* sov_remaster_text_table(SovRemasterTextTable table, const void* source, int language);

/// Closes the revised text's container and font and empties its glyph caches.
void sov_remaster_text_reset(void);
/// Empties the glyph caches and releases the edition font.
void sov_remaster_text_glyphs_reset(void);

#pragma once
// What the revised-text glyph files share: the built glyphs by family, and their resets.
#include <cstdint>

namespace remaster_text {

/// Composed letter `index` (0 to 61), built on first use from the game font, with its advance;
/// nullptr while its base letter's game glyph is still empty.
const std::uint16_t* composed_letter(int index, int* width);
/// Wide glyph `index` when built, with its advance; else nullptr.
const std::uint16_t* wide_glyph(int index, int* width);
/// Forgets the composed letters.
void reset_letters();
/// Forgets the wide glyphs and releases the edition font.
void reset_wide();

}  // namespace remaster_text

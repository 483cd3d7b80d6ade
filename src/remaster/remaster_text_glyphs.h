#pragma once
// The remastered edition's revised-text glyphs as the game's text engine asks for them: the 62
// composed Latin letters (two-byte codes 0x100-0x13D), drawn on the game font's own letters, and
// wide glyphs (codes 4096 and up) reduced from the language's edition font on first use. A glyph
// is 12 rows of 16 pixels, bit 15 leftmost; built glyphs are kept for the whole run.
#include <cstdint>

/// Non-zero while the revised text is in use.
int sov_native_text_in_use(void);
/// 12 rows of 16-bit masks for an extended code (4096 and up) or a two-byte code (0x100-0x13D), or nullptr.
const std::uint16_t* sov_native_text_glyph(int code);
/// The advance width of that glyph, 0 when there is none.
int sov_native_text_glyph_width(int code);
/// Break flags of an extended glyph: bit 0 break before, bit 1 break after.
int sov_native_text_breaks(int code);

/// The wide glyph code of `c` in the text language's edition font, built on first use; -1 when
/// the language has no font, the font is unreadable, lacks `c`, or the cache is full.
int remaster_text_wide_code(std::uint32_t c);
/// The character of wide glyph `index` (code - 4096), 0 when none is built there.
std::uint32_t remaster_text_wide_char(int index);
/// The composed letter (0 to 61) standing for `c`, or -1.
int remaster_text_letter_index(std::uint32_t c);
/// The character of composed letter `index`, 0 outside 0 to 61.
std::uint32_t remaster_text_letter_code(int index);
/// Break flags of a character: bit 0 a line may break before it, bit 1 after it.
int remaster_text_char_breaks(std::uint32_t c);
/// Releases the edition font and forgets which language it was for.
void remaster_text_close_font(void);

#pragma once
// The remastered edition's revised-text glyphs as the game's text engine asks for them.
#include <cstdint>

/// Non-zero while the revised text is in use.
int sov_native_text_in_use(void);
/// 12 rows of 16-bit masks for an extended code (4096 and up) or a two-byte code (0x100-0x13D), or nullptr.
const std::uint16_t* sov_native_text_glyph(int code);
/// The advance width of that glyph, 0 when there is none.
int sov_native_text_glyph_width(int code);
/// Break flags of an extended glyph: bit 0 break before, bit 1 break after.
int sov_native_text_breaks(int code);

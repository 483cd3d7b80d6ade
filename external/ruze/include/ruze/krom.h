#pragma once
// The BIOS kanji ROM: 16 x 15 Shift-JIS glyphs of 30 bytes (15 rows of 2 bytes, bit 7 leftmost).
// The program carries its own font in two built-in banks; a ROM image of the user's own replaces them.
#include <cstddef>
#include <cstdint>

#include "ruze/types.h"

constexpr std::size_t RUZE_KROM_GLYPH_SIZE = 30;
constexpr std::size_t RUZE_KROM_GLYPHS = 3489;
constexpr std::size_t RUZE_KROM_SIZE = RUZE_KROM_GLYPHS * RUZE_KROM_GLYPH_SIZE;  // 104,670
constexpr std::size_t RUZE_KROM_BANK1_SIZE = 15718;   // symbols, digits, Latin, kana, Greek, Cyrillic
constexpr std::size_t RUZE_KROM_BANK2_SIZE = 88948;   // level-1 kanji
constexpr std::size_t RUZE_KROM_BANK2_OFFSET = 524 * RUZE_KROM_GLYPH_SIZE;
constexpr std::size_t RUZE_KROM_BANKS_SIZE = RUZE_KROM_BANK1_SIZE + RUZE_KROM_BANK2_SIZE;  // 104,666
constexpr u_long RUZE_KROM_NONE = ~static_cast<u_long>(0);

/// The glyph store in use: bank 1 at its start, bank 2 from glyph 524 on.
const std::uint8_t* Ruze_KromFont(void);
/// Replaces the built-in banks with a ROM image: the whole 104,670-byte store, or the two banks back
/// to back (104,666 bytes). 0, or -1 for any other size (the store in use is left as it was).
int Ruze_KromLoad(const void* data, std::size_t size);
/// Reads a ROM image file and loads it as `Ruze_KromLoad` does; 0 or -1.
int Ruze_KromLoadFile(const char* path);
/// Goes back to the built-in banks (tests).
void Ruze_KromReset(void);

/// Glyph index of a Shift-JIS code within its bank by the BIOS's index table; 0 outside 0x8140-0x9872.
int Krom2Offset(unsigned int c);
/// Address of the glyph of a Shift-JIS code, counted over the BIOS's non-kanji ranges and the level-1
/// kanji rows; RUZE_KROM_NONE for codes outside both.
u_long Krom2RawAdd(unsigned int code);
/// Address of the glyph by the index table when it lies wholly inside its bank, else RUZE_KROM_NONE.
u_long sov_native_card_krom(unsigned int code);
/// The same look-up without the bank-size check (codes 0x8140-0x84BE and 0x889F-0x9872).
u_long sov_native_openbios_krom(unsigned int c);

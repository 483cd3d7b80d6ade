#pragma once
// The Japanese demo disc: the same files under the Japanese disc's resident name, its images laid
// out by the Japanese edition's tables (the writer is built against them), and texts in Shift-JIS.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace demo_japanese {

/// The text in Shift-JIS, as the Japanese disc holds its texts; empty when a character has no
/// Shift-JIS code (or `utf8` is not UTF-8).
std::string to_shift_jis(std::string_view utf8);

/// The characters of a Shift-JIS text in order: a two-byte character as its code (lead byte
/// high), a single-byte one as that byte. A lead byte without its second byte is left out.
std::vector<std::uint16_t> shift_jis_characters(std::string_view sjis);

/// The 12 rows of a field-font glyph (bit 15 the leftmost pixel, at most 11 columns, so that the
/// 12-pixel advance leaves a gap) drawn from the kanji ROM's 16 x 15 glyph of a two-byte Shift-JIS
/// character; blank rows when the ROM has no glyph for it.
std::array<std::uint16_t, 12> kanji_rom_glyph(std::uint16_t sjis);

/// Moves the resident image written under the other edition's name to `resident_name`; false when
/// there is no resident image to move.
bool name_resident(const std::filesystem::path& disc_root, const char* resident_name);

}  // namespace demo_japanese

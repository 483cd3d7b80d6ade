/*
 * Prepares Japanese text, glyphs and the resident program's file name for the demo disc. Text goes
 * from UTF-8 to Shift-JIS bytes, then to character codes, and each code can be turned into a small
 * bitmap shrunk from the kanji ROM. Failures come back as empty strings, blank glyphs or false.
 */
#include "demo_japanese.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "ruze/krom.h"

namespace demo_japanese {

namespace {

constexpr const char* kResidentNames[] = {"SLUS_047.29", "SLPS_039.58"};

constexpr int k_rom_columns = 16;
constexpr int k_rom_rows = 15;
constexpr int k_glyph_columns = 11;
constexpr int k_glyph_rows = 12;

// Bytes 0xA1 to 0xDF fall between the two ranges because they are single-byte half-width katakana.
bool lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::string to_shift_jis(std::string_view utf8) {
    iconv_t convert = iconv_open("SHIFT_JIS", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(utf8);
    // A Shift-JIS character takes at most two bytes and a UTF-8 one at least one, so twice the
    // input is enough.
    std::vector<char> out(in.size() * 2 + 1);
    char* from = in.data();
    std::size_t from_left = in.size();
    char* to = out.data();
    std::size_t to_left = out.size();
    const std::size_t converted = iconv(convert, &from, &from_left, &to, &to_left);
    iconv_close(convert);
    // Invalid or unconvertible input drops the whole result, including any part already converted.
    if (converted == static_cast<std::size_t>(-1)) return {};
    return std::string(out.data(), out.size() - to_left);
}

std::vector<std::uint16_t> shift_jis_characters(std::string_view sjis) {
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        if (!lead_byte(b)) {
            out.push_back(b);
            continue;
        }
        // A lead byte with nothing after it is dropped. A full pair such as 0x82 0xA0 becomes
        // 0x82A0.
        if (i + 1 >= sjis.size()) break;
        out.push_back(static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(sjis[++i])));
    }
    return out;
}

std::array<std::uint16_t, 12> kanji_rom_glyph(std::uint16_t sjis) {
    std::array<std::uint16_t, k_glyph_rows> rows{};
    const u_long address = Krom2RawAdd(sjis);
    if (address == RUZE_KROM_NONE) return rows;
    const auto* rom = reinterpret_cast<const std::uint8_t*>(address);
    // Each glyph pixel takes the ROM pixels it covers, so that no stroke of the 16 x 15 glyph is
    // lost in the 11 x 12 one.
    for (int r = 0; r < k_glyph_rows; ++r)
        for (int c = 0; c < k_glyph_columns; ++c) {
            // The integer bounds share out the ROM pixels without gaps or overlap: row 0 takes ROM
            // row 0, row 3 takes 3 and 4, and column 2 takes 2 and 3. Bit 15 is the leftmost
            // column.
            bool ink = false;
            for (int y = r * k_rom_rows / k_glyph_rows; y < (r + 1) * k_rom_rows / k_glyph_rows; ++y)
                for (int x = c * k_rom_columns / k_glyph_columns; x < (c + 1) * k_rom_columns / k_glyph_columns; ++x)
                    ink = ink || (rom[2 * y + x / 8] >> (7 - x % 8) & 1) != 0;
            std::uint16_t& row = rows[static_cast<std::size_t>(r)];
            if (ink) row = static_cast<std::uint16_t>(row | 0x8000u >> c);
        }
    return rows;
}

bool name_resident(const std::filesystem::path& disc_root, const char* resident_name) {
    std::error_code error;
    for (const char* name : kResidentNames) {
        if (std::string_view(name) == resident_name) continue;
        const std::filesystem::path from = disc_root / name;
        if (!std::filesystem::is_regular_file(from, error)) continue;
        // A file already under the wanted name is replaced by the rename.
        std::filesystem::rename(from, disc_root / resident_name, error);
        return !error;
    }
    // Reached when no other listed name exists, so success means the file already has the wanted
    // one.
    return std::filesystem::is_regular_file(disc_root / resident_name, error);
}

}  // namespace demo_japanese

#pragma once
// HD text: UTF-8 strings and game-encoded texts rendered as HD line pictures of the edition's fonts,
// measured back into PlayStation pixels (4.5 HD pixels to one) and placed through the atlas.
#include <cstddef>
#include <cstdint>

struct SovRemasterLine {
    char file[64];    // font file the picture is drawn with
    char label[320];  // line-picture label
    int hd_w, hd_h;   // picture size in HD pixels
    int w, h;         // the same in PlayStation pixels
    int ascent;       // baseline below the picture's top, always 9
};

/// The font file of text language 1-8 (others: the Latin one).
void sov_remaster_font_file(int language, char* out, std::size_t room);
/// Writes code point c as UTF-8 (up to 4 bytes, no terminator); the bytes written, 0 above U+10FFFF.
int sov_remaster_utf8_encode(std::uint32_t c, char* out);
/// The character of one plain game byte; 0 when it has none.
std::uint32_t sov_remaster_game_char(unsigned b);
/// Fills `line` with the line picture of `utf8` in the font of `language` (1-8); 0, or -1.
int sov_remaster_line(int language, const char* utf8, unsigned fill, unsigned shadow, SovRemasterLine* line);
/// Draws game-encoded `text` at x (align 0 left, 1 right, 2 centre) over `baseline` in place of the
/// 4-word primitive at `code` (null: measure only); 1 when placed, 0 when the game must draw it.
int sov_remaster_text_place(std::uint32_t* code, const char* text, unsigned fill, unsigned shadow, int palette_y,
                            int x, int baseline, int align, int* left, int* width);

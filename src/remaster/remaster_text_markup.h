#pragma once
// The edition's revised text: one PSB container of UTF-8 strings per language, and the converter
// from the edition's markup to the game's own text encoding. Characters the game font lacks become
// the extended glyph escape 0x1F hi lo, standing for glyph code ((hi - 32) * 128 + (lo & 0x7F)) +
// 4096 of the language's edition font; hi is always 0x20 to 0x5F, which tells it apart from the
// game's two-byte word code 0x1F b (b below 0x20).
#include <cstddef>

#include "remaster/remaster_psb.h"

/// Language codes by text language 1 to 8 (entry 0 empty); they name the container files.
extern const char* const remaster_text_languages[9];
/// Edition font names by text language (nullptr for the Latin languages 1 to 4 and entry 0).
extern const char* const remaster_text_fonts[9];

/// The language whose container was last asked for; -1 before the first request.
extern int remaster_text_language;
/// The open container, valid between a successful remaster_text_open and the next call.
extern SovPsb remaster_text_psb;

/// Opens the container of `language` (closing another one); 1 when it is open afterwards. A failed
/// language is not tried again until another one has been asked for.
int remaster_text_open(int language);
/// 1 while a container is open.
int remaster_text_active(void);

/// `s` itself without platform tags, else `out` holding the text with only the "[ps4]" variants;
/// nullptr when that and its terminator exceed `room` bytes.
const char* remaster_text_one_platform(const char* s, char* out, std::size_t room);
/// Converts NUL-terminated markup into game text in `out`; the bytes written (terminator
/// included, none after a closing 0x06), or -1 when it can't be represented or doesn't fit.
int remaster_text_convert(const char* s, unsigned char* out, int room);

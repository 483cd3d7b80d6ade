#pragma once
// What the markup converter's files share: the write cursor with its room rule, the UTF-8 reader
// and the character writers.
#include <cstdint>

namespace remaster_text {

/// The converter's write cursor over the caller's buffer.
struct Output {
    unsigned char* out;
    int n;     ///< bytes written so far
    int room;  ///< capacity of `out`
};

/// Writes one byte while a byte stays free for the terminator; false when it doesn't fit.
inline bool put(Output* o, unsigned char byte) {
    if (o->room - o->n < 2) return false;
    o->out[o->n++] = byte;
    return true;
}

/// Writes the bytes of a NUL-terminated text; false at the first that doesn't fit.
inline bool put_text(Output* o, const char* text) {
    for (; *text; ++text)
        if (!put(o, static_cast<unsigned char>(*text))) return false;
    return true;
}

/// The character at `p` and its length in bytes; bytes from `end` on count as a terminator. A
/// broken or four-byte form gives U+FFFD over one byte.
std::uint32_t decode(const char* p, const char* end, int* length);
/// Writes one character in the game's encoding; 0, or non-zero when it has no form or won't fit.
int put_char(Output* o, std::uint32_t c);
/// Writes one alternative of the word-choice tag `s` (`length` bytes up to its '>'): the second
/// when `plural`; 0, or -1 without a '/' or when a character fails.
int put_word_choice(Output* o, const char* s, int length, int plural);

}  // namespace remaster_text

#pragma once
// Texts copied into the fixed fields of the mod tables and notices.
#include <cstddef>

namespace sov::mods {

/// Copies `text` (null counts as empty) into `field`, at most `limit` bytes and a NUL; a cut backs
/// off to the start of a UTF-8 character it would split, so the menu never shows half of one.
void copy_text_field(char* field, std::size_t limit, const char* text);

/// The same for a whole field array: `N - 1` bytes of text and the NUL.
template <std::size_t N>
void copy_text_field(char (&field)[N], const char* text) {
    copy_text_field(field, N - 1, text);
}

}  // namespace sov::mods

#pragma once
// Texts copied into the fixed fields of the mod tables and notices.
#include <cstddef>

namespace sov::mods {

/// Copies `text` (null counts as empty) into `field`, at most `limit` bytes and a NUL; a cut backs
/// off to the start of a UTF-8 character it would split, so the menu never shows half of one.
void copy_text_field(char* field, std::size_t limit, const char* text);

}  // namespace sov::mods

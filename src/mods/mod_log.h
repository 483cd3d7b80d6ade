#pragma once
// Lines of the log that carry a mod's own text: what print writes, and why a mod was stopped.
#include <string>
#include <string_view>

namespace sov::mods {

/// `text` as lines of the log, each led by `prefix` and ended by a line break: each line break of
/// the text starts a new line with the prefix again, and every other byte below 0x20, 0x7F, each
/// byte of the C1 controls U+0080 to U+009F and each byte that isn't part of well-formed UTF-8 is
/// written as \ and its decimal code (in three digits when a digit follows), as Lua's %q writes
/// them; other UTF-8 text passes as it is. No text of a mod can make a line that reads as someone
/// else's, or act on the terminal that shows it.
std::string mod_log_lines(std::string_view prefix, std::string_view text);

/// Writes mod_log_lines to standard error in one go.
void write_mod_log(std::string_view prefix, std::string_view text);

}  // namespace sov::mods

#pragma once
// The Japanese demo disc: the same files under the Japanese disc's resident name, its images laid
// out by the Japanese edition's tables (the writer is built against them), and texts in Shift-JIS.
#include <filesystem>
#include <string>
#include <string_view>

namespace demo_japanese {

/// The text in Shift-JIS, as the Japanese disc holds its texts; empty when a character has no
/// Shift-JIS code (or `utf8` is not UTF-8).
std::string to_shift_jis(std::string_view utf8);

/// Moves the resident image written under the other edition's name to `resident_name`; false when
/// there is no resident image to move.
bool name_resident(const std::filesystem::path& disc_root, const char* resident_name);

}  // namespace demo_japanese

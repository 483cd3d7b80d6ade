#pragma once
#include <filesystem>
#include <string>

namespace sov::mods {

/// `relative` names a file inside `folder`: no root, no "..", and, for a folder on this disk, no
/// symbolic link that leads out of it.
bool mod_path_inside(const std::filesystem::path& folder, const std::string& relative);

}  // namespace sov::mods

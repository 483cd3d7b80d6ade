#include "mods/mod_script_paths.h"

#include <system_error>

namespace sov::mods {

bool mod_path_inside(const std::filesystem::path& folder, const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path path(relative);
    if (relative.empty() || relative.find('\0') != std::string::npos || path.has_root_path()) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    std::error_code error;
    // A folder that isn't on this disk belongs to another files provider, which keeps its own rules.
    if (!fs::exists(folder, error)) return true;
    const fs::path root = fs::canonical(folder, error);
    if (error) return false;
    const fs::path target = fs::weakly_canonical(folder / path, error);
    if (error) return false;
    auto t = target.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++t)
        if (t == target.end() || *r != *t) return false;
    return t != target.end();
}

}  // namespace sov::mods

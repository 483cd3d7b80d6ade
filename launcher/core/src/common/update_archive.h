#pragma once
// Checks of what a self-update unpacks, before and after the system's tools unpack it: every entry
// of the package's ZIP directory and every file of the unpacked tree must stay inside its folder.
#include <filesystem>
#include <string>

namespace sov::launcher {

class UpdateArchive {
public:
    /// The most entries a package may list (the format's 16-bit count without ZIP64).
    static constexpr std::uint64_t max_entries = 65535;

    /// True when every entry of the ZIP archive is a plain relative path with no ".." part, no drive
    /// or root, and is not a symbolic link; else false with the reason in `error`.
    static bool check_zip(const std::filesystem::path& archive, std::string* error = nullptr);
    /// True when nothing under `folder` is a symbolic link, or, with `inner_links`, when every link is
    /// relative and resolves inside `folder` (application bundles link their framework versions).
    static bool check_tree(const std::filesystem::path& folder, bool inner_links, std::string* error = nullptr);
};

}  // namespace sov::launcher

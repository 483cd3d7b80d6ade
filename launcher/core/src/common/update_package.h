#pragma once
// The platform-neutral half of the launcher's self-update: release asset names, the release's
// checksum list, and swapping new program files in so that a failure part-way (or a crash, through
// the swap journal) leaves a complete old installation. Replaced files stay beside their successors
// with the suffix ".old-update" until `remove_leftovers` clears them at the next start.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sov::launcher {

class UpdatePackage {
public:
    enum class Kind { AppImage = 0, WindowsFolder = 1, MacBundle = 2 };

    static constexpr std::string_view checksums_name = "SHA256SUMS";
    static constexpr std::string_view leftover_suffix = ".old-update";
    static constexpr std::string_view asset_prefix = "sov-native-";
    static constexpr std::string_view appimage_suffix = "-linux-x86_64.AppImage";
    static constexpr std::string_view windows_suffix = "-windows-x64.zip";
    static constexpr std::string_view mac_suffix = "-macos-arm64.dmg";
    static constexpr std::size_t digest_length = 64;

    /// One file put in place by `replace_folder`, kept for rollback.
    struct Placed {
        std::filesystem::path source;
        std::filesystem::path destination;
        bool kept_old = false;  ///< the older file at `destination` was moved aside
    };

    /// "sov-native-" + version + the kind's suffix; empty for an unknown kind.
    static std::string asset_name(Kind kind, std::string_view version);
    /// The lowercase digest that the checksum list gives `file_name`, or nothing.
    static std::optional<std::string> checksum(std::string_view sums, std::string_view file_name);

    /// Puts the file `replacement` in place of the file `target`; never leaves `target` missing.
    static bool replace_file(const std::filesystem::path& target, const std::filesystem::path& replacement,
                             std::string* error = nullptr);
    /// Moves every file under `replacement` into `target`, rolling back on failure. A non-empty
    /// `journal` records the swap first so that `recover` can undo it after a crash.
    static bool replace_folder(const std::filesystem::path& target, const std::filesystem::path& replacement,
                               std::string* error = nullptr, const std::filesystem::path& journal = {});
    /// Swaps the bundle folder `replacement` in for `target` by renames; the old bundle stays aside.
    static bool replace_bundle(const std::filesystem::path& target, const std::filesystem::path& replacement,
                               std::string* error = nullptr, const std::filesystem::path& journal = {});
    /// Removes the ".old-update" leftovers of an earlier update (errors ignored).
    static void remove_leftovers(const std::filesystem::path& target);
    /// Undoes a swap whose journal survived (the swap never finished) and removes the journal; true
    /// when there was a journal.
    static bool recover(const std::filesystem::path& journal);
};

}  // namespace sov::launcher

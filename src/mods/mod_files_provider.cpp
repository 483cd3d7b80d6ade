/*
 * Routes the mod code's file access to a provider that can be swapped at run time.
 * mod_files_provider hands out the installed provider or, while the installed pointer is null, the
 * static disk one. The disk provider reports filesystem failures through its return values: its
 * queries use the error_code overloads, and read and write go through the user file helpers.
 */
#include "mods/mod_files_provider.h"

#include <atomic>
#include <system_error>

#include "core/user_file.h"

namespace sov::mods {

namespace fs = std::filesystem;

namespace {
DiskModFilesProvider s_disk;
std::atomic<ModFilesProvider*> s_installed{nullptr};
}  // namespace

ModFilesProvider& mod_files_provider() {
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread swaps it in between.
    ModFilesProvider* installed = s_installed.load();
    return installed ? *installed : s_disk;
}

void use_mod_files_provider(ModFilesProvider* provider) { s_installed.exchange(provider); }

bool DiskModFilesProvider::read(const fs::path& path, std::string& bytes) {
    return read_user_file(path.string(), bytes) == UserFileRead::Read;
}

std::optional<std::uint64_t> DiskModFilesProvider::size(const fs::path& path) {
    std::error_code code;
    const std::uintmax_t bytes = fs::file_size(path, code);
    if (code) return std::nullopt;
    return static_cast<std::uint64_t>(bytes);
}

bool DiskModFilesProvider::is_file(const fs::path& path) {
    std::error_code code;
    return fs::is_regular_file(path, code);
}

bool DiskModFilesProvider::is_folder(const fs::path& path) {
    std::error_code code;
    return fs::is_directory(path, code);
}

bool DiskModFilesProvider::files_under(const fs::path& folder, std::vector<fs::path>& files) {
    std::error_code code;
    fs::recursive_directory_iterator walk(folder, code);
    if (code) return false;
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(code)) {
        if (code) return false;
        const bool regular = walk->is_regular_file(code);
        if (code) return false;
        if (regular) files.push_back(walk->path().lexically_relative(folder));
    }
    // A failed increment turns walk into the end iterator, which stops the loop as a finished walk
    // does; code tells the two apart. Paths appended before a failure stay in files.
    return !code;
}

bool DiskModFilesProvider::write(const fs::path& path, const std::string& bytes) {
    // Another game running beside this one may save the list at the same moment: each write has a
    // temporary file of its own.
    fs::path partial = path;
    partial += ".partial";
    return replace_user_file(path.string(), partial.string(), bytes);
}

}  // namespace sov::mods

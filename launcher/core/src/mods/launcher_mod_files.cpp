/*
 * Answers the mod code's file requests through the launcher's files provider, turning error codes
 * into plain false or empty results, and sends writes through the atomic file helper.
 */
#include "mods/launcher_mod_files.h"

#include <iterator>

#include "common/atomic_file.h"
#include "common/files_provider.h"

namespace sov::launcher {

namespace fs = std::filesystem;

bool LauncherModFiles::read(const fs::path& path, std::string& bytes) {
    std::unique_ptr<std::istream> in = files_provider().open_read(path, std::ios::binary);
    if (!in || !*in) return false;
    std::string content{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
    if (in->bad()) return false;
    // The caller's text is replaced only here, so a failed read leaves it as it was.
    bytes = std::move(content);
    return true;
}

// No value means the size could not be found out, which keeps a failure apart from an empty file
// of size 0.
std::optional<std::uint64_t> LauncherModFiles::size(const fs::path& path) {
    std::error_code code;
    const std::uint64_t bytes = files_provider().file_size(path, code);
    if (code) return std::nullopt;
    return bytes;
}

bool LauncherModFiles::is_file(const fs::path& path) {
    std::error_code code;
    return files_provider().is_regular_file(path, code) && !code;
}

bool LauncherModFiles::is_folder(const fs::path& path) {
    std::error_code code;
    return files_provider().is_directory(path, code) && !code;
}

// Appends paths relative to `folder` without clearing `files`. When the listing fails, the entries
// it did return are still added, so the return value tells whether the set is complete.
bool LauncherModFiles::files_under(const fs::path& folder, std::vector<fs::path>& files) {
    std::error_code code;
    const std::vector<FileEntry> entries = files_provider().list(folder, true, code);
    for (const FileEntry& entry : entries)
        if (entry.regular) files.push_back(entry.path.lexically_relative(folder));
    return !code;
}

bool LauncherModFiles::write(const fs::path& path, const std::string& bytes) { return AtomicFile::write(path, bytes); }

void LauncherModFiles::install() {
    // Static because the mod code receives only its address; a repeated call hands over the same
    // instance.
    static LauncherModFiles instance;
    mods::use_mod_files_provider(&instance);
}

}  // namespace sov::launcher

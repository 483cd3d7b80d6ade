#include "common/set_aside.h"

#include <string>

#include "common/atomic_file.h"
#include "common/files_provider.h"

namespace sov::launcher {
namespace fs = std::filesystem;

// The names are tested before the rename, which would replace a file of that name: nothing but
// this launcher, which holds its single-instance lock, makes names of this series.
std::optional<fs::path> set_aside(const fs::path& path, std::int64_t seconds, std::error_code& code) {
    FilesProvider& files = files_provider();
    const std::string base = std::string(corrupt_marker) + std::to_string(seconds);
    for (int number = 1; number <= max_set_aside_names; ++number) {
        fs::path aside = path;
        aside += number == 1 ? base : base + "-" + std::to_string(number);
        code.clear();
        const bool taken = files.exists(aside, code);
        // A name whose presence can't be told may be a file: it is not used.
        if (code) return std::nullopt;
        if (taken) continue;
        files.rename(path, aside, code);
        if (code) return std::nullopt;
        AtomicFile::sync_folder(path.parent_path());
        return aside;
    }
    code = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace sov::launcher

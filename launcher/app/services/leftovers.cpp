/*
 * Cleans up in two passes and returns the sum of what both removed. The first covers the
 * launcher's own folders, where a file goes only if AtomicFile reads its name as a temporary one
 * and the folder's predicate accepts the target held in that name. The second visits the save
 * folders, each under its game lock, and leaves the removal there to SaveImporter.
 */
#include "services/leftovers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "mods/mod_library.h"
#include "saves/save_importer.h"
#include "services/bug_report.h"
#include "services/game_process.h"

namespace sov::launcher::leftovers {
namespace fs = std::filesystem;
namespace {

// A temporary file of `AtomicFile::write` for a target that `ours` accepts.
template <typename Ours>
int remove_temporaries(const fs::path& folder, Ours ours) {
    return remove_files_named(folder, [&ours](std::string_view name) {
        const std::optional<std::string> target = AtomicFile::temporary_target(name);
        // A name that isn't a temporary one yields no target, and the && then stops before the
        // empty optional is read.
        return target && ours(std::string_view(*target));
    });
}

// Uppercase digits are refused, and an empty text passes, so the caller has to check the length
// itself.
bool hex_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool snapshot_name(std::string_view name) {
    const std::string_view suffix = AppPaths::snapshot_suffix;
    // The exact length comes first: it guarantees that substr finds all its digits and that
    // nothing stands between them and the suffix.
    return name.size() == AppPaths::snapshot_name_digits + suffix.size() && name.ends_with(suffix) &&
           hex_digits(name.substr(0, AppPaths::snapshot_name_digits));
}

bool report_name(std::string_view name) {
    return name.size() > BugReport::zip_prefix.size() && name.starts_with(BugReport::zip_prefix) &&
           name.ends_with(".zip");
}

}  // namespace

int remove(const AppPaths& paths, const std::vector<fs::path>& save_roots, FileLockProvider& locks) {
    const fs::path settings = paths.settings_file();
    const std::string settings_name = path_to_utf8(settings.filename());
    int removed = remove_temporaries(settings.parent_path(), [&](std::string_view t) { return t == settings_name; });
    removed += remove_temporaries(paths.mods_directory(),
                                  [](std::string_view t) { return t == ModLibrary::enabled_list_name; });
    const fs::path snapshots = paths.data_directory() / path_from_utf8(std::string(AppPaths::snapshots_name));
    removed += remove_temporaries(snapshots, snapshot_name);
    removed += remove_temporaries(paths.bug_reports_directory(), report_name);

    std::vector<fs::path> roots = save_roots;
    // std::unique drops only neighbouring duplicates, hence the sort. Paths are compared as
    // written, so two spellings of one folder are both visited.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    for (const fs::path& root : roots) {
        std::error_code code;
        if (root.empty() || !files_provider().is_directory(root, code)) continue;
        // Held elsewhere: a game or another launcher's import is using the folder right now.
        const std::unique_ptr<FileLockProvider::Lock> lock = locks.try_lock(root / GameProcess::lock_file_name);
        // The lock lives until the end of this iteration, so it covers the whole cleaning and is
        // released before the next folder is tried.
        if (lock) removed += SaveImporter::remove_leftovers(root);
    }
    return removed;
}

}  // namespace sov::launcher::leftovers

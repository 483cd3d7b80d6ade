#pragma once
// What a launcher that was killed part-way through writing leaves behind, removed at the next
// start: the temporary files of its own writers beside launcher.json, mods.ini, the verification
// cache and the bug reports, and in each save folder the staging of an import, temporary backup
// files and write probes. Only names that the launcher itself gives are ever removed.
#include <filesystem>
#include <vector>

#include "services/file_lock.h"
#include "window/app_paths.h"

namespace sov::launcher::leftovers {

/// Removes the leftovers; the caller holds the single-instance lock, so no other launcher of this
/// data folder writes, and a save folder is cleaned only while the game's lock on it is taken
/// here (no game and no import runs there). The number of files and folders removed.
int remove(const AppPaths& paths, const std::vector<std::filesystem::path>& save_roots, FileLockProvider& locks);

}  // namespace sov::launcher::leftovers

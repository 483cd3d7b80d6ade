// Update asset names, the checksum list, and the renames that swap a new launcher in.
#include "common/update_package.h"

#include <algorithm>
#include <vector>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/update_journal.h"

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// Names release assets, looks up their digests and swaps new program files in by renames. Each
// swap syncs the new bytes first, then renames; `aside` gives the name an old file or folder waits
// under, "app" becoming "app.old-update". `replace_bundle` and `replace_folder` can write a
// journal before their first rename and close it once the swap has succeeded or been rolled back.
// At the next start `recover` must run before `remove_leftovers`, which deletes the aside copies
// that a rollback needs.
fs::path aside(const fs::path& path) {
    fs::path old = path;
    old += std::string(UpdatePackage::leftover_suffix);
    return old;
}

// Returns false in every case, so callers can report and leave in one statement; `error` may be
// null.
bool fail(std::string* error, std::string_view action, const fs::path& path, const std::error_code& code) {
    if (error) {
        *error = "couldn't " + std::string(action) + " " + path_to_utf8(path) + ": " + code.message();
    }
    return false;
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// `AtomicFile::sync` is used here as a plain yes or no, so this code supplies the reason in
// messages about a failed sync.
std::error_code io_error() { return std::make_error_code(std::errc::io_error); }

// The new program's bytes must be on the disk before a rename makes it the launcher: a power loss
// right after the swap would otherwise leave an empty or partial program under the old name.
// Folders go with their files, so the renames into a bundle are kept too.
bool sync_tree(const fs::path& path) {
    FilesProvider& files = files_provider();
    std::error_code code;
    if (!files.is_directory(path, code)) {
        return AtomicFile::sync(path);
    }
    const std::vector<FileEntry> entries = files.list(path, true, code);
    if (code) {
        return false;
    }
    for (const FileEntry& entry : entries) {
        // Links and special files are passed over; the first file or folder that can't be synced
        // fails the whole tree.
        if (!entry.symlink && (entry.regular || entry.directory) && !AtomicFile::sync(entry.path)) {
            return false;
        }
    }
    return AtomicFile::sync(path);
}

// Moves `target` aside and `replacement` into its place, putting the old one back on failure.
bool swap_path(const fs::path& target, const fs::path& replacement, std::string* error) {
    FilesProvider& files = files_provider();
    const fs::path old = aside(target);
    // Comes before anything is moved, so a failed sync leaves the old installation untouched.
    if (!sync_tree(replacement)) {
        return fail(error, "put in place", target, io_error());
    }
    std::error_code code;
    // A filled folder left under the aside name would block the rename below. The result of the
    // removal is dropped, and the rename decides whether the swap can go on.
    files.remove_all(old, code);
    code.clear();
    files.rename(target, old, code);
    if (code) {
        return fail(error, "move aside", target, code);
    }
    files.rename(replacement, target, code);
    if (!code) {
        AtomicFile::sync_folder(target.parent_path());
        return true;
    }
    fail(error, "put in place", target, code);
    // A separate code, because the caller should get the reason the new one couldn't go in, not
    // the outcome of putting the old one back.
    std::error_code ignored;
    files.rename(old, target, ignored);
    return false;
}

}  // namespace

std::string UpdatePackage::asset_name(Kind kind, std::string_view version) {
    std::string_view suffix;
    switch (kind) {
        case Kind::AppImage: suffix = appimage_suffix; break;
        case Kind::WindowsFolder: suffix = windows_suffix; break;
        case Kind::MacBundle: suffix = mac_suffix; break;
        // Reached when `kind` holds a number outside the enum, for instance after a cast.
        default: return {};
    }
    std::string name(asset_prefix);
    name += version;
    name += suffix;
    return name;
}

std::optional<std::string> UpdatePackage::checksum(std::string_view sums, std::string_view file_name) {
    std::size_t start = 0;
    // Text without a final newline still gets its last line read: `end` becomes the size, and
    // `start` then passes it and ends the loop.
    while (start <= sums.size()) {
        std::size_t end = sums.find('\n', start);
        if (end == std::string_view::npos) {
            end = sums.size();
        }
        std::string_view line = sums.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::size_t space = line.find(' ');
        // Skips lines without a space or with nothing after it, so `name` has at least one
        // character when `front` is called below.
        if (space == std::string_view::npos || space + 1 == line.size()) {
            continue;
        }
        const std::string_view digest = line.substr(0, space);
        std::string_view name = line.substr(space + 1);
        // The tools write a second space for text mode and "*" for binary mode.
        if (name.front() == '*' || name.front() == ' ') {
            name.remove_prefix(1);
        }
        // A line for the right file with a malformed digest is skipped, not fatal, so a later
        // well-formed line can still match. The first full match wins.
        if (name != file_name || digest.size() != digest_length ||
            !std::all_of(digest.begin(), digest.end(), is_hex_digit)) {
            continue;
        }
        // `Sha256::hex_digest` gives lowercase, so lists written in uppercase must be folded
        // before the two can be compared as text.
        std::string lower(digest);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
        return lower;
    }
    return std::nullopt;
}

bool UpdatePackage::replace_file(const fs::path& target, const fs::path& replacement, std::string* error) {
#if defined(_WIN32)
    // A running program file can be renamed but not deleted on Windows: it stays as the leftover.
    if (!swap_path(target, replacement, error)) {
        return false;
    }
    std::error_code ignored;
    files_provider().remove(aside(target), ignored);
    return true;
#else
    // One rename over the target replaces it atomically: at no moment is the program file missing,
    // and the running program keeps its own copy open.
    FilesProvider& files = files_provider();
    std::error_code code;
    const bool present = files.exists(target, code);
    // A rename would also succeed with no target there. This makes a missing target an error, with
    // a "no such file" reason when the lookup itself reported none.
    if (!present) {
        return fail(error, "move aside", target,
                    code ? code : std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (!AtomicFile::sync(replacement)) {
        return fail(error, "put in place", target, io_error());
    }
    std::error_code ignored;
    files.remove_all(aside(target), ignored);
    files.rename(replacement, target, code);
    if (code) {
        return fail(error, "put in place", target, code);
    }
    AtomicFile::sync_folder(target.parent_path());
    return true;
#endif
}

bool UpdatePackage::replace_bundle(const fs::path& target, const fs::path& replacement, std::string* error,
                                   const fs::path& journal) {
    if (!journal.empty()) {
        std::error_code ignored;
        // `roll_back` takes an aside copy as the old bundle of this swap, so a stale one must be
        // gone before the journal exists.
        files_provider().remove_all(aside(target), ignored);
        // The plan is a single step, with `kept_old` true because `swap_path` moves the target
        // aside before anything else.
        if (!update_journal::write(journal, {{replacement, target, true}}, error)) {
            return false;
        }
    }
    const bool swapped = swap_path(target, replacement, error);
    // Closed after success and failure alike, as `swap_path` does its own undoing; the journal is
    // there for a process that ends in between.
    if (!journal.empty()) {
        update_journal::close(journal);
    }
    return swapped;
}

// Works in phases: list the files, plan a destination for each, sync the sources, write the
// journal, then rename. Files in `target` that have no counterpart in `replacement` stay as they
// are.
bool UpdatePackage::replace_folder(const fs::path& target, const fs::path& replacement, std::string* error,
                                   const fs::path& journal) {
    FilesProvider& files = files_provider();
    std::error_code code;
    const std::vector<FileEntry> entries = files.list(replacement, true, code);
    if (code) {
        return fail(error, "read", replacement, code);
    }
    std::vector<fs::path> sources;
    for (const FileEntry& entry : entries) {
        // A link would put whatever it points at into the program folder.
        if (entry.regular && !entry.symlink) {
            sources.push_back(entry.path);
        }
    }
    // Nothing to move counts as success, and no journal is written.
    if (sources.empty()) {
        return true;
    }
    std::error_code ignored;
    const fs::path base = files.weakly_canonical(replacement, ignored);

    std::vector<Placed> plan;
    for (const fs::path& source : sources) {
        // Both sides are made canonical so that the relative path comes out clean: with base
        // /u/new, the source /u/new/bin/a gives bin/a, which goes to `target`/bin/a.
        const fs::path relative = files.weakly_canonical(source, ignored).lexically_relative(base);
        Placed step{source, target / relative, false};
        std::error_code exists_code;
        // This is the forecast that the journal records. The rename loop looks again and notes in
        // `placed` what it really did.
        step.kept_old = files.exists(step.destination, exists_code);
        plan.push_back(std::move(step));
    }
    // All sources are synced before the first rename, so a failure here has changed nothing in
    // `target`.
    for (const Placed& step : plan) {
        if (!AtomicFile::sync(step.source)) {
            return fail(error, "put in place", step.destination, io_error());
        }
    }
    if (!journal.empty()) {
        // Stale leftovers go first, so that after a crash an aside copy means this swap made it.
        for (const Placed& step : plan) {
            if (step.kept_old) {
                files.remove_all(aside(step.destination), ignored);
            }
        }
        // Without its journal the swap doesn't start, since a crash could then not be undone.
        if (!update_journal::write(journal, plan, error)) {
            return false;
        }
    }

    // Holds finished steps only; the rollback below relies on that.
    std::vector<Placed> placed;
    bool ok = true;
    for (const Placed& step : plan) {
        const fs::path parent = step.destination.parent_path();
        code.clear();
        files.create_directories(parent, code);
        if (code) {
            ok = fail(error, "make", parent, code);
            break;
        }
        bool kept_old = false;
        std::error_code exists_code;
        if (files.exists(step.destination, exists_code)) {
            // Without a journal the stale leftovers weren't cleared above, so each is removed just
            // before its name is needed.
            files.remove(aside(step.destination), ignored);
            files.rename(step.destination, aside(step.destination), code);
            if (code) {
                ok = fail(error, "move aside", step.destination, code);
                break;
            }
            kept_old = true;
        }
        files.rename(step.source, step.destination, code);
        if (code) {
            ok = fail(error, "put in place", step.destination, code);
            // The failing step isn't in `placed` yet, so it has to put its own old file back here;
            // the loop below covers the steps before it.
            if (kept_old) {
                files.rename(aside(step.destination), step.destination, ignored);
            }
            break;
        }
        placed.push_back({step.source, step.destination, kept_old});
    }
    if (!ok) {
        // Newest step first. Within a step the new file goes back to its source before the old one
        // returns, because both use the destination name. Folders made on the way stay.
        for (auto step = placed.rbegin(); step != placed.rend(); ++step) {
            files.rename(step->destination, step->source, ignored);
            if (step->kept_old) {
                files.rename(aside(step->destination), step->destination, ignored);
            }
        }
    } else {
        std::vector<fs::path> folders;
        for (const Placed& step : placed) {
            folders.push_back(step.destination.parent_path());
        }
        // `unique` drops only neighbouring duplicates, hence the sort. Three files placed in one
        // folder then cost one folder sync.
        std::sort(folders.begin(), folders.end());
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
        for (const fs::path& folder : folders) {
            AtomicFile::sync_folder(folder);
        }
    }
    if (!journal.empty()) {
        update_journal::close(journal);
    }
    return ok;
}

void UpdatePackage::remove_leftovers(const fs::path& target) {
    FilesProvider& files = files_provider();
    std::error_code ignored;
    // Covers a target swapped as a whole, a file or a bundle; the search below finds the copies
    // that `replace_folder` left inside a folder.
    files.remove_all(aside(target), ignored);
    std::error_code code;
    if (!files.is_directory(target, code)) {
        return;
    }
    std::vector<std::string> found;
    for (const FileEntry& entry : files.list(target, true, code)) {
        const std::string name = path_to_utf8(entry.path.filename());
        // Strictly longer, so a file named just ".old-update" is left alone. "a.dll.old-update"
        // has 16 characters and matches from position 5.
        if (name.size() > leftover_suffix.size() &&
            name.compare(name.size() - leftover_suffix.size(), leftover_suffix.size(), leftover_suffix) == 0) {
            found.push_back(path_to_utf8(entry.path));
        }
    }
    std::sort(found.begin(), found.end());
    std::string kept;
    for (const std::string& path : found) {
        std::string slashed = path;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        // The added "/" limits the match to contents: after "p/a.old-update", the path
        // "p/a.old-update/b.old-update" is skipped, but "p/a.old-update.old-update" is still
        // removed by itself.
        if (!kept.empty() && slashed.compare(0, kept.size() + 1, kept + "/") == 0) {
            continue;  // inside a leftover folder that goes as a whole
        }
        kept = slashed;
        files.remove_all(path_from_utf8(path), ignored);
    }
}

bool UpdatePackage::recover(const fs::path& journal) {
    std::error_code code;
    if (!files_provider().exists(journal, code)) {
        return false;
    }
    std::vector<Placed> plan;
    // A journal that can't be read gives no plan, so nothing is renamed. It is removed all the
    // same, and the result is still true.
    if (update_journal::read(journal, plan)) {
        update_journal::roll_back(plan);
    }
    update_journal::close(journal);
    return true;
}

}  // namespace sov::launcher

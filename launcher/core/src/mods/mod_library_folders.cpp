// Adding mod folders to the mods folder and removing them. A mod folder comes from anywhere, so
// the copy takes only its plain files and folders (no links out of it) and is published whole:
// copied into ".<id>.adding" and synced, the installed mod renamed to ".<id>.replaced", the copy
// renamed in. A removed mod is renamed to ".<id>.removing" before it is deleted, so it is never
// left half deleted under its id. What a killed launcher left of either is mended at the next scan.
#include <algorithm>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/json.h"
#include "mods/mod_library.h"

namespace sov::launcher {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Whether `inner` is `outer` or lies below it, after resolving links.
bool inside(const fs::path& inner, const fs::path& outer) {
    FilesProvider& files = files_provider();
    std::error_code code;
    const fs::path a = files.weakly_canonical(inner, code);
    if (code) return false;
    const fs::path b = files.weakly_canonical(outer, code);
    if (code) return false;
    const fs::path relative = a.lexically_relative(b);
    return !relative.empty() && *relative.begin() != "..";
}

// Copies the plain folders and regular files of `source` into the new folder `target`; symbolic
// links are left out, so nothing outside the source is ever copied. Everything copied is synced,
// so the rename that publishes the copy can never point at files the disk has not received.
bool copy_tree(const fs::path& source, const fs::path& target, std::error_code& code) {
    FilesProvider& files = files_provider();
    const std::vector<FileEntry> entries = files.list(source, true, code);
    if (code) return false;
    if (!files.create_directories(target, code) && code) return false;
    std::vector<fs::path> folders{target};
    for (const FileEntry& entry : entries) {
        if (entry.symlink) continue;
        const fs::path relative = entry.path.lexically_relative(source);
        const fs::path to = target / relative;
        if (entry.directory) {
            files.create_directories(to, code);
            folders.push_back(to);
        } else if (entry.regular) {
            files.create_directories(to.parent_path(), code);
            if (!code) files.copy_file(entry.path, to, fs::copy_options::none, code);
            if (!code && !AtomicFile::sync(to)) code = std::make_error_code(std::errc::io_error);
        }
        if (code) return false;
    }
    for (const fs::path& folder : folders)
        if (!AtomicFile::sync(folder)) {
            code = std::make_error_code(std::errc::io_error);
            return false;
        }
    return true;
}

constexpr std::string_view adding_suffix = ".adding";
constexpr std::string_view replaced_suffix = ".replaced";
constexpr std::string_view removing_suffix = ".removing";

fs::path hidden_sibling(const fs::path& folder, const std::string& id, std::string_view suffix) {
    return folder / path_from_utf8("." + id + std::string(suffix));
}

// The mod id of one of the library's own staging folders (".<id>.adding", ".<id>.replaced").
std::optional<std::string> staging_id(const FileEntry& entry, std::string_view suffix) {
    const std::string name = path_to_utf8(entry.path.filename());
    if (!entry.directory || entry.symlink || name.size() <= suffix.size() + 1 || name.front() != '.' ||
        !name.ends_with(suffix))
        return std::nullopt;
    std::string id = name.substr(1, name.size() - 1 - suffix.size());
    if (!mods::valid_mod_id(id)) return std::nullopt;
    return id;
}

}  // namespace

void recover_mod_swaps(const fs::path& folder) {
    if (folder.empty()) return;
    FilesProvider& files = files_provider();
    std::error_code code;
    std::vector<FileEntry> entries = files.list(folder, false, code);
    if (code) return;
    bool changed = false;
    // The old mod stepped aside but the new copy never came in: the old one goes back, as if the
    // replacement had not been asked for.
    for (const FileEntry& entry : entries)
        if (const std::optional<std::string> id = staging_id(entry, replaced_suffix)) {
            const fs::path mod = folder / path_from_utf8(*id);
            if (!files.exists(mod, code) && !code) {
                files.rename(entry.path, mod, code);
                changed = true;
            }
        }
    // What is left is staging: a copy that was cut short or never swapped in, an old mod that a
    // completed replacement no longer needs, and a removed mod whose deletion was cut short.
    if (changed) entries = files.list(folder, false, code);
    for (const FileEntry& entry : entries)
        if (staging_id(entry, replaced_suffix) || staging_id(entry, adding_suffix) ||
            staging_id(entry, removing_suffix)) {
            std::error_code ignored;
            files.remove_all(entry.path, ignored);
            changed = true;
        }
    if (changed) AtomicFile::sync(folder);
}

std::vector<std::string> mod_folder_names(const fs::path& folder) {
    std::vector<std::string> names;
    if (folder.empty()) return names;
    std::error_code code;
    const std::vector<FileEntry> entries = files_provider().list(folder, false, code);
    if (code) return names;
    for (const FileEntry& entry : entries) {
        if (!entry.directory) continue;
        std::string name = path_to_utf8(entry.path.filename());
        // Hidden folders are the library's own staging (and never a valid mod id).
        if (!name.empty() && name.front() != '.') names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ModLibrary::source_id(const fs::path& source, std::string* error) {
    const std::optional<std::string> text = AtomicFile::read(source / mods::manifest_name);
    if (!text) {
        fail(error, "it has no mod.json");
        return std::nullopt;
    }
    const std::optional<Json> json = Json::parse(*text);
    const Json* id = json ? json->find("id") : nullptr;
    if (!id || id->type() != Json::Type::String || !mods::valid_mod_id(id->as_string())) {
        fail(error, "its mod.json has no valid id (lowercase letters, digits, dashes and dots, like author.mod-name)");
        return std::nullopt;
    }
    return id->as_string();
}

bool ModLibrary::installed(const std::string& id) const {
    if (!mods::valid_mod_id(id)) return false;
    std::error_code code;
    return files_provider().is_directory(folder_ / path_from_utf8(id), code) && !code;
}

std::optional<std::string> ModLibrary::add(const fs::path& source, bool replace, std::string* error) const {
    std::optional<std::string> id = source_id(source, error);
    if (!id) return std::nullopt;
    FilesProvider& files = files_provider();
    const fs::path target = folder_ / path_from_utf8(*id);
    std::error_code code;
    if (files.equivalent(source, target, code) && !code) return id;

    const bool exists = installed(*id);
    if (exists && !replace) {
        fail(error, "a mod with the id " + *id + " is already installed");
        return std::nullopt;
    }
    if (exists && inside(source, target)) {
        fail(error, "the installed " + *id + " couldn't be replaced: the chosen folder is inside it");
        return std::nullopt;
    }
    if (inside(folder_, source)) {
        fail(error, "it couldn't be copied into the mods folder: the mods folder is inside it");
        return std::nullopt;
    }
    code.clear();
    files.create_directories(folder_, code);

    // The copy goes to a hidden sibling first and is swapped in only once complete, so a failed
    // copy never leaves half a mod behind nor costs the installed one.
    const fs::path staging = hidden_sibling(folder_, *id, adding_suffix);
    const fs::path previous = hidden_sibling(folder_, *id, replaced_suffix);
    std::error_code ignored;
    files.remove_all(staging, ignored);
    code.clear();
    if (!copy_tree(source, staging, code)) {
        files.remove_all(staging, ignored);
        fail(error, "it couldn't be copied into the mods folder: " + code.message());
        return std::nullopt;
    }
    if (exists) {
        files.remove_all(previous, ignored);
        files.rename(target, previous, code);
        if (code) {
            files.remove_all(staging, ignored);
            fail(error, "the installed " + *id + " couldn't be replaced: " + code.message());
            return std::nullopt;
        }
    }
    files.rename(staging, target, code);
    if (code) {
        if (exists) files.rename(previous, target, ignored);
        files.remove_all(staging, ignored);
        fail(error, (exists ? "the installed " + *id + " couldn't be replaced: "
                            : std::string("it couldn't be copied into the mods folder: ")) +
                        code.message());
        return std::nullopt;
    }
    if (exists) files.remove_all(previous, ignored);
    AtomicFile::sync(folder_);
    return id;
}

bool ModLibrary::remove(const std::string& id, std::string* error) const {
    FilesProvider& files = files_provider();
    if (!installed(id)) {
        std::error_code code;
        if (mods::valid_mod_id(id) && !bundled_.empty() &&
            files.is_directory(bundled_ / path_from_utf8(id), code) && !code)
            return fail(error, id + " comes with sov-native as an example, so it can be turned off but not removed");
        return fail(error, "there's no mod called " + id + " in the mods folder");
    }
    const fs::path aside = hidden_sibling(folder_, id, removing_suffix);
    std::error_code ignored;
    files.remove_all(aside, ignored);
    std::error_code code;
    files.rename(folder_ / path_from_utf8(id), aside, code);
    if (code) return fail(error, id + " couldn't be removed: " + code.message());
    AtomicFile::sync_folder(folder_);
    // The mod is gone from the list now; a deletion cut short is finished at the next scan.
    files.remove_all(aside, ignored);
    return true;
}

}  // namespace sov::launcher

/*
 * Turns a folder on disk into a verdict by running tests from cheapest to dearest. Both entry
 * points first check that the root is a directory, then enumerate it once into relative names,
 * canonical names, sizes and times. When the edition is not known yet, it is picked from the
 * executables found, and its manifest is loaded. The comparison then goes through duplicate names,
 * sizes and stray files before any content is hashed, and looks at exact spelling last. A failed
 * step ends the run with its own status, so later steps can rely on what earlier ones established.
 */
#include "disc/folder_verifier.h"

#include <map>

#include "common/file_digest.h"
#include "common/file_manifest.h"
#include "common/files_provider.h"
#include "common/progress.h"
#include "common/text_case.h"

namespace sov::launcher {
namespace {

namespace fs = std::filesystem;
using Result = FolderVerifier::Result;
using Status = Result::Status;

// One regular file as it stood during enumeration. The size and time kept here are compared again
// after hashing, and they end up in the snapshot.
struct FoundFile {
    std::string actual;     // relative, "/" separators, case as on disk
    std::string canonical;  // what the game opens
    fs::path path;
    std::uint64_t bytes = 0;
    fs::file_time_type modified{};
};

// What one pass over the folder found. The lists can hold entries even while status is still
// Verified: an unreadable file alone does not stop the pass.
struct Enumeration {
    Status status = Status::Verified;  // Verified: nothing wrong so far
    std::vector<FoundFile> files;
    // Links that lead outside the folder or could not be resolved.
    std::vector<std::string> unsafe;
    std::vector<std::string> unreadable;
    std::string error;
};

// Files that file managers drop into every folder they show; the game never opens them. Matched
// exactly: a "thumbs.db" was put there by something else.
bool is_desktop_litter(const fs::path& path) {
    const fs::path name = path.filename();
    return name == "desktop.ini" || name == ".DS_Store" || name == "Thumbs.db";
}

// Manifest paths and the game's names use "/", so separators are unified before any name is
// compared.
std::string relative_text(const fs::path& path, const fs::path& root) {
    std::string text = path_to_utf8(path.lexically_relative(root));
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// True when `target` is `folder` or lies below it, compared element by element.
bool lies_within(const fs::path& folder, const fs::path& target) {
    // Comparing elements rather than text keeps "/games/ab" from counting as inside "/games/a".
    // Equal paths count as inside.
    auto t = target.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++t)
        if (t == target.end() || *f != *t) return false;
    return true;
}

// Collects the files without reading any content. Folders themselves are not recorded, so an empty
// one has no effect on the verdict.
Enumeration enumerate(const fs::path& root) {
    FilesProvider& files = files_provider();
    Enumeration found;
    std::error_code code;
    fs::path folder = files.weakly_canonical(root, code);
    if (code) folder.clear();  // every link then counts as leading outside
    // A root given as "/games/x/" ends in an empty path element that no link target would match,
    // so it is dropped. A bare "/" has no relative part and stays as it is.
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();

    const std::vector<FileEntry> entries = files.list(root, true, code);
    // A listing that stopped halfway is refused as a whole, since the files it did not reach would
    // otherwise be reported as missing.
    if (code) {
        found.status = Status::Unreadable;
        found.error = (entries.empty() ? "cannot read " : "cannot list ") + path_to_utf8(root) + ": " + code.message();
        return found;
    }
    for (const FileEntry& entry : entries) {
        const std::string relative = relative_text(entry.path, root);
        // Links are tested before folders and litter are skipped, so a link to an outside folder,
        // or one named "desktop.ini", is still caught.
        if (entry.symlink) {
            std::error_code link_code;
            const fs::path target = files.weakly_canonical(entry.path, link_code);
            if (link_code || folder.empty() || !lies_within(folder, target)) {
                found.unsafe.push_back(relative);
                continue;
            }
        }
        if (entry.directory || is_desktop_litter(entry.path)) continue;
        if (!entry.regular) {
            found.unreadable.push_back(relative);
            continue;
        }
        // Tested before adding: 20000 files are accepted and the next one ends the pass.
        if (found.files.size() == FolderVerifier::max_files) {
            found.status = Status::NotAGameFolder;
            found.error = "the folder contains too many files to be a game folder";
            return found;
        }
        // The time is taken now, before hashing, so that a later write shows up as a difference.
        std::error_code time_code;
        const fs::file_time_type modified = files.last_write_time(entry.path, time_code);
        if (time_code) {
            found.unreadable.push_back(relative);
            continue;
        }
        found.files.push_back({relative, FolderVerifier::canonical_name(relative), entry.path, entry.size, modified});
    }
    // Decided after the loop so that the result names every outward link, not just the first.
    if (!found.unsafe.empty()) {
        found.status = Status::UnsafeLink;
        found.error = "the folder contains links that point outside it";
    }
    return found;
}

// Empties the enumeration's lists into the result, so `found` must not be used for them
// afterwards.
Result from_enumeration(Enumeration& found) {
    Result result;
    result.status = found.status;
    result.error = std::move(found.error);
    result.unexpected = std::move(found.unsafe);
    result.unreadable = std::move(found.unreadable);
    return result;
}

// Returns true when the caller should stop, with the result already filled in. An error while
// asking counts as not available too.
bool not_a_directory(const fs::path& root, Result& result) {
    std::error_code code;
    if (files_provider().is_directory(root, code)) return false;
    result.status = Status::NotFound;
    result.error = "the folder is not available";
    return true;
}

// Holds the enumeration against the manifest. Without a usable snapshot every file is hashed; with
// one, only the files whose size or time differ from it.
Result compare(const fs::path& root, Enumeration& found, const FileManifest& manifest, const FileSnapshot* trusted,
               const Progress& progress) {
    if (found.status != Status::Verified) return from_enumeration(found);
    Result result;
    result.unreadable = std::move(found.unreadable);

    // The keys are views into the strings of found.files, so that vector must stay untouched for
    // as long as the map is used.
    std::map<std::string_view, const FoundFile*> by_canonical;
    for (const FoundFile& file : found.files) {
        const auto [it, inserted] = by_canonical.emplace(file.canonical, &file);
        // On a case-sensitive disk "a.bin" and "A.BIN;1" can sit side by side, and both become
        // "A.BIN". This is reported as "a.bin, A.BIN;1 -> A.BIN", since it is not clear which one
        // the game would open.
        if (!inserted) result.renamed.push_back(it->second->actual + ", " + file.actual + " -> " + file.canonical);
    }
    if (!result.renamed.empty()) {
        result.status = Status::LayoutUnsupported;
        result.error = "several files have the same name after normalization";
        return result;
    }

    // The cheap tests first: a wrong folder is turned away without reading any content.
    for (const FileManifest::Entry& entry : manifest.entries) {
        const auto it = by_canonical.find(entry.path);
        if (it == by_canonical.end())
            result.missing.push_back(entry.path);
        else if (it->second->bytes != entry.bytes)
            result.mismatched.push_back(entry.path);
    }
    // The reverse direction: files on disk that the manifest does not list, reported under their
    // name on disk so that the user can find them.
    for (const auto& [canonical, file] : by_canonical)
        if (manifest.find(canonical) == nullptr) result.unexpected.push_back(file->actual);
    if (!result.missing.empty() || !result.unexpected.empty() || !result.mismatched.empty()) {
        result.status = Status::UnknownContents;
        return result;
    }

    const std::string identity = manifest.aggregate_sha256();
    // A snapshot counts only for this same root and manifest; otherwise its sizes and times say
    // nothing about the files here.
    const bool cache_counts = trusted != nullptr && trusted->applies_to(root, identity);
    std::vector<std::pair<const FileManifest::Entry*, const FoundFile*>> to_hash;
    std::uint64_t total = 0;
    for (const FileManifest::Entry& entry : manifest.entries) {
        // The lookup can't fail: a manifest entry without a file has already led to a return
        // above.
        const FoundFile* file = by_canonical.find(entry.path)->second;
        if (cache_counts && trusted->unchanged(entry.path, file->bytes, file_time_ticks(file->modified))) continue;
        to_hash.emplace_back(&entry, file);
        // Only files that will really be hashed go into the total, so progress is not measured
        // against files the snapshot covers.
        total += entry.bytes;
    }

    FilesProvider& files = files_provider();
    std::uint64_t done = 0;
    for (const auto& [entry, file] : to_hash) {
        std::string digest;
        switch (sha256_file(file->path, progress, Progress::Stage::CheckingFolder, done, total, digest)) {
        // An unreadable file does not stop the loop, so the result can list all of them.
        case FileDigestStatus::Unreadable:
            result.unreadable.push_back(file->actual);
            continue;
        case FileDigestStatus::Cancelled:
            result.status = Status::Cancelled;
            return result;
        case FileDigestStatus::Ok: break;
        }
        std::error_code size_code;
        std::error_code time_code;
        const std::uint64_t bytes = files.file_size(file->path, size_code);
        const fs::file_time_type modified = files.last_write_time(file->path, time_code);
        // A digest is worth something only if the file held still. Size and time must equal the
        // values from the enumeration, which also catches a write made between listing and
        // hashing.
        if (size_code || time_code || bytes != file->bytes || modified != file->modified) {
            result.status = Status::ChangedDuringCheck;
            result.error = file->actual + " changed while it was being checked";
            return result;
        }
        if (digest != entry->sha256) result.mismatched.push_back(entry->path);
    }
    result.hashed_bytes = done;

    // Unreadable files outrank wrong digests in the status, but both lists stay filled.
    if (!result.unreadable.empty()) {
        result.status = Status::Unreadable;
        return result;
    }
    if (!result.mismatched.empty()) {
        result.status = Status::UnknownContents;
        return result;
    }
    // Spelling is judged only once the content is known to match, so this status means renaming is
    // enough. A file "system.cnf" gives "system.cnf -> SYSTEM.CNF".
    for (const auto& [canonical, file] : by_canonical)
        if (file->actual != canonical) result.renamed.push_back(file->actual + " -> " + file->canonical);
    if (!result.renamed.empty()) {
        result.status = Status::LayoutUnsupported;
        result.error = "the files match, but their names differ from the exact names the game opens";
        return result;
    }
    result.status = Status::Verified;
    result.snapshot.root = root;
    result.snapshot.manifest_sha256 = identity;
    // Records every file, including those skipped by the snapshot, so the new snapshot can stand
    // in for the old one completely.
    for (const auto& [canonical, file] : by_canonical)
        result.snapshot.entries.push_back({file->canonical, file->bytes, file_time_ticks(file->modified)});
    return result;
}

}  // namespace

// "bin/field.bin;1" becomes "BIN/FIELD.BIN", while "A;" and "A;1B" only change case because no
// pure number follows the semicolon.
std::string FolderVerifier::canonical_name(std::string_view relative) {
    std::string name = ascii_upper(relative);
    const std::size_t semicolon = name.rfind(';');
    if (semicolon == std::string::npos || semicolon + 1 == name.size()) return name;
    for (std::size_t i = semicolon + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return name;  // also rules out a "/" after it
    name.erase(semicolon);
    return name;
}

Result FolderVerifier::verify(const fs::path& root, const Progress& progress) const {
    Result result;
    if (not_a_directory(root, result)) return result;
    Enumeration found = enumerate(root);
    if (found.status != Status::Verified) return from_enumeration(found);

    // Only top-level files can match: a deeper canonical name holds a "/".
    const ReleaseCatalog::Release* release = nullptr;
    for (const FoundFile& file : found.files) {
        const ReleaseCatalog::Release* claimed = catalog_.by_executable(file.canonical);
        // Editions are compared by their address in the catalog. A second file that leads to the
        // same edition is fine; one that leads to another edition makes the folder ambiguous.
        if (claimed == nullptr || claimed == release) continue;
        if (release != nullptr) {
            result.status = Status::UnknownContents;
            result.error = "the folder contains executables from more than one edition";
            return result;
        }
        release = claimed;
    }
    if (release == nullptr) {
        result.status = Status::NotAGameFolder;
        result.error = "the folder does not contain a supported game executable at its top level";
        return result;
    }

    result.release = release;
    // Set ahead for both returns below: no manifest, and a manifest that does not load or belongs
    // to another edition.
    result.status = Status::RegionUnavailable;
    if (release->manifest.empty()) {
        result.error = "no trusted file list is available for this edition yet";
        return result;
    }
    FileManifest manifest;
    std::string load_error;
    // A list that loads is still refused unless its release id and image hash both equal the
    // catalog's.
    if (!manifest.load(release->manifest, &load_error) || manifest.release_id != release->id ||
        manifest.parent_raw_sha1 != release->raw_sha1) {
        result.error = load_error.empty() ? "the file list doesn't match this edition" : load_error;
        return result;
    }
    result = compare(root, found, manifest, nullptr, progress);
    // The comparison returns a fresh result, so the edition has to be set again, also when the
    // contents turned out wrong.
    result.release = release;
    return result;
}

// Needs no catalog, as the caller brings the manifest, so release stays null in the result.
Result FolderVerifier::check(const fs::path& root, const FileManifest& manifest, const FileSnapshot* trusted,
                             const Progress& progress) {
    Result result;
    if (not_a_directory(root, result)) return result;
    Enumeration found = enumerate(root);
    return compare(root, found, manifest, trusted, progress);
}

}  // namespace sov::launcher

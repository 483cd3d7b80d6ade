/*
 * Records file sizes and last-write times of a folder, carries them through a JSON file and
 * answers whether a given file still matches. A snapshot comes either from the disk or from the
 * saved file, and both ways sort the entries because the lookup is a binary search. Callers check
 * that the snapshot belongs to their folder and manifest before they trust a match on a single
 * file.
 */
#include "disc/file_snapshot.h"

#include <algorithm>
#include <limits>

#include "common/atomic_file.h"
#include "common/file_manifest.h"
#include "common/files_provider.h"
#include "common/json.h"
#include "common/json_file.h"

namespace sov::launcher {

// The epoch and tick length are those of the standard library's file clock, so the numbers are not
// portable between platforms.
std::int64_t file_time_ticks(std::filesystem::file_time_type time) {
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}

// File contents are not looked at, so this belongs directly after a successful verification, as in
// install; otherwise altered files of the right size would be recorded as good.
std::optional<FileSnapshot> FileSnapshot::capture(const std::filesystem::path& root, const FileManifest& manifest) {
    FilesProvider& files = files_provider();
    FileSnapshot snapshot;
    snapshot.root = root;
    snapshot.manifest_sha256 = manifest.aggregate_sha256();
    snapshot.entries.reserve(manifest.entries.size());
    for (const FileManifest::Entry& entry : manifest.entries) {
        const std::filesystem::path file = root / path_from_utf8(entry.path);
        std::error_code code;
        const std::uint64_t bytes = files.file_size(file, code);
        // A single missing or wrongly sized file discards the whole snapshot, so a partial one is
        // never returned.
        if (code || bytes != entry.bytes) return std::nullopt;
        const std::filesystem::file_time_type time = files.last_write_time(file, code);
        if (code) return std::nullopt;
        snapshot.entries.push_back({entry.path, bytes, file_time_ticks(time)});
    }
    snapshot.sort_entries();
    return snapshot;
}

std::optional<FileSnapshot> FileSnapshot::load(const std::filesystem::path& path) {
    const std::optional<Json> document = read_json_file(path);
    if (!document) return std::nullopt;
    const Json* schema = document->find("schema");
    const Json* root = document->find("root");
    const Json* identity = document->find("manifest_sha256");
    const Json* files = document->find("files");
    if (!schema || !root || !identity || !files || schema->as_int() != schema_version) return std::nullopt;
    FileSnapshot snapshot;
    snapshot.root = path_from_utf8(root->as_string());
    snapshot.manifest_sha256 = identity->as_string();
    for (const Json& item : files->as_array()) {
        const Json* file_path = item.find("path");
        const Json* bytes = item.find("bytes");
        const Json* ticks = item.find("modified_ticks");
        // A negative size would wrap in the cast below, -1 becoming 18446744073709551615, so it
        // rejects the whole cache file.
        if (!file_path || !bytes || !ticks || bytes->as_int(-1) < 0) return std::nullopt;
        snapshot.entries.push_back(
            {file_path->as_string(), static_cast<std::uint64_t>(bytes->as_int(-1)), ticks->as_int()});
    }
    snapshot.sort_entries();
    return snapshot;
}

bool FileSnapshot::save(const std::filesystem::path& path, std::string* error) const {
    Json document{Json::Object{}};
    document["schema"] = schema_version;
    document["root"] = path_to_utf8(root);
    document["manifest_sha256"] = manifest_sha256;
    Json files{Json::Array{}};
    for (const Entry& entry : entries) {
        Json item{Json::Object{}};
        item["path"] = entry.path;
        // Sizes above the JSON writer's signed range cannot occur on a disc; clamp rather than wrap.
        constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
        item["bytes"] = static_cast<std::int64_t>(std::min(entry.bytes, largest));
        item["modified_ticks"] = entry.modified_ticks;
        files.push_back(std::move(item));
    }
    document["files"] = std::move(files);
    return AtomicFile::write(path, document.dump(), error);
}

bool FileSnapshot::applies_to(const std::filesystem::path& folder, std::string_view manifest_identity) const {
    // Paths are compared as written, without asking the file system: "games/a" and "games/./a"
    // count as different folders.
    return root == folder && manifest_sha256 == manifest_identity;
}

bool FileSnapshot::unchanged(std::string_view path, std::uint64_t bytes, std::int64_t modified_ticks) const {
    // lower_bound gives the first entry not below the path, which may be another file: with "a"
    // and "c" stored, "b" lands on "c". Hence the path is compared again.
    const auto it = std::lower_bound(entries.begin(), entries.end(), path,
                                     [](const Entry& entry, std::string_view key) { return entry.path < key; });
    return it != entries.end() && it->path == path && it->bytes == bytes && it->modified_ticks == modified_ticks;
}

void FileSnapshot::sort_entries() {
    // The stable sort keeps entries with equal paths in their given order, and the lookup sees
    // just the first of them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.path < b.path; });
}

}  // namespace sov::launcher

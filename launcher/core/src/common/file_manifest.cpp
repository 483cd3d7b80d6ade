// Loading, validation, lookup and identity of trusted file manifests.
#include "common/file_manifest.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "common/hex_text.h"
#include "common/json_file.h"
#include "common/sha256.h"

namespace sov::launcher {
namespace {

// Turns a JSON manifest into a checked, path-sorted entry list and back. `load` parses the file
// and passes it to `from_json`, which validates the header fields, collects the entries, sorts
// them and compares any stated identity with the computed one. Lookup relies on that sorting,
// while the identity and the JSON output order the entries themselves and also work on a list that
// was filled by hand.
bool fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

// std::string compares through char_traits<char>, which orders bytes as unsigned values.
bool path_less(const FileManifest::Entry& a, const FileManifest::Entry& b) {
    return a.path < b.path;
}

// The entries in path order without relying on (or changing) the stored order.
std::vector<const FileManifest::Entry*> in_path_order(const std::vector<FileManifest::Entry>& entries) {
    std::vector<const FileManifest::Entry*> ordered;
    ordered.reserve(entries.size());
    for (const FileManifest::Entry& entry : entries) {
        // The pointers refer into `entries`, so the result is valid only while that vector is not
        // changed.
        ordered.push_back(&entry);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const FileManifest::Entry* a, const FileManifest::Entry* b) { return path_less(*a, *b); });
    return ordered;
}

bool entry_of(const Json& item, FileManifest::Entry& entry) {
    const Json* path = item.find("path");
    const Json* bytes = item.find("bytes");
    const Json* sha256 = item.find("sha256");
    if (path == nullptr || bytes == nullptr || sha256 == nullptr) {
        return false;
    }
    // The sign is checked before the cast below, where -1 would become 18446744073709551615.
    // `entry` is written only after every check has passed.
    if (path->as_string().empty() || bytes->type() != Json::Type::Integer || bytes->as_int() < 0 ||
        !is_lowercase_hex(sha256->as_string(), FileManifest::sha256_hex_length)) {
        return false;
    }
    entry.path = path->as_string();
    entry.bytes = static_cast<std::uint64_t>(bytes->as_int());
    entry.sha256 = sha256->as_string();
    return true;
}

}  // namespace

bool FileManifest::load(const std::filesystem::path& path, std::string* error) {
    const std::optional<Json> document = read_json_file(path, error);
    if (!document) {
        return false;
    }
    return from_json(*document, error);
}

bool FileManifest::from_json(const Json& document, std::string* error) {
    // Entries of an earlier load must not mix with the new ones. A failure further down can leave
    // part of the new list in place, so the entries count only after a true result.
    entries.clear();
    const Json* schema = document.find("schema");
    if (schema == nullptr || schema->type() != Json::Type::Integer || schema->as_int() != schema_version) {
        return fail(error, "unsupported manifest schema");
    }
    const Json* release = document.find("release");
    const Json* parent = document.find("parent_raw_sha1");
    const Json* files = document.find("files");
    // The parent identity only has to be present, while the release must also have text.
    if (release == nullptr || release->as_string().empty() || parent == nullptr || files == nullptr ||
        files->type() != Json::Type::Array) {
        return fail(error, "manifest is missing its release, parent identity or file list");
    }
    release_id = release->as_string();
    parent_raw_sha1 = parent->as_string();
    if (const Json* revision = document.find("upstream_revision")) {
        upstream_revision = revision->as_string();
    }
    if (const Json* made_by = document.find("generator")) {
        generator = made_by->as_string();
    }

    std::unordered_set<std::string> seen;
    entries.reserve(files->as_array().size());
    for (const Json& item : files->as_array()) {
        Entry entry;
        if (!entry_of(item, entry)) {
            return fail(error, "manifest has an incomplete file entry");
        }
        // `insert` reports false for a path already seen. The comparison is exact, so paths that
        // differ only in case are separate entries.
        if (!seen.insert(entry.path).second) {
            return fail(error, "manifest lists " + entry.path + " twice");
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        return fail(error, "manifest has no files");
    }
    // `find` does a binary search and would miss entries in an unsorted list.
    sort_entries();
    // The stated identity is optional; when present it must equal the one computed from the
    // entries just read.
    if (const Json* stated = document.find("aggregate_sha256")) {
        if (stated->as_string() != aggregate_sha256()) {
            return fail(error, "manifest aggregate identity does not match its entries");
        }
    }
    return true;
}

const FileManifest::Entry* FileManifest::find(std::string_view path) const {
    // Gives the first entry not less than `path`, which may be a later one: looking up "b" among
    // "a" and "c" lands on "c". Hence the equality test below.
    const auto it = std::lower_bound(entries.begin(), entries.end(), path,
                                     [](const Entry& entry, std::string_view wanted) { return entry.path < wanted; });
    return it != entries.end() && it->path == path ? &*it : nullptr;
}

std::uint64_t FileManifest::total_bytes() const {
    std::uint64_t total = 0;
    // With sizes 2^63-1, 2^63-1 and 2, the first two add up to 2^64-2, which leaves room for 1, so
    // the third sets the total to 2^64-1.
    for (const Entry& entry : entries) {
        // A hostile list must not wrap around to a small total that passes a free-space check.
        total = entry.bytes > std::numeric_limits<std::uint64_t>::max() - total
                    ? std::numeric_limits<std::uint64_t>::max()
                    : total + entry.bytes;
    }
    return total;
}

std::string FileManifest::aggregate_sha256() const {
    Sha256 hash;
    const char zero = '\0';
    const char line_feed = '\n';
    // Each entry is hashed as path, zero byte, decimal size, zero byte, hash text, line feed. The
    // separators keep path "a1" with size 2 apart from path "a" with size 12. Any change to this
    // layout changes the identity of every existing manifest. The release and the other header
    // fields are not covered.
    for (const Entry* entry : in_path_order(entries)) {
        const std::string size = std::to_string(entry->bytes);
        hash.update(entry->path.data(), entry->path.size());
        hash.update(&zero, 1);
        hash.update(size.data(), size.size());
        hash.update(&zero, 1);
        hash.update(entry->sha256.data(), entry->sha256.size());
        hash.update(&line_feed, 1);
    }
    return hash.hex_digest();
}

Json FileManifest::to_json() const {
    Json files{Json::Array{}};
    for (const Entry* entry : in_path_order(entries)) {
        Json item;
        item["path"] = Json(entry->path);
        item["bytes"] = Json(static_cast<std::int64_t>(entry->bytes));
        item["sha256"] = Json(entry->sha256);
        files.push_back(std::move(item));
    }
    Json document;
    document["schema"] = Json(schema_version);
    document["release"] = Json(release_id);
    document["parent_raw_sha1"] = Json(parent_raw_sha1);
    document["upstream_revision"] = Json(upstream_revision);
    document["generator"] = Json(generator);
    document["files"] = std::move(files);
    // Computed from the current entries rather than kept from a load, so it matches the list
    // written above.
    document["aggregate_sha256"] = Json(aggregate_sha256());
    return document;
}

void FileManifest::sort_entries() {
    std::sort(entries.begin(), entries.end(), path_less);
}

}  // namespace sov::launcher

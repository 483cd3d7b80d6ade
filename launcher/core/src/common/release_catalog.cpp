// Loading, validation and lookups of the release catalogue.
#include "common/release_catalog.h"

#include "common/files_provider.h"
#include "common/hex_text.h"
#include "common/json_file.h"
#include "common/text_case.h"

namespace sov::launcher {
namespace {

// Turns the catalogue's JSON into a list of releases and finds entries in it by linear search.
// load reads the file and hands the document to from_json, which builds each entry with
// release_of, checks it and only then appends it. One bad entry empties the list, so lookups never
// see part of a catalogue. The lookups return pointers into the releases_ vector, which the next
// from_json call invalidates.
bool fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

std::string text_of(const Json& object, std::string_view key) {
    const Json* value = object.find(key);
    // A missing key reads as empty text; from_json decides which fields may not be empty.
    return value != nullptr ? value->as_string() : std::string();
}

ReleaseCatalog::Release release_of(const Json& entry, const std::filesystem::path& base_directory) {
    ReleaseCatalog::Release release;
    release.id = text_of(entry, "id");
    release.region = text_of(entry, "region");
    release.serial = text_of(entry, "serial");
    // by_executable upper-cases its argument and then compares exactly, so the stored name must be
    // upper case too.
    release.executable = ascii_upper(text_of(entry, "executable"));
    release.display_name = text_of(entry, "display_name");
    release.runtime = text_of(entry, "runtime");
    release.card_prefix = text_of(entry, "card_prefix");
    if (const Json* raw = entry.find("raw")) {
        release.raw_sha1 = text_of(*raw, "sha1");
        const Json* bytes = raw->find("bytes");
        const std::int64_t size = bytes != nullptr ? bytes->as_int(0) : 0;
        // A missing, zero or negative size becomes 0, which identify takes as any size. Casting -1
        // directly would give a huge count that no image has.
        release.raw_bytes = size > 0 ? static_cast<std::uint64_t>(size) : 0;
        release.raw_layout = text_of(*raw, "layout");
    }
    const std::string manifest = text_of(entry, "manifest");
    if (!manifest.empty()) {
        release.manifest = base_directory / path_from_utf8(manifest);
    }
    return release;
}

}  // namespace

bool ReleaseCatalog::load(const std::filesystem::path& path, std::string* error) {
    const std::optional<Json> document = read_json_file(path, error);
    if (!document) {
        return false;
    }
    return from_json(*document, path.parent_path(), error);
}

bool ReleaseCatalog::from_json(const Json& document, const std::filesystem::path& base_directory, std::string* error) {
    // Cleared before the schema check, so a refused document leaves no earlier releases behind.
    releases_.clear();
    const Json* schema = document.find("schema");
    const Json* releases = document.find("releases");
    if (schema == nullptr || releases == nullptr || schema->type() != Json::Type::Integer ||
        schema->as_int() != schema_version) {
        return fail(error, "unsupported release catalog schema");
    }
    upstream_revision_ = text_of(document, "upstream_revision");
    for (const Json& entry : releases->as_array()) {
        Release release = release_of(entry, base_directory);
        // by_id sees only the entries appended so far, so of two equal ids the second is reported.
        const bool duplicate = by_id(release.id) != nullptr;
        if (release.id.empty() || !is_lowercase_hex(release.raw_sha1, sha1_hex_length) || duplicate) {
            releases_.clear();
            return fail(error, "release catalog entry '" + release.id + "' is incomplete or duplicated");
        }
        releases_.push_back(std::move(release));
    }
    return true;
}

const ReleaseCatalog::Release* ReleaseCatalog::identify(std::string_view layout, std::string_view sha1,
                                                        std::uint64_t bytes) const {
    // An entry with another layout can be loaded, but is never found by its hash.
    if (layout != raw_layout_2352) {
        return nullptr;
    }
    for (const Release& release : releases_) {
        // The hash is compared as exact text and stored ones are lowercase, so an upper-case
        // `sha1` matches nothing.
        if (release.raw_layout == layout && release.raw_sha1 == sha1 &&
            (release.raw_bytes == 0 || release.raw_bytes == bytes)) {
            return &release;
        }
    }
    return nullptr;
}

const ReleaseCatalog::Release* ReleaseCatalog::by_executable(std::string_view executable) const {
    // A release without an executable stores empty text, which an empty argument would otherwise
    // match.
    if (executable.empty()) {
        return nullptr;
    }
    const std::string wanted = ascii_upper(executable);
    for (const Release& release : releases_) {
        if (release.executable == wanted) {
            return &release;
        }
    }
    return nullptr;
}

const ReleaseCatalog::Release* ReleaseCatalog::by_card_filename(std::string_view filename) const {
    for (const Release& release : releases_) {
        // Every filename starts with an empty prefix, so a release without one has to be skipped.
        if (!release.card_prefix.empty() && filename.starts_with(release.card_prefix)) {
            return &release;
        }
    }
    return nullptr;
}

const ReleaseCatalog::Release* ReleaseCatalog::by_id(std::string_view id) const {
    for (const Release& release : releases_) {
        if (release.id == id) {
            return &release;
        }
    }
    return nullptr;
}

}  // namespace sov::launcher

/*
 * Converts an installation record to JSON and back. Writing emits the fields as plain texts, and
 * reading accepts the record only when the kind, path and release are usable, so a caller gets a
 * complete record or none.
 */
#include "disc/installation.h"

#include "common/files_provider.h"

namespace sov::launcher {
namespace {

constexpr const char* managed_kind = "managed";
constexpr const char* external_kind = "external";

// An absent key reads as an empty text. The static string outlives the call, so a reference to it
// stays valid.
const std::string& text_member(const Json& object, std::string_view key) {
    static const std::string empty;
    const Json* member = object.find(key);
    return member != nullptr ? member->as_string() : empty;
}

}  // namespace

Json Installation::to_json() const {
    Json object{Json::Object{}};
    object["kind"] = kind == Kind::External ? external_kind : managed_kind;
    object["data_path"] = path_to_utf8(data_path);
    object["release"] = release_id;
    object["manifest_sha256"] = manifest_sha256;
    object["source_sha1"] = source_sha1;
    object["installation_id"] = installation_id;
    return object;
}

// Rejects the record before building anything. An unknown kind is not mapped to a default, because
// that would treat a folder picked by the user as one the launcher manages, or the reverse.
std::optional<Installation> Installation::from_json(const Json& value) {
    const std::string& kind = text_member(value, "kind");
    const std::string& data_path = text_member(value, "data_path");
    const std::string& release = text_member(value, "release");
    if ((kind != managed_kind && kind != external_kind) || data_path.empty() || release.empty()) {
        return std::nullopt;
    }
    Installation installation;
    installation.kind = kind == external_kind ? Kind::External : Kind::Managed;
    installation.data_path = path_from_utf8(data_path);
    installation.release_id = release;
    // These three may be empty, so a record without them still loads.
    installation.manifest_sha256 = text_member(value, "manifest_sha256");
    installation.source_sha1 = text_member(value, "source_sha1");
    installation.installation_id = text_member(value, "installation_id");
    return installation;
}

}  // namespace sov::launcher

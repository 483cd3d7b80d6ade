/*
 * Loads and saves the launcher settings as one JSON object in a file. Loading parses the text and
 * hands an object to assign(), which copies its members into the fields; a file that cannot be
 * read or parsed, or holds another kind of value, goes to set_aside() and is reported as corrupt.
 * Saving builds a new document from the fields and writes it through AtomicFile. The member names
 * and theme texts are spelled out in both directions and must stay in step. read_language()
 * fetches a single member and moves no file.
 */
#include "common/launcher_settings.h"

#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/files_provider.h"
#include "common/json.h"
#include "common/set_aside.h"

namespace sov::launcher {
namespace {

namespace fs = std::filesystem;

// A missing member, one that is not a string and an empty string all give an empty path, so
// assign() clears path fields that the document lacks.
fs::path path_member(const Json& document, std::string_view key) {
    const Json* member = document.find(key);
    if (member == nullptr || member->as_string().empty()) return {};
    return path_from_utf8(member->as_string());
}

// An absent member leaves the field as it was; `fallback` applies only to a member of the wrong
// kind. For example, "use_remaster": 1 is an Integer and yields true.
void read_bool(const Json& document, std::string_view key, bool fallback, bool& field) {
    if (const Json* member = document.find(key)) field = member->as_bool(fallback);
}

// An absent member keeps the field, while one that is not a string empties it.
void read_text(const Json& document, std::string_view key, std::string& field) {
    if (const Json* member = document.find(key)) field = member->as_string();
}

// Unknown texts and members of other kinds become System instead of failing the load.
LauncherSettings::Theme theme_of(const Json& member) {
    if (member.as_string() == "light") return LauncherSettings::Theme::Light;
    if (member.as_string() == "dark") return LauncherSettings::Theme::Dark;
    return LauncherSettings::Theme::System;
}

const char* theme_text(LauncherSettings::Theme theme) {
    switch (theme) {
    case LauncherSettings::Theme::Light: return "light";
    case LauncherSettings::Theme::Dark: return "dark";
    case LauncherSettings::Theme::System: break;
    }
    return "system";
}

void assign(LauncherSettings& settings, const Json& document) {
    read_bool(document, "ownership_notice_acknowledged", false, settings.ownership_notice_acknowledged);
    if (const Json* theme = document.find("theme")) settings.theme = theme_of(*theme);
    settings.games_root = path_member(document, "games_root");
    settings.last_image_directory = path_member(document, "last_image_directory");
    if (const Json* active = document.find("active_installation"))
        settings.active_installation = Installation::from_json(*active);
    if (const Json* installations = document.find("installations");
        installations != nullptr && installations->type() == Json::Type::Object) {
        // Cleared only once the member is known to be an object; otherwise the earlier entries
        // stay.
        settings.installations.clear();
        for (const auto& [release, value] : installations->as_object()) {
            // An entry is kept only if it converts and its own release id equals its key. One bad
            // entry is dropped without affecting the others.
            std::optional<Installation> installation = Installation::from_json(value);
            if (installation && installation->release_id == release)
                settings.installations.emplace(release, std::move(*installation));
        }
    }
    // Must come after the map is rebuilt, or the clear above would drop it. The active record
    // replaces a listed one with the same release id.
    if (settings.active_installation)
        settings.installations[settings.active_installation->release_id] = *settings.active_installation;
    if (const Json* save_roots = document.find("save_roots");
        save_roots != nullptr && save_roots->type() == Json::Type::Object) {
        settings.save_roots.clear();
        for (const auto& [release, value] : save_roots->as_object())
            if (!value.as_string().empty()) settings.save_roots.emplace(release, path_from_utf8(value.as_string()));
    }
    read_bool(document, "check_updates_on_startup", true, settings.check_updates_on_startup);
    read_text(document, "last_seen_version", settings.last_seen_version);
    read_bool(document, "record_sessions", false, settings.record_sessions);
    read_bool(document, "use_remaster", true, settings.use_remaster);
    settings.remaster_root = path_member(document, "remaster_root");
    read_text(document, "language", settings.language);
}

// A missing file and one whose existence cannot be told are both treated as absent.
bool file_exists(const fs::path& path) {
    std::error_code code;
    return files_provider().exists(path, code);
}

}  // namespace

LauncherSettings::LoadStatus LauncherSettings::load(const fs::path& path, std::string* error) {
    if (!file_exists(path)) return LoadStatus::Missing;

    // A file that is there but cannot be read (permissions, an I/O error) goes aside like a damaged
    // one: left in place, the next save would replace the settings it may still hold.
    std::string message;
    // The read and the parse share `message`, so it holds the reason of whichever step failed.
    const std::optional<std::string> text = AtomicFile::read(path, &message);
    std::optional<Json> document;
    if (text) document = Json::parse(*text, &message);
    if (document && document->type() == Json::Type::Object) {
        assign(*this, *document);
        return LoadStatus::Loaded;
    }
    // Valid JSON of another kind, such as a list, gets here with no message set.
    if (message.empty()) message = "the settings file is not a JSON object";

    std::error_code rename_code;
    // If the file could not be set aside, the message just lacks the new name and the status is
    // still Corrupt.
    if (const std::optional<fs::path> aside = set_aside(path, ClockProvider::system().now_unix_seconds(), rename_code))
        message += "; the unreadable file was kept as " + path_to_utf8(aside->filename());
    if (error != nullptr) *error = message;
    return LoadStatus::Corrupt;
}

bool LauncherSettings::save(const fs::path& path, std::string* error) const {
    Json document{Json::Object{}};
    document["schema"] = schema_version;
    // The order of these assignments does not affect the file, because the object sorts its keys.
    document["ownership_notice_acknowledged"] = ownership_notice_acknowledged;
    document["theme"] = theme_text(theme);
    document["games_root"] = path_to_utf8(games_root);
    document["last_image_directory"] = path_to_utf8(last_image_directory);
    document["active_installation"] = active_installation ? active_installation->to_json() : Json();
    // Starting from an explicit object makes an empty map come out as {}; a default Json would
    // stay null, and assign() would then skip the member.
    Json installation_objects{Json::Object{}};
    for (const auto& [release, installation] : installations) installation_objects[release] = installation.to_json();
    document["installations"] = std::move(installation_objects);
    Json roots{Json::Object{}};
    for (const auto& [release, root] : save_roots) roots[release] = path_to_utf8(root);
    document["save_roots"] = std::move(roots);
    document["check_updates_on_startup"] = check_updates_on_startup;
    document["last_seen_version"] = last_seen_version;
    document["record_sessions"] = record_sessions;
    document["use_remaster"] = use_remaster;
    document["remaster_root"] = path_to_utf8(remaster_root);
    document["language"] = language;
    return AtomicFile::write(path, document.dump(true), error);
}

// Every failure gives an empty text, the same as when no language is stored. Unlike load(), a
// damaged file stays where it is.
std::string LauncherSettings::read_language(const fs::path& path) {
    if (!file_exists(path)) return {};
    const std::optional<std::string> text = AtomicFile::read(path);
    if (!text) return {};
    const std::optional<Json> document = Json::parse(*text);
    if (!document) return {};
    const Json* language = document->find("language");
    return language != nullptr ? language->as_string() : std::string();
}

// An empty path means that no folder is recorded for the release; the lookup adds no entry.
std::filesystem::path LauncherSettings::save_root(const std::string& release_id) const {
    const auto it = save_roots.find(release_id);
    return it != save_roots.end() ? it->second : std::filesystem::path();
}

}  // namespace sov::launcher

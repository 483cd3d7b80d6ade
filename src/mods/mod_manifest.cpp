// The reader of mod.json. Manifests come from anywhere, so every key is checked and the first
// problem, in a fixed order, becomes the one plain-words reason the user sees.
#include "mods/mod_manifest.h"

#include <algorithm>
#include <system_error>

#include "common/json.h"
#include "mods/mod_files_provider.h"
#include "mods/mod_manifest_parts.h"
#include "mods/mod_relations.h"
#include "mods/switches.h"

namespace sov::mods {

using launcher::Json;
namespace fs = std::filesystem;

namespace manifest_parts {

// Puts the text in as it is, with no escaping, so the result is for messages and not for building
// JSON.
std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A key that is missing, isn't text or is empty gives the same reason each time, and value is left
// as it was.
bool required_text(const Json& object, const char* key, std::string& value, std::string& error) {
    const Json* member = object.find(key);
    if (!member || member->type() != Json::Type::String || member->as_string().empty()) {
        error = "its mod.json has no " + in_quotes(key);
        return false;
    }
    value = member->as_string();
    return true;
}

// A missing key succeeds and leaves value as it was. Unlike in required_text, empty text passes.
bool optional_text(const Json& object, const char* key, std::string& value, std::string& error) {
    const Json* member = object.find(key);
    if (!member) return true;
    if (member->type() != Json::Type::String) {
        error = "its mod.json's " + in_quotes(key) + " has to be text";
        return false;
    }
    value = member->as_string();
    return true;
}

// Appends while it checks, so on failure the entries before the bad one are already in list and
// the caller has to drop the result. The text in where opens the first error's sentence, as
// read_switches does with its mod.json's "switches".
bool read_switch_object(const Json& value, const std::string& where, std::vector<ModSwitchSetting>& list,
                        std::string& error) {
    if (value.type() != Json::Type::Object) {
        error = where + " has to be an object of switch names and true or false";
        return false;
    }
    for (const auto& [name, on] : value.as_object()) {
        // The name is looked up before the value is checked, so an unknown switch with a value of
        // the wrong type is reported as unknown.
        if (sov_native_switch_find(name.c_str()) < 0) {
            error = "it sets a switch this sov-native doesn't have: " + name;
            return false;
        }
        if (on.type() != Json::Type::Bool) {
            error = "its switch " + name + " has to be true or false";
            return false;
        }
        list.emplace_back(name, on.as_bool());
    }
    return true;
}

// A missing description succeeds and leaves text alone. The error puts 's straight after where, so
// where has to be a phrase that can take it.
bool read_description(const Json& object, const std::string& where, std::string& text, std::string& error) {
    const Json* member = object.find("description");
    if (!member) return true;
    if (member->type() != Json::Type::String) {
        error = where + "'s description has to be text";
        return false;
    }
    text = member->as_string();
    return true;
}

// Stricter than valid_mod_id at the start and with another separator: a letter has to come first,
// and underscores are allowed where mod ids have dashes and dots. So "up_1" passes, while "1up"
// and "up-1" don't.
bool valid_option_id(std::string_view id) {
    if (id.empty() || id.size() > 64 || id[0] < 'a' || id[0] > 'z') return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace manifest_parts

using namespace manifest_parts;

namespace {

// The words end in a space, and a serial not listed here gives empty text, so the sentence
// read_games builds around them reads right either way.
const char* edition_words(std::string_view serial) {
    if (serial == "SLUS-04729") return "North American ";
    if (serial == "SLPS-03958") return "Japanese ";
    return "";
}

// Accepts one serial or a list of them and needs the running game's serial among them.
// manifest.games is filled only on success, with every serial listed and not just the one that
// matched.
bool read_games(const Json& object, std::string_view serial, ModManifest& manifest, std::string& error) {
    std::vector<std::string> games;
    if (const Json* member = object.find("game")) {
        if (member->type() == Json::Type::String) {
            games.push_back(member->as_string());
        } else if (member->type() == Json::Type::Array) {
            for (const Json& element : member->as_array()) {
                if (element.type() != Json::Type::String) {
                    // One element that isn't text voids the whole list: ["SLUS-04729", 5] ends up
                    // empty here and gets the same answer as a missing key.
                    games.clear();
                    break;
                }
                games.push_back(element.as_string());
            }
        }
    }
    if (games.empty()) {
        error = "its mod.json doesn't say which game it's for (" + in_quotes("game") + ": " + in_quotes(serial) +
                ", or a list of serials)";
        return false;
    }
    if (std::find(games.begin(), games.end(), serial) == games.end()) {
        std::string serials;
        for (const std::string& game : games) serials += (serials.empty() ? "" : " or ") + game;
        error = "it's for " + serials + ", and this is the " + edition_words(serial) + "Song of Veyl (" +
                std::string(serial) + ")";
        return false;
    }
    manifest.games = std::move(games);
    return true;
}

bool read_switches(const Json& object, ModManifest& manifest, std::string& error) {
    const Json* member = object.find("switches");
    if (!member) return true;
    return read_switch_object(*member, "its mod.json's \"switches\"", manifest.switches, error);
}

// Scripts are opened later by path; anything that could leave the mod's folder is refused here.
bool script_path_shape(std::string_view path) {
    // Windows takes a backslash as a separator and a colon as a drive mark, and the split at "/"
    // below sees neither: "..\x.lua" would count as one harmless part. Both are refused on every
    // platform, so a manifest is judged the same everywhere.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Whole parts are compared, not pieces of text: "a/../b.lua" has the part ".." and is
        // refused, while "a..b.lua" is one part and passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// A link inside the folder may still point out of it: the resolved file must lie in the folder.
bool stays_inside(const fs::path& folder, const fs::path& file) {
    std::error_code code;
    const fs::path base = fs::weakly_canonical(folder, code);
    if (code) return true;
    const fs::path target = fs::weakly_canonical(file, code);
    if (code) return true;
    // With links resolved, a file that really lies in /mods/b gives "../b/x.lua" against the base
    // /mods/a, and its first part shows that it is outside. Comparing by parts also keeps /mods/ab
    // from passing as something inside /mods/a, as a plain prefix test would let it. The result is
    // empty when no relative path exists, as between two drives.
    const fs::path relative = target.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

// Each path goes through its checks in turn: its form, its ending, whether the file exists, then
// where its links lead. The first bad entry ends the reading, with the scripts before it already
// in the manifest.
bool read_scripts(const Json& object, const fs::path& folder, ModManifest& manifest, std::string& error) {
    const Json* member = object.find("scripts");
    if (!member) return true;
    if (member->type() != Json::Type::Array) {
        error = "its mod.json's \"scripts\" has to be a list of .lua files";
        return false;
    }
    for (const Json& element : member->as_array()) {
        const std::string& path = element.as_string();
        if (element.type() != Json::Type::String || !script_path_shape(path)) {
            error = "a script it lists isn't a path inside its folder";
            return false;
        }
        // The size test refuses a bare ".lua", which is four characters long and has no name
        // before the ending.
        if (path.size() < 5 || !path.ends_with(".lua")) {
            error = "its script " + path + " isn't a .lua file";
            return false;
        }
        const fs::path file = folder / fs::path(path);
        if (!mod_files_provider().is_file(file)) {
            error = "its script " + path + " is missing";
            return false;
        }
        if (!stays_inside(folder, file)) {
            error = "a script it lists isn't a path inside its folder";
            return false;
        }
        // Kept as the manifest writes it, relative to the mod's folder, so whoever opens it has to
        // join it to the folder again.
        manifest.scripts.push_back(path);
    }
    return true;
}

// Shared by the three keys that map mod ids to version ranges. A missing key or an empty object
// adds nothing and succeeds; an entry is added only once both its id and its range have passed.
bool read_relation(const Json& object, const char* key, std::vector<ModRelation>& list, std::string& error) {
    const Json* member = object.find(key);
    if (!member) return true;
    if (member->type() != Json::Type::Object) {
        error = "its mod.json's " + in_quotes(key) +
                " has to be an object of mod ids and versions, like {\"author.mod\": \">=1.0.0\"}";
        return false;
    }
    for (const auto& [id, range] : member->as_object()) {
        if (!valid_mod_id(id)) {
            error = "its mod.json's " + in_quotes(key) + " names " + id + ", which isn't a mod id";
            return false;
        }
        // The type is tested first, so valid_range only sees the value of a real string.
        if (range.type() != Json::Type::String || !valid_range(range.as_string())) {
            error = "its mod.json's " + in_quotes(key) + " gives " + id +
                    " a version that isn't \"*\" or a range like \">=1.0.0 <2.0.0\"";
            return false;
        }
        list.push_back(ModRelation{id, range.as_string()});
    }
    return true;
}

// Needs manifest.api to be set already, as the check at the end depends on it. The lists are read
// before that check, so a malformed relation is reported as such even in a manifest for API 1.
bool read_relations(const Json& object, ModManifest& manifest, std::string& error) {
    if (!read_relation(object, "requires", manifest.needs, error) ||
        !read_relation(object, "optional", manifest.works_with, error) ||
        !read_relation(object, "incompatible", manifest.incompatible, error))
        return false;
    if (const Json* member = object.find("load_after")) {
        if (member->type() != Json::Type::Array) {
            error = "its mod.json's \"load_after\" has to be a list of mod ids";
            return false;
        }
        for (const Json& element : member->as_array()) {
            if (element.type() != Json::Type::String || !valid_mod_id(element.as_string())) {
                error = "its mod.json's \"load_after\" has something that isn't a mod id";
                return false;
            }
            manifest.load_after.push_back(element.as_string());
        }
    }
    // Goes by what was read and not by which keys are there: an API 1 manifest with "requires": {}
    // or an empty "load_after" still passes.
    const bool relates = !manifest.needs.empty() || !manifest.works_with.empty() ||
                         !manifest.incompatible.empty() || !manifest.load_after.empty();
    if (relates && manifest.api == 1) {
        error = "its mod.json says how it goes with other mods, which needs \"api\": 2";
        return false;
    }
    return true;
}

// The flag keeps its value when the key is missing. needs_text has to end where the number
// belongs, because api_needed is appended to it to finish the sentence.
bool read_flag(const Json& object, const char* key, int api_needed, const char* needs_text, int api, bool& flag,
               std::string& error) {
    const Json* member = object.find(key);
    if (!member) return true;
    if (member->type() != Json::Type::Bool) {
        error = "its mod.json's " + in_quotes(key) + " has to be true or false";
        return false;
    }
    flag = member->as_bool();
    // Only a flag that is turned on needs the newer API. "in_game_toggle": true with API 2 fails
    // with a reason ending in "api": 3, while false passes at any level.
    if (flag && api < api_needed) {
        error = std::string(needs_text) + std::to_string(api_needed);
        return false;
    }
    return true;
}

}  // namespace

// Since the first and last characters have to be letters or digits, and two dots can't stand
// together, the parts between dots are never empty: "author.mod-name" passes, while ".mod", "mod-"
// and "author..mod" don't. Capitals are refused too.
bool valid_mod_id(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    auto letter_or_digit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (!letter_or_digit(id.front()) || !letter_or_digit(id.back())) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (!letter_or_digit(c) && c != '-' && c != '.') return false;
        if (c == '.' && i + 1 < id.size() && id[i + 1] == '.') return false;
    }
    return true;
}

// Checks in a fixed order and returns at the first problem, with error holding the reason; a
// manifest filled halfway is never handed out. Paths go through the installed files provider, and
// game is the serial of the running game, which the manifest has to list.
std::optional<ModManifest> read_manifest(const fs::path& folder, std::string_view game, std::string& error) {
    ModFilesProvider& files = mod_files_provider();
    const fs::path path = folder / manifest_name;
    const std::optional<std::uint64_t> size = files.size(path);
    if (!size) {
        error = "it has no mod.json";
        return std::nullopt;
    }
    // Asked before reading, so a file over the limit isn't loaded into memory just to be refused.
    if (*size > max_manifest_bytes) {
        error = "its mod.json is too big";
        return std::nullopt;
    }
    std::string text;
    // The file may have grown since its size was asked; the limit holds for what was read too.
    if (!files.read(path, text)) {
        error = "its mod.json can't be read";
        return std::nullopt;
    }
    if (text.size() > max_manifest_bytes) {
        error = "its mod.json is too big";
        return std::nullopt;
    }
    std::string parse_error;
    const std::optional<Json> parsed = Json::parse(text, &parse_error);
    if (!parsed || parsed->type() != Json::Type::Object) {
        error = "its mod.json isn't a JSON object";
        // The parser's own words are added only when parsing failed. Valid JSON of another type,
        // such as a list, gets the plain sentence.
        if (!parsed && !parse_error.empty()) error += ": " + parse_error;
        return std::nullopt;
    }
    const Json& object = *parsed;

    ModManifest manifest;
    if (!required_text(object, "id", manifest.id, error)) return std::nullopt;
    if (!valid_mod_id(manifest.id)) {
        error = "its id " + in_quotes(manifest.id) +
                " has to be lowercase letters, digits, dashes and dots, like author.mod-name";
        return std::nullopt;
    }
    // A path that ends in a separator has an empty filename, so "mods/author.mod/" takes its name
    // from the parent path, which is "mods/author.mod". Both spellings give "author.mod" for the
    // comparison with the id.
    const std::string folder_name = folder.filename().empty() ? folder.parent_path().filename().string()
                                                              : folder.filename().string();
    // The id and the folder name have to be equal, so two mods in the same parent folder can't
    // both pass with one id.
    if (manifest.id != folder_name) {
        error = "its folder is named " + folder_name + ", but its mod.json says its id is " + manifest.id;
        return std::nullopt;
    }
    if (!required_text(object, "name", manifest.name, error) ||
        !required_text(object, "version", manifest.version, error) ||
        !optional_text(object, "author", manifest.author, error) ||
        !optional_text(object, "description", manifest.description, error))
        return std::nullopt;
    const std::optional<ModVersion> version = parse_version(manifest.version);
    if (!version) {
        error = "its version " + in_quotes(manifest.version) + " has to be three numbers, like 1.0.0";
        return std::nullopt;
    }
    // The version is kept in both forms: the text as the author wrote it, and the parsed numbers.
    manifest.parsed_version = *version;
    if (!read_games(object, game, manifest, error)) return std::nullopt;

    const Json* api = object.find("api");
    // The level has to be a JSON integer of at least 1; the text "1" is refused with the same
    // reason as a missing key.
    if (!api || api->type() != Json::Type::Integer || api->as_int() < 1) {
        error = "its mod.json doesn't say which mod API it's for (\"api\": 1)";
        return std::nullopt;
    }
    if (api->as_int() > mod_api_level) {
        error = "it needs mod API " + std::to_string(api->as_int()) + ", and this sov-native has " +
                std::to_string(mod_api_level) + ". It needs a newer sov-native";
        return std::nullopt;
    }
    // Has to be set before the chain below: read_relations and both read_flag calls compare
    // against it.
    manifest.api = static_cast<std::int32_t>(api->as_int());

    // The chain stops at the first reader that fails, so its order decides which reason the user
    // sees when several keys are wrong. Moving a reader changes that.
    if (!read_switches(object, manifest, error) || !read_scripts(object, folder, manifest, error) ||
        !read_relations(object, manifest, error) ||
        !read_flag(object, "in_game_toggle", 3, "its mod.json asks for a switch in F1, which needs \"api\": ",
                   manifest.api, manifest.in_game_toggle, error) ||
        !read_options(object, manifest, error) ||
        !read_flag(object, "seed", 5, "its mod.json asks for a seed, which needs \"api\": ", manifest.api,
                   manifest.seed, error))
        return std::nullopt;
    return manifest;
}

// Written by hand and not derived from the readers above, so a key added to read_manifest doesn't
// appear here by itself. The names are those in the file, not those of the fields: "requires" is
// stored in needs and "optional" in works_with.
std::vector<std::string> manifest_surface() {
    return {"mod.json id",          "mod.json name",        "mod.json version",      "mod.json author",
            "mod.json description", "mod.json game",        "mod.json api",          "mod.json switches",
            "mod.json scripts",     "mod.json requires",    "mod.json optional",     "mod.json incompatible",
            "mod.json load_after",  "mod.json in_game_toggle", "mod.json options",   "mod.json seed",
            "mod.json options per_game"};
}

}  // namespace sov::mods

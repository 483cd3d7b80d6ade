// The "options" of mod.json: each option offers two or more choices, and a choice may set
// gameplay switches. Options need api 4, options kept per game api 6.
#include <algorithm>

#include "mods/mod_manifest_parts.h"

namespace sov::mods::manifest_parts {

using launcher::Json;

namespace {

// This text names no option, because it is used while the id itself is unreadable; once the id is
// known, refusals open with "its option <id>" instead.
const char* const kOptionIdText =
    "each of its options needs an id of lowercase letters, digits and underscores, starting with a letter";

// A missing key, a value of another type and "" all give false and leave `value` untouched. No
// error text is written here, so the caller has to supply one.
bool non_empty_text(const Json& object, const char* key, std::string& value) {
    const Json* member = object.find(key);
    if (!member || member->type() != Json::Type::String || member->as_string().empty()) return false;
    value = member->as_string();
    return true;
}

// `where` opens each refusal, giving for example "its option hud's choice 2 needs a name". On
// false `choice` may be partly filled, and the caller drops it.
bool read_choice(const Json& value, const std::string& where, ModChoice& choice, std::string& error) {
    if (value.type() != Json::Type::Object) {
        error = where + " has to be an object with an id and a name";
        return false;
    }
    const Json* id = value.find("id");
    if (!id || id->type() != Json::Type::String || !valid_option_id(id->as_string())) {
        error = where + " needs an id of lowercase letters, digits and underscores, starting with a letter";
        return false;
    }
    choice.id = id->as_string();
    if (!non_empty_text(value, "name", choice.name)) {
        error = where + " needs a name";
        return false;
    }
    if (!read_description(value, where, choice.description, error)) return false;
    // Without "switches" the choice is still valid and its list stays empty, so a choice can exist
    // that changes no switch.
    if (const Json* switches = value.find("switches"))
        return read_switch_object(*switches, where + "'s \"switches\"", choice.switches, error);
    return true;
}

bool read_option(const Json& value, int api, ModOption& option, std::string& error) {
    // An element that isn't an object becomes a null `id` here, so it gets the same refusal as a
    // missing or malformed id and is never searched for keys.
    const Json* id = value.type() == Json::Type::Object ? value.find("id") : nullptr;
    if (!id || id->type() != Json::Type::String || !valid_option_id(id->as_string())) {
        error = kOptionIdText;
        return false;
    }
    option.id = id->as_string();
    const std::string where = "its option " + option.id;
    std::string name;
    if (!non_empty_text(value, "name", name)) {
        error = where + " needs a name";
        return false;
    }
    if (const Json* per_game = value.find("per_game")) {
        if (per_game->type() != Json::Type::Bool) {
            error = where + "'s \"per_game\" has to be true or false";
            return false;
        }
        option.per_game = per_game->as_bool();
        // Only true asks for api 6. A manifest at api 4 or 5 may still write "per_game": false.
        if (option.per_game && api < 6) {
            error = where + " is kept per game, which needs \"api\": 6";
            return false;
        }
    }
    option.name = std::move(name);
    if (!read_description(value, where, option.description, error)) return false;
    const Json* choices = value.find("choices");
    if (!choices || choices->type() != Json::Type::Array || choices->as_array().size() < 2) {
        error = where + " needs a list of two or more choices";
        return false;
    }
    // Counts from 1 for the refusal texts, since a choice whose id can't be read can only be named
    // by its position.
    std::size_t number = 0;
    for (const Json& element : choices->as_array()) {
        ++number;
        ModChoice choice;
        if (!read_choice(element, where + "'s choice " + std::to_string(number), choice, error)) return false;
        // "default" refers to a choice by id, so ids have to be unique within the option. The same
        // choice id in two different options is fine.
        const bool taken = std::any_of(option.choices.begin(), option.choices.end(),
                                       [&](const ModChoice& c) { return c.id == choice.id; });
        if (taken) {
            error = where + " has two choices called " + choice.id;
            return false;
        }
        option.choices.push_back(std::move(choice));
    }
    // Looked up after the loop because it searches the choices just read. Without the key
    // `default_choice` keeps its 0, the first choice.
    if (const Json* chosen = value.find("default")) {
        // Starting at end() lets a "default" that isn't a string fall into the same refusal as an
        // unknown id.
        auto at = option.choices.end();
        if (chosen->type() == Json::Type::String)
            at = std::find_if(option.choices.begin(), option.choices.end(),
                              [&](const ModChoice& c) { return c.id == chosen->as_string(); });
        if (at == option.choices.end()) {
            error = where + "'s \"default\" has to be the id of one of its choices";
            return false;
        }
        // The id is turned into a position: with choices "low" and "high", a default of "high"
        // gives 1.
        option.default_choice = static_cast<std::size_t>(at - option.choices.begin());
    }
    return true;
}

}  // namespace

// `manifest.api` has to be filled in before this call, as both api checks read it. On false,
// options accepted before the bad one are still in `manifest.options`.
bool read_options(const Json& object, ModManifest& manifest, std::string& error) {
    const Json* member = object.find("options");
    if (!member) return true;
    if (member->type() != Json::Type::Array) {
        error = "its mod.json's \"options\" has to be a list of options";
        return false;
    }
    // Checked before the elements, so below api 4 even an empty list is refused, while a manifest
    // without the key passes at any level.
    if (manifest.api < 4) {
        error = "its mod.json has options, which need \"api\": 4";
        return false;
    }
    for (const Json& element : member->as_array()) {
        ModOption option;
        if (!read_option(element, manifest.api, option, error)) return false;
        // Compared against the options already accepted, so the second of two equal ids is the one
        // refused.
        const bool taken = std::any_of(manifest.options.begin(), manifest.options.end(),
                                       [&](const ModOption& o) { return o.id == option.id; });
        if (taken) {
            error = "it has two options called " + option.id;
            return false;
        }
        manifest.options.push_back(std::move(option));
    }
    return true;
}

}  // namespace sov::mods::manifest_parts

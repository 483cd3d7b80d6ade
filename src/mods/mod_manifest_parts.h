#pragma once
// Readers shared by the two halves of the manifest reader (the top-level keys and the options).
#include <string>
#include <string_view>
#include <vector>

#include "common/json.h"
#include "mods/mod_manifest.h"

namespace sov::mods::manifest_parts {

/// `text` between two double quotes.
std::string in_quotes(std::string_view text);
/// `key` must be a non-empty string.
bool required_text(const launcher::Json& object, const char* key, std::string& value, std::string& error);
/// `key` may be absent; when present it must be a string.
bool optional_text(const launcher::Json& object, const char* key, std::string& value, std::string& error);
/// An object of switch names to true/false; `where` opens the text about a value that isn't one.
bool read_switch_object(const launcher::Json& value, const std::string& where, std::vector<ModSwitchSetting>& list,
                        std::string& error);
/// "description" may be absent; when present it must be a string.
bool read_description(const launcher::Json& object, const std::string& where, std::string& text, std::string& error);
/// 1 to 64 bytes of a-z, 0-9 and '_', a letter first.
bool valid_option_id(std::string_view id);
/// The "options" key: options with their choices, checked against the manifest's api.
bool read_options(const launcher::Json& object, ModManifest& manifest, std::string& error);

}  // namespace sov::mods::manifest_parts

#pragma once
// The mods list of this run, shared by the lifecycle and the save-data entry points. Game thread
// only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mods/mod_manifest.h"
#include "mods/mod_scripts.h"

namespace sov::mods {

struct LoadedMod {
    ModManifest manifest;
    std::filesystem::path folder;
    std::string digest;
    std::unique_ptr<ModScripts> scripts;
    int toggle = -1;
    std::vector<int> options;  // one option-table row per manifest option; -1 when it had no room
};

struct ModsState {
    std::vector<LoadedMod> loaded;
    std::vector<std::string> refused;
    std::filesystem::path folder;
    std::vector<std::string> off;
    std::string cards_name;
    std::string game;
    std::map<std::uint32_t, std::uint32_t> game_seeds;
    std::map<std::uint32_t, std::map<std::string, std::string>> game_choices;
    int scripted_count = 0;
    bool seeded = false;
    bool has_seed_setting = false;
    std::uint32_t seed_setting = 0;
};

ModsState& mods_state();

/// The mod's hooks may run: it has scripts and its toggle (if any) is on.
bool mod_is_on(const LoadedMod& mod);
/// Sets the gameplay switches from every mod that is on, with the choices in effect.
void apply_switches();

}  // namespace sov::mods

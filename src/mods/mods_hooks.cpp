// The game's calls into the mods: hooks, game start, file loads and artifact awards, and the
// per-game seed and option choices that saves carry.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "mods/mod_edits.h"
#include "mods/mod_options.h"
#include "mods/mod_seed.h"
#include "mods/mods_host.h"
#include "mods/mods_list.h"
#include "mods/mods_state.h"

using namespace sov::mods;

namespace {

// A new game keeps its choice of each per-game option for good: the one a save brought back when
// the option still offers it, else the menu's choice of the moment.
void settle_game_choices(std::uint32_t game_id) {
    // Stays false when no row is per-game; the switches are then left as they are.
    bool any = false;
    for (int row = 0; row < sov_native_mod_options_count(); ++row) {
        if (!sov_native_mod_options_per_game(row)) continue;
        any = true;
        // Indexing creates the game's entry the first time a per-game row turns up, so
        // sov_native_mods_save_choices finds one for this game from then on.
        auto& choices = mods_state().game_choices[game_id];
        // Mod "abc" with option "speed" gives the key "abc:speed", the form
        // sov_native_mods_choices_loaded expects to the left of the equals sign.
        const std::string key =
            std::string(sov_native_mod_options_mod(row)) + ":" + sov_native_mod_options_id(row);
        int choice = -1;
        // The map holds the choice's id, not its index, so a choice that moved within the list is
        // still found; one no longer offered leaves choice at -1.
        if (const auto kept = choices.find(key); kept != choices.end()) {
            for (int c = 0; c < sov_native_mod_options_choice_count(row); ++c)
                if (kept->second == sov_native_mod_options_choice_id(row, c)) {
                    choice = c;
                    break;
                }
        }
        if (choice < 0) {
            choice = sov_native_mod_options_chosen(row);
            const char* id = sov_native_mod_options_choice_id(row, choice);
            // This also overwrites a kept id that the option no longer offers, so the next save
            // carries the new one.
            choices[key] = id ? id : "";
        }
        sov_native_mod_options_set_game_choice(row, choice);
    }
    if (any) apply_switches();
}

}  // namespace

void sov_native_mods_hook(int hook, int argument) {
    ModsState& s = mods_state();
    if (s.scripted_count == 0) return;
    const ModScripts::Series series;
    for (LoadedMod& mod : s.loaded)
        if (mod_is_on(mod)) mod.scripts->hook(hook, argument);
}

void sov_native_mods_game_start(std::uint32_t game_id, std::uint32_t fallback_seed) {
    ModsState& s = mods_state();
    std::optional<std::uint32_t> seed;
    if (s.seeded) {
        const auto kept = s.game_seeds.find(game_id);
        // With 42 kept for the game, 5 configured and 9 as fallback the seed is 42; without the
        // kept one it is 5, and without a setting 9. Presence is tested, not value, so 0 is a seed
        // like any other.
        seed = kept != s.game_seeds.end() ? kept->second : s.has_seed_setting ? s.seed_setting : fallback_seed;
        s.game_seeds[game_id] = *seed;
        sov_native_mod_seed_set_current(*seed);
        std::fprintf(stderr, "[sov-native] mods: game %u starts with seed %u.\n", game_id, *seed);
    }
    settle_game_choices(game_id);
    // Edits planned before this start go away even when no scripted mod is loaded; the scripts
    // below then plan anew through sov.edit.
    mod_edits().clear_all();
    if (s.scripted_count == 0) return;
    const ModScripts::Series series;
    for (LoadedMod& mod : s.loaded) {
        if (!mod_is_on(mod)) continue;
        mod.scripts->game_start(seed);
        const std::size_t planned = mod_edits().count(mod.manifest.id);
        if (planned > 0)
            std::fprintf(stderr, "[sov-native] mods: %s plans %zu edit%s.\n", mod.manifest.id.c_str(), planned,
                         planned == 1 ? "" : "s");
    }
}

int sov_native_mods_file_load(const char* relative_path, void* data, std::size_t size) {
    ModsState& s = mods_state();
    if (size == 0 || size > 0x7FFFFFFFu || !data || !relative_path || s.scripted_count == 0) return 0;
    auto* bytes = static_cast<std::uint8_t*>(data);
    bool changed = false;
    const ModScripts::Series series;
    for (LoadedMod& mod : s.loaded) {
        if (!mod_is_on(mod)) continue;
        // A mod's planned edits go in before its file_load hook, so the hook sees them, and later
        // mods get the bytes as earlier ones left them.
        if (mod.scripts->apply_edits(relative_path, bytes, size)) changed = true;
        if (mod.scripts->wants(SOV_MOD_HOOK_FILE_LOAD) && mod.scripts->file_load(relative_path, bytes, size))
            changed = true;
    }
    return changed ? 1 : 0;
}

int sov_native_mods_artifact_award(int land, int land_count) {
    ModsState& s = mods_state();
    if (s.scripted_count == 0) return land;
    const ModScripts::Series series;
    // Each mod's answer is the land the next one is asked about. With a land_count of 12 the range
    // passed along is 0 to 11.
    for (LoadedMod& mod : s.loaded)
        if (mod_is_on(mod) && mod.scripts->wants(SOV_MOD_HOOK_ARTIFACT_AWARD))
            land = mod.scripts->value(SOV_MOD_HOOK_ARTIFACT_AWARD, land, 0, land_count - 1);
    return land;
}

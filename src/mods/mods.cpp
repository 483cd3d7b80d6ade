// The mods of the game program: found through the mods list at start-up, checked, registered in
// the toggle, option and switch tables, and their scripts started.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/sha256.h"
#include "core/user_folders.h"
#include "mods/mod_digest.h"
#include "mods/mod_edits.h"
#include "mods/mod_files_provider.h"
#include "mods/mod_log.h"
#include "mods/mod_options.h"
#include "mods/mod_relations.h"
#include "mods/mod_seed.h"
#include "mods/mod_toggles.h"
#include "mods/mods_host.h"
#include "mods/mods_list.h"
#include "mods/mods_state.h"
#include "mods/switches.h"
#include "ui/notices.h"

namespace sov::mods {

namespace {

constexpr const char* k_us_game_serial = "SLUS-04729";
constexpr const char* k_mods_folder_name = "mods";
constexpr const char* k_enabled_list_name = "mods.ini";
constexpr const char* k_off_key = "off=";
constexpr const char* k_cards_prefix = "mods-";
constexpr std::size_t k_cards_hex = 12;
constexpr std::size_t k_option_choices_max = 16;

// Records a refusal in three places: the state's list, the log and a notice to the player. It
// doesn't touch the loaded mods, so a caller that has already loaded the mod must remove it
// itself.
void refuse(const std::string& id, const std::string& reason) {
    mods_state().refused.push_back(id + ": " + reason);
    // The id may be any line of mods.ini and the reason may quote mod.json: written as a mod's
    // own text, so that neither can make a line that reads as the game's.
    write_mod_log("[sov-native] mods: ", id + " is refused: " + reason + ".");
    sov_native_notice_post(SOV_NOTICE_MOD_REFUSED, id.c_str(), reason.c_str());
}

// SOV_MODS_DIR wins when it is set and not empty; else the folder lies in the user's data folder.
// An empty path means no folder could be worked out, and the start then ends with no mods.
std::filesystem::path find_mods_folder() {
    const char* env = std::getenv("SOV_MODS_DIR");
    if (env && *env) return env;
    char path[4096];
    if (sov_native_user_folder(SOV_NATIVE_USER_DATA, k_mods_folder_name, path, sizeof path) != 0) return {};
    return path;
}

std::filesystem::path candidate_folder(const std::filesystem::path& folder, const std::string& id) {
    // The id is a line of mods.ini, so it is checked before it becomes part of a path.
    if (!valid_mod_id(id)) return {};
    // The player's own folder is tried first, so a mod there takes the place of a bundled one with
    // the same id.
    if (mod_files_provider().is_folder(folder / id)) return folder / id;
    const char* bundled = std::getenv("SOV_BUNDLED_MODS_DIR");
    if (bundled && *bundled && mod_files_provider().is_folder(std::filesystem::path(bundled) / id))
        return std::filesystem::path(bundled) / id;
    return {};
}

void load_listed(const std::vector<std::string>& order) {
    ModsState& s = mods_state();
    // A refused id is skipped and the rest go on. The loaded mods keep the order of the list,
    // which later decides which of two clashing mods stays.
    for (const std::string& id : order) {
        const std::filesystem::path folder = candidate_folder(s.folder, id);
        if (folder.empty()) {
            refuse(id, "there's no mod by that name in the mods folder");
            continue;
        }
        std::string error;
        auto manifest = read_manifest(folder, s.game, error);
        if (!manifest) {
            refuse(id, error);
            continue;
        }
        LoadedMod mod;
        mod.manifest = std::move(*manifest);
        mod.folder = folder;
        mod.digest = mod_digest(folder);
        s.loaded.push_back(std::move(mod));
    }
}

// Refuses one mod per pass until the rest go together; warnings are logged for the final set.
void check_loaded_relations() {
    ModsState& s = mods_state();
    while (!s.loaded.empty()) {
        // Built anew on each pass: the pointers lead into the loaded mods, and the erase below
        // moves those. A new check is needed too, because the mod just removed may be one that
        // another mod requires.
        std::vector<const ModManifest*> manifests;
        for (const LoadedMod& mod : s.loaded) manifests.push_back(&mod.manifest);
        const std::vector<ModStanding> standings = check_relations(manifests);
        // The size of the list stands for "none refused"; the loop below stops at the first mod
        // that gets a reason.
        std::size_t refused_at = s.loaded.size();
        std::string reason;
        for (std::size_t i = 0; i < s.loaded.size() && refused_at == s.loaded.size(); ++i) {
            reason = standings[i].unmet;
            // An unmet requirement comes before any clash. A clash counts only against mods higher
            // in the list: with A at 0 and B at 1, B is refused when its clashes name A, and A
            // stays.
            for (std::size_t c = 0; reason.empty() && c < standings[i].clashes.size(); ++c)
                for (std::size_t j = 0; j < i; ++j)
                    if (standings[i].clashes[c] == s.loaded[j].manifest.id) {
                        reason = "it can't be on with " + s.loaded[j].manifest.id + ", higher in the list";
                        break;
                    }
            if (!reason.empty()) refused_at = i;
        }
        if (refused_at == s.loaded.size()) {
            for (std::size_t i = 0; i < s.loaded.size(); ++i)
                for (const std::string& warning : standings[i].warnings)
                    std::fprintf(stderr, "[sov-native] mods: %s: %s.\n", s.loaded[i].manifest.id.c_str(),
                                 warning.c_str());
            return;
        }
        // The refusal must come before the erase, since the id it is handed lives inside the mod
        // being erased.
        refuse(s.loaded[refused_at].manifest.id, reason);
        s.loaded.erase(s.loaded.begin() + static_cast<std::ptrdiff_t>(refused_at));
    }
}

void register_toggles_and_options() {
    ModsState& s = mods_state();
    for (LoadedMod& mod : s.loaded) {
        const ModManifest& m = mod.manifest;
        if (!m.in_game_toggle) continue;
        mod.toggle = sov_native_mod_toggles_add(m.id.c_str(), m.name.c_str(), m.description.c_str());
        if (mod.toggle < 0) {
            std::fprintf(stderr, "[sov-native] mods: %s: the menu has no room for its on/off row, so it stays on.\n",
                         m.id.c_str());
        } else if (std::find(s.off.begin(), s.off.end(), m.id) != s.off.end()) {
            // No listener is set yet at this point of the start, so putting back a saved "off"
            // doesn't run toggled and rewrite mods.ini.
            sov_native_mod_toggles_set(mod.toggle, 0);
        }
    }
    for (LoadedMod& mod : s.loaded) {
        const ModManifest& m = mod.manifest;
        for (const ModOption& option : m.options) {
            const int row = sov_native_mod_options_add(m.id.c_str(), m.name.c_str(), option.id.c_str(),
                                                       option.name.c_str(), option.description.c_str(),
                                                       static_cast<int>(option.default_choice));
            // Pushed even when negative, so that mod.options[o] always belongs to m.options[o];
            // apply_switches pairs the two by index.
            mod.options.push_back(row);
            if (row < 0) {
                std::fprintf(stderr,
                             "[sov-native] mods: %s: the menu has no room for its option %s, so it keeps its default "
                             "choice.\n",
                             m.id.c_str(), option.id.c_str());
                continue;
            }
            for (std::size_t c = 0; c < option.choices.size(); ++c) {
                const ModChoice& choice = option.choices[c];
                // With 18 choices, those at 0 to 15 get a menu entry and those at 16 and 17 are
                // each reported and left out.
                if (c >= k_option_choices_max) {
                    std::fprintf(stderr,
                                 "[sov-native] mods: %s: its option %s shows only %zu choices, so %s can't be "
                                 "chosen in the menu.\n",
                                 m.id.c_str(), option.id.c_str(), k_option_choices_max, choice.id.c_str());
                    continue;
                }
                sov_native_mod_options_add_choice(row, choice.id.c_str(), choice.name.c_str(),
                                                  choice.description.c_str());
            }
            if (option.per_game) sov_native_mod_options_set_per_game(row);
        }
    }
}

// The menu changed a toggle: re-apply switches and keep the "off=" lines of mods.ini in step,
// writing the file only when a line changed.
void toggled() {
    apply_switches();
    ModsState& s = mods_state();
    const std::filesystem::path path = s.folder / k_enabled_list_name;
    ModFilesProvider& files = mod_files_provider();
    std::string text;
    // Only a missing list reads as empty; one that is there but could not be read holds the
    // player's mods and their order, which a list rebuilt from nothing would lose.
    const bool readable = files.read(path, text) || !(files.is_file(path) || files.is_folder(path));
    std::vector<std::string> lines;
    if (readable && !text.empty()) {
        lines = split_lines(text);
        // The join below ends every line with a newline, so the empty piece after the file's last
        // newline is dropped; kept, it would add a blank line at each save.
        if (text.back() == '\n') lines.pop_back();
    }
    const std::vector<std::string> before = lines;
    for (const LoadedMod& mod : s.loaded) {
        // A mod without a row can't be changed in the menu, so its "off=" line stays as the player
        // wrote it.
        if (mod.toggle < 0) continue;
        const std::string key = k_off_key + mod.manifest.id;
        // Takes out every copy of the line, spaces around it ignored, then adds one at the end if
        // the mod is off. Duplicates shrink to one, and lines for mods that aren't loaded are
        // kept.
        std::erase_if(lines, [&](const std::string& line) { return trim_list_line(line) == key; });
        if (!sov_native_mod_toggles_wanted(mod.toggle)) lines.push_back(key);
    }
    // An unreadable list doesn't return here: it goes on to the message below, where the test of
    // readable keeps the write from happening.
    if (readable && lines == before) return;
    std::string joined;
    for (const std::string& line : lines) joined += line + '\n';
    if (!readable || !files.write(path, joined))
        std::fprintf(stderr,
                     "[sov-native] mods: couldn't save mods.ini, so what was turned off in the game's menu won't stay "
                     "off.\n");
}

// A mod whose scripts fail to start stays in the loaded list with no scripts: mod_is_on is false
// for it, but its switches still apply and it still counts as loaded.
void start_scripts() {
    ModsState& s = mods_state();
    for (LoadedMod& mod : s.loaded) {
        const ModManifest& m = mod.manifest;
        if (!m.scripts.empty()) {
            std::string error;
            mod.scripts = ModScripts::start(m.id, mod.folder, m.scripts, s.game, m.seed, error);
            if (mod.scripts) {
                ++s.scripted_count;
            } else {
                write_mod_log("[sov-native] mods: " + m.id + "'s scripts stopped: ", error);
                sov_native_notice_post(SOV_NOTICE_MOD_STOPPED, m.id.c_str(), error.c_str());
            }
        }
        std::fprintf(stderr, "[sov-native] mods: loaded %s %s (%s).\n", m.id.c_str(), m.version.c_str(),
                     mod.digest.c_str());
    }
}

// Saves of scripted games go to their own card folder, named by the scripted mods' ids.
std::string cards_name() {
    std::vector<std::string> ids;
    // Goes by the manifest, not by whether the scripts run, so a script that fails at start-up
    // doesn't move the player to another card folder.
    for (const LoadedMod& mod : mods_state().loaded)
        if (!mod.manifest.scripts.empty()) ids.push_back(mod.manifest.id);
    if (ids.empty()) return {};
    // Sorted so that changing the order of the mods in the list keeps the same folder.
    std::sort(ids.begin(), ids.end());
    sov::launcher::Sha256 sha;
    for (const std::string& id : ids) {
        sha.update(id.data(), id.size());
        // The newline marks where an id ends: without it, "ab" and "c" would hash the same as "a"
        // and "bc".
        sha.update("\n", 1);
    }
    // "mods-" and 12 hex digits, 17 characters in all. Only ids go into the hash, so a new version
    // of a mod keeps its saves.
    return k_cards_prefix + sha.hex_digest().substr(0, k_cards_hex);
}

}  // namespace

// True only when the scripts started and the row, if the mod has one, is on. It asks for the state
// in force, so a session's hold overrides the player's choice.
bool mod_is_on(const LoadedMod& mod) {
    return mod.scripts && (mod.toggle < 0 || sov_native_mod_toggles_on(mod.toggle));
}

void apply_switches() {
    // Starts from nothing each time, so a mod just turned off or a choice just left has no setting
    // behind it.
    sov_native_switch_clear_mods();
    for (const LoadedMod& mod : mods_state().loaded) {
        if (mod.toggle >= 0 && !sov_native_mod_toggles_wanted(mod.toggle)) continue;
        const ModManifest& m = mod.manifest;
        // The mod's own switches come first, then those of each option's choice in the order of
        // the manifest.
        std::vector<ModSwitchSetting> pairs = m.switches;
        for (std::size_t o = 0; o < m.options.size(); ++o) {
            const ModOption& option = m.options[o];
            int choice = static_cast<int>(option.default_choice);
            // An option without a menu row, or with no choice in effect, falls back to its default
            // choice.
            if (mod.options[o] >= 0) {
                const int in_effect = sov_native_mod_options_in_effect(mod.options[o]);
                if (in_effect >= 0) choice = in_effect;
            }
            // Guards both sources of the index: a choice outside the list adds no switches.
            if (choice >= 0 && static_cast<std::size_t>(choice) < option.choices.size()) {
                const auto& switches = option.choices[static_cast<std::size_t>(choice)].switches;
                pairs.insert(pairs.end(), switches.begin(), switches.end());
            }
        }
        for (const auto& [name, on] : pairs)
            sov_native_switch_set_by_mod(sov_native_switch_find(name.c_str()), on ? 1 : 0, m.id.c_str());
    }
}

}  // namespace sov::mods

using namespace sov::mods;

// Can be called again for a new start, as it stops the mods first. Returns how many mods are
// loaded after refusals, including those whose scripts failed; 0 when there's no mods folder.
int sov_native_mods_start(const char* game_serial) {
    sov_native_mods_stop();
    ModsState& s = mods_state();
    s.game = game_serial ? game_serial : k_us_game_serial;
    const std::filesystem::path folder = find_mods_folder();
    if (folder.empty()) return 0;
    s.folder = folder;
    std::string text;
    // A list that can't be read counts as empty, so the game starts without mods.
    if (!mod_files_provider().read(folder / k_enabled_list_name, text)) text.clear();
    ModsList list = parse_mods_list(text);
    s.off = std::move(list.off);
    s.has_seed_setting = list.has_seed;
    s.seed_setting = list.seed;
    load_listed(list.order);
    // Comes before registering, so that refused mods take no menu rows.
    check_loaded_relations();
    register_toggles_and_options();
    sov_native_mod_options_set_listener(apply_switches);
    sov_native_mod_toggles_set_listener(toggled);
    // Called by hand, because the listeners were not yet set while the rows were filled. It
    // precedes the scripts, which thus start with the switches already set.
    apply_switches();
    start_scripts();
    s.cards_name = cards_name();
    s.seeded = std::any_of(s.loaded.begin(), s.loaded.end(), [](const LoadedMod& mod) { return mod.manifest.seed; });
    sov_native_mod_seed_set_wanted(s.seeded ? 1 : 0);
    return static_cast<int>(s.loaded.size());
}

// Also leaves a clean slate for the next start. The toggle reset drops its listener, so nothing
// here can write mods.ini. The mods are then destroyed one by one from the last, while the rest of
// the state is still in place.
void sov_native_mods_stop(void) {
    ModsState& s = mods_state();
    mod_edits().clear_all();
    sov_native_switch_clear_mods();
    sov_native_mod_toggles_reset();
    sov_native_mod_options_reset();
    while (!s.loaded.empty()) s.loaded.pop_back();
    // Replacing the state would wipe the game's serial, so it is carried over.
    const std::string game = s.game;
    s = ModsState{};
    s.game = game;
    sov_native_mod_seed_reset();
}


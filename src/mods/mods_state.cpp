// The read side of the mods list (the session manifest, the card layer, scripts) and the
// per-game seed and option choices that saves carry. Nothing here reaches the Lua states, so
// readers of the list don't bring the script machinery with them.
#include <cstdio>
#include <cstring>
#include <string>

#include "mods/mod_options.h"
#include "mods/mods_host.h"
#include "mods/mods_list.h"
#include "mods/mods_state.h"

namespace sov::mods {

// The first call builds the state and later calls return the same object, so a change made through
// one caller is seen by the others.
ModsState& mods_state() {
    // Never destroyed: the mods stop explicitly, and nothing may run Lua after the game's exit.
    static ModsState* state = new ModsState;
    return *state;
}

}  // namespace sov::mods

using namespace sov::mods;

namespace {

const LoadedMod* loaded_at(int index) {
    const auto& loaded = mods_state().loaded;
    // The negative test comes before the cast, which would turn -1 into a huge index. The returned
    // pointer holds only while the loaded list isn't changed.
    if (index < 0 || static_cast<std::size_t>(index) >= loaded.size()) return nullptr;
    return &loaded[static_cast<std::size_t>(index)];
}

}  // namespace

const char* sov_native_mods_option(const char* mod, const char* option) {
    const int row = sov_native_mod_options_find(mod, option);
    if (row < 0) return nullptr;
    return sov_native_mod_options_choice_id(row, sov_native_mod_options_in_effect(row));
}

int sov_native_mods_count(void) { return static_cast<int>(mods_state().loaded.size()); }

const char* sov_native_mods_id(int index) {
    const LoadedMod* mod = loaded_at(index);
    // The text belongs to the LoadedMod, so the pointer must not be used after that mod leaves the
    // list.
    return mod ? mod->manifest.id.c_str() : nullptr;
}

const char* sov_native_mods_version(int index) {
    const LoadedMod* mod = loaded_at(index);
    return mod ? mod->manifest.version.c_str() : nullptr;
}

const char* sov_native_mods_digest(int index) {
    const LoadedMod* mod = loaded_at(index);
    return mod ? mod->digest.c_str() : nullptr;
}

int sov_native_mods_running(int index) {
    const LoadedMod* mod = loaded_at(index);
    if (!mod) return 0;
    if (mod->manifest.scripts.empty()) return 1;
    // A mod whose manifest names scripts but that has no ModScripts object counts as not running,
    // just like one whose scripts stopped.
    return mod->scripts && !mod->scripts->stopped() ? 1 : 0;
}

int sov_native_mods_refused_count(void) { return static_cast<int>(mods_state().refused.size()); }

const char* sov_native_mods_refused(int index) {
    const auto& refused = mods_state().refused;
    if (index < 0 || static_cast<std::size_t>(index) >= refused.size()) return nullptr;
    return refused[static_cast<std::size_t>(index)].c_str();
}

const char* sov_native_mods_cards_name(void) {
    const std::string& name = mods_state().cards_name;
    return name.empty() ? nullptr : name.c_str();
}

int sov_native_mods_seed_setting(std::uint32_t* seed) {
    const ModsState& s = mods_state();
    if (!s.has_seed_setting) return 0;
    // Null is allowed for a caller that only asks whether a seed is set. A setting of 0 still
    // returns 1, so the result and not the value tells.
    if (seed) *seed = s.seed_setting;
    return 1;
}

// Replaces any seed already kept for the game. It has to arrive before sov_native_mods_game_start
// to count for that start.
void sov_native_mods_save_loaded(std::uint32_t game_id, std::uint32_t seed) { mods_state().game_seeds[game_id] = seed; }

int sov_native_mods_save_seed(std::uint32_t game_id, std::uint32_t* seed) {
    const ModsState& s = mods_state();
    const auto kept = s.game_seeds.find(game_id);
    // A seed read from a save is kept even when seeds are not in use, but it is not handed out
    // then.
    if (!s.seeded || kept == s.game_seeds.end()) return 0;
    if (seed) *seed = kept->second;
    return 1;
}

int sov_native_mods_save_choices(std::uint32_t game_id, char* text, int size) {
    const ModsState& s = mods_state();
    const auto game = s.game_choices.find(game_id);
    if (size < 1 || !text || game == s.game_choices.end()) return 0;
    std::string kept;
    std::size_t left_out = 0;
    for (const auto& [key, choice] : game->second) {  // std::map: byte-wise key order
        const std::string line = key + "=" + choice + "\n";
        // Only whole lines go in, and a line that doesn't fit doesn't end the loop: with a size of
        // 10, lines of 6, 8 and 4 bytes give the first and third, 10 bytes in all, and one left
        // out.
        if (kept.size() + line.size() > static_cast<std::size_t>(size)) {
            ++left_out;
            continue;
        }
        kept += line;
    }
    if (left_out > 0)
        std::fprintf(stderr,
                     "[sov-native] mods: game %u's save has no room for %zu of the choices it keeps, so loading it "
                     "gives those F1's choice.\n",
                     game_id, left_out);
    // No zero byte is added at the end; the returned length is the only mark of where the text
    // stops.
    std::memcpy(text, kept.data(), kept.size());
    return static_cast<int>(kept.size());
}

void sov_native_mods_choices_loaded(std::uint32_t game_id, const char* text, int length) {
    std::map<std::string, std::string> choices;
    if (text && length > 0) {
        for (const std::string& line : split_lines(std::string_view(text, static_cast<std::size_t>(length)))) {
            const std::size_t equals = line.find('=');
            const std::size_t colon = line.find(':');
            // The colon must stand before the first equals sign, so "abc:speed=fast" passes while
            // "speed=a:b" is skipped. The empty part after the last LF is dropped here too.
            if (equals == std::string::npos || colon == std::string::npos || colon > equals) continue;
            choices[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    // The whole map is replaced, also by an empty one when the save brought no text, so choices
    // held from before don't linger.
    mods_state().game_choices[game_id] = std::move(choices);
}

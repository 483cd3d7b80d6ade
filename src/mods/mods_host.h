#pragma once
#include <cstddef>
#include <cstdint>

/// Starts the mods for the edition with this catalogue number (null: the NTSC-U disc); the number
/// of mods loaded.
int sov_native_mods_start(const char* catalogue_number);
/// Stops every mod and empties the mod tables.
void sov_native_mods_stop(void);
/// Announces a game start: the mods' seed for it is the stored seed, else the configured seed,
/// else `fallback_seed`.
void sov_native_mods_game_start(std::uint32_t game_id, std::uint32_t fallback_seed);

/// Hooks of the mods' scripts.
enum SovModHook : int {
    SOV_MOD_HOOK_SCENE_ENTER = 0,
    SOV_MOD_HOOK_BATTLE_START = 1,
    SOV_MOD_HOOK_BATTLE_END = 2,
    SOV_MOD_HOOK_FRAME = 3,
    SOV_MOD_HOOK_GAME_START = 4,
    SOV_MOD_HOOK_FILE_LOAD = 5,
    SOV_MOD_HOOK_ARTIFACT_AWARD = 6,
    SOV_MOD_HOOK_COUNT = 7
};
/// Runs the mods' scripts for a hook.
void sov_native_mods_hook(int hook, int argument);

/// The land an artifact award gives, as the mods' artifact_award hooks answer for `land`.
int sov_native_mods_artifact_award(int land, int land_count);
/// The id of the choice in effect for a mod's option, or nullptr when there is no such option.
const char* sov_native_mods_option(const char* mod, const char* option);

/// The loaded mods in load order; nullptr for an index out of range.
int sov_native_mods_count(void);
const char* sov_native_mods_id(int index);
const char* sov_native_mods_version(int index);
const char* sov_native_mods_digest(int index);
/// 1 for a mod without scripts or whose scripts run, 0 when they failed or were stopped.
int sov_native_mods_running(int index);
/// The refused mods: their id, ": " and the reason.
int sov_native_mods_refused_count(void);
const char* sov_native_mods_refused(int index);
/// 1 and the fixed seed when the mods list sets one, else 0.
int sov_native_mods_seed_setting(std::uint32_t* seed);
/// Applies the mods' byte edits to a freshly read disc file in place; the host ignores the result.
int sov_native_mods_file_load(const char* relative_path, void* data, std::size_t size);
/// The card folder name the enabled mods ask for, or nullptr when none asks for one.
const char* sov_native_mods_cards_name(void);
/// 1 and the seed the mods hold for `game_id` when seeds are in use, else 0.
int sov_native_mods_save_seed(std::uint32_t game_id, std::uint32_t* seed);
/// Writes the per-game option choices ("key=value\n" lines that fit) into `text`; bytes written.
int sov_native_mods_save_choices(std::uint32_t game_id, char* text, int size);
/// Records the seed read back from a save of `game_id`.
void sov_native_mods_save_loaded(std::uint32_t game_id, std::uint32_t seed);
/// Hands the option choices read back from a save of `game_id` to the mods.
void sov_native_mods_choices_loaded(std::uint32_t game_id, const char* text, int length);

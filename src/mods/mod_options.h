#pragma once
// The options the mods' manifests declare, each with up to 16 choices, and the choices the player
// prefers (from preferences.ini), which are applied whenever the matching option and choice exist.
// Bad indices or choices read as null, 0 or -1 and are ignored by setters.

/// Empties the table and removes the listener; the preferred choices stay for the whole run.
void sov_native_mod_options_reset(void);
/// A new row (texts cut to 64, 127, 64, 127 and 511 bytes) with `default_choice` chosen; its
/// index, or -1 when 64 rows are in use.
int sov_native_mod_options_add(const char* mod, const char* mod_name, const char* id, const char* name,
                               const char* description, int default_choice);
/// Appends a choice (ignored past 16); chosen at once when it is the preferred choice of its option.
void sov_native_mod_options_add_choice(int index, const char* id, const char* name, const char* description);
/// Called on every choose and every applied preference (nullptr: none).
void sov_native_mod_options_set_listener(void (*listener)(void));
int sov_native_mod_options_count(void);
const char* sov_native_mod_options_mod(int index);
const char* sov_native_mod_options_mod_name(int index);
const char* sov_native_mod_options_id(int index);
const char* sov_native_mod_options_name(int index);
const char* sov_native_mod_options_description(int index);
int sov_native_mod_options_choice_count(int index);
const char* sov_native_mod_options_choice_id(int index, int choice);
const char* sov_native_mod_options_choice_name(int index, int choice);
const char* sov_native_mod_options_choice_description(int index, int choice);
/// The chosen choice, 0 when it is not one of the row's choices; -1 for a bad index.
int sov_native_mod_options_chosen(int index);
void sov_native_mod_options_choose(int index, int choice);
/// Remembers a preferred choice (up to 256 options) and applies it to the registered rows.
void sov_native_mod_options_prefer(const char* mod, const char* option, const char* choice);
void sov_native_mod_options_set_per_game(int index);
int sov_native_mod_options_per_game(int index);
/// The current game's choice; -1 (none) when `choice` is not one of the row's choices.
void sov_native_mod_options_set_game_choice(int index, int choice);
/// The current game's choice of a per-game option, else -1.
int sov_native_mod_options_game_choice(int index);
/// The game's choice when it has one, else the chosen choice; -1 for a bad index.
int sov_native_mod_options_in_effect(int index);
/// The first row of this mod and option id, or -1.
int sov_native_mod_options_find(const char* mod, const char* option);

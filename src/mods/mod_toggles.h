#pragma once
// The in-game on/off rows of the mods that ask for one. A row's state in force is its held state
// while a session pins the rows, else the state the player wants. Bad indices read as null or 0
// and are ignored by setters.

/// Empties the table, stops holding and removes the listener.
void sov_native_mod_toggles_reset(void);
/// A new row, on (texts cut to 64, 127 and 511 bytes); its index, or -1 when 64 rows are in use.
int sov_native_mod_toggles_add(const char* id, const char* name, const char* description);
/// Called once for each change of a wanted state (nullptr: none).
void sov_native_mod_toggles_set_listener(void (*listener)(void));
int sov_native_mod_toggles_count(void);
const char* sov_native_mod_toggles_id(int index);
const char* sov_native_mod_toggles_name(int index);
const char* sov_native_mod_toggles_description(int index);
/// The state the player chose.
int sov_native_mod_toggles_wanted(int index);
void sov_native_mod_toggles_set(int index, int on);
/// The state in force.
int sov_native_mod_toggles_on(int index);
/// Pins a row; the first hold after a release pins every row at its wanted state.
void sov_native_mod_toggles_hold(int index, int on);
void sov_native_mod_toggles_release(void);

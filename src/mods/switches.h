#pragma once

/// The fifteen gameplay switches. The number of each is also the one written into session
/// recordings, so the order is fixed for good.
enum SovSwitch : int {
    SOV_SWITCH_ALWAYS_RUN = 0,
    SOV_SWITCH_SKIP_BATTLE_RESULTS = 1,
    SOV_SWITCH_NO_NATURAL_HEALING = 2,
    SOV_SWITCH_SKIP_MOVIES = 3,
    SOV_SWITCH_SKIP_BATTLES = 4,
    SOV_SWITCH_JAPANESE_BALANCE = 5,
    SOV_SWITCH_NO_CONTINUE = 6,
    SOV_SWITCH_CONTINUE_FROM_ENTRANCE = 7,
    SOV_SWITCH_CONTINUE_WITHOUT_HEALING = 8,
    SOV_SWITCH_NO_REGULAR_BATTLES = 9,
    SOV_SWITCH_WIN_REGULAR_BATTLES = 10,
    SOV_SWITCH_WIN_BOSS_BATTLES = 11,
    SOV_SWITCH_QUICK_ROOM_CHANGES = 12,
    SOV_SWITCH_GET_UP_WITH_QUARTER_HP = 13,
    SOV_SWITCH_BATTLE_REWARDS_FEED = 14,
    SOV_SWITCH_COUNT = 15
};
static_assert(sizeof(SovSwitch) == 4);

/// The gameplay switches' count; ids and stable record numbers run 0 to 14.
constexpr int sov_switch_count = SOV_SWITCH_COUNT;

// Names and record numbers: shared with the launcher, which checks manifests with them.

/// "always_run" … "battle_rewards_feed"; nullptr above 14.
const char* sov_native_switch_name(int id);
/// The id whose name equals `name` byte for byte, or -1 for null or an unknown name.
int sov_native_switch_find(const char* name);
/// The number a session recording stores for switch id; -1 for a bad id.
int sov_native_switch_record_number(int id);
/// The switch id of a recorded number; -1 outside 0 to 14.
int sov_native_switch_from_record_number(int number);

// The switch store of the game program. A switch is on through a mod (the mod applied last wins),
// else through its setting; while a session is recorded or replayed the recorder pins the values.

/// The value the game sees for switch id: the held value while holds are in force, else the
/// wanted value; 0 for an id outside 0 to 14, as for every getter below.
int sov_native_switch(int id);
/// The mod's value when a mod set the switch, else the setting; holds are ignored.
int sov_native_switch_wanted(int id);
int sov_native_switch_setting(int id);
void sov_native_switch_set_setting(int id, int on);
/// Gives the switch a mod's value; `mod_id` stays referenced until the mods are cleared (null: ignored).
void sov_native_switch_set_by_mod(int id, int on, const char* mod_id);
/// The id of the mod that set the switch, or nullptr.
const char* sov_native_switch_mod(int id);
/// Forgets every mod's value and owner.
void sov_native_switch_clear_mods(void);
/// Pins switch id; the first hold after a release pins every switch at its wanted value.
void sov_native_switch_hold(int id, int on);
/// Stops pinning; the wanted values apply again.
void sov_native_switch_release(void);

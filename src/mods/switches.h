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

// The switch store of the game program.

/// The value the game sees for switch id: the held value while holds are in force, else the
/// wanted value; 0 above 14.
int sov_native_switch(int id);
int sov_native_switch_wanted(int id);
void sov_native_switch_hold(int id, int on);
void sov_native_switch_release(void);

int sov_native_mod_toggles_count(void);
int sov_native_mod_toggles_wanted(int index);
void sov_native_mod_toggles_hold(int index, int on);
void sov_native_mod_toggles_release(void);

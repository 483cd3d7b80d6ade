// The gameplay switches' names and record numbers: the manifest reader, the script interface and
// the session recorder look switches up here, in the game program and the launcher alike.
#include "mods/switches.h"

#include <cstring>

namespace {

struct SwitchInfo {
    const char* name;
    int record_number;
};

constexpr SwitchInfo s_switches[SOV_SWITCH_COUNT] = {
    {"always_run", 0},
    {"skip_battle_results", 1},
    {"no_natural_healing", 2},
    {"skip_movies", 3},
    {"skip_battles", 4},
    {"japanese_balance", 5},
    {"no_continue", 6},
    {"continue_from_entrance", 7},
    {"continue_without_healing", 8},
    {"no_regular_battles", 9},
    {"win_regular_battles", 10},
    {"win_boss_battles", 11},
    {"quick_room_changes", 12},
    {"get_up_with_quarter_hp", 13},
    {"battle_rewards_feed", 14},
};

bool valid_id(int id) { return id >= 0 && id < SOV_SWITCH_COUNT; }

}  // namespace

const char* sov_native_switch_name(int id) { return valid_id(id) ? s_switches[id].name : nullptr; }

int sov_native_switch_find(const char* name) {
    if (!name) return -1;
    for (int id = 0; id < SOV_SWITCH_COUNT; ++id)
        if (std::strcmp(s_switches[id].name, name) == 0) return id;
    return -1;
}

int sov_native_switch_record_number(int id) { return valid_id(id) ? s_switches[id].record_number : -1; }

int sov_native_switch_from_record_number(int number) { return valid_id(number) ? number : -1; }

// The gameplay switches as the game reads them.
#include "mods/switches.h"

namespace {

struct SwitchStore {
    bool setting[SOV_SWITCH_COUNT] = {};
    bool mod_value[SOV_SWITCH_COUNT] = {};
    const char* mod_owner[SOV_SWITCH_COUNT] = {};
    // Meaningful only while holding is true. Release leaves the old values here, and the next hold
    // overwrites them all.
    bool held[SOV_SWITCH_COUNT] = {};
    bool holding = false;
};

SwitchStore s_store;

bool valid_id(int id) { return id >= 0 && id < SOV_SWITCH_COUNT; }

// The owner decides, not the value, so a mod can switch off what the setting has on. The id is not
// checked here; callers do that first.
bool wanted(int id) { return s_store.mod_owner[id] ? s_store.mod_value[id] : s_store.setting[id]; }

}  // namespace

int sov_native_switch(int id) {
    if (!valid_id(id)) return 0;
    return (s_store.holding ? s_store.held[id] : wanted(id)) ? 1 : 0;
}

int sov_native_switch_wanted(int id) { return valid_id(id) && wanted(id) ? 1 : 0; }

int sov_native_switch_setting(int id) { return valid_id(id) && s_store.setting[id] ? 1 : 0; }

void sov_native_switch_set_setting(int id, int on) {
    if (valid_id(id)) s_store.setting[id] = on != 0;
}

void sov_native_switch_set_by_mod(int id, int on, const char* mod_id) {
    if (!valid_id(id) || !mod_id) return;
    // The last call wins: a second mod replaces both the value and the owner.
    s_store.mod_value[id] = on != 0;
    s_store.mod_owner[id] = mod_id;
}

const char* sov_native_switch_mod(int id) { return valid_id(id) ? s_store.mod_owner[id] : nullptr; }

void sov_native_switch_clear_mods(void) {
    for (int id = 0; id < SOV_SWITCH_COUNT; ++id) {
        s_store.mod_value[id] = false;
        s_store.mod_owner[id] = nullptr;
    }
}

void sov_native_switch_hold(int id, int on) {
    if (!valid_id(id)) return;
    if (!s_store.holding) {
        // Copied only on the first hold. Copying again would undo switches pinned by earlier
        // holds, and it must happen before holding is set and the new value stored.
        for (int i = 0; i < SOV_SWITCH_COUNT; ++i) s_store.held[i] = wanted(i);
        s_store.holding = true;
    }
    s_store.held[id] = on != 0;
}

void sov_native_switch_release(void) { s_store.holding = false; }

// The mods and the gameplay switch store are not built yet: no mods load, and every switch keeps
// its default (off) unless held.
#include "core/pending.h"
#include "mods/mods_host.h"
#include "mods/switches.h"

namespace {
bool s_holding = false;
int s_held[sov_switch_count] = {};
bool in_range(int id) { return id >= 0 && id < sov_switch_count; }
}  // namespace

void sov_native_mods_start(const char*) { sov_native_not_built("mods"); }
int sov_native_mods_count(void) { return 0; }
const char* sov_native_mods_id(int) { return nullptr; }
const char* sov_native_mods_version(int) { return nullptr; }
const char* sov_native_mods_digest(int) { return nullptr; }
int sov_native_mods_refused_count(void) { return 0; }
const char* sov_native_mods_refused(int) { return nullptr; }
int sov_native_mod_seed_wanted(void) { return 0; }
int sov_native_mods_seed_setting(std::uint32_t*) { return 0; }

int sov_native_switch(int id) {
    if (!in_range(id)) return 0;
    return s_holding ? s_held[id] : sov_native_switch_wanted(id);
}
int sov_native_switch_wanted(int) { return 0; }
void sov_native_switch_hold(int id, int on) {
    if (!in_range(id)) return;
    if (!s_holding) {
        for (int i = 0; i < sov_switch_count; ++i) s_held[i] = sov_native_switch_wanted(i);
        s_holding = true;
    }
    s_held[id] = on ? 1 : 0;
}
void sov_native_switch_release(void) { s_holding = false; }

int sov_native_mod_toggles_count(void) { return 0; }
int sov_native_mod_toggles_wanted(int) { return 0; }
void sov_native_mod_toggles_hold(int, int) {}
void sov_native_mod_toggles_release(void) {}
int sov_native_mods_file_load(const char*, void*, std::size_t) { return 0; }

const char* sov_native_mods_cards_name(void) { return nullptr; }
int sov_native_mods_save_seed(std::uint32_t, std::uint32_t*) { return 0; }
int sov_native_mods_save_choices(std::uint32_t, char*, int) { return 0; }
void sov_native_mods_save_loaded(std::uint32_t, std::uint32_t) {}
void sov_native_mods_choices_loaded(std::uint32_t, const char*, int) {}

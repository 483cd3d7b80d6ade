/*
 * Keeps up to 64 rows in one fixed table, each with two states side by side: the one the player
 * wants and the one a session holds. The table-wide holding flag picks which is in force, so a
 * release only clears that flag and the wanted states show again. Rows are appended and never
 * removed singly, so an index stays good until the reset.
 */
#include "mods/mod_toggles.h"

#include "mods/text_field.h"

namespace {

constexpr int kMaxToggles = 64;

struct Toggle {
    char id[64 + 1];
    char name[127 + 1];
    char description[511 + 1];
    bool wanted;
    bool held;
};

struct ToggleTable {
    Toggle toggles[kMaxToggles];
    int count = 0;
    bool holding = false;
    void (*listener)(void) = nullptr;
};

ToggleTable s_table;

// Rows left from before a reset are out of reach, since count is back at 0.
Toggle* row(int index) { return index >= 0 && index < s_table.count ? &s_table.toggles[index] : nullptr; }

template <std::size_t N>
const char* text(int index, char (Toggle::*field)[N]) {
    const Toggle* t = row(index);
    return t ? t->*field : nullptr;
}

}  // namespace

void sov_native_mod_toggles_reset(void) {
    s_table.count = 0;
    s_table.holding = false;
    s_table.listener = nullptr;
}

int sov_native_mod_toggles_add(const char* id, const char* name, const char* description) {
    if (s_table.count == kMaxToggles) return -1;
    Toggle& t = s_table.toggles[s_table.count];
    sov::mods::copy_text_field(t.id, id);
    sov::mods::copy_text_field(t.name, name);
    sov::mods::copy_text_field(t.description, description);
    t.wanted = true;
    t.held = true;
    return s_table.count++;
}

void sov_native_mod_toggles_set_listener(void (*listener)(void)) { s_table.listener = listener; }

int sov_native_mod_toggles_count(void) { return s_table.count; }

const char* sov_native_mod_toggles_id(int index) { return text(index, &Toggle::id); }
const char* sov_native_mod_toggles_name(int index) { return text(index, &Toggle::name); }
const char* sov_native_mod_toggles_description(int index) { return text(index, &Toggle::description); }

int sov_native_mod_toggles_wanted(int index) {
    const Toggle* t = row(index);
    return t && t->wanted ? 1 : 0;
}

void sov_native_mod_toggles_set(int index, int on) {
    Toggle* t = row(index);
    // A call that changes nothing returns here, so the listener hears only real changes.
    if (!t || t->wanted == (on != 0)) return;
    t->wanted = on != 0;
    if (s_table.listener) s_table.listener();
}

int sov_native_mod_toggles_on(int index) {
    const Toggle* t = row(index);
    if (!t) return 0;
    return (s_table.holding ? t->held : t->wanted) ? 1 : 0;
}

void sov_native_mod_toggles_hold(int index, int on) {
    Toggle* t = row(index);
    if (!t) return;
    // With rows 0 and 1 wanted on, hold(0, 0) first copies both states, then turns row 0 off; row
    // 1 stays on even if the player turns it off later.
    if (!s_table.holding) {
        for (int i = 0; i < s_table.count; ++i) s_table.toggles[i].held = s_table.toggles[i].wanted;
        s_table.holding = true;
    }
    t->held = on != 0;
}

void sov_native_mod_toggles_release(void) { s_table.holding = false; }

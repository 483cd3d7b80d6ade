/*
 * Holds the mods' options in one fixed table of rows, filled by adding a row and then its choices,
 * and read back by index. A separate list of preferred choices, keyed by mod and option text,
 * outlives a reset, so a preference works whether it arrives before or after its row: adding a
 * choice looks the preference up, and a new preference searches the rows. Each row has a general
 * choice and, for options kept per game, a second one that wins while it is set. Nothing here
 * locks the table.
 */
#include "mods/mod_options.h"

#include <cstring>

#include "mods/text_field.h"

namespace {

constexpr int kMaxOptions = 64;
constexpr int kMaxChoices = 16;
constexpr int kMaxPreferred = 256;

// Each array is the longest kept text in bytes plus one for the terminating null.
struct Choice {
    char id[64 + 1];
    char name[127 + 1];
    char description[511 + 1];
};

struct Option {
    char mod[64 + 1];
    char mod_name[127 + 1];
    char id[64 + 1];
    char name[127 + 1];
    char description[511 + 1];
    Choice choices[kMaxChoices];
    int choice_count;
    // Stored as given when the row is added, so it may lie outside the choices;
    // sov_native_mod_options_chosen() does the range check on reading.
    int chosen;
    int per_game;
    // -1 means none. It can be set while `per_game` is still 0, but is then ignored by the
    // getters.
    int game_choice;
};

// Keyed by text and not by row index, because the row may not exist yet and indices are handed out
// anew after a reset.
struct Preferred {
    char mod[64 + 1];
    char option[64 + 1];
    char choice[64 + 1];
};

struct OptionTable {
    Option options[kMaxOptions];
    int count = 0;
    void (*listener)(void) = nullptr;
    Preferred preferred[kMaxPreferred];
    int preferred_count = 0;
};

OptionTable s_table;

// The single bounds check for row indices. It tests against `count`, so slots left over from
// before a reset can't be reached.
Option* row(int index) { return index >= 0 && index < s_table.count ? &s_table.options[index] : nullptr; }

const Choice* choice_of(int index, int choice) {
    const Option* o = row(index);
    return o && choice >= 0 && choice < o->choice_count ? &o->choices[choice] : nullptr;
}

// The member pointer selects the field and `N` is deduced from it, so one template serves arrays
// of different lengths. The result points into the table: once a reset is followed by new rows,
// the same address holds other text.
template <std::size_t N>
const char* text(int index, char (Option::*field)[N]) {
    const Option* o = row(index);
    return o ? o->*field : nullptr;
}

template <std::size_t N>
const char* choice_text(int index, int choice, char (Choice::*field)[N]) {
    const Choice* c = choice_of(index, choice);
    return c ? c->*field : nullptr;
}

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Matches exactly, so both arguments must already be cut to the field lengths, as a row's own ids
// and the probe in sov_native_mod_options_prefer() are.
Preferred* find_preferred(const char* mod, const char* option) {
    for (int i = 0; i < s_table.preferred_count; ++i) {
        Preferred& p = s_table.preferred[i];
        if (same(p.mod, mod) && same(p.option, option)) return &p;
    }
    return nullptr;
}

void notify() {
    if (s_table.listener) s_table.listener();
}

}  // namespace

using sov::mods::copy_text_field;

// Only the count is cleared; old rows keep their bytes until sov_native_mod_options_add() reuses
// the slots. The listener has to be set again afterwards.
void sov_native_mod_options_reset(void) {
    s_table.count = 0;
    s_table.listener = nullptr;
}

int sov_native_mod_options_add(const char* mod, const char* mod_name, const char* id, const char* name,
                               const char* description, int default_choice) {
    if (s_table.count == kMaxOptions) return -1;
    Option& o = s_table.options[s_table.count];
    copy_text_field(o.mod, mod);
    copy_text_field(o.mod_name, mod_name);
    copy_text_field(o.id, id);
    copy_text_field(o.name, name);
    copy_text_field(o.description, description);
    // The slot may hold a row from before a reset, so each number is set again; a stale
    // `choice_count` would bring old choices back.
    o.choice_count = 0;
    // Can't be checked yet, as the row has no choices at this point.
    o.chosen = default_choice;
    o.per_game = 0;
    o.game_choice = -1;
    return s_table.count++;
}

void sov_native_mod_options_add_choice(int index, const char* id, const char* name, const char* description) {
    Option* o = row(index);
    if (!o || o->choice_count == kMaxChoices) return;
    Choice& c = o->choices[o->choice_count];
    copy_text_field(c.id, id);
    copy_text_field(c.name, name);
    copy_text_field(c.description, description);
    // Has to run before the increment, while `choice_count` is still the new choice's index: if
    // "high" is preferred and added second, `chosen` becomes 1. This overrides the row's default
    // and doesn't call the listener.
    if (const Preferred* p = find_preferred(o->mod, o->id); p && same(p->choice, c.id)) o->chosen = o->choice_count;
    ++o->choice_count;
}

void sov_native_mod_options_set_listener(void (*listener)(void)) { s_table.listener = listener; }

int sov_native_mod_options_count(void) { return s_table.count; }

const char* sov_native_mod_options_mod(int index) { return text(index, &Option::mod); }
const char* sov_native_mod_options_mod_name(int index) { return text(index, &Option::mod_name); }
const char* sov_native_mod_options_id(int index) { return text(index, &Option::id); }
const char* sov_native_mod_options_name(int index) { return text(index, &Option::name); }
const char* sov_native_mod_options_description(int index) { return text(index, &Option::description); }

int sov_native_mod_options_choice_count(int index) {
    const Option* o = row(index);
    return o ? o->choice_count : 0;
}

const char* sov_native_mod_options_choice_id(int index, int choice) {
    return choice_text(index, choice, &Choice::id);
}

const char* sov_native_mod_options_choice_name(int index, int choice) {
    return choice_text(index, choice, &Choice::name);
}

const char* sov_native_mod_options_choice_description(int index, int choice) {
    return choice_text(index, choice, &Choice::description);
}

int sov_native_mod_options_chosen(int index) {
    const Option* o = row(index);
    if (!o) return -1;
    return o->chosen >= 0 && o->chosen < o->choice_count ? o->chosen : 0;
}

// Changes the row only. The preferred list isn't updated, so after a reset a rebuilt row starts
// from its default or its stored preference.
void sov_native_mod_options_choose(int index, int choice) {
    if (!choice_of(index, choice)) return;
    s_table.options[index].chosen = choice;
    notify();
}

void sov_native_mod_options_prefer(const char* mod, const char* option, const char* choice) {
    if (!mod || !option || !choice) return;
    // Compared as stored, cut to their fields, so the rows' cut ids still match.
    Preferred probe{};
    copy_text_field(probe.mod, mod);
    copy_text_field(probe.option, option);
    Preferred* p = find_preferred(probe.mod, probe.option);
    if (!p) {
        // With the list full, a new pair is dropped before the rows are touched, so it isn't
        // applied either. Pairs already stored can still change their choice.
        if (s_table.preferred_count == kMaxPreferred) return;
        p = &s_table.preferred[s_table.preferred_count++];
        *p = probe;
    }
    // For a known pair this replaces the earlier preference. It is kept even if no row has such a
    // choice, ready for one added later.
    copy_text_field(p->choice, choice);
    for (int i = 0; i < s_table.count; ++i) {
        Option& o = s_table.options[i];
        if (!same(o.mod, p->mod) || !same(o.id, p->option)) continue;
        for (int c = 0; c < o.choice_count; ++c) {
            if (!same(o.choices[c].id, p->choice)) continue;
            o.chosen = c;
            // Called after `chosen` is stored, so a listener that reads the row sees the new
            // value. It is also called when the value was the same before.
            notify();
        }
    }
}

void sov_native_mod_options_set_per_game(int index) {
    if (Option* o = row(index)) o->per_game = 1;
}

int sov_native_mod_options_per_game(int index) {
    const Option* o = row(index);
    return o ? o->per_game : 0;
}

void sov_native_mod_options_set_game_choice(int index, int choice) {
    Option* o = row(index);
    if (!o) return;
    // An invalid choice clears the game's choice instead of keeping the previous one. The row's
    // choices must therefore be added first, or a good index ends up as -1.
    o->game_choice = choice_of(index, choice) ? choice : -1;
}

int sov_native_mod_options_game_choice(int index) {
    const Option* o = row(index);
    return o && o->per_game ? o->game_choice : -1;
}

int sov_native_mod_options_in_effect(int index) {
    const Option* o = row(index);
    if (!o) return -1;
    // With `chosen` 0 and `game_choice` 2, a per-game option yields 2; at -1, or when the option
    // isn't per game, it yields 0.
    if (o->per_game && o->game_choice >= 0) return o->game_choice;
    return sov_native_mod_options_chosen(index);
}

int sov_native_mod_options_find(const char* mod, const char* option) {
    if (!mod || !option) return -1;
    for (int i = 0; i < s_table.count; ++i)
        if (same(s_table.options[i].mod, mod) && same(s_table.options[i].id, option)) return i;
    return -1;
}

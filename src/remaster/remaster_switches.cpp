// The edition's found flag, data folder and feature switches. The settings service writes the
// switches on the main thread while the music and effect sources read them on the audio thread,
// so each is an atomic word; no reader needs them ordered with anything else.
#include <atomic>
#include <cstdio>

#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"

namespace {

// Counts the closing zero, so a longer path is cut to 4095 characters.
constexpr std::size_t kRootBytes = 4096;

// The interface art switches that sov_native_remaster_set_hd_ui sets together.
constexpr int kInterfaceSwitches[] = {
    SOV_REMASTER_SWITCH_FACES,       SOV_REMASTER_SWITCH_ENCYCLOPEDIA, SOV_REMASTER_SWITCH_TITLE,
    SOV_REMASTER_SWITCH_NAME_ENTRY,  SOV_REMASTER_SWITCH_WORLD_SELECT, SOV_REMASTER_SWITCH_WORLD_MAP,
    SOV_REMASTER_SWITCH_MENU,        SOV_REMASTER_SWITCH_SAVES,        SOV_REMASTER_SWITCH_HERO_SELECT,
    SOV_REMASTER_SWITCH_DIALOG,      SOV_REMASTER_SWITCH_SHOP,
};

// The single instance, s_state, holds everything this code remembers. The switch values are
// positional and a missing one would start at 0, so a new switch needs its value here as well as
// in sov_remaster_reset_state. root is a plain array, unlike the atomic words:
// sov_remaster_set_found must not run while another thread reads the path.
struct RemasterState {
    std::atomic<int> found{0};
    char root[kRootBytes] = {};
    // All on except the arranged music.
    std::atomic<int> switches[SOV_REMASTER_SWITCH_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    std::atomic<int> text_language{SOV_REMASTER_TEXT_ENGLISH};
    std::atomic<int> text_supported{1};
};

RemasterState s_state;

// Relaxed order keeps each word whole but does not tie two together: a reader that looks at
// several switches can see one from before a change and another from after it.
int load(const std::atomic<int>& word) { return word.load(std::memory_order_relaxed); }
void store(std::atomic<int>& word, int value) { word.store(value, std::memory_order_relaxed); }

bool valid_switch(int which) { return which >= 0 && which < SOV_REMASTER_SWITCH_COUNT; }
bool valid_language(int language) {
    return language >= SOV_REMASTER_TEXT_ENGLISH && language < SOV_REMASTER_TEXT_COUNT;
}

// Found, master switch on and switch `which` on.
bool feature_on(int which) {
    // The index is not checked here; sov_native_remaster_uses tests it first and the other callers
    // pass constants. Turning the master switch off leaves the single switches as stored, so
    // turning it on again brings the same choice back.
    return load(s_state.found) != 0 && load(s_state.switches[SOV_REMASTER_SWITCH_ALL]) != 0 &&
           load(s_state.switches[which]) != 0;
}

}  // namespace

// Restores the values s_state starts with, and also forgets the edition and its path.
void sov_remaster_reset_state(void) {
    sov_remaster_set_found(nullptr);
    for (int i = 0; i < SOV_REMASTER_SWITCH_COUNT; ++i) store(s_state.switches[i], i != SOV_REMASTER_SWITCH_ARRANGED);
    store(s_state.text_language, SOV_REMASTER_TEXT_ENGLISH);
    store(s_state.text_supported, 1);
}

// Only null means not found; an empty string clears the path but still sets the flag.
void sov_remaster_set_found(const char* root) {
    std::snprintf(s_state.root, sizeof s_state.root, "%s", root ? root : "");
    store(s_state.found, root ? 1 : 0);
}

int sov_native_remaster_found(void) { return load(s_state.found); }
// Points into s_state and is never null; the next sov_remaster_set_found changes the text behind
// it.
const char* sov_native_remaster_root(void) { return s_state.root; }

// An index out of range is ignored, and any nonzero value is stored as 1.
void sov_native_remaster_set_switch(int which, int on) {
    if (valid_switch(which)) store(s_state.switches[which], on != 0);
}

// The stored setting alone, whether or not the edition is found or the master switch is on;
// sov_native_remaster_uses gives the effective answer.
int sov_native_remaster_switch(int which) { return valid_switch(which) ? load(s_state.switches[which]) : 0; }

int sov_native_remaster_uses(int which) {
    if (which < 1 || which >= SOV_REMASTER_SWITCH_COUNT || !feature_on(which)) return 0;
    // The arranged switch can still be 1 while music is off, because sov_native_remaster_set_music
    // leaves it alone when it turns music off. Without this test such a leftover would count as in
    // use.
    if (which == SOV_REMASTER_SWITCH_ARRANGED && load(s_state.switches[SOV_REMASTER_SWITCH_MUSIC]) == 0) return 0;
    return 1;
}

void sov_native_remaster_set_hd_backgrounds(int enabled) {
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_BACKGROUNDS, enabled);
}
void sov_native_remaster_set_effects(int enabled) {
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_EFFECTS, enabled);
}
void sov_native_remaster_set_hd_movies(int enabled) {
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_MOVIES, enabled);
}
int sov_native_remaster_hd_backgrounds(void) { return feature_on(SOV_REMASTER_SWITCH_BACKGROUNDS); }
int sov_native_remaster_effects(void) { return feature_on(SOV_REMASTER_SWITCH_EFFECTS); }
int sov_native_remaster_hd_movies(void) { return feature_on(SOV_REMASTER_SWITCH_MOVIES); }

// Leaves the master, text and background switches as they are.
void sov_native_remaster_set_hd_ui(int enabled) {
    for (const int which : kInterfaceSwitches) sov_native_remaster_set_switch(which, enabled);
}

void sov_native_remaster_set_music(int source) {
    if (source == SOV_REMASTER_MUSIC_ORIGINAL || source == SOV_REMASTER_MUSIC_ARRANGED) {
        store(s_state.switches[SOV_REMASTER_SWITCH_MUSIC], 1);
        store(s_state.switches[SOV_REMASTER_SWITCH_ARRANGED], source == SOV_REMASTER_MUSIC_ARRANGED);
    } else {
        // The arranged choice is kept, so setting only the music switch again returns to the same
        // version.
        store(s_state.switches[SOV_REMASTER_SWITCH_MUSIC], 0);
    }
}

int sov_native_remaster_music(void) {
    if (!feature_on(SOV_REMASTER_SWITCH_MUSIC)) return SOV_REMASTER_MUSIC_PS1;
    return load(s_state.switches[SOV_REMASTER_SWITCH_ARRANGED]) ? SOV_REMASTER_MUSIC_ARRANGED
                                                                 : SOV_REMASTER_MUSIC_ORIGINAL;
}

// A language out of range turns the revised text off but keeps the last valid language, which
// sov_native_remaster_text_language still reports.
void sov_native_remaster_set_text(int language) {
    const bool on = valid_language(language);
    if (on) store(s_state.text_language, language);
    store(s_state.switches[SOV_REMASTER_SWITCH_TEXT], on);
}

int sov_native_remaster_text(void) {
    return feature_on(SOV_REMASTER_SWITCH_TEXT) ? load(s_state.text_language) : SOV_REMASTER_TEXT_PS1;
}

// Changes the language without turning the text on, and ignores a value out of range.
void sov_native_remaster_set_text_language(int language) {
    if (valid_language(language)) store(s_state.text_language, language);
}

int sov_native_remaster_text_language(void) { return load(s_state.text_language); }
void sov_native_remaster_set_text_supported(int supported) { store(s_state.text_supported, supported != 0); }
int sov_native_remaster_text_supported(void) { return load(s_state.text_supported); }

// The strictest of the three text queries: sov_native_remaster_text_language gives the stored
// choice, sov_native_remaster_text also needs the edition and its switches, and this one needs the
// supported flag as well.
int sov_native_remaster_text_in_use(void) {
    return load(s_state.text_supported) ? sov_native_remaster_text() : SOV_REMASTER_TEXT_PS1;
}

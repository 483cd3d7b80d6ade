#include "settings/settings_service.h"

#include <SDL3/SDL.h>

#include <cstdlib>

#include "gpu/gpu_platform.h"
#include "gpu/widescreen.h"
#include "mods/mod_options.h"
#include "ruze/audio_output.h"
#include "remaster/remaster.h"
#include "settings/settings_menu.h"

namespace sov::settings {

namespace {

// The remastered edition numbers its switches in its own order, not the record's.
struct RemasterSwitch {
    int number;
    bool Preferences::*member;
};

constexpr RemasterSwitch remaster_switches[] = {
    {0, &Preferences::remaster},          {1, &Preferences::hd_backgrounds},  {2, &Preferences::hd_faces},
    {3, &Preferences::hd_encyclopedia},   {4, &Preferences::hd_title},        {5, &Preferences::hd_name_entry},
    {6, &Preferences::hd_world_select},   {7, &Preferences::hd_world_map},    {8, &Preferences::hd_movies},
    {9, &Preferences::remaster_music},    {10, &Preferences::arranged_music}, {11, &Preferences::remaster_effects},
    {12, &Preferences::remaster_text},    {13, &Preferences::hd_menu},        {14, &Preferences::hd_saves},
    {15, &Preferences::hd_hero_select},   {16, &Preferences::hd_dialog},      {17, &Preferences::hd_shop},
};

std::string default_path() {
    char* folder = SDL_GetPrefPath(nullptr, "sov-native");
    if (!folder) return {};
    std::string path = std::string(folder) + "preferences.ini";
    SDL_free(folder);
    return path;
}

// Hands each stored choice to the option table, which keeps it until its mod registers the option.
void prefer_mod_options(const Preferences& values) {
    for (const auto& [key, choice] : values.mod_options) {
        const std::size_t colon = key.find(':');
        if (colon == std::string::npos) continue;
        sov_native_mod_options_prefer(key.substr(0, colon).c_str(), key.substr(colon + 1).c_str(), choice.c_str());
    }
}

}  // namespace

void SettingsService::enable(const char* path) {
    if (enabled_) return;
    Preferences defaults;
    defaults.controls = default_bindings();
    values_ = store_.load(path ? std::string(path) : default_path(), defaults);
    enabled_ = true;

    sov_native_audio_set(values_.audio.master.volume, values_.audio.master.muted);
    sov_native_audio_apply_categories();
    sov_native_display_set(values_.display.filter, values_.display.resolution, values_.display.fullscreen);
    sov_native_widescreen_set_enabled(values_.display.widescreen ? 1 : 0);
    prefer_mod_options(values_);
    for (const RemasterSwitch& s : remaster_switches) sov_native_remaster_set_switch(s.number, values_.*s.member);
    sov_native_remaster_set_text_language(values_.text_language);
}

Preferences SettingsService::persistence_snapshot() {
    values_.display.widescreen = sov_native_widescreen_enabled() != 0;
    for (int i = 0; i < sov_native_mod_options_count(); ++i) {
        const char* mod = sov_native_mod_options_mod(i);
        const char* option = sov_native_mod_options_id(i);
        const char* choice = sov_native_mod_options_choice_id(i, sov_native_mod_options_chosen(i));
        // An option whose choices are not all registered yet has nothing to store.
        if (!mod || !option || !choice) continue;
        values_.mod_options[std::string(mod) + ":" + option] = choice;
    }
    for (const RemasterSwitch& s : remaster_switches) values_.*s.member = sov_native_remaster_switch(s.number) != 0;
    values_.text_language = sov_native_remaster_text_language();

    Preferences result = values_;
    if (sov_native_display_pending()) {
        // A change that has not taken effect yet is not saved; the file keeps the values in force.
        const DisplaySettings& saved = store_.persisted().display;
        result.display.filter = saved.filter;
        result.display.resolution = saved.resolution;
        result.display.fullscreen = saved.fullscreen;
    } else {
        values_.display.filter = sov_native_display_filter();
        values_.display.resolution = sov_native_display_resolution();
        values_.display.fullscreen = sov_native_display_fullscreen();
        result.display = values_.display;
    }
    return result;
}

// A save writes and syncs the whole file, several milliseconds and at worst a few frames of the game
// thread's time. A value that changes on every frame (a dragged volume slider, a held key) is
// therefore written once it has stopped changing; the menu's flush writes at once.
void SettingsService::update() {
    if (!enabled_) return;
    const Preferences snapshot = persistence_snapshot();
    if (!(snapshot == store_.persisted())) {
        if (!(snapshot == settling_)) {
            settling_ = snapshot;
            settled_ = 0;
        }
        if (settled_ < settle_updates) ++settled_;
        unsaved_ = settled_ < settle_updates;
        if (unsaved_) {
            save_settling_at_exit();
            return;
        }
    }
    unsaved_ = false;
    store_.save(snapshot, PreferenceStore::SaveReason::Changed);
}

void SettingsService::flush() {
    if (!enabled_) return;
    unsaved_ = false;
    store_.save(persistence_snapshot(), PreferenceStore::SaveReason::ExplicitRetry);
}

// The program's own stops through exit (a field stop outside the field, a failed video clock) pass
// the game's shut-down by, and the menu's too when the window is not up. Exit handlers run in the
// reverse order of their registration: registered with the first change, which comes once the
// window and the graphics driver are up, this one runs before the driver's own.
void SettingsService::save_settling_at_exit() {
    static const bool registered = std::atexit([] { settings().save_settling(); }) == 0;
    (void)registered;
}

void SettingsService::save_settling() {
    if (!enabled_ || !unsaved_) return;
    unsaved_ = false;
    store_.save(settling_, PreferenceStore::SaveReason::ExplicitRetry);
}

SettingsService& settings() {
    static SettingsService service;
    return service;
}

}  // namespace sov::settings

void sov_native_menu_enable(const char* preferences_path) {
    sov::settings::settings().enable(preferences_path);
    Ruze_AudioSetStreamListener(sov_native_menu_audio_stream);
}

const char* sov_native_menu_settings_path(void) {
    const std::string& path = sov::settings::settings().store().path();
    return path.empty() ? nullptr : path.c_str();
}

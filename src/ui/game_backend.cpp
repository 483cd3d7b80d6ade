/*
 * Forwards the menu's questions and changes to the modules that hold the state. GameBackend has no
 * fields, so nothing is cached here and each getter asks again. On the way it turns integer flags
 * into bool and C strings into std::string, with null becoming an empty text. Pausing, quitting
 * and key binding go through menu_runtime(), while display, audio, remaster and mod calls go
 * straight to their modules. Indices are passed on as given, except in binding_name, which checks
 * them because it indexes arrays itself.
 */
#include <SDL3/SDL.h>

#include "gpu/gpu_platform.h"
#include "gpu/widescreen.h"
#include "mods/mod_options.h"
#include "mods/mod_seed.h"
#include "mods/mod_toggles.h"
#include "remaster/remaster.h"
#include "ruze/pads.h"
#include "settings/audio_settings.h"
#include "settings/settings_menu.h"
#include "ui/menu_backend.h"
#include "ui/menu_runtime.h"
#include "ui/menu_texts.h"
#include "ui/pad_glyphs.h"

namespace sov::settings {
namespace {

// Building a std::string from a null pointer is undefined, so a null becomes the empty text that
// the menu treats as absent.
std::string text(const char* value) { return value ? value : ""; }

// Remaster switch numbers whose availability depends on what the edition and the GPU can do.
enum RemasterSwitch {
    // These values are the `which` numbers of the remaster calls, so they must not be renumbered.
    // remaster_switch_available also compares them as ranges, which makes their order matter.
    kHdBackgrounds = 1,
    kHdFaces = 2,
    // Ends the range that kHdFaces starts: switches 2 to 7 share one test, so 3 to 6 need no names
    // here.
    kHdWorldMap = 7,
    kHdMovies = 8,
    kRemasterText = 12,
    kHdHeroSelect = 15,
    kHdShop = 17,
};

}  // namespace

// The braces fill DisplaySettings by position, so this order must follow its fields: filter,
// resolution, fullscreen, widescreen.
DisplaySettings GameBackend::display() const {
    return {sov_native_display_filter(), sov_native_display_resolution(), sov_native_display_fullscreen(),
            sov_native_widescreen_enabled() != 0};
}

// Widescreen is held apart from the other three values, so a change takes two calls, with
// widescreen last.
void GameBackend::set_display(const DisplaySettings& display) {
    sov_native_display_set(display.filter, display.resolution, display.fullscreen);
    sov_native_widescreen_set_enabled(display.widescreen ? 1 : 0);
}

std::string GameBackend::display_error() const { return text(sov_native_display_error()); }

AudioLevel GameBackend::audio() const { return {sov_native_audio_volume(), sov_native_audio_muted() != 0}; }

void GameBackend::set_audio(const AudioLevel& level) { sov_native_audio_set(level.volume, level.muted); }

AudioLevel GameBackend::category_audio(int category) const {
    return {sov_native_audio_category_volume(category), sov_native_audio_category_muted(category) != 0};
}

void GameBackend::set_category_audio(int category, const AudioLevel& level) {
    sov_native_audio_category_set(category, level.volume, level.muted ? 1 : 0);
}

// Reads the settings record directly, whereas the setter below goes through the menu runtime.
bool GameBackend::pause_unfocused() const { return settings().values().pause_unfocused; }

void GameBackend::set_pause_unfocused(bool value) { menu_runtime().set_pause_unfocused(value); }

bool GameBackend::remaster_found() const { return sov_native_remaster_found() != 0; }

// The first matching test decides. Switch 16 has no name but lies between 15 and 17, so it needs
// HD UI support; switch 9 matches nothing and is available. The number itself is not
// range-checked: one outside 0 to 17 also gives true.
bool GameBackend::remaster_switch_available(int which) const {
    if (which == kHdBackgrounds) return sov_native_remaster_hd_supported() != 0;
    if ((which >= kHdFaces && which <= kHdWorldMap) || (which >= kHdHeroSelect && which <= kHdShop))
        return sov_native_remaster_hd_ui_supported() != 0;
    if (which == kHdMovies) return sov_native_remaster_hd_movies_supported() != 0;
    if (which == kRemasterText) return sov_native_remaster_text_supported() != 0;
    return true;
}

bool GameBackend::remaster_switch(int which) const { return sov_native_remaster_switch(which) != 0; }

void GameBackend::set_remaster_switch(int which, bool on) { sov_native_remaster_set_switch(which, on ? 1 : 0); }

int GameBackend::text_language() const { return sov_native_remaster_text_language(); }

void GameBackend::set_text_language(int language) { sov_native_remaster_set_text_language(language); }

int GameBackend::mod_toggle_count() const { return sov_native_mod_toggles_count(); }

std::string GameBackend::mod_toggle_id(int index) const { return text(sov_native_mod_toggles_id(index)); }

std::string GameBackend::mod_toggle_name(int index) const { return text(sov_native_mod_toggles_name(index)); }

std::string GameBackend::mod_toggle_description(int index) const {
    return text(sov_native_mod_toggles_description(index));
}

bool GameBackend::mod_toggle_on(int index) const { return sov_native_mod_toggles_wanted(index) != 0; }

void GameBackend::set_mod_toggle(int index, bool on) { sov_native_mod_toggles_set(index, on ? 1 : 0); }

int GameBackend::mod_option_count() const { return sov_native_mod_options_count(); }

ModOptionView GameBackend::mod_option(int index) const {
    ModOptionView view;
    view.mod = text(sov_native_mod_options_mod(index));
    view.mod_name = text(sov_native_mod_options_mod_name(index));
    view.name = text(sov_native_mod_options_name(index));
    view.description = text(sov_native_mod_options_description(index));
    // Must be read before the two choice texts below, which are looked up with this number.
    view.chosen = sov_native_mod_options_chosen(index);
    view.choices = sov_native_mod_options_choice_count(index);
    view.choice = text(sov_native_mod_options_choice_name(index, view.chosen));
    view.choice_description = text(sov_native_mod_options_choice_description(index, view.chosen));
    view.per_game = sov_native_mod_options_per_game(index) != 0;
    // Choice 0 is a valid answer, so only a negative number means that the running game keeps
    // none; game_choice then stays empty.
    const int game = sov_native_mod_options_game_choice(index);
    if (game >= 0) view.game_choice = text(sov_native_mod_options_choice_name(index, game));
    return view;
}

void GameBackend::choose_mod_option(int index, int choice) { sov_native_mod_options_choose(index, choice); }

// The number goes into a local first, so `seed` is written only after both calls succeed. The
// wanted test comes first and skips the second call when it fails.
bool GameBackend::game_seed(std::string& seed) const {
    std::uint32_t value = 0;
    if (!sov_native_mod_seed_wanted() || !sov_native_mod_seed_current(&value)) return false;
    seed = std::to_string(value);
    return true;
}

void GameBackend::resume() { menu_runtime().set_open(false); }

void GameBackend::request_quit() { menu_runtime().request_quit(); }

bool GameBackend::confirming_quit() const { return menu_runtime().confirming_quit(); }

bool GameBackend::confirm_quit() { return menu_runtime().confirm_quit(); }

void GameBackend::cancel_quit() { menu_runtime().cancel_quit(); }

std::string GameBackend::quit_error() const { return menu_runtime().quit_error(); }

std::string GameBackend::binding_name(int port, int button, bool pad) const {
    // The test must precede the casts below: a negative port or button would become a huge
    // unsigned index into the binding arrays.
    if (port < 0 || port >= player_count || button < 0 || button >= button_count) return text(ui::unbound_text);
    const ControlBindings& bindings = menu_runtime().controls().bindings();
    const auto p = static_cast<std::size_t>(port);
    const auto b = static_cast<std::size_t>(button);
    if (pad) {
        // Id 0 means no pad on this port. The binding still gets a name then, with the unknown
        // gamepad type choosing the wording.
        const SDL_JoystickID id = sov_native_ruze_pad_device_id(port);
        const SDL_GamepadType type = id != 0 ? SDL_GetGamepadTypeForID(id) : SDL_GAMEPAD_TYPE_UNKNOWN;
        return pad_binding_name(type, bindings.pads[p][b]);
    }
    const int key = bindings.keys[p][b];
    // Scancode 0 is SDL's unknown key and marks an unbound button. A bound key for which SDL has
    // no name gives an empty text instead.
    if (key == 0) return text(ui::unbound_text);
    return text(SDL_GetScancodeName(static_cast<SDL_Scancode>(key)));
}

// Starts a capture in the runtime's controls; the four getters below all read that one capture.
void GameBackend::begin_binding(int port, int button, bool pad) { menu_runtime().controls().begin(port, button, pad); }

bool GameBackend::binding_active() const { return menu_runtime().controls().capture().active(); }

int GameBackend::binding_port() const { return menu_runtime().controls().capture().port; }

int GameBackend::binding_button() const { return menu_runtime().controls().capture().button; }

bool GameBackend::binding_pad() const { return menu_runtime().controls().capture().pad; }

void GameBackend::restore_bindings(int port) { menu_runtime().controls().restore(port); }

std::string GameBackend::binding_message() const { return menu_runtime().controls().message(); }

std::string GameBackend::gamepad_name(int port) const {
    const SDL_JoystickID id = sov_native_ruze_pad_device_id(port);
    if (id == 0) return {};
    // SDL returns null here for a gamepad that is not open, so a known id can still end in an
    // empty name.
    SDL_Gamepad* pad = SDL_GetGamepadFromID(id);
    return pad ? text(SDL_GetGamepadName(pad)) : std::string();
}

bool GameBackend::circle_confirms() const { return sov_native_menu_circle_confirms(); }

}  // namespace sov::settings

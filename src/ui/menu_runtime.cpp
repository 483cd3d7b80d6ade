/*
 * Runs SDL events and per-frame updates through the menu's three modes and tells the host, event
 * by event, whether it may process the event and whether the view gets it. handle_event takes
 * focus changes first, then quit requests, a running binding capture and the menu keys, and sorts
 * what is left by menu, pause and gate. set_open and change_focus raise the release gate, and
 * update lowers it once nothing is held. A quit request opens the confirmation; confirming pushes
 * a second quit event, which quit_approved_ lets through.
 */
#include "ui/menu_runtime.h"

namespace sov::settings {
namespace {

bool keyboard_event(Uint32 type) {
    return type == SDL_EVENT_KEY_DOWN || type == SDL_EVENT_KEY_UP || type == SDL_EVENT_TEXT_EDITING ||
           type == SDL_EVENT_TEXT_INPUT || type == SDL_EVENT_KEYMAP_CHANGED;
}

bool mouse_event(Uint32 type) {
    return type == SDL_EVENT_MOUSE_MOTION || type == SDL_EVENT_MOUSE_BUTTON_DOWN || type == SDL_EVENT_MOUSE_BUTTON_UP ||
           type == SDL_EVENT_MOUSE_WHEEL;
}

bool gamepad_event(Uint32 type) {
    return type == SDL_EVENT_GAMEPAD_AXIS_MOTION || type == SDL_EVENT_GAMEPAD_BUTTON_DOWN ||
           type == SDL_EVENT_GAMEPAD_BUTTON_UP;
}

bool key_down(const SDL_Event& event, SDL_Scancode scancode) {
    return event.type == SDL_EVENT_KEY_DOWN && event.key.scancode == scancode;
}

}  // namespace

bool menu_input_event(const SDL_Event& event) {
    return keyboard_event(event.type) || mouse_event(event.type) || gamepad_event(event.type);
}

MenuRuntime::MenuRuntime(SettingsService& settings) : settings_(settings), controls_(settings.values().controls) {}

void MenuRuntime::attach_window(SDL_WindowID id) {
    window_ = id;
    window_focused_ = true;
}

void MenuRuntime::detach_window() {
    mode_ = MenuMode::Closed;
    window_ = 0;
    window_focused_ = true;
    release_gate_ = false;
    focus_requested_ = false;
    quit_approved_ = false;
    quit_error_.clear();
    controls_.reset_session();
}

// Without an attached window lost focus never pauses. The setting is read on each call, so a
// change to it takes effect at once.
bool MenuRuntime::paused_by_focus() const {
    return window_ != 0 && settings_.values().pause_unfocused && !window_focused_;
}

bool MenuRuntime::paused() const { return open() || paused_by_focus(); }

bool MenuRuntime::blocks_input() const { return paused() || release_gate_; }

bool MenuRuntime::take_input_reset() {
    // Both requests are fetched before they are combined; calling the controller inside the ||
    // would skip it when the menu's own flag is set and leave its request pending.
    const bool controller = controls_.take_input_reset();
    const bool own = reset_input_;
    reset_input_ = false;
    return own || controller;
}

void MenuRuntime::set_open(bool open) {
    mode_ = open ? MenuMode::Open : MenuMode::Closed;
    quit_error_.clear();
    controls_.reset_session();
    // Raised on closing as well as on opening, because the key that closes the menu is still down
    // at that moment and would otherwise reach the game.
    release_gate_ = true;
    focus_requested_ = open;
    reset_input_ = true;
    if (!open) settings_.flush();
}

// Window close, SDL quit, Escape during play and the menu's own Quit all end here.
void MenuRuntime::open_for_quit() {
    // Opening goes through set_open so that a quit during play also raises the gate and drops held
    // input; the mode it sets is then replaced by ConfirmQuit.
    if (!open()) set_open(true);
    if (controls_.capture().active()) controls_.cancel();
    mode_ = MenuMode::ConfirmQuit;
    quit_error_.clear();
}

void MenuRuntime::back_to_menu() {
    mode_ = MenuMode::Open;
    quit_error_.clear();
}

void MenuRuntime::request_quit() { open_for_quit(); }

bool MenuRuntime::confirm_quit() {
    settings_.flush();
    // Approval has to stand before the push, because handle_event checks it when the quit event
    // comes back and would otherwise open the confirmation again.
    quit_approved_ = true;
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    quit.quit.timestamp = SDL_GetTicksNS();
    if (SDL_PushEvent(&quit)) {
        mode_ = MenuMode::Open;
        return true;
    }
    // Approval is withdrawn after a failed push, or the next window close would pass without
    // asking. The mode stays ConfirmQuit, so the player can try again.
    quit_approved_ = false;
    quit_error_ = "Could not quit. Please try again.";
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Could not request quit: %s", SDL_GetError());
    return false;
}

void MenuRuntime::quit_unconfirmed() {
    settings_.flush();
    quit_approved_ = true;
}

void MenuRuntime::cancel_quit() { back_to_menu(); }

void MenuRuntime::set_pause_unfocused(bool value) { settings_.values().pause_unfocused = value; }

void MenuRuntime::update() {
    if (controls_.capture().active() || controls_.navigation_blocked()) controls_.update();
    // The gate stays up for as long as the menu is open or focus pauses the game, even with
    // nothing held. It is first tested after that, and falls in the first update that finds every
    // input released.
    if (open() || paused_by_focus()) return;
    if (release_gate_ && !physical_inputs_held()) release_gate_ = false;
}

void MenuRuntime::change_focus(bool focused) {
    window_focused_ = focused;
    release_gate_ = true;
    if (!focused && controls_.capture().active()) controls_.cancel();
    reset_input_ = true;
}

void MenuRuntime::press_menu_button() {
    if (confirming_quit()) {
        back_to_menu();
    } else {
        set_open(!open());
    }
}

void MenuRuntime::press_escape() {
    switch (mode_) {
        case MenuMode::ConfirmQuit:
            back_to_menu();
            break;
        case MenuMode::Open:
            if (controls_.capture().active()) {
                controls_.cancel();
            } else {
                set_open(false);
            }
            break;
        case MenuMode::Closed:
            // The Escape that closes the menu raises the gate, so a further press while something
            // is still held does not bring up the quit confirmation.
            if (!release_gate_) request_quit();
            break;
    }
}

MenuRuntime::EventResult MenuRuntime::handle_event(const SDL_Event& event) {
    // Reads the window part of the event, which is valid just for window events, so callers test
    // the event type first.
    const auto ours = [&] { return window_ != 0 && event.window.windowID == window_; };
    if ((event.type == SDL_EVENT_WINDOW_FOCUS_GAINED || event.type == SDL_EVENT_WINDOW_FOCUS_LOST) && ours())
        change_focus(event.type == SDL_EVENT_WINDOW_FOCUS_GAINED);

    if (event.type == SDL_EVENT_QUIT || (event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED && ours())) {
        if (quit_approved_) return {false, false};
        open_for_quit();
        return {true, false};
    }

    controls_.handle_capture_event(event);

    const bool guide = event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && event.gbutton.button == SDL_GAMEPAD_BUTTON_GUIDE;
    if (guide || key_down(event, SDL_SCANCODE_F1)) {
        // Repeats are swallowed without acting, or holding F1 would keep toggling the menu.
        // Testing guide first also keeps event.key from being read on a gamepad event.
        if (guide || !event.key.repeat) press_menu_button();
        return {true, false};
    }
    if (key_down(event, SDL_SCANCODE_ESCAPE)) {
        if (!event.key.repeat) press_escape();
        return {true, false};
    }

    const bool input = menu_input_event(event);
    if (open()) {
        if (controls_.capture().active() || controls_.navigation_blocked()) {
            // During a capture, or while navigation is blocked, the view still gets the mouse, but
            // keyboard and gamepad input is held back from it.
            if (mouse_event(event.type)) return {true, true};
            if (input) return {true, false};
        }
        return {input, true};
    }
    if (paused_by_focus() || release_gate_) {
        if (input) return {true, false};
    }
    if (input) return {false, false};
    return {false, true};
}

MenuRuntime& menu_runtime() {
    static MenuRuntime runtime(settings());
    return runtime;
}

}  // namespace sov::settings

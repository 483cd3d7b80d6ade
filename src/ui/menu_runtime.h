#pragma once
// The in-game menu's state machine: closed, open or confirming quit; window focus; the gate that
// keeps input from the game until everything is released; and the quit handshake with the host.
#include <SDL3/SDL.h>

#include <string>

#include "input/binding_capture.h"
#include "settings/settings_service.h"

namespace sov::settings {

enum class MenuMode { Closed = 0, Open = 1, ConfirmQuit = 2 };

class MenuRuntime {
public:
    struct EventResult {
        bool consumed = false;         ///< the host must not process the event
        bool forward_to_view = false;  ///< the view turns the event into menu input
    };

    explicit MenuRuntime(SettingsService& settings);

    void attach_window(SDL_WindowID id);
    /// Closes the menu and forgets the window and every pending request.
    void detach_window();
    bool open() const { return mode_ != MenuMode::Closed; }
    bool confirming_quit() const { return mode_ == MenuMode::ConfirmQuit; }
    MenuMode mode() const { return mode_; }
    /// True while the game must stand still: menu open, or unfocused with pause-when-unfocused.
    bool paused() const;
    /// True while the game must get no input (paused, or the release gate is up).
    bool blocks_input() const;
    bool focus_requested() const { return focus_requested_; }
    void acknowledge_focus() { focus_requested_ = false; }
    const std::string& quit_error() const { return quit_error_; }
    HostControls& controls() { return controls_; }
    const HostControls& controls() const { return controls_; }
    /// True once after the menu or the binding controller asked to drop held input.
    bool take_input_reset();

    /// Opens or closes the menu; closing saves the settings.
    void set_open(bool open);
    /// Opens (if needed) into the quit confirmation.
    void request_quit();
    /// Saves and pushes an SDL quit event that the menu lets through; false when the push failed.
    bool confirm_quit();
    /// Saves and lets the quit that is already under way pass without the confirmation.
    void quit_unconfirmed();
    void cancel_quit();
    void set_pause_unfocused(bool value);
    /// Per-frame step: drives a binding capture and lowers the release gate once nothing is held.
    void update();
    void change_focus(bool focused);
    /// F1 or Guide.
    void press_menu_button();
    void press_escape();
    EventResult handle_event(const SDL_Event& event);

private:
    bool paused_by_focus() const;
    void open_for_quit();
    void back_to_menu();

    SettingsService& settings_;
    HostControls controls_;
    MenuMode mode_ = MenuMode::Closed;
    SDL_WindowID window_ = 0;
    bool window_focused_ = true;
    bool release_gate_ = false;
    bool focus_requested_ = false;
    bool reset_input_ = false;
    bool quit_approved_ = false;
    std::string quit_error_;
};

/// The one menu runtime, on the one settings service.
MenuRuntime& menu_runtime();

/// Keyboard, mouse and gamepad button and axis events.
bool menu_input_event(const SDL_Event& event);

}  // namespace sov::settings

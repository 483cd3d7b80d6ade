/*
 * Catches the next key or gamepad button the player presses and stores it as a binding. A capture
 * opened by begin first waits for release; update, run per frame, lets it listen once nothing is
 * held, and handle_capture_event then passes a press to assign, which writes the shared bindings
 * and closes the capture. Paths that end a capture also raise reset_input_, which the menu
 * collects through take_input_reset.
 */
#include "input/binding_capture.h"

#include <SDL3/SDL.h>

#include "ruze/pads.h"

namespace sov::settings {

namespace {
constexpr const char* kUpdated = "Binding updated. Existing bindings within a player swap when needed.";
constexpr const char* kOtherPlayer = "That key belongs to the other player. Clear its binding first.";
constexpr const char* kReserved = "That key is reserved for port shortcuts or cannot be mapped.";
constexpr const char* kConnect = "Connect a controller for this player before remapping its buttons.";
constexpr const char* kControllerChanged = "Controller assignment changed. Select the binding again.";
}  // namespace

std::uint32_t HostControls::port_device() const { return sov_native_ruze_pad_device_id(capture_.port); }

// Reading clears the flag, so one request is reported once.
bool HostControls::take_input_reset() {
    const bool reset = reset_input_;
    reset_input_ = false;
    return reset;
}

void HostControls::begin(int port, int button, bool pad) {
    if (port < 0 || port >= player_count || button < 0 || button >= button_count) return;
    // Waiting for release keeps the press that chose this entry from being captured as the new
    // binding.
    capture_ = BindingCapture{port, button, pad, 0, BindingCapture::Phase::WaitingForRelease};
    capture_.device = port_device();
    message_.clear();
    if (pad && capture_.device == 0) {
        capture_ = BindingCapture{};
        message_ = kConnect;
        return;
    }
    reset_input_ = true;
}

void HostControls::cancel() {
    capture_ = BindingCapture{};
    // Stays set until update finds everything released, so a key still held does not also steer
    // the menu.
    navigation_blocked_ = true;
    reset_input_ = true;
}

// Unlike cancel, this leaves navigation free and erases the message.
void HostControls::reset_session() {
    capture_ = BindingCapture{};
    message_.clear();
    navigation_blocked_ = false;
    reset_input_ = true;
}

void HostControls::end_for_new_controller() {
    capture_ = BindingCapture{};
    navigation_blocked_ = true;
    reset_input_ = true;
    message_ = kControllerChanged;
}

void HostControls::update() {
    // Checked ahead of the held-input test, so a swapped controller ends the capture even while
    // something is pressed.
    if (capture_.active() && capture_.pad && port_device() != capture_.device) end_for_new_controller();
    if (physical_inputs_held()) return;
    navigation_blocked_ = false;
    if (capture_.waiting()) capture_.phase_ = BindingCapture::Phase::Listening;
}

void HostControls::handle_capture_event(const SDL_Event& event) {
    if (!capture_.active()) return;
    if (capture_.pad && (port_device() != capture_.device ||
                         (event.type == SDL_EVENT_GAMEPAD_REMOVED && event.gdevice.which == capture_.device))) {
        end_for_new_controller();
        return;
    }
    // Placed after the controller check: removal counts while waiting, presses do not.
    if (capture_.waiting()) return;
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        const int scancode = event.key.scancode;
        // F2 unbinds in both kinds of capture; other keys are ignored when a gamepad button is
        // wanted.
        if (scancode == SDL_SCANCODE_F2) {
            clear();
        } else if (!capture_.pad) {
            // Scancode 0 passes valid_key because it means unbound, so a press reporting it has to
            // be refused here.
            if (scancode != 0 && valid_key(scancode))
                assign(scancode);
            else
                message_ = kReserved;
        }
        return;
    }
    if (!capture_.pad) return;
    if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && event.gbutton.which == capture_.device) {
        if (valid_pad(event.gbutton.button)) assign(event.gbutton.button);
    } else if (event.type == SDL_EVENT_GAMEPAD_AXIS_MOTION && event.gaxis.which == capture_.device &&
               event.gaxis.value > trigger_threshold) {
        // Triggers are axes in SDL, so a pull beyond the threshold counts as the press. Stick
        // movement assigns nothing.
        if (event.gaxis.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER) assign(left_trigger);
        else if (event.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) assign(right_trigger);
    }
}

void HostControls::clear() { assign(capture_.pad ? -1 : 0); }

void HostControls::assign(int value) {
    if (!capture_.active()) return;
    if (capture_.pad ? !valid_pad(value) : !valid_key(value)) return;
    const int port = capture_.port;
    const int button = capture_.button;
    auto& own = capture_.pad ? bindings_.pads[port] : bindings_.keys[port];
    if (!capture_.pad && value != 0) {
        // Keys must be unique across both players, while gamepad buttons may repeat. A refusal
        // leaves the capture open, so another key can be tried.
        for (std::int32_t key : bindings_.keys[1 - port])
            if (key == value) {
                message_ = kOtherPlayer;
                return;
            }
    }
    const int unbound = capture_.pad ? -1 : 0;
    // Swaps within the player: if button 2 holds A and button 5 holds B, giving B to button 2
    // leaves A on button 5. The old value is needed for this, so own[button] is written last.
    // Unbinding skips the swap, or other unbound buttons would receive the old code.
    if (value != unbound)
        for (int i = 0; i < button_count; ++i)
            if (i != button && own[i] == value) own[i] = own[button];
    own[button] = value;
    message_ = kUpdated;
    capture_ = BindingCapture{};
    navigation_blocked_ = true;
    reset_input_ = true;
}

void HostControls::restore(int port) {
    if (port < 0 || port >= player_count) return;
    const ControlBindings defaults = default_bindings();
    bool took = false;
    // The other player loses any key that belongs to these defaults, which keeps keys unique.
    // Gamepad bindings need no such step.
    for (std::int32_t key : defaults.keys[port]) {
        if (key == 0) continue;
        for (std::int32_t& other : bindings_.keys[1 - port])
            if (other == key) {
                other = 0;
                took = true;
            }
    }
    bindings_.keys[port] = defaults.keys[port];
    bindings_.pads[port] = defaults.pads[port];
    capture_ = BindingCapture{};
    navigation_blocked_ = false;
    reset_input_ = true;
    message_ = took ? "Player defaults restored. Shared keys were cleared from the other player." : "Player defaults restored.";
}

}  // namespace sov::settings

// SDL events to menu inputs: keys, mouse clicks on the recorded hits, the wheel, gamepad buttons
// and the left stick, with a hold-to-repeat timer for gamepad directions. ImGui never sees an
// event; it only draws.
#include <algorithm>
#include <cmath>

#include "ui/menu.h"
#include "ui/menu_runtime.h"

namespace sov::settings {
namespace {

// Turns SDL events into menu inputs for the model. route_event deals with Escape first, then lets
// the runtime see the event, and translate gets only what the runtime forwards while the menu is
// open. Keys, buttons and some clicks end in press, while other clicks move the model's cursor or
// set a meter directly. D-pad and stick share the single held_ timer, which advances only when
// repeat_held is called.
struct KeyInput {
    SDL_Scancode scancode;
    MenuInput input;
    bool repeats;
};

// Arrows follow the operating system's key repeat; selecting and going back never repeat.
constexpr KeyInput menu_keys[] = {
    {SDL_SCANCODE_UP, MenuInput::Up, true},         {SDL_SCANCODE_DOWN, MenuInput::Down, true},
    {SDL_SCANCODE_LEFT, MenuInput::Left, true},     {SDL_SCANCODE_RIGHT, MenuInput::Right, true},
    {SDL_SCANCODE_RETURN, MenuInput::Select, false}, {SDL_SCANCODE_KP_ENTER, MenuInput::Select, false},
    {SDL_SCANCODE_SPACE, MenuInput::Select, false}, {SDL_SCANCODE_BACKSPACE, MenuInput::Back, false},
};

// With `holds` set, a press also arms the repeat timer, since SDL sends no repeat events for
// gamepad buttons.
struct PadInput {
    SDL_GamepadButton button;
    MenuInput input;
    bool holds;
};

// Confirm and back are absent because their buttons swap with circle_confirms(); translate tests
// those two before this table.
constexpr PadInput menu_pad_buttons[] = {
    {SDL_GAMEPAD_BUTTON_DPAD_UP, MenuInput::Up, true},
    {SDL_GAMEPAD_BUTTON_DPAD_DOWN, MenuInput::Down, true},
    {SDL_GAMEPAD_BUTTON_DPAD_LEFT, MenuInput::Left, true},
    {SDL_GAMEPAD_BUTTON_DPAD_RIGHT, MenuInput::Right, true},
};

// A direction held from 0 ms acts at once, again at 350 ms and then about 110 ms after each
// repeat.
constexpr std::uint64_t first_repeat_ns = 350'000'000;
constexpr std::uint64_t next_repeat_ns = 110'000'000;
// About half of the axis range of 32767, so small movements around the centre give no direction.
constexpr Sint16 stick_threshold = 16000;
constexpr float wheel_step = 50.0f;

bool is_dpad(Uint8 button) {
    return button == SDL_GAMEPAD_BUTTON_DPAD_UP || button == SDL_GAMEPAD_BUTTON_DPAD_DOWN ||
           button == SDL_GAMEPAD_BUTTON_DPAD_LEFT || button == SDL_GAMEPAD_BUTTON_DPAD_RIGHT;
}

bool is_resume_or_quit(MenuCategory category) {
    return category == MenuCategory::Resume || category == MenuCategory::Quit;
}

}  // namespace

bool Menu::circle_confirms() const { return game_backend_.circle_confirms(); }

// Confirm and back read the same flag with opposite results, so they can never land on one button.
// A change here needs its mirror in back_button.
SDL_GamepadButton Menu::confirm_button() const {
    return circle_confirms() ? SDL_GAMEPAD_BUTTON_EAST : SDL_GAMEPAD_BUTTON_SOUTH;
}

SDL_GamepadButton Menu::back_button() const {
    return circle_confirms() ? SDL_GAMEPAD_BUTTON_SOUTH : SDL_GAMEPAD_BUTTON_EAST;
}

// A set clock_ns_ replaces SDL's clock. It has to count nanoseconds too, because the repeat delays
// are added to its value.
std::uint64_t Menu::now_ns() const { return clock_ns_ != nullptr ? clock_ns_() : SDL_GetTicksNS(); }

bool Menu::handle_event(const SDL_Event& event) {
    if (!available()) return false;
    return route_event(event);
}

// Compares the runtime's open state before and after it handles the event, because that call may
// open or close the menu.
bool Menu::route_event(const SDL_Event& event) {
    MenuRuntime& runtime = menu_runtime();
    // Escape in a category's rows steps back to the list instead of closing the menu.
    if (event.type == SDL_EVENT_KEY_DOWN && event.key.scancode == SDL_SCANCODE_ESCAPE && !event.key.repeat &&
        runtime.open() && !runtime.confirming_quit() && !runtime.controls().capture().active() && model_.in_rows()) {
        model_.handle(MenuInput::Back, MenuDevice::Keyboard);
        return true;
    }
    const bool was_open = runtime.open();
    const MenuRuntime::EventResult result = runtime.handle_event(event);
    const bool now_open = runtime.open();
    // Ends a held direction whenever the menu was closed before or is closed after the event, so
    // no repeat carries over into the next opening.
    if (!was_open || !now_open) held_.active = false;
    // The cursor is reset before translate runs, so an event forwarded on opening acts on the
    // fresh state.
    if (!was_open && now_open) model_.opened();
    if (result.forward_to_view && now_open) translate(event);
    return result.consumed;
}

void Menu::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_KEY_DOWN:
            for (const KeyInput& key : menu_keys) {
                if (key.scancode != event.key.scancode) continue;
                // System repeats pass for arrows only: holding Enter gives one Select, holding
                // Down gives a series.
                if (key.repeats || !event.key.repeat) press(key.input, MenuDevice::Keyboard);
                break;
            }
            break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
            if (event.button.button == SDL_BUTTON_RIGHT) {
                // Mouse input is reported as Keyboard, so clicking a focused binding row asks for
                // a key and not for a gamepad button.
                press(MenuInput::Back, MenuDevice::Keyboard);
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                click_at(event.button.x, event.button.y);
            }
            break;
        case SDL_EVENT_MOUSE_WHEEL:
            scroll_wheel(event.wheel);
            break;
        case SDL_EVENT_GAMEPAD_AXIS_MOTION:
            move_stick(event.gaxis);
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN: {
            last_pad_ = event.gbutton.which;
            const auto button = static_cast<SDL_GamepadButton>(event.gbutton.button);
            if (button == confirm_button()) {
                press(MenuInput::Select, MenuDevice::Gamepad);
            } else if (button == back_button()) {
                press(MenuInput::Back, MenuDevice::Gamepad);
            } else {
                for (const PadInput& pad : menu_pad_buttons) {
                    if (pad.button != button) continue;
                    if (pad.holds) {
                        hold(pad.input);
                    } else {
                        press(pad.input, MenuDevice::Gamepad);
                    }
                    break;
                }
            }
            break;
        }
        case SDL_EVENT_GAMEPAD_BUTTON_UP:
            // Releasing a button outside the D-pad leaves the repeat running.
            if (is_dpad(event.gbutton.button)) held_.active = false;
            break;
        default:
            break;
    }
}

void Menu::press(MenuInput input, MenuDevice device) { model_.handle(input, device); }

// Acts immediately, then arms the timer; a new direction replaces the one held before.
void Menu::hold(MenuInput input) {
    press(input, MenuDevice::Gamepad);
    held_ = {true, input, now_ns() + first_repeat_ns};
}

void Menu::repeat_held() {
    if (!held_.active) return;
    const std::uint64_t now = now_ns();
    if (now < held_.next_ns) return;
    press(held_.input, MenuDevice::Gamepad);
    // Counted from now rather than from the missed deadline, so a long frame yields one repeat
    // instead of a burst.
    held_.next_ns = now + next_repeat_ns;
}

void Menu::move_stick(const SDL_GamepadAxisEvent& axis) {
    if (axis.axis != SDL_GAMEPAD_AXIS_LEFTX && axis.axis != SDL_GAMEPAD_AXIS_LEFTY) return;
    last_pad_ = axis.which;
    const bool x = axis.axis == SDL_GAMEPAD_AXIS_LEFTX;
    // Back stands for "centred" here and is never sent to the model from the stick.
    MenuInput direction = MenuInput::Back;
    if (axis.value <= -stick_threshold) direction = x ? MenuInput::Left : MenuInput::Up;
    if (axis.value >= stick_threshold) direction = x ? MenuInput::Right : MenuInput::Down;
    MenuInput& stored = x ? stick_x_ : stick_y_;
    // Axis events arrive for each small movement; only a change of direction acts. On one axis,
    // 17000 followed by 20000 is a single Right or Down.
    if (direction == stored) return;
    stored = direction;
    if (direction == MenuInput::Back) {
        held_.active = false;
    } else {
        hold(direction);
    }
}

void Menu::scroll_wheel(const SDL_MouseWheelEvent& wheel) {
    // Turning the wheel away from the user scrolls the rows up.
    const float v = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? wheel.y : -wheel.y;
    // One unit away from the user gives y = 1, thus v = -1 and a change of -50 at scale 1. No
    // limit is applied here.
    rows_scroll_ += v * wheel_step * layout_.scale;
}

void Menu::click_at(float x, float y) {
    for (const Hit& hit : hits_) {
        // The right and bottom edges are excluded, so touching areas never both match; where areas
        // overlap, the earlier hit wins.
        if (hit.min.x <= x && x < hit.max.x && hit.min.y <= y && y < hit.max.y) {
            // The hit list may be rebuilt by what the click does; act on a copy.
            click_hit(Hit(hit), x);
            return;
        }
    }
}

void Menu::click_hit(const Hit& hit, float x) {
    switch (hit.kind) {
        case Hit::Kind::Category: {
            const auto& categories = MenuModel::categories();
            if (hit.index < 0 || hit.index >= static_cast<int>(categories.size())) return;
            const MenuCategory c = categories[static_cast<std::size_t>(hit.index)];
            if (model_.in_rows()) {
                // Row -1 puts the cursor back in the category column. From the rows, one click
                // therefore only switches category, except for Resume and Quit, which act at once.
                model_.point(c, -1);
                if (is_resume_or_quit(c)) press(MenuInput::Select, MenuDevice::Keyboard);
            } else {
                const MenuCategory before = model_.category();
                model_.point(c, -1);
                // In the category column the first click selects and a click on the category
                // already selected opens it. `before` must be read before point() moves the
                // cursor.
                if (c == before || is_resume_or_quit(c)) press(MenuInput::Select, MenuDevice::Keyboard);
            }
            break;
        }
        case Hit::Kind::Row:
            if (model_.in_rows()) {
                const int before = model_.row();
                model_.point(model_.category(), hit.index);
                // The first click focuses a row and a second one activates it, so a stray click
                // changes no setting.
                if (before == hit.index) press(MenuInput::Select, MenuDevice::Keyboard);
            } else {
                model_.point(model_.category(), hit.index);
            }
            break;
        case Hit::Kind::Meter: {
            // The divisor is at least 1, so a bar without width cannot divide by zero. With a bar
            // from 100 to 300, a click at 150 gives 0.25 and so 25 percent.
            const float fraction = std::clamp((x - hit.bar_left) / std::max(1.0f, hit.bar_right - hit.bar_left), 0.0f, 1.0f);
            model_.set_meter(hit.index, static_cast<int>(std::lround(fraction * 100.0f)));
            break;
        }
        case Hit::Kind::KeepPlaying:
            press(MenuInput::Back, MenuDevice::Keyboard);
            break;
        case Hit::Kind::Quit:
            // In the quit confirmation a direction flips the choice, so Right is sent only when
            // Quit is not chosen yet; Select then confirms it.
            if (!model_.quit_selected()) press(MenuInput::Right, MenuDevice::Keyboard);
            press(MenuInput::Select, MenuDevice::Keyboard);
            break;
    }
}

}  // namespace sov::settings

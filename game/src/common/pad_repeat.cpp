#include "common/pad_repeat.h"

#include "main/controller/controller_types.h"

namespace {

// Keeping any held button, or adding or dropping one of L2, R2, L1, R1, the 0x0020 and 0x0040 face
// buttons, Select, L3 or Start, goes on with the running repeat instead of pressing afresh.
constexpr std::uint32_t k_joining_buttons = 0x0B6F;
constexpr std::uint32_t k_repeat_interval = 2;
// Stick offsets (dead zone already 0) that count as a direction.
constexpr int k_stick_threshold = 2;

}  // namespace

std::uint32_t pad_game_buttons(std::uint32_t word) { return SOV_JP ? word : pad_exchange_face_buttons(word); }
std::uint8_t pad_game_byte(std::uint8_t byte) { return SOV_JP ? byte : pad_exchange_face_byte(byte); }

std::uint32_t pad_logical_word(const ControllerPortState& port) {
    const ControllerSample& published = port.published_sample;
    if (published.device_type >= CONTROLLER_DEVICE_CONFIGURING) return 0;
    const std::uint32_t held = published.held_buttons;
    std::uint32_t word = pad_game_buttons(((held & 0xFFu) << 8) | (held >> 8));
    if (published.device_type != CONTROLLER_DEVICE_DIGITAL) {
        const ControllerSample& current = port.current_sample;
        if (current.left_stick_x <= -k_stick_threshold) word |= PAD_LOGICAL_LEFT;
        if (current.left_stick_x >= k_stick_threshold) word |= PAD_LOGICAL_RIGHT;
        if (current.left_stick_y <= -k_stick_threshold) word |= PAD_LOGICAL_UP;
        if (current.left_stick_y >= k_stick_threshold) word |= PAD_LOGICAL_DOWN;
    }
    return word;
}

std::uint32_t pad_repeat_step(std::uint32_t buttons, std::uint32_t& held, std::uint32_t& delay, bool modal) {
    const bool continues =
        buttons == held ? buttons != 0 : held != 0 && (buttons & (held | k_joining_buttons)) != 0;
    if (!continues) {
        held = buttons;
        delay = buttons != 0 ? PAD_REPEAT_FIRST_DELAY : 0;
        return buttons;
    }
    if (delay != 0) {
        --delay;
        return 0;
    }
    delay = k_repeat_interval;
    if (modal && (buttons & PAD_LOGICAL_DIRECTIONS) != 0) return buttons & PAD_LOGICAL_DIRECTIONS;
    return buttons;
}

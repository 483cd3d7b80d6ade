// The players' command history: direction changes and newly pressed action buttons recorded each
// frame, and the special moves matched in them; and the pair-indicator list.
#include "overlays/field/actors/field_command_history.h"

#include <cstring>

#include "common/pad_repeat.h"
#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "overlays/field/records/saved_game_layout.h"

namespace {

// The idle count stops here, one past the expiry value, so a sequence expires once and not on
// every later frame.
constexpr std::int32_t k_idle_limit = 16;
// An unfinished sequence expires after this many idle frames.
constexpr std::int32_t k_expire_frames = 15;
constexpr std::int32_t k_last_entry = field_command_history_entries - 1;
constexpr std::uint16_t k_direction_bits = 0xF000;
// The command code that closes a pattern of directions.
constexpr std::uint8_t k_pattern_command = 80;

bool valid_player(std::int32_t player) { return player == 0 || player == 1; }

void append(std::int32_t player, std::uint8_t entry) {
    std::uint8_t* history = g_field_command_history[player];
    std::int32_t& count = g_field_command_history_count[player];
    history[count] = entry;
    // When the last place is filled, the shift drops the oldest entry and the count stays put,
    // leaving that place free for the next append.
    if (count == k_last_entry) field_command_history_shift(player);
    else ++count;
    g_field_command_idle_frames[player] = 0;
}

// Entries up to and including `last` leave; the rest move down.
void consume_through(std::int32_t player, std::int32_t last) {
    std::uint8_t* history = g_field_command_history[player];
    std::int32_t& count = g_field_command_history_count[player];
    // With six entries and a last index of 3, four leave and two remain.
    const std::int32_t taken = last + 1;
    std::memmove(history, history + taken, static_cast<std::size_t>(field_command_history_entries - taken));
    count = count > taken ? count - taken : 0;
}

// Goes from button to binding, to the player's chosen action, to its command code. A result of 0
// is still recorded; the matcher skips it, but it does break a run of directions.
std::uint8_t action_command_code(std::int32_t player, std::int32_t button) {
    const SavedGameLayout* game = g_saved_game_ctx;
    const std::uint8_t binding = g_field_hint_button_map[button];
    if (!game || binding >= 8) return 0;
    const std::uint8_t action = game->characters[player].button_actions[binding];
    return action < 8 ? g_field_action_command_codes[action] : 0;
}

// Single directions (1, 2, 4, 8) and neighbouring pairs (3, 6, 9, 12) can begin a run. Others,
// such as 5 for up with down, may only appear inside one.
bool starts_run(std::uint8_t entry) {
    switch (entry) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 12: return true;
    default: return false;
    }
}

bool is_direction(std::uint8_t entry) { return entry >= 1 && entry <= 15; }

std::int32_t pattern_length(const std::uint8_t* pattern) {
    std::int32_t n = 0;
    while (n < field_command_pattern_bytes && pattern[n] != 0) ++n;
    return n;
}

// The first pattern found in the run [start, end), searched from the latest position back; -1 none.
std::int32_t find_pattern(const std::uint8_t* history, std::int32_t start, std::int32_t end) {
    // The order of the table decides first: an earlier pattern wins even when a later one would
    // match nearer to the button.
    for (std::int32_t k = 0; k < field_command_pattern_count; ++k) {
        const std::uint8_t* pattern = g_field_command_patterns[k];
        const std::int32_t length = pattern_length(pattern);
        if (length == 0 || length > end - start) continue;
        // For a run from 0 to 5 and a length of 3, the positions tried are 2, 1 and 0.
        for (std::int32_t at = end - length; at >= start; --at)
            if (std::memcmp(history + at, pattern, static_cast<std::size_t>(length)) == 0) return k;
    }
    return -1;
}

// The single command codes and what they give: 255 for codes that are skipped.
std::int32_t single_command(std::uint8_t code, bool& clears_all) {
    // Six codes empty the whole history when matched. 80 and 96 remove only the entries up to
    // their own, so commands queued behind them survive.
    clears_all = true;
    switch (code) {
    case 16: return 7;
    case 32: return 6;
    case 48: return 5;
    case 64: return 4;
    case 112: return 1;
    case 128: return 0;
    default: break;
    }
    clears_all = false;
    if (code == 80) return 3;
    if (code == 96) return 2;
    return 255;
}

}  // namespace

std::uint16_t field_command_buttons(std::int32_t player) {
    if (!valid_player(player)) return 0;
    const ControllerSample& sample = sov_input_ports()[player].published_sample;
    if (sample.device_type > 253) return 0;
    const std::uint16_t held = sample.held_buttons;
    // The two bytes are swapped before the mapping: 0x1234 is passed on as 0x3412.
    std::uint32_t b = pad_game_buttons(((held & 0xFFu) << 8) | (held >> 8));
    // The stick is added to the digital directions, and any deflection from zero counts.
    if (sample.device_type != 0) {
        if (sample.left_stick_x < 0) b |= 0x8000u;
        if (sample.left_stick_x > 0) b |= 0x2000u;
        if (sample.left_stick_y < 0) b |= 0x1000u;
        if (sample.left_stick_y > 0) b |= 0x4000u;
    }
    return static_cast<std::uint16_t>(b);
}

void field_command_history_reset(void) {
    for (std::int32_t p = 0; p < 2; ++p) {
        g_field_command_history_count[p] = 0;
        // Starting at the limit means there is nothing to expire until an entry is appended.
        g_field_command_idle_frames[p] = k_idle_limit;
        g_field_command_prev_buttons[p] = 0;
    }
}

void field_command_history_clear(std::int32_t player) {
    // The previous buttons are kept, so a button still held is not recorded again as a new press.
    if (valid_player(player)) g_field_command_history_count[player] = 0;
}

void field_command_history_shift(std::int32_t player) {
    if (!valid_player(player)) return;
    std::uint8_t* history = g_field_command_history[player];
    // The count is left alone; append depends on that when the history is full.
    std::memmove(history, history + 1, field_command_history_entries - 1);
}

std::int32_t field_command_history_record(std::int32_t player, std::int32_t age_sequence) {
    if (!valid_player(player)) return 0;
    const std::uint16_t b = field_command_buttons(player);
    const std::uint16_t previous = g_field_command_prev_buttons[player];
    // A direction is recorded when it is left, not when it is entered: going from 0x4000 to 0x6000
    // appends 4.
    if (previous >= 0x1000 && (b & k_direction_bits) != (previous & k_direction_bits))
        append(player, static_cast<std::uint8_t>(previous >> 12));
    for (std::int32_t button = 0; button < 8; ++button) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << button);
        if (!(b & bit) || (previous & bit)) continue;
        // The direction still held has not been recorded yet, so it goes in ahead of the button;
        // otherwise the pattern would lack its last step.
        if (b >= 0x1000) append(player, static_cast<std::uint8_t>(b >> 12));
        append(player, action_command_code(player, button));
    }
    g_field_command_prev_buttons[player] = b;
    // The result depends on the argument: the buttons without ageing, the idle count with it.
    if (!age_sequence) return b;
    std::int32_t& idle = g_field_command_idle_frames[player];
    if (idle < k_idle_limit && ++idle == k_expire_frames) g_field_command_history_count[player] = 0;
    return idle;
}

// Reads from the oldest entry and returns the first command found, or 255. With peek set the
// history stays as it was, so the same command is found again.
std::int32_t field_command_history_match(std::int32_t player, std::int32_t, std::int32_t peek) {
    if (!valid_player(player)) return 255;
    const std::uint8_t* history = g_field_command_history[player];
    const std::int32_t count = g_field_command_history_count[player];
    std::int32_t i = 0;
    while (i < count) {
        const std::uint8_t entry = history[i];
        if (is_direction(entry)) {
            if (!starts_run(entry)) {
                ++i;
                continue;
            }
            std::int32_t end = i;
            while (end < count && is_direction(history[end])) ++end;
            // The run reaches the end of the history, so its closing button may still come; the
            // entries are left waiting.
            if (end >= count) return 255;
            if (history[end] == k_pattern_command) {
                const std::int32_t k = find_pattern(history, i, end);
                if (k >= 0) {
                    if (!peek) consume_through(player, end);
                    return g_field_command_pattern_ids[k];
                }
            }
            // Without a pattern the directions are skipped and the closing button is judged alone,
            // so 80 then gives 3. The run holds at least one entry, so the loop always advances.
            i = end;
            continue;
        }
        bool clears_all = false;
        const std::int32_t command = single_command(entry, clears_all);
        if (command == 255) {
            ++i;
            continue;
        }
        if (!peek) {
            if (clears_all) g_field_command_history_count[player] = 0;
            else consume_through(player, i);
        }
        return command;
    }
    return 255;
}

void field_pair_indicators_reset(void) {
    for (std::int32_t& counter : g_field_pair_indicator_counters) counter = -2;
    g_field_pair_indicator_count = 0;
    // An empty list has 255 in its first place as well as a count of 0, since the getter hands out
    // the array without its count.
    g_field_pair_indicator_list[0] = 255;
    g_field_pair_indicators_disabled = 0;
}

const std::uint8_t* field_pair_indicators_get_list(void) { return g_field_pair_indicator_list; }

#pragma once
// The players' command history (direction changes and newly pressed action buttons, matched into
// special moves) and the pair-indicator list of the pairing markers.
#include <cstdint>

constexpr int field_command_history_entries = 16;
constexpr int field_command_pattern_count = 6;
constexpr int field_command_pattern_bytes = 8;
constexpr int field_pair_indicator_bytes = 8;

/// Per player (pad) 0 and 1: entries oldest first; a direction code (1 up, 2 right, 4 down,
/// 8 left) or a command code above 15.
extern std::uint8_t g_field_command_history[2][field_command_history_entries];
/// Entries in use (0 to 15).
extern std::int32_t g_field_command_history_count[2];
/// Last frame's command buttons: directions in bits 12-15, the eight action buttons in the low byte.
extern std::uint16_t g_field_command_prev_buttons[2];
/// Frames since the last entry, up to 16.
extern std::int32_t g_field_command_idle_frames[2];

// Tables of the field image (their contents come from the disc).
/// Per action button, the index into a character's `button_actions`.
extern std::uint8_t g_field_hint_button_map[8];
/// The command code recorded for each action.
extern std::uint8_t g_field_action_command_codes[8];
/// Direction-code strings, each ended by 0, and the command each stands for.
extern std::uint8_t g_field_command_patterns[field_command_pattern_count][field_command_pattern_bytes];
extern std::uint8_t g_field_command_pattern_ids[field_command_pattern_count];

/// The linked pairs as pairs of actor numbers, ended by 255.
extern std::uint8_t g_field_pair_indicator_list[field_pair_indicator_bytes];
extern std::int32_t g_field_pair_indicator_count;
/// Per ribbon counter: -2 waiting, -1 finished, 0 to 383 animating.
extern std::int32_t g_field_pair_indicator_counters[3];
extern std::int32_t g_field_pair_indicators_disabled;

/// Both histories empty, idle and without held buttons (field start and scene change).
void field_command_history_reset(void);
/// Empties `player`'s history; other players are ignored.
void field_command_history_clear(std::int32_t player);
/// Drops `player`'s oldest entry.
void field_command_history_shift(std::int32_t player);
/// Records this frame's pad input of `player`; ages an unfinished sequence with `age_sequence`.
/// The idle count when aging, else the command buttons.
std::int32_t field_command_history_record(std::int32_t player, std::int32_t age_sequence);
/// The command entered (0 to 7 or a pattern's id) or 255; consumes what matched unless `peek`.
std::int32_t field_command_history_match(std::int32_t player, std::int32_t facing, std::int32_t peek);
/// The command buttons of `player`'s pad this frame.
std::uint16_t field_command_buttons(std::int32_t player);

void field_pair_indicators_reset(void);
const std::uint8_t* field_pair_indicators_get_list(void);

// The event-script opcode catalogue: families, mnemonics, operand names and the names of the
// sub-operations that the interpreter dispatches on.
#include <array>

#include "data/event_scripts_private.h"

namespace {

// One catalogue entry as written by hand: the opcode it belongs to, then the record handed out by
// sov_event_opcode. Keeping the opcode in the row lets s_rows leave gaps, because make_opcodes
// places each row by this number and not by its position.
struct OpcodeRow {
    std::uint8_t opcode;
    SovOpcodeSpec spec;
};

// Short aliases keep the rows readable. The family decides which members of a row are filled. F1
// rows carry one format letter per operand name, so talk has "BHBBB" and five names. F2, F3 and F4
// rows leave the format empty; F3 rows name two operands and F4 rows name four.
constexpr std::uint8_t F1 = SOV_FAMILY_FIXED;
constexpr std::uint8_t F2 = SOV_FAMILY_TYPED2;
constexpr std::uint8_t F3 = SOV_FAMILY_TYPED4;
constexpr std::uint8_t F4 = SOV_FAMILY_TYPED4X2;

// Operand-name sets shared by several opcodes.
#define SOV_NOP2 {"unused_0", "unused_1"}
// A braced list is not an expression, so a macro is used to drop it straight into a row's
// initializer. The names keep the operand count even where the values go unused. Rows other than
// nop use these sets too, such as unused_operands and play_song_section.
#define SOV_NOP4 {"unused_0", "unused_1", "unused_2", "unused_3"}

// Member order is family, mnemonic, format letters, operand names, a list of numbers filled in F2
// rows, and a mask over operand positions. The F2 numbers follow the operand order and differ
// between opcodes: 0x28 starts at 6 and goes down, while 0x34 starts at 0 and goes up, so they
// can't be replaced by one shared list. In the mask, bit 0 stands for the first operand:
// targeted_animation at 0x8A has 0x5, bits 0 and 2, which picks actor and target, while 0x35 has
// 0x3 because its target comes second.
constexpr OpcodeRow s_rows[] = {
    {0x00, {F1, "return", "", {}, {}, 0}},
    {0x01, {F1, "jump", "h", {"delta"}, {}, 0}},
    {0x02, {F1, "call", "h", {"delta"}, {}, 0}},
    {0x03, {F1, "field_command", "B", {"command_id"}, {}, 0}},
    {0x04, {F1, "branch_if_true", "h", {"delta"}, {}, 0}},
    {0x05, {F1, "branch_if_false", "h", {"delta"}, {}, 0}},
    {0x06, {F1, "nop", "", {}, {}, 0}},
    {0x07, {F1, "copy_condition_flag", "", {}, {}, 0}},
    {0x0A, {F2, "wait_frames", "", {"frames"}, {0}, 0}},
    {0x0F, {F1, "debug_command", "B", {"subcommand"}, {}, 0}},
    {0x10, {F1, "call_event_variable", "H", {"script_ref"}, {}, 0}},
    {0x11, {F1, "talk", "BHBBB", {"speaker", "string_index", "portrait", "window_flags", "layout"}, {}, 0}},
    {0x12, {F1, "wait_condition", "BB", {"selector", "argument"}, {}, 0}},
    {0x13, {F1, "wait_actor_variable", "BH", {"selector", "actor_ref"}, {}, 0}},
    {0x14, {F1, "wait_field_condition", "B", {"selector"}, {}, 0}},
    {0x15, {F1, "wait_text_window", "B", {"window"}, {}, 0}},
    {0x16, {F1, "wait_actor_idle", "B", {"actor"}, {}, 0}},
    {0x18, {F1, "seek_scene", "H", {"scene_id"}, {}, 0}},
    {0x19, {F1, "play_sound", "BB", {"sound_id", "pan"}, {}, 0}},
    {0x1A, {F1, "set_actor_control", "BB", {"actor", "mode"}, {}, 0}},
    {0x1E, {F1, "start_battle", "B", {"group"}, {}, 0}},
    {0x1F, {F1, "suspend_battle", "", {}, {}, 0}},
    {0x27, {F1, "remove_party_member", "B", {"member"}, {}, 0}},
    {0x28, {F2, "open_ring_menu", "", {"menu_id", "excluded_mask", "cancel_index"}, {6, 4, 2}, 0}},
    {0x29, {F1, "wait_ring_menu", "", {}, {}, 0}},
    {0x2A, {F2, "unused_operands", "", SOV_NOP4, {6, 4, 2, 0}, 0}},
    {0x2B, {F2, "format_number", "", {"window", "value", "digits"}, {6, 4, 2}, 0}},
    {0x2C, {F2, "close_text_window", "", {"window"}, {0}, 0}},
    {0x2D, {F2, "face_actor", "", {"actor", "target"}, {6, 4}, 0x3}},
    {0x2E, {F1, "stalled_nop", "", {}, {}, 0}},
    {0x2F, {F2, "set_actor_group", "", {"actor", "group"}, {6, 4}, 0x1}},
    {0x31, {F2, "set_actor_position", "", {"actor", "x", "y", "z"}, {6, 4, 2, 0}, 0x1}},
    {0x32, {F2, "open_text_window", "", {"speaker", "plane", "portrait", "layout"}, {6, 4, 2, 0}, 0x1}},
    {0x33, {F2, "show_text", "", {"window", "string_index", "options"}, {6, 4, 2}, 0}},
    {0x34, {F2, "play_group_0_sound", "", {"sound_id", "pan", "unused"}, {0, 2, 4}, 0}},
    {0x35, {F2, "targeted_animation", "", {"actor", "target", "resource_index"}, {0, 2, 4}, 0x3}},
    {0x37, {F2, "open_shop", "", {"list_index", "price_scale"}, {6, 4}, 0}},
    {0x38, {F1, "nop", "", {}, {}, 0}},
    {0x40, {F3, "set_variable", "", {"destination", "value"}, {}, 0}},
    {0x41, {F3, "stop_tile_animation", "", {"index", "keyframe"}, {}, 0}},
    {0x42, {F3, "load_resource", "", {"resource_slot_id", "resource_base"}, {}, 0}},
    {0x43, {F3, "test_stored_position", "", {"mode", "actor"}, {}, 0x2}},
    {0x44, {F3, "misc_command", "", {"subcommand", "argument"}, {}, 0}},
    {0x45, {F3, "set_actor_animation", "", {"actor", "unused"}, {}, 0x1}},
    {0x46, {F3, "test_depth_overlap", "", {"first_actor", "second_actor"}, {}, 0x3}},
    {0x47, {F3, "join_guest", "", {"actor", "guest_id"}, {}, 0x1}},
    {0x48, {F3, "join_companion", "", {"actor", "source"}, {}, 0x1}},
    {0x49, {F3, "join_golem", "", {"actor", "logic_type"}, {}, 0x1}},
    {0x4A, {F3, "start_actor_script", "", {"actor", "entry"}, {}, 0x1}},
    {0x4B, {F3, "show_part", "", {"object_index", "part_index"}, {}, 0}},
    {0x4C, {F3, "hide_part", "", {"object_index", "part_index"}, {}, 0}},
    {0x4D, {F3, "set_actor_height", "", {"actor", "height"}, {}, 0x1}},
    {0x4E, {F3, "start_animation", "", {"actor", "resource"}, {}, 0x1}},
    {0x4F, {F3, "open_shop", "", {"list_index", "price_scale"}, {}, 0}},
    {0x50, {F3, "retire_actor", "", {"actor", "resource_index"}, {}, 0x1}},
    {0x51, {F3, "test_facing", "", {"first_actor", "second_actor"}, {}, 0x3}},
    {0x52, {F3, "copy_variable", "", {"destination", "source"}, {}, 0}},
    {0x53, {F3, "fade_second_song", "", {"volume", "frames"}, {}, 0}},
    {0x54, {F3, "play_song_section", "", SOV_NOP2, {}, 0}},
    {0x55, {F3, "fade_song", "", {"volume", "frames"}, {}, 0}},
    {0x56, {F3, "set_land_entry_slot", "", {"land", "value"}, {}, 0}},
    {0x57, {F3, "reset_actor", "", {"actor", "resource_entry_index"}, {}, 0x1}},
    {0x58, {F3, "play_sound", "", {"sound_id", "pan"}, {}, 0}},
    {0x59, {F3, "read_money", "", {"destination", "unused"}, {}, 0}},
    {0x5A, {F3, "read_actor_binding", "", {"destination", "actor"}, {}, 0x2}},
    {0x5B, {F3, "nop", "", SOV_NOP2, {}, 0}},
    {0x5C, {F3, "nop", "", SOV_NOP2, {}, 0}},
    {0x5D, {F3, "nop", "", SOV_NOP2, {}, 0}},
    {0x5E, {F3, "nop", "", SOV_NOP2, {}, 0}},
    {0x5F, {F3, "nop", "", SOV_NOP2, {}, 0}},
    {0x80, {F4, "diagnostic", "", {"status", "code", "value_0", "value_1"}, {}, 0}},
    {0x81, {F4, "set_actor_render_state", "", {"mode", "red", "green", "blue"}, {}, 0}},
    {0x82, {F4, "reload_actor", "", {"actor_key", "resource_entry_index", "resource_slot_id", "resource_base"}, {}, 0}},
    {0x83, {F4, "nop", "", SOV_NOP4, {}, 0}},
    {0x84, {F4, "change_battle_entry", "", {"actor", "animation", "builtin_animation", "sound"}, {}, 0x1}},
    {0x85, {F4, "change_scene", "", {"scene_id", "object_id", "audio", "spawn_id"}, {}, 0}},
    {0x86, {F4, "set_text_macro", "", {"slot", "resource_id", "entry_index", "character_limit"}, {}, 0}},
    {0x87, {F4, "actor_event", "", {"selector", "actor", "event_id", "argument"}, {}, 0x2}},
    {0x88, {F4, "game_over", "", {"image_resource_index", "music_resource_index", "audio_clip_index", "unused"}, {}, 0}},
    {0x89, {F4, "fade_sfx_volume", "", {"unused_0", "unused_1", "value", "value_2"}, {}, 0}},
    {0x8A, {F4, "targeted_animation", "", {"actor", "resource_index", "target", "unused"}, {}, 0x5}},
    {0x8B, {F4, "fade_color", "", {"red", "green", "blue", "timer"}, {}, 0}},
    {0x8C, {F4, "revive_actor", "", {"actor", "animation", "effect", "sound"}, {}, 0x1}},
    {0x8D, {F4, "nop", "", SOV_NOP4, {}, 0}},
    {0x8E, {F4, "nop", "", SOV_NOP4, {}, 0}},
    {0x8F, {F4, "nop", "", SOV_NOP4, {}, 0}},
};

#undef SOV_NOP2
#undef SOV_NOP4

// Spreads the sparse rows over all 256 opcode values, so that a lookup is a plain index with no
// search.
constexpr std::array<SovOpcodeSpec, 256> make_opcodes() {
    // The empty braces value-initialize every slot. Opcodes with no row, such as 0x08 or 0x30,
    // keep that blank record.
    std::array<SovOpcodeSpec, 256> table{};
    // If two rows shared an opcode, the later one would silently win, so each opcode must appear
    // once in s_rows. Writing through the array's operator[] in a constant expression needs C++17
    // or later.
    for (const OpcodeRow& row : s_rows) table[row.opcode] = row.spec;
    return table;
}

// Built during compilation, so the table is ready before any run-time initializer could ask for
// it, and a row that can't be evaluated as a constant stops the build.
constexpr std::array<SovOpcodeSpec, 256> s_opcodes = make_opcodes();

// The position in the list is the command id, so inserting or removing a name shifts all that
// follow. There are 17 names: id 16 gives "get_actor_position" and id 17 is already out of range.
constexpr const char* s_field_commands[] = {
    "clear_params", "actor_status", "script_party", "end_interaction", "set_fade", "test_area",
    "read_nibble_table", "get_part_position", "items", "query_records", "scroll_camera",
    "award_land_artifacts", "set_actor_position", "set_render_state", "script_pad_party",
    "spawn_monster", "get_actor_position",
};

// Slots 48, 49 and 79 up have no name.
constexpr const char* s_misc_commands[79] = {
    "return_to_title", "start_timed_panel", "set_game_flag", "stop_actor", "effect_animation_1",
    "effect_animation_0", "set_land_cleared", "restart_tile_animation", "finish_tile_animation",
    "stop_second_song", "open_encyclopedia", "menu", "screen_sequence", "create_item", "play_second_song",
    "make_land_available", "leave_party", "stop_actor_script", "get_item_count", "receive_item",
    "consume_item", "get_land_state", "toggle_actor_hidden", "turn_actor", "add_companion",
    "release_companion", "set_script_only", "start_interaction", "restart_palette_animation",
    "stop_palette_animation", "restart_tint_animation", "stop_tint_animation", "enable_node",
    "disable_node", "add_template_item", "select_golem_cell", "publish_golem_cell",
    "raise_companion_intensity", "discard_item", "stop_non_script_actors", "actor_loop_stub",
    "unlock_encyclopedia", "open_carda", "set_variable", "clear_script_only", "get_companion_status",
    "rename_companion", "pixel_lookup_2f", nullptr, nullptr, "unknown_32", "disable_pair_indicators",
    "find_faced_item", "sequence_0", "sequence_1", "show_timed_text", "defeat_actor", "receive_money",
    "spend_money", "set_current_land", "advance_weekday", "hide_actor_panels", "open_shop",
    "cache_inventory_values", "stop_owner_actor", "apply_region_effects", "fade_out", "pixel_lookup_43",
    "set_duel_mode", "stop_song", "audio_f1", "reset_party_level", "apply_region_level_ups", "unknown_49",
    "wait", "set_gosub_result", "set_money", "open_carda_scene", "new_game",
};

// Indexed by the high nibble of a type byte. The twelve entries match the limit of 191 in
// sov_event_calculation, since 191 >> 4 is 11, the last index; changing the length of one means
// changing the other.
constexpr const char* s_calculations[] = {
    "add", "subtract", "multiply", "unsigned_divide", "unsigned_remainder", "bit_and",
    "bit_or", "bit_xor", "random", "unsigned_maximum", "unsigned_minimum", "unused",
};

// Takes the array by reference, so passing a pointer fails to compile instead of yielding a wrong
// count. The result is signed to match the ids, which avoids comparing a negative id as a huge
// unsigned number.
template <typename T, std::size_t N>
constexpr std::int64_t count_of(const T (&)[N]) {
    return static_cast<std::int64_t>(N);
}

}  // namespace

// Never returns null: an opcode without a row yields a pointer to its blank record, so callers
// have to look at the contents to tell the two apart. The pointer refers to static storage and
// must not be freed.
const SovOpcodeSpec* sov_event_opcode(std::uint8_t opcode) {
    // No range check is needed as long as the table keeps 256 entries, one for each value the
    // parameter can hold.
    return &s_opcodes[opcode];
}

// Accepts any 64-bit id, including negative ones, so a value read from script data can be passed
// without narrowing it first. The result is a static string in every case.
const char* sov_event_field_command(std::int64_t id) {
    if (id < 0 || id >= count_of(s_field_commands)) return "unhandled";
    return s_field_commands[id];
}

const char* sov_event_misc_command(std::int64_t id) {
    // The order matters: the range tests must come before the slot is read. The last test catches
    // the two null slots inside the range, so ids 48 and 49 give the same answer as id 79, while
    // 78 gives "new_game".
    if (id < 0 || id >= count_of(s_misc_commands) || !s_misc_commands[id]) return "unhandled";
    return s_misc_commands[id];
}

// Only the high nibble chooses the operation; the low nibble has no influence on the name.
const char* sov_event_calculation(std::uint8_t type_byte) {
    // The interpreter's table stops at 191: the high nibbles 12 to 15 have no handler.
    if (type_byte > 191) return "unhandled";
    // For example 0x35 >> 4 is 3, "unsigned_divide", and so is every other byte from 0x30 to 0x3F.
    return s_calculations[type_byte >> 4];
}

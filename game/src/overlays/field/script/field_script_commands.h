#pragma once
// The field commands (opcode 0x03), calculations (0x1c) and miscellaneous commands (0x44), their
// parameter block and handler tables, and what they call of the field's records, items, party,
// screens and actors.
#include <cstdint>
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text_script.h"

#include "overlays/field/script/field_script_calls.h"

/// Runtime word 9 (two halves, half 0 the low one) and words 10 to 17: the block scripts fill
/// before a field command and read afterwards.
struct FieldCommandParams {
    std::uint16_t half[2];
    std::int32_t words[8];
};
static_assert(sizeof(FieldCommandParams) == 36, "runtime words 9 to 17");

// Each command's view of the block.
struct FieldActorStatusParams {
    std::uint16_t actor, operation;
    std::int32_t values[3];
    std::int32_t drop_counts[4];
    std::int32_t unused;
};
struct FieldFadeParams {
    std::uint16_t duration, unused_half;
    std::int32_t red, green, blue;
    std::int32_t unused[5];
};
struct FieldAreaTestParams {
    std::uint16_t result, mode;
    std::int32_t x, y, z;
    std::int32_t area[4];  ///< rectangle l, t, w, h; centred cx, cz, hw, hh; bounds l, t, r, b
    std::int32_t unused;
};
struct FieldNibbleTableParams {
    std::uint16_t column, row;
    std::int32_t low, high;
    std::int32_t unused[6];
};
struct FieldPartPositionParams {
    std::uint16_t unused_half[2];
    std::int32_t x, y, z, object, part;
    std::int32_t unused[3];
};
struct FieldItemCommandParams {
    std::uint16_t result, operation;
    std::int32_t args[3];
    std::int32_t unused[5];
};
struct FieldRecordQueryParams {
    std::uint16_t actor, query;
    std::int32_t side_mask;
    std::int32_t unused[7];
};
struct FieldScrollParams {
    std::uint16_t actor, mode;
    std::int32_t x, z, frames;
    std::int32_t unused[5];
};
struct FieldAwardLandArtifactsParams {
    std::uint16_t awarded_count, unused_half;
    std::int32_t first_land, second_land, unused_2;
    std::int32_t awarded[4];
    std::int32_t unused_7;
};
struct FieldPositionParams {
    std::uint16_t actor, unused_half;
    std::int32_t x, y, z;
    std::int32_t unused[5];
};
struct FieldRenderStateParams {
    std::uint16_t actor, mode;
    std::int32_t red, green, blue;
    std::int32_t unused[5];
};
struct FieldSpawnParams {
    std::uint16_t actor, unused_half;
    std::int32_t x, y, z, animation, effect, sound;
    std::int32_t unused[2];
};

using FieldScriptCommandHandler = void (*)(std::int32_t command, FieldCommandParams* params);
using FieldScriptCalcOp = std::int32_t (*)(std::int32_t left, std::int32_t right);
/// Answers a record query for the source record: the id for half 0.
using FieldRecordQuery = std::int32_t (*)(FieldRecordQueryParams* params, FieldStatusRecord* source);

// Handler tables of the field image, zero until it is read from the disc.
extern void* g_field_script_commands[17];
extern void* g_field_script_calc_ops[12];
extern void* g_field_record_queries[1];

// Field commands (the handler of each slot).
void field_command_clear_params(std::int32_t command, FieldCommandParams* params);
void field_command_actor_status(std::int32_t command, FieldCommandParams* params);
void field_command_script_party(std::int32_t command, FieldCommandParams* params);
void field_command_end_interaction(std::int32_t command, FieldCommandParams* params);
void field_command_set_fade(std::int32_t command, FieldCommandParams* params);
void field_command_test_area(std::int32_t command, FieldCommandParams* params);
void field_command_read_nibble_table(std::int32_t command, FieldCommandParams* params);
void field_command_get_part_position(std::int32_t command, FieldCommandParams* params);
void field_command_items(std::int32_t command, FieldCommandParams* params);
void field_command_query_records(std::int32_t command, FieldCommandParams* params);
void field_command_scroll_camera(std::int32_t command, FieldCommandParams* params);
void field_command_award_land_artifacts(std::int32_t command, FieldCommandParams* params);
void field_command_set_actor_position(std::int32_t command, FieldCommandParams* params);
void field_command_set_render_state(std::int32_t command, FieldCommandParams* params);
void field_command_script_pad_party(std::int32_t command, FieldCommandParams* params);
void field_command_spawn_monster(std::int32_t command, FieldCommandParams* params);
void field_command_get_actor_position(std::int32_t command, FieldCommandParams* params);
/// The item operations once their arguments were checked.
void field_command_items_unchecked(FieldItemCommandParams* params);
std::int32_t field_query_records_by_side(FieldRecordQueryParams* params, FieldStatusRecord* source);

// Calculations (unsigned 32-bit arithmetic).
std::int32_t field_script_calc_add(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_sub(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_mul(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_div(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_mod(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_and(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_or(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_xor(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_random(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_max(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_min(std::int32_t left, std::int32_t right);
std::int32_t field_script_calc_nop(std::int32_t left, std::int32_t right);

// Miscellaneous commands with their own algorithms.
void field_create_item_from_gosub(std::int32_t kind);
/// Starts a new world in the saved game (the cleared game's progress reset).
void field_start_new_world(void);

struct FieldBattleContext;
struct FieldItemStaging;
extern FieldItemStaging* g_field_item_staging;
extern FieldBattleContext* g_field_battle;

// Globals the commands set.
extern std::int32_t g_field_item_drop_enabled;
extern std::int32_t g_field_pair_indicators_disabled;
extern std::int32_t g_script_unused_value;
extern std::int32_t g_gosub_result_count;
extern std::int32_t g_gosub_result_values[16];


// What the commands call of the field's records, items, party and screens.
void field_request_return_to_title(std::int32_t mode);
void field_start_timed_panel(std::int32_t index);
std::int32_t field_set_game_flag(std::int32_t bit);
void field_run_zukan(std::int32_t category);
/// Runs the name entry on `active` (shown first as `initial`) with its source mode and history.
void field_run_name_entry(const std::uint8_t* initial, std::uint8_t* active, std::int32_t source, std::int32_t history,
                          const std::uint8_t* custom);
void field_run_menu_op(std::int32_t op);
void field_open_gosub_screen_sequence(const std::int32_t* sequence);
void field_unlock_land_artifact(std::int32_t land);
void field_leave_party(std::int32_t companion);
std::int32_t field_get_item_count(std::int32_t kind);
void field_receive_item(std::int32_t kind);
void field_consume_item(std::int32_t kind);
std::int32_t field_get_land_state(std::int32_t land);
std::int32_t field_add_stored_companion(std::int32_t templ);
std::int32_t field_release_stored_companion(void);
std::int32_t field_add_template_item(std::int32_t index);
/// The templates of an item-template resource that lie whole in the scene's records; 0 for none.
std::int32_t field_item_template_count(const std::uint8_t* resource);
void field_golem_select_logic_cell(std::int32_t actor);
void field_golem_publish_logic_cell(std::int32_t cell);
void field_discard_item(std::int32_t index);
void field_open_carda(std::int32_t mode);
std::int32_t field_get_stored_companion_status(std::int32_t index);
void field_rename_stored_companion(std::int32_t index);
void field_open_shop_mode_0(std::int32_t options);
void field_cache_inventory_values(void);
void field_apply_pending_region_effects(void);
std::int32_t field_award_land_artifacts(std::int32_t first, std::int32_t second, std::int32_t* awarded);
void field_create_equipment_item(FieldItemRecord* record, std::int32_t category, std::int32_t item_type,
                                 std::int32_t material);
void field_temper_item(FieldItemRecord* item, std::int32_t secondary);
void field_create_item_from_gosub_unchecked(std::int32_t kind);
void field_init_monster_record(std::int32_t actor, FieldStatusRecord* record, FieldObjectState* state);
void field_lower_staged_level(std::int32_t level);
void field_raise_staged_level(std::int32_t level);
std::int32_t field_can_pay_staged_cost(std::int32_t level);
std::int32_t field_replace_slot_value(std::int32_t slot, std::int32_t from, std::int32_t to);
void field_battle_defeat_record(std::int32_t actor);

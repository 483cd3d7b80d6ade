// The field image's tables that turn a press of the attack button into a blow: the button each
// action is bound to and the command code a press records, the action bank's weapon table whose
// entry the hero's weapon names, and the handler slots the bank's descriptors run; and the walk
// tables that turn a battle form to the side it walks to.
#include <cstring>

#include "demodisc/demo_battle.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/runtime/field_battle_rules.h"

namespace demo_disc {

namespace {

// The command code a press records for each action (0 to 7), the codes the command history turns
// back into those actions.
constexpr std::uint8_t k_command_codes[8] = {128, 112, 96, 80, 64, 48, 32, 16};
// The action buttons in the field's order (bits 0-3 the shoulder buttons, 5 the confirm button and
// 6 the cancel button, 4 and 7 the other two face buttons) and the binding each is: the confirm
// button is binding 2, whose action (the hero's button_actions name action n for binding n) is the
// weapon's blow; bit 4 is binding 3, the weapon's second action.
constexpr std::uint8_t k_button_bindings[8] = {0, 1, 4, 5, 3, 2, 6, 7};
// The binding code of each action, as the saved game's button_actions holds it.
constexpr std::uint8_t k_binding_codes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
// Animations that start with a sound of their own: none.
constexpr std::uint8_t k_no_sound = 255;
// A battle form walks in its standing animation (0), and its sprite has one side: mirrored (bit 7)
// it faces right. Walking right (sectors 7, 0 and 1 of the eight, sector 0 along +x and counting
// toward the screen) turns it right, walking left (3 to 5) turns it left; walking straight up or
// down (2, 6) keeps the side it faces.
constexpr std::uint8_t k_walk_by_sector[8] = {k_demo_faces_right, k_demo_faces_right, 0, 0, 0, 0, 0, k_demo_faces_right};

const char* const k_handlers[FIELD_ACTION_HANDLERS] = {
    "field_action_damage_status", "field_action_damage_drain",       "field_action_damage_stat_change",
    "field_action_damage_from_hp", "field_action_damage_conditional", "field_action_damage_modify",
    "field_action_scale_target_hp", "field_action_none"};

// The bank: its four table offsets, then the weapon table, then an empty table for the techniques,
// spells and abilities, which the demo's party has none of. Entry 0 of the weapon table is the blow of a weapon whose
// derived byte 2 is 0 (the demo's sword): a plain hit (kind 0, defended by equipment stat 0) whose
// attack scales with the attacker's stat 0 and whose defence with the target's stat 0, in the
// modify form that changes nothing else.
constexpr std::int32_t k_weapon_table_at = 16;
constexpr std::int32_t k_empty_table_at = k_weapon_table_at + 8;

}  // namespace

void put_demo_battle_actions(TestUnitImage& field) {
    std::memcpy(field.at("g_field_action_command_codes"), k_command_codes, sizeof k_command_codes);
    std::memcpy(field.at("g_field_hint_button_map"), k_button_bindings, sizeof k_button_bindings);
    // The inverse of the bindings: the action button of each binding.
    std::uint8_t* binding_buttons = field.at("g_field_binding_buttons");
    for (std::uint8_t bit = 0; bit < 8; ++bit) binding_buttons[k_button_bindings[bit]] = static_cast<std::uint8_t>(1u << bit);
    std::memcpy(field.at("g_field_action_binding_codes"), k_binding_codes, sizeof k_binding_codes);
    std::memset(field.at("g_field_action_sound_ids"), k_no_sound, sizeof g_field_action_sound_ids);
    for (std::uint32_t sector = 0; sector < 8; ++sector)
        for (const char* table : {"g_field_actor_walk_animations", "g_field_actor_diagonal_walk_animations"})
            field.put32(table, 4 * sector, k_walk_by_sector[sector]);
    for (std::uint32_t h = 0; h < FIELD_ACTION_HANDLERS; ++h)
        field.put32("g_field_action_handlers", 4 * h, test_unit_function(*field.unit, k_handlers[h]));

    std::uint8_t* bank = field.at("g_field_default_action_bank");
    const std::int32_t offsets[4] = {k_weapon_table_at, k_empty_table_at, k_empty_table_at, k_empty_table_at};
    std::memcpy(bank, offsets, sizeof offsets);
    const FieldActionDescriptor blow{0, 0, k_demo_blow_power, k_demo_modify_handler, k_demo_no_operation};
    std::memcpy(bank + k_weapon_table_at, &blow, sizeof blow);
}

}  // namespace demo_disc

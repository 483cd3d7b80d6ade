// Action command maps, the weapon-dependent action parameters and the screen-edge test of moves.
#include "overlays/field/actors/field_action_maps.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/world/field_contact_calls.h"

namespace {

// Fills the two action command maps and the fixed slots of the three action rows, overrides slot
// parameters by weapon, and tests whether a move would carry an actor past the screen edge. The
// resets and the weapon override write the same global rows in place, so where both touch a slot's
// parameter the later call wins. The edge test stands apart and changes nothing.
void set_fixed_slot(FieldActionSlot& slot, std::uint16_t command, std::uint16_t parameter) {
    slot.command = command;
    // Keeps the top five flag bits, clears bits 8 to 10 and sets the low byte to 255, so 0xFC05
    // becomes 0xF8FF. A low byte of 255 makes field_start_actor_action skip the target and charge
    // step.
    slot.flags = static_cast<std::uint16_t>((slot.flags & 0xF800) | 0xFF);
    slot.animation = 0;
    slot.parameter = parameter;
}

}  // namespace

void field_reset_action_command_map(std::int32_t map_index) {
    // Masking keeps the index on map 0 or 1 whatever the caller passes.
    FieldActionCommandMap& map = g_field_action_command_maps[map_index & 1];
    std::memset(map.commands, 0, sizeof(std::uint16_t) * 8);
    // Clears switches 0 to 7 of the chosen map only; 8 to 10 and the other map keep theirs.
    std::memset(map.disabled, 0, 8);
    for (FieldActionCommandMap& each : g_field_action_command_maps)
        for (std::int32_t i = 0; i < 11; ++i) each.commands[i] = field_action_command_word(i);
    for (std::int32_t row = 0; row < 3; ++row) {
        FieldActionSlot* slots = g_field_resource_actions[row];
        // Slots 0 and 1 change only their flags; command, animation and parameter stay as loaded.
        for (std::int32_t s : {0, 1}) slots[s].flags = static_cast<std::uint16_t>((slots[s].flags & 0xF800) | 0xFF);
        set_fixed_slot(slots[2], 31, 1);
        set_fixed_slot(slots[3], 37, 1);
        set_fixed_slot(slots[8], 39, 16);
        set_fixed_slot(slots[9], 40, 16);
        set_fixed_slot(slots[10], 41, 16);
    }
}

void field_reset_action_command_maps(void) {
    field_reset_action_command_map(0);
    field_reset_action_command_map(1);
}

void field_restore_default_action_animation_mappings(void) {
    for (FieldActionCommandMap& map : g_field_action_command_maps) {
        map.commands[1] = field_action_command_word(1);
        map.commands[5] = field_action_command_word(5);
        map.disabled[1] = 0;
        map.disabled[5] = 0;
    }
}

void field_apply_weapon_action_params(std::int32_t player_index) {
    if (player_index < 0 || player_index > 2) return;
    const std::int32_t weapon = g_field_player_records[player_index].head >> 8;
    // Hammer, staff, glove and flail strike blunt; the bow has its own set.
    const std::uint8_t* params = (weapon == 5 || weapon == 7 || weapon == 8 || weapon == 9) ? g_field_weapon_action_blunt_params
                                 : weapon == 10                                           ? g_field_weapon_action_bow_params
                                                                                          : g_field_weapon_action_default_params;
    for (std::int32_t k = 0; k < 5; ++k) {
        const std::int32_t slot = g_field_weapon_action_slots[k];
        if (slot < field_action_row_slots) g_field_resource_actions[player_index][slot].parameter = params[k];
    }
}

std::int32_t field_move_leaves_screen(FieldActor* actor, const std::int32_t* delta) {
    // Positions carry 256 units per pixel. With no view offset, x 38400 and delta 1024 give 154 +
    // 160 = 314, past 313, so the move is refused.
    const auto sx = static_cast<std::int16_t>(g_field_view_offset_x / 256 + (delta[0] + actor->x) / 256 + 160);
    // Only a move towards the near edge counts, so an actor already outside can still come back
    // in.
    if ((delta[0] < 0 && sx < 6) || (delta[0] > 0 && sx > 313)) return 1;
    // Depth counts half as much as height on screen, hence the division by 512. The vertical part
    // of the delta is not considered.
    const auto sy = static_cast<std::int16_t>(actor->y / 256 + g_field_view_offset_y / 256 - (delta[2] + actor->z) / 512 -
                                              g_field_view_offset_z / 512 + 112);
    if ((delta[2] > 0 && sy <= 8) || (delta[2] < 0 && sy >= 224)) return 1;
    return 0;
}

// Action command maps, weapon-dependent action parameters and the screen-edge test of moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "overlays/field/actors/field_action_maps.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/world/field_contact_calls.h"

namespace {

// Fills the maps with 0x5A first, so a byte the reset leaves alone can be told from one it
// cleared. The second half damages a single command and a single switch, then checks that the
// restore call repairs both.
TEST(FieldActionMaps, ResetGivesEveryActionItsCommandWord) {
    std::memset(g_field_action_command_maps, 0x5A, sizeof g_field_action_command_maps);
    std::memset(g_field_resource_actions, 0, sizeof g_field_resource_actions);
    // The low byte 0x12 is replaced by 0xFF while the high byte 0xF8 survives, which gives the
    // 0xF8FF expected below.
    g_field_resource_actions[1][2].flags = 0xF812;
    field_reset_action_command_maps();
    // A command word carries the action number in its high byte and 0x85 in its low byte, so
    // action 3 reads 0x0385.
    for (std::int32_t i = 0; i < 11; ++i) EXPECT_EQ(g_field_action_command_maps[1].commands[i], (i << 8) | 0x85) << i;
    EXPECT_EQ(g_field_action_command_maps[0].commands[1], 0x0185);
    for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(g_field_action_command_maps[0].disabled[i], 0) << i;
    EXPECT_EQ(g_field_action_command_maps[0].disabled[9], 0x5A) << "actions 8 to 10 keep their switches";
    const FieldActionSlot& slot = g_field_resource_actions[1][2];
    EXPECT_EQ(slot.command, 31);
    EXPECT_EQ(slot.flags, 0xF8FF);
    EXPECT_EQ(slot.parameter, 1);
    EXPECT_EQ(g_field_resource_actions[2][10].command, 41);
    EXPECT_EQ(g_field_resource_actions[2][10].parameter, 16);
    EXPECT_EQ(g_field_resource_actions[3][2].command, 0) << "only the party rows";

    g_field_action_command_maps[0].commands[5] = 0;
    g_field_action_command_maps[1].disabled[1] = 1;
    field_restore_default_action_animation_mappings();
    EXPECT_EQ(g_field_action_command_maps[0].commands[5], 0x0585);
    EXPECT_EQ(g_field_action_command_maps[1].disabled[1], 0);
}

TEST(FieldActionMaps, WeaponPicksTheParameterSet) {
    // Slots and parameter sets pair up by index: slot 4 takes a set's first value and slot 12 its
    // fifth, hence first + 4 below.
    const std::uint8_t slots[5] = {4, 5, 6, 7, 12};
    const std::uint8_t normal[5] = {1, 2, 3, 4, 5}, blunt[5] = {11, 12, 13, 14, 15}, bow[5] = {21, 22, 23, 24, 25};
    std::memcpy(g_field_weapon_action_slots, slots, 5);
    std::memcpy(g_field_weapon_action_default_params, normal, 5);
    std::memcpy(g_field_weapon_action_blunt_params, blunt, 5);
    std::memcpy(g_field_weapon_action_bow_params, bow, 5);
    struct Case {
        std::int32_t weapon;
        std::uint8_t first;
    };
    // Types 9 and 5 share the blunt set, 10 takes the bow set, and 6 and 0 fall back to the
    // default one.
    for (const Case c : {Case{6, 1}, Case{9, 11}, Case{5, 11}, Case{10, 21}, Case{0, 1}}) {
        // The weapon type sits in the high byte of head.
        g_field_player_records[1].head = static_cast<std::uint16_t>(c.weapon << 8);
        field_apply_weapon_action_params(1);
        EXPECT_EQ(g_field_resource_actions[1][4].parameter, c.first) << c.weapon;
        EXPECT_EQ(g_field_resource_actions[1][12].parameter, c.first + 4) << c.weapon;
    }
}

TEST(FieldActionMaps, ScreenEdges) {
    FieldActor actor{};
    // With no view offset, the actor's own coordinates decide the result.
    g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
    struct Case {
        std::int32_t x, z, dx, dz, want;
    };
    // Moving left is reported at x -155 but not at -150. The first case stands further out still,
    // at -160, and gives 0 because its delta is zero.
    const Case cases[] = {
        {-160 * 256, 0, 0, 0, 0},           // no move never leaves
        {-155 * 256, 0, -256, 0, 1},        // left edge
        {-150 * 256, 0, -256, 0, 0},
        {154 * 256, 0, 256, 0, 1},          // right edge
        {0, 104 * 512, 0, 256, 1},          // top edge moving up the screen
        {0, -112 * 512, 0, -256, 1},        // bottom edge
        {0, 0, 256, 256, 0},
    };
    for (const Case& c : cases) {
        actor.x = c.x;
        actor.z = c.z;
        const std::int32_t delta[3] = {c.dx, 0, c.dz};
        EXPECT_EQ(field_move_leaves_screen(&actor, delta), c.want) << c.x << "," << c.z << " by " << c.dx << "," << c.dz;
    }
}

}  // namespace

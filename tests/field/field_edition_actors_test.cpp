// What the disc edition changes in the field actors' reading of the pad and their status handlers:
// the Japanese disc takes the pad as read and keeps a grabbed object's mark on knock-out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "main/controller/controller.h"
#include "overlays/field/actors/field_action_maps.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_command_history.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_status_effects.h"

namespace {

// Console pad bits (held bits carry the two bytes exchanged).
constexpr std::uint16_t k_triangle = 0x10, k_circle = 0x20, k_cross = 0x40, k_square = 0x80;

std::uint16_t held_of(std::uint16_t word) { return static_cast<std::uint16_t>(((word & 0xFFu) << 8) | (word >> 8)); }

TEST(FieldEditionActors, FaceButtonsReachTheFieldAsReadOnlyOnTheJapaneseDisc) {
    struct Case {
        std::uint16_t pressed, jp, us;
    };
    const Case cases[] = {
        {k_triangle, k_triangle, k_square}, {k_square, k_square, k_triangle}, {k_circle, k_circle, k_cross},
        {k_cross, k_cross, k_circle},       {0x0004, 0x0004, 0x0004},          {0x0200, 0x0200, 0x0200},
    };
    ControllerSample& sample = sov_input_ports()[0].published_sample;
    for (const Case& c : cases) {
        sample = ControllerSample{};
        sample.held_buttons = held_of(c.pressed);
        const std::uint16_t want = SOV_JP ? c.jp : c.us;
        EXPECT_EQ(field_command_buttons(0), want) << std::hex << c.pressed;
        EXPECT_EQ(field_action_button_byte(sample.held_buttons), want & 0xFF) << std::hex << c.pressed;
    }
    sample = ControllerSample{};
}

TEST(FieldEditionActors, KnockOutFreesAGrabbedObjectOnlyOnTheNtscUDisc) {
    std::memset(g_field_actors, 0, sizeof g_field_actors);
    std::memset(g_field_object_states, 0, sizeof g_field_object_states);
    FieldActor& actor = g_field_actors[2];
    actor.object_index = 2;
    g_field_object_states[2].contact = field_contact_linked;
    g_field_object_states[2].linked_object_index = 5;
    g_field_object_states[5].flags = field_flag_held_by_grab | 1u;
    field_handle_object_knocked_out(&actor, 0);
    EXPECT_EQ(g_field_object_states[5].flags, SOV_JP ? field_flag_held_by_grab | 1u : 1u);

    // Without the link nothing is touched in either edition.
    g_field_object_states[5].flags = field_flag_held_by_grab;
    g_field_object_states[2].contact = 0;
    field_handle_object_knocked_out(&actor, 1);
    EXPECT_EQ(g_field_object_states[5].flags, field_flag_held_by_grab);
}

}  // namespace

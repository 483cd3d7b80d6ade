// The per-frame actor update: every present actor advances its sprite, then, when its group is in
// play, runs its effects, motion script and the controller of its control mode.
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"

namespace {

// Walks all actors once per frame in index order, with the leader's interaction and the tints
// before them and the camera after. An actor can drop out at several points: free slots at once,
// those of an inactive group after their sprite step, and those held by an animation after their
// effects. The input and follower counters run across the whole pass, so an actor's index order
// decides its pad and its place in the line.
constexpr std::uint32_t k_stops_sprite = 0x2000;
// contact bits: animation_hidden (0) and targeted (7).
constexpr std::uint32_t k_held_by_animation = 1u | (1u << 7);
constexpr std::int32_t k_fall_step = 2048;
// Commands during which a scripted actor is not updated as a spawned actor.
constexpr std::int16_t k_no_spawn_update[] = {142, 144, 147, 148, 174, 184};

// Negative y is above the ground: -3000 becomes -952, then 0. An actor at or below 0 doesn't move.
void fall(FieldActor& actor) {
    if (actor.y < 0) actor.y = actor.y + k_fall_step < 0 ? actor.y + k_fall_step : 0;
}

bool spawn_update_allowed(std::int16_t command) {
    for (std::int16_t c : k_no_spawn_update)
        if (command == c) return false;
    return true;
}

}  // namespace

void field_update_actor_objects(void) {
    if (g_field_item_drop_menu_open == 0) {
        field_poll_leader_interaction();
        // The menu flag is read again because the poll above may have changed it.
        if (g_field_active_group == 0 && g_field_item_drop_menu_open == 0) field_check_marker_contact(&g_field_actors[0]);
    }
    field_update_object_tints();
    std::int32_t pad = -1;
    std::int32_t followers = 0;
    for (std::int32_t i = 0; i < field_actor_count; ++i) {
        FieldActor& actor = g_field_actors[i];
        if (actor.presence == field_actor_free) continue;
        const FieldObjectState& state = g_field_object_states[i];
        if (state.flags & k_stops_sprite) actor.frame_status |= 1;
        else actor.frame_data = field_advance_actor_animation_frame(&actor);
        // The first input actor gets pad 0 and later ones pad 1. Counting before the group test
        // keeps the numbers steady when an input actor's group is out of play.
        if ((actor.control & field_control_mode_mask) == field_control_input && pad <= 0) ++pad;
        const std::int32_t group = state.group & 0xF;
        // Group 0 is in play whatever the active group is.
        if (group != 0 && group != g_field_active_group) continue;
        field_update_object_effects(i);
        // Such an actor also skips its script, its controller and the position record.
        if (state.contact & k_held_by_animation) continue;

        const bool dialog = g_field_dialog_screen_mode != 0;
        const bool held = g_field_return_to_title_prompt_state != 0 || dialog;
        if (!held) field_step_actor_script(&actor);
        const bool frozen = (state.flags & field_object_frozen_mask) != 0;
        switch (static_cast<std::int32_t>(actor.control & field_control_mode_mask)) {
        case field_control_scripted:
            if (!held && g_field_battle_entry_state == 0 && spawn_update_allowed(actor.command))
                field_update_spawned_actor(&actor);
            if (frozen) {
                fall(actor);
            } else {
                // Commands go on during a dialog or the title prompt; only the script and the
                // spawned-actor update wait.
                field_update_actor_command(&actor);
                if (!held) actor.control |= field_control_play_once;
            }
            break;
        case field_control_follower:
            if (!held) {
                if (frozen) {
                    fall(actor);
                } else {
                    // The trailing distance grows down the line: 1536 for the first follower, 2560
                    // for the second.
                    field_follow_leader_route(&actor, followers, followers * 1024 + 1536);
                    actor.control &= ~field_control_play_once;
                }
            }
            // Counted even when held or frozen, so those behind keep their distance.
            ++followers;
            break;
        case field_control_input:
            if (g_field_item_drop_menu_open == 0 && g_field_party_routes_stale == 0 && !dialog) {
                if (frozen) fall(actor);
                else field_update_actor_input(&actor, pad);
            }
            break;
        default: break;
        }
        // Recorded after the controller, so it holds this frame's position.
        field_record_actor_position(&actor);
    }
    field_camera_update();
}

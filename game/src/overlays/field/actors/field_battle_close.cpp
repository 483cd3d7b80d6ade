// The end of a field battle: the wait for fifteen quiet frames, the results and the party's return
// to its field stance, and the cancelling of bound animations while the scene fades.
#include "main/audio/sound_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_control.h"

namespace {

constexpr std::int32_t k_quiet_frames = 15;
constexpr std::int32_t k_party = 3;
// Hero m plays its body animation in slot 64 + m. These slots lie past the first 48, so the scan
// in field_cancel_animation_bindings never reaches them.
constexpr std::int32_t k_body_slot = 64;
constexpr int k_actor_slots = 48;
constexpr std::int32_t k_neutral_scale = 256;
constexpr std::int32_t k_close_sound = 36, k_centre_pan = 128;
constexpr std::uint8_t k_duel_fallen_stance = 49, k_field_stance = 19;
constexpr std::uint32_t k_felled = 1u << 9;
constexpr std::uint8_t k_no_target = 255;

// Being knocked down is left out on purpose: field_find_defeating_actor relies on this test, and a
// member lying on the ground outside a duel must not hold up the closing wait.
bool in_defeat(std::int16_t command) {
    switch (command) {
    case FIELD_ACTOR_COMMAND_DEFEATED:
    case FIELD_ACTOR_COMMAND_DEFEAT_BOUND:
    case FIELD_ACTOR_COMMAND_DEFEAT_WAIT:
    case FIELD_ACTOR_COMMAND_DEFEAT_END:
    case FIELD_ACTOR_COMMAND_DEFEAT_DELAY: return true;
    default: return false;
    }
}
bool knocked_down_or_defeated(std::int16_t command) { return command == FIELD_ACTOR_COMMAND_KNOCKED_DOWN || in_defeat(command); }

/// A duel hero (actor 0 or 1) still playing its fall on its body slot.
bool hero_falling(void) {
    for (int hero = 0; hero < 2; ++hero) {
        const FieldActor& actor = g_field_actors[hero];
        // The command alone does not prove a fall is still playing, as a hero can lie there with
        // it until stand_member_up. Once the body slot has no tracks left the fall counts as over.
        if (actor.presence != field_actor_free && knocked_down_or_defeated(actor.command) &&
            g_field_actor_slots[k_body_slot + hero].track_mask != 0)
            return true;
    }
    return false;
}

// Any one of these makes the frame noisy. Fallen heroes count only in a duel; elsewhere just the
// defeat commands do.
bool noisy_frame(void) {
    return field_find_active_special_attack_actor() != 0 || field_find_defeating_actor() != 0 || g_field_text_session_active != 0 ||
           field_is_scene_fading() != 0 || (g_field_duel_mode != 0 && hero_falling());
}

void zero_camera_offsets(void) { g_field_camera_offset_x = g_field_camera_offset_y = g_field_camera_offset_z = 0; }

void stand_member_up(std::int32_t m) {
    FieldActor& actor = g_field_actors[m];
    FieldObjectState& state = g_field_object_states[m];
    // Read before the command is zeroed below, since the choice of stance at the end depends on
    // it.
    const bool fallen_in_duel = g_field_duel_mode != 0 && actor.command == FIELD_ACTOR_COMMAND_KNOCKED_DOWN;
    // This also drops the felled bit, the one flag clear_party_for_close let through.
    state.flags = 0;
    actor.y = 0;
    state.action_parameter = 0xFFFF;
    actor.presence = 0;
    actor.command = 0;
    state.movement &= ~field_movement_sequence;
    state.contact &= ~(field_contact_animation_hidden | field_contact_linked | field_contact_no_hit_test);
    field_set_contact_target_count(state, 0);
    field_restart_actor_stance(&actor, fallen_in_duel ? k_duel_fallen_stance : k_field_stance);
}

// Runs once per closing wait. Slots, draw state and resources are reset before the members stand
// up, so the stances are restarted on top of the cleared state.
void close_battle(void) {
    field_initialize_actor_slots();
    field_clear_actor_slots();
    field_reset_draw_state();
    field_reset_actor_resources();
    zero_camera_offsets();
    // field_set_battle_group zeroes the restore group when the wait begins, so group 0 becomes
    // active here unless something set another one during the wait.
    g_field_active_group = g_field_restore_group;
    field_show_battle_results();
    sov_sound_release_all_effects();
    field_reset_global_color_scale();
    field_set_color_scale(-1, k_neutral_scale, k_neutral_scale, k_neutral_scale);
    field_clear_actor_texts();
    field_play_sound(k_close_sound, k_centre_pan);
    for (int m = 0; m < k_party; ++m)
        if ((g_field_player_records[m].head & 1) != 0) stand_member_up(m);
    // This flag is what lets field_update_battle_end run, so clearing it ends the wait.
    g_field_actions_limited = 0;
}

// Stops one slot of the owner, then releases the targets it held, so that no target stays hidden
// by an animation that will not finish.
void cancel_slot(FieldActor& owner, FieldActorSlot& slot) {
    slot.duration = 0;
    owner.command = 0;
    field_release_sfx_group(owner.object_index);
    field_clear_actor_effects(&slot);
    slot.active = 0;
    slot.track_mask = 0;
    // The loop is bounded by the array as well as by the stored count. sizeof gives bytes, which
    // is the number of entries only while each target is a single byte.
    for (int t = 0; t < slot.target_count && t < static_cast<int>(sizeof slot.targets); ++t) {
        const std::uint8_t target = slot.targets[t];
        // An empty or out-of-range entry is passed over without ending the loop, so later targets
        // are still released.
        if (target == k_no_target || target >= field_actor_count) continue;
        g_field_actors[target].presence = 0;
        g_field_object_states[target].contact &= ~field_contact_animation_hidden;
    }
}

}  // namespace

void field_update_battle_end(void) {
    if (g_field_actions_limited == 0) return;
    // One noisy frame throws away the whole count: after fourteen quiet frames and a noisy one,
    // fifteen more are needed.
    if (noisy_frame()) {
        g_field_battle_idle_checks = 0;
        return;
    }
    // The test uses the count from before the increment. Quiet frames one to fourteen see 0 to 13
    // and return; the fifteenth sees 14 and closes the battle.
    if (g_field_battle_idle_checks++ != k_quiet_frames - 1) return;
    close_battle();
}

void field_cancel_animation_bindings(void) {
    if (field_is_scene_fading() == 0) return;
    for (FieldActorBinding& binding : g_field_actor_bindings) {
        if (binding.state == 0) continue;
        binding.state = 0;
        // The binding is already released at this point; without a valid owner there is no actor
        // or slot to clean up.
        if (binding.owner < 0 || binding.owner >= field_actor_count) continue;
        FieldActor& owner = g_field_actors[binding.owner];
        // A monster felled for good leaves with its binding; everyone else stays in the scene.
        const bool leaves = (owner.command == FIELD_ACTOR_COMMAND_DEFEATED || owner.command == FIELD_ACTOR_COMMAND_DEFEAT_END) &&
                            (g_field_object_states[binding.owner].flags & k_felled) == 0;
        owner.presence = leaves ? field_actor_free : 0;
        owner.command = 0;
        // An owner can have several slots, so the scan goes on after a match.
        for (int s = 0; s < k_actor_slots; ++s) {
            FieldActorSlot& slot = g_field_actor_slots[s];
            if (slot.active != 0 && slot.owner_object_index == binding.owner) cancel_slot(owner, slot);
        }
        g_field_object_states[binding.owner].contact &= ~field_contact_animation_hidden;
    }
    // Done on each call during a fade, even when no binding was live.
    zero_camera_offsets();
    field_set_global_color_scale(k_neutral_scale, k_neutral_scale, k_neutral_scale);
    field_stop_pad_motors();
}

// The offset of 256 keeps actor 0 apart from the result for none: actor 0 gives 256, actor 2 gives
// 258.
std::int32_t field_find_defeating_actor(void) {
    for (int i = 0; i < field_actor_count; ++i)
        if (g_field_actors[i].presence != field_actor_free && in_defeat(g_field_actors[i].command)) return 256 + i;
    return 0;
}

std::int32_t field_defeat_animation_playing(void) { return g_field_duel_mode != 0 && hero_falling() ? 1 : 0; }

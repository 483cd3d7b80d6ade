/*
 * Replaces the movement, animation, slot, sound and text routines around the actor control code
 * with fakes that share one World object. A test sets the answers it wants in that object, runs
 * the control code, and then reads back the log and the recorded moves. Many fakes add a line to
 * the log, and some return a field of World or a fixed number. A few also change their arguments,
 * because the calling code goes on working with the result. The World outlives a single test, so
 * reset() has to run before a test that relies on default answers or an empty log.
 */
#include "field_control_fakes.h"
#include "field_call_log.h"

#include <cmath>

#include "field/field_routines.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/world/field_collision.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace control_fakes {

namespace {
// The single instance behind all the fakes. It is reached through world(), which hands out a
// reference, so changes made by a test are seen by the next fake called.
World s_world;
}  // namespace

World& world(void) { return s_world; }
// Assigns a fresh World into the same object, which drops the log and the recorded moves and
// restores the default answers. References obtained earlier from world() stay valid.
void reset(void) { s_world = World{}; }
std::vector<std::string> starting_with(const std::string& prefix) { return field_log_starting_with(s_world.log, prefix); }

}  // namespace control_fakes

namespace {

using control_fakes::world;
void note(const std::string& entry) { world().log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }
// Valid only for actors inside g_field_actors, since the index is a pointer difference.
long long index_of(const FieldActor* actor) { return actor - g_field_actors; }

}  // namespace

// The host's vector normal, exact (the resident root table is disc data).
std::int32_t sov_native_vector_normal(VECTOR* input, SVECTOR* output) {
    // Each factor is widened before multiplying, because the square of a 32-bit component can
    // exceed 32 bits.
    const std::int64_t sum = std::int64_t{input->vx} * input->vx + std::int64_t{input->vy} * input->vy +
                             std::int64_t{input->vz} * input->vz;
    const double length = std::sqrt(static_cast<double>(sum));
    // 4096 stands for a length of 1, and the cast cuts fractions toward zero: (3, 4, 0) has length
    // 5 and becomes (2457, 3276, 0). The test of sum avoids dividing by zero, so a zero vector
    // gives a zero normal.
    auto scale = [&](std::int32_t v) { return static_cast<std::int16_t>(sum ? static_cast<std::int32_t>(v * 4096.0 / length) : 0); };
    *output = SVECTOR{scale(input->vx), scale(input->vy), scale(input->vz), 0};
    // Returns the squared length, not the length: 25 for (3, 4, 0).
    return static_cast<std::int32_t>(sum);
}

std::int32_t field_collision_resolve_move(FieldCollisionMover* mover) {
    // Copied before anything below changes it, so the recorded mover shows what the caller passed
    // in.
    world().movers.push_back(*mover);
    // Blocking keeps x and z where they are; the heights, node and flags below are filled in all
    // the same. The return value is set separately, so a test has to choose the two to match.
    if (!world().mover_blocks) {
        mover->x += mover->move_x;
        mover->z += mover->move_z;
    }
    mover->height = world().mover_height;
    mover->resolved_height = world().mover_resolved_height;
    // A recognisable non-null value that callers may store or compare but must not dereference.
    mover->collision_node = reinterpret_cast<void*>(std::uintptr_t{0x1234});
    mover->flags = 7;
    return world().mover_result;
}
std::int32_t field_collision_hit_markers(const FieldCollisionQuery* query) {
    note("markers " + n(query->width) + "x" + n(query->depth) + " " + n(query->height_tolerance));
    return world().marker;
}
std::int32_t field_resolve_actor_movement(FieldActor* actor, std::int32_t* position, std::int32_t mode) {
    // Records the displacement as it came in, before the actor's position is added. Refused moves
    // are recorded and logged too.
    world().moves.push_back(VECTOR{position[0], position[1], position[2], 0});
    note("resolve " + n(index_of(actor)) + " " + n(position[0]) + " " + n(position[1]) + " " + n(position[2]) + " mode " +
         n(mode));
    if (world().refuse_moves) return 0;
    // On success the array changes from a displacement to an absolute position: an actor at x 1000
    // asked to move 50 gets back 1050. A refused move leaves the displacement in place, so callers
    // have to check the result first.
    position[0] += actor->x;
    position[1] += actor->y;
    position[2] += actor->z;
    return 1;
}
std::int32_t field_find_actor_overlap(FieldActor*, const std::int32_t* position, std::int32_t) {
    // The test's own overlap function decides from the position alone; the actor and the mode are
    // not passed on.
    return world().overlap(VECTOR{position[0], position[1], position[2], 0});
}
void field_start_actor_contact_interaction(FieldActor* leader, std::int32_t actor_index) {
    note("contact " + n(index_of(leader)) + " " + n(actor_index));
}
std::int32_t field_move_leaves_screen(FieldActor*, const std::int32_t*) { return world().leaves_screen ? 1 : 0; }
std::int32_t field_resolve_action_command(FieldActor*, std::int32_t) { return world().action_command; }
void field_update_actor_run_button(FieldActor* actor, std::int32_t player) {
    note("run button " + n(index_of(actor)) + " " + n(player));
}
std::int32_t field_get_held_action_buttons(std::int32_t, std::int32_t, FieldActor*) { return world().held_action_buttons; }
void field_update_actor_action(FieldActor* actor, std::int32_t ground) {
    note("follow-up " + n(index_of(actor)) + " " + n(ground));
}
std::int32_t field_command_history_record(std::int32_t player, std::int32_t age) {
    note("history " + n(player) + " " + n(age));
    return 0;
}
void field_command_history_clear(std::int32_t player) { note("history clear " + n(player)); }
void* field_restart_actor_animation(FieldActor* actor) {
    note("restart " + n(index_of(actor)) + " " + n(actor->animation));
    // Besides logging, the restart drops the play-once flag, so a caller that wants it has to set
    // it after this call.
    actor->control &= ~field_control_play_once;
    return nullptr;
}
std::int32_t field_collect_action_targets(std::int32_t source, const FieldActionSlot*, std::int32_t group, std::int32_t radius,
                                          std::int32_t* output) {
    // Group and radius are logged but filter nothing: the test's whole target list is copied out,
    // and the output array must have room for it.
    note("collect " + n(source) + " group " + n(group) + " radius " + n(radius));
    for (std::size_t k = 0; k < world().targets.size(); ++k) output[k] = world().targets[k];
    return static_cast<std::int32_t>(world().targets.size());
}
// The same slot each time, so slot numbers in the log are predictable.
std::int32_t field_find_free_actor_slot(std::int32_t, std::int32_t) { return 40; }
std::int32_t field_start_builtin_animation(std::int32_t object, std::int32_t slot, std::int32_t animation) {
    note("builtin " + n(object) + " slot " + n(slot) + " animation " + n(animation));
    return 1;
}
void field_start_actor_animation(std::int32_t slot, std::int32_t count, const std::int32_t*) {
    // Logs how many targets were passed but not which ones.
    note("slot start " + n(slot) + " targets " + n(count));
}
void field_release_actor_binding(std::int32_t object) { note("release binding " + n(object)); }
void field_play_sound(int sound, int pan) { note("sound " + n(sound) + " " + n(pan)); }
void field_start_actor_text(std::int32_t index, std::int32_t text) { note("text " + n(index) + " " + n(text)); }
void field_draw_object_ground_effect(FieldActor* actor, std::uint32_t kind) {
    note("ground effect draw " + n(index_of(actor)) + " " + n(kind));
}
void field_start_object_ground_effect(FieldActor* actor, std::uint32_t kind) {
    note("ground effect start " + n(index_of(actor)) + " " + n(kind));
}
// Fixed at 0, like the reload and active-track queries below, so control code does not find any of
// these pending or running.
std::int32_t field_actor_text_pending(void) { return 0; }
std::int32_t field_text_get_status(std::int32_t) { return world().text_status; }
std::int32_t field_party_reload_pending(void) { return 0; }
std::int32_t field_count_free_actor_slots(std::int32_t) { return world().free_slots; }
std::int32_t field_object_has_active_actor_tracks(std::int32_t) { return 0; }
std::int32_t field_start_streamed_animation(std::int32_t owner, std::int32_t animation) {
    note("streamed " + n(owner) + " " + n(animation));
    // The attempt is logged whatever the answer, so a test can also check what follows when the
    // start reports 0.
    return world().streamed_starts;
}
std::int32_t field_execute_actor_sequence(FieldActor* actor, std::int32_t sequence) {
    note("sequence " + n(index_of(actor)) + " " + n(sequence));
    return 0;
}
std::int32_t field_find_combined_ability(std::int32_t first, std::int32_t second) {
    note("combine " + n(first) + " " + n(second));
    return world().combined_ability;
}
std::int32_t field_revive_actor(std::int32_t key, std::int32_t animation, std::int32_t effect, std::int32_t sound) {
    note("revive " + n(key) + " " + n(animation) + " " + n(effect) + " " + n(sound));
    return 0;
}
// The state must be an element of g_field_object_states, as its index is taken by subtraction.
void field_get_up_without_healing(FieldObjectState* state) { note("get up " + n(state - g_field_object_states)); }
void field_battle_set_watched_record(std::int32_t key) { note("watch " + n(key)); }

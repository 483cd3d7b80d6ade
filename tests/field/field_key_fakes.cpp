/*
 * Replaces field, battle, sound and graphics calls with fakes that share one World. Most append a
 * line of text to its log, and those whose answer steers the caller return a value the test placed
 * in the World beforehand. Battle actions go to a separate list of blows instead of the log. A
 * test resets the World, sets the answers, runs the field code and then checks what was recorded.
 */
#include "field_key_fakes.h"
#include "field_call_log.h"

#include "gpu/graphics_calls.h"
#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/screens/screen_field_calls.h"

namespace key_fakes {

namespace {
World s_world;
}  // namespace

World& world(void) { return s_world; }
// Assigns over the same object, so references from world() still refer to the live World, but its
// log, blows and prepared answers return to their defaults.
void reset(void) { s_world = World{}; }
std::vector<std::string> starting_with(const std::string& prefix) { return field_log_starting_with(s_world.log, prefix); }

}  // namespace key_fakes

namespace {

using key_fakes::world;
// All fakes append to the same log, so its order is the order of calls across the different
// subsystems.
void note(const std::string& entry) { world().log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }
// Pointer subtraction gives the array index, so &g_field_actors[3] logs as 3. The actor must lie
// inside g_field_actors; the result has no meaning for other pointers.
long long index_of(const FieldActor* actor) { return actor - g_field_actors; }

}  // namespace

void sov_native_note_undefined_path(const char* site) { note(std::string("undefined ") + site); }

// Hit reactions and defeat.
void field_start_actor_hit_reaction(FieldActor* actor, std::int32_t guard) { note("hit reaction " + n(index_of(actor)) + " " + n(guard)); }
// Besides logging, this changes the actor: script_index becomes 255 whatever `clear` is, so code
// that reads it after the call sees the new value.
void field_knock_down_actor(FieldActor* actor, std::int32_t clear) {
    note("knock down " + n(index_of(actor)) + " " + n(clear));
    actor->script_index = 255;
}
void field_start_actor_defeat(FieldActor* actor, std::int32_t value) { note("defeat " + n(index_of(actor)) + " " + n(value)); }
void field_start_actor_jump(FieldActor* actor, std::int32_t direction, std::int32_t animation, std::int32_t param) {
    note("jump " + n(index_of(actor)) + " " + n(direction) + " " + n(animation) + " " + n(param));
}
void field_count_chain_hit(std::int32_t object) { note("chain " + n(object)); }

// Battle rules and the path search.
std::int32_t field_battle_resolve_action(FieldBattleAction* action) {
    // Stores the action as it stands at the call, so later changes by the caller don't show in the
    // record.
    world().blows.push_back(*action);
    return world().resolve_result;
}
// Shares the blows list with field_battle_resolve_action: a roll followed by a resolve leaves two
// entries in that order, and neither reaches the log.
std::int32_t field_battle_roll_evasion(FieldBattleAction* action) {
    world().blows.push_back(*action);
    return world().evasion_result;
}
void field_collision_dilate_query(const FieldCollisionQuery*) { note("dilate"); }
// Copies the whole prepared path and returns its length, ignoring both queries and the last
// argument. The caller's buffer must therefore hold world().path.size() points; an empty path
// writes nothing and returns 0.
std::int32_t field_collision_find_path(const FieldCollisionQuery*, const FieldCollisionQuery*, FieldPathPoint* path, std::int32_t) {
    note("find path");
    for (std::size_t k = 0; k < world().path.size(); ++k) path[k] = world().path[k];
    return static_cast<std::int32_t>(world().path.size());
}
void field_update_sequence_actor_binding(FieldActor* actor, std::int32_t keep) {
    note("sequence binding " + n(index_of(actor)) + " " + n(keep));
}
void field_restart_sequence_animation(FieldActor* actor) { note("sequence restart " + n(index_of(actor))); }
void field_count_revived_record(std::int32_t key) { note("revived " + n(key)); }
void field_command_history_clear(std::int32_t player) { note("history clear " + n(player)); }

// Sprites, slots and streamed animations.
void* field_restart_actor_animation(FieldActor* actor) {
    // Logs the animation the actor holds at this moment, so a caller has to set it before
    // restarting for the new number to appear.
    note("restart " + n(index_of(actor)) + " " + n(actor->animation));
    return nullptr;
}
void field_restart_actor_animation_reverse(FieldActor* actor) { note("reverse " + n(index_of(actor)) + " " + n(actor->animation)); }
// Answers without logging, so a query leaves the recorded call order unchanged.
std::int32_t field_get_next_animation_frame_count(FieldActor*) { return world().next_frame_count; }
std::int32_t field_find_free_actor_slot(std::int32_t object, std::int32_t) {
    note("free slot " + n(object));
    return world().free_slot;
}
// The attempt is logged before the prepared answer is returned, so a refused start still appears
// in the log.
std::int32_t field_start_builtin_animation(std::int32_t object, std::int32_t slot, std::int32_t animation) {
    note("builtin " + n(object) + " slot " + n(slot) + " animation " + n(animation));
    return world().builtin_starts;
}
void field_start_actor_animation(std::int32_t slot, std::int32_t count, const std::int32_t* targets) {
    std::string entry = "slot start " + n(slot) + " targets " + n(count);
    // Targets 4 and 7 for slot 2 give "slot start 2 targets 2 4 7". With a null list the count is
    // still logged but no numbers follow.
    for (std::int32_t k = 0; k < count && targets != nullptr; ++k) entry += " " + n(targets[k]);
    note(entry);
}
std::int32_t field_start_streamed_animation(std::int32_t owner, std::int32_t animation) {
    note("streamed " + n(owner) + " " + n(animation));
    return world().streamed_starts;
}
// Only the number of targets is logged, not the targets themselves.
std::int32_t field_start_bound_action_animation(std::int32_t source, std::int32_t count, const std::int32_t*, std::int32_t request) {
    note("bound action " + n(source) + " " + n(count) + " " + n(request));
    return world().bound_starts;
}
std::int32_t field_object_has_active_actor_tracks(std::int32_t) { return world().active_tracks; }
std::int32_t field_count_free_actor_slots(std::int32_t) { return world().free_slot_count; }
void field_start_object_ground_effect(FieldActor* actor, std::uint32_t kind) {
    note("ground effect " + n(index_of(actor)) + " " + n(kind));
}

// Sound, VRAM, resources, routes, records and script pages.
void field_play_sound(int sound, int pan) { note("sound " + n(sound) + " " + n(pan)); }
void field_play_weapon_sfx(std::int32_t sound, std::int32_t pan, std::int32_t owner) {
    note("weapon sfx " + n(sound) + " " + n(pan) + " " + n(owner));
}
void field_play_set_sfx(int sound, int pan, int set, int owner) {
    note("set sfx " + n(sound) + " " + n(pan) + " " + n(set) + " " + n(owner));
}
// Moves no pixels and returns 0. A 16 by 32 area at 0,0 sent to 64,128 logs "copy 0,0 16x32 to
// 64,128".
int sov_graphics_copy_now(RECT* area, int x, int y) {
    note("copy " + n(area->x) + "," + n(area->y) + " " + n(area->w) + "x" + n(area->h) + " to " + n(x) + "," + n(y));
    return 0;
}
void field_load_resource_entry(std::int32_t slot, std::int32_t package, std::int32_t entry) {
    note("load entry " + n(slot) + " " + n(package) + " " + n(entry));
}
void field_refresh_party_routes(void) { note("refresh routes"); }
FieldActorRecord* field_stop_actor_script(std::int32_t id, std::int32_t flags) {
    note("stop script " + n(id) + " " + n(flags));
    return nullptr;
}
// Returns the event number it was given, so the caller's result depends on its own argument and
// not on the World.
std::int32_t field_run_actor_event(std::int32_t id, std::int32_t event, std::int32_t argument) {
    note("event " + n(id) + " " + n(event) + " " + n(argument));
    return event;
}
const std::uint8_t* field_get_party_script_page(std::int32_t page) {
    // Pages 0 to 2 come from the World; -1 or 3 gives null before the array is indexed.
    return page >= 0 && page < 3 ? world().pages[page] : nullptr;
}
FieldActorRecord* field_alloc_actor_record(std::int32_t id) {
    note("alloc " + n(id));
    // Each call returns the same record, whatever the id, and the test that supplied it keeps
    // ownership.
    return world().allocated;
}

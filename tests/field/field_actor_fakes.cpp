/*
 * Stands in for the calls the actor system makes outside itself: nearly every function appends one
 * line of text to a shared log and does no real work, so a test can check which calls ran, in what
 * order and with which arguments. Actors appear in the log as their index in g_field_actors. A
 * queued read also remembers its resource number, and the package unpacker turns that number into
 * predictable bytes at the resource cursor, so the read has to come before the unpack it feeds.
 * Tests look entries up by prefix and call reset between cases.
 */
#include "field_actor_fakes.h"
#include "field_call_log.h"

#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_steps.h"

namespace actor_fakes {

namespace {
World s_world;
// Kept outside World, so reset() leaves it alone and an unpack without a read before it still uses
// the previous resource.
std::int32_t s_last_read = 0;
}  // namespace

World& world(void) { return s_world; }
void reset(void) { s_world = World{}; }
// Prefixes can overlap: "script" begins both "script 3" and "script page 1 2", so a test that
// wants one kind needs a prefix long enough to tell them apart.
std::vector<std::string> starting_with(const std::string& prefix) { return field_log_starting_with(s_world.log, prefix); }
int count(const std::string& prefix) { return static_cast<int>(starting_with(prefix).size()); }
std::int32_t last_read(void) { return s_last_read; }
void set_last_read(std::int32_t resource) { s_last_read = resource; }

}  // namespace actor_fakes

namespace {

void note(const std::string& entry) { actor_fakes::world().log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }
// Pointer subtraction, so the actor must be an element of g_field_actors and not a copy.
long long index_of(const FieldActor* actor) { return actor - g_field_actors; }

}  // namespace

std::uintptr_t field_advance_actor_animation_frame(FieldActor* actor) {
    note("advance " + n(index_of(actor)));
    return actor->frame_data;
}
void field_poll_leader_interaction(void) { note("poll leader"); }
void field_check_marker_contact(FieldActor* actor) { note("markers " + n(index_of(actor))); }
void field_update_object_tints(void) { note("tints"); }
void field_update_object_effects(std::int32_t i) { note("effects " + n(i)); }
void field_step_actor_script(FieldActor* actor) { note("script " + n(index_of(actor))); }
void field_update_spawned_actor(FieldActor* actor) { note("spawned " + n(index_of(actor))); }
void field_update_actor_command(FieldActor* actor) { note("command " + n(index_of(actor))); }
std::int32_t field_update_actor_input(FieldActor* actor, std::int32_t pad) {
    note("input " + n(index_of(actor)) + " pad " + n(pad));
    return 0;
}
void field_follow_leader_route(FieldActor* actor, std::int32_t follower, std::int32_t distance) {
    note("follow " + n(index_of(actor)) + " " + n(follower) + " " + n(distance));
}
void field_record_actor_position(FieldActor* actor) { note("record " + n(index_of(actor))); }
void field_camera_update(void) { note("camera"); }
std::int32_t field_unpack_resource_package(std::uint8_t*, std::int32_t size, std::int32_t slot, std::int32_t row) {
    note("unpack " + n(size) + " " + n(slot) + " " + n(row));
    const auto seed = static_cast<std::uint8_t>(actor_fakes::last_read());
    // The size argument is only logged; package_bytes sets how far the cursor moves. Bytes wrap at
    // 256: resource 0x1FE gives 0xFE, 0xFF, 0x00 and so on.
    for (int i = 0; i < actor_fakes::world().package_bytes; ++i)
        *g_field_resource_cursor++ = static_cast<std::uint8_t>(seed + i);
    return 3;
}
void field_load_weapon_sfx_table(std::int32_t slot, std::int32_t type) { note("weapon sfx " + n(slot) + " " + n(type)); }
void field_apply_weapon_action_params(std::int32_t p) { note("weapon params " + n(p)); }
void field_restore_default_action_animation_mappings(void) { note("default mappings"); }
void field_load_party_script_page(std::int32_t page, std::int32_t resource) {
    note("script page " + n(page) + " " + n(resource));
}
void field_copy_portrait_palette(std::uint8_t*, std::int32_t alternate) { note("portrait palette " + n(alternate)); }
void field_copy_golem_portrait_palette(std::uint8_t*, std::int32_t palette) { note("golem palette " + n(palette)); }
void field_reset_actor_resources(void) { note("reset resources"); }

// Leaves the destination untouched and returns the same 4096 for any resource; the bytes appear
// only when the package is unpacked.
int32_t cdrom_queue_read(int32_t resource, void*) {
    note("read " + n(resource));
    actor_fakes::set_last_read(resource);
    return 4096;
}
void cdrom_wait_queue_empty(void) {}
// Does not update the last read, so a stream between a read and its unpack leaves the seed
// unchanged.
int32_t cdrom_stream(int32_t resource, void*) {
    note("stream " + n(resource));
    return -1;
}

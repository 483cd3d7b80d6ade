/*
 * Runs the battle code under test against one shared World: many of the functions here only append
 * a line to its log, while others answer from values a test has put into it. A test fills the
 * World, calls the real code and then compares the log lines and the global arrays. The fixture's
 * SetUp replaces the World and clears the arrays, so anything a test prepares has to come after
 * it. Few of the fakes change game state themselves, so other changes seen in the arrays come from
 * the code under test or from the test.
 */
#include "field_battle_fakes.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace battle_fakes {
namespace {
World s_world;
}  // namespace

// Hands out the shared object itself, so a change made through it in the middle of a test is what
// the next faked call sees.
World& world(void) { return s_world; }
void note(const std::string& entry) { s_world.log.push_back(entry); }
std::string n(std::int32_t v) { return std::to_string(v); }

// An unset variable reads as 0. The lookup uses find rather than the index operator, so reading
// never adds an entry to the map.
std::int32_t var(int owner, int reference) {
    const auto found = s_world.variables.find({owner, reference});
    return found == s_world.variables.end() ? 0 : found->second;
}
void set_var(int owner, int reference, std::int32_t value) { s_world.variables[{owner, reference}] = value; }

// Matching is by plain prefix: "event 1" would pick up "event 128 13 0" as well as "event 1 15 0",
// so end the prefix with a space where keys can share digits.
std::vector<std::string> entries(const std::string& prefix) { return field_fake_log::entries(s_world.log, prefix); }

// The bytes are copied into the world first, so the caller may pass a temporary and
// field_find_resource(1) still points at live data. Call it after SetUp, which empties the section
// again.
void set_battle_resource(const std::vector<std::uint8_t>& bytes) {
    s_world.records_section = bytes;
    field_fake_log::use_records_section(s_world.records_section);
}

}  // namespace battle_fakes

using battle_fakes::n;
using battle_fakes::note;
using battle_fakes::world;

// Script variables and events.
std::int32_t field_get_script_var(std::int32_t owner, std::int32_t reference) { return battle_fakes::var(owner, reference); }
// The reference arrives unsigned here but signed in the getter. The cast brings both to the same
// map key, so a value written by the code under test is found again by var().
void field_set_script_var(std::int32_t owner, std::uint32_t reference, std::int32_t value) {
    battle_fakes::set_var(owner, static_cast<int>(reference), value);
}
std::int32_t field_run_actor_event(std::int32_t owner, std::int32_t event, std::int32_t argument) {
    note("event " + n(owner) + " " + n(event) + " " + n(argument));
    return 0;
}
// Only kind 1 exists, and only once a test has laid out a section. Other kinds, or an empty
// section, give null.
void* field_find_resource(std::int32_t kind) {
    return kind == 1 && !world().records_section.empty() ? world().records_section.data() : nullptr;
}
std::int32_t field_get_land_distance(std::int32_t) { return 0; }
// The loop is bounded by the runtime's own count and by the array size, so a count set too high
// cannot read past the array. The first record with the id wins, and records beyond the count stay
// invisible, which is why actor_record() raises it.
FieldActorRecord* field_find_actor_record(std::int32_t id) {
    for (std::uint32_t i = 0; i < field_runtime_actor_count() && i < FIELD_RUNTIME_RECORDS; ++i)
        if (g_field_runtime_context.actors[i].id == id) return &g_field_runtime_context.actors[i];
    return nullptr;
}
FieldActorRecord* field_stop_actor_script(std::int32_t id, std::int32_t flags) {
    note("stop script " + n(id) + " " + n(flags));
    return nullptr;
}

// The actors as the battle rules reach them by key.
std::int32_t field_is_actor_in_front(std::int32_t, std::int32_t) { return world().in_front; }
// A key the test gave no animation answers -1, so 0 remains usable as a real animation number.
std::int32_t field_get_actor_animation(std::int32_t key) {
    const auto found = world().animations.find(key);
    return found == world().animations.end() ? -1 : found->second;
}
std::int32_t field_spawn_shared_animation_actor(std::int32_t key, std::int32_t animation) {
    note("spawn " + n(key) + " " + n(animation));
    return 0;
}
std::int32_t field_register_actor_hit(std::int32_t key, std::int32_t guard) {
    note("hit " + n(key) + " " + n(guard));
    return 0;
}
// Only logs the request. The actor's command and hit points stay as they were, so a test checks
// the log line rather than a defeated actor.
std::int32_t field_start_actor_defeat_by_key(std::int32_t key, std::int32_t value) {
    note("defeat " + n(key) + " " + n(value));
    return 0;
}
std::int32_t field_schedule_actor_revive(std::int32_t key, std::int32_t animation, std::int32_t effect, std::int32_t sound,
                                         std::int32_t delay) {
    note("revive " + n(key) + " " + n(animation) + " " + n(effect) + " " + n(sound) + " " + n(delay));
    return 0;
}
std::int32_t field_set_actor_record_script_only(std::int32_t key, std::int32_t flags) {
    note("script only " + n(key) + " " + n(flags));
    return 1;
}
std::int32_t field_roll_defeat_drop(FieldStatusRecord*) { return 33; }
// The pointer leads into the world's vector and goes stale if a test resizes that table
// afterwards. An index at or past the end, or a page other than 2, gives null.
const FieldActionDescriptor* field_get_party_action(std::int32_t page, std::uint16_t index) {
    const auto& actions = world().party_actions;
    return page == 2 && index < actions.size() ? &actions[index] : nullptr;
}
void field_set_actor_group(std::int32_t key, std::int32_t group) { note("group " + n(key) + " " + n(group)); }
std::int32_t field_set_actor_control_mode(std::int32_t key, std::int32_t mode) {
    note("mode " + n(key) + " " + n(mode));
    return 0;
}
// Besides logging, this sets the command, so code that looks at the actor afterwards finds it
// already leaving its path.
void field_route_actor_to_object(FieldActor* actor, std::int32_t target, std::int32_t restart) {
    note("route " + n(field_actor_index(actor)) + " " + n(target) + " " + n(restart));
    actor->command = FIELD_ACTOR_COMMAND_LEAVE_PATH;
}

// Animation slots and sprites.
void* field_restart_actor_animation(FieldActor* actor) {
    // The animation is logged as it stands at the call, mirror bit included: 0x80 | 17 appears as
    // 145.
    note("restart " + n(field_actor_index(actor)) + " " + n(actor->animation));
    return nullptr;
}
std::int32_t field_find_free_actor_slot(std::int32_t, std::int32_t) { return world().free_slot; }
std::int32_t field_start_builtin_animation(std::int32_t object, std::int32_t slot, std::int32_t animation) {
    note("builtin " + n(object) + " " + n(slot) + " " + n(animation));
    return 1;
}
void field_start_actor_animation(std::int32_t slot, std::int32_t, const std::int32_t*) { note("start slot " + n(slot)); }
// The default of -1 matches no object index, so no object has active tracks until a test names
// one.
std::int32_t field_object_has_active_actor_tracks(std::int32_t object) { return object == world().active_tracks_object; }
// The slot itself is left alone. A test that sees its active flag drop is seeing the work of the
// calling code.
void field_stop_actor_slot(FieldActor* actor, FieldActorSlot*, std::int32_t force) {
    note("stop slot " + n(field_actor_index(actor)) + " " + n(force));
}
void field_reset_actor_resources(void) { note("reset resources"); }
void field_restore_default_action_animation_mappings(void) { note("action mappings"); }
void field_initialize_actor_slots(void) { note("init slots"); }
void field_clear_actor_slots(void) { note("clear slots"); }
void field_command_history_clear(std::int32_t m) { note("history " + n(m)); }
void field_update_object_effects(std::int32_t m) { note("effects " + n(m)); }
void field_clear_actor_effects(FieldActorSlot*) { note("clear effects"); }
void field_release_sfx_group(std::int32_t group) { note("release sfx " + n(group)); }

// Disc, packages and records.
std::int32_t cdrom_queue_read(std::int32_t resource, void*) {
    note("read " + n(resource));
    // Nothing is written to the buffer. The default size 0x1234 is what reappears in decimal as
    // "unpack 4660 0 0" in the entry tests.
    return world().read_size;
}
// Answers 1 for a resource that is not listed as busy and 0 while it is, so a test holds a read
// open by listing its id and finishes it by clearing the list.
int cdrom_can_queue_resource(std::int32_t resource) {
    const auto& busy = world().busy_resources;
    return std::find(busy.begin(), busy.end(), resource) == busy.end() ? 1 : 0;
}
std::int32_t field_get_actor_resource_id(std::int32_t member, const FieldPlayerRecord*, std::int32_t weapon_set) {
    // Gives each member and weapon set its own id while the set stays below 10: member 0 with set
    // 1 is 701, member 1 with set 0 is 710.
    return 700 + 10 * member + weapon_set;
}
void field_release_resource_entry(std::int32_t entry) { note("release entry " + n(entry)); }
void field_set_party_palettes(void) {}
std::int32_t field_unpack_resource_package(std::uint8_t*, std::int32_t size, std::int32_t slot, std::int32_t row) {
    note("unpack " + n(size) + " " + n(slot) + " " + n(row));
    // Moving the cursor stands for the room a package takes, so an installed entry's end minus
    // start comes out as 64. There is no bounds check: the entry test's 0x400 bytes hold sixteen
    // such steps.
    g_field_resource_cursor += 64;
    return 0;
}
void field_battle_setup(std::int32_t group) { note("setup " + n(group)); }

// Sound, screens, camera and mods.
void field_play_sound(int sound, int pan) { note("sound " + n(sound) + " " + n(pan)); }
int sov_time_wait(int) { return 0; }
int sov_graphics_wait(int) { return 0; }
void sov_sound_release_all_effects(void) { note("release all sounds"); }
void sov_sound_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume) {
    note("fade song " + n(handle) + " " + n(ticks) + " " + n(volume));
}
void sov_native_mods_hook(int hook, int argument) { note("hook " + n(hook) + " " + n(argument)); }
void field_camera_select_scroll_limits(void) { note("scroll limits"); }
void field_clear_actor_texts(void) { note("clear texts"); }
void field_begin_duel_intro(void) { note("duel intro"); }
void field_show_battle_results(void) { note("results"); }
void field_reset_draw_state(void) {}
void field_reset_global_color_scale(void) {}
// Only the index and the red part reach the log, so a wrong green or blue value would not show up
// in a test.
void field_set_color_scale(std::int32_t index, std::int32_t r, std::int32_t, std::int32_t) {
    note("color scale " + n(index) + " " + n(r));
}
void field_set_global_color_scale(std::int32_t r, std::int32_t, std::int32_t) { note("global scale " + n(r)); }
std::int32_t field_is_scene_fading(void) { return world().scene_fading; }
void field_stop_pad_motors(void) { note("motors off"); }

// Brings all shared state to a known start and may be called again within a test without TearDown,
// as the flow tests do in their loops. The arrays are cleared before the loop below because
// clearing them later would wipe the keys it sets.
void FieldBattleTest::SetUp() {
    world() = battle_fakes::World{};
    std::memset(&g_saved_game, 0, sizeof g_saved_game);
    std::memset(&g_field_battle_context, 0, sizeof g_field_battle_context);
    std::memset(&g_field_runtime_context, 0, sizeof g_field_runtime_context);
    std::memset(g_field_actors, 0, sizeof g_field_actors);
    std::memset(g_field_object_states, 0, sizeof g_field_object_states);
    std::memset(g_field_player_records, 0, sizeof g_field_player_records);
    std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
    std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
    std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
    for (int i = 0; i < field_actor_count; ++i) {
        // Key, object index and array index are all made equal, so a test can use one number for
        // an actor everywhere.
        g_field_object_states[i].key = i;
        g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
        // A zeroed presence means the actor is there, so each one has to be marked free
        // explicitly. Tests set it back to 0 for the actors they want present.
        g_field_actors[i].presence = field_actor_free;
    }
    g_field_runtime = &g_field_runtime_context;
    // Has to be pointed at the context each time, since both TearDown and the end of a battle
    // leave it null.
    g_field_battle = &g_field_battle_context;
    g_field_action_bank = reinterpret_cast<FieldActionBank*>(g_field_default_action_bank);
    std::memset(g_field_default_action_bank, 0, sizeof g_field_default_action_bank);
    std::memset(g_field_action_handlers, 0, sizeof g_field_action_handlers);
    std::memset(g_field_element_resist_slots, 0, sizeof g_field_element_resist_slots);
    std::memset(g_field_on_hit_statuses, 0, sizeof g_field_on_hit_statuses);
    std::memset(g_field_status_immunity_masks, 0, sizeof g_field_status_immunity_masks);
    std::memset(g_field_status_duration_stats, 0, sizeof g_field_status_duration_stats);
    std::memset(g_field_monster_level_by_rank, 0, sizeof g_field_monster_level_by_rank);
    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
    g_field_duel_mode = 0;
    g_field_active_group = 0;
    g_field_restore_group = 0;
    g_field_actions_limited = 0;
    g_field_battle_idle_checks = 0;
    g_field_text_session_active = 0;
    g_field_battle_entry_state = 0;
    g_field_music_id = 0;
    field_reset_battle_entry();
    // Every switch is held off, so a test turns on just the ones it names, and has to do so after
    // SetUp. TearDown lets go of them.
    for (int s = 0; s < SOV_SWITCH_COUNT; ++s) sov_native_switch_hold(s, 0);
    // A fixed seed makes random rolls repeat from run to run.
    sov_native_srand(1);
    record_game_diagnostic(0, 0, 0, 0);
}

void FieldBattleTest::TearDown() {
    sov_native_switch_release();
    g_field_battle = nullptr;
}

// The record points at the object state of the same key, so damage done through either is seen in
// both. The maximum stays 100 whatever hp is passed, and the actor's presence is not touched.
FieldStatusRecord& FieldBattleTest::fighter(int index, int key, bool ally, std::uint32_t hp) {
    FieldStatusRecord& record = g_field_battle_context.records[index];
    record.side = 0x40;
    record.meta = static_cast<std::uint32_t>(key) | FIELD_STATUS_ACTIVE | (ally ? FIELD_STATUS_ALLY : 0);
    FieldObjectState& state = g_field_object_states[key];
    state.maximum_hp = 100;
    state.current_hp = hp;
    state.hp_display = hp;
    record.state = &state;
    return record;
}

void FieldBattleTest::actor_record(int i, int id, int group, std::uint32_t flags) {
    FieldActorRecord& record = g_field_runtime_context.actors[i];
    record.id = static_cast<std::uint8_t>(id);
    // The group shares the word with the flags, so flags passed in must not overlap the group's
    // bits.
    record.flags = flags | static_cast<std::uint32_t>(group);
    // The low 16 bits of the state hold the record count; the battle bits above them are kept. The
    // count only grows: with 3 records, filling record 4 makes it 5, while refilling record 1
    // leaves it at 3. A skipped record is then counted too, zeroed and with id 0.
    const auto count = static_cast<std::uint32_t>(g_field_runtime_context.state) & 0xFFFF;
    if (count <= static_cast<std::uint32_t>(i))
        g_field_runtime_context.state = static_cast<std::int32_t>((static_cast<std::uint32_t>(g_field_runtime_context.state) & ~0xFFFFu) | (i + 1));
}

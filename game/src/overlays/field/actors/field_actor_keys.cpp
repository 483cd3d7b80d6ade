// Actors by key: lookups, position, group and control mode, motion script starts, reload and reset,
// the idle and binding queries and the facing test.
#include "overlays/field/actors/field_actor_keys.h"

#include <cstdlib>

#include "common/script_shared_globals.h"
#include "libgte.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_motion_script.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_script.h"

namespace {

// Resolves a key to an index by linear search; that index then addresses the actor, its object
// state and, clamped to 2, its binding. The keyed operations do this lookup first and change
// nothing when the key is missing. Starting a script here means setting the script index, offset
// and command fields, and the idle query reads `script_busy` and `command`. Positions are held in
// 1/256 units, while the setters take whole units. Reload and reset rebuild a record through the
// initializers and then put back the values that must outlast them.
constexpr std::uint32_t k_golem_color_bits = 3u << 16;

/// Commands during which an actor is down or defeated and takes no motion script.
bool down_or_defeated(std::int16_t command) {
    switch (command) {
    case FIELD_ACTOR_COMMAND_KNOCKED_DOWN:
    case FIELD_ACTOR_COMMAND_DEFEATED:
    case FIELD_ACTOR_COMMAND_DEFEAT_WAIT:
    case FIELD_ACTOR_COMMAND_DEFEAT_END:
    case FIELD_ACTOR_COMMAND_DEFEAT_DELAY: return true;
    default: return false;
    }
}

void set_group(FieldObjectState& state, std::int32_t group) {
    // The group occupies the low four bits and the rest of the word is kept, so a group of 18
    // would be stored as 2.
    state.group = static_cast<std::int32_t>((static_cast<std::uint32_t>(state.group) & ~0xFu) |
                                            (static_cast<std::uint32_t>(group) & 0xFu));
}

// Stores fixed-point values with 8 fraction bits: 3 becomes 768 and -1024 becomes -262144. Values
// too large for 32 bits wrap.
void place_whole_units(FieldActor& actor, std::int32_t x, std::int32_t y, std::int32_t z) {
    // Coordinates keep 32 bits, as the console's shifts do.
    actor.x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << 8);
    actor.y = static_cast<std::int32_t>(static_cast<std::uint32_t>(y) << 8);
    actor.z = static_cast<std::int32_t>(static_cast<std::uint32_t>(z) << 8);
}

void set_mode(FieldActor& actor, std::uint32_t mode) {
    // Bits of `mode` outside the mask are dropped, so a caller cannot disturb the other control
    // bits.
    actor.control = (actor.control & ~field_control_mode_mask) | (mode & field_control_mode_mask);
}

/// Port 1's actuators follow a second player's pad; the follower has none.
void set_partner_actuators(bool enabled) { sov_input_ports()[1].actuators_enabled = enabled ? 1 : 0; }

/// The looker's view in eighths of a turn: 0 up, 2 left, 4 down, 6 right (8 for a mirrored up).
std::int32_t view_of(const FieldActor& looker) {
    // Views repeat every five animations, so 2 and 7 both give view 2. The mirror bit reflects the
    // view to the other side: mirrored 2 gives 8 - 2 = 6.
    const std::int32_t v = (looker.animation & 0x7F) % 5;
    return (looker.animation & field_animation_mirror) ? 8 - v : v;
}

}  // namespace

std::int32_t field_lookup_actor(std::int32_t key) {
    // The lowest index wins when two object states carry the same key, so the later one cannot be
    // reached by key.
    for (std::int32_t i = 0; i < field_actor_count; ++i)
        if (g_field_object_states[i].key == key) return i;
    return -1;
}

FieldObjectState* field_find_object_state(std::int32_t key) {
    const std::int32_t i = field_lookup_actor(key);
    return i < 0 ? nullptr : &g_field_object_states[i];
}

std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    // Hands back the stored 1/256 units, so a caller must divide by 256 before passing them to
    // field_set_actor_position. When the key is missing, `position` is left untouched.
    const FieldActor& actor = g_field_actors[i];
    *position = Vec3i{actor.x, actor.y, actor.z};
    return 0;
}

std::int32_t field_set_actor_position(std::int32_t key, std::int32_t x, std::int32_t y, std::int32_t z) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    place_whole_units(g_field_actors[i], x, y, z);
    return 0;
}

void field_set_actor_group(std::int32_t key, std::int32_t group) {
    const std::int32_t i = field_lookup_actor(key);
    if (i >= 0) set_group(g_field_object_states[i], group);
}

std::int32_t field_set_actor_control_mode(std::int32_t key, std::int32_t mode) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    FieldActor& actor = g_field_actors[i];
    set_mode(actor, static_cast<std::uint32_t>(mode));
    const std::uint32_t m = static_cast<std::uint32_t>(mode) & field_control_mode_mask;
    // Follower and input modes take the actor away from its motion script. The busy flag is
    // cleared along with the index, since a flag left set would make field_is_actor_idle report
    // the actor busy. Other modes leave a running script alone.
    if (m == field_control_follower) {
        actor.script_index = field_script_none;
        actor.script_busy = 0;
        field_refresh_party_routes();
        if (i == 1) set_partner_actuators(false);
    } else if (m == field_control_input) {
        actor.script_index = field_script_none;
        actor.script_busy = 0;
        // Without a saved game context, vibration counts as off.
        if (i == 1) set_partner_actuators(g_saved_game_ctx != nullptr && g_saved_game_ctx->options.vibration != 0);
    }
    return 0;
}

std::int32_t field_start_actor_script(std::int32_t key, std::int32_t script_index) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    FieldActor& actor = g_field_actors[i];
    // Refused before anything is written, so the knock-down or defeat command is not replaced by
    // 0.
    if (down_or_defeated(actor.command)) return -1;
    actor.script_index = static_cast<std::uint8_t>(script_index);
    actor.command = 0;
    actor.script_offset = 0;
    return 0;
}

std::int32_t field_start_actor_private_script(std::int32_t key, const std::uint8_t* script) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    FieldActor& actor = g_field_actors[i];
    if (down_or_defeated(actor.command)) return -1;
    actor.script_index = field_script_private;
    // Keeps the pointer and not a copy, so the script bytes must stay valid for as long as the
    // actor runs them.
    g_field_object_states[i].script = script;
    actor.script_offset = 0;
    if (actor.command != FIELD_ACTOR_COMMAND_WALK_TO_TARGET && actor.command != FIELD_ACTOR_COMMAND_IDLE_AFTER_ANIMATION)
        actor.command = 0;
    return 0;
}

void field_reload_actor(std::int32_t key, std::int32_t entry, std::int32_t slot_id, std::int32_t package,
                        std::int32_t group, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t animation,
                        std::int32_t has_actions) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0 || entry < 0 || entry >= field_actor_count) return;
    FieldActor& actor = g_field_actors[i];
    const std::uint32_t mode = actor.control & field_control_mode_mask;
    // All three must be -1: (-1, 0, -1) is an ordinary position, while (-1, -1, -1) cannot be
    // requested as one.
    const bool keep_position = x == -1 && y == -1 && z == -1;
    // Mode and position are read before the initializers run and written back afterwards. The
    // position is restored in stored units, so its fraction survives.
    const Vec3i old{actor.x, actor.y, actor.z};
    field_load_resource_entry(slot_id, package, entry);
    field_initialize_actor_record(i, entry);
    field_initialize_actor_part(i, 0);
    FieldResourceEntry& resource = g_field_resource_entries[entry];
    resource.flags = (resource.flags & ~1u) | (static_cast<std::uint32_t>(has_actions) & 1u);
    FieldObjectState& state = g_field_object_states[i];
    // Written after the record is initialized, so that later lookups find the actor under the same
    // key.
    state.key = key;
    actor.presence = 0;
    if (keep_position) {
        actor.x = old.x;
        actor.y = old.y;
        actor.z = old.z;
    } else {
        place_whole_units(actor, x, y, z);
    }
    actor.animation = static_cast<std::uint8_t>(animation);
    set_group(state, group);
    set_mode(actor, mode);
    field_restart_actor_animation(&actor);
}

void field_reset_actor_at(std::int32_t key, std::int32_t entry, std::int32_t group, std::int32_t x, std::int32_t y,
                          std::int32_t z) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0 || entry < 0 || entry >= field_actor_count) return;
    FieldActor& actor = g_field_actors[i];
    // The two color bits are carried across the initialization. The control mode is not, unlike in
    // field_reload_actor.
    const std::uint32_t golem_color = actor.control & k_golem_color_bits;
    field_initialize_actor_record(i, entry);
    actor.control = (actor.control & ~k_golem_color_bits) | golem_color;
    actor.presence = 0;
    place_whole_units(actor, x, y, z);
    set_group(g_field_object_states[i], group);
    field_restart_actor_animation(&actor);
}

std::int32_t field_is_actor_idle(std::int32_t key) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    const FieldActor& actor = g_field_actors[i];
    return actor.script_busy == 0 && actor.command == 0 ? 1 : 0;
}

std::int32_t field_get_actor_binding_state(std::int32_t key) {
    const std::int32_t i = field_lookup_actor(key);
    if (i < 0) return -1;
    const FieldActorBinding& binding = g_field_actor_bindings[i < 2 ? i : 2];
    // The order of the checks decides the answer: a free binding reports none whatever its owner
    // field holds, and a foreign owner hides whether its data is still loading. Objects from 2 up
    // share one binding, so object 5 gets the other-owner answer while object 3 holds it.
    if (binding.state == 0) return FIELD_BINDING_QUERY_NONE;
    if (binding.owner != i) return FIELD_BINDING_QUERY_OTHER_OWNER;
    if (binding.state == 1) return FIELD_BINDING_QUERY_LOADING;
    if (binding.slot >= 0 && binding.slot < 80) {
        const FieldActorSlot& slot = g_field_actor_slots[binding.slot];
        if (slot.track_mask != 0 || slot.pending_track_mask != 0) return FIELD_BINDING_QUERY_PLAYING;
    }
    return FIELD_BINDING_QUERY_READY;
}

std::int32_t field_actor_faces_actor(std::int32_t looker_key, std::int32_t target_key) {
    const std::int32_t l = field_lookup_actor(looker_key);
    const std::int32_t t = field_lookup_actor(target_key);
    if (l < 0 || t < 0) return -1;
    const FieldActor& looker = g_field_actors[l];
    const FieldActor& target = g_field_actors[t];
    const std::int32_t d = ratan2(looker.z - target.z, target.x - looker.x);
    // Turns the angle (4096 per turn) into the numbering of view_of. A target straight along +x
    // gives d = 0, so (2048 / 512 + 2) % 8 = 6, right; one straight toward smaller z gives d =
    // 1024 and 0, up.
    const std::int32_t c = ((d + 2048) / 512 + 2) % 8;
    const std::int32_t v = view_of(looker);
    // The two forms with + 8 close the circle: view 0 against sector 7 gives |0 - 7 + 8| = 1, and
    // a mirrored up of 8 against sector 0 gives |0 - 8 + 8| = 0.
    return std::abs(v - c) < 2 || std::abs(v - c + 8) < 2 || std::abs(c - v + 8) < 2 ? 1 : 0;
}

const std::uint8_t* field_get_event_script(std::int32_t index) {
    // Negative indices are caught before the conversion, which would turn them into huge unsigned
    // ones.
    return index < 0 ? nullptr : field_script_event_start(static_cast<std::uint32_t>(index));
}

std::uint32_t* field_get_scene_record_table(void) { return g_field_scene_record_table; }

#pragma once
// Actors by key: the key lookups and the key operations event scripts call (position, group,
// control mode, motion scripts, reload and reset), the records that scripts mark or spawn, and the
// test whether one actor faces another. A key is the `key` of an actor's object state; the first
// object state (0 to 12) that carries it names the actor.
#include <cstdint>

#include "overlays/field/field_vec.h"

struct FieldObjectState;

/// Results of `field_get_actor_binding_state`.
enum FieldBindingQuery : std::int32_t {
    FIELD_BINDING_QUERY_NONE = 0,
    FIELD_BINDING_QUERY_OTHER_OWNER = 1,
    FIELD_BINDING_QUERY_LOADING = 2,
    FIELD_BINDING_QUERY_PLAYING = 3,
    FIELD_BINDING_QUERY_READY = 4,
};

/// The whole-unit position of the off-map place that script-only actors are moved to.
constexpr std::int32_t field_off_map_x = -1024;

// Key operations (field_actor_keys.cpp).
/// The index of the actor `key` names, -1 for none.
std::int32_t field_lookup_actor(std::int32_t key);
FieldObjectState* field_find_object_state(std::int32_t key);
std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position);
/// Places the actor at whole units (x, y, z).
std::int32_t field_set_actor_position(std::int32_t key, std::int32_t x, std::int32_t y, std::int32_t z);
void field_set_actor_group(std::int32_t key, std::int32_t group);
std::int32_t field_set_actor_control_mode(std::int32_t key, std::int32_t mode);
/// Starts motion script `script_index` of the scene; -1 while the actor is down or defeated.
std::int32_t field_start_actor_script(std::int32_t key, std::int32_t script_index);
/// Starts the object's own motion script; a walk to the target or an idle wait finishes first.
std::int32_t field_start_actor_private_script(std::int32_t key, const std::uint8_t* script);
/// Reloads the actor's resource and record; x, y and z all -1 keep the position.
void field_reload_actor(std::int32_t key, std::int32_t entry, std::int32_t slot_id, std::int32_t package,
                        std::int32_t group, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t animation,
                        std::int32_t has_actions);
/// Starts the actor's record again for resource entry `entry` at whole units (x, y, z).
void field_reset_actor_at(std::int32_t key, std::int32_t entry, std::int32_t group, std::int32_t x, std::int32_t y,
                          std::int32_t z);
/// 1 when neither a motion script nor a command keeps the actor busy.
std::int32_t field_is_actor_idle(std::int32_t key);
/// A `FieldBindingQuery` value for the actor's streamed-animation binding.
std::int32_t field_get_actor_binding_state(std::int32_t key);
/// 1 when the looker's view points at the target within one eighth of a turn.
std::int32_t field_actor_faces_actor(std::int32_t looker, std::int32_t target);
/// The start of the scene's event script `index`; null outside the kept section.
const std::uint8_t* field_get_event_script(std::int32_t index);
std::uint32_t* field_get_scene_record_table(void);

// Records that scripts mark or spawn (field_actor_key_records.cpp).
/// Marks the key's record script-only and stops its event script; 0 when it has no record.
std::int32_t field_set_actor_record_script_only(std::int32_t key, std::int32_t flags);
void field_clear_actor_record_script_only(std::int32_t key);
/// Spawns an item record for the key (item 255 frees it).
void field_spawn_item_record(std::int32_t key, std::int32_t item);
/// The key of the nearest item record that the actor of key 6 faces, 255 for none.
std::int32_t field_find_nearest_faced_item(void);

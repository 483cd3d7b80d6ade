#pragma once
// What the slot animations call of the effects, contacts, bindings, map sequences and sound players.
#include <cstdint>

struct FieldActorSlot;
struct ZemoHeader;
struct FieldMotionRecord;
struct FieldObjectPart;

/// Moves and retires the slot's effect records for this frame.
void field_advance_actor_effects(FieldActorSlot* slot);
/// Collects the hits of part `part`'s attack sphere for column `g_field_track_index`.
void field_collect_attack_sphere_hits(FieldActorSlot* slot, std::int32_t part);
/// Spawns one effect of part `part`; the new record's index, -1 when none is free.
std::int32_t field_spawn_actor_effect(FieldActorSlot* slot, std::int32_t part, std::int32_t mode);
/// True when the effect pool has a free record.
bool field_effect_pool_has_room(void);
/// Ends an effect record (counters, follow-ups, frees it).
void field_retire_effect(FieldMotionRecord* record, FieldObjectPart* part);
/// Starts or stops a map sequence.
void field_control_sequence(std::int32_t sequence, std::int32_t mode);
/// Releases the streamed binding of an object.
void field_release_actor_binding(std::int32_t object_index);
void field_play_weapon_sfx(std::int32_t sound, std::int32_t pan, std::int32_t owner);
void field_play_sfx_buffer(ZemoHeader* data, std::int32_t pan, std::int32_t owner);

/// Cleared before every spawn; a spawn may set the ground point it found.
extern std::uint32_t g_field_spawn_ground_point;

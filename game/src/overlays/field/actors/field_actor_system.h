#pragma once
// The actor system: the scene start of the actor records, the animation slots and the party's
// sprite packages, and the per-frame actor update that hands each present actor to its controller.
#include <cstdint>

#include "overlays/field/actors/field_actor_records.h"

/// One slot animation's definition (the 28 bytes of a packed actor resource).
struct FieldAnimationDef {
    std::uint8_t vibration_curves[2];
    std::uint8_t sound_subtypes[2];
    std::uint16_t sound_events[4];
    std::uint16_t flags;
    std::uint16_t frame_sound;
    std::uint16_t palette_animation;
    std::uint16_t duration;
    std::uint8_t hit_test_mode;
    std::uint8_t hit_test_part;
    std::uint8_t track_interval;
    std::uint8_t hit_radius;
    std::uint16_t sync_flags;
    std::uint16_t sync_parts;
};
static_assert(sizeof(FieldAnimationDef) == 28, "FieldAnimationDef is the console's record");

/// One streamed-animation binding: party member 0, party member 1, every other object.
struct FieldActorBinding {
    std::int32_t state;  ///< 0 free, 1 loading, 2 loaded
    std::int32_t load_id;
    std::int32_t resource_id;
    std::int32_t owner;
    std::int32_t unused[2];
    std::int32_t slot;
};
static_assert(sizeof(FieldActorBinding) == 28, "FieldActorBinding is the console's record");

// Control word fields.
constexpr std::uint32_t field_control_mode_mask = 0x1FF;
constexpr std::uint32_t field_control_play_once = 1u << 11;
constexpr std::int32_t field_control_input = 0;
constexpr std::int32_t field_control_follower = 1;
constexpr std::int32_t field_control_scripted = 2;
/// Object flags that freeze an actor: no controller runs, an airborne actor falls.
constexpr std::uint32_t field_object_frozen_mask = 0x21E4;
/// Presence of a free actor record.
constexpr std::uint8_t field_actor_free = 255;
/// Bytes of one party portrait.
constexpr int field_portrait_bytes = 1184;

extern FieldActorSlot g_field_actor_slots[80];
extern FieldAnimationDef g_field_object_default_animation;
extern FieldActorBinding g_field_actor_bindings[3];
extern std::int32_t g_field_track_index;
/// The party's HUD portraits (the title image has a global of the same name).
extern std::uint8_t g_field_party_portraits[3 * field_portrait_bytes] __asm__("sov_unit_field_g_field_party_portraits");
extern std::int32_t g_field_menu_locked;
extern std::uint32_t g_field_item_drop_menu_open;
/// 0 idle, 1 waiting for the animation bindings, 2 requesting the reload, 3 applying the changes, 4 installing.
extern std::uint32_t g_field_battle_entry_state;

void field_initialize_actor_system(void);
/// Party member i's control mode from the saved game: input when pad-controlled, else follower.
void field_reset_party_control_mode(std::int32_t i);
/// (Re)starts actor `actor_index` and its object state from resource entry `resource_entry_index`.
void field_initialize_actor_record(std::int32_t actor_index, std::int32_t resource_entry_index);
void field_initialize_actor_slots(void);
void field_initialize_actor_parts(std::int32_t timer_mode);
void field_initialize_actor_part(std::int32_t part_index, std::int32_t timer_mode);
/// The part every own slot starts with; `timer_mode` non-zero draws it at 48 instead of 64.
FieldObjectPart field_default_object_part(std::int32_t timer_mode);
void field_clear_actor_slots(void);
/// Frees every effect record the slot owns.
void field_clear_actor_effects(FieldActorSlot* slot);
/// Forgets the party's loaded sprite packages and portraits.
void field_reset_actor_resource_slots(void);
/// Reloads the party's HUD portraits when the party changed.
void field_refresh_actor_portraits(void);
/// The per-frame actor update.
void field_update_actor_objects(void);

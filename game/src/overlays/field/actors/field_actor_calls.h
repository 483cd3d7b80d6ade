#pragma once
// What the actor system calls of the actors' animation, controllers, resources, camera and audio,
// and of the field's records and interface.
#include <cstdint>

#include "overlays/field/actors/field_motion_script.h"

struct FieldActor;

std::uintptr_t field_advance_actor_animation_frame(FieldActor* actor);
void field_poll_leader_interaction(void);
void field_check_marker_contact(FieldActor* actor);
void field_update_object_tints(void);
void field_update_object_effects(std::int32_t object_index);
void field_update_spawned_actor(FieldActor* actor);
void field_update_actor_command(FieldActor* actor);
/// Player control for one frame from pad `pad`; the two moving bits of `control`.
std::int32_t field_update_actor_input(FieldActor* actor, std::int32_t pad);
void field_follow_leader_route(FieldActor* actor, std::int32_t follower, std::int32_t distance);
void field_record_actor_position(FieldActor* actor);
void field_camera_update(void);
/// Unpacks a sprite package of `size` bytes at the resource cursor; moves the cursor past it.
std::int32_t field_unpack_resource_package(std::uint8_t* buffer, std::int32_t size, std::int32_t slot_index,
                                           std::int32_t palette_row);
void field_load_weapon_sfx_table(std::int32_t slot, std::int32_t weapon_type);
void field_apply_weapon_action_params(std::int32_t player_index);
/// Both action command maps: action 1 is 389, action 5 is 1413, both enabled.
void field_restore_default_action_animation_mappings(void);
void field_load_party_script_page(std::int32_t page, std::int32_t resource);
void field_copy_portrait_palette(std::uint8_t* portrait, std::int32_t alternate);
void field_copy_golem_portrait_palette(std::uint8_t* portrait, std::int32_t palette);

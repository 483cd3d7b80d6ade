#pragma once
// What event scripts and the runtime call of the field's actors, scene objects, battles, audio,
// records and menus, and of the script commands that dispatch through tables of their own.
#include <cstdint>

#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/screens/screen_field_calls.h"

struct FieldActorRecord;
struct FieldItemRecord;
struct FieldObjectState;
struct FieldStatusRecord;
struct ShopEntry;

// Field commands, calculations and miscellaneous commands.
void field_script_command(std::int32_t command, std::int32_t* params);
std::int32_t field_script_calc(std::int32_t operation, std::int32_t left, std::int32_t right);
void field_script_misc_command(std::int32_t subcommand, std::int32_t argument);

// Actors by key (the key operations are declared in field_actor_keys.h and field_actor_operations.h).
std::int32_t field_stop_actor(std::int32_t key);
std::int32_t field_test_actor_depth_overlap(std::int32_t first, std::int32_t second);

// Scene objects, battles and transitions.
std::int32_t field_get_animation_state(std::int32_t kind, std::int32_t index);
void field_control_animation(std::int32_t kind, std::int32_t index, std::int32_t keyframe, std::int32_t mode);
void field_set_object_visible(std::int32_t object, std::int32_t part, std::int32_t visible);
void field_battle_start(std::int32_t group);
void field_battle_suspend(void);
/// 0 when queued; -1 when the queue is full or the key names no present actor.
std::int32_t field_queue_battle_entry_change(std::int32_t actor, std::int32_t animation, std::int32_t builtin_animation,
                                             std::int32_t sound);
void field_begin_gover_transition(std::int32_t image, std::int32_t music, std::int32_t clip);

// Field audio.
void field_play_set_sfx_group0(std::int32_t sound, std::int32_t pan, std::int32_t third);
void field_fade_song(std::int32_t slot, std::int32_t frames, std::int32_t volume);
void field_play_song_section(std::int32_t section, std::int32_t channel_mask);

// Records, party, menus and shops.
void* field_find_resource(std::int32_t id);
FieldStatusRecord* field_find_status_record(std::int32_t key);
const std::uint8_t* field_get_party_event_script(std::int32_t page, std::uint16_t entry);
const std::uint8_t* field_get_party_private_script(std::int32_t page, std::uint16_t entry);
/// The start of party member `page`'s 4,096-byte script page; null when none is loaded.
const std::uint8_t* field_get_party_script_page(std::int32_t page);
std::int32_t field_is_actor_near_stored_position(std::int32_t actor, std::int32_t half_width, std::int32_t half_depth);
std::int32_t field_join_guest(std::int32_t id);
std::int32_t field_join_companion(void);
std::int32_t field_rejoin_companion(void);
std::int32_t field_join_golem(std::int32_t type);
void field_apply_pet_level_ups(std::int32_t slot);
void field_open_ring_menu(std::int32_t position_mode, std::int32_t menu_id, std::uint16_t excluded_mask,
                          std::int32_t cancel_index);
std::int32_t field_get_ring_result(void);
std::int32_t field_get_ring_cursor_entry(void);
void field_open_shop_mode_1(std::int32_t count, ShopEntry* entries, FieldItemRecord* items, std::int32_t options);
std::int32_t field_get_item_value(FieldItemRecord* item);
void field_classify_menu_slots(std::int32_t group);
void field_unlock_encyclopedia_entry(std::uint32_t entry);
std::int32_t field_get_land_distance(std::int32_t land);
std::int32_t field_group_has_boss(std::int32_t group);
void field_tick_battle_status(void);

#pragma once
// Sprite packages and the resource entries that hold their sprite data in the resource buffer.
#include <cstdint>

struct FieldPlayerRecord;

/// Resource-entry flag bits.
constexpr std::uint32_t field_entry_action_set = 1;
constexpr std::uint32_t field_entry_loaded = 2;
/// Disc resource of scene sprite package 0.
constexpr std::int32_t field_scene_package_base = 2898;

/// Unpacks a package of `size` bytes: pictures to VRAM place `slot_index`, palettes to row
/// `palette_row`, sprite data at the resource cursor. Returns the section count.
std::int32_t field_unpack_resource_package(std::uint8_t* buffer, std::int32_t size, std::int32_t slot_index,
                                           std::int32_t palette_row);
/// Reads a resource into the CD buffer and unpacks it; no entry bookkeeping.
void field_load_resource_package(std::int32_t resource_id, std::int32_t slot_index, std::int32_t resource_entry_index);
/// (Re)loads scene package `package` into entry `entry_index` at texture place `resource_slot_id`.
void field_load_resource_entry(std::int32_t resource_slot_id, std::int32_t package, std::int32_t entry_index);
/// Loads a scene package into the entry that already shows the place, else a free one.
void field_find_or_load_resource_entry(std::int32_t resource_slot_id, std::int32_t package);
/// Removes a loaded entry's data from the buffer, moving what lies behind it down.
void field_release_resource_entry(std::int32_t entry_index);
/// Moves the bytes behind entry `e` down over it and fixes every pointer into them; `all_entries`
/// also shifts entries behind it that are not loaded.
void field_compact_resource_entry(std::int32_t e, bool all_entries);
/// The sprite package of a party member in its ordinary or weapon-set form.
std::int32_t field_get_actor_resource_id(std::int32_t unused_slot_index, const FieldPlayerRecord* player,
                                         std::int32_t weapon_set);
/// Loads a party member's package into entry `resource_index`; returns the new cursor.
std::uint8_t* field_load_actor_resource_slot(std::int32_t resource_index, std::int32_t slot_index,
                                             std::int32_t resource_id, std::int32_t alternate_layout);

#pragma once
// The scene change's own steps: the loading indicator, the kept sections, the actor resources of
// the scene's descriptions and the party's placement.
#include <cstdint>

struct FieldActor;
struct FieldSceneLayout;
struct FieldSceneView;
struct FieldTimData;

/// Stops the field, naming the scene and, from 0 to 9, the scene file's section.
[[noreturn]] void field_scene_stop(int scene, int section, const char* problem);

/// The file's size on the disc, or -1 when the disc has no file for it.
long long field_disc_file_bytes(int resource);

/// Shows the next frame of the two-frame loading indicator in both display buffers.
void field_update_loading_indicator(void);
/// Turns the indicator's black pixels white for a white fade target, else its white ones black.
void field_prepare_loading_indicator(void);

/// Copies the strings, event scripts, actor scripts, records and portraits of a checked file.
void field_preserve_scene_sections(const FieldSceneView& view);
/// Loads the checked file's actor descriptions into resource entries 3 onward.
void field_load_scene_descriptions(const FieldSceneView& view);
/// Places the layout's actors.
void field_load_scene_actors(FieldSceneLayout* layout);
/// Places the party at a spawn point, resolves every actor on the walk mesh and sets the camera.
void field_place_party_at_spawn(std::int32_t spawn_id);
/// Moves an actor by (x, height, z) through the walk mesh while it stands inside the map.
void field_move_actor_position(FieldActor* actor, std::int32_t* motion);
/// Queues a disc seek to the scene file of `scene_selector` (bit 15 ignored).
void field_seek_scene_resource(std::int32_t scene_selector);
/// Copies the 32-bit words from `src` up to `end` (a partial last word whole) to the resource cursor.
void field_copy_scene_geometry(const std::int32_t* src, const std::int32_t* end);
/// Uploads a picture's palette (optionally) to row 500 + `actor_index` and its pixels to a slot.
void field_upload_actor_image(const FieldTimData* image, std::int32_t image_slot, std::int32_t actor_index,
                              std::int32_t upload_palette);
/// Sets the palettes of resource entries 0 and 1 from the party palette index.
void field_set_party_palettes(void);
/// Stops both pads' motors.
void field_stop_pad_motors(void);
/// Loads resource entries 9 to 12 from the storage they share with the group bounds.
void sov_native_field_resource_overlap_pull(void);
/// Stores resource entries 9 up to (not including) min(`entry_end`, 13) into that storage.
void sov_native_field_resource_overlap_push(std::int32_t entry_end);

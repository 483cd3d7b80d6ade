#pragma once
// The steps of the field's actors, effects, runtime, audio, map and interface that its entry, frame
// body and scene change call, grouped by area in the order those call them.
#include <cstdint>

#include "overlays/field/actors/field_actor_operations.h"

struct FieldActor;
struct FieldLayoutRecord;
struct FieldMapObject;
struct FieldOrderingTags;
struct FieldRenderHalf;
struct FieldVec2s;
struct OT_TYPE;

// Actor records, animation slots and resources.
void field_reset_actor_resource_slots(void);
void field_bind_builtin_animations(void);
void field_upload_common_texture(void);
void field_initialize_actor_slots(void);
void field_clear_actor_slots(void);
void field_reset_actor_resources(void);
void field_reset_object_states(void);
void field_reset_object_tints(void);
void field_initialize_actor_system(void);
void field_initialize_actor_parts(std::int32_t timer_mode);
void field_initialize_actor_record(std::int32_t actor_index, std::int32_t resource_entry_index);
/// Restarts the actor's sprite animation; its first frame image.
void* field_restart_actor_animation(FieldActor* actor);
void field_update_actor_objects(void);
void field_update_actor_animations(void);
void field_poll_streamed_animations(void);
void field_cancel_animation_bindings(void);
void field_reset_action_command_maps(void);
void field_load_actor_sequence_data(void);
void field_refresh_party_routes(void);
void field_reset_leader_position_history(void);

// Draw state, fades, panels and indicators.
void field_reset_draw_state(void);
void field_reset_fade_state(void);
void field_clear_fade_prims(void);
void field_update_and_render_fade(FieldRenderHalf* render_half);
void field_draw_fade_prims(FieldRenderHalf* render_half);
void field_draw_actor_hud(FieldRenderHalf* render_half);
/// The 24 x 24 portrait of party member `index` at `position` and its texture page; the next packet.
std::uint8_t* field_emit_actor_portrait(std::uint8_t* sprite, OT_TYPE* ot, std::int32_t index,
                                        const FieldVec2s* position);
void field_command_history_reset(void);
void field_pair_indicators_reset(void);
/// Pairs of status record ids ending with 255.
const std::uint8_t* field_pair_indicators_get_list(void);
void field_update_dialog_runtime(FieldRenderHalf* render_half);
void field_update_return_to_title_prompt(FieldRenderHalf* render_half);
void field_update_audio_timer(void);
void field_update_gover_load(void);

// Battles, cards and the runtime.
void field_capture_card_clock(void);
void field_reset_battle_entry(void);
void field_update_battle_entry(void);
void field_update_battle_end(void);
void field_reset_ring_selections(void);
void field_runtime_update(void);
void field_install_actor_action(FieldLayoutRecord* layout, std::int32_t record_index);

// Field audio.
void field_play_song(void);
void field_load_fixed_song(void);
void field_load_song(std::int32_t id, std::int32_t slot);
void field_load_instrument_bank(std::int32_t bank_index);
void field_upload_resource_22_bank(void);
void field_load_sfx_tables(std::int32_t set_id);

// Map, scene objects, camera and the walk mesh.
void field_load_map(std::uint16_t map_id);
void field_select_object(std::uint16_t object_index, FieldRenderHalf* buffers);
void field_update_scene_animations(void);
void field_draw_scene_objects(std::uint8_t** cursor, OT_TYPE* ot, std::int32_t update_mode);
void field_update_scene_fade(void);
void field_camera_reset(void);
void field_camera_track_party(void);

// Records and interface.
void field_rebuild_party_actions(std::int32_t refresh_only);
void field_mark_entrance(void);
void field_reset_text_session(void);
void field_clear_actor_texts(void);
/// Uploads the menu windows' frame texture and its two palettes.
void field_load_menu_frame_image(void);
void field_text_init(void);
void field_text_reset_windows(void);
void field_text_update(std::uint8_t** packet_cursor, FieldOrderingTags* ot, std::int32_t draw_count);
void field_process_input(FieldRenderHalf* render);
std::int32_t field_update_ring_menu(FieldRenderHalf* render_half);
void field_update_pair_indicators(FieldRenderHalf* render_half);
void field_update_actor_texts(FieldRenderHalf* render);
void field_update_modal(FieldRenderHalf* render);
void field_modal_frame_stub(FieldRenderHalf* render_half);
void field_update_timed_panel(FieldRenderHalf* render);
void field_update_item_menu(FieldRenderHalf* render_half);
void field_battle_setup(std::int32_t group);
void field_store_entry_settings(std::int32_t scene, std::int32_t object, std::int32_t music, std::int32_t spawn,
                                std::int32_t sound_bank, std::int32_t secondary_music);
void field_upload_golem_palettes(void);
void field_reset_item_menu(void);
void field_save_retry_snapshot(void);

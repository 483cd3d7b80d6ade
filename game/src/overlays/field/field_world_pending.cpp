// Steps of the field's actors, effects, runtime, audio, map and interface, and the sound and movie
// calls, that are not built yet: each does nothing (or the least its callers need) and a field run
// names the missing parts once.
#include <cstring>

#include "core/pending.h"
#include "field/field_map.h"
#include "core/ps1_memory.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_leader_route.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_driver_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_item_creation.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_background.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/script/field_text_calls.h"
#include "overlays/field/ui/field_workspace.h"

namespace {
void missing(const char* what) { sov_native_not_built(what); }
}  // namespace

// Host-loop calls.
void field_skip_battle(void) {}
void field_load_vram_resource(int, RECT*, int) {}

// Actor records, animation slots and resources.
void field_cancel_animation_bindings(void) {}
void field_poll_leader_interaction(void) {}
void field_update_object_effects(std::int32_t) {}
void field_update_spawned_actor(FieldActor*) {}
void field_render_effects(FieldRenderHalf*) {}

// Effect positions, contacts, hit rules, action starts and shadows as the sprite frames call them.
void field_resolve_effect_position(FieldMotionRecord*, FieldObjectPart*, VECTOR*) {}
void field_swap_effect_position_source(FieldMotionRecord*, FieldObjectPart*) {}
void field_adopt_source_sprite(FieldMotionRecord*, FieldActor*, FieldActorSlot*) {}
void field_attach_owner_sprite(FieldMotionRecord*, FieldActor*, FieldActorSlot*) {}
std::uintptr_t field_adopt_sibling_sprite(FieldMotionRecord* record, std::int32_t) { return record->frame_data; }
// Effect paths and the slot's mesh texture and palette animations as the effect advance calls them.
std::int32_t field_init_path(FieldMotionRecord*, std::int32_t, std::int32_t, std::int32_t) { return 201; }
std::int32_t* field_update_path_position(std::uint8_t*, FieldMotionRecord* record, std::int32_t) { return &record->x; }
void field_animate_mesh_textures(FieldActorSlot*, FieldObjectPart*, std::int32_t) {}
void field_update_actor_palette_animation(FieldActorSlot*) {}
void field_command_history_clear(std::int32_t) {}
void* field_render_actor_ground_shadow(FieldMotionRecord*, void* cursor, OT_TYPE*, const DVECTOR*) { return cursor; }

// What actor control calls of contacts, action buttons, state updates, hits, targets, slots,
// ground effects, command history and the interface.
std::int32_t field_resolve_action_command(FieldActor*, std::int32_t) { return 0; }
void field_update_actor_run_button(FieldActor*, std::int32_t) {}
std::int32_t field_get_held_action_buttons(std::int32_t, std::int32_t, FieldActor*) { return 0; }
void field_update_actor_action(FieldActor* actor, std::int32_t) { actor->command = 0; }
void field_idle_actor_after_animation(FieldActor* actor) { actor->command = 0; }
void field_idle_actor_after_reload(FieldActor* actor) { actor->command = 0; }
void field_update_actor_jump(FieldActor* actor, std::int32_t, std::int32_t, std::int32_t) { actor->command = 0; }
void field_update_timed_walk(FieldActor*, std::int32_t, std::int32_t) {}
void field_start_defeat_bound_animation(FieldActor*) {}
void field_start_defeat_wait_animation(FieldActor*) {}
void field_update_instrument_command(FieldActor* actor) { actor->command = 0; }
void field_update_technique_command(FieldActor* actor, std::int32_t) { actor->command = 0; }
void field_restart_sequence_animation(FieldActor*) {}
void field_battle_set_watched_record(std::int32_t) {}
void field_get_up_without_healing(FieldObjectState*) {}
void field_start_object_ground_effect(FieldActor*, std::uint32_t) {}
void field_draw_object_ground_effect(FieldActor*, std::uint32_t) {}
std::int32_t field_command_history_record(std::int32_t, std::int32_t) { return 0; }
std::int32_t field_actor_text_pending(void) { return 0; }
void field_start_actor_text(std::int32_t, std::int32_t) {}
// The action update, effect anchors, hit links, player actions, interactions and item pick-up as the
// contacts call them.
std::uint32_t field_resolve_effect_extent(FieldActorSlot*, FieldObjectPart*) { return 0; }
void field_resolve_actor_part_anchor(FieldActorSlot*, FieldObjectPart*, VECTOR* out, std::int32_t) { *out = VECTOR{}; }
void field_pick_up_item_actor(std::int32_t) {}

// The battle entry's party reload.
void field_install_party_reload(std::int32_t, std::int32_t) {}
std::int32_t field_party_reload_pending(void) { return 0; }
void field_battle_end(void) {}
// The battle's monster records, the battle scan and the actors' animation as the battle records call them.
std::int32_t field_build_group_monster_records(std::int32_t) { return 0; }
void field_battle_scan_actor_objects(void) {}

// Hit reactions, battle rules and records as the key operations and motion
// scripts call them.
std::int32_t field_battle_resolve_action(FieldBattleAction*) { return 1; }
std::int32_t field_battle_roll_evasion(FieldBattleAction*) { return 0; }

// Panels and indicators.
void field_draw_actor_hud(FieldRenderHalf*) { missing("the field's effects and panels"); }
void field_command_history_reset(void) {}
void field_pair_indicators_reset(void) {}
const std::uint8_t* field_pair_indicators_get_list(void) {
    static const std::uint8_t k_empty[1] = {255};
    return k_empty;
}
void field_update_dialog_runtime(FieldRenderHalf*) {}
void field_update_return_to_title_prompt(FieldRenderHalf*) {}
void field_update_audio_timer(void) {}
void field_update_gover_load(void) {}

// Battles, cards and the runtime.
void field_capture_card_clock(void) {}
void field_reset_battle_entry(void) {}
void field_update_battle_entry(void) {}
void field_update_battle_end(void) {}

// Map and scene objects.
void field_update_scene_animations(void) {}

// Map animations and the in-scene movie as the scene build calls them.
// Until the count-table walk exists every keyframe lies in the head span.
FieldTweenSpan* field_find_count_table_span(FieldAnimDef* def, std::int32_t, std::uint8_t* range_start_out) {
    static FieldTweenSpan head;
    std::memcpy(&head, &def->head, sizeof head);
    if (range_start_out) *range_start_out = 0;
    return &head;
}
void field_apply_animation_tween(FieldAnimDef*, FieldAnim*, std::int32_t) {}
// Until the map animations exist the upload queue is the scene's list alone.
void field_queue_vram_upload(FieldImageReq* request) {
    FieldScene* scene = field_current_scene();
    if (scene == nullptr) return;
    request->next = scene->uploads;
    scene->uploads = request;
}
void field_blit_animation_frame(FieldAnimDef*, FieldAnim*, std::int32_t) {}

// Records and interface.
void field_rebuild_party_actions(std::int32_t) { missing("the field's records and interface"); }
void field_mark_entrance(void) {}
void field_reset_text_session(void) {}
void field_clear_actor_texts(void) {}
void field_process_input(FieldRenderHalf*) {}
std::int32_t field_update_ring_menu(FieldRenderHalf*) { return -1; }
void field_update_pair_indicators(FieldRenderHalf*) {}
void field_update_actor_texts(FieldRenderHalf*) {}
void field_update_modal(FieldRenderHalf*) {}
void field_modal_frame_stub(FieldRenderHalf*) {}
void field_update_timed_panel(FieldRenderHalf*) {}
void field_update_item_menu(FieldRenderHalf*) {}
void field_upload_golem_palettes(void) {}
void field_reset_item_menu(void) {}
void field_save_retry_snapshot(void) {}
void field_load_party_script_page(std::int32_t, std::int32_t) {}
void field_copy_golem_portrait_palette(std::uint8_t*, std::int32_t) {}

// What event scripts call of the field's actors, scene objects, battles, audio, records and menus,
void field_battle_start(std::int32_t) {}
void field_battle_suspend(void) {}
void field_queue_battle_entry_change(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void field_begin_gover_transition(std::int32_t, std::int32_t, std::int32_t) {}
void field_open_ring_menu(std::int32_t, std::int32_t, std::uint16_t, std::int32_t) {}
std::int32_t field_get_ring_result(void) { return 0; }
std::int32_t field_get_ring_cursor_entry(void) { return 0; }
void field_open_shop_mode_1(std::int32_t, ShopEntry*, FieldItemRecord*, std::int32_t) {}

// The field text windows.

// What the script commands call of the records, items, party, screens and actors.
void field_request_return_to_title(std::int32_t) {}
void field_start_timed_panel(std::int32_t) {}
void field_run_zukan(std::int32_t) {}
void field_run_menu_op(std::int32_t) { missing("the field's menus and screens"); }
void field_open_gosub_screen_sequence(const std::int32_t*) {}
void field_open_carda(std::int32_t) {}
void field_rename_stored_companion(std::int32_t) {}
void field_run_name_entry(const std::uint8_t*, std::uint8_t*, std::int32_t, std::int32_t, const std::uint8_t*) {}
void field_open_shop_mode_0(std::int32_t) {}
void field_init_monster_record(std::int32_t, FieldStatusRecord*, FieldObjectState*) {}
// The item scripts and the staging record's slot chain, levels and last pass as the item
// generation calls them: until they exist an item keeps what its tables and record gave it.
void field_run_item_script(std::int32_t) { missing("the field's item scripts"); }
void field_run_slot_scripts(void) {}
void field_apply_pending_levels(void) {}
void field_finish_staged_item(void) {}
void field_lower_staged_level(std::int32_t) {}
void field_raise_staged_level(std::int32_t) {}
std::int32_t field_can_pay_staged_cost(std::int32_t) { return 0; }
std::int32_t field_replace_slot_value(std::int32_t, std::int32_t, std::int32_t) { return 0; }
void field_battle_defeat_record(std::int32_t) {}

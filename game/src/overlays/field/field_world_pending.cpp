// Steps of the field's actors, effects, runtime, audio, map and interface, and the sound and movie
// calls, that are not built yet: each does nothing (or the least its callers need) and a field run
// names the missing parts once.
#include "core/pending.h"
#include "field/field_map.h"
#include "core/ps1_memory.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_battle_flow.h"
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
#include "overlays/field/ui/field_duel_panels.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_workspace.h"

namespace {
void missing(const char* what) { sov_native_not_built(what); }
}  // namespace

// Host-loop calls.
void field_load_vram_resource(int, RECT*, int) {}

// Actor records, animation slots and resources.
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
void field_animate_mesh_textures(FieldActorSlot*, FieldObjectPart*, std::int32_t) {}
void field_update_actor_palette_animation(FieldActorSlot*) {}
void* field_render_actor_ground_shadow(FieldMotionRecord*, void* cursor, OT_TYPE*, const DVECTOR*) { return cursor; }

// What actor control calls of battle records, ground effects and the interface.
void field_start_object_ground_effect(FieldActor*, std::uint32_t) {}
void field_draw_object_ground_effect(FieldActor*, std::uint32_t) {}
// Effect anchors, hit links and item pick-up as the contacts call them.
std::uint32_t field_resolve_effect_extent(FieldActorSlot*, FieldObjectPart*) { return 0; }
void field_resolve_actor_part_anchor(FieldActorSlot*, FieldObjectPart*, VECTOR* out, std::int32_t) { *out = VECTOR{}; }

// What a battle's start and end call of the animation slots, the results and the duel screens.
void field_show_battle_results(void) {}
void field_set_global_color_scale(std::int32_t, std::int32_t, std::int32_t) {}
void field_close_battle_results(void) {}

// Hit reactions, battle rules and records as the key operations and motion
// scripts call them.

// Panels and indicators.
std::uint8_t* field_emit_actor_portrait(std::uint8_t* sprite, OT_TYPE*, std::int32_t, const FieldVec2s*) { return sprite; }
void field_draw_actor_hud(FieldRenderHalf*) { missing("the field's effects and panels"); }
void field_update_dialog_runtime(FieldRenderHalf*) {}
void field_update_return_to_title_prompt(FieldRenderHalf*) {}
void field_update_audio_timer(void) {}
void field_update_gover_load(void) {}



// Records and interface.
void field_mark_entrance(void) {}
void field_save_retry_snapshot(void) {}

// What event scripts call of the field's actors, scene objects, battles, audio, records and menus,
void field_begin_gover_transition(std::int32_t, std::int32_t, std::int32_t) {}

// The field text windows.

// What the script commands call of the records, items, party, screens and actors.
void field_request_return_to_title(std::int32_t) {}
void field_run_menu_op(std::int32_t) { missing("the field's menus and screens"); }


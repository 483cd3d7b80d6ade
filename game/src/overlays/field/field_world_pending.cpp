// The duel panels, actor texts and timed panel that are not built yet: each does nothing (or the
// least its callers need).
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

// What actor control calls of the interface.
std::int32_t field_actor_text_pending(void) { return 0; }
void field_start_actor_text(std::int32_t, std::int32_t) {}

// What a battle's start and end call of the duel screens.
void field_begin_duel_intro(void) {}
void field_begin_duel_result(void) {}

// Records and interface.
void field_clear_actor_texts(void) {}
void field_update_actor_texts(FieldRenderHalf*) {}
void field_update_timed_panel(FieldRenderHalf*) {}

// What the script commands call of the records, items, party, screens and actors.
void field_start_timed_panel(std::int32_t) {}

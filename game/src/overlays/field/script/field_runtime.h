#pragma once
// The field runtime context: set-up from the scene's layout records, the per-frame update
// (transition, trigger regions, interaction end, event records), events, interactions, the talk
// window, the party's script control, leaving the scene and the text macros.
#include <cstdint>

#include "overlays/field/runtime/field_runtime_context.h"

struct FieldLayoutRecord;
struct FieldTextMacro;

constexpr int FIELD_RUNTIME_RECORDS = 16;
constexpr int FIELD_EVENT_RECORD_FIRST = 128;
constexpr int FIELD_EVENT_RECORD_DEFAULT = 129;
constexpr std::uint8_t FIELD_EVENT_NONE = 255;
constexpr std::uint16_t FIELD_SCRIPT_NONE = 0xffff;

// FieldActorRecord.flags
constexpr std::uint32_t FIELD_RECORD_TRIGGER_GROUP = 0xfu;
constexpr std::uint32_t FIELD_RECORD_SPAWNED = 1u << 29;
constexpr std::uint32_t FIELD_RECORD_SCRIPT_ONLY = 1u << 30;
constexpr std::uint32_t FIELD_RECORD_ACTIVE = 1u << 31;
// FieldRuntimeContext.state
constexpr std::uint32_t FIELD_STATE_ACTOR_COUNT = 0xffffu;
constexpr std::uint32_t FIELD_STATE_BATTLE_ACTIVE = 1u << 16;
constexpr int FIELD_STATE_PARTY_MODE_SHIFT = 17;
constexpr std::uint32_t FIELD_STATE_TALKING = 1u << 19;
// FieldRuntimeContext.transition
constexpr std::uint32_t FIELD_TRANSITION_FADE_STARTED = 1u << 29;
constexpr std::uint32_t FIELD_TRANSITION_REQUESTED = 1u << 30;
constexpr std::uint32_t FIELD_TRANSITION_FINISHED = 1u << 31;

/// The event records and scene words the layout loader installs; index 0 first sets the context up.
void field_install_actor_action(FieldLayoutRecord* layout, std::int32_t record_index);
void field_runtime_update(void);
void field_update_actor_record(std::int32_t id);
/// The event number, or -1 when the record refuses it.
std::int32_t field_queue_actor_event(std::int32_t owner_id, std::uint32_t event, std::int32_t argument);
std::int32_t field_run_actor_event(std::int32_t owner_id, std::int32_t event, std::int32_t argument);
/// -1 when started, 0 when refused.
std::int32_t field_start_interaction(std::int32_t actor_id, std::int32_t script);
void field_resolve_talk_window(std::uint32_t* actor_id, std::int32_t* plane, std::int32_t* portrait,
                               std::int32_t* selector);
void field_begin_party_script_control(std::int32_t mode);
void field_end_party_script_control(void);
void field_leave_scene(void);
const std::uint8_t* field_set_text_macro(std::int32_t slot, const std::uint8_t* text, std::uint32_t character_limit);
void field_reset_ring_selections(void);
void field_select_coordinate_labels(void);

/// Stops the record's event script (and, with `flags` bit 0, the actor); the record or null.
FieldActorRecord* field_stop_actor_script(std::int32_t actor_id, std::int32_t flags);
/// Party records 0-2, scene records by id, 128 and 129 the event records; null when none.
FieldActorRecord* field_find_actor_record(std::int32_t id);
/// The same, with event record 129 for anything that matches nothing.
FieldActorRecord* field_find_actor_record_or_default(std::int32_t id);

// The runtime context's bit fields and the party.
std::uint32_t& field_runtime_state(void);
/// 1 when party slot `k` (0-2) holds a character.
bool field_runtime_member_present(std::int32_t k);
std::uint32_t field_runtime_actor_count(void);
std::int32_t field_runtime_party_mode(void);
void field_runtime_set_party_mode(std::int32_t mode);
bool field_runtime_battle_active(void);
/// Queues event 13 with `argument` for every record in use.
void field_runtime_notify_records(std::int32_t argument);

extern std::int32_t g_field_interaction_active;
extern FieldTextMacro g_field_text_macros[16];
extern std::uint8_t g_field_talk_plane_masks[16];
extern std::uint8_t g_field_weekday_names[SOV_JP ? 68 : 76];
extern std::uint8_t g_field_element_level_by_land_level[8];
/// The leader's whole-unit x and z (a resident-image global of four halves).
extern std::uint16_t g_field_player_map_position[4];
extern std::int32_t g_field_party_has_guest;
extern std::uint8_t* g_field_coordinate_labels[3];

// The leader's interactions (talking to or picking up what stands one step ahead, and the contact
// interaction of an actor it touched) and the actor sequence table.
#include <algorithm>
#include <cstring>

#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/world/field_contacts.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

constexpr std::int32_t k_sequence_resource = 1501;
constexpr std::int16_t k_command_talk = 129;
constexpr std::int16_t k_command_contact = 149;
constexpr std::uint8_t k_contact_param = 10;
constexpr std::int32_t k_pickup_sound = 125;
constexpr std::uint16_t k_event_contact = 1;
constexpr std::uint16_t k_event_talk = 2;

// The leader turns to its rest pose: entries whose animations have no facing variants keep only
// the mirror bit, others their view modulo the five rest views.
void rest_pose(FieldActor* leader) {
    const bool single_view = (g_field_resource_entries[leader->resource_index].flags & 1) != 0;
    leader->animation = static_cast<std::uint8_t>(single_view ? leader->animation & 0x80
                                                              : (leader->animation & 0x80) | ((leader->animation & 0x7F) % 5));
    leader->animation_frame = 0;
    leader->animation_active = 1;
    field_restart_actor_animation(leader);
}

void start_with(std::int32_t index) {
    const FieldObjectState& state = g_field_object_states[index];
    field_start_interaction(state.key, state.scripts[0]);
}

}  // namespace

void field_probe_actor_interaction(FieldActor* leader) {
    if (leader->command != 0) return;
    const std::int32_t angle = leader->direction * 16;
    const std::int32_t probe[3] = {leader->x + rcos(angle), leader->y, leader->z - rsin(angle)};
    const std::int32_t found = field_find_actor_overlap(leader, probe, 1);
    if (found == 0) return;
    const std::int32_t index = found & 0xFF;
    if (g_field_object_states[index].interaction_kind != 0) {
        field_play_sound(k_pickup_sound, 128);
        field_pick_up_item_actor(index);
    } else if (g_field_object_states[index].enabled_events & k_event_talk) {
        start_with(index);
        leader->command = k_command_talk;
        leader->animation_state = 1;
        rest_pose(leader);
    }
}

void field_start_actor_contact_interaction(FieldActor* leader, std::int32_t touched) {
    if (leader != &g_field_actors[0] || leader->command != 0 || touched < 0 || touched >= field_actor_count) return;
    if ((g_field_object_states[touched].enabled_events & k_event_contact) == 0) return;
    start_with(touched);
    leader->command = k_command_contact;
    leader->command_param = k_contact_param;
    rest_pose(leader);
}

// The table starts at the file's second byte; a short file leaves the rest of the table zero.
void field_load_actor_sequence_data(void) {
    const std::int32_t size = cdrom_queue_read(k_sequence_resource, g_field_cd_buffer);
    cdrom_wait_queue_empty();
    const std::int32_t available = std::clamp(size - 1, 0, field_actor_sequence_bytes);
    std::memset(g_field_actor_sequence_data, 0, sizeof g_field_actor_sequence_data);
    std::memcpy(g_field_actor_sequence_data, g_field_cd_buffer + 1, static_cast<std::size_t>(available));
}

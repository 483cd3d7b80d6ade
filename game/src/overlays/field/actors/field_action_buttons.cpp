// The input side of actions: the action buttons a player holds, the action command the input
// history resolves to, the run button and the leader's talk button.
#include <cstdint>

#include "common/pad_repeat.h"
#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_action_maps.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_command_history.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/world/field_contacts.h"

namespace {

constexpr std::int32_t k_double_jump = 61;
constexpr std::int32_t k_refused_sound = 120;
constexpr std::int32_t k_centre_pan = 128;
constexpr std::int32_t k_last_action = 10;
constexpr std::int32_t k_last_unlimited_action = 3;
// Raw pad bits of the run buttons: L1 and the face button that doesn't confirm (Circle, or Cross on
// the Japanese disc).
constexpr std::uint16_t k_run_buttons = (1u << 10) | (SOV_JP ? 1u << 14 : 1u << 13);
// Buffered input bits that ask the leader to talk.
constexpr std::uint32_t k_talk_buttons = (1u << 5) | (1u << 9);

const ControllerSample* pad_with_device(std::int32_t player) {
    if (player != 0 && player != 1) return nullptr;
    const ControllerSample* sample = &sov_input_ports()[player].published_sample;
    return sample->device_type <= 253 ? sample : nullptr;
}

}  // namespace

std::int32_t field_action_button_byte(std::uint16_t held) { return pad_game_byte(static_cast<std::uint8_t>(held >> 8)); }

std::int32_t field_get_held_action_buttons(std::int32_t player, std::int32_t action, FieldActor* actor) {
    if (actor->object_index > 2 || (actor->control & field_control_mode_mask) != field_control_input) return 0;
    const ControllerSample* sample = pad_with_device(player);
    // Actions 8 and above have no binding code: nothing holds them.
    if (!sample || action < 0 || action >= 8 || !g_saved_game_ctx) return 0;
    const std::uint8_t code = g_field_action_binding_codes[action];
    const std::uint8_t* bindings = g_saved_game_ctx->characters[player].button_actions;
    std::int32_t mask = 0;
    for (std::int32_t j = 0; j < 8; ++j)
        if (bindings[j] == code) mask |= g_field_binding_buttons[j];
    return field_action_button_byte(sample->held_buttons) & mask;
}

std::int32_t field_resolve_action_command(FieldActor* actor, std::int32_t player) {
    if (player != 0 && player != 1) return 0;
    FieldObjectState& state = g_field_object_states[field_actor_index(actor)];
    const std::int32_t facing = (actor->animation & field_animation_mirror) ? 0 : 1;
    const std::int32_t action = field_command_history_match(player, facing, 0);
    if (action != 255) {
        g_field_action_context = (g_field_action_context & ~0xFF) | action;
    } else if ((actor->animation & 0x7F) != k_double_jump) {
        actor->variant = 0;
        state.flags &= ~field_flag_chaining;
        state.retry_count = 0;
    }
    if (action == 2 || action == 3 || !(state.flags & field_flag_action_refused)) {
        if (action > k_last_action || (action > k_last_unlimited_action && g_field_actions_limited)) return 0;
        const FieldActionCommandMap& map = g_field_action_command_maps[player];
        return map.disabled[action] == 0 ? map.commands[action] : 0;
    }
    if (action != 255) field_play_sound(k_refused_sound, k_centre_pan);
    return 0;
}

void field_update_actor_run_button(FieldActor* actor, std::int32_t player) {
    if (field_actor_has_action_set(*actor)) return;
    const ControllerSample* sample = pad_with_device(player);
    const bool held = sample && (sample->held_buttons & k_run_buttons) != 0;
    const std::uint8_t wanted = (sov_native_switch(SOV_SWITCH_ALWAYS_RUN) ? !held : held) ? 1 : 0;
    if (actor->running == wanted) return;
    actor->running = wanted;
    // The walk or run animation is chosen again on the next move.
    actor->animation_active = 0;
}

void field_poll_leader_interaction(void) {
    // The Japanese disc lets the leader talk even while a command or a dialog screen is under way.
    const bool busy = !SOV_JP && (g_field_active_group != 0 || g_field_actors[0].command != 0 ||
                                  g_field_dialog_screen_mode != 0);
    if (busy || g_field_interaction_active != 0 || !(g_field_buffered_input & k_talk_buttons)) return;
    if (field_text_get_status(0) == -1 && field_text_get_status(1) == -1 && g_field_active_group == 0)
        field_probe_actor_interaction(&g_field_actors[0]);
}

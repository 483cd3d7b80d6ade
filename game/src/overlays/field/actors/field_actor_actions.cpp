// The start of an actor's action: the pad's action prepared, charged and released on its targets,
// plain, instrument and sequence actions, combined abilities and the action animation requests.
#include <algorithm>

#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_targets.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace {

// Takes an actor's action from its command word to its animation in two stages. The prepare stage
// strips the action number from the word, refuses what cannot run and starts the effects or
// streams; the start stage, run each frame while the command stays ACTION, collects targets,
// charges, and passes on to an instrument, sequence or plain animation. Preparing must come first,
// because it stores the action number by which the start stage picks its slot. The two share the
// object's contact word, which packs the animation slot, the target count and the pending bit.
constexpr std::uint16_t k_instrument = 1u << 10;
constexpr std::uint16_t k_sequence = 0x8000;
constexpr std::uint16_t k_effect_none = 65535;
constexpr std::uint32_t k_displacing = 1u << 14;
constexpr std::uint32_t k_show_technique_gauge = 1;
constexpr int k_fallback_slot = 11;
constexpr int k_bow = 10;
constexpr std::int32_t k_refused_sound = 120;
constexpr std::int32_t k_centre_pan = 128;

std::int32_t object_of(const FieldActor& a) { return a.object_index % field_actor_count; }
FieldObjectState& state_of(const FieldActor& a) { return g_field_object_states[object_of(a)]; }
// Objects 0 and 1 have a binding each; all from 2 up share the third, so its owner must be
// compared before it is used.
FieldActorBinding& binding_of(std::int32_t object) { return g_field_actor_bindings[std::min(object, 2)]; }
std::int32_t weapon_of(std::int32_t object) { return object <= 2 ? g_field_player_records[object].head >> 8 : 0; }

FieldActionSlot* action_row(const FieldActor& a) {
    // A resource index beyond the table falls back to row 0.
    return g_field_resource_actions[a.resource_index < field_action_row_count ? a.resource_index : 0];
}

FieldActionSlot& action_slot(const FieldActor& a, const FieldObjectState& s) {
    const bool player = object_of(a) <= 2;
    // Objects 0 to 2 are capped at slot 11, the others at the last slot of the row.
    const int slot = player ? std::min<int>(s.action, k_fallback_slot) : std::min<int>(s.action, field_action_row_slots - 1);
    return action_row(a)[slot];
}

bool has_effect_animation(std::uint16_t animation) { return animation != 0 && animation != k_effect_none; }

void set_animation_actor(FieldObjectState& s, std::uint32_t slot) {
    // Bits 8 to 15 of contact hold the animation slot; a slot of -1 is stored as 255.
    s.contact = (s.contact & ~0xFF00u) | ((slot & 0xFF) << 8);
}

void start_effect_animation(std::int32_t object, FieldObjectState& s, std::uint16_t animation) {
    const std::int32_t slot = field_find_free_actor_slot(object, 0);
    field_start_builtin_animation(object, slot, animation);
    set_animation_actor(s, static_cast<std::uint32_t>(slot));
}

void release_binding(std::int32_t object) {
    const FieldActorBinding& b = binding_of(object);
    // The slot is switched off only if this object owns the binding, since a shared one may be
    // serving another object.
    if (b.owner == object && b.slot >= 0 && b.slot < 80) g_field_actor_slots[b.slot].active = 0;
    field_release_actor_binding(object);
}

void end_with_refusal(FieldActor& a) {
    field_play_sound(k_refused_sound, k_centre_pan);
    a.command = 0;
}

// The count sits in bits 24 to 31 of contact; the lower 24 bits are kept.
void set_target_count(FieldObjectState& s, std::uint32_t count) { s.contact = (s.contact & 0x00FFFFFFu) | (count << 24); }

// Charged release on the collected targets; false when the animation could not start.
bool release_on_targets(FieldActor& a, FieldObjectState& s, const FieldActionSlot& slot, std::int32_t* targets,
                        std::int32_t count) {
    const std::int32_t object = object_of(a);
    count = field_filter_action_targets(count, targets);
    const FieldActorBinding& b = binding_of(object);
    if (b.slot >= 0 && b.slot < 80) {
        std::uint32_t& status = g_field_actor_slots[b.slot].status;
        // The low four flag bits go into status bits 1 to 4: flags 0x0A puts 0x14 there.
        status = (status & ~0x1Eu) | ((slot.flags & 0xFu) << 1);
    }
    // Without bit 11 in its parameter the action plays with no target list, and no object is
    // marked as targeted.
    if (!(slot.parameter & 0x800)) return field_start_action_animation(object, 0, nullptr, slot.parameter) != 0;
    // An action that needs targets but has none left gives up its binding and records slot 255. It
    // still returns true, so the actor finishes the motion.
    if (count == 0) {
        release_binding(object);
        set_animation_actor(s, 255);
        return true;
    }
    const std::int32_t n = std::min(count, 9);
    if (!field_start_action_animation(object, n, targets, slot.parameter)) return false;
    // The count is read after the start call, and new targets are appended behind those already
    // listed, up to the size of the list.
    std::uint32_t kept = s.contact >> 24;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t t = targets[k] & 0xFF;
        if (t >= field_actor_count) continue;
        g_field_object_states[t].contact |= field_contact_targeted;
        if (kept < sizeof s.targets) s.targets[kept++] = static_cast<std::uint8_t>(t);
    }
    set_target_count(s, kept);
    return true;
}

// Targets, charge and release: true when the action goes on to its animation this frame.
bool charge_or_release(FieldActor& a, FieldObjectState& s, const FieldActionSlot& slot) {
    const std::int32_t object = object_of(a);
    const std::uint32_t filter = slot.flags & 0xFF;
    std::int32_t targets[12];
    std::int32_t count = field_collect_action_targets(object, &slot, (slot.flags >> 8) & 3, s.movement & 0x3FF, targets);
    // The clamp matches the size of the array, which the filter later walks by this count.
    count = std::clamp(count, 0, 12);
    bool charging = false;
    // While actions are limited nothing charges, so the code goes straight to the release below.
    if (!g_field_actions_limited) {
        // Players charge for as long as the button is held; other objects, and actions from 12 up,
        // charge until the counter passes 254.
        if (object <= 2 && s.action < 12) charging = field_get_held_action_buttons(object, s.action, &a) != 0;
        else charging = s.action_charge <= 254;
    }
    if (charging) {
        s.contact |= field_contact_action_pending;
        field_draw_object_ground_effect(&a, filter);
        // Animation 14 is started again each time it runs out, which loops it through the charge.
        if ((slot.flags & k_instrument) && a.animation_state == 0)
            field_start_action_animation_number(&a, static_cast<std::uint8_t>(14 | (a.animation & field_animation_mirror)));
        // A full charge from 65 on shows its effect and names the action once.
        if (s.action_charge >= 65 && !(s.movement & field_movement_charged) && has_effect_animation(slot.animation)) {
            // This bit does two jobs: it stops the effect from starting again on the next frame,
            // and it tells the release below that the charge was reached.
            s.movement |= field_movement_charged;
            start_effect_animation(object, s, slot.animation);
            // Action numbers count from 4 here: object 1 with action 6 gives 0x80010002.
            const std::uint32_t text = (static_cast<std::uint32_t>(object) << 16) | (s.action + 0x7FFFFFFCu) | 0x80000000u;
            field_start_actor_text(object, static_cast<std::int32_t>(text));
        }
        return false;
    }
    if (g_field_actions_limited) s.contact &= ~field_contact_action_pending;
    // Let go too early, the action is called off: the binding is freed and animation 15 lowers the
    // instrument, after which INSTRUMENT_END puts it away.
    if (!(s.movement & field_movement_charged)) {
        release_binding(object);
        field_start_action_animation_number(&a, static_cast<std::uint8_t>(15 | (a.animation & field_animation_mirror)));
        a.command = FIELD_ACTOR_COMMAND_INSTRUMENT_END;
        return false;
    }
    if (!release_on_targets(a, s, slot, targets, count)) {
        // The pending bit goes back on and the command is not touched here, so the release is
        // tried again next frame.
        s.contact |= field_contact_action_pending;
        return false;
    }
    return true;
}

void start_sequence_action(FieldActor& a, FieldObjectState& s, const FieldActionSlot& slot) {
    const std::int32_t object = object_of(a);
    const std::int32_t weapon = weapon_of(object);
    // The top bit only marks a sequence; the low 15 bits are its number.
    const std::int32_t number = slot.command & 0x7FFF;
    // The gauge is spent here, not when the action is prepared.
    s.technique_gauge = 0;
    s.sequence_position = 0;
    s.action_parameter = slot.animation;
    // Each weapon has 24 sequences. Command 0x8002 with weapon 3 gives 0x808A + 72 = 0x80D2, whose
    // low byte is 210, the number the prepare stage streamed: 2 + 72 + 136.
    s.sequence_id = static_cast<std::uint16_t>((slot.command + 136) | 0x8000) + 24 * weapon;
    s.movement &= ~field_movement_sequence;
    if (object <= 2) field_start_actor_text(object, number + 24 * weapon);
    s.sequence = static_cast<std::uint16_t>(number);
    field_execute_actor_sequence(&a, number);
    a.command = FIELD_ACTOR_COMMAND_TECHNIQUE;
    field_start_actor_animation_number(&a, a.animation);
    a.control |= field_control_play_once;
}

}  // namespace

void field_start_actor_action(FieldActor* actor) {
    FieldActor& a = *actor;
    FieldObjectState& s = state_of(a);
    const std::int32_t object = object_of(a);
    // Runs on every charging frame too, so targets of an earlier frame or action are never carried
    // over.
    set_target_count(s, 0);
    if (object <= 2) g_field_player_records[object].combo_timer = 0;
    // A copy, so later steps keep reading the same values even if the row changes during the
    // calls.
    const FieldActionSlot slot = action_slot(a, s);
    // A low flag byte of 255 means no charge. Otherwise a false result ends the frame here, with
    // the action still charging, called off or waiting to retry.
    if ((slot.flags & 0xFF) != 255 && !charge_or_release(a, s, slot)) return;
    // Tested before the sequence bit, so a slot with both is treated as an instrument.
    if (slot.flags & k_instrument) {
        a.command = FIELD_ACTOR_COMMAND_INSTRUMENT;
        field_start_action_animation_number(&a, static_cast<std::uint8_t>(15 | (a.animation & field_animation_mirror)));
        a.control |= field_control_play_once;
        return;
    }
    if (slot.command & k_sequence) {
        start_sequence_action(a, s, slot);
        return;
    }
    // Only actions 0 and 1 open the combo window; for any other action it stays at the 0 set
    // above.
    if (object <= 2 && s.action <= 1) g_field_player_records[object].combo_timer = 10;
    field_apply_action_animation(actor, &s, &slot);
}

std::int64_t field_apply_action_animation(FieldActor* actor, FieldObjectState* state, const FieldActionSlot* action) {
    FieldActor& a = *actor;
    const std::int32_t object = object_of(a);
    state->action_parameter = action->parameter;
    const std::uint8_t command = static_cast<std::uint8_t>(action->command & 0x7F);
    // Lunge, retreat, defensive lunge and slide displace the actor.
    if (command == 47 || command == 48 || command == 68 || command == 69) state->flags |= k_displacing;
    std::int32_t number = command;
    // The variant shifts command 31 to a neighbouring animation: variant 2 plays 33. Objects 0 and
    // 1 with a bow keep 31.
    if (command == 31 && a.variant != 0 && !(object <= 1 && weapon_of(object) == k_bow)) number = 31 + a.variant;
    field_start_action_animation_number(actor, static_cast<std::uint8_t>((number & 0x7F) | (a.animation & field_animation_mirror)));
    a.command = FIELD_ACTOR_COMMAND_RECOVER;
    // Jump, defend, somersault and double jump play once; cheer fills the gauge; taunt draws fire.
    if (number == 8 || number == 10 || number == 57 || number == 61) a.control |= field_control_play_once;
    // Adds 32 and stops at 255, so 240 becomes 255, the full gauge a sequence action asks for.
    if (number == 51) state->technique_gauge = static_cast<std::uint16_t>(std::min(state->technique_gauge + 32, 255));
    if (number == 65) field_battle_set_watched_record(state->key);
    // The number is checked against the table's size before it is used as an index; an entry of
    // 255 means no sound.
    if (object <= 1 && number < static_cast<std::int32_t>(sizeof g_field_action_sound_ids)) {
        const std::uint8_t sound = g_field_action_sound_ids[number];
        if (sound != 255) field_play_sound(sound, k_centre_pan);
    }
    return 0;
}

void field_prepare_actor_action(FieldActor* actor) {
    FieldActor& a = *actor;
    // Only the low byte is compared, because the high byte still carries the action number.
    if ((a.command & 0xFF) != FIELD_ACTOR_COMMAND_ACTION) return;
    FieldObjectState& s = state_of(a);
    const std::int32_t object = object_of(a);
    s.contact &= ~field_contact_damage_scale;
    if (!field_actor_has_action_set(a)) {
        a.command = 0;
        return;
    }
    // The number must be read before the next line drops it: 0x385 gives action 3. Left in place,
    // the high byte would make the command machine reject the word as out of range.
    const std::uint8_t chosen = static_cast<std::uint8_t>((a.command >> 8) & 0xFF);
    a.command = FIELD_ACTOR_COMMAND_ACTION;
    FieldActionSlot* row = action_row(a);
    const FieldActionSlot& slot = row[std::min<int>(chosen, field_action_row_slots - 1)];
    // Slot 11 redirects to the action its command names but is itself the slot used.
    s.action = chosen == k_fallback_slot ? static_cast<std::uint8_t>(slot.command & 0xFF) : chosen;
    const bool instrument = (slot.flags & k_instrument) != 0;
    const bool sequence = (slot.command & k_sequence) != 0;
    if (instrument) {
        // An instrument needs three free animation slots, no running tracks and variant 0. If one
        // is lacking the command is dropped without the refusal sound.
        if (field_object_has_active_actor_tracks(object) || field_count_free_actor_slots(object) < 3 || a.variant != 0) {
            a.command = 0;
            return;
        }
    } else if (slot.command == 0 && slot.animation == 0) {
        end_with_refusal(a);
        return;
    }
    s.contact &= ~field_contact_linked;
    if (!sequence) {
        // Bit 15 of the parameter asks for a streamed animation, numbered by the low ten bits. If
        // it cannot start, the action is cancelled before anything is drawn.
        if ((slot.parameter & 0x8000) && !field_start_streamed_animation(object, slot.parameter & 0x3FF)) {
            a.command = 0;
            return;
        }
    } else {
        // A sequence also waits for the scroll to settle, and like an instrument it needs at least
        // three free slots.
        if (field_object_has_active_actor_tracks(object) || g_field_scroll_ease_timer != 0 ||
            field_count_free_actor_slots(object) <= 2) {
            a.command = 0;
            return;
        }
        // Only a full gauge of 255 will do; anything less plays the refusal sound.
        if (s.technique_gauge != 255) {
            end_with_refusal(a);
            return;
        }
        if (!field_start_streamed_animation(object, (slot.command & 0x7FFF) + 24 * weapon_of(object) + 136)) {
            a.command = 0;
            return;
        }
        // Set only after the stream has started, so that none of the refusals above leaves the
        // actor invulnerable.
        s.movement |= field_movement_invulnerable;
    }
    if (instrument) {
        s.hud &= ~k_show_technique_gauge;
        s.contact |= field_contact_action_pending;
        field_start_action_animation_number(actor, static_cast<std::uint8_t>(16 | (a.animation & field_animation_mirror)));
        if (slot.animation != 0) s.action_parameter = slot.animation;
        // Clears the mark of an earlier charge; otherwise an early release would count as fully
        // charged.
        s.movement &= ~field_movement_charged;
    } else if (!sequence && has_effect_animation(slot.animation)) {
        start_effect_animation(object, s, slot.animation);
    }
    field_start_object_ground_effect(actor, slot.flags & 0xFF);
}

std::int32_t field_start_action_animation(std::int32_t object_index, std::int32_t target_count, const std::int32_t* targets,
                                          std::int32_t request) {
    // Bit 15 sends the request to the bound animation; other requests take a free slot here.
    if (request & 0x8000) return field_start_bound_action_animation(object_index, target_count, targets, request);
    const std::int32_t slot = field_find_free_actor_slot(object_index, 0);
    if (slot >= 0 && field_start_builtin_animation(object_index, slot, request & 0x3FF))
        field_start_actor_animation(slot, target_count, targets);
    // The slot is recorded even if nothing was started, and the result is 1 all the same, so
    // callers cannot detect a failure on this path.
    set_animation_actor(g_field_object_states[object_index % field_actor_count], static_cast<std::uint32_t>(slot));
    return 1;
}

std::int32_t field_filter_action_targets(std::int32_t count, std::int32_t* indices) {
    std::int32_t kept = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t t = indices[k];
        // The group is checked by list position, not by object, as the console does.
        if (t >= 0 && t < field_actor_count && field_actor_may_be_targeted(t, k >= 3)) indices[kept++] = t;
    }
    return kept;
}

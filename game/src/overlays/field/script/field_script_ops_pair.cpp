// Pair-family (0x40-0x5f) and extended-family (0x80-0x8f) opcodes: the interpreter has decoded
// their operands and moved the program counter past them.
#include "core/game_diagnostic.h"
#include "field/quick_rooms.h"
#include "main/audio/sound_calls.h"
#include "main/main_globals.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_ops.h"

namespace {

// One-byte operands can't hold -1, so scripts write 255 for "none".
std::int32_t none_or(std::int32_t value) { return value == 255 ? -1 : value; }

void set_result(std::int32_t value) { field_set_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, value); }

// A fade of zero frames is turned into the shortest one, a single frame.
std::int32_t fade_frames(std::int32_t frames) { return frames == 0 ? 1 : frames; }

std::int32_t song_volume(std::int32_t volume) {
    // The unsigned comparison catches negative volumes too: 64 stays 64, while 200 and -1 both
    // become 127.
    return static_cast<std::uint32_t>(volume) > 127 ? 127 : volume;
}

void activate_joined(std::int32_t actor, std::int32_t variant) {
    // The third argument is 1 here and in field_script_op_48, but 0 for the guest in
    // field_script_op_47.
    field_activate_actor_resource_slot(field_script_or_owner(actor), variant, 1);
    field_set_script_var(field_script_owner(), 0x2f00, variant);
}

/// Pending audio choice of a scene change: 255 keeps nothing (-1), 254 asks for the fixed one (-2).
std::int32_t audio_choice(std::uint32_t value, std::int32_t current, std::int32_t on_current) {
    if (value == 255) return -1;
    if (value == 254) return -2;
    // A choice equal to `current` is replaced by the caller's `on_current`. With current 7 and
    // on_current -2, value 7 gives -2 and value 3 gives 3.
    return static_cast<std::int32_t>(value) == current ? on_current : static_cast<std::int32_t>(value);
}

}  // namespace

void field_script_set_variable(std::int32_t a, std::int32_t b) {
    // `a` is a variable reference, not a number to store; the variable belongs to the running
    // context's owner.
    field_set_script_var(field_script_owner(), static_cast<std::uint32_t>(a), b);
}

void field_script_op_41(std::int32_t a, std::int32_t b) { field_control_animation(0, a, b, 1); }
void field_script_op_42(std::int32_t a, std::int32_t b) { field_find_or_load_resource_entry(a, b); }

void field_script_op_43(std::int32_t a, std::int32_t b) {
    // For other values of `a` the flag keeps its earlier state, so a branch that follows acts on
    // the previous test.
    if (a == 0) field_script_set_flag(field_is_actor_near_stored_position(field_script_or_owner(b), 4352, 4352) != 0);
}

void field_script_op_45(std::int32_t a, std::int32_t b) { field_set_actor_animation(field_script_or_owner(a), b); }

void field_script_op_46(std::int32_t a, std::int32_t b) {
    field_script_set_flag(field_test_actor_depth_overlap(field_script_or_owner(a), field_script_or_owner(b)) != 0);
}

// The guest joins before the resource slot is activated. During an interaction, actor 1 also gets
// control mode 2 and the party mode is set, and `b` is left in variable 0x2f08 for the script.
void field_script_op_47(std::int32_t a, std::int32_t b) {
    field_join_guest(b);
    field_activate_actor_resource_slot(field_script_or_owner(a), b, 0);
    if (g_field_interaction_active != 0) {
        field_set_actor_control_mode(1, 2);
        field_runtime_set_party_mode(1);
    }
    field_set_script_var(field_script_owner(), 0x2f08, b);
}

void field_script_op_48(std::int32_t a, std::int32_t b) {
    const std::int32_t variant = b == 1 ? field_rejoin_companion() : field_join_companion();
    // Variant 255 activates no slot, yet it is still written to 0x2f00, so the script can tell
    // this case from a join.
    if (variant != 255) field_activate_actor_resource_slot(field_script_or_owner(a), variant, 1);
    field_set_script_var(field_script_owner(), 0x2f00, variant);
}

// The join is evaluated as an argument, so it is complete before the slot is activated with the
// variant it returned.
void field_script_op_49(std::int32_t a, std::int32_t b) { activate_joined(a, field_join_golem(b)); }

void field_script_start_actor_script(std::int32_t a, std::int32_t b) {
    const std::int32_t actor = field_script_or_owner(a);
    // During a battle, actors 0 to 2 run a script from their private set; others, and these three
    // outside battle, use the common lookup. `b` is cut to 16 bits for the private lookup only.
    if (field_runtime_battle_active() && actor >= 0 && actor <= 2) {
        field_start_actor_private_script(actor, field_get_party_private_script(actor, static_cast<std::uint16_t>(b)));
    } else {
        field_start_actor_script(actor, b);
    }
    // The pc is already behind this opcode, so the yield does not start the script a second time.
    field_script_yield();
}

// 255 becomes -1 in the second argument, as none_or does; field_script_op_4c is the same call with
// visibility 0.
void field_script_op_4b(std::int32_t a, std::int32_t b) { field_set_object_visible(a, b == 255 ? -1 : b, 1); }
void field_script_op_4c(std::int32_t a, std::int32_t b) { field_set_object_visible(a, b == 255 ? -1 : b, 0); }

void field_script_op_4d(std::int32_t a, std::int32_t b) {
    const std::int32_t actor = field_script_or_owner(a);
    Vec3i position{};
    field_get_actor_position(actor, &position);
    // Positions are read at 256 per unit and set in whole units, so x and z are scaled down while
    // the height is replaced by -b. The division rounds toward zero, dropping any fraction: 700
    // becomes 2 and -300 becomes -1.
    field_set_actor_position(actor, position.x / 256, -b, position.z / 256);
}

void field_script_start_animation(std::int32_t a, std::int32_t b) {
    const std::int32_t actor = field_script_or_owner(a);
    // Bit 15 selects the source: 0x8012 loads bound animation 0x12, while 0x0012 spawns shared
    // animation 0x12.
    if (b & 0x8000) field_load_bound_animation(actor, b & 0x7fff);
    else field_spawn_shared_animation_actor(actor, b);
}

void field_script_op_4f(std::int32_t a, std::int32_t b) { field_script_open_shop(a, b, true); }

void field_script_op_50(std::int32_t a, std::int32_t b) {
    const std::int32_t actor = field_script_or_owner(a);
    // The spawned and active bits are cleared before the actor is retired. An actor without a
    // record is still retired.
    if (FieldActorRecord* record = field_find_actor_record(actor))
        record->flags &= ~(FIELD_RECORD_SPAWNED | FIELD_RECORD_ACTIVE);
    field_retire_actor(actor, b);
}

void field_script_op_51(std::int32_t a, std::int32_t b) {
    // The answer goes to the result variable, whereas field_script_op_46 puts its answer in the
    // flag.
    set_result(field_actor_faces_actor(field_script_or_owner(a), field_script_or_owner(b)));
}

void field_script_op_52(std::int32_t a, std::int32_t b) { field_script_set_variable(a, b); }
// The operands are volume then frames, the reverse of the call's order. field_script_op_55 differs
// only in its first argument, 0 instead of 1.
void field_script_op_53(std::int32_t a, std::int32_t b) { field_fade_song(1, fade_frames(b), song_volume(a)); }
void field_script_op_54(std::int32_t a, std::int32_t b) { field_play_song_section(a, b); }
void field_script_op_55(std::int32_t a, std::int32_t b) { field_fade_song(0, fade_frames(b), song_volume(a)); }

void field_script_op_56(std::int32_t a, std::int32_t b) {
    if (g_field_game_state == nullptr || a < 0 || a >= FIELD_LAND_RECORD_COUNT) return;
    // Only two bits are stored, so 6 is kept as 2. The range check above protects the array index.
    g_field_game_state->lands[a].flags.entry_slot = static_cast<std::uint8_t>(b & 3);
}

void field_script_op_57(std::int32_t a, std::int32_t b) {
    const std::int32_t actor = field_script_or_owner(a);
    Vec3i position{};
    field_get_actor_position(actor, &position);
    const std::int32_t group =
        g_field_runtime != nullptr ? static_cast<std::int32_t>(static_cast<std::uint32_t>(g_field_runtime->state) >> 24) : 0;
    field_reset_actor_at(actor, b, group, position.x / 256, position.y / 256, position.z / 256);
}

void field_script_play_sound(std::int32_t a, std::int32_t b) { field_play_sound(a, b); }

void field_script_op_59(std::int32_t a, std::int32_t) {
    if (g_field_game_state != nullptr)
        field_set_script_var(0, static_cast<std::uint32_t>(a), static_cast<std::int32_t>(g_field_game_state->money));
}

void field_script_op_5a(std::int32_t a, std::int32_t b) {
    const std::int32_t actor = field_script_or_owner(b);
    // The variable belongs to the actor that was asked about, so the state is stored under that
    // owner and not under the running one.
    field_set_script_var(actor, static_cast<std::uint32_t>(a), field_get_actor_binding_state(actor));
}

// Does nothing, but keeps the script aligned, since the interpreter has already stepped over its
// operands. The same holds for the other empty handlers here.
void field_script_op_5b(std::int32_t, std::int32_t) {}
void field_script_op_5c(std::int32_t, std::int32_t) {}
void field_script_op_5d(std::int32_t, std::int32_t) {}
void field_script_op_5e(std::int32_t, std::int32_t) {}
void field_script_op_5f(std::int32_t, std::int32_t) {}

// Extended family.

void field_script_op_80(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    record_game_diagnostic(a, b, c, d);
}

void field_script_op_81(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    // Bit 7 of `a` is a switch and the other bits a value: 0x85 passes 0x80 and 5. The switch
    // arrives as 0 or 0x80, not as 0 or 1.
    field_set_all_actor_render_state(b, c, d, a & 0x80, a & ~0x80);
}

void field_script_op_82(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    // Operand 0x83 means actor 3 with a final argument of 1. There is no 255 substitution here,
    // because bit 7 is part of the encoding.
    const std::int32_t actor = a & ~0x80;
    field_clear_actor_record_script_only(actor);
    field_reload_actor(actor, b, c, d, 0, -1, -1, -1, 0, (a >> 7) & 1);
}

void field_script_op_83(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void field_script_op_84(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    field_queue_battle_entry_change(field_script_or_owner(a), none_or(b), none_or(c), none_or(d));
}

void field_script_op_85(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    if (FieldRuntimeContext* runtime = g_field_runtime) {
        auto transition = static_cast<std::uint32_t>(runtime->transition);
        // Clears the low 29 bits so that fields of an earlier request can't mix with the new ones;
        // the top three bits are kept.
        transition &= ~0x1fffffffu;
        // Packs `a` into bits 0 to 15, `b` into 16 to 23 and `d` into 24 to 28. With a = 0x12, b =
        // 3 and d = 5 the fields add up to 0x05030012, next to the request bit and the kept bits.
        transition |= FIELD_TRANSITION_REQUESTED | (static_cast<std::uint32_t>(a) & 0xffff) |
                      ((static_cast<std::uint32_t>(b) & 0xff) << 16) | ((static_cast<std::uint32_t>(d) & 0x1f) << 24);
        runtime->transition = static_cast<std::int32_t>(transition);
        // `c` carries three one-byte choices: sound bank in bits 0 to 7, music in 8 to 15 and a
        // third in 16 to 23.
        const auto audio = static_cast<std::uint32_t>(c);
        const std::uint32_t bank = audio & 0xff;
        if (bank == 255) {
            // For 255 the current bank id is reset as well, which audio_choice alone would not do.
            g_field_sound_bank_id = -1;
            runtime->scene_argument1 = -1;
        } else {
            runtime->scene_argument1 = audio_choice(bank, g_field_sound_bank_id, -2);
        }
        runtime->scene_entry = audio_choice((audio >> 8) & 0xff, g_field_music_id, -1);
        // No byte can equal -1000, so the "already current" case never applies to this choice.
        runtime->scene_argument2 = audio_choice((audio >> 16) & 0xff, -1000, 0);
    }
    // Ends the context even without a runtime, so opcodes behind a scene change are not run.
    field_script_end(g_field_script);
}

void field_script_op_86(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const auto* resource = static_cast<const std::uint8_t*>(field_find_resource(b));
    const std::uint8_t* end = field_script_resource_end(resource);
    if (end == nullptr) return;
    const std::uint64_t room = static_cast<std::uint64_t>(end - resource);
    // The resource has a table of u16 offsets from byte 4. Index 3 is read at byte 10; an offset
    // of 0x20 found there puts the text at byte 36. The 64-bit sum keeps a huge index from
    // wrapping: -1 becomes a slot far past the end and is rejected.
    const std::uint64_t slot = 4 + 2 * static_cast<std::uint64_t>(static_cast<std::uint32_t>(c));
    // Both bytes of the offset must lie inside the resource before it is read.
    if (slot + 2 > room) return;
    const std::uint64_t text = 4 + static_cast<std::uint64_t>(field_u16_at(resource + slot));
    // Checks where the text starts, so an offset equal to the remaining size is refused too.
    if (text >= room) return;
    field_set_text_macro(a, resource + text, static_cast<std::uint32_t>(d));
}

void field_script_op_87(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::int32_t actor = field_script_or_owner(b);
    // 1 queues the event and 0 runs it; any other `a` does nothing.
    if (a == 1) field_queue_actor_event(actor, static_cast<std::uint32_t>(c), d);
    else if (a == 0) field_run_actor_event(actor, c, d);
}

void field_script_op_88(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t) {
    // Both ids are set to -1 before the transition begins, so neither still names the earlier bank
    // or song.
    g_field_sound_bank_id = -1;
    g_field_secondary_music_id = -1;
    field_begin_gover_transition(a, none_or(b), none_or(c));
}

void field_script_op_89(std::int32_t, std::int32_t, std::int32_t c, std::int32_t d) {
    sov_sound_fade_all_effects_volume(fade_frames(c), d);
}

void field_script_op_8a(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t) {
    const std::int32_t target = field_script_or_owner(c);
    // Passes a list of one target through the address of a local, so the pointer is valid only
    // until the call returns.
    field_spawn_targeted_animation_actor(field_script_or_owner(a), b, 1, &target);
}

void field_script_op_8b(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    sov_quick_rooms_not_a_room_change();
    if (FieldRuntimeContext* runtime = g_field_runtime) {
        runtime->fade_timer = d;
        // Packs three 10-bit values and keeps the top two bits of the old word. With a = 1023, b =
        // 0 and c = 1 the new part is 0x001003ff; operands above 1023 lose their upper bits.
        runtime->fade_color = (runtime->fade_color & 0xc0000000u) | (static_cast<std::uint32_t>(a) & 0x3ff) |
                              ((static_cast<std::uint32_t>(b) & 0x3ff) << 10) |
                              ((static_cast<std::uint32_t>(c) & 0x3ff) << 20);
    }
}

void field_script_op_8c(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    field_revive_actor(field_script_or_owner(a), none_or(b), none_or(c), none_or(d));
}

void field_script_op_8d(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void field_script_op_8e(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void field_script_op_8f(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

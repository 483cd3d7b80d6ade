// The motion script interpreter: finding the actor's script inside the area it was kept in, and
// one instruction per frame while the actor has no command.
#include "overlays/field/actors/field_motion_script.h"

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_centre_pan = 128;
constexpr std::uint32_t k_part_flag = 1u << 23;
constexpr std::uint8_t k_hidden = 254;
constexpr std::uint16_t k_held_state = 255;
constexpr std::uint16_t k_approach_state = 250;
constexpr std::uint16_t k_timed_state = 240;

/// Bytes each opcode takes; 0 for bytes without a meaning, which stall.
struct OpcodeLengths {
    std::uint8_t length[256]{};
    constexpr OpcodeLengths() {
        // Each row is an opcode and its whole length, the opcode byte included, so 0x97 with
        // length 9 has operands op[1] to op[8]. The length must cover the highest operand its
        // handler reads, because field_step_actor_script checks nothing else before the handler
        // runs.
        const std::uint8_t rows[][2] = {
            {0x00, 1}, {0x81, 2}, {0x82, 1}, {0x83, 1}, {0x84, 1}, {0x85, 2}, {0x88, 3}, {0x89, 2}, {0x8A, 2},
            {0x8B, 2}, {0x8C, 2}, {0x8D, 3}, {0x8E, 1}, {0x8F, 4}, {0x90, 1}, {0x97, 9}, {0x9C, 4}, {0x9D, 4},
            {0x9E, 3}, {0x9F, 2}, {0xA0, 2}, {0xA1, 3}, {0xA2, 1}, {0xA3, 1}, {0xA4, 2}, {0xA5, 1}, {0xA6, 1},
            {0xA7, 5}, {0xA8, 3}, {0xA9, 4}, {0xAA, 2}, {0xAB, 2}, {0xAC, 2}, {0xAD, 3}, {0xB0, 1}, {0xB1, 1},
            {0xB2, 1}, {0xB4, 1}, {0xB6, 5}, {0xB7, 4}, {0xB9, 2}, {0xBC, 1}, {0xFF, 1},
        };
        for (const auto& row : rows) length[row[0]] = row[1];
    }
};
constexpr OpcodeLengths k_lengths;

// A script has no stored length. The end is that of the surrounding section or page, so it guards
// against reading outside the kept memory, not against running on into a neighbouring script.
struct ScriptArea {
    const std::uint8_t* start;  ///< the script's first byte
    const std::uint8_t* end;    ///< the end of the area it was kept in
};

/// The scene's script `index` inside the kept actor-script section (which the record table follows).
bool scene_script(std::uint8_t index, ScriptArea* area) {
    // The section opens with a table of 16-bit offsets, each counted from the section's first
    // byte.
    const auto* first = reinterpret_cast<const std::uint8_t*>(g_field_actor_scripts);
    const auto* end = reinterpret_cast<const std::uint8_t*>(g_field_scene_record_table);
    if (first == nullptr || end == nullptr || end <= first) return false;
    const std::size_t size = static_cast<std::size_t>(end - first);
    // The whole table entry must fit before it is read: index 5 uses bytes 10 and 11, so the
    // section needs at least 12 bytes.
    if (2u * index + 2 > size) return false;
    const std::uint16_t offset = field_u16_at(first + 2u * index);
    if (offset >= size) return false;
    *area = ScriptArea{first + offset, end};
    return true;
}

/// The object's private script inside the party script page it came from.
bool private_script(const FieldActor& actor, ScriptArea* area) {
    // The object keeps only a bare pointer, so the three party pages are searched for the one that
    // contains it; that page supplies the end bound. A pointer in none of them yields no area.
    const std::uint8_t* script = field_key_state(actor).script;
    if (script == nullptr) return false;
    for (std::int32_t page = 0; page <= 2; ++page) {
        const std::uint8_t* start = field_get_party_script_page(page);
        if (start != nullptr && script >= start && script < start + field_script_page_bytes) {
            *area = ScriptArea{script, start + field_script_page_bytes};
            return true;
        }
    }
    return false;
}

bool script_area(const FieldActor& actor, ScriptArea* area) {
    return actor.script_index == field_script_private ? private_script(actor, area) : scene_script(actor.script_index, area);
}

// The active flag is set before the restart, and callers set the animation number before coming
// here, so the restart sees the new values.
void start_animation(FieldActor& actor) {
    actor.animation_active = 1;
    field_restart_actor_animation(&actor);
}

// Leaves a command on the actor. As long as it is nonzero, field_step_actor_script reads no
// further instruction, which is how one instruction can last many frames.
void start_counted(FieldActor& actor, std::int16_t command, std::uint16_t count) {
    actor.command = command;
    actor.animation_state = count;
    start_animation(actor);
}

void walk(FieldActor& actor, std::int16_t command, std::uint8_t direction, std::uint8_t count) {
    actor.command = command;
    actor.direction = direction;
    // A direction is a byte for the full circle, so dividing by 32 gives an octant from 0 to 7;
    // direction 100 falls in octant 3.
    const std::int32_t octant = direction / 32;
    std::uint32_t animation;
    if (field_actor_has_action_set(actor)) {
        animation = g_field_actor_walk_animations[octant];
    } else {
        // Without an action set, the octant's mode gets 5 added for walking and 10 for running:
        // mode 2 gives animation 7 or 12.
        animation = g_field_direction_animation_modes[octant] + 5;
        if (actor.running == 1) animation += 5;
    }
    actor.animation = static_cast<std::uint8_t>(animation);
    actor.animation_state = count;
    start_animation(actor);
}

// Operands in order are direction, command parameter, timer and animation. The duration goes to
// command_timer in the object state, so animation_state takes a fixed value here instead of a
// count.
void timed(FieldActor& actor, std::int16_t command, const std::uint8_t* op) {
    actor.command = command;
    actor.direction = op[1];
    actor.command_param = op[2];
    field_key_state(actor).command_timer = op[3];
    actor.animation = op[4];
    actor.animation_state = k_timed_state;
    start_animation(actor);
}

void lift(FieldActor& actor, std::int16_t command, const std::uint8_t* op) {
    actor.command = command;
    actor.animation_state = k_held_state;
    // Only the mirror bit of the current animation survives; the operand supplies the rest, so an
    // actor facing the mirrored way stays mirrored.
    actor.animation = static_cast<std::uint8_t>((actor.animation & field_animation_mirror) + op[1]);
    actor.command_param = op[2];
    actor.lift_timer = op[3];
    start_animation(actor);
}

void object_sound(const FieldActor& actor, std::uint8_t sound) {
    // Objects 0 to 2 use the weapon sounds. Objects 3 to 5 use the set sounds with a set number
    // from 0, so object 4 plays from set 1. Higher objects stay silent.
    const std::int32_t object = field_key_object(actor);
    if (object <= 2) field_play_weapon_sfx(sound, k_centre_pan, object);
    else if (object <= 5) field_play_set_sfx(sound, k_centre_pan, object - 3, object);
}

// The path is searched once, towards the target held in the object state at this moment. The
// command is set after the search and without looking at any result from it.
void path_to_target(FieldActor& actor, std::int16_t command) {
    const FieldObjectState& state = field_key_state(actor);
    field_search_actor_path(actor, state.target_x, state.target_y, state.target_z, state.target_x, state.target_z);
    actor.command = command;
    actor.animation_state = k_held_state;
    start_animation(actor);
}

/// Runs the instruction at `op`; every operand byte lies inside the script's area.
void run(FieldActor& actor, const std::uint8_t* op) {
    const std::int32_t length = k_lengths.length[op[0]];
    const std::int16_t command = op[0];
    switch (op[0]) {
    case FIELD_SCRIPT_OP_NOP: break;
    // A count of 0 is raised to 1, unlike in the other counted instructions, which pass their
    // operand on as it is.
    case FIELD_SCRIPT_OP_STEP: start_counted(actor, command, op[1] != 0 ? op[1] : 1); break;
    case FIELD_SCRIPT_OP_HIT:
        // The offset moves past this instruction before the reaction takes over the actor, so the
        // script resumes behind it. Knock down, defeat and the texture move keep the same order.
        field_advance_actor_script(actor, length);
        field_start_actor_hit_reaction(&actor, 0);
        return;
    case FIELD_SCRIPT_OP_ACTION_0: field_perform_script_action(actor, 0, length); return;
    case FIELD_SCRIPT_OP_ACTION_1: field_perform_script_action(actor, 1, length); return;
    case FIELD_SCRIPT_OP_ACTION: field_perform_script_action(actor, op[1], length); return;
    case FIELD_SCRIPT_OP_RUN:
        // Must come before walk, which reads running to choose the animation.
        actor.running = 1;
        walk(actor, command, op[1], op[2]);
        break;
    case FIELD_SCRIPT_OP_WALK: walk(actor, command, op[1], op[2]); break;
    case FIELD_SCRIPT_OP_RISE:
    case FIELD_SCRIPT_OP_SINK:
    case FIELD_SCRIPT_OP_WALK_TO_TARGET:
    case FIELD_SCRIPT_OP_WALK_FROM_TARGET:
    case FIELD_SCRIPT_OP_RUN_TO_TARGET: start_counted(actor, command, op[1]); break;
    case FIELD_SCRIPT_OP_SEQUENCE_STEP:
        actor.animation = field_mirror_kept(actor, op[1]);
        // The direction follows from the mirror bit of the animation just stored, so these two
        // lines cannot be swapped: mirrored gives 0, otherwise 0x80.
        actor.direction = (actor.animation & field_animation_mirror) ? 0 : 0x80;
        start_counted(actor, command, op[2]);
        break;
    case FIELD_SCRIPT_OP_KNOCK_DOWN:
        field_advance_actor_script(actor, length);
        field_knock_down_actor(&actor, 1);
        return;
    case FIELD_SCRIPT_OP_JUMP: field_start_actor_jump(&actor, op[1], op[2], op[3]); break;
    case FIELD_SCRIPT_OP_DEFEAT:
        field_advance_actor_script(actor, length);
        field_start_actor_defeat(&actor, -1);
        return;
    case FIELD_SCRIPT_OP_MOVE_TEXTURE:
        field_advance_actor_script(actor, length);
        field_move_script_texture(actor, op);
        return;
    case FIELD_SCRIPT_OP_TIMED_LIFT:
    case FIELD_SCRIPT_OP_DESCEND_TO_GROUND: lift(actor, command, op); break;
    case FIELD_SCRIPT_OP_LOAD_TECHNIQUE:
    case FIELD_SCRIPT_OP_PLAY_BOUND_ACTION:
    case FIELD_SCRIPT_OP_LOAD_BOUND_ANIMATION:
    case FIELD_SCRIPT_OP_LOAD_ACTION:
    case FIELD_SCRIPT_OP_START_BOUND_ANIMATION: field_run_script_binding_op(actor, op); return;
    case FIELD_SCRIPT_OP_APPROACH_TARGET:
        actor.command_param = op[1];
        start_counted(actor, command, k_approach_state);
        break;
    case FIELD_SCRIPT_OP_CLEAR_SCRIPT_BUSY: actor.script_busy = 0; break;
    case FIELD_SCRIPT_OP_SET_SCRIPT_BUSY: actor.script_busy = 1; break;
    case FIELD_SCRIPT_OP_ACTION_END:
        // Only objects 0 and 1 get the closing animation and its command. For others the
        // instruction does nothing but advance, so their next one can run on the following frame.
        if (field_key_object(actor) <= 1) {
            actor.animation = field_mirror_kept(actor, op[1]);
            start_counted(actor, command, 1);
        }
        break;
    case FIELD_SCRIPT_OP_SET_PART_FLAG: g_field_object_parts[field_key_object(actor)].spawn_flags |= k_part_flag; break;
    case FIELD_SCRIPT_OP_CLEAR_PART_FLAG: g_field_object_parts[field_key_object(actor)].spawn_flags &= ~k_part_flag; break;
    case FIELD_SCRIPT_OP_TIMED_WALK:
    case FIELD_SCRIPT_OP_TIMED_SLIDE: timed(actor, command, op); break;
    case FIELD_SCRIPT_OP_WAIT_ANIMATION:
        actor.animation = op[1];
        // The frame is reset before the restart so that the new animation begins at its first
        // frame.
        actor.animation_frame = 0;
        start_counted(actor, command, op[2]);
        break;
    case FIELD_SCRIPT_OP_PLAY_SOUND: field_play_sound(op[1], k_centre_pan); break;
    case FIELD_SCRIPT_OP_PLAY_OBJECT_SOUND: object_sound(actor, op[1]); break;
    case FIELD_SCRIPT_OP_WALK_PATH:
    case FIELD_SCRIPT_OP_RUN_PATH: path_to_target(actor, command); break;
    case FIELD_SCRIPT_OP_TURN:
        // Turning leaves the animation fields alone; only the command and its parameter change.
        actor.command = command;
        actor.command_param = 0;
        break;
    // The earlier presence is not remembered: 254 becomes 0, and whatever else was there becomes
    // 254.
    case FIELD_SCRIPT_OP_TOGGLE_HIDDEN: actor.presence = actor.presence == k_hidden ? 0 : k_hidden; break;
    case FIELD_SCRIPT_OP_WAIT:
        actor.command = command;
        actor.animation = op[1];
        actor.animation_state = op[2];
        actor.command_param = op[3];
        actor.animation_frame = 0;
        actor.animation_active = 1;
        field_restart_actor_animation_reverse(&actor);
        break;
    case FIELD_SCRIPT_OP_SPAWN_ATTACHED:
        field_spawn_script_attached_actor(actor, op[1]);
        break;
    case FIELD_SCRIPT_OP_END: field_end_actor_script(actor); break;
    default: return;  // stalls: the same byte is read again next frame
    }
    // Uses the table's length, so a walk moves on by 3 bytes. The command set above then holds
    // back the next instruction.
    field_advance_actor_script(actor, length);
}

}  // namespace

// Looks at the next instruction without running it. Only the opcode byte is known to lie in the
// area, so a caller that wants operands has to check their room itself.
const std::uint8_t* field_get_object_script_command(FieldActor* actor) {
    ScriptArea area{};
    if (!script_area(*actor, &area)) return nullptr;
    const std::uint8_t* at = area.start + actor->script_offset;
    return at < area.end ? at : nullptr;
}

void field_step_actor_script(FieldActor* actor) {
    // An actor without a script, or one still busy with a command, is left untouched, so the
    // script offset stands still until the command is cleared.
    if (actor->script_index == field_script_none || actor->command != 0) return;
    ScriptArea area{};
    const bool found = script_area(*actor, &area);
    // The end is compared before the opcode is read, and then the whole instruction must fit: a
    // 0x97 with 8 bytes left ends the script, since it needs 9. An unknown opcode counts as 1
    // byte, so it still reaches run and stalls there.
    const std::uint8_t* op = found ? area.start + actor->script_offset : nullptr;
    // An instruction that would be read past the script's own area ends the script instead.
    if (op == nullptr || op >= area.end || area.end - op < (k_lengths.length[*op] != 0 ? k_lengths.length[*op] : 1)) {
        sov_native_note_undefined_path("field_step_actor_script: script read past its area");
        field_end_actor_script(*actor);
        return;
    }
    run(*actor, op);
}

// Fixed-family opcodes 0x00-0x1f other than the record bits: control flow, tests, waits,
// variables, talk and the actor, sound and battle calls.
#include <cstddef>
#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_ops.h"
#include "overlays/field/script/field_text_calls.h"

extern FieldBattleContext* g_field_battle;
extern FieldItemStaging* g_field_item_staging;

namespace {

/// Branches by the s16 at `entry` + 1 relative to `entry` (switch) or at `entry` (indexed jump).
void branch_from(const std::uint8_t* entry, std::int32_t displacement_offset) {
    // The displacement is signed and counts from the entry itself, not from the opcode or the
    // table start, so two entries that share a target hold different numbers.
    const std::int16_t displacement = field_script_s16(entry + displacement_offset);
    if (field_script_faulted()) return;
    // Zero is reserved for "return from this frame"; it can't be used as a jump to the entry
    // itself.
    if (displacement == 0) return field_script_return();
    // The pc changes only when the target lies inside the script area.
    if (const std::uint8_t* target = field_script_at(entry, displacement, 1)) field_script_frame()->pc = target;
}

}  // namespace

void field_script_op_00(void) { field_script_return(); }
// The 1 is the offset of the s16 displacement behind the opcode byte.
void field_script_op_01(void) { field_script_branch(1); }

void field_script_op_02(void) {
    const std::int16_t displacement = field_script_s16(field_script_pc() + 1);
    if (field_script_faulted()) return;
    // A call from a full stack is stepped over whatever its target.
    const std::uint8_t* target = g_field_script->depth + 1 < FIELD_SCRIPT_FRAMES ? field_script_at(field_script_pc(), displacement, 1) : field_script_pc();
    // The 3 is the length of this instruction, one opcode byte and an s16. With a full stack the
    // target above is the current pc, so a bad displacement can't prevent the step over.
    if (target != nullptr) field_script_call(target, 3, 0);
}

void field_script_op_03(void) {
    const std::uint8_t command = field_script_u8(field_script_pc() + 1);
    if (field_script_faulted()) return;
    // The pc moves before the command runs, so whatever the command does to the context starts
    // from the next opcode.
    field_script_advance(2);
    field_script_command(command, g_field_runtime != nullptr ? g_field_runtime->command_params : nullptr);
}

// Branches when the flag is set. The other path skips 3 bytes, the opcode and its s16
// displacement.
void field_script_op_04(void) {
    if (field_script_flag()) field_script_branch(1);
    else field_script_advance(3);
}

// The complement of field_script_op_04: it branches when the flag is clear.
void field_script_op_05(void) {
    if (!field_script_flag()) field_script_branch(1);
    else field_script_advance(3);
}

void field_script_op_06(void) { field_script_advance(1); }

void field_script_op_07(void) {
    FieldScriptFrame* frame = field_script_frame();
    // Copies bit 1 into bit 0 and leaves bit 1 as it was: flags 2 become 3, and flags 1 become 0.
    frame->flags = (frame->flags & ~1u) | ((frame->flags >> 1) & 1u);
    field_script_advance(1);
}

// Encoded order is variable reference, minimum, maximum. Both bounds are inclusive, and a minimum
// above the maximum gives false for every value.
void field_script_test_range(void) {
    FieldScriptOperands o = field_script_typed();
    const std::uint16_t reference = field_script_take_u16(&o);
    const auto minimum = static_cast<std::uint32_t>(field_script_take(&o, 0));
    const auto maximum = static_cast<std::uint32_t>(field_script_take(&o, 2));
    if (field_script_faulted()) return;
    // The comparison is unsigned, so a variable holding -1 counts as 0xffffffff and fails a range
    // of 0 to 10. A range of -5 to 5 matches nothing, since its minimum becomes larger than its
    // maximum.
    const auto value = static_cast<std::uint32_t>(field_get_script_var(field_script_owner(), reference));
    field_script_set_flag(minimum <= value && value <= maximum);
    field_script_finish(&o);
}

// Walks three-byte entries, a key byte and an s16, with no stored count. With keys 1, 2, 255 and a
// value of 2, the second entry at cursor + 3 matches; a displacement of 16 then lands on cursor +
// 19.
void field_script_switch(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t value = field_script_take(&o, 0);
    // A match, the key 255 or a read fault are the only ways out, so a table must end with a 255
    // entry.
    for (const std::uint8_t* entry = o.cursor; !field_script_faulted(); entry += 3) {
        const std::uint8_t key = field_script_u8(entry);
        if (field_script_faulted()) return;
        // Key 255 is the default and also ends the table, so entries behind it are unreachable.
        // The full 32-bit value is compared: 258 does not match key 2 but goes to the default.
        if (key == 255 || static_cast<std::uint32_t>(value) == key) return branch_from(entry, 1);
    }
}

void field_script_op_0a(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t frames = field_script_take(&o, 0);
    if (field_script_faulted()) return;
    // The pc is moved before the wait, so the context resumes behind this opcode instead of
    // starting the wait again.
    field_script_finish(&o);
    field_script_wait(static_cast<std::uint32_t>(frames));
}

// Copies a variable between two owners. The stream alternates owner and reference, while the type
// bits are at shift 0 for the source owner and 2 for the destination owner.
void field_script_op_0b(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t source_owner = field_script_take_or_owner(&o, 0);
    const std::uint16_t source = field_script_take_u16(&o);
    const std::int32_t destination_owner = field_script_take_or_owner(&o, 2);
    const std::uint16_t destination = field_script_take_u16(&o);
    if (field_script_faulted()) return;
    field_write_script_var(destination_owner, destination, field_get_script_var(source_owner, source));
    field_script_finish(&o);
}

void field_script_op_0e(void) {
    const std::uint16_t reference = field_script_u16(field_script_pc() + 1);
    if (field_script_faulted()) return;
    const std::int32_t value = field_get_script_var(field_script_owner(), reference);
    // Scripts keep the value within their table; an entry outside the area stops the context.
    const std::uint8_t* entry = field_script_at(field_script_pc(), 3 + 2 * static_cast<std::ptrdiff_t>(value), 2);
    if (entry != nullptr) branch_from(entry, 0);
}

void field_script_op_0f(void) {
    const std::uint8_t subcommand = field_script_u8(field_script_pc() + 1);
    if (field_script_faulted()) return;
    // Moved first, so an unknown subcommand or an absent game state simply continues with the next
    // opcode.
    field_script_advance(2);
    SavedGameLayout* game = g_field_game_state;
    switch (subcommand) {
    case 0:
        if (game == nullptr) break;
        // Sets the low 24 bits of each word and clears the upper 8. The ability words below are
        // likewise overwritten, not merged with what was there.
        for (std::uint32_t& bits : game->technique_bits) bits = 0x00ffffffu;
        game->ability_bits[0] = 0x500;
        game->ability_bits[1] = 0xffff8000u;
        game->ability_bits[2] = 0x803f;
        break;
    case 1: field_battle_setup(1); break;
    case 3:
        if (g_field_runtime != nullptr)
            g_field_runtime->trigger_table = static_cast<const std::uint8_t*>(field_find_resource(6));
        break;
    case 4:
        if (game != nullptr) std::memset(game->words, 0, sizeof game->words);
        break;
    case 5:
        for (int pet = 0; pet < SAVED_GAME_PETS; ++pet) field_apply_pet_level_ups(pet);
        break;
    case 6:
        if (game == nullptr) break;
        for (PetRecord& pet : game->pets) {
            pet.hatch_counter = 0;
            pet.status.flags.egg = 0;
        }
        break;
    case 7:
        // memset fills bytes, so a count reads 99 only while it is one byte wide; widening the
        // field would require a loop here.
        if (game != nullptr) std::memset(game->item_counts, 99, sizeof game->item_counts);
        break;
    default: break;
    }
}

// Calls an event whose index comes from a variable, cut to 15 bits. The event area's bounds go
// along with the call because the target is found there and not relative to the running script.
void field_script_op_10(void) {
    const std::uint16_t reference = field_script_u16(field_script_pc() + 1);
    if (field_script_faulted()) return;
    const auto index = static_cast<std::uint32_t>(field_get_script_var(field_script_owner(), reference)) & 0x7fff;
    const std::uint8_t* start;
    const std::uint8_t* end;
    field_script_event_area(&start, &end);
    const std::uint8_t* target = field_script_event_start(index);
    // An unknown event is a fault only when a frame is free. With a full stack the call is still
    // made with a null target, because such a call is stepped over without using it.
    if (target == nullptr && g_field_script->depth + 1 < FIELD_SCRIPT_FRAMES) return field_script_fault();
    field_script_call(target, 3, 75, start, end);
}

// Opens a talk window and sets its string. Six operand bytes follow the opcode: speaker, u16
// string, portrait, flags and layout.
void field_script_op_11(void) {
    const std::uint8_t* p = field_script_pc();
    std::int32_t speaker = field_script_u8(p + 1);
    const std::uint16_t string = field_script_u16(p + 2);
    std::int32_t portrait = field_script_u8(p + 4);
    const std::int32_t flags = field_script_u8(p + 5);
    const std::int32_t layout = field_script_u8(p + 6);
    if (field_script_faulted()) return;
    field_script_advance(7);
    // Must come before the portrait choice, which may look up the speaker's actor record.
    speaker = field_script_or_owner(speaker);
    // Portrait 254 or layout 7 means no portrait. Portrait 255 takes the selector from the
    // speaker's record, and a selector of 255 again means none.
    if (portrait == 254 || layout == 7) portrait = -1;
    else if (portrait == 255) {
        const FieldActorRecord* record = field_find_actor_record_or_default(speaker);
        portrait = record == nullptr || record->selector == 255 ? -1 : record->selector;
    }
    // Bit 0x40 is added to a real portrait when flag bit 0 or 6 is set and bit 7 is clear:
    // portrait 5 becomes 0x45 with flags 1, but stays 5 with flags 0x81. The -1 test keeps "none"
    // intact.
    if ((flags & 0x80) == 0 && (flags & 0x41) != 0 && portrait != -1) portrait |= 0x40;
    // Only the low two flag bits choose the window; the string call below receives the whole flag
    // byte.
    field_open_text_window(flags & 3, layout, speaker, portrait);
    field_set_text_window_string(flags, string, 1);
}

void field_script_op_12(void) {
    const std::int32_t selector = field_script_u8(field_script_pc() + 1);
    const std::int32_t argument = field_script_u8(field_script_pc() + 2);
    if (field_script_faulted()) return;
    // Starts true so that an unknown selector passes at once instead of holding the script for
    // good.
    bool done = true;
    switch (selector) {
    case 0: done = field_get_animation_state(0, argument) == 2; break;
    case 1: done = field_get_animation_state(0, argument) == 3; break;
    case 2: done = field_get_actor_binding_state(field_script_or_owner(argument)) >= 2; break;
    case 3: done = field_get_actor_binding_state(field_script_or_owner(argument)) == 1; break;
    case 4: done = field_get_actor_binding_state(field_script_or_owner(argument)) == 0; break;
    case 5: done = field_text_get_status(argument & 3) == 1; break;
    case 6: done = field_text_get_status(argument & 3) == 0; break;
    default: break;
    }
    if (done) field_script_advance(3);
    else field_script_yield();
}

void field_script_op_13(void) {
    const std::int32_t selector = field_script_u8(field_script_pc() + 1);
    const std::uint16_t reference = field_script_u16(field_script_pc() + 2);
    if (field_script_faulted()) return;
    if (selector == 0) {
        // The reference is resolved for owner 0, not for the running context's owner as in most
        // handlers here; only the value read may be 255 for the owner.
        const std::int32_t actor = field_script_or_owner(field_get_script_var(0, reference));
        if (field_read_actor_binding_state(actor) < 2) return field_script_yield();
    }
    field_script_advance(4);
}

// Selector 1 waits while a battle is active, and selector 2 until the gosub state is 2. Selectors
// 3 and 4 wait for g_field_niki_state to leave 1 and 0 respectively, then hand the new state to
// the script as its result.
void field_script_op_14(void) {
    const std::int32_t selector = field_script_u8(field_script_pc() + 1);
    if (field_script_faulted()) return;
    switch (selector) {
    case 1:
        if (field_runtime_battle_active()) return field_script_yield();
        break;
    case 2:
        if (g_field_gosub_state != 2) return field_script_yield();
        break;
    case 3:
    case 4:
        if (g_field_niki_state == (selector == 3 ? 1 : 0)) return field_script_yield();
        field_set_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, g_field_niki_state);
        break;
    default: break;
    }
    field_script_advance(2);
}

void field_script_wait_text_window(void) {
    const std::int32_t value = field_script_u8(field_script_pc() + 1);
    if (field_script_faulted()) return;
    std::int32_t window = value & 3;
    std::int32_t until = -1;
    // 255 also has bit 7 set, so it must be tested before the 0x80 case. It takes the window from
    // bits 8 and 9 of talk_window: 0x0200 gives window 2.
    if (value == 255) window = g_field_runtime != nullptr ? (g_field_runtime->talk_window >> 8) & 3 : 0;
    else if (value & 0x80) until = 3;
    if (field_text_get_status(window) != until) return field_script_yield();
    // Written only when the wait is over, so an unfinished poll leaves the script's earlier result
    // alone.
    if (until == -1) field_set_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, field_text_get_choice(window));
    field_script_advance(2);
}

void field_script_wait_actor_idle(void) {
    const std::int32_t actor = field_script_or_owner(field_script_u8(field_script_pc() + 1));
    if (field_script_faulted()) return;
    bool done = false;
    if (actor >= 0 && actor <= 2 && g_field_game_state != nullptr) {
        const FieldCharacterRecord& member = g_field_game_state->characters[actor];
        // A party member who is absent, or who is under pad control outside an interaction, counts
        // as done. Without this the script could wait for an idle state that depends on the player
        // or on nobody.
        done = !field_runtime_member_present(actor) || (member.info.kind.pad_controlled && g_field_interaction_active == 0);
    }
    if (!done && field_is_actor_idle(actor) == 0) return field_script_yield();
    field_script_advance(2);
}

void field_script_op_17(void) { field_script_undefined(0x17); }

void field_script_op_18(void) {
    const std::uint16_t scene = field_script_u16(field_script_pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(3);
    // Bit 15 is dropped from the scene number: 0x8005 seeks scene 5.
    field_seek_scene_resource(scene & 0x7fff);
}

void field_script_op_19(void) {
    const std::int32_t sound = field_script_u8(field_script_pc() + 1);
    const std::int32_t pan = field_script_u8(field_script_pc() + 2);
    if (field_script_faulted()) return;
    field_script_advance(3);
    field_play_sound(sound, pan);
}

void field_script_op_1a(void) {
    const std::int32_t actor = field_script_or_owner(field_script_u8(field_script_pc() + 1));
    const std::int32_t mode = field_script_u8(field_script_pc() + 2);
    if (field_script_faulted()) return;
    field_script_advance(3);
    field_set_actor_control_mode(actor, mode);
}

// Here the destination comes first in the stream and the value second; field_script_calculate has
// its destination last.
void field_script_op_1b(void) {
    FieldScriptOperands o = field_script_typed();
    const std::uint16_t destination = field_script_take_u16(&o);
    const std::int32_t value = field_script_take(&o, 0);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_write_script_var(field_script_owner(), destination, value);
}

void field_script_calculate(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t left = field_script_take(&o, 0);
    const std::int32_t right = field_script_take(&o, 2);
    const std::uint16_t destination = field_script_take_u16(&o);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    // Type 0x24 means operation 2, with type field 0 for the left operand and 1 for the right.
    field_write_script_var(field_script_owner(), destination, field_script_calc(o.type >> 4, left, right));
}

void field_script_op_1d(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t actor = field_script_take_or_owner(&o, 0);
    const std::uint16_t reference = field_script_take_u16(&o);
    if (field_script_faulted()) return;
    // The pc moves before the position lookup, so an actor without a position leaves the variables
    // untouched and the script goes on.
    field_script_finish(&o);
    Vec3i position{};
    if (field_get_actor_position(actor, &position) < 0) return;
    // The next words wrap within the 7-bit word index; class and owner bit stay.
    const auto word = [reference](std::uint32_t step) {
        // The word index sits in bits 5 to 11. Reference 0x2f00 has index 120, so the next word is
        // 0x2f20; from index 127 the next one is index 0.
        const std::uint32_t index = (((reference >> 5) & 0x7fu) + step) & 0x7fu;
        return static_cast<std::uint16_t>((reference & ~(0x7fu << 5)) | (index << 5));
    };
    const std::int32_t owner = field_script_owner();
    field_write_script_var(owner, reference, position.x);
    // Y is stored with its sign flipped; field_script_op_4d flips it as well when it sets a
    // height. The values stay in the 256-per-unit scale that op_4d divides out.
    field_write_script_var(owner, word(1), -position.y);
    field_write_script_var(owner, word(2), position.z);
}

void field_script_op_1e(void) {
    const std::int32_t group = field_script_u8(field_script_pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(2);
    field_battle_start(group);
}

void field_script_op_1f(void) {
    // Stepped over before suspending, so that the script continues with the following opcode.
    field_script_advance(1);
    field_battle_suspend();
}

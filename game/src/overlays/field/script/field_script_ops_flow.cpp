// Fixed-family opcodes 0x00-0x1f: control flow, tests, waits, variables, record bits, talk and
// the actor, sound and battle calls.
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

const std::uint8_t* pc(void) { return field_script_frame()->pc; }

bool party_member_present(std::int32_t actor) {
    return g_field_game_state != nullptr && g_field_game_state->characters[actor].name[0] != 0;
}

// The console layouts of the records that hold script frames: scripts address them by console
// offset, and each frame's program counter is 4 bytes there and a host pointer here.
constexpr std::size_t k_console_frame = 12;
constexpr std::size_t k_console_script = 8 + 8 * k_console_frame;
constexpr std::size_t k_console_record = 40 + k_console_script + 4;
constexpr std::size_t k_console_tail_head = offsetof(FieldRuntimeContext, actors) - offsetof(FieldRuntimeContext, state);
constexpr std::size_t k_console_tail = k_console_tail_head + 18 * k_console_record + k_console_script + 4;
constexpr std::ptrdiff_t k_no_place = -1;

/// Native offset of console byte `at` of a FieldScriptState; none inside a program counter.
std::ptrdiff_t script_offset(std::size_t at) {
    if (at < 8) return static_cast<std::ptrdiff_t>(at);
    const std::size_t frame = (at - 8) / k_console_frame;
    const std::size_t within = (at - 8) % k_console_frame;
    if (within < 4) return k_no_place;
    return static_cast<std::ptrdiff_t>(offsetof(FieldScriptState, frames) + frame * sizeof(FieldScriptFrame) +
                                       offsetof(FieldScriptFrame, flags) + (within - 4));
}

std::ptrdiff_t actor_record_offset(std::size_t at) {
    if (at < offsetof(FieldActorRecord, script)) return static_cast<std::ptrdiff_t>(at);
    if (at < 40 + k_console_script) {
        const std::ptrdiff_t inner = script_offset(at - 40);
        return inner == k_no_place ? k_no_place : static_cast<std::ptrdiff_t>(offsetof(FieldActorRecord, script)) + inner;
    }
    return static_cast<std::ptrdiff_t>(offsetof(FieldActorRecord, flags) + (at - 40 - k_console_script));
}

/// Native offset, from `state`, of console byte `at` of the runtime context's tail.
std::ptrdiff_t runtime_tail_offset(std::size_t at) {
    if (at < k_console_tail_head) return static_cast<std::ptrdiff_t>(at);
    const std::size_t records_end = k_console_tail_head + 18 * k_console_record;
    const std::ptrdiff_t actors = static_cast<std::ptrdiff_t>(offsetof(FieldRuntimeContext, actors) - offsetof(FieldRuntimeContext, state));
    if (at < records_end) {
        const std::size_t record = (at - k_console_tail_head) / k_console_record;
        const std::ptrdiff_t inner = actor_record_offset((at - k_console_tail_head) % k_console_record);
        return inner == k_no_place ? k_no_place : actors + static_cast<std::ptrdiff_t>(record * sizeof(FieldActorRecord)) + inner;
    }
    if (at < records_end + k_console_script) {
        const std::ptrdiff_t inner = script_offset(at - records_end);
        return inner == k_no_place ? k_no_place : actors + static_cast<std::ptrdiff_t>(18 * sizeof(FieldActorRecord)) + inner;
    }
    return k_no_place;  // the trigger table pointer
}

/// The record a record-bits access addresses, its size as scripts see it, and how console offsets
/// map into it (null: the same offsets).
void* record_base(std::uint32_t kind, std::int32_t index, std::size_t* size, std::ptrdiff_t (**map)(std::size_t)) {
    *map = nullptr;
    switch (kind) {
    case 0: *size = sizeof(FieldObjectState); return field_find_object_state(index);
    case 1:
        *size = k_console_tail;
        *map = runtime_tail_offset;
        return g_field_runtime != nullptr ? &g_field_runtime->state : nullptr;
    case 2:
        *size = k_console_record;
        *map = actor_record_offset;
        return field_find_actor_record_or_default(index);
    case 3: *size = sizeof(FieldItemStaging); return g_field_item_staging;
    case 4: *size = sizeof(FieldBattleContext); return g_field_battle;
    case 5: *size = sizeof(FieldStatusRecord); return field_find_status_record(index);
    case 6:
        *size = sizeof(FieldCharacterRecord);
        if (g_field_game_state == nullptr || index < 0 || index >= SAVED_GAME_PARTY_SLOTS) return nullptr;
        return &g_field_game_state->characters[index];
    case 7: *size = sizeof(SavedGameLayout); return g_field_game_state;
    default: return nullptr;
    }
}

struct FieldSpec {
    std::int32_t bit_count, shift, index, width;
};

FieldSpec decode_spec(std::uint32_t spec) {
    return {static_cast<std::int32_t>(spec & 0xff), static_cast<std::int32_t>((spec >> 8) & 0xff),
            static_cast<std::int32_t>((spec >> 16) & 0x3fff), static_cast<std::int32_t>(spec >> 30)};
}

struct PointerMember {
    std::size_t offset, size;
};

bool overlaps(std::size_t at, std::size_t bytes, PointerMember m) { return at < m.offset + m.size && m.offset < at + bytes; }

/// Records whose other members keep their native places: an element that would reach into one of
/// their host pointers addresses nothing, so no script can bend a pointer.
bool touches_pointer(std::uint32_t kind, std::size_t at, std::size_t bytes) {
    static constexpr PointerMember k_state[] = {{offsetof(FieldObjectState, script), 8},
                                                {offsetof(FieldObjectState, collision_node), 8}};
    static constexpr PointerMember k_status[] = {{offsetof(FieldStatusRecord, state), 8},
                                                 {offsetof(FieldStatusRecord, templ), 8}};
    static constexpr PointerMember k_battle[] = {
        {offsetof(FieldBattleContext, templates), 16}, {offsetof(FieldBattleContext, action), 32}};
    switch (kind) {
    case 0:
        for (PointerMember m : k_state)
            if (overlaps(at, bytes, m)) return true;
        return false;
    case 5:
        for (PointerMember m : k_status)
            if (overlaps(at, bytes, m)) return true;
        return false;
    case 4: {
        for (PointerMember m : k_battle)
            if (overlaps(at, bytes, m)) return true;
        const std::size_t records = offsetof(FieldBattleContext, records);
        if (at + bytes <= records || at >= records + sizeof(FieldBattleContext::records)) return false;
        const std::size_t inner = (at - records) % sizeof(FieldStatusRecord);
        for (PointerMember m : k_status)
            if (overlaps(inner, bytes, m)) return true;
        return false;
    }
    default: return false;
    }
}

/// The addressed element when it lies inside the record (and outside any program counter).
void* element_base(std::uint32_t kind, std::int32_t record_index, const FieldSpec& spec) {
    std::size_t size = 0;
    std::ptrdiff_t (*map)(std::size_t) = nullptr;
    auto* base = static_cast<std::uint8_t*>(record_base(kind, record_index, &size, &map));
    const std::size_t element = spec.width == 0 ? 1 : spec.width == 1 ? 2 : 4;
    const std::size_t at = static_cast<std::size_t>(spec.index) * element;
    if (base == nullptr || at + element > size) return nullptr;
    if (map == nullptr) return touches_pointer(kind, at, element) ? nullptr : base + at;
    const std::ptrdiff_t place = map(at);
    return place == k_no_place ? nullptr : base + place;
}

constexpr std::uint32_t k_hp_word_spec = 0x80010000u;

/// Scripts cannot heal a living party member while natural healing is off.
bool healing_blocked(std::uint32_t kind, std::int32_t index, std::uint32_t spec, std::int32_t value) {
    if (kind != 0 || index < 0 || index > 2 || (spec & 0xffffff00u) != k_hp_word_spec) return false;
    if (!sov_native_switch(SOV_SWITCH_NO_NATURAL_HEALING)) return false;
    const FieldObjectState* state = field_find_object_state(index);
    if (state == nullptr) return false;
    return state->current_hp != 0 && static_cast<std::uint32_t>(value) > state->current_hp;
}

static_assert(k_console_record == 148 && k_console_tail == 3844 - 1024, "the console's FieldRuntimeContext");

/// Branches by the s16 at `entry` + 1 relative to `entry` (switch) or at `entry` (indexed jump).
void branch_from(const std::uint8_t* entry, std::int32_t displacement_offset) {
    const std::int16_t displacement = field_script_s16(entry + displacement_offset);
    if (field_script_faulted()) return;
    if (displacement == 0) return field_script_return();
    if (const std::uint8_t* target = field_script_at(entry, displacement, 1)) field_script_frame()->pc = target;
}

}  // namespace

void field_script_op_00(void) { field_script_return(); }
void field_script_op_01(void) { field_script_branch(1); }

void field_script_op_02(void) {
    const std::int16_t displacement = field_script_s16(pc() + 1);
    if (field_script_faulted()) return;
    // A call from a full stack is stepped over whatever its target.
    const std::uint8_t* target = g_field_script->depth + 1 < FIELD_SCRIPT_FRAMES ? field_script_at(pc(), displacement, 1) : pc();
    if (target != nullptr) field_script_call(target, 3, 0);
}

void field_script_op_03(void) {
    const std::uint8_t command = field_script_u8(pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(2);
    field_script_command(command, g_field_runtime != nullptr ? g_field_runtime->command_params : nullptr);
}

void field_script_op_04(void) {
    if (field_script_flag()) field_script_branch(1);
    else field_script_advance(3);
}

void field_script_op_05(void) {
    if (!field_script_flag()) field_script_branch(1);
    else field_script_advance(3);
}

void field_script_op_06(void) { field_script_advance(1); }

void field_script_op_07(void) {
    FieldScriptFrame* frame = field_script_frame();
    frame->flags = (frame->flags & ~1u) | ((frame->flags >> 1) & 1u);
    field_script_advance(1);
}

void field_script_test_range(void) {
    FieldScriptOperands o = field_script_typed();
    const std::uint16_t reference = field_script_take_u16(&o);
    const auto minimum = static_cast<std::uint32_t>(field_script_take(&o, 0));
    const auto maximum = static_cast<std::uint32_t>(field_script_take(&o, 2));
    if (field_script_faulted()) return;
    const auto value = static_cast<std::uint32_t>(field_get_script_var(field_script_owner(), reference));
    field_script_set_flag(minimum <= value && value <= maximum);
    field_script_finish(&o);
}

void field_script_switch(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t value = field_script_take(&o, 0);
    for (const std::uint8_t* entry = o.cursor; !field_script_faulted(); entry += 3) {
        const std::uint8_t key = field_script_u8(entry);
        if (field_script_faulted()) return;
        if (key == 255 || static_cast<std::uint32_t>(value) == key) return branch_from(entry, 1);
    }
}

void field_script_op_0a(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t frames = field_script_take(&o, 0);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    field_script_wait(static_cast<std::uint32_t>(frames));
}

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

void field_script_record_bits(void) {
    const bool write = field_script_u8(pc()) == 0x0d;
    const std::uint8_t type = field_script_u8(pc() + 1);
    const std::uint32_t kind = field_script_u8(pc() + 2);
    FieldScriptOperands o{pc() + 3, type};
    const std::int32_t index = field_script_take_or_owner(&o, 0);
    const bool spec_readable = field_script_readable(o.cursor, 4);
    const std::uint32_t raw = spec_readable ? (static_cast<std::uint32_t>(field_script_u16(o.cursor)) |
                                               (static_cast<std::uint32_t>(field_script_u16(o.cursor + 2)) << 16))
                                            : 0;
    o.cursor += 4;
    const std::uint16_t destination = write ? 0 : field_script_take_u16(&o);
    const std::int32_t value = write ? field_script_take(&o, 2) : 0;
    if (field_script_faulted()) return;
    field_script_finish(&o);
    const FieldSpec spec = decode_spec(raw);
    if (!write) {
        void* element = element_base(kind, index, spec);
        const std::int32_t bits = spec.width == 3     ? 2
                                  : element != nullptr ? field_read_bits(spec.width, element, 0, spec.shift, spec.bit_count)
                                                       : 0;
        field_write_script_var(field_script_owner(), destination, bits);
        return;
    }
    if (healing_blocked(kind, index, raw, value)) return;
    if (void* element = element_base(kind, index, spec))
        field_write_bits(spec.width, element, 0, spec.shift, spec.bit_count, value);
}

void field_script_op_0e(void) {
    const std::uint16_t reference = field_script_u16(pc() + 1);
    if (field_script_faulted()) return;
    const std::int32_t value = field_get_script_var(field_script_owner(), reference);
    // Scripts keep the value within their table; an entry outside the area stops the context.
    const std::uint8_t* entry = field_script_at(pc(), 3 + 2 * static_cast<std::ptrdiff_t>(value), 2);
    if (entry != nullptr) branch_from(entry, 0);
}

void field_script_op_0f(void) {
    const std::uint8_t subcommand = field_script_u8(pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(2);
    SavedGameLayout* game = g_field_game_state;
    switch (subcommand) {
    case 0:
        if (game == nullptr) break;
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
        if (game != nullptr) std::memset(game->item_counts, 99, sizeof game->item_counts);
        break;
    default: break;
    }
}

void field_script_op_10(void) {
    const std::uint16_t reference = field_script_u16(pc() + 1);
    if (field_script_faulted()) return;
    const auto index = static_cast<std::uint32_t>(field_get_script_var(field_script_owner(), reference)) & 0x7fff;
    const std::uint8_t* start;
    const std::uint8_t* end;
    field_script_event_area(&start, &end);
    const std::uint8_t* target = field_script_event_start(index);
    if (target == nullptr && g_field_script->depth + 1 < FIELD_SCRIPT_FRAMES) return field_script_fault();
    field_script_call(target, 3, 75, start, end);
}

void field_script_op_11(void) {
    const std::uint8_t* p = pc();
    std::int32_t speaker = field_script_u8(p + 1);
    const std::uint16_t string = field_script_u16(p + 2);
    std::int32_t portrait = field_script_u8(p + 4);
    const std::int32_t flags = field_script_u8(p + 5);
    const std::int32_t layout = field_script_u8(p + 6);
    if (field_script_faulted()) return;
    field_script_advance(7);
    speaker = field_script_or_owner(speaker);
    if (portrait == 254 || layout == 7) portrait = -1;
    else if (portrait == 255) {
        const FieldActorRecord* record = field_find_actor_record_or_default(speaker);
        portrait = record == nullptr || record->selector == 255 ? -1 : record->selector;
    }
    if ((flags & 0x80) == 0 && (flags & 0x41) != 0 && portrait != -1) portrait |= 0x40;
    field_open_text_window(flags & 3, layout, speaker, portrait);
    field_set_text_window_string(flags, string, 1);
}

void field_script_op_12(void) {
    const std::int32_t selector = field_script_u8(pc() + 1);
    const std::int32_t argument = field_script_u8(pc() + 2);
    if (field_script_faulted()) return;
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
    const std::int32_t selector = field_script_u8(pc() + 1);
    const std::uint16_t reference = field_script_u16(pc() + 2);
    if (field_script_faulted()) return;
    if (selector == 0) {
        const std::int32_t actor = field_script_or_owner(field_get_script_var(0, reference));
        if (field_read_actor_binding_state(actor) < 2) return field_script_yield();
    }
    field_script_advance(4);
}

void field_script_op_14(void) {
    const std::int32_t selector = field_script_u8(pc() + 1);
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
    const std::int32_t value = field_script_u8(pc() + 1);
    if (field_script_faulted()) return;
    std::int32_t window = value & 3;
    std::int32_t until = -1;
    if (value == 255) window = g_field_runtime != nullptr ? (g_field_runtime->talk_window >> 8) & 3 : 0;
    else if (value & 0x80) until = 3;
    if (field_text_get_status(window) != until) return field_script_yield();
    if (until == -1) field_set_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, field_text_get_choice(window));
    field_script_advance(2);
}

void field_script_wait_actor_idle(void) {
    const std::int32_t actor = field_script_or_owner(field_script_u8(pc() + 1));
    if (field_script_faulted()) return;
    bool done = false;
    if (actor >= 0 && actor <= 2 && g_field_game_state != nullptr) {
        const FieldCharacterRecord& member = g_field_game_state->characters[actor];
        done = !party_member_present(actor) || (member.info.kind.pad_controlled && g_field_interaction_active == 0);
    }
    if (!done && field_is_actor_idle(actor) == 0) return field_script_yield();
    field_script_advance(2);
}

void field_script_op_17(void) { field_script_undefined(0x17); }

void field_script_op_18(void) {
    const std::uint16_t scene = field_script_u16(pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(3);
    field_seek_scene_resource(scene & 0x7fff);
}

void field_script_op_19(void) {
    const std::int32_t sound = field_script_u8(pc() + 1);
    const std::int32_t pan = field_script_u8(pc() + 2);
    if (field_script_faulted()) return;
    field_script_advance(3);
    field_play_sound(sound, pan);
}

void field_script_op_1a(void) {
    const std::int32_t actor = field_script_or_owner(field_script_u8(pc() + 1));
    const std::int32_t mode = field_script_u8(pc() + 2);
    if (field_script_faulted()) return;
    field_script_advance(3);
    field_set_actor_control_mode(actor, mode);
}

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
    field_write_script_var(field_script_owner(), destination, field_script_calc(o.type >> 4, left, right));
}

void field_script_op_1d(void) {
    FieldScriptOperands o = field_script_typed();
    const std::int32_t actor = field_script_take_or_owner(&o, 0);
    const std::uint16_t reference = field_script_take_u16(&o);
    if (field_script_faulted()) return;
    field_script_finish(&o);
    Vec3i position{};
    if (field_get_actor_position(actor, &position) < 0) return;
    // The next words wrap within the 7-bit word index; class and owner bit stay.
    const auto word = [reference](std::uint32_t step) {
        const std::uint32_t index = (((reference >> 5) & 0x7fu) + step) & 0x7fu;
        return static_cast<std::uint16_t>((reference & ~(0x7fu << 5)) | (index << 5));
    };
    const std::int32_t owner = field_script_owner();
    field_write_script_var(owner, reference, position.x);
    field_write_script_var(owner, word(1), -position.y);
    field_write_script_var(owner, word(2), position.z);
}

void field_script_op_1e(void) {
    const std::int32_t group = field_script_u8(pc() + 1);
    if (field_script_faulted()) return;
    field_script_advance(2);
    field_battle_start(group);
}

void field_script_op_1f(void) {
    field_script_advance(1);
    field_battle_suspend();
}

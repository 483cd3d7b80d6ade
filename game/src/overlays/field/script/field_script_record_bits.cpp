// Record-bit opcodes 0x0c and 0x0d: bit fields of the field's records, addressed as the console
// lays them out, never reaching a host pointer, with the healing switch guarding party HP.
#include <cstddef>

#include "mods/switches.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_ops.h"

extern FieldBattleContext* g_field_battle;
extern FieldItemStaging* g_field_item_staging;

namespace {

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

}  // namespace

void field_script_record_bits(void) {
    const bool write = field_script_u8(field_script_pc()) == 0x0d;
    const std::uint8_t type = field_script_u8(field_script_pc() + 1);
    const std::uint32_t kind = field_script_u8(field_script_pc() + 2);
    FieldScriptOperands o{field_script_pc() + 3, type};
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

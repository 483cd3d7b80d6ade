// Record-bit opcodes 0x0c and 0x0d: bit fields of the field's records, addressed as the console
// lays them out and mapped to their native members, never reaching a host pointer, with the healing
// switch guarding party HP.
#include <cstddef>

#include "mods/switches.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_ops.h"

extern FieldItemStaging* g_field_item_staging;

namespace {

constexpr std::ptrdiff_t k_no_place = -1;

struct ConsoleLayout;

/// A run of a record's console bytes: plain bytes at native offset `native`, an address word with no
/// native twin (`native` k_no_place), or `count` elements of a nested record.
struct ConsoleRun {
    std::size_t console;
    std::size_t bytes;
    std::ptrdiff_t native;
    const ConsoleLayout* element = nullptr;
};

/// A record as scripts address it: its console size and its runs in console order.
struct ConsoleLayout {
    std::size_t console_size;
    std::size_t native_size;
    const ConsoleRun* runs;
    std::size_t run_count;
};

template <std::size_t N>
constexpr ConsoleLayout layout(std::size_t console_size, std::size_t native_size, const ConsoleRun (&runs)[N]) {
    return {console_size, native_size, runs, N};
}

constexpr std::ptrdiff_t at(std::size_t native) { return static_cast<std::ptrdiff_t>(native); }
constexpr ConsoleRun address(std::size_t console) { return {console, 4, k_no_place}; }
constexpr ConsoleRun elements(std::size_t console, std::size_t count, std::size_t native, const ConsoleLayout& element) {
    return {console, count * element.console_size, at(native), &element};
}

// The console layouts of the field's records (data/units/overlay_types.def); each plain run is a
// stretch of members that lies the same way natively.
constexpr ConsoleRun k_frame_runs[] = {address(0), {4, 8, at(offsetof(FieldScriptFrame, flags))}};
constexpr ConsoleLayout k_frame = layout(12, sizeof(FieldScriptFrame), k_frame_runs);

constexpr ConsoleRun k_script_runs[] = {{0, 8, 0}, elements(8, 8, offsetof(FieldScriptState, frames), k_frame)};
constexpr ConsoleLayout k_script = layout(104, sizeof(FieldScriptState), k_script_runs);

constexpr ConsoleRun k_actor_record_runs[] = {{0, 40, 0},
                                              elements(40, 1, offsetof(FieldActorRecord, script), k_script),
                                              {144, 4, at(offsetof(FieldActorRecord, flags))}};
constexpr ConsoleLayout k_actor_record = layout(148, sizeof(FieldActorRecord), k_actor_record_runs);

// The runtime context from its `state` member on.
constexpr std::size_t k_tail = offsetof(FieldRuntimeContext, state);
constexpr ConsoleRun k_runtime_tail_runs[] = {
    {0, 48, 0},
    elements(48, 18, offsetof(FieldRuntimeContext, actors) - k_tail, k_actor_record),
    elements(2712, 1, offsetof(FieldRuntimeContext, script) - k_tail, k_script),
    address(2816),
};
constexpr ConsoleLayout k_runtime_tail = layout(2820, sizeof(FieldRuntimeContext) - k_tail, k_runtime_tail_runs);

constexpr ConsoleRun k_object_state_runs[] = {
    {0, 100, 0},
    address(100),  // label
    {104, 256, at(offsetof(FieldObjectState, effect_footprint_strength))},
    address(360),  // script
    {364, 48, at(offsetof(FieldObjectState, idle_animation))},
    address(412),  // collision_node
    {416, 156, at(offsetof(FieldObjectState, collision_flags))},
};
constexpr ConsoleLayout k_object_state = layout(572, sizeof(FieldObjectState), k_object_state_runs);

constexpr ConsoleRun k_status_runs[] = {
    {0, 16, 0}, address(16), address(20), {24, 80, at(offsetof(FieldStatusRecord, power))}};
constexpr ConsoleLayout k_status = layout(104, sizeof(FieldStatusRecord), k_status_runs);

constexpr ConsoleRun k_battle_runs[] = {
    {0, 4, 0},
    address(4),  // templates
    address(8),  // rewards
    {12, 12, at(offsetof(FieldBattleContext, element_levels))},
    address(24),  // action
    address(28),  // descriptor
    address(32),  // attacker
    address(36),  // target
    elements(40, 11, offsetof(FieldBattleContext, records), k_status),
    {1184, 4, at(offsetof(FieldBattleContext, power))},
};
constexpr ConsoleLayout k_battle = layout(1188, sizeof(FieldBattleContext), k_battle_runs);

// The plain runs hold the same members back to back on both sides.
static_assert(offsetof(FieldActorRecord, script) == 40);
static_assert(offsetof(FieldRuntimeContext, actors) - k_tail == 48);
static_assert(offsetof(FieldRuntimeContext, events) == offsetof(FieldRuntimeContext, actors) + 16 * sizeof(FieldActorRecord));
static_assert(offsetof(FieldObjectState, signal) + 4 == 100);
static_assert(offsetof(FieldObjectState, script) - offsetof(FieldObjectState, effect_footprint_strength) == 256);
static_assert(offsetof(FieldObjectState, collision_node) - offsetof(FieldObjectState, idle_animation) == 48);
static_assert(sizeof(FieldObjectState::path) + offsetof(FieldObjectState, path) - offsetof(FieldObjectState, collision_flags) == 156);
static_assert(offsetof(FieldStatusRecord, state) == 16);
static_assert(sizeof(FieldStatusRecord) - offsetof(FieldStatusRecord, power) == 80);
static_assert(offsetof(FieldBattleContext, action_flags) + 4 - offsetof(FieldBattleContext, element_levels) == 12);
static_assert(offsetof(FieldBattleContext, pad4A3) + 1 - offsetof(FieldBattleContext, power) == 4);

/// Every run follows the one before and the last ends the record.
constexpr bool covers(const ConsoleLayout& l) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < l.run_count; ++i) {
        if (l.runs[i].console != next) return false;
        next += l.runs[i].bytes;
    }
    return next == l.console_size;
}
static_assert(covers(k_frame) && covers(k_script) && covers(k_actor_record) && covers(k_runtime_tail) &&
              covers(k_object_state) && covers(k_status) && covers(k_battle));

/// Native offset of the `bytes` console bytes at `at`; none when they reach into an address word or
/// past one run.
std::ptrdiff_t native_offset(const ConsoleLayout& l, std::size_t at, std::size_t bytes) {
    for (std::size_t i = 0; i < l.run_count; ++i) {
        const ConsoleRun& run = l.runs[i];
        if (at < run.console || at >= run.console + run.bytes) continue;
        if (at + bytes > run.console + run.bytes || run.native == k_no_place) return k_no_place;
        const std::size_t within = at - run.console;
        if (run.element == nullptr) return run.native + static_cast<std::ptrdiff_t>(within);
        const std::size_t size = run.element->console_size;
        const std::ptrdiff_t inner = native_offset(*run.element, within % size, bytes);
        if (inner == k_no_place) return k_no_place;
        return run.native + static_cast<std::ptrdiff_t>((within / size) * run.element->native_size) + inner;
    }
    return k_no_place;
}

/// The record a record-bits access addresses and its console layout (null: the native bytes are
/// the console's, `size` of them).
void* record_base(std::uint32_t kind, std::int32_t index, std::size_t* size, const ConsoleLayout** layout) {
    *layout = nullptr;
    switch (kind) {
    case 0: *layout = &k_object_state; return field_find_object_state(index);
    case 1: *layout = &k_runtime_tail; return g_field_runtime != nullptr ? &g_field_runtime->state : nullptr;
    case 2: *layout = &k_actor_record; return field_find_actor_record_or_default(index);
    case 3: *size = sizeof(FieldItemStaging); return g_field_item_staging;
    case 4: *layout = &k_battle; return g_field_battle;
    case 5: *layout = &k_status; return field_find_status_record(index);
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

/// The addressed element when it lies inside the record and has a native twin.
void* element_base(std::uint32_t kind, std::int32_t record_index, const FieldSpec& spec) {
    std::size_t size = 0;
    const ConsoleLayout* layout = nullptr;
    auto* base = static_cast<std::uint8_t*>(record_base(kind, record_index, &size, &layout));
    const std::size_t element = spec.width == 0 ? 1 : spec.width == 1 ? 2 : 4;
    const std::size_t at = static_cast<std::size_t>(spec.index) * element;
    if (base == nullptr) return nullptr;
    if (layout == nullptr) return at + element <= size ? base + at : nullptr;
    if (at + element > layout->console_size) return nullptr;
    const std::ptrdiff_t place = native_offset(*layout, at, element);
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

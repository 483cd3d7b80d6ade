#pragma once
// The field's runtime context: script locals, the view, the staged item, the scene's transition
// state, the actors' and events' script records and the running script. The console record is
// 3,844 bytes; natively each script frame's program counter is a host pointer.
#include <cstdint>

struct FieldScriptFrame {
    const std::uint8_t* pc;
    std::uint32_t flags;
    std::int32_t wait;
};
static_assert(sizeof(FieldScriptFrame) == 16, "native FieldScriptFrame");

/// Event-script opcode handlers: the fixed family reads its own operands from the running frame, the
/// pair and extended families get theirs decoded by the interpreter.
using FieldScriptOp = void (*)(void);
using FieldScriptPairOp = void (*)(std::int32_t a, std::int32_t b);
using FieldScriptExtOp = void (*)(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

struct FieldScriptState {
    std::int32_t status;
    std::int32_t depth;
    FieldScriptFrame frames[8];
};
static_assert(sizeof(FieldScriptState) == 136, "native FieldScriptState");

struct FieldActorRecord {
    std::uint8_t id;
    std::uint8_t selector;
    std::uint16_t pickup;
    std::uint8_t event;
    std::uint8_t event_argument;
    std::uint16_t enabled_events;
    std::uint16_t scripts[16];
    FieldScriptState script;
    std::uint32_t flags;
};
static_assert(sizeof(FieldActorRecord) == 184, "native FieldActorRecord");

/// The item being staged by the workshop rules: the same 96 bytes on both sides.
struct FieldItemStaging {
    std::uint32_t record_word;
    std::uint8_t category;
    std::uint8_t item_type;
    std::uint8_t material;
    std::uint8_t secondary_item;
    std::uint32_t pool;
    std::uint8_t levels[16];
    std::uint8_t effect_index;
    std::uint8_t pad1D[3];
    std::int16_t stats[4];
    std::uint8_t slots[6];
    std::uint8_t properties[6];
    std::uint8_t power_flags;
    std::uint8_t element_flags;
    std::uint8_t immunity_flags;
    std::uint8_t pad37[3];
    std::uint16_t divisor;
    std::uint8_t weights[4];
    std::uint8_t multipliers[4];
    std::uint8_t pending_levels[8];
    std::uint8_t power_flag_mask;
    std::uint8_t element_flag_mask;
    std::uint8_t pad4E[2];
    std::int16_t base_stats[4];
    std::uint32_t flags;
    std::uint8_t pad5C[4];
};
static_assert(sizeof(FieldItemStaging) == 96, "FieldItemStaging is the console's record");

struct FieldRuntimeContext {
    std::int32_t locals[8];
    std::uint8_t pad020[4];
    std::int32_t command_params[8];
    std::int32_t actor_positions[3];
    std::uint8_t pad050[4];
    std::int32_t view_x;
    std::int32_t view_z;
    std::uint8_t pad05C[92];
    std::uint32_t triggered_regions;
    std::uint32_t frame_count;
    std::uint8_t pad0C0[68];
    FieldItemStaging item_staging;
    std::uint8_t pad164[668];
    std::int32_t state;
    std::int32_t scene_entry;
    std::int32_t scene_argument1;
    std::int32_t scene_argument2;
    std::uint32_t fade_color;
    std::int32_t fade_timer;
    std::int32_t transition;
    std::int32_t talk_window;
    std::uint8_t pad420[4];
    std::int32_t saved_scroll_x;
    std::int32_t saved_scroll_z;
    std::uint8_t pad42C[4];
    FieldActorRecord actors[16];
    FieldActorRecord events[2];
    FieldScriptState script;
    const std::uint8_t* trigger_table;
};
static_assert(sizeof(FieldRuntimeContext) == 4528, "native FieldRuntimeContext");

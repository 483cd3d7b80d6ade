#pragma once
// The event-script interpreter: one context run per call, operand decoding, the call stack and
// waits, script variables and record bit fields. Every byte a context reads lies in the area its
// script was started in (the kept event-script section, an item table or a party script page); a
// read, program counter or branch target outside it stops the context with diagnostic kind 1.
#include <cstddef>
#include <cstdint>

#include "overlays/field/runtime/field_runtime_context.h"

struct SavedGameLayout;

/// The context that runs (or ran last); handlers reach their frame through it.
extern FieldScriptState* g_field_script;
extern FieldRuntimeContext* g_field_runtime;
extern FieldRuntimeContext g_field_runtime_context;
extern SavedGameLayout* g_field_game_state;
// Handler tables and variable widths of the field image, zero until it is read from the disc.
extern FieldScriptOp g_field_script_op_table[64];
extern FieldScriptPairOp g_field_script_pair_op_table[32];
extern FieldScriptExtOp g_field_script_ext_op_table[16];
extern std::uint8_t g_field_script_var_widths[8];

constexpr std::uint32_t FIELD_SCRIPT_RUNNING = 0x80000000u;
constexpr int FIELD_SCRIPT_FRAMES = 8;
/// The event argument (owner-relative class 5, word 0) and the result variable (class 7, word 8).
constexpr std::int32_t FIELD_SCRIPT_EVENT_ARGUMENT = 0xd000;
constexpr std::int32_t FIELD_SCRIPT_RESULT = 0x7100;
constexpr std::int32_t FIELD_SCRIPT_DIAGNOSTIC = 0x8001;
constexpr std::int32_t FIELD_SCRIPT_BAD_OPCODE = 1;
constexpr std::int32_t FIELD_SCRIPT_STACK_FULL = 2;

/// Runs the context until an instruction yields; its current frame must have a program counter.
void field_script_run(FieldScriptState* context);
/// Decodes one operand of two-bit type `type & 3`; returns the address after it.
const std::uint8_t* field_script_read_operand(std::int32_t type, const std::uint8_t* data, std::int32_t* value);
/// The same, with 255 read as the running context's owner.
const std::uint8_t* field_script_read_operand_or_owner(std::int32_t type, const std::uint8_t* data,
                                                       std::int32_t* value);
const std::uint8_t* field_script_read_u16(const std::uint8_t* data, std::uint16_t* value);
/// Branches by the displacement stored `offset` bytes after the frame's first byte; 0 returns.
void field_script_branch(std::int32_t offset);

std::int32_t field_get_script_var(std::int32_t owner_id, std::int32_t reference);
std::int32_t field_read_script_var(std::int32_t owner_id, std::uint16_t reference);
/// A reference above 0xffff writes a field one bit narrower than its class.
void field_set_script_var(std::int32_t owner_id, std::uint32_t reference, std::int32_t value);
void field_write_script_var(std::int32_t owner_id, std::uint16_t reference, std::int32_t value);
/// Bit field of element `index` of `base` (width 0 bytes, 1 16-bit, 2 32-bit); width 3 yields 2.
std::int32_t field_read_bits(std::int32_t width, const void* base, std::int32_t index, std::int32_t shift,
                             std::int32_t bit_count);
void field_write_bits(std::int32_t width, void* base, std::int32_t index, std::int32_t shift, std::int32_t bit_count,
                      std::int32_t value);

// The areas byte code may be read from.
/// Binds frame `depth` of the context to [start, end); calls inherit their caller's area.
void field_script_set_area(const FieldScriptState* context, std::int32_t depth, const std::uint8_t* start,
                           const std::uint8_t* end);
/// Starts a script in the context's current frame with `wait`, bound to [start, end).
void field_script_start_frame(FieldScriptState* context, const std::uint8_t* pc, std::int32_t wait,
                              const std::uint8_t* start, const std::uint8_t* end);
/// The kept event-script section; false when the scene has none.
bool field_script_event_area(const std::uint8_t** start, const std::uint8_t** end);
/// Event script `index` of the scene; null when its table entry or start lies outside the section.
const std::uint8_t* field_script_event_start(std::uint32_t index);
/// Forgets every context's area (a new scene's section replaces the old one).
void field_script_reset_areas(void);

/// The end of the kept records section when `resource` lies in it, else null.
const std::uint8_t* field_script_resource_end(const void* resource);

// What handlers use of the running context.
FieldScriptFrame* field_script_frame(void);
std::int32_t field_script_owner(void);
/// 1 when [data, data + bytes) lies in the running frame's area, else marks the context faulted.
bool field_script_readable(const std::uint8_t* data, std::uint32_t bytes);
/// `base` + `offset` when `bytes` from there lie in the running frame's area, else null (faulted).
const std::uint8_t* field_script_at(const std::uint8_t* base, std::ptrdiff_t offset, std::uint32_t bytes);
bool field_script_faulted(void);
void field_script_fault(void);
std::uint8_t field_script_u8(const std::uint8_t* data);
std::uint16_t field_script_u16(const std::uint8_t* data);
std::int16_t field_script_s16(const std::uint8_t* data);
void field_script_advance(std::int32_t bytes);
void field_script_yield(void);
/// Waits `frames` calls, then continues after the instruction.
void field_script_wait(std::uint32_t frames);
/// Calls `target`, the caller resuming `length` bytes on; over 8 frames reports kind 2 with `value`.
/// The new frame reads [start, end), or the caller's area when `start` is null.
void field_script_call(const std::uint8_t* target, std::int32_t length, std::int32_t value,
                       const std::uint8_t* start = nullptr, const std::uint8_t* end = nullptr);
/// Returns from the current frame (opcode 0x00).
void field_script_return(void);
/// Ends the script at once: depth 0, no program counter.
void field_script_end(FieldScriptState* context);
/// The owner-id field of a context's status word, and its owner-relative base.
std::int32_t field_script_status_owner(const FieldScriptState* context);
std::int32_t field_script_local_base(const FieldScriptState* context);
void field_script_set_owner(FieldScriptState* context, std::int32_t owner_id);
void field_script_set_local_base(FieldScriptState* context, std::int32_t local_base);
/// 1 when the context's current frame has a program counter.
bool field_script_has_script(const FieldScriptState* context);
/// Pushes a frame for an event (wait 0); false with diagnostic kind 2 (id, value) when full.
bool field_script_push_event_frame(FieldScriptState* context, std::int32_t id, std::int32_t value);

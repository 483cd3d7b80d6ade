// The event-script interpreter: the run loop, operand decoding, the call stack, waits and the areas
// byte code is read from.
#include <cstring>

#include "core/game_diagnostic.h"
#include "field/field_routines.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

// Runs a script context until it yields, ends or faults. field_script_run makes the context
// current, and execute fetches an opcode, decodes the operands of the pair and extended forms and
// calls the handler from a table. Handlers reach the context through g_field_script and change its
// pc, wait, depth and status. Byte reads are checked against the area of the current frame; a
// failed read gives zero or null and sets s_faulted, which execute turns into a stop. A frame
// whose area was not bound reads from the event section.
struct Area {
    const std::uint8_t* start;
    // One past the last readable byte; a null start means that nothing can be read.
    const std::uint8_t* end;
};

/// The areas of each context that has started a script; contexts the runtime owns number 19.
struct ContextAreas {
    const FieldScriptState* context;
    // Parallel to the context's own frames, so a call into another section and the return from it
    // need no restoring of the caller's bounds.
    Area frames[FIELD_SCRIPT_FRAMES];
};
// Leaves room beyond the 19 runtime contexts for others that start scripts.
constexpr int k_area_slots = 32;
/// Instructions one call may execute; scripts yield long before (a frame runs a few hundred).
constexpr std::uint32_t k_step_budget = 65536;
ContextAreas s_areas[k_area_slots];
int s_next_area = 0;
// Sticky within one instruction: reads only set it, and execute clears it before the next opcode
// is handled.
bool s_faulted = false;

// Finds the slot by the context's address. Only binding passes create, because creating takes the
// slot at s_next_area whatever it holds: the 33rd distinct context replaces the first. A plain
// lookup must not disturb other contexts that way.
ContextAreas* areas_of(const FieldScriptState* context, bool create) {
    for (ContextAreas& a : s_areas)
        if (a.context == context) return &a;
    if (!create) return nullptr;
    ContextAreas& a = s_areas[s_next_area];
    s_next_area = (s_next_area + 1) % k_area_slots;
    a = ContextAreas{context, {}};
    // Frames started before the context was bound read the event section, as unbound ones do.
    Area events{};
    field_script_event_area(&events.start, &events.end);
    // All frames are filled, not just the one being bound, since returning to a lower depth makes
    // that frame's area current again.
    for (Area& frame : a.frames) frame = events;
    return &a;
}

bool valid_depth(std::int32_t depth) { return depth >= 0 && depth < FIELD_SCRIPT_FRAMES; }

Area area_of(const FieldScriptState* context) {
    Area area{};
    // An empty area makes inside refuse every read, so a bad depth never indexes the frames.
    if (context == nullptr || !valid_depth(context->depth)) return area;
    if (const ContextAreas* a = areas_of(context, false)) return a->frames[context->depth];
    field_script_event_area(&area.start, &area.end);
    return area;
}

// Compares the size with the bytes left instead of adding it to the pointer, so a huge size cannot
// wrap around. In a 100-byte area, 2 bytes at offset 98 fit and 3 do not.
bool inside(const Area& area, const std::uint8_t* data, std::uint32_t bytes) {
    if (area.start == nullptr || data < area.start || data > area.end) return false;
    return bytes <= static_cast<std::size_t>(area.end - data);
}

void report(std::int32_t code, std::int32_t first, std::int32_t second) {
    record_game_diagnostic(FIELD_SCRIPT_DIAGNOSTIC, code, first, second);
}


// Moves the cursor by the operand's size even when the read fails, leaving the fault flag to tell
// a real zero from a refused one. Types 9, 10 and the unlisted ones are constants that take no
// bytes from the script.
std::int32_t nibble_operand(std::uint32_t type, const std::uint8_t** cursor) {
    const std::uint8_t* p = *cursor;
    switch (type) {
    case 0: *cursor = p + 1; return field_script_u8(p);
    case 1:
    case 4: *cursor = p + 2; return field_script_u16(p);
    case 2: *cursor = p + 4; return field_script_readable(p, 4) ? static_cast<std::int32_t>(field_u32_at(p)) : 0;
    case 3: *cursor = p + 2; return field_get_script_var(field_script_owner(), field_script_u16(p));
    // Reaches values just above the 16-bit range in two bytes: a stored 0x0012 gives 0x10012.
    case 5: *cursor = p + 2; return static_cast<std::int32_t>(field_script_u16(p) + 0x10000u);
    case 9: return 1;
    case 10: return 255;
    default: return 0;
    }
}

/// Decodes `count` nibble operands after `skip` bytes of type bytes, storing the frame's pc after each.
void decode_nibbles(FieldScriptFrame* frame, std::int32_t* values, int count) {
    const std::uint8_t* types = frame->pc + 1;
    const std::uint8_t* cursor = frame->pc + 1 + (count + 1) / 2;
    const int type_bytes = (count + 1) / 2;
    // The second type byte is read only for four operands, so a short pair instruction at the end
    // of its area does not fault on a byte it does not use.
    std::uint8_t type_byte[2] = {field_script_u8(types), type_bytes > 1 ? field_script_u8(types + 1) : std::uint8_t{0}};
    for (int i = 0; i < count; ++i) {
        // The low nibble describes the earlier operand. With two operands and type byte 0x10, the
        // first is one byte and the second two, so the pc ends 5 bytes on: opcode, type byte and 3
        // operand bytes.
        const std::uint32_t type = (type_byte[i / 2] >> (4 * (i % 2))) & 0xf;
        values[i] = nibble_operand(type, &cursor);
        frame->pc = cursor;
    }
}

// Clears only the running bit, which ends the loop in field_script_run; depth, frames and waits
// stay as they were. The opcode is -1 when the stop does not belong to a fetched instruction.
void stop_faulted(FieldScriptState* context, std::int32_t opcode) {
    report(FIELD_SCRIPT_BAD_OPCODE, field_script_status_owner(context), opcode);
    context->status = static_cast<std::int32_t>(static_cast<std::uint32_t>(context->status) & ~FIELD_SCRIPT_RUNNING);
}

bool running(const FieldScriptState* context) {
    return (static_cast<std::uint32_t>(context->status) & FIELD_SCRIPT_RUNNING) != 0;
}

// Runs a single instruction. The handler may change depth or pc, so the frame pointer taken here
// is not used after the handler returns.
void execute(FieldScriptState* context) {
    FieldScriptFrame* frame = &context->frames[context->depth];
    if (!inside(area_of(context), frame->pc, 1)) {
        // The program counter left its area: nothing there is read.
        stop_faulted(context, -1);
        return;
    }
    const std::uint8_t opcode = *frame->pc;
    s_faulted = false;
    // These handlers get no values and find the pc still on the opcode, so they read their own
    // operands and advance by themselves. The handlers of the two ranges below start with the pc
    // already past the operands.
    if (opcode < 0x40) {
        const FieldScriptOp handler = g_field_script_op_table[opcode];
        if (handler == nullptr) return stop_faulted(context, opcode);
        sov_native_field_script_handler(reinterpret_cast<void*>(handler));
        handler();
    } else if (opcode < 0x60) {
        std::int32_t v[2];
        decode_nibbles(frame, v, 2);
        const FieldScriptPairOp handler = g_field_script_pair_op_table[opcode - 0x40];
        // Checked before the handler runs, so no command acts on zeros that stand for unreadable
        // operands.
        if (s_faulted || handler == nullptr) return stop_faulted(context, opcode);
        sov_native_field_script_handler(reinterpret_cast<void*>(handler));
        handler(v[0], v[1]);
    } else if (opcode >= 0x80 && opcode < 0x90) {
        std::int32_t v[4];
        decode_nibbles(frame, v, 4);
        const FieldScriptExtOp handler = g_field_script_ext_op_table[opcode - 0x80];
        if (s_faulted || handler == nullptr) return stop_faulted(context, opcode);
        sov_native_field_script_handler(reinterpret_cast<void*>(handler));
        handler(v[0], v[1], v[2], v[3]);
    } else {
        // Steps over the unassigned opcode, so a later run of this context would begin at the next
        // byte.
        frame->pc += 1;
        return stop_faulted(context, opcode);
    }
    // Catches faults raised inside the handler, such as a branch target outside the area; whatever
    // the handler did before that stays done.
    if (s_faulted) stop_faulted(context, opcode);
}

}  // namespace

// Gives the context one turn. Handlers may run another context from inside this one, so the
// previous g_field_script is kept and put back at the end; after an outermost run the pointer
// stays on this context. Every path therefore has to reach the last line.
void field_script_run(FieldScriptState* context) {
    FieldScriptState* const previous = g_field_script;
    g_field_script = context;
    const std::int32_t owner = field_script_status_owner(context);
    const FieldActorRecord* record = field_find_actor_record_or_default(owner);
    // Set on each turn, even one that only counts down a wait.
    field_set_script_var(owner, FIELD_SCRIPT_EVENT_ARGUMENT, record != nullptr ? record->event_argument : 0);
    if (!valid_depth(context->depth)) {
        stop_faulted(context, -1);
    } else if (static_cast<std::uint32_t>(context->frames[context->depth].wait) >= 2) {
        // Bits 1 and up of wait count turns, and bit 0 is a flag that must survive, so one turn is
        // 2. A wait of 7 goes to 5, 3 and 1 over three turns, and the fourth executes.
        context->frames[context->depth].wait -= 2;
    } else {
        context->status = static_cast<std::int32_t>(static_cast<std::uint32_t>(context->status) | FIELD_SCRIPT_RUNNING);
        for (std::uint32_t steps = 0; running(context); ++steps) {
            // A loop that never yields would hang the game: it stops like a bad opcode instead.
            if (steps == k_step_budget || !valid_depth(context->depth) ||
                context->frames[context->depth].pc == nullptr) {
                // Depth and pc are tested again at each step because any handler can change them.
                // A script that ends normally does not get here: it clears the running bit along
                // with its pc, and the loop condition is tested first.
                stop_faulted(context, -1);
                break;
            }
            execute(context);
        }
    }
    if (previous != nullptr) g_field_script = previous;
}

// Operands and bytes.

bool field_script_readable(const std::uint8_t* data, std::uint32_t bytes) {
    // Judges against the frame now current in g_field_script, so it is meaningful only while a
    // context is set there.
    if (inside(area_of(g_field_script), data, bytes)) return true;
    s_faulted = true;
    return false;
}

// Works out base + offset as an integer and bounds it before making a pointer, so a wild offset
// never forms one outside the area. From a base 10 bytes in, offset -4 gives start + 6. A null
// result has already raised the fault, so callers can just return.
const std::uint8_t* field_script_at(const std::uint8_t* base, std::ptrdiff_t offset, std::uint32_t bytes) {
    const Area area = area_of(g_field_script);
    const auto start = reinterpret_cast<std::uintptr_t>(area.start);
    const auto end = reinterpret_cast<std::uintptr_t>(area.end);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(base) + static_cast<std::uintptr_t>(offset);
    if (area.start == nullptr || at < start || at > end || bytes > end - at) {
        s_faulted = true;
        return nullptr;
    }
    return area.start + (at - start);
}

bool field_script_faulted(void) { return s_faulted; }
void field_script_fault(void) { s_faulted = true; }

std::uint8_t field_script_u8(const std::uint8_t* data) { return field_script_readable(data, 1) ? *data : 0; }
std::uint16_t field_script_u16(const std::uint8_t* data) {
    return field_script_readable(data, 2) ? field_u16_at(data) : 0;
}
std::int16_t field_script_s16(const std::uint8_t* data) { return static_cast<std::int16_t>(field_script_u16(data)); }

// Uses a different coding from the nibble operands: here 0 is a variable and 1 a byte. Only the
// low two bits count, so type 5 reads a byte. The pc is not moved; the caller continues from the
// returned pointer.
const std::uint8_t* field_script_read_operand(std::int32_t type, const std::uint8_t* data, std::int32_t* value) {
    switch (type & 3) {
    case 0: *value = field_get_script_var(field_script_owner(), field_script_u16(data)); return data + 2;
    case 1: *value = field_script_u8(data); return data + 1;
    case 2: *value = field_script_u16(data); return data + 2;
    default:
        *value = field_script_readable(data, 4) ? static_cast<std::int32_t>(field_u32_at(data)) : 0;
        return data + 4;
    }
}

const std::uint8_t* field_script_read_operand_or_owner(std::int32_t type, const std::uint8_t* data,
                                                       std::int32_t* value) {
    const std::uint8_t* next = field_script_read_operand(type, data, value);
    // Tested on the decoded value, so a variable holding 255 also becomes the owner, not just a
    // literal 255.
    if (*value == 255) *value = field_script_owner();
    return next;
}

const std::uint8_t* field_script_read_u16(const std::uint8_t* data, std::uint16_t* value) {
    *value = field_script_u16(data);
    return data + 2;
}

// The running context.

FieldScriptFrame* field_script_frame(void) { return &g_field_script->frames[g_field_script->depth]; }
std::int32_t field_script_owner(void) { return field_script_status_owner(g_field_script); }

// The low 8 bits of status hold the owner and bits 9 to 15 the local base: 0x1405 means owner 5
// and local base 10.
std::int32_t field_script_status_owner(const FieldScriptState* context) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(context->status) & 0xff);
}
std::int32_t field_script_local_base(const FieldScriptState* context) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(context->status) >> 9) & 0x7f);
}
// Keeps the other status bits; an id above 255 loses its high bits, so 256 is stored as 0.
void field_script_set_owner(FieldScriptState* context, std::int32_t owner_id) {
    const std::uint32_t status = static_cast<std::uint32_t>(context->status);
    context->status = static_cast<std::int32_t>((status & ~0xffu) | (static_cast<std::uint32_t>(owner_id) & 0xff));
}
void field_script_set_local_base(FieldScriptState* context, std::int32_t local_base) {
    const std::uint32_t status = static_cast<std::uint32_t>(context->status);
    context->status =
        static_cast<std::int32_t>((status & ~(0x7fu << 9)) | ((static_cast<std::uint32_t>(local_base) & 0x7f) << 9));
}

// Does no bounds check of its own; execute tests the pc before it fetches the next opcode.
void field_script_advance(std::int32_t bytes) { field_script_frame()->pc += bytes; }

// Takes effect once the current handler returns. The next turn resumes at whatever pc the handler
// left, so a handler has to move past its own instruction or it will run again.
void field_script_yield(void) {
    g_field_script->status =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(g_field_script->status) & ~FIELD_SCRIPT_RUNNING);
}

void field_script_wait(std::uint32_t frames) {
    FieldScriptFrame* frame = field_script_frame();
    // Keeps bit 0, which field_script_return needs later. Even 0 frames gives up the rest of this
    // turn.
    frame->wait = static_cast<std::int32_t>(frames * 2 + (static_cast<std::uint32_t>(frame->wait) & 1));
    field_script_yield();
}

// offset locates the 16-bit displacement, but the jump itself counts from the frame's pc, not from
// the operand. With the pc at 200 and a displacement of -20, the script goes on at 180. A
// displacement of 0 returns from the frame, and a bad target leaves the pc alone and faults.
void field_script_branch(std::int32_t offset) {
    FieldScriptFrame* frame = field_script_frame();
    const std::uint8_t* at = field_script_at(frame->pc, offset, 2);
    if (at == nullptr) return;
    const std::int16_t displacement = field_script_s16(at);
    if (displacement == 0) return field_script_return();
    if (const std::uint8_t* target = field_script_at(frame->pc, displacement, 1)) frame->pc = target;
}

void field_script_call(const std::uint8_t* target, std::int32_t length, std::int32_t value, const std::uint8_t* start,
                       const std::uint8_t* end) {
    FieldScriptState* context = g_field_script;
    if (context->depth + 1 >= FIELD_SCRIPT_FRAMES) {
        report(FIELD_SCRIPT_STACK_FULL, field_script_owner(), value);
        // Depth is put in range before the advance, which moves the pc of the frame at that depth.
        // The call is skipped and the script goes on after it.
        context->depth = FIELD_SCRIPT_FRAMES - 1;
        field_script_advance(length);
        return;
    }
    const Area area = start != nullptr ? Area{start, end} : area_of(context);
    // Tested before either frame is touched, so a refused call leaves the stack as it was.
    if (!inside(area, target, 1)) return field_script_fault();
    FieldScriptFrame* caller = &context->frames[context->depth];
    FieldScriptFrame* callee = caller + 1;
    callee->flags = caller->flags;
    // Bit 0 marks a frame entered by a call: its return carries on with the caller in the same
    // turn.
    callee->wait = 1;
    // Makes the return address the instruction after the call.
    caller->pc += length;
    callee->pc = target;
    context->depth += 1;
    field_script_set_area(context, context->depth, area.start, area.end);
}

void field_script_return(void) {
    FieldScriptState* context = g_field_script;
    if (context->depth > 0) {
        // Read before depth drops, since the flag belongs to the frame being left. A frame without
        // it, as an event pushes, ends the turn on return.
        if ((static_cast<std::uint32_t>(field_script_frame()->wait) & 1) == 0) field_script_yield();
        context->depth -= 1;
        return;
    }
    field_script_yield();
    // A null pc at depth 0 is what marks a context as having no script.
    context->frames[0].pc = nullptr;
}

// Drops every frame at once and works on any context, not only the current one.
void field_script_end(FieldScriptState* context) {
    context->depth = 0;
    context->status = static_cast<std::int32_t>(static_cast<std::uint32_t>(context->status) & ~FIELD_SCRIPT_RUNNING);
    context->frames[0].pc = nullptr;
}

bool field_script_has_script(const FieldScriptState* context) {
    return valid_depth(context->depth) && context->frames[context->depth].pc != nullptr;
}

// Opens a frame over whatever the context is doing. The interrupted frame keeps its pc and wait,
// and that wait stands still while the new frame is on top. No pc is set here:
// field_script_start_frame fills in pc, wait and area at the new depth. False means that no frame
// was added.
bool field_script_push_event_frame(FieldScriptState* context, std::int32_t id, std::int32_t value) {
    if (!valid_depth(context->depth) || context->depth + 1 >= FIELD_SCRIPT_FRAMES) {
        report(FIELD_SCRIPT_STACK_FULL, id, value);
        context->depth = FIELD_SCRIPT_FRAMES - 1;
        return false;
    }
    FieldScriptFrame* caller = &context->frames[context->depth];
    caller[1].flags = caller->flags;
    caller[1].wait = 0;
    context->depth += 1;
    return true;
}

// Areas.

void field_script_set_area(const FieldScriptState* context, std::int32_t depth, const std::uint8_t* start,
                           const std::uint8_t* end) {
    if (!valid_depth(depth)) return;
    // The first binding of a context takes a slot for it.
    areas_of(context, true)->frames[depth] = Area{start, end};
}

// Replaces the script at the current depth without pushing. The pc is not compared with the area
// here; execute does that on the first fetch.
void field_script_start_frame(FieldScriptState* context, const std::uint8_t* pc, std::int32_t wait,
                              const std::uint8_t* start, const std::uint8_t* end) {
    if (!valid_depth(context->depth)) context->depth = 0;
    context->frames[context->depth].pc = pc;
    context->frames[context->depth].wait = wait;
    field_script_set_area(context, context->depth, start, end);
}

// The event section has no stored length: it ends where the actor scripts begin, so both pointers
// must be set and in that order.
bool field_script_event_area(const std::uint8_t** start, const std::uint8_t** end) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(g_field_event_scripts);
    const auto* next = reinterpret_cast<const std::uint8_t*>(g_field_actor_scripts);
    if (first == nullptr || next == nullptr || next <= first) {
        *start = *end = nullptr;
        return false;
    }
    *start = first;
    *end = next;
    return true;
}

// The section opens with a table of 16-bit offsets counted from its own start. Index 3 uses bytes
// 6 and 7, so the section needs at least 8 bytes, and the offset found must also fall inside it.
const std::uint8_t* field_script_event_start(std::uint32_t index) {
    const std::uint8_t* start;
    const std::uint8_t* end;
    if (!field_script_event_area(&start, &end)) return nullptr;
    const std::size_t size = static_cast<std::size_t>(end - start);
    if (2u * static_cast<std::size_t>(index) + 2 > size) return nullptr;
    const std::uint16_t offset = field_u16_at(start + 2u * index);
    return offset < size ? start + offset : nullptr;
}

// Afterwards every context counts as unbound and reads the event section until an area is set for
// it again.
void field_script_reset_areas(void) {
    for (ContextAreas& a : s_areas) a = ContextAreas{};
    s_next_area = 0;
}

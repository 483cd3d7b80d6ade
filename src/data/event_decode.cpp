// Decodes one event-script instruction: its operands by family or special decoder, switch cases
// and control-flow successors. Every read is bounded by the section.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/event_scripts_private.h"

namespace {

// Operand encodings of the 4-bit types 0 to 10 (11 to 15 have no handler in the interpreter).
constexpr std::uint8_t k_type4[] = {
    SOV_ENCODING_U8,          SOV_ENCODING_U16,         SOV_ENCODING_S32,  SOV_ENCODING_VARIABLE,
    SOV_ENCODING_U16_ALT,     SOV_ENCODING_U16_HIGH,    SOV_ENCODING_UNCHANGED_6,
    SOV_ENCODING_UNCHANGED_7, SOV_ENCODING_ZERO,        SOV_ENCODING_ONE,  SOV_ENCODING_OWNER_CONSTANT,
};
// Operand encodings of the 2-bit types; a masked pair of bits can't index past the four entries.
constexpr std::uint8_t k_type2[] = {SOV_ENCODING_VARIABLE, SOV_ENCODING_U8, SOV_ENCODING_U16, SOV_ENCODING_S32};

// Bytes each encoding takes from the section, indexed by the encoding's number, so the order must
// follow the enum. With a size of 0 the operand is appended without moving the position.
constexpr std::uint8_t k_encoding_size[SOV_ENCODING_COUNT] = {2, 2, 1, 2, 2, 4, 4, 2, 2, 0, 0, 0, 0, 0};

// Keeps the first failure of an instruction and ignores later ones. The text is copied, so a
// caller may pass a local buffer.
void fail(SovEventDecoder* d, const char* reason) {
    if (d->failed) return;
    d->failed = true;
    std::snprintf(d->reason, sizeof d->reason, "%s", reason);
}

// The separate flag tells lack of memory from bad bytes. Unlike failed, it is not cleared when the
// next instruction starts.
void fail_out_of_memory(SovEventDecoder* d) {
    fail(d, "out of memory");
    d->out_of_memory = true;
}

/// The next `count` bytes of the section, or null (and a failure) when they run past its end.
const std::uint8_t* take(SovEventDecoder* d, std::uint32_t count) {
    // After a failure nothing more is consumed, so a decoder can issue several reads in a row and
    // check once at the end.
    if (d->failed) return nullptr;
    // The subtraction is unsigned and relies on position never exceeding size. With size 10 and
    // position 8, a count of 2 passes and 3 fails.
    if (count > d->size - d->position) {
        fail(d, "truncated_operands");
        return nullptr;
    }
    const std::uint8_t* at = d->bytes + d->position;
    d->position += count;
    return at;
}

/// Reads one operand of `encoding` and appends it; its index, or -1 after a failure.
std::int64_t read_operand(SovEventDecoder* d, const char* name, std::uint8_t encoding) {
    if (d->failed) return -1;
    SovEventOperand operand{};
    operand.name = name;
    operand.encoding = encoding;
    operand.offset = d->base + d->position;
    const std::uint8_t size = k_encoding_size[encoding];
    // A size of 0 still gives a non-null pointer, so operands without bytes pass even at the
    // section's end.
    const std::uint8_t* at = take(d, size);
    if (!at) return -1;
    operand.size = size;
    switch (encoding) {
    case SOV_ENCODING_REFERENCE:
    case SOV_ENCODING_VARIABLE:
        operand.flags = SOV_OPERAND_REFERENCE;
        // Only the variable's number is known here. The value stays 0 without its flag, so test
        // the flag before using the value.
        operand.reference = sov_data_u16(at);
        break;
    case SOV_ENCODING_U8: operand.value = at[0]; break;
    case SOV_ENCODING_U16:
    case SOV_ENCODING_U16_ALT: operand.value = sov_data_u16(at); break;
    case SOV_ENCODING_S16: operand.value = static_cast<std::int16_t>(sov_data_u16(at)); break;
    case SOV_ENCODING_S32: operand.value = static_cast<std::int32_t>(sov_data_u32(at)); break;
    case SOV_ENCODING_U32: operand.value = sov_data_u32(at); break;
    // A stored halfword of 0x0005 becomes 0x10005.
    case SOV_ENCODING_U16_HIGH: operand.value = sov_data_u16(at) + 0x10000; break;
    case SOV_ENCODING_ZERO: operand.value = 0; break;
    case SOV_ENCODING_ONE: operand.value = 1; break;
    case SOV_ENCODING_OWNER_CONSTANT: operand.value = 255; break;
    default: break;  // the two "unchanged" encodings carry nothing
    }
    // Relies on the enum placing the two reference encodings before SOV_ENCODING_U8. Constants
    // such as zero and one count as known values though they take no bytes.
    if (encoding >= SOV_ENCODING_U8 && encoding != SOV_ENCODING_UNCHANGED_6 && encoding != SOV_ENCODING_UNCHANGED_7) {
        operand.flags = SOV_OPERAND_VALUE;
    }
    SovEventScripts* out = d->out;
    if (!sov_event_grow(&out->operands, &d->operand_capacity, out->operand_count + 1)) {
        fail_out_of_memory(d);
        return -1;
    }
    // The old count becomes the operand's index. An index stays good when a later append moves the
    // array, which a pointer would not.
    out->operands[out->operand_count] = operand;
    return out->operand_count++;
}

// Turns the -1 of a failed read into null. Use the pointer before another operand is appended, as
// that may move the array.
SovEventOperand* operand_at(SovEventDecoder* d, std::int64_t index) {
    return index < 0 ? nullptr : &d->out->operands[index];
}

/// In a slot where 255 means the script's owner: a known 255 is the owner, a variable may hold it.
void mark_owner(SovEventDecoder* d, std::int64_t index) {
    SovEventOperand* operand = operand_at(d, index);
    if (!operand) return;
    // A literal 255 and the owner constant both arrive with this value and get the same flag.
    if ((operand->flags & SOV_OPERAND_VALUE) && operand->value == 255) {
        operand->flags |= SOV_OPERAND_OWNER;
    } else if (operand->encoding == SOV_ENCODING_VARIABLE) {
        operand->flags |= SOV_OPERAND_OWNER_WHEN_255;
    }
}

void add_successor(SovEventDecoder* d, const SovEventSuccessor& successor) {
    if (d->failed) return;
    SovEventScripts* out = d->out;
    if (!sov_event_grow(&out->successors, &d->successor_capacity, out->successor_count + 1)) {
        fail_out_of_memory(d);
        return;
    }
    out->successors[out->successor_count++] = successor;
}

// Leaves has_target at 0; callers that know the destination fill it in afterwards. The condition
// differs from its default only when transfer turns a zero delta into a return.
SovEventSuccessor without_target(std::uint8_t kind, std::uint8_t condition = SOV_SUCCESSOR_RETURN) {
    SovEventSuccessor successor{};
    successor.kind = kind;
    successor.condition = condition;
    return successor;
}

/// A jump, call, branch or case: a zero delta returns instead, remembering what kind of transfer it was.
SovEventSuccessor transfer(std::uint8_t kind, std::int64_t from, std::int64_t delta) {
    if (delta == 0) return without_target(SOV_SUCCESSOR_RETURN, kind);
    SovEventSuccessor successor = without_target(kind);
    successor.has_target = 1;
    // Signed 64-bit arithmetic keeps backward jumps exact: from 0x100 with a delta of -0x20 gives
    // 0xE0.
    successor.target = from + delta;
    return successor;
}

// Call this only after the last operand has been read, because the target is the current position.
void add_fallthrough(SovEventDecoder* d) {
    SovEventSuccessor successor = without_target(SOV_SUCCESSOR_FALLTHROUGH);
    successor.has_target = 1;
    successor.target = std::int64_t(d->base) + d->position;
    add_successor(d, successor);
}

/// Reads a type byte and records it as the instruction's descriptor.
bool read_descriptor(SovEventDecoder* d, SovEventInstruction* instruction, std::uint8_t* type) {
    const std::uint32_t at = d->base + d->position;
    const std::uint8_t* byte = take(d, 1);
    if (!byte) return false;
    // Only the first type byte sets the offset; a second one directly follows it and just raises
    // the count.
    if (instruction->descriptor_count == 0) instruction->descriptor_offset = at;
    ++instruction->descriptor_count;
    *type = *byte;
    return true;
}

// True for names with at least one character before "_ref". The field name thus overrides the
// format letter in decode_fixed, so renaming a field can change how its bytes are read.
bool is_reference_name(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 5 && std::strcmp(name + length - 4, "_ref") == 0;
}

// Reads one operand per format letter: B is an unsigned byte, H an unsigned halfword and any other
// letter a signed halfword. The opcode then picks the successors, and the cases that return have
// no fallthrough.
void decode_fixed(SovEventDecoder* d, const SovOpcodeSpec* spec, SovEventInstruction* instruction) {
    const std::uint8_t opcode = instruction->opcode;
    std::int64_t first = -1;
    for (std::size_t k = 0; spec->format[k] != '\0'; ++k) {
        const char* name = spec->fields[k];
        std::int64_t index;
        if (is_reference_name(name)) {
            index = read_operand(d, name, SOV_ENCODING_REFERENCE);
        } else {
            const char c = spec->format[k];
            index = read_operand(d, name, c == 'B' ? SOV_ENCODING_U8 : c == 'H' ? SOV_ENCODING_U16 : SOV_ENCODING_S16);
            SovEventOperand* operand = operand_at(d, index);
            if (operand && operand->value == 255 &&
                (std::strcmp(name, "actor") == 0 || std::strcmp(name, "speaker") == 0)) {
                operand->flags |= SOV_OPERAND_OWNER;
            }
        }
        if (k == 0) first = index;
    }
    // After a failure the first index may be -1, and the next line would then follow a null
    // pointer.
    if (d->failed) return;
    // For jumps, calls and branches this is the delta, counted from the start of the instruction
    // and not from its end.
    const std::int64_t value = spec->format[0] != '\0' ? operand_at(d, first)->value : 0;
    const std::int64_t from = instruction->offset;
    switch (opcode) {
    case 0x00: add_successor(d, without_target(SOV_SUCCESSOR_RETURN)); return;
    case 0x01: add_successor(d, transfer(SOV_SUCCESSOR_JUMP, from, value)); return;
    // Calls and branches also get the fallthrough below. A branch with a delta of 0 therefore has
    // two successors, a return and the next instruction.
    case 0x02: add_successor(d, transfer(SOV_SUCCESSOR_CALL, from, value)); break;
    case 0x04: add_successor(d, transfer(SOV_SUCCESSOR_BRANCH_TRUE, from, value)); break;
    case 0x05: add_successor(d, transfer(SOV_SUCCESSOR_BRANCH_FALSE, from, value)); break;
    case 0x03: instruction->subcommand = sov_event_field_command(value); break;
    case 0x10: add_successor(d, without_target(SOV_SUCCESSOR_CALL_EVENT)); break;
    case 0x2E: add_successor(d, without_target(SOV_SUCCESSOR_STALLED)); return;
    default: break;
    }
    add_fallthrough(d);
}

// One type byte holds a 2-bit type per operand, at the shift the spec gives. With type 0x09 and
// shifts 0 and 2, the first operand is type 1, a U8, and the second type 2, a U16.
void decode_typed2(SovEventDecoder* d, const SovOpcodeSpec* spec, SovEventInstruction* instruction) {
    std::uint8_t type = 0;
    if (!read_descriptor(d, instruction, &type)) return;
    for (int k = 0; k < 4 && spec->fields[k]; ++k) {
        const std::int64_t index = read_operand(d, spec->fields[k], k_type2[(type >> spec->shifts[k]) & 3]);
        // Bit k of owners marks operand k as an owner slot. After a failed read the index is -1
        // and mark_owner does nothing.
        if (spec->owners & (1u << k)) mark_owner(d, index);
    }
    add_fallthrough(d);
}

/// A destination given as a number still names the variable of its low 16 bits.
void number_as_reference(SovEventDecoder* d, SovEventInstruction* instruction, const char* name, bool keep_top_bit) {
    // The instruction's own operand_count is not set until decoding ends, so its operands are
    // counted from its first index to the end of the shared array.
    for (std::uint32_t i = 0; i < d->out->operand_count - instruction->first_operand; ++i) {
        SovEventOperand& operand = d->out->operands[instruction->first_operand + i];
        if (std::strcmp(operand.name, name) != 0 || !(operand.flags & SOV_OPERAND_VALUE)) continue;
        operand.flags |= SOV_OPERAND_REFERENCE;
        // The number 0x10020 names variable 0x0020, and its non-zero upper half sets the extra
        // flag if the caller asked for it. The value flag stays set as well.
        operand.reference = static_cast<std::uint16_t>(operand.value);
        if (keep_top_bit && ((operand.value >> 16) & 0xFFFF) != 0) operand.flags |= SOV_OPERAND_KEEP_TOP_BIT;
    }
}

// Each type takes 4 bits, the low half of the byte first, and the type bytes precede the operands.
// Type byte 0x20 makes the first operand type 0, a U8, and the second type 2, an S32.
void decode_typed4(SovEventDecoder* d, const SovOpcodeSpec* spec, SovEventInstruction* instruction) {
    int count = 0;
    while (count < 4 && spec->fields[count]) ++count;
    std::uint8_t types[2] = {};
    if (!read_descriptor(d, instruction, &types[0])) return;
    if (count == 4 && !read_descriptor(d, instruction, &types[1])) return;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t type = (types[k / 2] >> (4 * (k % 2))) & 15;
        // Types 11 to 15 would index past the table. The entries are one byte each, so sizeof is
        // their number.
        if (type >= sizeof k_type4) {
            char reason[SOV_EVENT_REASON_SIZE];
            std::snprintf(reason, sizeof reason, "unknown_operand_type_0x%X", type);
            fail(d, reason);
            return;
        }
        const std::int64_t index = read_operand(d, spec->fields[k], k_type4[type]);
        if (spec->owners & (1u << k)) mark_owner(d, index);
    }
    if (d->failed) return;
    switch (instruction->opcode) {
    case 0x40:
    case 0x59:
    case 0x5A: number_as_reference(d, instruction, "destination", true); break;
    case 0x52:
        number_as_reference(d, instruction, "destination", true);
        number_as_reference(d, instruction, "source", false);
        break;
    case 0x44: {
        const SovEventOperand& subcommand = d->out->operands[instruction->first_operand];
        // A subcommand held in a variable has no number here, so it gets this fixed name and the
        // ordinary fallthrough.
        if (!(subcommand.flags & SOV_OPERAND_VALUE)) {
            instruction->subcommand = "dynamic";
            break;
        }
        instruction->subcommand = sov_event_misc_command(subcommand.value);
        if (subcommand.value == 77) {  // open_carda_scene leaves the scene
            add_successor(d, without_target(SOV_SUCCESSOR_SCENE_CHANGE));
            return;
        }
        break;
    }
    // As with subcommand 77 above, the scene change is the only successor.
    case 0x85: add_successor(d, without_target(SOV_SUCCESSOR_SCENE_CHANGE)); return;
    default: break;
    }
    add_fallthrough(d);
}

// Entries of 3 bytes, a key and a signed 16-bit delta, follow the value up to and including the
// one with key 255. Without that entry, reading goes on until take fails at the section's end. No
// fallthrough is added.
void decode_switch(SovEventDecoder* d, std::uint8_t type) {
    read_operand(d, "value", k_type2[type & 3]);
    SovEventScripts* out = d->out;
    while (!d->failed) {
        const std::uint32_t at = d->base + d->position;
        const std::uint8_t* entry = take(d, 3);
        if (!entry) return;
        SovEventCase one{};
        one.offset = at;
        one.key = entry[0];
        one.is_default = entry[0] == 255;
        one.delta = static_cast<std::int16_t>(sov_data_u16(entry + 1));
        // The delta counts from the entry itself, not from the switch: an entry at 0x120 with
        // delta 0x10 leads to 0x130.
        one.successor = transfer(SOV_SUCCESSOR_CASE, at, one.delta);
        if (!sov_event_grow(&out->cases, &d->case_capacity, out->case_count + 1)) {
            fail_out_of_memory(d);
            return;
        }
        // The successor is kept in the case and also appended to the shared list, so both have the
        // same order.
        out->cases[out->case_count++] = one;
        add_successor(d, one.successor);
        if (one.is_default) return;
    }
}

void decode_special(SovEventDecoder* d, SovEventInstruction* instruction) {
    const std::uint8_t opcode = instruction->opcode;
    if (opcode == 0x0E) {
        instruction->command = "indexed_jump";
        read_operand(d, "index", SOV_ENCODING_REFERENCE);
        SovEventSuccessor successor = without_target(SOV_SUCCESSOR_INDEXED_JUMP);
        // The table begins right after the operand. Its entries are not read here and do not count
        // towards the instruction's size.
        successor.table_offset = d->base + d->position;
        add_successor(d, successor);
        return;
    }
    static constexpr std::uint8_t k_specials[] = {0x08, 0x09, 0x0B, 0x0C, 0x0D, 0x1B, 0x1C, 0x1D};
    if (!std::memchr(k_specials, opcode, sizeof k_specials)) {
        // Both reasons fail the instruction; the opcode's range only chooses the text. For
        // example, 0x3F gives "rejected_opcode" and 0x5F "unknown_opcode".
        const bool interpreter_range = opcode < 0x40 || (opcode >= 0x60 && opcode < 0x80) || opcode >= 0xC0;
        fail(d, interpreter_range ? "rejected_opcode" : "unknown_opcode");
        return;
    }
    std::uint8_t type = 0;
    if (!read_descriptor(d, instruction, &type)) return;
    // With type 0x06, a is type 2, a U16, and b is type 1, a U8. Commands with a single typed
    // operand use a.
    const std::uint8_t a = k_type2[type & 3];
    const std::uint8_t b = k_type2[(type >> 2) & 3];
    switch (opcode) {
    case 0x08:
        instruction->command = "test_unsigned_range";
        read_operand(d, "variable", SOV_ENCODING_REFERENCE);
        read_operand(d, "minimum", a);
        read_operand(d, "maximum", b);
        break;
    case 0x09:
        instruction->command = "switch";
        // The switch adds its own successors, so this case returns before the fallthrough.
        decode_switch(d, type);
        return;
    case 0x0B:
        instruction->command = "copy_owner_variable";
        mark_owner(d, read_operand(d, "source_owner", a));
        read_operand(d, "source", SOV_ENCODING_REFERENCE);
        // These two bytes must be consumed for the destination operands to be read from the right
        // place.
        read_operand(d, "skipped_halfword", SOV_ENCODING_U16);
        mark_owner(d, read_operand(d, "destination_owner", b));
        read_operand(d, "destination", SOV_ENCODING_REFERENCE);
        break;
    case 0x0C:
    case 0x0D:
        instruction->command = opcode == 0x0C ? "read_record_bits" : "write_record_bits";
        read_operand(d, "record_kind", SOV_ENCODING_U8);
        mark_owner(d, read_operand(d, "record_index", a));
        read_operand(d, "field_spec", SOV_ENCODING_U32);
        if (opcode == 0x0C) {
            read_operand(d, "destination", SOV_ENCODING_REFERENCE);
        } else {
            read_operand(d, "value", b);
        }
        break;
    case 0x1B:
        instruction->command = "write_variable";
        read_operand(d, "destination", SOV_ENCODING_REFERENCE);
        read_operand(d, "value", a);
        break;
    case 0x1C:
        instruction->command = "calculate";
        // Gets the whole type byte, including the low four bits that also type the operands.
        instruction->calculation = sov_event_calculation(type);
        read_operand(d, "left", a);
        read_operand(d, "right", b);
        read_operand(d, "destination", SOV_ENCODING_REFERENCE);
        break;
    default:  // 0x1D
        instruction->command = "read_actor_position";
        mark_owner(d, read_operand(d, "actor", a));
        read_operand(d, "x_destination", SOV_ENCODING_REFERENCE);
        break;
    }
    // Also reached after a failed read; add_successor then adds nothing.
    add_fallthrough(d);
}

}  // namespace

// Decodes the instruction at position, which must be below the section's size, and appends its
// operands, cases and successors to arrays shared with the other instructions. The instruction
// holds only start indices and counts into them. On failure its size and counts stay 0, while
// entries already appended remain in the arrays.
bool sov_event_decode_one(SovEventDecoder* d, std::uint32_t position, SovEventInstruction* instruction) {
    SovEventScripts* out = d->out;
    *instruction = SovEventInstruction{};
    d->failed = false;
    d->reason[0] = '\0';
    d->position = position + 1;
    instruction->offset = d->base + position;
    instruction->opcode = d->bytes[position];
    instruction->first_operand = out->operand_count;
    instruction->first_case = out->case_count;
    instruction->first_successor = out->successor_count;
    const SovOpcodeSpec* spec = sov_event_opcode(instruction->opcode);
    // decode_special replaces this name for the commands it knows.
    instruction->command = spec->name;
    switch (spec->family) {
    case SOV_FAMILY_FIXED: decode_fixed(d, spec, instruction); break;
    case SOV_FAMILY_TYPED2: decode_typed2(d, spec, instruction); break;
    case SOV_FAMILY_TYPED4:
    case SOV_FAMILY_TYPED4X2: decode_typed4(d, spec, instruction); break;
    default: decode_special(d, instruction); break;
    }
    if (d->failed) return false;
    // Covers the opcode, type bytes and operands, and for a switch its entries too.
    instruction->size = d->position - position;
    instruction->operand_count = out->operand_count - instruction->first_operand;
    instruction->case_count = out->case_count - instruction->first_case;
    instruction->successor_count = out->successor_count - instruction->first_successor;
    return true;
}

#pragma once
// Decodes the event-script section of a scene file by following control flow from the script
// directory: named operands, switch cases, successors, diagnostics for code that can't be decoded,
// the byte runs no instruction covers and the script variables referenced. Nothing is executed.
// File offsets index the whole scene file; relative positions index the section.
#include <cstdint>

#include "data/scene_file.h"

/// How an operand's bytes are read.
enum SovOperandEncoding : std::uint8_t {
    SOV_ENCODING_REFERENCE = 0,  ///< u16 in a slot that always names a variable
    SOV_ENCODING_VARIABLE = 1,   ///< u16 variable chosen by the operand's type bits
    SOV_ENCODING_U8 = 2,
    SOV_ENCODING_U16 = 3,
    SOV_ENCODING_S16 = 4,
    SOV_ENCODING_S32 = 5,
    SOV_ENCODING_U32 = 6,
    SOV_ENCODING_U16_ALT = 7,
    SOV_ENCODING_U16_HIGH = 8,  ///< u16 plus 0x10000
    SOV_ENCODING_UNCHANGED_6 = 9,
    SOV_ENCODING_UNCHANGED_7 = 10,
    SOV_ENCODING_ZERO = 11,
    SOV_ENCODING_ONE = 12,
    SOV_ENCODING_OWNER_CONSTANT = 13,  ///< 255, the script's owner
    SOV_ENCODING_COUNT = 14
};

enum SovOperandFlag : std::uint8_t {
    SOV_OPERAND_VALUE = 1,           ///< `value` is known
    SOV_OPERAND_REFERENCE = 2,       ///< `reference` names a script variable
    SOV_OPERAND_OWNER = 4,           ///< the value 255 stands for the script's owner
    SOV_OPERAND_OWNER_WHEN_255 = 8,  ///< a variable in a slot where 255 means the owner
    SOV_OPERAND_KEEP_TOP_BIT = 16    ///< a destination number with bits above the low 16 set
};

enum SovSuccessorKind : std::uint8_t {
    SOV_SUCCESSOR_FALLTHROUGH = 0,
    SOV_SUCCESSOR_RETURN = 1,
    SOV_SUCCESSOR_JUMP = 2,
    SOV_SUCCESSOR_CALL = 3,
    SOV_SUCCESSOR_BRANCH_TRUE = 4,
    SOV_SUCCESSOR_BRANCH_FALSE = 5,
    SOV_SUCCESSOR_CASE = 6,
    SOV_SUCCESSOR_CALL_EVENT = 7,
    SOV_SUCCESSOR_STALLED = 8,
    SOV_SUCCESSOR_INDEXED_JUMP = 9,
    SOV_SUCCESSOR_SCENE_CHANGE = 10,
    SOV_SUCCESSOR_KIND_COUNT = 11
};

enum SovEventEntryKind : std::uint8_t {
    SOV_ENTRY_CODE = 0,
    SOV_ENTRY_EMPTY = 1,  ///< a script of no bytes at the very end of the section
    SOV_ENTRY_NOT_CODE = 2
};

struct SovEventEntry {
    std::uint32_t index;
    std::uint16_t relative_offset;  ///< as stored
    std::uint8_t kind;
    std::uint8_t resolved;
    std::uint32_t target;  ///< file offset; code entries only
};

struct SovEventSuccessor {
    std::uint8_t kind;
    /// SOV_SUCCESSOR_RETURN, except for a return made by a zero delta: the kind of that transfer.
    std::uint8_t condition;
    std::uint8_t has_target;
    std::uint8_t resolved;
    std::int64_t target;         ///< file offset
    std::uint32_t table_offset;  ///< file offset of an indexed jump's table
};

struct SovEventCase {
    std::uint32_t offset;  ///< file offset of the 3-byte entry
    std::uint8_t key;
    std::uint8_t is_default;  ///< key 255
    std::int16_t delta;
    SovEventSuccessor successor;
};

struct SovEventOperand {
    const char* name;
    std::uint8_t encoding;
    std::uint8_t flags;
    std::uint8_t size;  ///< bytes occupied, 0 for operands that read none
    std::uint16_t reference;
    std::int64_t value;
    std::uint32_t offset;  ///< file offset of its bytes, or where they would start
};

struct SovEventInstruction {
    std::uint32_t offset;  ///< file offset of the opcode byte
    std::uint32_t size;
    std::uint8_t opcode;
    std::uint8_t descriptor_count;     ///< type bytes: 0, 1 or 2
    std::uint32_t descriptor_offset;   ///< file offset of the first type byte
    const char* command;
    const char* subcommand;   ///< field-command or misc-command name, or null
    const char* calculation;  ///< operation of `calculate`, or null
    std::uint32_t first_operand;
    std::uint32_t operand_count;
    std::uint32_t first_case;
    std::uint32_t case_count;
    std::uint32_t first_successor;
    std::uint32_t successor_count;
};

enum : int { SOV_EVENT_REASON_SIZE = 32 };

struct SovEventDiagnostic {
    std::int64_t offset;  ///< file offset concerned
    char reason[SOV_EVENT_REASON_SIZE];
    std::int16_t opcode;                ///< or -1
    std::int64_t instruction_offset;  ///< the instruction containing `offset`, or -1
};

struct SovEventSpan {
    std::uint32_t offset;  ///< file offset
    std::uint32_t size;
};

/// The decoded section; owns every array. Instructions are sorted by offset.
struct SovEventScripts {
    std::uint32_t offset;  ///< file offset of the section
    std::uint32_t size;
    std::uint32_t directory_size;
    SovEventEntry* entries;
    std::uint32_t entry_count;
    SovEventInstruction* instructions;
    std::uint32_t instruction_count;
    SovEventOperand* operands;
    std::uint32_t operand_count;
    SovEventCase* cases;
    std::uint32_t case_count;
    SovEventSuccessor* successors;
    std::uint32_t successor_count;
    SovEventDiagnostic* diagnostics;
    std::uint32_t diagnostic_count;
    SovEventSpan* undecoded;
    std::uint32_t undecoded_count;
    std::uint16_t* variables;  ///< ascending, no duplicates
    std::uint32_t variable_count;
};

/// Decodes section 1 of a scene whose header `sov_scene_header_read` accepted. `scripts` is cleared
/// first; the caller frees it with `sov_event_scripts_free` whatever the result.
const char* sov_event_scripts_read(const std::uint8_t* data, const SovSceneHeader* header, SovEventScripts* scripts);
/// Frees the arrays and clears the record; safe on a cleared record.
void sov_event_scripts_free(SovEventScripts* scripts);
/// Index of the instruction starting at file offset `offset`; -1 when none does.
std::int64_t sov_event_instruction_at(const SovEventScripts* scripts, std::int64_t offset);
/// Number of instructions reachable from directory entry `entry`; `reached` (one byte per
/// instruction) is set for each, `stack` is scratch of one u32 per instruction.
std::uint32_t sov_event_reach(const SovEventScripts* scripts, std::uint32_t entry, std::uint8_t* reached,
                              std::uint32_t* stack);
/// Null outside 0 to 13.
const char* sov_operand_encoding_name(int encoding);
/// Null outside 0 to 10.
const char* sov_successor_kind_name(int kind);

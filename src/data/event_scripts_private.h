#pragma once
// What the event-script reader's files share: the opcode catalogue and the one-instruction decoder.
#include <cstddef>
#include <cstdint>

#include "data/data_grow.h"
#include "data/event_scripts.h"

enum SovOpcodeFamily : std::uint8_t {
    SOV_FAMILY_SPECIAL = 0,  ///< undefined, or one of the special decoders
    SOV_FAMILY_FIXED = 1,    ///< operands of fixed widths
    SOV_FAMILY_TYPED2 = 2,   ///< one type byte of 2-bit fields
    SOV_FAMILY_TYPED4 = 3,   ///< one type byte of 4-bit fields
    SOV_FAMILY_TYPED4X2 = 4  ///< two type bytes of 4-bit fields
};

struct SovOpcodeSpec {
    std::uint8_t family;
    const char* name;
    const char* format;  ///< fixed family: 'B' u8, 'H' u16, 'h' s16 per operand
    const char* fields[5];
    std::uint8_t shifts[4];  ///< 2-bit family: bit position of each operand's type
    std::uint8_t owners;     ///< bit k: operand k is a slot where 255 means the owner
};

/// The description of every opcode value; undefined ones are family 0 with no name.
const SovOpcodeSpec* sov_event_opcode(std::uint8_t opcode);
/// Names of field commands (0 to 16), misc commands (256 slots) and calculations; "unhandled" when none.
const char* sov_event_field_command(std::int64_t id);
const char* sov_event_misc_command(std::int64_t id);
const char* sov_event_calculation(std::uint8_t type_byte);

/// The state of one read: the output, the section and the instruction being decoded.
struct SovEventDecoder {
    SovEventScripts* out;
    const std::uint8_t* bytes;  ///< section start
    std::uint32_t size;
    std::uint32_t base;  ///< file offset of the section
    std::uint32_t position;
    bool failed;
    bool out_of_memory;
    char reason[SOV_EVENT_REASON_SIZE];
    std::uint32_t operand_capacity;
    std::uint32_t case_capacity;
    std::uint32_t successor_capacity;
};

/// Output arrays and the work list grow by doubling from 16 elements.
template <typename T>
bool sov_event_grow(T** array, std::uint32_t* capacity, std::uint64_t needed) {
    return sov_data_grow(reinterpret_cast<void**>(array), capacity, needed, sizeof(T), 16);
}

/// Decodes the instruction at relative position `position` into `instruction`, appending its
/// operands, cases and successors; false when it can't be decoded (reason in the decoder).
bool sov_event_decode_one(SovEventDecoder* decoder, std::uint32_t position, SovEventInstruction* instruction);

// Hand-assembled instructions of every family and special decoder. Each script starts at relative
// position 2, right after a one-entry directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scene_test_support.h"

using namespace scene_fixture;
using Strings = std::vector<std::string>;

namespace {

// Each test is a table of byte sequences with the instruction expected from them, and check()
// compares one row with what the decoder produced. The bytes go through decode_code, which builds
// a scene around them, and the result is looked up by its position relative to the section.
// Operands and successors are compared as short texts, so one row shows a value, its encoding and
// where control goes next. Further tests look at the records directly: the cases of a switch, what
// remains after a failure, and opcodes cut off by the end of the section.
struct Case {
    const char* name;
    // May go on after the instruction under test, as talk does with a 0x00 after its seven bytes.
    // Those bytes are not part of the expected size.
    Bytes code;
    const char* command;
    const char* subcommand;  ///< or calculation for `calculate`
    std::uint32_t size;
    // Number of type bytes right after the opcode: none when the operands are fixed, otherwise one
    // or two.
    std::uint8_t descriptors;
    // Written as name:encoding=value, with "#" before a variable number in hexadecimal. Words such
    // as "owner" at the end are flags of the operand.
    Strings operands;
    // The number after "->" is a position relative to the section, so "fallthrough->9" is the end
    // of a 7-byte instruction at 2.
    Strings successors;
};

// A failed ASSERT leaves only this function, so the loops that call it still go on to their
// remaining rows.
void check(const Case& c) {
    SCOPED_TRACE(c.name);
    const auto scene = decode_code(c.code);
    ASSERT_EQ(scene->error, nullptr);
    const SovEventInstruction* instruction = scene->at(2);
    // When nothing was decoded at 2, the first diagnostic is printed as the likely cause.
    ASSERT_NE(instruction, nullptr) << (scene->diagnostics().empty() ? "" : scene->diagnostics()[0]);
    EXPECT_STREQ(instruction->command, c.command);
    const char* sub = instruction->calculation ? instruction->calculation : instruction->subcommand;
    EXPECT_STREQ(sub ? sub : "", c.subcommand ? c.subcommand : "");
    EXPECT_EQ(instruction->size, c.size);
    EXPECT_EQ(instruction->descriptor_count, c.descriptors);
    if (c.descriptors) {
        // The opcode is at 2, so the first type byte is at 3. The field is compared only when
        // there are type bytes.
        EXPECT_EQ(instruction->descriptor_offset, scene->base() + 3);
    }
    EXPECT_EQ(scene->operands(*instruction), c.operands);
    EXPECT_EQ(scene->successors(*instruction), c.successors);
}

}  // namespace

TEST(EventDecode, FixedOperandsAndTransfers) {
    // Deltas count from the opcode, not from the end of the instruction: a jump of 3 at position 2
    // goes to 5. A delta of 0 means return instead of a jump to itself, and a call of delta 0
    // keeps its fallthrough beside that return. A branch of 3 has both its ways arrive at 5, and
    // they are still listed as two successors.
    const Case cases[] = {
        {"talk", {0x11, 0xFF, 0x05, 0x00, 0x01, 0x02, 0x03, 0x00}, "talk", nullptr, 7, 0,
         {"speaker:u8=255 owner", "string_index:u16=5", "portrait:u8=1", "window_flags:u8=2", "layout:u8=3"},
         {"fallthrough->9"}},
        {"reference by name", {0x13, 0x01, 0x34, 0x12, 0x00}, "wait_actor_variable", nullptr, 4, 0,
         {"selector:u8=1", "actor_ref:reference#1234"}, {"fallthrough->6"}},
        {"field command", {0x03, 0x08, 0x00}, "field_command", "items", 2, 0, {"command_id:u8=8"}, {"fallthrough->4"}},
        {"field command past the table", {0x03, 0x11, 0x00}, "field_command", "unhandled", 2, 0, {"command_id:u8=17"},
         {"fallthrough->4"}},
        {"jump", {0x01, 0x03, 0x00, 0x00}, "jump", nullptr, 3, 0, {"delta:s16=3"}, {"jump->5"}},
        {"jump of delta 0 returns", {0x01, 0x00, 0x00, 0x06}, "jump", nullptr, 3, 0, {"delta:s16=0"}, {"return/jump"}},
        {"call of delta 0", {0x02, 0x00, 0x00, 0x00}, "call", nullptr, 3, 0, {"delta:s16=0"},
         {"return/call", "fallthrough->5"}},
        {"branch counts from the opcode", {0x05, 0x03, 0x00, 0x00}, "branch_if_false", nullptr, 3, 0, {"delta:s16=3"},
         {"branch_false->5", "fallthrough->5"}},
        {"call event", {0x10, 0x20, 0x00, 0x00}, "call_event_variable", nullptr, 3, 0, {"script_ref:reference#0020"},
         {"call_event", "fallthrough->5"}},
        {"stalled", {0x2E, 0x00}, "stalled_nop", nullptr, 1, 0, {}, {"stalled"}},
        {"return", {0x00}, "return", nullptr, 1, 0, {}, {"return"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(EventDecode, TwoBitTypes) {
    // Type codes are two bits wide: 0 is u8, 1 variable, 2 s32 and 3 u16. The first row reads 0x6C
    // from its lowest bits up as 0, 3, 2, 1, giving 1 + 1 + 1 + 2 + 4 + 2 = 11 bytes. Where the
    // codes sit depends on the opcode: for 0x2D the actor's code is in bits 4 and 5 of 0x10, while
    // 0x37 uses the low bits and ignores the 0x5 above them.
    const Case cases[] = {
        {"each type", {0x31, 0x6C, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x80, 0x00}, "set_actor_position",
         nullptr, 11, 1, {"actor:u8=255 owner", "x:u16=4660", "y:s32=-2", "z:variable#8001"}, {"fallthrough->13"}},
        {"owner slot holding a variable", {0x2D, 0x10, 0x05, 0x00, 0x07, 0x00}, "face_actor", nullptr, 5, 1,
         {"actor:variable#0005 owner_when_255", "target:u8=7"}, {"fallthrough->7"}},
        {"no owner slot", {0x37, 0x50, 0xFF, 0x64}, "open_shop", nullptr, 4, 1, {"list_index:u8=255", "price_scale:u8=100"},
         {"fallthrough->6"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(EventDecode, FourBitTypes) {
    // Each type byte holds two codes, the low half first. In 0x05 the destination has code 5,
    // u16_high, which adds 0x10000: 0x1234 becomes 70196, yet the variable named is still 1234. An
    // s32 destination or source names a variable by its low 16 bits, so 65538 gives 0002. Codes 6
    // to 10 take no bytes from the script, which is why 0x43 with 0xA9 is only two bytes long.
    const Case cases[] = {
        {"u16_high destination", {0x40, 0x05, 0x34, 0x12, 0x07, 0x00}, "set_variable", nullptr, 5, 1,
         {"destination:u16_high=70196#1234 keep_top_bit", "value:u8=7"}, {"fallthrough->7"}},
        {"u16 destination", {0x40, 0x81, 0x20, 0xC0}, "set_variable", nullptr, 4, 1,
         {"destination:u16=49184#C020", "value:zero=0"}, {"fallthrough->6"}},
        {"copy names both sides", {0x52, 0x21, 0x01, 0x10, 0x02, 0x00, 0x01, 0x00}, "copy_variable", nullptr, 8, 1,
         {"destination:u16=4097#1001", "source:s32=65538#0002"}, {"fallthrough->10"}},
        {"money into a number", {0x59, 0x92, 0xFF, 0xFF, 0xFF, 0xFF}, "read_money", nullptr, 6, 1,
         {"destination:s32=-1#FFFF keep_top_bit", "unused:one=1"}, {"fallthrough->8"}},
        {"misc from a variable", {0x44, 0x33, 0x10, 0x00, 0x40, 0xE0}, "misc_command", "dynamic", 6, 1,
         {"subcommand:variable#0010", "argument:variable#E040"}, {"fallthrough->8"}},
        {"misc receive_item", {0x44, 0x30, 0x13, 0x40, 0xE0}, "misc_command", "receive_item", 5, 1,
         {"subcommand:u8=19", "argument:variable#E040"}, {"fallthrough->7"}},
        {"misc slot without name", {0x44, 0x00, 0x30, 0x00}, "misc_command", "unhandled", 4, 1,
         {"subcommand:u8=48", "argument:u8=0"}, {"fallthrough->6"}},
        {"misc above 255", {0x44, 0x01, 0x2C, 0x01, 0x00}, "misc_command", "unhandled", 5, 1,
         {"subcommand:u16=300", "argument:u8=0"}, {"fallthrough->7"}},
        {"misc leaving the scene", {0x44, 0x00, 0x4D, 0x00, 0x00}, "misc_command", "open_carda_scene", 4, 1,
         {"subcommand:u8=77", "argument:u8=0"}, {"scene_change"}},
        {"change scene", {0x85, 0x01, 0x00, 0x05, 0x00, 0x01, 0x02, 0x03, 0x00}, "change_scene", nullptr, 8, 2,
         {"scene_id:u16=5", "object_id:u8=1", "audio:u8=2", "spawn_id:u8=3"}, {"scene_change"}},
        {"constants and unchanged", {0x8C, 0xA3, 0x76, 0x09, 0x00}, "revive_actor", nullptr, 5, 2,
         {"actor:variable#0009 owner_when_255", "animation:owner_constant=255", "effect:unchanged_6",
          "sound:unchanged_7"},
         {"fallthrough->7"}},
        {"owner constant in an owner slot", {0x43, 0xA9}, "test_stored_position", nullptr, 2, 1,
         {"mode:one=1", "actor:owner_constant=255 owner"}, {"fallthrough->4"}},
        {"u16_alt", {0x41, 0x04, 0x01, 0x02, 0x09}, "stop_tile_animation", nullptr, 5, 1,
         {"index:u16_alt=513", "keyframe:u8=9"}, {"fallthrough->7"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(EventDecode, SpecialDecoders) {
    // Two-bit codes mean something else here than in TwoBitTypes: 0 is variable, 1 u8, 2 u16 and 3
    // s32. So 0x09 in the first row gives a u8 minimum and a u16 maximum. In calculate the high
    // half picks the calculation and the low half holds the two operand codes: 0x15 is calculation
    // 1 on two u8 values. Calculation 11 has a name in the table, while 12 is past its end.
    const Case cases[] = {
        {"test_unsigned_range", {0x08, 0x09, 0x00, 0x20, 0x01, 0x02, 0x00}, "test_unsigned_range", nullptr, 7, 1,
         {"variable:reference#2000", "minimum:u8=1", "maximum:u16=2"}, {"fallthrough->9"}},
        {"copy_owner_variable", {0x0B, 0x05, 0xFF, 0x00, 0x30, 0x00, 0x00, 0x01, 0x00, 0x31}, "copy_owner_variable",
         nullptr, 10, 1,
         {"source_owner:u8=255 owner", "source:reference#3000", "skipped_halfword:u16=0", "destination_owner:u8=1",
          "destination:reference#3100"},
         {"fallthrough->12"}},
        {"read_record_bits", {0x0C, 0x01, 0x02, 0xFF, 0x10, 0x00, 0x08, 0x40, 0x40, 0xE0}, "read_record_bits", nullptr, 10,
         1, {"record_kind:u8=2", "record_index:u8=255 owner", "field_spec:u32=1074266128", "destination:reference#E040"},
         {"fallthrough->12"}},
        {"write_record_bits", {0x0D, 0x0C, 0x01, 0x05, 0x00, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, "write_record_bits",
         nullptr, 13, 1,
         {"record_kind:u8=1", "record_index:variable#0005 owner_when_255", "field_spec:u32=16", "value:s32=-1"},
         {"fallthrough->15"}},
        {"indexed_jump", {0x0E, 0x07, 0x00, 0x05, 0x00}, "indexed_jump", nullptr, 3, 0, {"index:reference#0007"},
         {"indexed_jump@5"}},
        {"write_variable", {0x1B, 0x02, 0x33, 0x00, 0x10, 0x00}, "write_variable", nullptr, 6, 1,
         {"destination:reference#0033", "value:u16=16"}, {"fallthrough->8"}},
        {"calculate", {0x1C, 0x15, 0x01, 0x02, 0x34, 0x00}, "calculate", "subtract", 6, 1,
         {"left:u8=1", "right:u8=2", "destination:reference#0034"}, {"fallthrough->8"}},
        {"last calculation", {0x1C, 0xB5, 0x01, 0x02, 0x34, 0x00}, "calculate", "unused", 6, 1,
         {"left:u8=1", "right:u8=2", "destination:reference#0034"}, {"fallthrough->8"}},
        {"calculation without handler", {0x1C, 0xC5, 0x01, 0x02, 0x34, 0x00}, "calculate", "unhandled", 6, 1,
         {"left:u8=1", "right:u8=2", "destination:reference#0034"}, {"fallthrough->8"}},
        {"read_actor_position", {0x1D, 0x00, 0x01, 0x00, 0x35, 0x00}, "read_actor_position", nullptr, 6, 1,
         {"actor:variable#0001 owner_when_255", "x_destination:reference#0035"}, {"fallthrough->8"}},
        {"switch", {0x09, 0x01, 0x04, 0x01, 0x06, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}, "switch", nullptr, 9, 1,
         {"value:u8=4"}, {"case->11", "return/case"}},
        {"lone default of delta 0", {0x09, 0x01, 0x00, 0xFF, 0x00, 0x00}, "switch", nullptr, 6, 1, {"value:u8=0"},
         {"return/case"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(EventDecode, SwitchCasesCarryTheirOwnSuccessors) {
    // The value is variable 0009, at 4 and 5, so the case table starts at 6. Each case is three
    // bytes, a key and a signed delta, and key 255 marks the default that ends the table.
    const auto scene = decode_code({0x09, 0x00, 0x09, 0x00, 0x02, 0x08, 0x00, 0xFF, 0xFD, 0xFF, 0x00});
    const SovEventInstruction* instruction = scene->at(2);
    ASSERT_NE(instruction, nullptr);
    ASSERT_EQ(instruction->case_count, 2u);
    const SovEventCase& first = scene->scripts.cases[instruction->first_case];
    const SovEventCase& last = scene->scripts.cases[instruction->first_case + 1];
    EXPECT_EQ(first.offset, scene->base() + 6);
    EXPECT_EQ(first.key, 2);
    EXPECT_FALSE(first.is_default);
    // A case's delta counts from the case itself, not from the opcode: 6 + 8 = 14.
    EXPECT_EQ(first.successor.target, scene->base() + 14);
    EXPECT_EQ(last.key, 255);
    EXPECT_TRUE(last.is_default);
    // The default case starts at 9, so 9 - 3 = 6.
    EXPECT_EQ(last.delta, -3);
    EXPECT_EQ(last.successor.target, scene->base() + 6);  // back into its own case table
    // Position 6 lies inside the switch, which covers 2 to 11, and only the start of a decoded
    // instruction can resolve a target.
    EXPECT_FALSE(last.successor.resolved);
}

TEST(EventDecode, FailuresKeepNothingOfTheInstruction) {
    struct Failure {
        const char* name;
        Bytes code;
        const char* reason;
    } cases[] = {
        {"4-bit type 11", {0x40, 0xB0, 0x01}, "unknown_operand_type_0xB"},
        {"4-bit type 15 in the second byte", {0x85, 0x00, 0xF0, 0x01, 0x02, 0x03}, "unknown_operand_type_0xF"},
        {"fixed operands cut short", {0x11, 0x01}, "truncated_operands"},
        {"second type byte missing", {0x85, 0x01}, "truncated_operands"},
        {"switch without a default", {0x09, 0x01, 0x04, 0x01, 0x06, 0x00}, "truncated_operands"},
        {"opcode 17", {0x17, 0x00}, "rejected_opcode"},
        {"opcode 70", {0x70, 0x00}, "rejected_opcode"},
        {"opcode C0", {0xC0, 0x00}, "rejected_opcode"},
        {"opcode 90", {0x90, 0x00}, "unknown_opcode"},
        {"opcode 60", {0x60, 0x00}, "rejected_opcode"},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        // A decoded instruction first, so what it appended must survive the failure after it.
        const auto scene = decode_code(cat({{0x40, 0x00, 0x01, 0x02}, c.code}));
        ASSERT_EQ(scene->error, nullptr);
        EXPECT_EQ(scene->scripts.instruction_count, 1u);
        // The destination and value of the 0x40. An operand read before the failure, such as the
        // first one under type byte 0xB0, must not be left in the array.
        EXPECT_EQ(scene->scripts.operand_count, 2u);
        // The fallthrough of the 0x40, which is what leads the decoder to position 6.
        EXPECT_EQ(scene->scripts.successor_count, 1u);
        EXPECT_EQ(scene->scripts.case_count, 0u);
        ASSERT_EQ(scene->scripts.diagnostic_count, 1u);
        const SovEventDiagnostic& diagnostic = scene->scripts.diagnostics[0];
        EXPECT_STREQ(diagnostic.reason, c.reason);
        EXPECT_EQ(diagnostic.offset, scene->base() + 6);
        EXPECT_EQ(diagnostic.opcode, c.code[0]);
        // -1 stands for no instruction, because the one that failed was never stored.
        EXPECT_EQ(diagnostic.instruction_offset, -1);
        ASSERT_EQ(scene->scripts.undecoded_count, 1u);
        EXPECT_EQ(scene->scripts.undecoded[0].offset, scene->base() + 6);
        // The run reaches the end of the section, so it also covers any padding after the row's
        // bytes.
        EXPECT_EQ(scene->scripts.undecoded[0].size, scene->scripts.size - 6);
    }
}

TEST(EventDecode, EveryOpcodeDecodesOrFailsWithinTheSection) {
    // Each opcode as the last byte of the file, after a nop: every read must stop at the section end.
    for (int opcode = 0; opcode < 256; ++opcode) {
        const auto scene = decode_code({0x06, static_cast<std::uint8_t>(opcode)});
        ASSERT_EQ(scene->error, nullptr);
        // Two directory bytes and two code bytes make 4, so nothing is padded and the opcode at 3
        // really is the last byte of the file. Without this check, bytes behind it could hide a
        // read past the end.
        ASSERT_EQ(scene->file.size(), scene->base() + 4u);
        const SovEventInstruction* instruction = scene->at(3);
        if (instruction) {
            // Only an opcode without operands or type bytes fits in the one byte left. The others
            // must give a diagnostic instead.
            EXPECT_EQ(instruction->size, 1u) << opcode;
        } else {
            ASSERT_GE(scene->scripts.diagnostic_count, 1u) << opcode;
        }
    }
}

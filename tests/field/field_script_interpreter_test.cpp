// The event-script interpreter: waits, the call stack, returns, operand types, variable classes,
// invalid opcodes and byte code that points outside its area.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/field_script_fakes.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

// Class widths: 0 32 bits, 1 8 bits, 2 1 bit, 3-5 32 bits, 6 16 bits, 7 32 bits.
constexpr std::uint8_t k_widths[8] = {32, 8, 1, 32, 32, 32, 16, 32};

/// write_variable with a byte value: `1b 01 ref value`.
std::vector<std::uint8_t> set_word(std::uint16_t reference, std::uint8_t value) {
    // The reference goes in low byte first, so set_word(0x0020, 2) gives 1b 01 20 00 02. The low
    // five bits of a reference are a bit offset and the word index starts above them: 0x0020 is
    // word 1 and 0x0040 word 2. The five-byte length matters to tests that count offsets by hand.
    return {0x1b, 0x01, static_cast<std::uint8_t>(reference), static_cast<std::uint8_t>(reference >> 8), value};
}

void append(std::vector<std::uint8_t>& code, const std::vector<std::uint8_t>& more) {
    code.insert(code.end(), more.begin(), more.end());
}

// GoogleTest calls SetUp once before each test; tests that loop over cases call it again
// themselves so that no words, diagnostics or frames carry over from the previous case.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { script_fakes::reset(k_widths); }

    /// Loads `code` as the section and starts the interaction context at its first byte.
    FieldScriptState& start(const std::vector<std::uint8_t>& code) {
        // Load first, then set the position: the context has to point into the new copy, and base_
        // from an earlier start may no longer be valid.
        base_ = script_fakes::load_section(code);
        FieldScriptState& context = g_field_runtime->script;
        context.frames[0].pc = base_;
        return context;
    }
    // Reads the saved game directly, without the interpreter's variable code, so a fault in
    // reading variables can't hide one in writing them.
    std::int32_t word(int index) const { return script_fakes::game().words[index]; }
    std::uint8_t* base_ = nullptr;
};

TEST_F(ScriptTest, WaitsSkipTheirCallsAndResumeAfterTheInstruction) {
    struct Case {
        std::uint8_t frames;
        int idle_calls;
    };
    // A wait of 3 takes five runs in all: one that meets the wait, three that leave word 0 at 0,
    // and one that writes 7 and returns. A wait of 0 is finished by the second run.
    for (const Case c : {Case{0, 0}, Case{3, 3}}) {
        // Without this, the second case would start with word 0 already 7 and fail its check for
        // 0.
        SetUp();
        std::vector<std::uint8_t> code = {0x0a, 0x01, c.frames};
        append(code, set_word(0x0000, 7));
        code.push_back(0x00);
        FieldScriptState& context = start(code);
        field_script_run(&context);
        for (int i = 0; i < c.idle_calls; ++i) {
            field_script_run(&context);
            EXPECT_EQ(word(0), 0) << int(c.frames);
        }
        field_script_run(&context);
        EXPECT_EQ(word(0), 7) << int(c.frames);
        // A return from the outermost frame leaves a null position, which is how these tests
        // recognise a script that has ended.
        EXPECT_EQ(context.frames[0].pc, nullptr);
    }
}

TEST_F(ScriptTest, CallsNestAndReturnIntoTheCallerWithinOneRun) {
    // main: call sub1; word 0 = 1; return.  sub1: call sub2; word 1 = 2; return.  sub2: word 2 = 3; return.
    std::vector<std::uint8_t> code = {0x02, 9, 0};
    // Displacements count from the call's own opcode. The first call at byte 0 plus 9 reaches sub1
    // at byte 9, and sub1's call at byte 9 plus 9 reaches sub2 at byte 18. Changing the length of
    // any part moves these targets.
    append(code, set_word(0x0000, 1));
    code.push_back(0x00);  // 8
    code.insert(code.end(), {0x02, 9, 0});
    append(code, set_word(0x0020, 2));
    code.push_back(0x00);  // 17
    append(code, set_word(0x0040, 3));
    code.push_back(0x00);
    FieldScriptState& context = start(code);
    field_script_run(&context);
    EXPECT_EQ(word(0), 1);
    EXPECT_EQ(word(1), 2);
    EXPECT_EQ(word(2), 3);
    EXPECT_EQ(context.depth, 0);
    EXPECT_EQ(context.frames[0].pc, nullptr);
}

TEST_F(ScriptTest, ACallFromDepthSevenReportsAndStepsOver) {
    std::vector<std::uint8_t> code = {0x02, 0x10, 0x00};
    append(code, set_word(0x0000, 9));
    code.push_back(0x00);
    FieldScriptState& context = start(code);
    // Places the context at the last usable frame by hand instead of nesting seven real calls. The
    // refused call would go to byte 16, beyond the nine bytes of code, so word 0 becoming 9 shows
    // that the interpreter continued at byte 3.
    context.depth = 7;
    context.frames[7] = {base_, 0, 0};
    context.frames[0].pc = base_;
    field_script_run(&context);
    const auto d = script_fakes::last_diagnostic();
    EXPECT_EQ(d.status, 0x8001);
    EXPECT_EQ(d.code, 2);
    EXPECT_EQ(d.second, 0);
    EXPECT_EQ(word(0), 9);
    // The return after the write may already have lowered the depth, so just the upper limit is
    // checked.
    EXPECT_LE(context.depth, 7);
}

TEST_F(ScriptTest, AReturnFromAnEventFrameYieldsFirst) {
    std::vector<std::uint8_t> code = set_word(0x0000, 3);
    code.push_back(0x00);  // 5: the event's return
    code.push_back(0x00);
    FieldScriptState& context = start(code);
    context.depth = 1;
    // Starts frame 1 on the return at byte 5 while frame 0 waits at byte 0. The first run drops to
    // depth 0 and stops, leaving word 0 at 0; the second run carries out the main script. Returns
    // from ordinary calls, as in the nesting test, continue within the same run.
    context.frames[1] = {base_ + 5, 0, 0};
    field_script_run(&context);
    EXPECT_EQ(context.depth, 0);
    EXPECT_EQ(word(0), 0);
    field_script_run(&context);
    EXPECT_EQ(word(0), 3);
}

TEST_F(ScriptTest, ADisplacementOfZeroEndsTheScript) {
    // Taken literally, this jump would land on itself and loop. It counts as a normal end instead:
    // the position becomes null and the status stays 0.
    FieldScriptState& context = start({0x01, 0x00, 0x00});
    field_script_run(&context);
    EXPECT_EQ(context.frames[0].pc, nullptr);
    EXPECT_EQ(script_fakes::last_diagnostic().status, 0);
}

TEST_F(ScriptTest, PairOperandTypesWithoutBytes) {
    struct Case {
        std::uint8_t type;
        std::int32_t value;
    };
    // Types 9 and 10 stand for the constants 1 and 255, the others here for 0. None takes bytes
    // from the code: if one did, it would swallow the final 0x00 and the script would not end in a
    // return.
    const Case cases[] = {{6, 0}, {7, 0}, {8, 0}, {9, 1}, {10, 255}, {11, 0}, {15, 0}};
    for (const Case c : cases) {
        SetUp();
        // set_variable: operand 1 a u16 reference to word 3, operand 2 of the type under test; then return.
        FieldScriptState& context = start({0x40, static_cast<std::uint8_t>(0x01 | (c.type << 4)), 0x60, 0x00, 0x00});
        // A value that no case expects, so that a result of 0 proves a write took place. It must
        // come after SetUp, which clears the words.
        script_fakes::game().words[3] = 77;
        field_script_run(&context);
        EXPECT_EQ(word(3), c.value) << int(c.type);
        EXPECT_EQ(context.frames[0].pc, nullptr) << int(c.type);
    }
}

TEST_F(ScriptTest, VariableClassesAndTheOwnerBase) {
    FieldActorRecord& owner = g_field_runtime->actors[0];
    // With a base of 64, an owner-relative reference to word 3 resolves to 64 + 3 = 67.
    field_script_set_local_base(&owner.script, 64);
    auto runtime_word = [](int index) {
        std::int32_t value;
        // Reads the context as raw 32-bit words, so word 67 is the four bytes at offset 268;
        // memcpy avoids reading them through a pointer of another type.
        std::memcpy(&value, reinterpret_cast<std::uint8_t*>(g_field_runtime) + 4 * index, 4);
        return value;
    };
    // Class 4, word 3, owner-relative: runtime word 67.
    field_set_script_var(0, 0x8000 | 0x4000 | (3 << 5), 0x1234);
    EXPECT_EQ(runtime_word(67), 0x1234);
    EXPECT_EQ(field_get_script_var(0, 0x8000 | 0x4000 | (3 << 5)), 0x1234);
    // Class 1 ignores the owner bit: saved word 3.
    field_set_script_var(0, 0x8000 | 0x1000 | (3 << 5), 0x56);
    EXPECT_EQ(word(3), 0x56);
    // An 8-bit class written through a high reference takes 7 bits and keeps the field's top bit.
    script_fakes::game().words[4] = 0x80;
    // Seven bits of 0x1ff are 0x7f; together with the 0x80 already in the word that makes 0xff.
    // Below, the same kind of write into an empty word leaves 0x7f, so the top bit comes from the
    // old value and not from the new one.
    field_set_script_var(0, 0x10000 | 0x1000 | (4 << 5), 0x1ff);
    EXPECT_EQ(word(4), 0xff);
    script_fakes::game().words[4] = 0;
    field_set_script_var(0, 0x10000 | 0x1000 | (4 << 5), 0xff);
    EXPECT_EQ(word(4), 0x7f);
    // A 32-bit class reads the word shifted, unmasked.
    script_fakes::game().words[5] = static_cast<std::int32_t>(0x80000010u);
    // The offset of 4 shifts 0x80000010 right to 0x08000001. Zeros come in at the top, so the sign
    // bit is not spread.
    EXPECT_EQ(static_cast<std::uint32_t>(field_get_script_var(0, (5 << 5) | 4)), 0x08000001u);
    // Without a bound runtime context nothing is written and reads give 0.
    g_field_runtime = nullptr;
    field_set_script_var(0, 0x4000, 5);
    EXPECT_EQ(field_get_script_var(0, 0x4000), 0);
}

TEST_F(ScriptTest, TheEventArgumentIsWrittenForTheOwner) {
    FieldActorRecord& owner = g_field_runtime->actors[1];
    field_script_set_local_base(&owner.script, 10);
    owner.event_argument = 42;
    FieldScriptState& context = start({0x00});
    // The owner must be set before the run, which stores that record's argument; the script itself
    // is a bare return, so the 42 can't come from byte code.
    field_script_set_owner(&context, 1);
    field_script_run(&context);
    EXPECT_EQ(field_get_script_var(1, FIELD_SCRIPT_EVENT_ARGUMENT), 42);
}

TEST_F(ScriptTest, InvalidOpcodesAndEmptySlotsStopWithKindOne) {
    // Values on both edges of the gaps: 0x60 follows the pair handlers, 0x90 the extended ones,
    // and 0xff is the highest byte.
    for (const std::uint8_t opcode : {0x60, 0x7f, 0x90, 0xbf, 0xc0, 0xff}) {
        SetUp();
        FieldScriptState& context = start({opcode, 0x00});
        // An owner other than 0 shows that the diagnostic carries the real owner and not a cleared
        // field.
        field_script_set_owner(&context, 5);
        field_script_run(&context);
        const auto d = script_fakes::last_diagnostic();
        EXPECT_EQ(d.code, 1) << int(opcode);
        EXPECT_EQ(d.first, 5);
        EXPECT_EQ(d.second, opcode);
        EXPECT_EQ(context.frames[0].pc, base_ + 1) << int(opcode);
    }
    // Refills the tables before two slots are emptied. The loop below must not call SetUp again,
    // as that would put the handlers back; checking for code[0] tells the second report from the
    // first.
    SetUp();
    g_field_script_op_table[0x06] = nullptr;
    g_field_script_pair_op_table[0x01] = nullptr;
    for (const std::vector<std::uint8_t>& code : {std::vector<std::uint8_t>{0x06, 0x00},
                                                  std::vector<std::uint8_t>{0x41, 0x00, 1, 2, 0x00}}) {
        FieldScriptState& context = start(code);
        field_script_run(&context);
        EXPECT_EQ(script_fakes::last_diagnostic().code, 1);
        EXPECT_EQ(script_fakes::last_diagnostic().second, code[0]);
        EXPECT_NE(context.frames[0].pc, nullptr);
    }
}

TEST_F(ScriptTest, ByteCodeOutsideItsAreaStopsTheContext) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> code;
    };
    // The jumps go 16 bytes back and 64 bytes forward from a three-byte section. The other rows
    // break off operands, lists or the code itself, so the interpreter has to check reads as well
    // as targets.
    const Case cases[] = {
        {"jump before the section", {0x01, 0xf0, 0xff}},
        {"jump past the end", {0x01, 0x40, 0x00}},
        {"operand cut off", {0x1b, 0x01, 0x00}},
        {"call target outside", {0x02, 0x00, 0x10}},
        {"switch default outside", {0x09, 0x01, 0x05, 0xff, 0x00, 0x40}},
        {"switch list runs off the end", {0x09, 0x01, 0x05, 0x01, 0x03, 0x00}},
        {"indexed jump past its table", {0x0e, 0x00, 0x00, 0x04, 0x00}},
        {"running off the end", {0x06}},
        {"pair operands cut off", {0x40, 0x22, 0x00}},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldScriptState& context = start(c.code);
        // Word 0 serves as the index of the indexed jump: entry 7 lies far beyond the five bytes
        // of that row.
        script_fakes::game().words[0] = 7;
        field_script_run(&context);
        EXPECT_EQ(script_fakes::last_diagnostic().status, 0x8001) << c.name;
        EXPECT_EQ(script_fakes::last_diagnostic().code, 1) << c.name;
        EXPECT_FALSE(static_cast<std::uint32_t>(context.status) & FIELD_SCRIPT_RUNNING) << c.name;
    }
}

TEST_F(ScriptTest, ALoopThatNeverYieldsStopsTheCall) {
    // Opcode 0x06 sits at byte 0 and the jump at byte 1 goes back by 1, so the script never waits
    // or returns. The run must end by itself, and the position stays non-null because the script
    // was stopped and did not return.
    FieldScriptState& context = start({0x06, 0x01, 0xff, 0xff});
    field_script_run(&context);
    EXPECT_EQ(script_fakes::last_diagnostic().code, 1);
    EXPECT_FALSE(static_cast<std::uint32_t>(context.status) & FIELD_SCRIPT_RUNNING);
    EXPECT_NE(context.frames[0].pc, nullptr);
}

TEST_F(ScriptTest, BitFieldsByWidth) {
    // The first argument picks the unit and the third indexes in that unit, low byte first. Kind 1
    // at index 1 reads 56 78 as 0x7856; kind 2 at index 1 reads 0xf0debc9a, which shifted by 8
    // gives 0xf0debc.
    std::uint8_t bytes[8] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
    EXPECT_EQ(field_read_bits(0, bytes, 1, 4, 4), 0x3);
    EXPECT_EQ(field_read_bits(1, bytes, 1, 0, 16), 0x7856);
    EXPECT_EQ(static_cast<std::uint32_t>(field_read_bits(2, bytes, 1, 8, 32)), 0xf0debcu);
    EXPECT_EQ(field_read_bits(3, bytes, 0, 0, 8), 2);
    // Only four bits of 0xff fit the field, so 0x12 becomes 0xf2 and its low digit stays.
    field_write_bits(1, bytes, 0, 4, 4, 0xff);
    EXPECT_EQ(bytes[0], 0xf2);
    // A width of 32 replaces the whole word with the shifted value: 1 moved up by 4 is 0x10, and
    // the old low digit of 0x9a is not kept.
    field_write_bits(2, bytes, 1, 4, 32, 0x1);
    EXPECT_EQ(bytes[4], 0x10);
    EXPECT_EQ(bytes[7], 0x00);
    // Kind 3 writes nothing, so the byte keeps the 0xf2 from the first write.
    field_write_bits(3, bytes, 0, 0, 8, 0);
    EXPECT_EQ(bytes[0], 0xf2);
}

}  // namespace

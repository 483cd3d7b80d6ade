// Event-script opcodes: switches, talk, positions, record bits under the healing switch, the ring
// menu, the party, undefined opcodes, shops and the scene change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "field/field_script_fakes.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr std::uint8_t k_widths[8] = {32, 8, 8, 32, 32, 32, 16, 32};
using Log = std::vector<std::string>;

// Tests read two outcomes from frame 0's program counter after a run: null means the script ended,
// and `base_` means the opcode stayed on its instruction to be run again.
class OpcodeTest : public ::testing::Test {
protected:
    // Loops over cases call this again by hand, since gtest runs it just once per test; without
    // that a case would see the log, words and diagnostics of the one before.
    void SetUp() override { script_fakes::reset(k_widths); }

    /// Runs `code` once in the interaction context, owned by `owner`.
    FieldScriptState& run(const std::vector<std::uint8_t>& code, int owner = 0) {
        base_ = script_fakes::load_section(code);
        FieldScriptState& context = g_field_runtime->script;
        field_script_set_owner(&context, owner);
        // Only frame 0 is pointed at the code. The returned reference is the live context inside
        // the runtime, so a test can pass it to `field_script_run` again to go on from where this
        // run stopped.
        context.frames[0].pc = base_;
        field_script_run(&context);
        return context;
    }
    std::int32_t result() const { return field_get_script_var(0, FIELD_SCRIPT_RESULT); }
    std::uint8_t* base_ = nullptr;
};

// After the opcode, a type byte and the value come entries of a key byte and a 16-bit
// displacement, counted from the key byte itself. In "matching key", key 5 sits at offset 6 with
// displacement 14, which gives +20; the 0xff entry at offset 9 with 17 gives +26.
TEST_F(OpcodeTest, SwitchTakesTheMatchingKeyOrTheDefault) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> code;
        std::int32_t word0;
    };
    // Targets: +20 sets word 0 = 1 (case), +26 sets word 0 = 2 (default).
    const auto tail = [](std::vector<std::uint8_t> code) {
        // Padding to exactly 20 bytes fixes both targets whatever the length of the switch. Each
        // appended block is six bytes and ends in 0x00, so the case block stops before it can fall
        // into the default block and overwrite word 0.
        code.resize(20, 0x06);
        for (std::uint8_t v : {1, 2}) code.insert(code.end(), {0x1b, 0x01, 0x00, 0x00, v, 0x00});
        return code;
    };
    // The first case shows that entries are taken in order: 0xff wins although key 5 follows it.
    // In the second, 300 is 0x12c and its low byte equals key 0x2c, so a comparison cut to eight
    // bits would wrongly give 1.
    const Case cases[] = {
        {"first entry is the default", tail({0x09, 0x01, 0x05, 0xff, 0x17, 0x00, 0x05, 0x11, 0x00}), 2},
        {"value 300 takes the default", tail({0x09, 0x03, 0x2c, 0x01, 0x00, 0x00, 0x2c, 0x0e, 0x00, 0xff, 0x11, 0x00}), 2},
        {"matching key", tail({0x09, 0x01, 0x05, 0x04, 0x11, 0x00, 0x05, 0x0e, 0x00, 0xff, 0x11, 0x00}), 1},
        {"a zero displacement returns", tail({0x09, 0x01, 0x05, 0xff, 0x00, 0x00}), 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldScriptState& context = run(c.code);
        EXPECT_EQ(script_fakes::game().words[0], c.word0) << c.name;
        // A null program counter shows that the script ran to its end, also for the zero
        // displacement, where word 0 keeps its 0 because neither target was reached.
        EXPECT_EQ(context.frames[0].pc, nullptr) << c.name;
        EXPECT_EQ(script_fakes::last_diagnostic().status, 0) << c.name;
    }
}

TEST_F(OpcodeTest, TalkPortraitsAndWindowFlags) {
    struct Case {
        std::uint8_t portrait, flags, layout;
        int selector;
        std::string open;
    };
    // The last logged number is the portrait. Portrait 3 is logged as 3 + 64 = 67, but as plain 3
    // once flag 0x80 is set; 255 takes the actor's selector instead, 0x82 + 64 = 194. Portrait
    // 254, a selector of 255 and flags 0x40 are logged as -1.
    const Case cases[] = {
        {254, 0x41, 2, 0x80, "open_window 1 2 0 -1"},
        {3, 0x41, 2, 0x80, "open_window 1 2 0 67"},
        {3, 0xc1, 2, 0x80, "open_window 1 2 0 3"},
        {3, 0x40, 7, 0x80, "open_window 0 7 0 -1"},
        {255, 0x01, 2, 0x82, "open_window 1 2 0 194"},
        {255, 0x00, 2, 255, "open_window 0 2 0 -1"},
    };
    for (const Case& c : cases) {
        SetUp();
        g_field_runtime->actors[0].selector = static_cast<std::uint8_t>(c.selector);
        run({0x11, 0xff, 0x34, 0x12, c.portrait, c.flags, c.layout, 0x00});
        // The operand bytes 0x34, 0x12 are a little-endian string number, 0x1234 = 4660. Comparing
        // the whole log also fixes the order: the window opens before its string is set.
        const Log expected = {c.open, "string " + std::to_string(c.flags) + " 4660 1"};
        EXPECT_EQ(script_fakes::world().log, expected) << int(c.portrait) << " " << int(c.flags);
    }
}

// The destination bytes 0xe0, 0x4f form reference 0x4fe0: class 4 in the bits from 12 up, word 127
// in the seven bits above the low five. The following words must wrap inside the 128 of the class
// instead of running on into whatever lies behind it.
TEST_F(OpcodeTest, ReadActorPositionWrapsTheWordIndex) {
    script_fakes::world().positions[4] = {0x1100, -0x200, 0x3300};
    // Class 4, word 127: x there, -y in word 0 and z in word 1 of the same class.
    run({0x1d, 0x01, 4, 0xe0, 0x4f, 0x00});
    std::int32_t words[128];
    // Class 4 is the first 128 words of the runtime, so copying them raw checks where the values
    // really landed, without going through the variable accessors.
    std::memcpy(words, g_field_runtime, sizeof words);
    EXPECT_EQ(words[127], 0x1100);
    EXPECT_EQ(words[0], 0x200);
    EXPECT_EQ(words[1], 0x3300);
}

TEST_F(OpcodeTest, HpWritesUnderTheNoNaturalHealingSwitch) {
    struct Case {
        bool healing_off;
        std::uint32_t current, written, expected;
    };
    // With the switch on, a write may lower the value (100 to 40) but not raise it (150 is held at
    // 100), except from 0, where 150 is stored in full. With the switch off, 150 is stored as
    // written.
    const Case cases[] = {
        {true, 100, 40, 40}, {true, 100, 150, 100}, {true, 0, 150, 150}, {false, 100, 150, 150},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldObjectState state{};
        state.current_hp = c.current;
        script_fakes::world().object_states[0] = &state;
        // Set in each case, off as well as on, so no case depends on the one before. The last case
        // has it off, which leaves the setting at 0 when the test ends.
        sov_native_switch_set_setting(SOV_SWITCH_NO_NATURAL_HEALING, c.healing_off ? 1 : 0);
        // write_record_bits: kind 0, index 0 (byte), spec 0x80010020 (32-bit word 1), value s32.
        const std::uint8_t* v = reinterpret_cast<const std::uint8_t*>(&c.written);
        run({0x0d, 0x0d, 0x00, 0x00, 0x20, 0x00, 0x01, 0x80, v[0], v[1], v[2], v[3], 0x00});
        EXPECT_EQ(state.current_hp, c.expected) << c.current << " " << c.written;
    }
}

TEST_F(OpcodeTest, RecordBitsOutsideTheRecordReadZeroAndWriteNothing) {
    // Byte 3 of a kind 6 record is `name[3]`, so the name lies at the start of the record. The
    // first read proves that the addressing works before the second goes out of range.
    script_fakes::game().characters[1].name[3] = 0x5a;
    // read_record_bits kind 6, index 1: byte 3 into word 2; then byte 9000 (past the record) into word 3.
    run({0x0c, 0x01, 0x06, 0x01, 0x08, 0x00, 0x03, 0x00, 0x40, 0x00,  //
         0x0c, 0x01, 0x06, 0x01, 0x08, 0x00, 0x28, 0x23, 0x60, 0x00, 0x00});
    EXPECT_EQ(script_fakes::game().words[2], 0x5a);
    EXPECT_EQ(script_fakes::game().words[3], 0);
    // A copy of the whole saved game is compared afterwards, so a stray byte written anywhere in
    // it fails the test. The kind 7 write aims at byte 0x3fff = 16383, the highest element number
    // that fits below the two width bits of the field word.
    const SavedGameLayout before = script_fakes::game();
    // write_record_bits kind 6 index 5 (no such party slot) and kind 7 past the saved game.
    run({0x0d, 0x05, 0x06, 0x05, 0x08, 0x00, 0x00, 0x00, 0x77, 0x0d, 0x05, 0x07, 0x00, 0x08, 0x00, 0xff, 0x3f, 0x77, 0x00});
    EXPECT_EQ(std::memcmp(&before, &script_fakes::game(), sizeof before), 0);
}

// Scripts address these records by fixed byte offsets: 148 bytes per record, frames from byte 48,
// 12 bytes per frame. Native pointers may be wider than the four bytes such a layout gives them,
// so offsets must be translated field by field and not applied to the native struct.
TEST_F(OpcodeTest, RecordBitsAddressScriptRecordsByTheirConsoleLayout) {
    FieldActorRecord& record = g_field_runtime->actors[3];
    record.id = 3;
    record.flags = FIELD_RECORD_ACTIVE | FIELD_RECORD_SCRIPT_ONLY;
    record.event = 9;
    record.script.frames[1].wait = 0x55;
    // Any non-null address will do here. It is never run; it is there so that the read of the
    // frame's program counter has something to hide.
    record.script.frames[1].pc = reinterpret_cast<const std::uint8_t*>(&record);
    // The index goes out as two bytes because the last read needs it: 48 + 3 * 148 + 4 = 496 does
    // not fit in one.
    const auto read = [this](std::uint8_t kind, std::uint16_t index) {
        // read_record_bits kind, record 3, one byte at `index` into saved word 6.
        run({0x0c, 0x01, kind, 0x03, 0x08, 0x00, static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8),
             0xc0, 0x00, 0x00});
        return script_fakes::game().words[6];
    };
    EXPECT_EQ(read(2, 147), 0xc0) << "the flags' top byte";
    EXPECT_EQ(read(2, 4), 9) << "the pending event";
    EXPECT_EQ(read(2, 48 + 12 + 8), 0x55) << "frame 1's wait";
    EXPECT_EQ(read(2, 48 + 12), 0) << "frame 1's program counter reads nothing";
    EXPECT_EQ(read(2, 148), 0) << "past the record";
    EXPECT_EQ(read(1, 48 + 3 * 148 + 4), 9) << "record 3's event through the runtime context";
}

// Binds three native records to index 2 and to the battle pointer, so tests can compare what a
// script writes with the native fields. The records are members and `SetUp` does not clear them:
// values written in one case are still there in the next.
class RecordBitsTest : public OpcodeTest {
protected:
    void SetUp() override {
        OpcodeTest::SetUp();
        script_fakes::world().object_states[2] = &state_;
        script_fakes::world().status_records[2] = &status_;
        g_field_battle = &battle_;
    }
    // The global points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed or later tests would hold a dangling pointer.
    void TearDown() override { g_field_battle = nullptr; }
    // Operands are stored low byte first: 0x80010020 becomes 0x20, 0x00, 0x01, 0x80.
    static std::vector<std::uint8_t> word_bytes(std::uint32_t word) {
        return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word >> 16),
                static_cast<std::uint8_t>(word >> 24)};
    }
    /// read_record_bits of record 2 into saved word 6.
    std::int32_t read(std::uint8_t kind, std::uint32_t field) {
        // Word 6 starts at -1 so that a result of 0 proves the opcode stored a zero; had it
        // skipped the store, -1 would remain.
        script_fakes::game().words[6] = -1;
        std::vector<std::uint8_t> code = {0x0c, 0x01, kind, 0x02};
        for (std::uint8_t b : word_bytes(field)) code.push_back(b);
        code.insert(code.end(), {0xc0, 0x00, 0x00});
        run(code);
        return script_fakes::game().words[6];
    }
    /// write_record_bits of record 2 with an s32 value.
    void write(std::uint8_t kind, std::uint32_t field, std::int32_t value) {
        // The value operand is four bytes wide whatever the width of the field; the field word
        // alone decides how many bits are stored.
        std::vector<std::uint8_t> code = {0x0d, 0x0d, kind, 0x02};
        for (std::uint8_t b : word_bytes(field)) code.push_back(b);
        for (std::uint8_t b : word_bytes(static_cast<std::uint32_t>(value))) code.push_back(b);
        code.push_back(0x00);
        run(code);
    }
    FieldObjectState state_{};
    FieldStatusRecord status_{};
    FieldBattleContext battle_{};
};

/// The field word addressing the element at console byte `at` of `width` bytes, all its bits.
std::uint32_t whole(std::uint32_t at, std::uint32_t width) {
    // The top two bits choose the element size, the bits from 16 up hold the element number and
    // the low bits the bit count. For `at` 422 and `width` 2 that is 1 << 30 | 211 << 16 | 16 =
    // 0x40d30010. `at` must be a multiple of `width`, since the division drops the remainder.
    const std::uint32_t code = width == 1 ? 0 : width == 2 ? 1 : 2;
    return code << 30 | (at / width) << 16 | 8 * width;
}

TEST_F(RecordBitsTest, ObjectStatesStatusRecordsAndTheBattleAreAddressedByTheirConsoleLayout) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint32_t at, width;
        std::uint32_t* native32;
        std::uint16_t* native16;
        std::uint8_t* native8;
    };
    // Each row sets exactly one of the three native pointers, matching its width. The battle
    // offsets are a 40-byte head plus 104 bytes per record: record 1's stat 2 is at 40 + 104 + 40
    // + 2 = 186, and `power` at 40 + 11 * 104 = 1184 directly follows record 10.
    const Case cases[] = {
        {"state movement", 0, 372, 4, &state_.movement, nullptr, nullptr},
        {"state contact", 0, 376, 4, &state_.contact, nullptr, nullptr},
        {"state path_index", 0, 422, 2, nullptr, &state_.path_index, nullptr},
        {"state tint_blue", 0, 426, 1, nullptr, nullptr, &state_.tint_blue},
        {"state effect_footprint_strength", 0, 104, 2, nullptr, &state_.effect_footprint_strength, nullptr},
        {"status power", 5, 24, 2, nullptr, &status_.power, nullptr},
        {"status last timer", 5, 102, 2, nullptr, &status_.status_timers[11], nullptr},
        {"battle action_flags", 4, 20, 4, &battle_.action_flags, nullptr, nullptr},
        {"battle record 1 stat 2", 4, 40 + 104 + 40 + 2, 1, nullptr, nullptr, &battle_.records[1].stats[2]},
        {"battle record 10 meta", 4, 40 + 10 * 104 + 4, 4, &battle_.records[10].meta, nullptr, nullptr},
        {"battle power", 4, 1184, 2, nullptr, &battle_.power, nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        // The top bit of each value is clear at its width, so the value read back is equal whether
        // or not the read extends the sign.
        const std::int32_t value = c.width == 1 ? 0x5a : c.width == 2 ? 0x1234 : 0x12345678;
        write(c.kind, whole(c.at, c.width), value);
        const std::uint32_t stored = c.native32 ? *c.native32 : c.native16 ? *c.native16 : *c.native8;
        EXPECT_EQ(stored, static_cast<std::uint32_t>(value)) << c.name;
        EXPECT_EQ(read(c.kind, whole(c.at, c.width)), value) << c.name;
    }
    // Writing contact leaves the bytes the native record keeps elsewhere alone.
    SetUp();
    // Writing -1 sets all 32 bits, so a write that ran past `contact` would show up as a nonzero
    // neighbour.
    write(0, whole(376, 4), -1);
    EXPECT_EQ(state_.idle_animation, 0);
    EXPECT_EQ(state_.action, 0);
}

// Fields that are pointers natively cannot be expressed as four script bytes, so reads give 0 and
// writes are dropped. Five of them are set to a real address and three stay null, which shows that
// a write neither damages a pointer nor creates one.
TEST_F(RecordBitsTest, AddressWordsReadZeroAndTakeNoWrite) {
    const std::uint8_t code[] = {0x00};
    state_.script = code;
    status_.templ = code;
    battle_.templates = code;
    battle_.records[2].templ = code;
    const std::uint8_t* name = code;
    state_.label.name = name;
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint32_t at;
    };
    const Case cases[] = {
        {"state label", 0, 100},           {"state script", 0, 360},       {"state collision_node", 0, 412},
        {"status state", 5, 16},           {"status template", 5, 20},     {"battle templates", 4, 4},
        {"battle target", 4, 36},          {"battle record 2 template", 4, 40 + 2 * 104 + 20},
    };
    for (const Case& c : cases) {
        write(c.kind, whole(c.at, 4), 0x77);
        // Part of an address word must be refused too. The upper half is written here, and the
        // read of `c.at + 3` below takes only its last byte, so a check that compares just the
        // starting offset would fail.
        write(c.kind, whole(c.at + 2, 2), 0x77);
        EXPECT_EQ(read(c.kind, whole(c.at, 4)), 0) << c.name;
        EXPECT_EQ(read(c.kind, 0x00000008u | (c.at + 3) << 16), 0) << c.name;
    }
    EXPECT_EQ(state_.script, code);
    EXPECT_EQ(state_.label.name, name);
    EXPECT_EQ(state_.collision_node, nullptr);
    EXPECT_EQ(status_.state, nullptr);
    EXPECT_EQ(status_.templ, code);
    EXPECT_EQ(battle_.templates, code);
    EXPECT_EQ(battle_.target, nullptr);
    EXPECT_EQ(battle_.records[2].templ, code);
    // Past the console record: nothing.
    EXPECT_EQ(read(0, whole(572, 4)), 0);
    // 1188 is the first byte behind the battle layout, four bytes after the start of `power`. A
    // one-byte read tests the bound exactly, as 572 does for the object state.
    EXPECT_EQ(read(4, whole(1188, 1)), 0);
}

// The opcode is polled: while no choice is made it queues the current cursor as the event argument
// and stays on its instruction. Once there is a result, it stores that as the script result,
// queues argument 16 and steps on.
TEST_F(OpcodeTest, WaitRingMenuQueuesTheCursorUntilAChoice) {
    FieldActorRecord& record = g_field_runtime->events[0];
    record.enabled_events = 1;
    record.event = FIELD_EVENT_NONE;
    script_fakes::world().ring_cursor = 6;
    FieldScriptState& context = run({0x29, 0x00});
    EXPECT_EQ(record.event, 0);
    EXPECT_EQ(record.event_argument, 6);
    EXPECT_EQ(context.frames[0].pc, base_);
    // Resetting the event by hand stands for the menu having taken it. The next run must then
    // queue cursor 7, which shows that the cursor is read afresh and not kept from the first run.
    record.event = FIELD_EVENT_NONE;
    script_fakes::world().ring_cursor = 7;
    field_script_run(&context);
    EXPECT_EQ(record.event_argument, 7);
    EXPECT_EQ(context.frames[0].pc, base_);
    record.event = FIELD_EVENT_NONE;
    script_fakes::world().ring_result = 2;
    field_script_run(&context);
    EXPECT_EQ(result(), 2);
    EXPECT_EQ(record.event_argument, 16);
    EXPECT_EQ(context.frames[0].pc, nullptr);
}

TEST_F(OpcodeTest, RemovePartyMemberEmptiesSlotTwoForAnyOtherThanZero) {
    // Members 1 and 2 both empty `characters[2]`, while the log still names the member that was
    // asked for. Member 0, tested after the loop, empties `characters[1]` instead.
    for (const std::uint8_t member : {1, 2}) {
        SetUp();
        SavedGameLayout& game = script_fakes::game();
        game.characters[2].name[0] = 'A';
        game.characters[2].info.kind.type = 3;
        game.characters[2].info.kind.pad_controlled = 1;
        run({0x27, member, 0x00});
        EXPECT_EQ(game.characters[2].name[0], 0);
        EXPECT_EQ(game.characters[2].info.kind.type, 0x7f);
        // The flag was set to 1 beforehand and must survive: the emptying changes `type` to 0x7f
        // but must not overwrite the rest of the kind data.
        EXPECT_EQ(game.characters[2].info.kind.pad_controlled, 1);
        EXPECT_EQ(field_get_script_var(0, 0x2f00), 255 & 0xff);
        EXPECT_EQ(script_fakes::world().log, Log{"release " + std::to_string(member)});
    }
    SetUp();
    SavedGameLayout& game = script_fakes::game();
    game.characters[1].name[0] = 'B';
    game.characters[1].info.actions.variant = 2;
    // Reference 0x0f97 lies in word (0x0f97 >> 5) & 0x7f = 124. Filling that word with ones makes
    // the later 0 proof that the opcode cleared the field.
    game.words[(0x0f97 >> 5) & 0x7f] = -1;
    run({0x27, 0x00, 0x00});
    EXPECT_EQ(game.characters[1].name[0], 0);
    EXPECT_EQ(field_get_script_var(0, 0x0f97), 0);
    EXPECT_EQ(field_get_script_var(0, 0x2f08), 255 & 0xff);
}

TEST_F(OpcodeTest, UndefinedOpcodesReportAndStayOnTheInstruction) {
    for (const std::uint8_t opcode : {0x17, 0x20, 0x23, 0x25, 0x26, 0x2e, 0x30, 0x36, 0x39, 0x3f}) {
        SetUp();
        // Owner 9 is passed so that the diagnostic's first value can be told from a default 0; its
        // second value is the opcode.
        FieldScriptState& context = run({opcode, 0x00}, 9);
        const auto d = script_fakes::last_diagnostic();
        EXPECT_EQ(d.code, 1) << int(opcode);
        EXPECT_EQ(d.first, 9) << int(opcode);
        EXPECT_EQ(d.second, opcode);
        EXPECT_EQ(context.frames[0].pc, base_) << int(opcode);
    }
    // 0x24 reports and steps on.
    FieldScriptState& context = run({0x24, 0x00});
    EXPECT_EQ(script_fakes::last_diagnostic().second, 0x24);
    EXPECT_EQ(context.frames[0].pc, nullptr);
}

/// A records section with resource 10 (one list) and resource 5 (item records).
struct ShopFixture {
    std::vector<std::uint8_t> bytes;
    // `items` is the byte offset in `bytes` where resource 5 begins; tests add it to the loaded
    // address to register the second resource from the same section.
    std::size_t lists = 0, items = 0;
};

/// The list's line i is item i + 1, from a template for even i; the template resource counts
/// `templates` of its 64 records.
ShopFixture shop_fixture(std::uint32_t count, std::uint32_t entry, std::uint16_t templates = 64) {
    ShopFixture f;
    auto put32 = [&f](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(0);  // the word table's first word
    // 12 is the byte offset of list 0 within the resource: three words come first, and the count
    // written below is the fourth.
    put32(12);
    put32(0);
    put32(count);
    for (std::uint32_t i = 0; i < count && i < 64; ++i) put32(entry | (i % 2 == 0 ? 0x100u : 0u) | (i + 1));
    f.items = f.bytes.size();
    put32(5u | static_cast<std::uint32_t>(templates) << 16);
    // Space for 64 records of 64 bytes is there even when `templates` announces fewer, so a test
    // can lower the count without shortening the section. Zero bytes make each name end at once.
    f.bytes.resize(f.bytes.size() + 64 * 64, 0);
    return f;
}

TEST_F(OpcodeTest, ShopsReadTheirListsAndCutThemAt32) {
    // No resources: nothing opens.
    run({0x37, 0x50, 0x00, 0x10, 0x00});
    EXPECT_TRUE(script_fakes::entries("shop").empty());

    // 40 lines go past the limit of 32, so the shop must report 32 and not the count stored in the
    // list.
    ShopFixture f = shop_fixture(40, 100u << 9);
    std::uint8_t* records = script_fakes::load_record(f.bytes);
    script_fakes::world().resources[10] = records;
    script_fakes::world().resources[5] = records + f.items;
    script_fakes::world().item_value = 50;
    // First form: list 0, price scale 16: price = (100 * 16) >> 4 = 100; ids with bit 8 become 0x8000 + n.
    run({0x37, 0x50, 0x00, 0x10, 0x00});
    Log shops = script_fakes::entries("shop");
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0].rfind("shop 32 2 32769:100 2:100 32771:100", 0), 0u) << shops[0];
    // Second form: item records take their value (50 * 16) >> 3 = 100; others (100 * 16) >> 3 = 200.
    run({0x4f, 0x11, 0x00, 0x00, 0x10, 0x00, 0x00});
    shops = script_fakes::entries("shop");
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[1].rfind("shop 32 2 32769:100 2:200 32771:100", 0), 0u) << shops[1];
}

TEST_F(OpcodeTest, AShopLineNamingATemplateTheSceneLacksIsLeftOut) {
    ShopFixture f = shop_fixture(5, 100u << 9, 2);
    std::uint8_t* records = script_fakes::load_record(f.bytes);
    script_fakes::world().resources[10] = records;
    script_fakes::world().resources[5] = records + f.items;
    script_fakes::world().item_value = 50;
    // The capture spans both shop forms, so the final check allows one line of output for the two
    // runs together: a left-out line must not be reported again each time a shop opens.
    testing::internal::CaptureStderr();
    // Templates 3 and 5 are past the two the scene has; the other lines keep their order.
    run({0x37, 0x50, 0x00, 0x10, 0x00});
    run({0x4f, 0x11, 0x00, 0x00, 0x10, 0x00, 0x00});
    const std::string err = testing::internal::GetCapturedStderr();
    const Log shops = script_fakes::entries("shop");
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[0], "shop 3 2 32769:100 2:100 4:100");
    EXPECT_EQ(shops[1], "shop 3 2 32769:100 2:200 4:200");
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(OpcodeTest, AShopLineWhoseTemplateNameRunsPastTheRecordsIsLeftOut) {
    ShopFixture f = shop_fixture(5, 100u << 9);
    // Template 5 (line 4) and everything after it are glyphs: its name finds no end in the section.
    std::fill(f.bytes.begin() + static_cast<std::ptrdiff_t>(f.items + 4 + 64 * 5), f.bytes.end(), 0x41);
    std::uint8_t* records = script_fakes::load_record(f.bytes);
    script_fakes::world().resources[10] = records;
    script_fakes::world().resources[5] = records + f.items;
    testing::internal::CaptureStderr();
    run({0x37, 0x50, 0x00, 0x10, 0x00});
    run({0x37, 0x50, 0x00, 0x10, 0x00});
    const std::string err = testing::internal::GetCapturedStderr();
    const Log shops = script_fakes::entries("shop");
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[0], "shop 4 2 32769:100 2:100 32771:100 4:100");
    // Opening the same shop again must give the same lines, even though the message may appear
    // only once.
    EXPECT_EQ(shops[1], shops[0]);
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(OpcodeTest, ShopTemplatesOffAWordBoundaryCountAsNone) {
    // With five lines the list takes 16 + 20 = 36 bytes, so resource 5 begins at 36 and the two
    // inserted bytes move it to 38. The list lies before them and stays readable.
    ShopFixture f = shop_fixture(5, 100u << 9);
    // Two bytes ahead of the template resource put its records off a word boundary.
    f.bytes.insert(f.bytes.begin() + static_cast<std::ptrdiff_t>(f.items), 2, 0);
    f.items += 2;
    std::uint8_t* records = script_fakes::load_record(f.bytes);
    script_fakes::world().resources[10] = records;
    script_fakes::world().resources[5] = records + f.items;
    run({0x37, 0x50, 0x00, 0x10, 0x00});
    const Log shops = script_fakes::entries("shop");
    ASSERT_EQ(shops.size(), 1u);
    // The lines from templates (0, 2 and 4) are left out; the plain items stay.
    EXPECT_EQ(shops[0], "shop 2 2 2:100 4:100");
}

TEST_F(OpcodeTest, ChangeSceneRequestsTheTransitionAndEndsTheScript) {
    g_field_sound_bank_id = 7;
    g_field_music_id = 9;
    struct Case {
        std::uint32_t audio;
        std::int32_t entry, argument1, argument2, bank_after;
    };
    // The audio operand is split into bytes: 0x0a0b0c gives argument 1 = 12, entry = 11 and
    // argument 2 = 10. In the second row, 9 and 7 equal the music and bank ids already set and
    // come out as -1 and -2. 0xff and 0xfe become -1 and -2, and 0xff in the low byte also sets
    // the bank id to -1.
    const Case cases[] = {
        {0x0a0b0c, 11, 12, 10, 7},
        {0xfe0907, -1, -2, -2, 7},
        {0xfffeff, -2, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set again in each case because the opcode can change the bank id, and the second row
        // depends on both ids matching its bytes.
        g_field_sound_bank_id = 7;
        g_field_music_id = 9;
        const std::uint8_t* a = reinterpret_cast<const std::uint8_t*>(&c.audio);
        // change_scene: scene 0x123 (u16), object 5 (u8), audio (s32), spawn 0x25 (u8).
        FieldScriptState& context =
            run({0x85, 0x01, 0x02, 0x23, 0x01, 0x05, a[0], a[1], a[2], a[3], 0x25, 0x00});
        const auto transition = static_cast<std::uint32_t>(g_field_runtime->transition);
        EXPECT_EQ(transition & 0xffff, 0x123u);
        EXPECT_EQ((transition >> 16) & 0xff, 5u);
        // Only five bits of the spawn are kept: 0x25 & 0x1f = 5. Uncut, its bit 5 would land in
        // bit 29 of the transition word, outside the spawn field.
        EXPECT_EQ((transition >> 24) & 0x1f, 5u);
        EXPECT_TRUE(transition & FIELD_TRANSITION_REQUESTED);
        EXPECT_EQ(g_field_runtime->scene_entry, c.entry) << std::hex << c.audio;
        EXPECT_EQ(g_field_runtime->scene_argument1, c.argument1) << std::hex << c.audio;
        EXPECT_EQ(g_field_runtime->scene_argument2, c.argument2) << std::hex << c.audio;
        EXPECT_EQ(g_field_sound_bank_id, c.bank_after);
        EXPECT_EQ(context.depth, 0);
        EXPECT_EQ(context.frames[0].pc, nullptr);
    }
}

TEST_F(OpcodeTest, OperandTablesReachTheirCalls) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> code;
        Log log;
    };
    // Scripts run as owner 3, so 0xff as an actor operand appears as 3 in the log, while 0xff for
    // a part or a choice appears as -1. Other rows fix limits and defaults: volume 200 is cut to
    // 127, a digit count of 0 becomes 5 for 12345, and 0x84 is logged as 4 after a clear.
    const Case cases[] = {
        {"face with owner", {0x2d, 0x50, 0xff, 0x04, 0x00}, {"face 3 4"}},
        {"set position", {0x31, 0x55, 0xff, 0x01, 0x02, 0x03, 0x00}, {"position 3 1 2 3"}},
        {"group 0 sound", {0x34, 0x15, 0x01, 0x02, 0x03, 0x00}, {"sfx0 1 2 3"}},
        {"targeted animation", {0x35, 0x15, 0xff, 0x06, 0x07, 0x00}, {"targeted 3 7 1 6"}},
        {"close all windows", {0x2c, 0x01, 0x80, 0x00}, {"close_window 0", "close_window 1", "close_window 2", "close_window 3"}},
        {"format number, counted digits", {0x2b, 0x78, 0x01, 0x39, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00}, {"number 1 12345 5"}},
        {"ring menu", {0x28, 0x56, 0x04, 0x03, 0xff, 0x00}, {"ring 2 4 3 -1"}},
        {"fade second song", {0x53, 0x00, 200, 0x00, 0x00}, {"fade_song 1 1 127"}},
        {"start animation bound", {0x4e, 0x10, 0xff, 0x05, 0x80, 0x00}, {"bound 3 5"}},
        {"hide part 255", {0x4c, 0x00, 0x02, 0xff, 0x00}, {"visible 2 -1 0"}},
        {"revive", {0x8c, 0x00, 0x00, 0xff, 0xff, 0x01, 0x02, 0x00}, {"revive 3 -1 1 2"}},
        {"reload with bit 7", {0x82, 0x00, 0x00, 0x84, 0x01, 0x02, 0x03, 0x00}, {"clear_script_only 4", "reload 4 1 2 3 0 -1 -1 -1 0 1"}},
        {"game over", {0x88, 0x00, 0x00, 0x05, 0xff, 0x02, 0x00, 0x00}, {"gover 5 -1 2"}},
        {"effects volume", {0x89, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00}, {"fade_effects 1 64"}},
        {"calculate", {0x1c, 0x55, 0x02, 0x03, 0x00, 0x00, 0x00}, {"calc 5 2 3"}},
        {"field command", {0x03, 0x04, 0x00}, {"command 4"}},
        {"misc command", {0x44, 0x00, 0x07, 0x08, 0x00}, {"misc 7 8"}},
    };
    for (const Case& c : cases) {
        SetUp();
        run(c.code, 3);
        // The whole log is compared, so a surplus call or a changed order fails as well as a wrong
        // operand.
        EXPECT_EQ(script_fakes::world().log, c.log) << c.name;
        EXPECT_EQ(script_fakes::last_diagnostic().status, 0) << c.name;
    }
}

}  // namespace

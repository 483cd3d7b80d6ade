// The directory, the work list and what the reader makes of the whole section: diagnostics,
// resolution, variables, undecoded runs and reachability.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/scene_test_support.h"

using namespace scene_fixture;
using Strings = std::vector<std::string>;

namespace {

/// Reads an event-script section of exactly these bytes, which no accepted header can give when
/// its length isn't a multiple of 4: the header is made by hand, as callers may.
const char* read_exact_section(const Bytes& section, SovEventScripts* scripts) {
    const Bytes file = cat({Bytes(40, 0), section});
    SovSceneHeader header{};
    header.file_size = static_cast<std::uint32_t>(file.size());
    for (SovSceneSection& s : header.sections) s = {header.file_size, header.file_size};
    header.sections[0] = {40, 40};
    header.sections[1] = {40, header.file_size};
    return sov_event_scripts_read(file.data(), &header, scripts);
}

}  // namespace

TEST(EventFlow, DirectoryChecks) {
    struct Case {
        const char* name;
        Bytes section;
        const char* error;
    } cases[] = {
        {"one byte", {2}, "truncated event-script directory"},
        {"size 0", {0, 0, 0, 0}, "invalid event-script directory size"},
        {"odd size", {3, 0, 0, 0}, "invalid event-script directory size"},
        {"larger than the section", {6, 0, 0, 0}, "invalid event-script directory size"},
    };
    for (const Case& c : cases) {
        SovEventScripts scripts{};
        EXPECT_STREQ(read_exact_section(c.section, &scripts), c.error) << c.name;
        sov_event_scripts_free(&scripts);
    }

    const DecodedScene empty(SceneBuilder{}.build());
    EXPECT_EQ(empty.error, nullptr);
    EXPECT_EQ(empty.scripts.entry_count, 0u);
}

TEST(EventFlow, EntryKinds) {
    // Slot 0 is the directory size itself; 4 lies inside the directory; 8 is the section end.
    const auto scene = decode_raw({6, 4, 8}, {0x00, 0x00});
    ASSERT_EQ(scene->error, nullptr);
    ASSERT_EQ(scene->scripts.entry_count, 3u);
    const SovEventEntry* entries = scene->scripts.entries;
    EXPECT_EQ(entries[0].kind, SOV_ENTRY_CODE);
    EXPECT_EQ(entries[0].target, scene->base() + 6);
    EXPECT_TRUE(entries[0].resolved);
    EXPECT_EQ(entries[1].kind, SOV_ENTRY_NOT_CODE);
    EXPECT_TRUE(entries[1].resolved);
    EXPECT_EQ(entries[2].index, 2u);
    EXPECT_EQ(entries[2].relative_offset, 8);
    EXPECT_EQ(entries[2].kind, SOV_ENTRY_EMPTY);
    EXPECT_TRUE(entries[2].resolved);

    // A section of exactly 2 bytes holding 2: one empty script at the very end, nothing decoded.
    SovEventScripts exact{};
    ASSERT_EQ(read_exact_section({2, 0}, &exact), nullptr);
    ASSERT_EQ(exact.entry_count, 1u);
    EXPECT_EQ(exact.entries[0].kind, SOV_ENTRY_EMPTY);
    EXPECT_TRUE(exact.entries[0].resolved);
    EXPECT_EQ(exact.instruction_count, 0u);
    EXPECT_EQ(exact.undecoded_count, 0u);
    EXPECT_EQ(exact.diagnostic_count, 0u);
    sov_event_scripts_free(&exact);
    EXPECT_EQ(exact.entries, nullptr);
}

TEST(EventFlow, TargetsOutsideTheCode) {
    // A jump back into the directory, and two ways of running off the end: reported once.
    const auto into_directory = decode_code({0x01, 0xFF, 0xFF, 0x00});
    EXPECT_EQ(into_directory->diagnostics(), Strings{"target_outside_code@1"});
    EXPECT_FALSE(into_directory->successor(*into_directory->at(2), 0).resolved);

    const auto off_the_end = decode_code({0x04, 0x06, 0x00, 0x06, 0x06, 0x06});
    ASSERT_EQ(off_the_end->scripts.size, 8u);
    ASSERT_EQ(off_the_end->scripts.instruction_count, 4u);
    EXPECT_EQ(off_the_end->diagnostics(), Strings{"target_outside_code@8"});
    EXPECT_EQ(off_the_end->scripts.diagnostics[0].opcode, -1);
    EXPECT_EQ(off_the_end->scripts.diagnostics[0].instruction_offset, -1);
}

TEST(EventFlow, EveryDistinctOutsideTargetIsReportedOnce) {
    // 300 branches, each to its own place before or after the section, plus repeats of some.
    Bytes code;
    const int branches = 300;
    const int size = 2 + 3 * branches + 2;  // directory, branches, a nop and the padding byte
    for (int i = 0; i < branches; ++i) {
        const int at = 2 + 3 * i;
        const int target = i % 3 == 0 ? -1 - i : size + (i % 2 == 0 ? i : i / 10);
        code = cat({code, {0x04}, le16(static_cast<std::uint16_t>(target - at))});
    }
    code = cat({code, {0x06, 0x06}});
    const auto scene = decode_code(code);
    ASSERT_EQ(scene->error, nullptr);
    ASSERT_EQ(scene->scripts.size, static_cast<std::uint32_t>(size));
    std::vector<std::int64_t> offsets;
    for (std::uint32_t i = 0; i < scene->scripts.diagnostic_count; ++i) {
        EXPECT_STREQ(scene->scripts.diagnostics[i].reason, "target_outside_code");
        offsets.push_back(scene->scripts.diagnostics[i].offset);
    }
    std::vector<std::int64_t> unique = offsets;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a position was reported twice";
    std::set<int> expected{size};
    for (int i = 0; i < branches; ++i) expected.insert(i % 3 == 0 ? -1 - i : size + (i % 2 == 0 ? i : i / 10));
    EXPECT_EQ(offsets.size(), expected.size());
}

TEST(EventFlow, BranchIntoAnInstruction) {
    // branch_if_true +4 lands on the second byte of the talk right after it.
    const auto scene = decode_code({0x04, 0x04, 0x00, 0x04, 0x03, 0x00, 0x00});
    ASSERT_EQ(scene->error, nullptr);
    ASSERT_EQ(scene->scripts.diagnostic_count, 1u);
    const SovEventDiagnostic& diagnostic = scene->scripts.diagnostics[0];
    EXPECT_STREQ(diagnostic.reason, "target_inside_instruction");
    EXPECT_EQ(diagnostic.offset, scene->base() + 6);
    EXPECT_EQ(diagnostic.instruction_offset, scene->base() + 5);
    EXPECT_EQ(diagnostic.opcode, -1);
    EXPECT_FALSE(scene->successor(*scene->at(2), 0).resolved);

    // To the start of an instruction: nothing more is reported.
    const auto onto_start = decode_code({0x04, 0x03, 0x00, 0x00});
    EXPECT_TRUE(onto_start->diagnostics().empty());
    EXPECT_TRUE(onto_start->successor(*onto_start->at(2), 0).resolved);
}

TEST(EventFlow, TheSmallestWaitingPositionIsDecodedFirst) {
    // Entry 1 points one byte into the 3-byte instruction that entry 2 starts. Taken in directory
    // order, 8 would decode as a nop and 7 would overlap it.
    const auto scene = decode_raw({6, 8, 7}, {0x00, 0x12, 0x06, 0x06, 0x00, 0x00});
    ASSERT_EQ(scene->error, nullptr);
    ASSERT_NE(scene->at(7), nullptr);
    EXPECT_STREQ(scene->at(7)->command, "wait_condition");
    EXPECT_EQ(scene->diagnostics(), Strings{"target_inside_instruction@8"});
    EXPECT_FALSE(scene->scripts.entries[1].resolved);
    EXPECT_TRUE(scene->scripts.entries[2].resolved);
}

TEST(EventFlow, OverlappingInstructionKeepsTheFirstDecoded) {
    // jump +6 to a jump -3, whose target's talk would run over it.
    const auto scene = decode_code({0x01, 0x06, 0x00, 0x11, 0x00, 0x00, 0x01, 0xFD, 0xFF, 0x00});
    ASSERT_EQ(scene->error, nullptr);
    EXPECT_EQ(scene->diagnostics(), Strings{"overlapping_instruction@5"});
    EXPECT_EQ(scene->scripts.diagnostics[0].opcode, -1);
    ASSERT_EQ(scene->scripts.instruction_count, 2u);
    EXPECT_NE(scene->at(8), nullptr);
    EXPECT_EQ(scene->at(5), nullptr);
    EXPECT_EQ(scene->scripts.operand_count, 2u);  // the two deltas; nothing of the talk
    ASSERT_EQ(scene->scripts.undecoded_count, 2u);
    EXPECT_EQ(scene->scripts.undecoded[0].offset, scene->base() + 5);
    EXPECT_EQ(scene->scripts.undecoded[0].size, 3u);
    EXPECT_EQ(scene->scripts.undecoded[1].offset, scene->base() + 11);
    EXPECT_EQ(scene->scripts.undecoded[1].size, 1u);
}

TEST(EventFlow, InstructionsAreSortedAndVariablesCollected) {
    // Decoded in the order 2, 11, 17, 5: the jump back reaches 5 last.
    const auto scene = decode_code(cat({
        {0x01, 0x09, 0x00},                    // 2: jump to 11
        {0x1B, 0x00, 0x30, 0x00, 0x20, 0x00},  // 5: write_variable 0x0030 = variable 0x0020
        {0x40, 0x31, 0x10, 0x00, 0x20, 0x00},  // 11: set_variable 0x0010 (a number) = variable 0x0020
        {0x01, 0xF4, 0xFF},                    // 17: jump back to 5
    }));
    ASSERT_EQ(scene->error, nullptr);
    ASSERT_EQ(scene->scripts.instruction_count, 4u);
    const std::uint32_t expected[] = {2, 5, 11, 17};
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(scene->scripts.instructions[i].offset, scene->base() + expected[i]);
    EXPECT_TRUE(scene->diagnostics().empty());
    EXPECT_EQ(std::vector<std::uint16_t>(scene->scripts.variables, scene->scripts.variables + scene->scripts.variable_count),
              (std::vector<std::uint16_t>{0x10, 0x20, 0x30}));
    EXPECT_EQ(sov_event_instruction_at(&scene->scripts, scene->base() + 11), 2);
    EXPECT_EQ(sov_event_instruction_at(&scene->scripts, scene->base() + 12), -1);
    EXPECT_EQ(sov_event_instruction_at(&scene->scripts, 0), -1);
}

TEST(EventFlow, ReachFollowsCallsAndBothSidesOfBranches) {
    // Entries: 0 the code after the directory, 1 a script of its own, 2 inside the directory,
    // 3 an opcode that doesn't decode.
    const auto scene = decode_raw({8, 20, 2, 18}, cat({
        {0x02, 0x08, 0x00},  // 8: call 16
        {0x05, 0x06, 0x00},  // 11: branch_if_false 17
        {0x00},              // 14: return
        {0x06},              // 15: never reached
        {0x00},              // 16: return (the called script)
        {0x2E},              // 17: stalled
        {0x17, 0x00},        // 18: rejected
        {0x00},              // 20: entry 1
    }));
    ASSERT_EQ(scene->error, nullptr);
    const SovEventScripts& scripts = scene->scripts;
    std::vector<std::uint8_t> reached(scripts.instruction_count, 7);
    std::vector<std::uint32_t> stack(scripts.instruction_count);
    auto reached_offsets = [&] {
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < scripts.instruction_count; ++i) {
            if (reached[i]) out.push_back(scripts.instructions[i].offset - scene->base());
        }
        return out;
    };
    EXPECT_EQ(sov_event_reach(&scripts, 0, reached.data(), stack.data()), 5u);
    EXPECT_EQ(reached_offsets(), (std::vector<std::uint32_t>{8, 11, 14, 16, 17}));
    EXPECT_EQ(sov_event_reach(&scripts, 1, reached.data(), stack.data()), 1u);
    EXPECT_EQ(reached_offsets(), (std::vector<std::uint32_t>{20}));
    EXPECT_FALSE(scripts.entries[3].resolved);
    for (std::uint32_t entry : {2u, 3u, 4u, 1000u}) {
        EXPECT_EQ(sov_event_reach(&scripts, entry, reached.data(), stack.data()), 0u) << entry;
        EXPECT_TRUE(reached_offsets().empty()) << entry;
    }
}

TEST(EventFlow, ResolutionAndUndecodedRuns) {
    const auto scene = decode_code({0x04, 0x06, 0x00, 0x00, 0x06, 0x06, 0x17, 0x00});
    // 2: branch_if_true 8 (a rejected opcode), 5: return, 6-7: never reached.
    ASSERT_EQ(scene->error, nullptr);
    const SovEventInstruction* branch = scene->at(2);
    ASSERT_NE(branch, nullptr);
    EXPECT_FALSE(scene->successor(*branch, 0).resolved);
    EXPECT_TRUE(scene->successor(*branch, 1).resolved);
    EXPECT_TRUE(scene->successor(*scene->at(5), 0).resolved);  // a return has no target to miss
    EXPECT_EQ(scene->diagnostics(), Strings{"rejected_opcode@8"});
    ASSERT_EQ(scene->scripts.undecoded_count, 1u);
    EXPECT_EQ(scene->scripts.undecoded[0].offset, scene->base() + 6);
    EXPECT_EQ(scene->scripts.undecoded[0].size, scene->scripts.size - 6);
}

TEST(EventFlow, TableNames) {
    EXPECT_STREQ(sov_operand_encoding_name(0), "reference");
    EXPECT_STREQ(sov_operand_encoding_name(8), "u16_high");
    EXPECT_STREQ(sov_operand_encoding_name(13), "owner_constant");
    EXPECT_EQ(sov_operand_encoding_name(14), nullptr);
    EXPECT_EQ(sov_operand_encoding_name(-1), nullptr);
    EXPECT_STREQ(sov_successor_kind_name(0), "fallthrough");
    EXPECT_STREQ(sov_successor_kind_name(10), "scene_change");
    EXPECT_EQ(sov_successor_kind_name(11), nullptr);
    EXPECT_EQ(sov_successor_kind_name(-1), nullptr);
}

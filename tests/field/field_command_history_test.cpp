// The players' command histories: recording from the real pad ports, the 16-entry window, expiry,
// and matching single commands and direction patterns; and the pair-indicator reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/script_shared_globals.h"
#include "common/pad_repeat.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_command_history.h"
#include "overlays/field/records/saved_game_layout.h"

namespace {

// The history's button word (directions in bits 12-15) as the pad's raw held bits; the face
// buttons trade places in the NTSC-U edition, and the exchange undoes itself.
std::uint16_t raw_from_command_buttons(std::uint16_t b) {
    const std::uint32_t x = pad_game_buttons(b);
    return static_cast<std::uint16_t>(((x & 0xFFu) << 8) | (x >> 8));
}

constexpr std::uint16_t k_up = 0x1000, k_right = 0x2000, k_down = 0x4000;

class FieldCommandHistory : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&game, 0, sizeof game);
        g_saved_game_ctx = &game;
        for (std::uint8_t j = 0; j < 8; ++j) {
            g_field_hint_button_map[j] = j;
            game.characters[0].button_actions[j] = j;
            game.characters[1].button_actions[j] = static_cast<std::uint8_t>(7 - j);
        }
        const std::uint8_t codes[8] = {128, 112, 96, 80, 64, 48, 32, 16};
        std::memcpy(g_field_action_command_codes, codes, 8);
        std::memset(g_field_command_patterns, 0, sizeof g_field_command_patterns);
        g_field_command_patterns[0][0] = 2;
        g_field_command_patterns[0][1] = 4;
        g_field_command_patterns[1][0] = 8;
        const std::uint8_t ids[6] = {9, 11, 0, 0, 0, 0};
        std::memcpy(g_field_command_pattern_ids, ids, 6);
        std::memset(g_field_command_history, 0, sizeof g_field_command_history);
        field_command_history_reset();
        for (int p = 0; p < 2; ++p) {
            sov_input_ports()[p].published_sample = ControllerSample{};
            sov_input_ports()[p].published_sample.device_type = 4;
        }
    }
    void TearDown() override { g_saved_game_ctx = nullptr; }

    void press(std::int32_t player, std::uint16_t b) {
        sov_input_ports()[player].published_sample.held_buttons = raw_from_command_buttons(b);
        field_command_history_record(player, 1);
    }
    std::vector<std::uint8_t> history(std::int32_t player) const {
        const std::uint8_t* h = g_field_command_history[player];
        return {h, h + g_field_command_history_count[player]};
    }
    void set_history(std::int32_t player, const std::vector<std::uint8_t>& entries) {
        if (!entries.empty()) std::memcpy(g_field_command_history[player], entries.data(), entries.size());
        g_field_command_history_count[player] = static_cast<std::int32_t>(entries.size());
    }
    SavedGameLayout game{};
};

TEST_F(FieldCommandHistory, RecordsDirectionChangesAndNewPresses) {
    press(0, k_right);  // a held direction alone records nothing yet
    EXPECT_TRUE(history(0).empty());
    press(0, k_right | 0x01);  // attack while holding: the direction, then the command
    EXPECT_EQ(history(0), (std::vector<std::uint8_t>{2, 128}));
    press(0, k_right | 0x01);  // still held: nothing new
    press(0, k_down);          // the direction changed: the old one is appended
    EXPECT_EQ(history(0), (std::vector<std::uint8_t>{2, 128, 2}));
    press(0, 0);
    EXPECT_EQ(history(0), (std::vector<std::uint8_t>{2, 128, 2, 4}));
    press(1, 0x02);  // player 1's character binds button 1 to action 6
    EXPECT_EQ(history(1), std::vector<std::uint8_t>{32});
    EXPECT_EQ(g_field_command_prev_buttons[1], 0x02);
}

TEST_F(FieldCommandHistory, SixteenthEntryDropsTheOldest) {
    for (int i = 0; i < 16; ++i) press(0, i % 2 ? k_up : k_right);
    press(0, 0);
    EXPECT_EQ(g_field_command_history_count[0], 15);
    const std::vector<std::uint8_t> h = history(0);
    EXPECT_EQ(h.front(), 1) << "the first right was dropped";
    EXPECT_EQ(h.back(), 1);
}

TEST_F(FieldCommandHistory, UnfinishedSequenceExpiresAfterFifteenIdleFrames) {
    press(0, k_right | 0x01);  // the pressing frame is the first idle one
    for (int frame = 1; frame < 14; ++frame) field_command_history_record(0, 1);
    EXPECT_EQ(g_field_command_history_count[0], 2);
    field_command_history_record(0, 0);  // a follow-up window does not age it
    EXPECT_EQ(g_field_command_history_count[0], 2);
    EXPECT_EQ(field_command_history_record(0, 1), 15);
    EXPECT_EQ(g_field_command_history_count[0], 0);
    EXPECT_EQ(field_command_history_record(0, 1), 16);
    EXPECT_EQ(field_command_history_record(0, 1), 16);
}

TEST_F(FieldCommandHistory, PadDeviceAndSticks) {
    ControllerSample& sample = sov_input_ports()[0].published_sample;
    sample.held_buttons = raw_from_command_buttons(k_up | 0x80);
    EXPECT_EQ(field_command_buttons(0), k_up | 0x80);
    sample.held_buttons = 0;
    sample.left_stick_x = -3;
    sample.left_stick_y = 2;
    EXPECT_EQ(field_command_buttons(0), 0x8000 | k_down) << "analog: the stick adds directions";
    sample.device_type = 0;
    EXPECT_EQ(field_command_buttons(0), 0) << "a digital pad ignores the sticks";
    sample.device_type = 255;
    sample.held_buttons = 0xFFFF;
    EXPECT_EQ(field_command_buttons(0), 0) << "no device";
    EXPECT_EQ(field_command_buttons(2), 0);
}

TEST_F(FieldCommandHistory, Matching) {
    struct Case {
        std::vector<std::uint8_t> entries;
        std::int32_t want;
        std::vector<std::uint8_t> left;
    };
    const Case cases[] = {
        {{128, 2}, 0, {}},                 // single commands clear everything
        {{5, 16, 1}, 7, {}},               // 5 starts no run and is skipped
        {{96, 32}, 2, {32}},               // 80 and 96 consume through themselves
        {{2, 4, 80}, 9, {}},               // a pattern closed by 80
        {{1, 2, 4, 80, 32}, 9, {32}},      // found inside a longer run
        {{8, 2, 80, 16}, 11, {16}},        // pattern 0 does not occur, pattern 1 does
        {{2, 8, 80}, 11, {}},              // searched from the latest position back
        {{2, 4, 96, 64}, 2, {64}},         // not 80: the scan goes on at the command
        {{1, 2, 80}, 3, {}},               // no pattern: 80 itself
        {{2, 4}, 255, {2, 4}},             // the run reaches the end
        {{200, 3}, 255, {200, 3}},
        {{}, 255, {}},
    };
    for (const Case& c : cases) {
        set_history(0, c.entries);
        EXPECT_EQ(field_command_history_match(0, 1, 1), c.want) << "peek";
        EXPECT_EQ(history(0), c.entries) << "peek changes nothing";
        EXPECT_EQ(field_command_history_match(0, 1, 0), c.want);
        EXPECT_EQ(history(0), c.left);
    }
}

TEST_F(FieldCommandHistory, OtherPlayersAreIgnored) {
    set_history(0, {128});
    set_history(1, {64});
    field_command_history_clear(2);
    EXPECT_EQ(field_command_history_match(2, 0, 0), 255);
    EXPECT_EQ(field_command_history_record(2, 1), 0);
    EXPECT_EQ(history(0), std::vector<std::uint8_t>{128});
    EXPECT_EQ(history(1), std::vector<std::uint8_t>{64});
    field_command_history_clear(1);
    EXPECT_TRUE(history(1).empty());
    EXPECT_EQ(history(0), std::vector<std::uint8_t>{128});
}

TEST(FieldPairIndicators, ResetEmptiesAndEnables) {
    std::memset(g_field_pair_indicator_list, 3, sizeof g_field_pair_indicator_list);
    for (std::int32_t& c : g_field_pair_indicator_counters) c = 17;
    g_field_pair_indicator_count = 2;
    g_field_pair_indicators_disabled = 1;
    field_pair_indicators_reset();
    EXPECT_EQ(field_pair_indicators_get_list()[0], 255);
    EXPECT_EQ(g_field_pair_indicator_count, 0);
    EXPECT_EQ(g_field_pair_indicators_disabled, 0);
    for (std::int32_t c : g_field_pair_indicator_counters) EXPECT_EQ(c, -2);
}

}  // namespace

/*
 * Feeds small scene files to the scene patcher and checks which bytes it changes, then checks the
 * level and technique power lookups. The fixture installs its own scene, patch and byte tables and
 * holds the switch on; both outlast a test, so TearDown releases the switch and passes empty
 * tables. Only scene 40 has patches, so the results turn on whether its section still matches the
 * hash stored for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "field/japanese_balance.h"
#include "mods/switches.h"

namespace {

// Has to give the same value as the hash the patcher takes over a section, or scene 40 would never
// match. The xor comes before the multiply, and the product wraps at 32 bits.
std::uint32_t fnv1a(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

void put_u32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A scene file with a 16-byte records section at 32.
std::vector<std::uint8_t> scene_file() {
    std::vector<std::uint8_t> file(64, 0);
    // The words at 16 and 20 are the section's start and end. Each section byte equals its offset
    // within the section, so a changed or shifted byte stands out.
    put_u32(file, 16, 32);
    put_u32(file, 20, 48);
    for (int i = 0; i < 16; ++i) file[32 + i] = static_cast<std::uint8_t>(i);
    return file;
}

class JapaneseBalance : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::uint8_t> file = scene_file();
        scenes_[0] = {15, 0, 0, 0};
        scenes_[1] = {40, fnv1a(file.data() + 32, 16), 0, 3};
        scenes_[2] = {923, 0, 3, 0};
        sov_japanese_balance_use_tables(scenes_, 3, patches_, 3, pool_, sizeof pool_);
        sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 1);
    }
    void TearDown() override {
        sov_native_switch_release();
        sov_japanese_balance_use_tables(nullptr, 0, nullptr, 0, nullptr, 0);
    }

    SovJapaneseBalanceScene scenes_[3]{};
    // Two bytes at 2, one past the section's end (skipped), one byte at 15.
    SovJapaneseBalancePatch patches_[3]{{2, 2, 0}, {15, 2, 2}, {15, 1, 4}};
    // The second patch would put B0 and B1 at 47 and 48, but the section ends at 48, so neither
    // byte may appear in the result.
    std::uint8_t pool_[5]{0xA0, 0xA1, 0xB0, 0xB1, 0xC0};
};

TEST_F(JapaneseBalance, PatchesAKnownSceneInTableOrderWithinItsSection) {
    std::vector<std::uint8_t> file = scene_file();
    sov_japanese_balance_scene(40, file.data(), file.size());
    std::vector<std::uint8_t> expected = scene_file();
    // Patch offsets count from the section's start: 32 + 2 = 34 and 32 + 15 = 47.
    expected[34] = 0xA0;
    expected[35] = 0xA1;
    expected[47] = 0xC0;
    EXPECT_EQ(file, expected);
}

TEST_F(JapaneseBalance, LeavesTheFileAloneWhenOffUnknownOrTooSmall) {
    const std::vector<std::uint8_t> original = scene_file();
    std::vector<std::uint8_t> file = original;
    sov_japanese_balance_scene(41, file.data(), file.size());  // not in the table: silent
    // With 23 bytes, the section's end word at 20 to 23 is cut short by one byte.
    sov_japanese_balance_scene(40, file.data(), 23);
    sov_japanese_balance_scene(40, nullptr, 64);
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 0);
    EXPECT_EQ(sov_japanese_balance(), 0);
    sov_japanese_balance_scene(40, file.data(), file.size());
    EXPECT_EQ(file, original);
}

TEST_F(JapaneseBalance, AnotherDiscsSceneKeepsItsNumbersAndSaysSoOncePerLoad) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t word;
        std::size_t size;
    };
    const Case cases[] = {
        {"one byte differs", 40, 0x77, 64},
        {"section ends before it starts", 20, 31, 64},
        {"section beyond the buffer", 20, 48, 47},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = scene_file();
        // Position 20 means the whole end word is rewritten; the other case changes a single byte,
        // the section's ninth, from 8 to 0x77.
        if (c.at == 20) put_u32(file, 20, c.word);
        else file[c.at] = static_cast<std::uint8_t>(c.word);
        const std::vector<std::uint8_t> before = file;
        ::testing::internal::CaptureStderr();
        sov_japanese_balance_scene(40, file.data(), c.size);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "[sov-native] Japanese balance: scene 40 isn't the one on the North American disc, so it keeps its "
                  "own numbers\n")
            << c.what;
        EXPECT_EQ(file, before) << c.what;
    }
}

TEST(JapaneseBalanceTables, LevelByRankAndTechniquePowers) {
    // Ranks beyond either end are clamped: 70 gives level 99 and -3 gives 1. A technique index
    // outside 0 to 263 returns the power passed in, here 7.
    EXPECT_EQ(sov_japanese_balance_level(70), 99);
    EXPECT_EQ(sov_japanese_balance_level(-3), 1);
    EXPECT_EQ(sov_japanese_balance_level(3), 2);
    EXPECT_EQ(sov_japanese_balance_level(62), 95);
    EXPECT_EQ(sov_japanese_balance_technique_power(0, 7), 112);
    EXPECT_EQ(sov_japanese_balance_technique_power(19, 7), 240);
    EXPECT_EQ(sov_japanese_balance_technique_power(263, 7), 112);
    EXPECT_EQ(sov_japanese_balance_technique_power(264, 7), 7);
    EXPECT_EQ(sov_japanese_balance_technique_power(-1, 7), 7);
}

TEST(JapaneseBalanceTables, ShippedScenesTableIsEmptySoNothingChanges) {
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 1);
    std::vector<std::uint8_t> file = scene_file();
    const std::vector<std::uint8_t> original = file;
    sov_japanese_balance_scene(15, file.data(), file.size());
    sov_native_switch_release();
    EXPECT_EQ(file, original);
}

}  // namespace

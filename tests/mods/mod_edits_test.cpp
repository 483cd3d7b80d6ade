/*
 * Checks how byte edits are kept per mod and per file, and how one mod's edits reach a file's
 * bytes in memory. An edit is first registered with add, which refuses one that shares a byte with
 * another mod's edit to the same file and explains why in the error text. Bounds are checked
 * later, in apply, since only that call is given the file's size. Its answer is 1 when bytes
 * changed, 0 when nothing did and -1 on failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "mods/mod_edits.h"

using sov::mods::ModEdits;

namespace {
// Some calls spell this path in another case, and their edits must still meet these.
constexpr const char* k_field = "BIN/FIELD.BIN";
}  // namespace

TEST(ModEdits, OtherModsMayNotOverlap) {
    ModEdits edits;
    std::string error;
    ASSERT_TRUE(edits.add("alpha", k_field, 0x10, "\x01\x02\x03\x04", error));
    struct Case {
        std::uint32_t offset;
        std::size_t size;
        bool accepted;
    };
    // Alpha holds 0x10 to 0x13. The accepted pairs only touch that range: 0x14 starts right after
    // it, and 0x0E with two bytes ends at 0x0F. The others share its last byte, share its first,
    // lie inside it or enclose it.
    for (const Case& c : {Case{0x14, 2, true}, Case{0x0E, 2, true}, Case{0x13, 2, false}, Case{0x0F, 2, false},
                          Case{0x11, 1, false}, Case{0x00, 0x40, false}}) {
        SCOPED_TRACE(c.offset);
        // A fresh copy for each case keeps beta's count at 0 or 1, whatever earlier cases added.
        ModEdits trial = edits;
        std::string why;
        EXPECT_EQ(trial.add("beta", "bin/field.bin", c.offset, std::string(c.size, '\x7F'), why), c.accepted);
        EXPECT_EQ(trial.count("beta"), c.accepted ? 1u : 0u);
        EXPECT_EQ(why.empty(), c.accepted);
    }
    EXPECT_FALSE(edits.add("beta", "bin/field.bin", 0x13, "\x05\x06", error));
    EXPECT_EQ(error, "its edit to bin/field.bin at 0x13 overlaps one alpha made at 0x10; two mods can't change the "
                     "same bytes");
    EXPECT_TRUE(edits.add("beta", "BIN/WMAP.BIN", 0x10, "\x05", error));
    EXPECT_EQ(edits.count("alpha"), 1u);
    EXPECT_EQ(edits.count("beta"), 1u);
}

TEST(ModEdits, EndsDoNotWrapAt32Bits) {
    ModEdits edits;
    std::string error;
    ASSERT_TRUE(edits.add("alpha", k_field, 0xFFFFFFFFu, "\x01\x02\x03\x04", error));
    // In 32 bits alpha's end, 0xFFFFFFFF + 4, would wrap to 3, and the range could no longer be
    // compared properly with this one.
    EXPECT_TRUE(edits.add("beta", k_field, 0, "\x05\x06", error));
    EXPECT_FALSE(edits.add("beta", k_field, 0xFFFFFFFEu, "\x07\x08", error));
    EXPECT_NE(error.find("at 0xFFFFFFFE overlaps one alpha made at 0xFFFFFFFF"), std::string::npos) << error;

    std::array<std::uint8_t, 16> data{};
    EXPECT_EQ(edits.apply("alpha", k_field, data.data(), data.size(), error), -1);
    EXPECT_EQ(error, "its edit to BIN/FIELD.BIN at 0xFFFFFFFF (4 bytes) is past the end of the file, which has 16");
    EXPECT_EQ(data, (std::array<std::uint8_t, 16>{}));
}

TEST(ModEdits, OwnEditsOverlapAndTheLaterWins) {
    ModEdits edits;
    std::string error;
    ASSERT_TRUE(edits.add("alpha", k_field, 2, "\xAA\xAA\xAA\xAA", error));
    ASSERT_TRUE(edits.add("alpha", "bin/Field.bin", 4, "\xBB\xBB", error));
    ASSERT_TRUE(edits.add("beta", k_field, 8, "\xCC", error));
    std::array<std::uint8_t, 10> data{};
    // The two edits give 1, so the result is not a number of edits. Bytes 4 and 5 hold the later
    // 0xBB, and byte 8 stays 0 because beta's edit is not alpha's.
    EXPECT_EQ(edits.apply("alpha", "bin/field.bin", data.data(), data.size(), error), 1);
    EXPECT_EQ(data, (std::array<std::uint8_t, 10>{0, 0, 0xAA, 0xAA, 0xBB, 0xBB, 0, 0, 0, 0}));
    EXPECT_EQ(edits.apply("gamma", k_field, data.data(), data.size(), error), 0);
    EXPECT_EQ(edits.apply("alpha", "BIN/WMAP.BIN", data.data(), data.size(), error), 0);
    EXPECT_EQ(edits.apply("alpha", nullptr, data.data(), data.size(), error), 0);
}

TEST(ModEdits, AllOrNoneOfAModsEditsOfAFile) {
    ModEdits edits;
    std::string error;
    ASSERT_TRUE(edits.add("alpha", k_field, 0, "\x11", error));
    ASSERT_TRUE(edits.add("alpha", k_field, 6, "\x22\x22", error));
    std::array<std::uint8_t, 8> data{};
    EXPECT_EQ(edits.apply("alpha", k_field, data.data(), data.size(), error), 1);
    EXPECT_EQ(data[7], 0x22);
    // Bytes already in place change nothing.
    EXPECT_EQ(edits.apply("alpha", k_field, data.data(), data.size(), error), 0);

    // The edit at 0 fits, but the one at 6 needs 8 bytes, so neither may leave a mark.
    std::array<std::uint8_t, 7> short_data{};
    error.clear();
    EXPECT_EQ(edits.apply("alpha", "bin/field.bin", short_data.data(), short_data.size(), error), -1);
    EXPECT_EQ(error, "its edit to bin/field.bin at 0x6 (2 bytes) is past the end of the file, which has 7");
    EXPECT_EQ(short_data, (std::array<std::uint8_t, 7>{}));
}

TEST(ModEdits, ClearAndCount) {
    ModEdits edits;
    std::string error;
    EXPECT_EQ(edits.count("alpha"), 0u);
    ASSERT_TRUE(edits.add("alpha", k_field, 0, "\x01", error));
    ASSERT_TRUE(edits.add("alpha", "BIN/MENU.BIN", 0, "\x01", error));
    ASSERT_TRUE(edits.add("beta", k_field, 4, "\x02", error));
    // A mod's second edit at the same offset is kept beside the first, not merged, hence the count
    // of 2 below.
    ASSERT_TRUE(edits.add("beta", k_field, 4, "\x03", error));
    EXPECT_EQ(edits.count("alpha"), 2u);
    edits.clear("alpha");
    EXPECT_EQ(edits.count("alpha"), 0u);
    EXPECT_EQ(edits.count("beta"), 2u);

    // The remaining edits keep their order, and alpha's bytes are free for others.
    ASSERT_TRUE(edits.add("gamma", "BIN/MENU.BIN", 0, "\x04", error));
    std::array<std::uint8_t, 8> data{};
    EXPECT_EQ(edits.apply("beta", k_field, data.data(), data.size(), error), 1);
    EXPECT_EQ(data[4], 0x03);
    EXPECT_EQ(data[0], 0x00);

    edits.clear_all();
    EXPECT_EQ(edits.count("beta"), 0u);
    EXPECT_EQ(edits.count("gamma"), 0u);
    // Every caller shares one instance.
    EXPECT_EQ(&sov::mods::mod_edits(), &sov::mods::mod_edits());
}

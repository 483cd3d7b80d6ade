/*
 * Checks the random generator, the diagnostic record and the byte copy and clear helpers against
 * exact values. The generator and the diagnostics keep global state, so the tests seed or clear
 * what they depend on first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"

namespace {

TEST(GameRandomTest, SequenceFromSeedOne) {
    sov_native_srand(1);
    EXPECT_EQ(sov_native_rand(), 16838);
    EXPECT_EQ(sov_native_rand(), 5758);
    sov_native_srand(1);
    EXPECT_EQ(sov_native_rand(), 16838);
    for (int i = 0; i < 10000; ++i) {
        const int r = sov_native_rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(GameDiagnosticTest, KeepsLowBitsAndTheLastErrorStatus) {
    g_last_error_status = 0;
    record_game_diagnostic(0x8001, 0x12C, 0x12345, -1);
    EXPECT_EQ(static_cast<std::uint16_t>(g_game_diagnostic_status), 0x8001);
    EXPECT_EQ(g_game_diagnostic_code, 0x12C);
    // Only the low 16 bits of an argument are kept: 0x12345 becomes 0x2345.
    EXPECT_EQ(g_game_diagnostic_arg0, 0x2345);
    EXPECT_EQ(g_game_diagnostic_arg1, -1);
    EXPECT_EQ(static_cast<std::uint16_t>(g_last_error_status), 0x8001);
    // This status has bit 15 clear. It replaces the current status but leaves the last error at
    // 0x8001.
    record_game_diagnostic(0x0074, 1, 2, 3);
    EXPECT_EQ(g_game_diagnostic_status, 0x74);
    EXPECT_EQ(static_cast<std::uint16_t>(g_last_error_status), 0x8001);
}

TEST(GameDiagnosticTest, NotesUndefinedPath) {
    ::testing::internal::CaptureStderr();
    sov_native_note_undefined_path("field actor 12");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sov-native] undefined path: field actor 12; using a defined substitute\n");
}

TEST(BsdMemoryTest, BcopyMovesOverlappingBytesSourceFirst) {
    char buf[] = "abcdefgh";
    sov_bcopy(buf, buf + 2, 5);
    // Copying forward byte by byte would read bytes already overwritten and give "abababah".
    EXPECT_STREQ(buf, "ababcdeh");
    sov_bzero(buf + 1, 3);
    // Compared by length, since a string comparison would end at the first zeroed byte.
    EXPECT_EQ(std::memcmp(buf, "a\0\0\0cdeh", 8), 0);
}

}  // namespace

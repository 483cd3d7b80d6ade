// The SDK card library's own calls: channel checks, the sector check byte, asynchronous descriptors.
#include <SDL3/SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcard.h"

namespace {
std::vector<std::string> g_warnings;
// Collects warnings only, so messages of other priorities cannot disturb the count checked below.
void capture(void*, int, SDL_LogPriority priority, const char* message) {
    if (priority == SDL_LOG_PRIORITY_WARN) g_warnings.emplace_back(message);
}
}  // namespace

TEST(CardLibrary, ChannelsOutsideTheCardBitsAreRefused) {
    Ruze_CardResetState();
    InitCARD(1);
    EXPECT_EQ(StartCARD(), 1);
    struct Case {
        int chan, result;
    } cases[] = {{0x00, 1}, {0x10, 1}, {0x01, 1}, {0x13, 1}, {0x04, 0}, {0x20, 0}, {0x100, 0}};
    // Each refused channel sets a bit outside 0x13. The refused ones come last on purpose: the
    // check after the loop shows that they leave the last accepted channel, 0x13, in place.
    for (const Case& c : cases) {
        EXPECT_EQ(_card_info(c.chan), c.result) << c.chan;
        EXPECT_EQ(_card_read(c.chan, 64, nullptr), c.result) << c.chan;
    }
    EXPECT_EQ(_card_chan(), 0x13);
    EXPECT_EQ(_card_load(0x10), 1);
    EXPECT_EQ(_card_chan(), 0x10);
    EXPECT_EQ(_card_clear(0x10), 1);
    EXPECT_EQ(_card_auto(5), 5);
    EXPECT_EQ(StopCARD(), 1);
}

TEST(CardLibrary, SectorWriteStoresTheXorOfTheFirst127Bytes) {
    std::uint8_t sector[128] = {};
    sector[0] = 0x0F;
    sector[126] = 0xF0;
    EXPECT_EQ(_card_sector_write(0, 64, sector), 0);
    EXPECT_EQ(sector[127], 0xFF);
    // The old check byte 0xFF must stay out of the new sum: 0xF0 ^ 0xF0 = 0x00.
    sector[0] = 0xF0;
    EXPECT_EQ(_card_sector_write(0, 64, sector), 1);
    EXPECT_EQ(sector[127], 0x00);
}

TEST(CardLibrary, AtMostSixteenAsynchronousDescriptorsAreRegistered) {
    Ruze_CardResetState();
    g_warnings.clear();
    SDL_SetLogOutputFunction(capture, nullptr);
    // Neither of these two may take a slot: one is no card path, the other lacks 0x8000. If one
    // did, the 17 opens below would warn twice.
    open_card_fd(100, "cdrom:X", 0x8000);
    open_card_fd(101, "bu00:A", 0x0001);
    for (int fd = 0; fd < 17; ++fd) open_card_fd(fd, "bu10:SAVE", 0x8001);
    // Closing 3 frees a slot, so 40 registers without a second warning.
    close_card_fd(3);
    open_card_fd(40, "bu00:B", 0x8000);
    // Restored before the ASSERT, which may leave the test early.
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_NE(g_warnings[0].find("too many FASYNC file descriptors, bu10:SAVE stays synchronous"), std::string::npos);
    raise_card_io_end(40);
    raise_card_io_end(100);
}

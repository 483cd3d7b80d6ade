// The menu image's card kit on a fake card layer: the save file's header, the formatted test,
// slot-1 preparation, bounded waits and directory walks.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "card/card_host.h"
#include "common/card_events.h"
#include "libcard.h"
#include "menu/menu_harness.h"
#include "overlays/menu/menu_card.h"

namespace {

using menu_test::count;
using menu_test::note;

/// The fake card: which events fire next, the sector it reads, its files and what a write takes.
struct FakeCard {
    std::deque<int> fired;  ///< handles delivered, each taken by the first test of that handle
    std::deque<std::vector<int>> responses;  ///< what each card operation delivers, in order
    std::uint8_t sector0[128] = {};
    int files = 0;
    int write_result = menu_card_block_bytes;
    bool open_fails = false;
    std::vector<std::uint8_t> written;
    int open_handles = 0;
};
FakeCard& card(void) {
    static FakeCard c;
    return c;
}
// A card operation: its events are delivered.
void respond(void) {
    if (card().responses.empty()) return;
    for (int handle : card().responses.front()) card().fired.push_back(handle);
    card().responses.pop_front();
}

int s_next_handle = 0;
int fake_open(std::uint32_t desc, std::uint32_t spec, std::int32_t mode, void (*)(void)) {
    note("open " + std::to_string(desc == SOV_CARD_EVENT_SOFTWARE ? 0 : 1) + " " + std::to_string(spec) + " " +
         std::to_string(mode));
    return ++s_next_handle;
}
int fake_enable(int handle) {
    note("enable " + std::to_string(handle));
    return 1;
}
int fake_close(int handle) {
    note("close " + std::to_string(handle));
    return 1;
}
int fake_test(int handle) {
    std::deque<int>& fired = card().fired;
    if (!fired.empty() && fired.front() == handle) {
        fired.pop_front();
        return 1;
    }
    return 0;
}
void fake_lock(void) { note("lock"); }
void fake_unlock(void) { note("unlock"); }
int fake_info(int channel) {
    note("info " + std::to_string(channel));
    respond();
    return 1;
}
int fake_wait(int) { return 1; }
const CardEventServices k_fake{fake_open, fake_enable, fake_close, fake_test, fake_lock, fake_unlock, fake_info, fake_wait};

// Handles as memory_card_open_events hands them out.
enum : int { sw_io = 1, sw_error, sw_timeout, sw_new, hw_io, hw_error, hw_timeout, hw_new };

class MenuCard : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        card() = FakeCard{};
        s_next_handle = 0;
        card_set_event_services(&k_fake);
        memory_card_open_events();
        menu_test::world().events.clear();
    }
    void TearDown() override {
        card_set_event_services(nullptr);
        MenuScreenTest::TearDown();
    }
};

}  // namespace

// The card layer, faked.
int _card_read(int chan, int block, std::uint8_t* buf) {
    note("read sector " + std::to_string(chan) + " " + std::to_string(block));
    std::memcpy(buf, card().sector0, sizeof card().sector0);
    respond();
    return 1;
}
void sov_native_card_new_card(void) { note("new card reset"); }
int sov_native_card_clear(int channel) {
    note("clear " + std::to_string(channel));
    respond();
    return 1;
}
int sov_native_card_load(int channel) {
    note("load " + std::to_string(channel));
    respond();
    return 1;
}
int sov_native_card_format(int channel) {
    note("format " + std::to_string(channel));
    return 1;
}
int sov_native_card_open_libapi(const char* path, std::int32_t mode) {
    note(std::string("file ") + path + " " + std::to_string(mode));
    return card().open_fails ? -1 : 3;
}
int sov_native_card_close_libapi(int) {
    note("file close");
    return 0;
}
int sov_native_card_write_libapi(int, const void* data, std::int32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    card().written.assign(bytes, bytes + size);
    return card().write_result;
}
int sov_native_niki_first(const char* pattern, DIRENTRY* entry) {
    note(std::string("first ") + pattern);
    if (card().files == 0) return 0;
    std::snprintf(entry->name, sizeof entry->name, "F0");
    return 1;
}
int sov_native_niki_next(DIRENTRY* entry) {
    static int n = 0;
    if (entry == nullptr) return 0;
    ++n;
    if (n >= card().files) {
        n = 0;
        return 0;
    }
    std::snprintf(entry->name, sizeof entry->name, "F%d", n);
    return 1;
}

namespace {

TEST_F(MenuCard, EventsOpenSoftwareFirstWithoutHandlersAndClose) {
    memory_card_close_events();
    EXPECT_EQ(count("close 1"), 1);
    EXPECT_EQ(count("close 8"), 1);
    s_next_handle = 0;
    menu_test::world().events.clear();
    memory_card_open_events();
    const std::vector<std::string>& e = menu_test::world().events;
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[0], "lock");
    EXPECT_EQ(count("open 0 4 8192"), 1);
    EXPECT_EQ(count("open 1 32768 8192"), 1);
    EXPECT_EQ(count("enable 8"), 1);
    EXPECT_EQ(e.back(), "unlock");
    EXPECT_EQ(g_card_sw_io_event, sw_io);
    EXPECT_EQ(g_card_hw_new_event, hw_new);
}

TEST_F(MenuCard, WaitsReportTheFirstEventAndGiveUpAfterABound) {
    struct Case {
        int fired;
        std::int32_t expected;
    };
    for (const Case& c : {Case{sw_io, 0}, Case{sw_error, 1}, Case{sw_timeout, 2}, Case{sw_new, 3}}) {
        card().fired = {c.fired};
        EXPECT_EQ(memory_card_wait_software_event(), c.expected) << c.fired;
    }
    card().fired = {hw_io};
    EXPECT_EQ(memory_card_wait_hardware_event(), 0);
    card().fired.clear();
    EXPECT_EQ(memory_card_wait_software_event(), MENU_CARD_TIMEOUT) << "nothing ever fires";
}

TEST_F(MenuCard, AFormattedCardStartsWithMC) {
    std::memcpy(card().sector0, "MC", 2);
    card().fired = {hw_error};  // left over from before: cleared first
    card().responses = {{hw_io}};
    EXPECT_EQ(memory_card_check_formatted(0x10), 1);
    EXPECT_EQ(count("read sector 16 0"), 1);
    EXPECT_EQ(count("new card reset"), 1);
    std::memcpy(card().sector0, "MX", 2);
    card().responses = {{hw_io}};
    EXPECT_EQ(memory_card_check_formatted(0), 0);
    card().responses = {{hw_new}};
    EXPECT_EQ(memory_card_check_formatted(0), -1);
}

TEST_F(MenuCard, PreparingSlotOne) {
    card().responses = {{sw_io}, {sw_io}};
    EXPECT_EQ(memory_card_prepare_slot1(), 1);
    EXPECT_EQ(count("info 0"), 1);
    EXPECT_EQ(count("load 0"), 1);
    card().responses = {{sw_error}};
    EXPECT_EQ(memory_card_prepare_slot1(), 0);
    EXPECT_EQ(count("load 0"), 1) << "an error stops before the directory";
    card().responses = {{sw_new}, {hw_io}, {sw_new}};
    EXPECT_EQ(memory_card_prepare_slot1(), 1);
    EXPECT_EQ(count("clear 0"), 1);
    EXPECT_EQ(count("format 0"), 1);
}

TEST_F(MenuCard, TheSaveFileHeaderIsByteExact) {
    std::memcpy(g_card_save_title_sjis, "\x82\x60TITLE-OF-SAVE-XYZW", 20);
    std::memcpy(g_card_save_path, "bu00:SAVE01", 12);
    std::memcpy(g_card_test_payload, "abcdefgh", 8);
    g_card_header_block_count = 1;
    std::memset(g_card_work_buffer, 0xEE, sizeof g_card_work_buffer);
    EXPECT_EQ(memory_card_write_test_save(), 1);
    EXPECT_EQ(count("file bu00:SAVE01 66048"), 1) << "created with one block";
    EXPECT_EQ(count("file bu00:SAVE01 2"), 1);
    EXPECT_EQ(count("file close"), 2);
    const std::vector<std::uint8_t>& w = card().written;
    ASSERT_EQ(w.size(), static_cast<std::size_t>(menu_card_block_bytes));
    std::vector<std::uint8_t> head(w.begin(), w.begin() + 96);
    std::vector<std::uint8_t> want = {'S', 'C', 0x13, 1};
    const char* title = "\x82\x60TITLE-OF-SAVE-X";
    want.insert(want.end(), title, title + 17);
    want.resize(4 + 17, 0);
    // The title field's other 47 bytes are the payload's, then the buffer's own.
    std::vector<std::uint8_t> rest(w.begin() + 21, w.begin() + 68);
    for (std::uint8_t b : rest) EXPECT_EQ(b, 0xEE);
    for (int i = 68; i < 96; ++i) EXPECT_EQ(w[i], 0) << "reserved byte " << i;
    EXPECT_TRUE(std::equal(want.begin(), want.end(), head.begin()));
    EXPECT_EQ(w[96], 0xEE) << "the palette stays as it was";
}

TEST_F(MenuCard, AShortWriteOrAFailedOpenGivesZero) {
    card().write_result = 8191;
    std::uint8_t buffer[menu_card_block_bytes] = {};
    EXPECT_EQ(memory_card_create_save_file("bu00:X", buffer), 0);
    card().write_result = menu_card_block_bytes;
    card().open_fails = true;
    EXPECT_EQ(memory_card_create_save_file("bu00:X", buffer), 0);
}

TEST_F(MenuCard, DirectoryWalksFillAtMostFifteenEntries) {
    std::memcpy(g_card_slot1_path, "bu10:", 6);
    std::memcpy(g_card_wildcard, "*", 2);
    DIRENTRY untouched{};
    std::memcpy(untouched.name, "KEEP", 5);
    g_card_dir_entries[0] = untouched;
    card().files = 0;
    memory_card_scan_slot1_files();
    EXPECT_EQ(g_card_file_count, 0);
    EXPECT_STREQ(g_card_dir_entries[0].name, "KEEP");
    EXPECT_EQ(count("first bu10:*"), 1);

    card().files = 3;
    memory_card_scan_slot1_files();
    EXPECT_EQ(g_card_file_count, 3);
    EXPECT_STREQ(g_card_dir_entries[2].name, "F2");

    card().files = 40;
    DIRENTRY entries[menu_card_dir_entries + 1] = {};
    std::memcpy(entries[menu_card_dir_entries].name, "GUARD", 6);
    EXPECT_EQ(memory_card_scan_files("bu00:", entries), menu_card_dir_entries);
    EXPECT_STREQ(entries[menu_card_dir_entries].name, "GUARD");
}

}  // namespace

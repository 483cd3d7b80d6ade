/*
 * Drives the CD read queue through its public calls against small files on a test disc, checking
 * return values, the last error and the bytes that land in emulated memory. To keep reads waiting,
 * tests place them behind an entry whose callback refuses its chunk, then step the queue with
 * cdrom_process_state or drain it with a wait. The callbacks get no context pointer, so they
 * report through globals that must be cleared before a test relies on them. The closing test
 * covers the disc root setting, which outlives a single test and is therefore put back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_disc.h"
#include "core/boundary.h"
#include "core/ps1_memory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A callback that never takes a chunk keeps its entry at the head of the queue.
void* refuse(uint32_t, uint32_t) { return nullptr; }

// remaining still includes the chunk being offered: a 5001-byte file arrives as {0, 5001}, then
// {2048, 2953}, then {4096, 905}.
struct Call {
    uint32_t delivered, remaining;
};
std::vector<Call> g_calls;
// Set this before stepping a read that uses record_chunk, because the chunk's destination is
// computed from it.
uint8_t* g_callback_buffer = nullptr;
// Adding delivered to the base lays the chunks end to end, so the whole file can be compared in
// one piece afterwards.
void* record_chunk(uint32_t delivered, uint32_t remaining) {
    g_calls.push_back({delivered, remaining});
    return g_callback_buffer + delivered;
}

std::vector<int> g_order;
// Each N is a separate function with its own address, which lets a cancel tell entries apart by
// callback. The destinations are 0x10000 apart, so the short test files do not overlap.
template <int N>
void* take_into_ram(uint32_t delivered, uint32_t) {
    // Logged on the first chunk alone, so a read counts once however many sectors it takes.
    if (delivered == 0) g_order.push_back(N);
    return sov_native_ram + 0x100000 + 0x10000 * N + delivered;
}

class CdQueueTest : public cd_test::DiscTest {
protected:
    // Writes DATA/R100.DAT to DATA/R131.DAT, where file 100 + i is 100 + i bytes long. A
    // successful read returns the size, so for these files the expected result equals the resource
    // number. Each is shorter than a 2048-byte sector and finishes in one step. Tests that need
    // several sectors overwrite one of them.
    void SetUp() override {
        DiscTest::SetUp();
        for (int i = 0; i < 32; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "DATA/R%03d.DAT", 100 + i);
            write(name, cd_test::pattern(100 + std::size_t(i), uint32_t(i)));
        }
        g_calls.clear();
        g_order.clear();
    }
    uint8_t* ram(std::size_t offset) { return sov_native_ram + offset; }
};

// With an empty queue the read completes inside the call and returns the file size. The pump then
// reports 0 because no entry was added.
TEST_F(CdQueueTest, ReadIntoDestinationWithNothingQueuedIsDoneAtOnce) {
    const Bytes data = cd_test::pattern(5000, 3);
    write("DATA/R110.DAT", data);
    EXPECT_EQ(cdrom_queue_read(110, ram(0x1000)), 5000);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    EXPECT_EQ(cdrom_process_state(), 0u);
    EXPECT_EQ(std::memcmp(ram(0x1000), data.data(), data.size()), 0);
}

// The refusing read at the head keeps both calls for 101 on the queued path. The repeat still
// returns the size, as if it had been added. After the head is cancelled a single step reaches 0;
// a second entry would have made that step return 1.
TEST_F(CdQueueTest, SameReadTwiceInARowAddsOneEntry) {
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    EXPECT_EQ(cdrom_queue_read(101, ram(0)), 101);
    EXPECT_EQ(cdrom_queue_read(101, ram(0)), 101);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    EXPECT_EQ(sov_native_cd_cancel_callback(100, refuse), 1u);
    EXPECT_EQ(cdrom_process_state(), 0u);  // one step finishes the single entry
}

// The head plus resources 101 to 114 make 15 entries, which is the limit.
TEST_F(CdQueueTest, SixteenthEntryIsRefused) {
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    for (int i = 1; i < 15; ++i) ASSERT_EQ(cdrom_queue_read(100 + i, ram(0x1000 * std::size_t(i))), 100 + i);
    EXPECT_EQ(cdrom_queue_read(120, ram(0x20000)), -1);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_QUEUE_FULL);
    // The answer is about duplicates, not about room: 120 gives 1 although the queue is full,
    // while 114 gives 0 because it is already waiting.
    EXPECT_EQ(cdrom_can_queue_resource(120), 1);
    EXPECT_EQ(cdrom_can_queue_resource(114), 0);
}

// The two negative results differ: -2 for a number that is unmapped or has no file, -1 for one
// that is unsupported or fails while being read at once. The last error carries the detail.
TEST_F(CdQueueTest, UnmappedAndUnusableResources) {
    testing::internal::CaptureStderr();
    // The message shows 0ABC, the low 16 bits of 0x10ABC.
    EXPECT_EQ(cdrom_queue_read(0x10ABC, ram(0)), -2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[sov-native] CD resource 0ABC is not mapped\n");
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_RESOURCE);
    EXPECT_EQ(cdrom_get_error_status(), 1);

    struct Case {
        int32_t resource;
        int32_t result;
        SovNativeCdError error;
    };
    write("EMPTY.DAT", {});
    // 0xFFFF and -1 share the same low 16 bits and get the same answer. These cases run with
    // nothing queued, so the reads take the immediate path.
    const Case cases[] = {
        {0xFFFF, -1, SOV_NATIVE_CD_ERROR_UNSUPPORTED},
        {-1, -1, SOV_NATIVE_CD_ERROR_UNSUPPORTED},
        {5001, -2, SOV_NATIVE_CD_ERROR_NOT_FOUND},
        {5000, -1, SOV_NATIVE_CD_ERROR_IO},  // read at once: an empty file reads as nothing
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(cdrom_queue_read(c.resource, ram(0)), c.result) << c.resource;
        // Ends the capture even though the text is not checked, since googletest allows one stderr
        // capture at a time.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(sov_native_cd_get_last_error(), c.error) << c.resource;
    }
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    EXPECT_EQ(cdrom_queue_read(5000, ram(0)), -2);  // queued: a size of 0 is refused
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_RESOURCE);
}

// A destination must lie in memory whose extent is known, either emulated memory or a declared
// buffer, and the file must fit between it and the end. The refusal is -1 when the read would
// happen at once and -2 when it would be queued; the error code is the same.
TEST_F(CdQueueTest, DestinationsWithoutKnownRoomAreRefused) {
    write("DATA/R110.DAT", cd_test::pattern(5000, 1));
    Bytes host(8000);
    // Nothing queued: the read happens at once and still needs room.
    EXPECT_EQ(cdrom_queue_read(110, host.data()), -1);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
    // Emulated memory spans 4 * 0x200000 bytes here, so this address leaves 4999 bytes for a
    // 5000-byte file.
    EXPECT_EQ(cdrom_queue_read(110, sov_native_ram + 4 * 0x200000 - 4999), -1);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
    // Behind another entry.
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    EXPECT_EQ(cdrom_queue_read(110, host.data()), -2);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
    EXPECT_EQ(cdrom_queue_read(110, nullptr), -2);
    // A buffer declared with its room is accepted.
    ASSERT_EQ(sov_native_cd_declare_buffer(host.data(), host.size()), 0);
    EXPECT_EQ(cdrom_queue_read(110, host.data()), 5000);
    sov_native_cd_forget_buffer(host.data());
}

// A buffer declared inside emulated memory has the room its owner gives it, but never more than
// the memory holds past it.
TEST_F(CdQueueTest, ABufferDeclaredInsideEmulatedMemoryKeepsItsOwnRoom) {
    write("DATA/R110.DAT", cd_test::pattern(5000, 1));
    struct Case {
        const char* what;
        std::size_t offset, declared;
        bool fits;
    };
    const std::size_t ram_end = 4 * 0x200000;
    // The usable room is the smaller of the declared size and what the memory holds past the
    // address. The first case is refused by its declaration although megabytes follow it; the
    // third declares 8000 bytes but has 4999 before the end.
    const Case cases[] = {
        {"declared smaller than the file", 0x1000, 4999, false},
        {"declared as large as the file", 0x1000, 5000, true},
        {"declared past the memory's end", ram_end - 4999, 8000, false},
        {"declared up to the memory's end", ram_end - 5000, 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(sov_native_cd_declare_buffer(ram(c.offset), c.declared), 0);
        EXPECT_EQ(cdrom_queue_read(110, ram(c.offset)), c.fits ? 5000 : -1);
        EXPECT_EQ(sov_native_cd_get_last_error(),
                  c.fits ? SOV_NATIVE_CD_ERROR_NONE : SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
        sov_native_cd_forget_buffer(ram(c.offset));
    }
}

// The 12-byte callback read at the head forces the plain read into the queue and uses up the first
// step. The 5000-byte file then needs three steps, reaching 2048, 4096 and 5000 bytes. The pump
// returns 1 while entries remain and 0 on the step that finishes the last one.
TEST_F(CdQueueTest, PlainReadMovesOneSectorPerStep) {
    const Bytes data = cd_test::pattern(5000, 9);
    write("DATA/R110.DAT", data);
    write("DATA/R100.DAT", cd_test::pattern(12, 1));
    g_callback_buffer = ram(0x40000);
    ASSERT_EQ(cdrom_queue_read_with_callback(100, record_chunk), 12);
    ASSERT_EQ(cdrom_queue_read(110, ram(0x1000)), 5000);
    // Cleared after queueing, so whatever is found later was written by the steps below.
    std::memset(ram(0x1000), 0, 5000);
    EXPECT_EQ(cdrom_process_state(), 1u);  // the callback read
    const std::size_t expected_after[] = {2048, 4096, 5000};
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(cdrom_process_state(), step < 2 ? 1u : 0u);
        const std::size_t done = expected_after[step];
        EXPECT_EQ(std::memcmp(ram(0x1000), data.data(), done), 0) << step;
        // The byte just past the finished part must still be zero, which shows that a step does
        // not run ahead. After the last step there is no such byte to look at.
        if (done < 5000) {
            EXPECT_EQ(*ram(0x1000 + done), 0) << step;
        }
    }
}

// 5001 bytes split into 2048, 2048 and 905. The last chunk is rounded up to 908, so three zero
// bytes follow the data at offsets 5001 to 5003, and the 0xEE fill must survive from 5004 on.
TEST_F(CdQueueTest, CallbackChunksArePaddedToWords) {
    const Bytes data = cd_test::pattern(5001, 5);
    write("DATA/R110.DAT", data);
    g_callback_buffer = ram(0x2000);
    std::memset(ram(0x2000), 0xEE, 6000);
    ASSERT_EQ(cdrom_queue_read_with_callback(110, record_chunk), 5001);
    sov_native_cd_wait();
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].delivered, 0u);
    EXPECT_EQ(g_calls[0].remaining, 5001u);
    EXPECT_EQ(g_calls[1].delivered, 2048u);
    EXPECT_EQ(g_calls[1].remaining, 2953u);
    EXPECT_EQ(g_calls[2].delivered, 4096u);
    EXPECT_EQ(g_calls[2].remaining, 905u);
    EXPECT_EQ(std::memcmp(ram(0x2000), data.data(), 5001), 0);
    EXPECT_EQ(Bytes(ram(0x2000 + 5001), ram(0x2000 + 5004)), Bytes(3, 0));
    EXPECT_EQ(*ram(0x2000 + 5004), 0xEE);
}

TEST_F(CdQueueTest, LastCallbackChunkNeedsRoomForItsPadding) {
    write("DATA/R110.DAT", cd_test::pattern(5001, 5));
    // 5003 bytes hold the file itself but are one short of the 5004 that the padded delivery
    // needs.
    Bytes host(4096 + 907);
    ASSERT_EQ(sov_native_cd_declare_buffer(host.data(), host.size()), 0);
    g_callback_buffer = host.data();
    ASSERT_EQ(cdrom_queue_read_with_callback(110, record_chunk), 5001);
    sov_native_cd_wait();
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
    EXPECT_EQ(cdrom_process_state(), 0u);  // the failed entry is gone
    // Forget the old address before resizing, because growing the vector can move its storage. The
    // new address and size are then declared afresh.
    sov_native_cd_forget_buffer(host.data());
    host.resize(host.size() + 1);  // room for the 908-byte padded chunk
    ASSERT_EQ(sov_native_cd_declare_buffer(host.data(), host.size()), 0);
    g_callback_buffer = host.data();
    ASSERT_EQ(cdrom_queue_read_with_callback(110, record_chunk), 5001);
    sov_native_cd_wait();
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    sov_native_cd_forget_buffer(host.data());
}

// A seek returns its resource number either way. On an empty queue it leaves no entry, so 105 can
// still be queued; behind another entry it takes a slot and counts as already waiting.
TEST_F(CdQueueTest, SeeksOnAnEmptyQueueQueueNothing) {
    EXPECT_EQ(cdrom_queue_seek(105), 105);
    EXPECT_EQ(cdrom_can_queue_resource(105), 1);
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    EXPECT_EQ(cdrom_queue_seek(105), 105);
    EXPECT_EQ(cdrom_can_queue_resource(105), 0);
}

// A wait gives up with an error when the head's callback keeps refusing, and the entry stays
// pending. A stop then drops the entry, clears the error and raises the reset epoch by one.
TEST_F(CdQueueTest, BlockedCallbackShowsAtTheWait) {
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    sov_native_cd_wait();
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED);
    EXPECT_EQ(sov_native_cd_callback_pending(100, refuse), 1);
    EXPECT_EQ(sov_native_cd_callback_pending(101, refuse), 0);
    const uint64_t epoch = sov_native_cd_reset_epoch();
    cdrom_stop();
    EXPECT_EQ(sov_native_cd_reset_epoch(), epoch + 1);
    EXPECT_EQ(sov_native_cd_callback_pending(100, refuse), 0);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
}

// The first read and the seek use up slots 0 and 1. The 15 entries for 100 to 114 then fill slots
// 2 to 15 and wrap round to slot 0. Cancelling 102 leaves 14 entries, whose callbacks log 1 to 14
// in queue order.
TEST_F(CdQueueTest, CancellingFromAFullRingKeepsTheOthersInOrder) {
    // Fill the ring so that it wraps, then cancel one entry in the middle.
    ASSERT_EQ(cdrom_queue_seek(131), 131);  // nothing queued: no entry
    ASSERT_EQ(cdrom_queue_read_with_callback(130, take_into_ram<0>), 130);
    ASSERT_EQ(cdrom_queue_seek(131), 131);
    EXPECT_EQ(cdrom_process_state(), 1u);   // entry at slot 0 completes
    EXPECT_EQ(cdrom_process_state(), 0u);   // the seek at slot 1 goes
    ASSERT_EQ(cdrom_queue_read_with_callback(100, take_into_ram<1>), 100);
    ASSERT_EQ(cdrom_queue_read_with_callback(101, take_into_ram<2>), 101);
    ASSERT_EQ(cdrom_queue_read_with_callback(102, refuse), 102);
    ASSERT_EQ(cdrom_queue_read_with_callback(103, take_into_ram<3>), 103);
    ASSERT_EQ(cdrom_queue_read_with_callback(104, take_into_ram<4>), 104);
    ASSERT_EQ(cdrom_queue_read_with_callback(105, take_into_ram<5>), 105);
    ASSERT_EQ(cdrom_queue_read_with_callback(106, take_into_ram<6>), 106);
    ASSERT_EQ(cdrom_queue_read_with_callback(107, take_into_ram<7>), 107);
    ASSERT_EQ(cdrom_queue_read_with_callback(108, take_into_ram<8>), 108);
    ASSERT_EQ(cdrom_queue_read_with_callback(109, take_into_ram<9>), 109);
    ASSERT_EQ(cdrom_queue_read_with_callback(110, take_into_ram<10>), 110);
    ASSERT_EQ(cdrom_queue_read_with_callback(111, take_into_ram<11>), 111);
    ASSERT_EQ(cdrom_queue_read_with_callback(112, take_into_ram<12>), 112);
    ASSERT_EQ(cdrom_queue_read_with_callback(113, take_into_ram<13>), 113);
    ASSERT_EQ(cdrom_queue_read_with_callback(114, take_into_ram<14>), 114);
    ASSERT_EQ(cdrom_queue_read_with_callback(115, take_into_ram<15>), -1);  // full
    // Both the resource and the callback have to match for an entry to be removed; the return
    // value is the number removed.
    EXPECT_EQ(sov_native_cd_cancel_callback(102, take_into_ram<1>), 0u);   // other callback: kept
    EXPECT_EQ(sov_native_cd_cancel_callback(0x10000 + 102, refuse), 1u);    // low 16 bits compared
    // Drops the 0 that the read of 130 logged earlier.
    g_order.clear();
    sov_native_cd_wait();
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    EXPECT_EQ(g_order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The ring still holds 15 entries after being rebuilt.
    for (int i = 0; i < 14; ++i) ASSERT_EQ(cdrom_queue_read_with_callback(100 + i, refuse), 100 + i);
    // This is the 15th entry, so the next one must be refused.
    EXPECT_EQ(cdrom_queue_read_with_callback(120, refuse), 120);
    EXPECT_EQ(cdrom_queue_read_with_callback(121, refuse), -1);
}

// The callback resets the queue while its own entry is being stepped, then still returns a usable
// destination. The step has to finish with an empty queue and no error, not carry on with an entry
// that is gone.
TEST_F(CdQueueTest, CallbackThatEmptiesTheQueueEndsItsStep) {
    // Static, so the lambda can set it without a capture; a capturing lambda would not convert to
    // a plain function pointer.
    static bool reset_called;
    reset_called = false;
    auto resetting = [](uint32_t, uint32_t) -> void* {
        reset_called = true;
        cdrom_reset();
        return sov_native_ram;
    };
    ASSERT_EQ(cdrom_queue_read_with_callback(100, resetting), 100);
    EXPECT_EQ(cdrom_process_state(), 0u);
    EXPECT_TRUE(reset_called);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
}

// The hook that runs before a call has no result yet and stores -100 as a marker. The hook after
// the call stores the real result.
struct Seen {
    int32_t call, resource, result;
};
std::vector<Seen> g_seen;
std::vector<std::array<int32_t, 4>> g_events;
std::vector<std::array<int64_t, 3>> g_replaced;

TEST_F(CdQueueTest, ReadsAreWatchedAndOfferedForReplacement) {
    g_seen.clear();
    g_events.clear();
    g_replaced.clear();
    SovNativeCdHooks hooks{[](int32_t call, int32_t resource) { g_seen.push_back({call, resource, -100}); },
                           [](int32_t call, int32_t resource, int32_t result) { g_seen.push_back({call, resource, result}); }};
    sov_native_cd_set_hooks(&hooks);
    sov_native_boundary_set_observer(
        [](int32_t b, int32_t what, int32_t a, int32_t r) { g_events.push_back({b, what, a, r}); });
    // Gets the resource, destination, size and room left, and returns a new size. For the
    // immediate read of 101 bytes it returns 100, and that becomes the result the caller sees. For
    // address 0x3000 the room is 8388608 - 12288 = 8376320 bytes.
    sov_native_cd_set_replacement([](uint16_t resource, void* destination, int32_t size, std::size_t room) -> int32_t {
        g_replaced.push_back({resource, size, int64_t(room)});
        static_cast<uint8_t*>(destination)[0] = 0x5A;
        return size - 1;
    });
    EXPECT_EQ(cdrom_queue_read(101, ram(0x3000)), 100);
    EXPECT_EQ(*ram(0x3000), 0x5A);
    ASSERT_EQ(g_replaced.size(), 1u);
    EXPECT_EQ(g_replaced[0], (std::array<int64_t, 3>{101, 101, int64_t(4 * 0x200000 - 0x3000)}));
    // A queued read is finished by the pump: replaced, but no event and its result is not used.
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    EXPECT_EQ(cdrom_queue_read(102, ram(0x4000)), 102);
    EXPECT_EQ(sov_native_cd_cancel_callback(100, refuse), 1u);
    cdrom_wait_queue_empty();
    EXPECT_EQ(g_replaced.size(), 2u);
    // Removed ahead of the ASSERT checks below, which leave the test on failure.
    sov_native_boundary_set_observer(nullptr);
    // Three before-and-after pairs: the first read at 0 and 1, one pair from the queueing calls,
    // and the wait at 4 and 5.
    ASSERT_EQ(g_seen.size(), 6u);
    EXPECT_EQ(g_seen[0].call, SOV_NATIVE_CD_CALL_READ);
    EXPECT_EQ(g_seen[1].result, 100);
    EXPECT_EQ(g_seen[4].call, SOV_NATIVE_CD_CALL_WAIT);
    EXPECT_EQ(g_seen[5].result, 0);
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[0], (std::array<int32_t, 4>{SOV_BOUNDARY_FILES, 1, 101, 100}));
    EXPECT_EQ(g_events[1], (std::array<int32_t, 4>{SOV_BOUNDARY_FILES, 4, 100, 100}));
    // The event holds 102, the value returned when the read was queued, not the 101 that the
    // replacement returned later.
    EXPECT_EQ(g_events[2], (std::array<int32_t, 4>{SOV_BOUNDARY_FILES, 1, 102, 102}));
}

TEST(CdDiscRootTest, TrailingSlashesAndLimits) {
    // Copied into a string because the root is about to change.
    const std::string saved = sov_native_cd_get_disc_root();
    struct Case {
        std::string path;
        int result;
        const char* root;
    };
    // The order matters: a refused path leaves the earlier root in place, so the empty path still
    // expects "/" from the case before it. Trailing slashes are dropped before the length is
    // checked, which is why 4095 characters plus "///" pass while 4096 plain characters do not. A
    // null root skips the comparison.
    const Case cases[] = {
        {"data///", 0, "data"},
        {"/", 0, "/"},
        {"//", 0, "/"},
        {"", -1, "/"},
        {std::string(4095, 'a'), 0, nullptr},
        {std::string(4096, 'b'), -1, nullptr},
        {std::string(4095, 'c') + "///", 0, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sov_native_cd_set_disc_root(c.path.c_str()), c.result) << c.path.size();
        if (c.root) {
            EXPECT_STREQ(sov_native_cd_get_disc_root(), c.root);
        }
    }
    EXPECT_EQ(std::string(sov_native_cd_get_disc_root()), std::string(4095, 'c'));
    EXPECT_EQ(sov_native_cd_set_disc_root(nullptr), -1);
    sov_native_cd_set_disc_root(saved.c_str());
}

}  // namespace

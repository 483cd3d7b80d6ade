// The GP0 command queue: packet lists copied in, drained at synchronisation, bounded against
// corrupted lists, and the VRAM read bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "ruze/gpu.h"
#include "ruze/gpu/gpu_recorder.h"


namespace {

// A packet of `len` words with an explicit first-word code; words are 32-bit for packed codes and
// 64-bit slots otherwise.
struct Packet {
    // Slot 0 is the link to the next packet, slot 1 the length in words, and the words start at
    // slot 2.
    std::vector<std::uint64_t> storage;
    // Two packed words share a slot, so 3 packed words need 2 + 2 + 1 = 5 slots and 3 unpacked
    // ones need 6. The extra slot keeps storage[2] valid for a length of 0, because the first word
    // is written even then.
    Packet(std::uint32_t first_word, int len, bool packed) : storage(2 + (packed ? (len + 1) / 2 : len) + 1, 0) {
        storage[0] = RUZE_OT_END;
        storage[1] = static_cast<std::uint64_t>(len);
        if (packed) {
            auto* w = reinterpret_cast<std::uint32_t*>(&storage[2]);
            // Each filler word carries its index, so a test can tell which word landed where.
            for (int i = 0; i < len; ++i) w[i] = 0x11000000u + static_cast<std::uint32_t>(i);
            w[0] = first_word;
        } else {
            // The marked upper half shows whether the whole 64-bit slot was copied or only its low
            // word.
            for (int i = 0; i < len; ++i) storage[2 + i] = 0xAB00000000000000ull | static_cast<std::uint32_t>(i);
            storage[2] = first_word;
        }
    }
    // Stores the raw address of the other packet's buffer, so that packet must outlive the walk
    // and its storage must not be resized.
    void LinkTo(const Packet& next) { storage[0] = reinterpret_cast<std::uint64_t>(next.storage.data()); }
    const void* data() const { return storage.data(); }
};

// Every test starts with an idle GPU and an empty queue; the recorder is installed after the
// reset.
class GpuQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ruze_GpuResetState();
        recorder.Install();
    }
    GpuRecorder recorder;
};

TEST_F(GpuQueueTest, FirstPacketIsCopiedEvenWhenItIsTheTerminator) {
    // The tag of this packet is RUZE_OT_END. The walk must copy the words before it looks at the
    // link, or a lone primitive would be lost.
    Packet tile(0x60FF0000u, 3, true);
    GPU_Enqueue(tile.data());
    ASSERT_EQ(g_ruze_gpu.queue_len, 3);
    EXPECT_EQ(g_ruze_gpu.queue_buf[0], 0x60FF0000u);
    EXPECT_EQ(g_ruze_gpu.queue_buf[1], 0x11000001u);  // zero-extended 32-bit word
    EXPECT_EQ(g_ruze_gpu.gpu_busy, 1);
    EXPECT_TRUE(recorder.calls.empty()) << "enqueue must not draw";
}

TEST_F(GpuQueueTest, SixtyFourBitPacketsAreCopiedSlotBySlotAndListsAreFollowed) {
    Packet mode(0xE1000205u, 2, false);
    Packet empty(0, 0, false);
    Packet poly(0x20102030u, 4, true);
    mode.LinkTo(empty);
    empty.LinkTo(poly);
    GPU_Enqueue(mode.data());
    // The three packets add 2 + 0 + 4 entries. The empty one adds nothing but its link is still
    // followed, so the polygon starts at index 2.
    ASSERT_EQ(g_ruze_gpu.queue_len, 6);
    EXPECT_EQ(g_ruze_gpu.queue_buf[0], 0xE1000205u);
    EXPECT_EQ(g_ruze_gpu.queue_buf[1], 0xAB00000000000001ull);  // copied unchanged
    EXPECT_EQ(g_ruze_gpu.queue_buf[2], 0x20102030u);
}

TEST_F(GpuQueueTest, CustomCodesMarkedAsPacketsCarryPackedWords) {
    // Marks code 0x90 as packed, so its three words are read as 32-bit halves of two slots. Entry
    // 1 is then the second word, not the second slot.
    ASSERT_EQ(sov_ruze_gpu_command_is_packet(0x90, 1), 0);
    Packet custom(0x90000000u, 3, true);
    GPU_Enqueue(custom.data());
    EXPECT_EQ(g_ruze_gpu.queue_buf[1], 0x11000001u);
    // Command codes run from 0 to 255, and both functions refuse 256 with -1.
    EXPECT_EQ(sov_ruze_gpu_command_is_packet(256, 1), -1);
    EXPECT_EQ(Ruze_GpuRegisterCommandHandler(256, nullptr, nullptr), -1);
}

TEST_F(GpuQueueTest, FillingTheQueueExactlyDoesNotDrainButOneMoreWordDoes) {
    Packet big(0x00000000u, 256, false);
    // The same packet can be queued again and again because its words are copied. The loop fills
    // the queue exactly only if its size is a multiple of 256.
    for (int i = 0; i < RUZE_GPU_QUEUE_SIZE / 256; ++i) GPU_Enqueue(big.data());
    EXPECT_EQ(g_ruze_gpu.queue_len, RUZE_GPU_QUEUE_SIZE);
    EXPECT_FALSE(recorder.Has("flush"));
    Packet one(0x00000000u, 1, false);
    // There is no room left, so the queue is drained first and the new word becomes its only
    // entry.
    GPU_Enqueue(one.data());
    EXPECT_TRUE(recorder.Has("flush"));
    EXPECT_EQ(g_ruze_gpu.queue_len, 1);

    // A single word into a full queue is dropped instead.
    g_ruze_gpu.queue_len = RUZE_GPU_QUEUE_SIZE;
    Ruze_GpuWriteGP0(0x01000000u);
    EXPECT_EQ(g_ruze_gpu.queue_len, RUZE_GPU_QUEUE_SIZE);
}

TEST_F(GpuQueueTest, PacketLongerThanTheQueueIsRefusedAndTheListGoesOn) {
    std::vector<std::uint64_t> huge(4, 0);
    huge[0] = RUZE_OT_END;
    huge[1] = RUZE_GPU_QUEUE_SIZE + 1;  // a corrupted length; its words are never read
    Packet after(0xE1000000u, 1, false);
    huge[0] = reinterpret_cast<std::uint64_t>(after.data());
    GPU_Enqueue(huge.data());
    EXPECT_EQ(g_ruze_gpu.queue_len, 1);
    EXPECT_EQ(g_ruze_gpu.queue_buf[0], 0xE1000000u);
}

TEST_F(GpuQueueTest, CyclicListStopsInsteadOfHanging) {
    // Empty packets never fill the queue, so lack of space cannot end this walk; it needs a limit
    // of its own.
    Packet a(0x00000000u, 0, false), b(0x00000000u, 0, false);
    a.LinkTo(b);
    b.LinkTo(a);
    GPU_Enqueue(a.data());
    EXPECT_EQ(g_ruze_gpu.queue_len, 0);

    // A cycle that carries words keeps draining and still ends.
    Packet c(0xE1000000u, 1, false);
    c.LinkTo(c);
    GPU_Enqueue(c.data());
    EXPECT_TRUE(recorder.Has("flush"));
}

TEST_F(GpuQueueTest, DrainDispatchesInQueueOrderThenDraws) {
    Ruze_GpuWriteGP0(0xE1000008u);
    Ruze_GpuWriteGP0(0xE5000000u | (5u << 11) | 3u);
    Ruze_GpuExeque();
    // The back end is reset before the first command is decoded, then drawing is flushed, and the
    // sync comes last.
    const std::vector<std::string> want = {"reset", "texpage E1000008", "offset 3 5", "flush", "sync"};
    EXPECT_EQ(recorder.calls, want);
    EXPECT_EQ(g_ruze_gpu.queue_len, 0);
    EXPECT_EQ(g_ruze_gpu.gpu_busy, 0);
}

TEST_F(GpuQueueTest, ClearClampsToTheConsoleLimitsAndRunsInQueueOrder) {
    struct Case {
        RECT rect;
        const char* want;
    };
    // Width is limited to 1023 and height to 511, and negative sizes become 0. The top byte of the
    // colour is ignored.
    const Case cases[] = {
        {{8, 16, 1024, 512}, "clear 8 16 1023 511 17 34 51"},
        {{0, 0, -5, 20}, "clear 0 0 0 20 17 34 51"},
        {{0, 0, 20, -1}, "clear 0 0 20 0 17 34 51"},
    };
    for (const Case& c : cases) {
        recorder.calls.clear();
        RECT r = c.rect;
        Ruze_GpuWriteGP0(0xE1000000u);
        ruze_clr(&r, 0xFF332211u);
        ruze_sync(0);
        ASSERT_GE(recorder.calls.size(), 5u);
        // Call 0 is the reset. The texpage queued earlier must come before the clear, and the mask
        // bits are turned off just ahead of it.
        EXPECT_EQ(recorder.calls[1], "texpage E1000000");
        EXPECT_EQ(recorder.calls[2], "mask 0 0");
        EXPECT_EQ(recorder.calls[3], c.want);
    }
}

TEST_F(GpuQueueTest, OrderingTableClearLinksEntriesBackwards) {
    OT_TYPE ot[4];
    // Garbage in every byte shows which fields the clear really writes.
    std::memset(ot, 0x5A, sizeof ot);
    ruze_otc(reinterpret_cast<u_long*>(ot), 4);
    EXPECT_EQ(ot[3].tag, reinterpret_cast<u_long>(&ot[2]));
    EXPECT_EQ(ot[1].tag, reinterpret_cast<u_long>(&ot[0]));
    EXPECT_EQ(ot[0].tag, RUZE_OT_END);
    EXPECT_EQ(ot[3].len, 0u);

    OT_TYPE single[2];
    std::memset(single, 0x5A, sizeof single);
    ruze_otc(reinterpret_cast<u_long*>(single), 1);
    EXPECT_EQ(single[0].tag, RUZE_OT_END);
    EXPECT_EQ(single[1].tag, 0x5A5A5A5A5A5A5A5Aull) << "only the terminator is written";

    // The cleared table walks from its last entry to its first without words.
    GPU_Enqueue(&ot[3]);
    EXPECT_EQ(g_ruze_gpu.queue_len, 0);
}

TEST_F(GpuQueueTest, ReadWhileIdleCompletesAtOnce) {
    RECT r{0, 0, 4, 2};
    std::uint16_t pixels[8] = {};
    // Nothing is queued, so the read is synchronised at once instead of being left pending.
    GPU_DataRead(&r, reinterpret_cast<u_long*>(pixels));
    EXPECT_EQ(recorder.exeque_syncs, 1);
    EXPECT_EQ(g_ruze_gpu.n_pending_stores, 0);
}

TEST_F(GpuQueueTest, WriteOverAPendingReadCompletesTheReadFirst) {
    Ruze_GpuWriteGP0(0x00000000u);  // the GPU is busy: reads wait for the next synchronisation
    RECT r{0, 0, 4, 2};
    std::uint16_t target[8] = {};
    std::uint16_t elsewhere[8] = {};
    GPU_DataRead(&r, reinterpret_cast<u_long*>(target));
    ASSERT_EQ(g_ruze_gpu.n_pending_stores, 1);
    EXPECT_EQ(g_ruze_gpu.pending_stores[0].bytes, 16);  // 4 * 2 * 2 + 2, rounded down to 4

    // This source buffer does not overlap the pending read's target, so the upload goes ahead and
    // the read stays pending.
    GPU_DataWrite(&r, reinterpret_cast<u_long*>(elsewhere));
    EXPECT_EQ(recorder.exeque_syncs, 0);
    EXPECT_EQ(g_ruze_gpu.n_pending_stores, 1);
    EXPECT_TRUE(recorder.Has("loaded 0 0 4 2"));

    // This source starts 6 bytes into the 16-byte target. The read has to finish first, or the
    // upload would send pixels that have not arrived yet.
    GPU_DataWrite(&r, reinterpret_cast<u_long*>(target + 3));
    EXPECT_EQ(recorder.exeque_syncs, 1);
    EXPECT_EQ(g_ruze_gpu.n_pending_stores, 0);
    // The read landed before the upload was issued.
    const auto sync_at = std::find(recorder.calls.begin(), recorder.calls.end(), "sync");
    // The earlier upload used the same rectangle, so the search runs from the end to find the
    // second one. The expression below turns the reverse position into a forward index.
    const auto load_at = std::find(recorder.calls.rbegin(), recorder.calls.rend(), "load 0 0 4 2");
    EXPECT_LT(sync_at - recorder.calls.begin(), recorder.calls.rend() - load_at - 1);
}

TEST_F(GpuQueueTest, SixtyFifthPendingReadCompletesTheFirstSixtyFour) {
    Ruze_GpuWriteGP0(0x00000000u);
    RECT r{0, 0, 1, 1};
    // A 1 by 1 read is booked as 1 * 1 * 2 + 2 = 4 bytes, which is two pixels.
    std::uint16_t pixels[2];
    for (int i = 0; i < RUZE_GPU_MAX_PENDING_STORES; ++i) GPU_DataRead(&r, reinterpret_cast<u_long*>(pixels));
    EXPECT_EQ(recorder.exeque_syncs, 0);
    GPU_DataRead(&r, reinterpret_cast<u_long*>(pixels));
    EXPECT_EQ(recorder.exeque_syncs, 1);
    // All 64 earlier reads were completed together, and the new one is the only one waiting.
    EXPECT_EQ(g_ruze_gpu.n_pending_stores, 1);
    ruze_reset(0);  // a reset with reads pending synchronises
    EXPECT_EQ(g_ruze_gpu.n_pending_stores, 0);
}

TEST_F(GpuQueueTest, BlockExecutionRunsAheadOfTheQueue) {
    Ruze_GpuWriteGP0(0xE1000001u);
    const sdk_ulong32 words[] = {0xE1000002u, 0xE6000003u};
    // These words are decoded and flushed straight away, while the texpage written before them
    // stays in the queue.
    ruze_cwb(words, 2);
    const std::vector<std::string> want = {"texpage E1000002", "mask 1 1", "flush"};
    EXPECT_EQ(recorder.calls, want);
    EXPECT_EQ(g_ruze_gpu.queue_len, 1);
}

TEST_F(GpuQueueTest, DispatchTableIsFilledWithTheBackEnd) {
    GpuVtable table{};
    GPU_cw(&table);
    EXPECT_STREQ(table.ver, "ruze");
    EXPECT_EQ(table.addque([](u_long a, u_long b) { return static_cast<int>(a + b); }, 2, 3), 5);
    // The function gets the second and fourth arguments, 4 * 5 = 20; the 99 is not passed to it.
    EXPECT_EQ(table.addque2([](u_long a, u_long b) { return static_cast<int>(a * b); }, 4, 99, 5), 20);
    EXPECT_EQ(table.getctl(0) + table.param(0) + table.status(), 0);
    EXPECT_EQ(table.drs, GPU_DataRead);
    EXPECT_EQ(table.dws, GPU_DataWrite);
    EXPECT_EQ(ruze_gpu_version(0), 0);
}

}  // namespace

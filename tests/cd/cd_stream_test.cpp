/*
 * Checks streaming, where a compressed resource is unpacked straight into its destination, either
 * whole or in pieces requested by a callback. Tests write a compressed pattern to the test disc,
 * stream it, and compare memory with the original bytes. Streaming shares the read queue, so
 * waiting reads are finished first and a refused callback makes the stream fail. The last test
 * calls the sector handoff directly and shows when it makes a sector wait.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "cd/cd_decompress.h"
#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "cd/cd_test_compressor.h"
#include "cd/cd_test_disc.h"
#include "core/boundary.h"
#include "core/ps1_memory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A null destination refuses the chunk, so the entry stays at the head and blocks what follows.
void* refuse(uint32_t, uint32_t) { return nullptr; }

class CdStreamTest : public cd_test::DiscTest {
protected:
    uint8_t* ram(std::size_t offset) { return sov_native_ram + offset; }
};

TEST_F(CdStreamTest, StreamDecompressesIntoPlace) {
    const Bytes data = cd_test::pattern(3000, 4);
    write("DATA/R120.DAT", cd_test::compress(data));
    // Fills 100 bytes more than the output needs, so a write past the 3000th byte would show.
    std::memset(ram(0x8000), 0xEE, 3100);
    EXPECT_EQ(sov_native_cd_stream(120, ram(0x8000)), 3000);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    EXPECT_EQ(std::memcmp(ram(0x8000), data.data(), data.size()), 0);
    EXPECT_EQ(*ram(0x8000 + 3000), 0xEE);
}

// Unlike a queued read, each failure here returns -1, so the cases are told apart by the last
// error alone.
TEST_F(CdStreamTest, StreamFailures) {
    const Bytes data = cd_test::pattern(3000, 4);
    write("DATA/R120.DAT", cd_test::compress(data));
    write("DATA/R121.DAT", {0x00, 0x02, 0x41});  // no end command
    write("EMPTY.DAT", {});

    // Too little room: refused before anything is written.
    uint8_t* near_end = sov_native_ram + 4 * 0x200000 - 2999;
    std::memset(near_end, 0xEE, 2999);
    EXPECT_EQ(sov_native_cd_stream(120, near_end), -1);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_DECOMPRESSION);
    EXPECT_EQ(Bytes(near_end, near_end + 2999), Bytes(2999, 0xEE));

    Bytes host(4000);
    // Undeclared host memory has no known extent and gives a different error from a known but too
    // small room.
    EXPECT_EQ(sov_native_cd_stream(120, host.data()), -1);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);

    struct Case {
        int32_t resource;
        SovNativeCdError error;
    };
    // 0x10078 is 0x10000 + 120. It is refused although 120 exists, so the full number is compared
    // here and not its low 16 bits.
    for (const Case& c : {Case{121, SOV_NATIVE_CD_ERROR_DECOMPRESSION}, Case{5001, SOV_NATIVE_CD_ERROR_NOT_FOUND},
                          Case{5000, SOV_NATIVE_CD_ERROR_IO}, Case{0x10078, SOV_NATIVE_CD_ERROR_INVALID_RESOURCE},
                          Case{5002, SOV_NATIVE_CD_ERROR_INVALID_RESOURCE}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(sov_native_cd_stream(c.resource, ram(0)), -1) << c.resource;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(sov_native_cd_get_last_error(), c.error) << c.resource;
    }

    write("DATA/R100.DAT", cd_test::pattern(100, 0));
    // The blocked head can never drain, so the stream reports that instead of waiting for ever.
    ASSERT_EQ(cdrom_queue_read_with_callback(100, refuse), 100);
    EXPECT_EQ(cdrom_stream(120, ram(0)), -1);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED);
}

// The 5000-byte read needs three sector steps and none are made here, so its data can be in place
// only because the stream call ran them. The pump finds nothing left afterwards.
TEST_F(CdStreamTest, StreamDrainsTheQueueFirst) {
    const Bytes queued = cd_test::pattern(5000, 1);
    write("DATA/R110.DAT", queued);
    write("DATA/R120.DAT", cd_test::compress(cd_test::pattern(100, 2)));
    ASSERT_EQ(cdrom_queue_read_with_callback(110, [](uint32_t delivered, uint32_t) -> void* {
                  return sov_native_ram + 0x20000 + delivered;
              }),
              5000);
    EXPECT_EQ(cdrom_stream(120, ram(0x9000)), 100);
    EXPECT_EQ(std::memcmp(ram(0x20000), queued.data(), queued.size()), 0);
    EXPECT_EQ(cdrom_process_state(), 0u);
}

std::vector<std::array<int32_t, 4>> g_events;
std::vector<int64_t> g_rooms;

TEST_F(CdStreamTest, StreamIsReplacedAndReported) {
    write("DATA/R120.DAT", cd_test::compress(cd_test::pattern(600, 2)));
    g_events.clear();
    g_rooms.clear();
    sov_native_boundary_set_observer(
        [](int32_t b, int32_t what, int32_t a, int32_t r) { g_events.push_back({b, what, a, r}); });
    // The size passed in is the unpacked one: 600 bytes become a result of 610, and both the
    // caller and the boundary event get that value. The room is 8388608 - 65536 bytes.
    sov_native_cd_set_replacement([](uint16_t, void*, int32_t size, std::size_t room) -> int32_t {
        g_rooms.push_back(int64_t(room));
        return size + 10;
    });
    EXPECT_EQ(cdrom_stream(120, ram(0x10000)), 610);
    sov_native_boundary_set_observer(nullptr);
    EXPECT_EQ(g_rooms, (std::vector<int64_t>{4 * 0x200000 - 0x10000}));
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0], (std::array<int32_t, 4>{SOV_BOUNDARY_FILES, 2, 120, 610}));
}

struct Piece {
    uint32_t delivered;
    uint32_t chunk;
};
std::vector<Piece> g_pieces;
int32_t g_request = 1000;
// piece_done is told the chunk number but not the offset, so give_piece leaves the offset here for
// it.
uint32_t g_last_delivered = 0;
uint8_t* g_piece_buffer = nullptr;

// Called before each piece. It returns where the piece goes and sets *request to the piece's size,
// with -1 standing for everything that is left. The request has to arrive as 0, not as the value
// from the piece before.
void* give_piece(uint32_t delivered, int32_t* request) {
    EXPECT_EQ(*request, 0);
    g_last_delivered = delivered;
    *request = g_request;
    return g_piece_buffer + delivered;
}
void piece_done(uint32_t chunk) { g_pieces.push_back({g_last_delivered, chunk}); }

// 2500 bytes in requests of 1000 give pieces at 0, 1000 and 2000, numbered 0 to 2, and the last
// holds 500 bytes.
TEST_F(CdStreamTest, ChunkedStreamHandsOutPieces) {
    const Bytes data = cd_test::pattern(2500, 6);
    write("DATA/R120.DAT", cd_test::compress(data));
    g_pieces.clear();
    g_request = 1000;
    g_piece_buffer = ram(0x30000);
    cdrom_stream_chunked(120, give_piece, piece_done);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_NONE);
    ASSERT_EQ(g_pieces.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g_pieces[i].delivered, 1000 * i);
        EXPECT_EQ(g_pieces[i].chunk, i);
    }
    EXPECT_EQ(std::memcmp(ram(0x30000), data.data(), data.size()), 0);

    g_pieces.clear();
    g_request = -1;
    cdrom_stream_chunked(120, give_piece, piece_done);
    EXPECT_EQ(g_pieces.size(), 1u);

    struct Case {
        int32_t request;
        uint8_t* buffer;
        std::size_t pieces;
    };
    Bytes host(3000);
    // Requests of 0 and -2 are refused before any piece is completed. With 1999 bytes of room the
    // first 1000 fit, but the second piece finds 999 and fails, so one piece is counted. An
    // undeclared host buffer fails at the first piece.
    for (const Case& c : {Case{0, ram(0x30000), 0}, Case{-2, ram(0x30000), 0},
                          Case{1000, sov_native_ram + 4 * 0x200000 - 1999, 1}, Case{1000, host.data(), 0}}) {
        g_pieces.clear();
        g_request = c.request;
        g_piece_buffer = c.buffer;
        cdrom_stream_chunked(120, give_piece, piece_done);
        EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION) << c.request;
        EXPECT_EQ(g_pieces.size(), c.pieces) << c.request;
    }
    cdrom_stream_chunked(120, nullptr, piece_done);
    EXPECT_EQ(sov_native_cd_get_last_error(), SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
}

// The arguments are the bytes delivered and the bytes remaining, as for a chunk callback, and here
// they add up to 10000. Four sectors of 2048 bytes fill the 8192-byte ring; the fifth gets null,
// which tells the queue to offer it again later.
TEST_F(CdStreamTest, StreamHandoffPlacesSectorsInTheRing) {
    auto* ring = static_cast<uint8_t*>(sov_native_fixed_address(0x801DC000));
    EXPECT_EQ(cdrom_handle_stream_data(0, 10000), ring);
    EXPECT_EQ(cdrom_handle_stream_data(2048, 7952), ring + 2048);
    EXPECT_EQ(cdrom_handle_stream_data(4096, 5904), ring + 4096);
    EXPECT_EQ(cdrom_handle_stream_data(6144, 3856), ring + 6144);
    // The ring is full and the decompressor has not consumed anything: the sector waits.
    EXPECT_EQ(cdrom_handle_stream_data(8192, 1808), nullptr);
}

}  // namespace

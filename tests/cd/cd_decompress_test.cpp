/*
 * Tests the decompressor from three sides: hand-made streams with known output, random streams
 * compared with a slow second decoder, and broken or random input that must be refused or kept in
 * bounds. Most tests go through unpack(), which first asks the checking pass for the length and
 * then decodes into a buffer of exactly that size. The console decoder is also called directly,
 * with explicit end pointers, to pin down where it stops. The random generators have fixed seeds,
 * so a failing round comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "cd/cd_decompress.h"
#include "cd/cd_test_compressor.h"
#include "cd/cd_test_disc.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes a whole file through the checked path; nullopt-like empty flag on failure.
bool unpack(const Bytes& file, Bytes& out) {
    std::size_t length = 0;
    if (decompressed_length(file.data(), file.size(), &length) != 0) return false;
    // The buffer is sized by the checking pass, and the 0xCC fill makes bytes the decoder skipped
    // likely to show up in the comparison.
    out.assign(length, 0xCC);
    std::size_t got = 0;
    if (sov_cd_unpack(file.data(), file.size(), out.data(), out.size(), &got) != 0) return false;
    // The two passes must agree on the length, not just both succeed.
    return got == length;
}

struct Vector {
    const char* name;
    Bytes file;
    Bytes expected;
};

TEST(CdDecompressTest, FormatVectors) {
    // Byte 0 of each file is skipped, commands start at byte 1, and 0xFF ends the stream. In the
    // distance 1 case, 00 41 is a literal of one byte, and FD 00 00 copies 0 + 20 bytes from 0 + 1
    // back, giving 21 in all. In the 12-bit case, FC 03 10 has distance 0 * 256 + 3 + 1 = 4 and
    // count 1 + 4 = 5. The negative step adds 0xFF as -1, so 0x0102 is followed by 0x0101 and
    // 0x0100, each written low byte first.
    const std::vector<Vector> vectors = {
        {"literal run", {0x00, 0x02, 0x41, 0x42, 0x43, 0xFF}, {0x41, 0x42, 0x43}},
        {"8-bit copy of distance 1", {0x00, 0x00, 0x41, 0xFD, 0x00, 0x00, 0xFF}, Bytes(21, 0x41)},
        {"ascending 16-bit values", {0x00, 0xFB, 0x00, 0xFE, 0x00, 0x01, 0xFF}, {0xFE, 0x00, 0xFF, 0x00, 0x00, 0x01}},
        {"negative 16-bit step", {0x00, 0xFB, 0x00, 0x02, 0x01, 0xFF, 0xFF}, {0x02, 0x01, 0x01, 0x01, 0x00, 0x01}},
        {"nibble pair", {0x00, 0xF2, 0x00, 0x21, 0xFF}, {0x01, 0x02, 0x01, 0x02}},
        {"repeat nibble", {0x00, 0xF0, 0x52, 0xFF}, Bytes(5, 0x05)},
        {"repeat byte", {0x00, 0xF1, 0x01, 0x7E, 0xFF}, Bytes(5, 0x7E)},
        {"repeat pair", {0x00, 0xF3, 0x00, 0x01, 0x02, 0xFF}, {1, 2, 1, 2}},
        {"repeat triplet", {0x00, 0xF4, 0x00, 1, 2, 3, 0xFF}, {1, 2, 3, 1, 2, 3}},
        {"interleave byte", {0x00, 0xF5, 0x00, 0xAA, 1, 2, 3, 4, 0xFF}, {0xAA, 1, 0xAA, 2, 0xAA, 3, 0xAA, 4}},
        {"interleave pair", {0x00, 0xF6, 0x00, 0xA, 0xB, 1, 2, 3, 0xFF}, {0xA, 0xB, 1, 0xA, 0xB, 2, 0xA, 0xB, 3}},
        {"interleave triplet", {0x00, 0xF7, 0x00, 7, 8, 9, 1, 2, 0xFF}, {7, 8, 9, 1, 7, 8, 9, 2}},
        {"ascending run wraps", {0x00, 0xF8, 0x00, 0xFE, 0xFF}, {0xFE, 0xFF, 0x00, 0x01}},
        {"descending run wraps", {0x00, 0xF9, 0x00, 0x01, 0xFF}, {0x01, 0x00, 0xFF, 0xFE}},
        {"stepped run", {0x00, 0xFA, 0x00, 0x10, 0x70, 0xFF}, {0x10, 0x80, 0xF0, 0x60, 0xD0}},
        {"12-bit copy", {0x00, 0x03, 1, 2, 3, 4, 0xFC, 0x03, 0x10, 0xFF}, {1, 2, 3, 4, 1, 2, 3, 4, 1}},
        {"nibble copy of distance 8",
         {0x00, 0x07, 1, 2, 3, 4, 5, 6, 7, 8, 0xFE, 0x00, 0xFF},
         {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3}},
        {"bytes after the end are ignored", {0x00, 0x00, 0x09, 0xFF, 0x55, 0x66}, {0x09}},
        {"empty output", {0x00, 0xFF}, {}},
    };
    for (const Vector& v : vectors) {
        Bytes out;
        ASSERT_TRUE(unpack(v.file, out)) << v.name;
        EXPECT_EQ(out, v.expected) << v.name;
    }
}

TEST(CdDecompressTest, CheckingPassRefusesMalformedStreams) {
    // The copies reach further back than the output goes: FE 05 needs 8 bytes and FD 01 needs 2,
    // with one byte produced. The truncated cases promise more operands than remain: F5 02 takes
    // one lead byte and six data bytes, but only five bytes follow, the 0xFF included.
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"one-byte file", {0x00}},
        {"no end command", {0x00, 0x02, 0x41, 0x42, 0x43}},
        {"nibble copy before the start", {0x00, 0x00, 0x41, 0xFE, 0x05, 0xFF}},
        {"8-bit copy before the start", {0x00, 0x00, 0x41, 0xFD, 0x01, 0x00, 0xFF}},
        {"12-bit copy with no output yet", {0x00, 0xFC, 0x00, 0x00, 0xFF}},
        {"truncated literal", {0x00, 0x05, 0x41}},
        {"truncated operand", {0x00, 0xF1, 0x03}},
        {"truncated copy", {0x00, 0x00, 0x41, 0xFD, 0x00}},
        {"truncated interleave", {0x00, 0xF5, 0x02, 0xAA, 1, 2, 3, 0xFF}},
    };
    for (const auto& [name, file] : bad) {
        // 1234 is a marker: a refused stream must leave the caller's length untouched.
        std::size_t length = 1234;
        EXPECT_EQ(decompressed_length(file.data(), file.size(), &length), -1) << name;
        EXPECT_EQ(length, 1234u) << name;
    }
}

TEST(CdDecompressTest, OutputIsCappedAtTwoMebibytes) {
    // Each 8-bit copy of distance 1 adds 275 bytes.
    auto file_for = [](std::size_t total) {
        // A literal of one zero byte comes first, because a copy of distance 1 needs a byte to
        // read.
        Bytes file{0x00, 0x00, 0x00};
        // For the exact cap, 1 + 7626 * 275 = 2097151, so a single one-byte literal fills the
        // rest; the stream one byte over the cap gets two.
        std::size_t produced = 1;
        while (produced + 275 <= total) file.insert(file.end(), {0xFD, 0x00, 0xFF}), produced += 275;
        while (produced < total) file.insert(file.end(), {0x00, 0x00}), ++produced;
        file.push_back(0xFF);
        return file;
    };
    const Bytes exact = file_for(sov_cd_decompressed_max);
    std::size_t length = 0;
    ASSERT_EQ(decompressed_length(exact.data(), exact.size(), &length), 0);
    EXPECT_EQ(length, sov_cd_decompressed_max);
    const Bytes over = file_for(sov_cd_decompressed_max + 1);
    EXPECT_EQ(decompressed_length(over.data(), over.size(), &length), -1);
}

TEST(CdDecompressTest, UnpackRefusesTooLittleRoomWithoutWriting) {
    const Bytes file{0x00, 0x02, 0x41, 0x42, 0x43, 0xFF};
    // The buffer really has three bytes while the call is told two, so a write past the stated
    // room would show here too. All three must keep 0xCC, which means the refusal comes before the
    // first write.
    Bytes out(3, 0xCC);
    std::size_t length = 0;
    EXPECT_EQ(sov_cd_unpack(file.data(), file.size(), out.data(), 2, &length), -1);
    EXPECT_EQ(out, Bytes(3, 0xCC));
}

TEST(CdDecompressTest, ConsoleDecoderStopsAtBounds) {
    // With room for exactly the output the decoder stops at the bound before the end command
    // (1); one more byte of room lets it reach the end command (0).
    const Bytes file{0x00, 0x02, 0x41, 0x42, 0x43, 0xFF};
    Bytes out(8, 0);
    // The caller steps over byte 0 itself here. Both pointers are passed by reference and come
    // back advanced, so they must be set again before each call.
    const uint8_t* src = file.data() + 1;
    uint8_t* dst = out.data();
    EXPECT_EQ(cdrom_decompress_data(src, dst, file.data() + file.size(), out.data() + 3), 1);
    EXPECT_EQ(dst - out.data(), 3);
    src = file.data() + 1;
    dst = out.data();
    EXPECT_EQ(cdrom_decompress_data(src, dst, file.data() + file.size(), out.data() + 4), 0);
    // The end command is consumed as well: src ends one past the 0xFF.
    EXPECT_EQ(src, file.data() + file.size());
    // A command that would pass the bound is not started at all.
    src = file.data() + 1;
    dst = out.data();
    out.assign(8, 0xEE);
    // The literal makes three bytes and the room is two, so not even the first two are written and
    // dst stays put.
    EXPECT_EQ(cdrom_decompress_data(src, dst, file.data() + file.size(), out.data() + 2), 1);
    EXPECT_EQ(dst, out.data());
    EXPECT_EQ(out, Bytes(8, 0xEE));
}

TEST(CdDecompressTest, CompressorRoundTrips) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        // Size 0 can occur, and a buffer of up to 4096 bytes is pure noise, so hard-to-pack input
        // is covered as well.
        const std::size_t size = rng() % 20000;
        Bytes data(size);
        // Mix random bytes with repeats and earlier phrases so every copy form occurs.
        for (std::size_t i = 0; i < size;) {
            const int kind = int(rng() % 4);
            std::size_t n = 1 + rng() % 300;
            if (n > size - i) n = size - i;
            for (std::size_t k = 0; k < n; ++k, ++i) {
                // The noisy first 4096 bytes keep the longest look-back, 3000, inside the buffer.
                // That distance is beyond the 8-bit copy, which reaches 256, but within the 12-bit
                // copy, which reaches 4096; the other kinds look back 1 or 201.
                if (kind == 0 || i < 4096) data[i] = uint8_t(rng());
                else if (kind == 1) data[i] = data[i - 1];
                else if (kind == 2) data[i] = data[i - 1 - (rng() % 3 == 0 ? 0 : 200)];
                else data[i] = data[i - 3000];
            }
        }
        // Both writers' files must decode to the same data.
        for (const Bytes& file : {cd_test::compress(data), cd_test::store(data)}) {
            Bytes out;
            ASSERT_TRUE(unpack(file, out)) << "round " << round;
            ASSERT_EQ(out, data) << "round " << round;
        }
    }
}

// The format decoded one byte at a time, straight from its definition.
Bytes reference_decode(const Bytes& file) {
    // This decoder has no bounds checks, so it may be given only streams that unpack() has already
    // accepted; on others it could read past the file or before the output.
    Bytes out;
    std::size_t p = 1;
    for (;;) {
        const uint8_t op = file[p];
        if (op == 0xFF) return out;
        // Read before the command is known. For a literal this is its first data byte and n goes
        // unused; the read stays in range because at least the 0xFF follows.
        const std::size_t n = file[p + 1];
        // Appending one byte at a time lets a copy read bytes it has just written, so distance 1
        // with count 20 repeats the last byte 20 times.
        auto copy = [&](std::size_t distance, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) out.push_back(out[out.size() - distance]);
        };
        switch (op) {
        // The high nibble is the value and the low one the count less 3: 0x52 gives five bytes of
        // 5.
        case 0xF0: out.insert(out.end(), (n & 15) + 3, uint8_t(n >> 4)); p += 2; break;
        case 0xF1: out.insert(out.end(), n + 4, file[p + 2]); p += 3; break;
        case 0xF2:
            // The low nibble goes out first: 0x21 gives 1, 2, and with n = 0 the pair appears
            // twice.
            for (std::size_t i = 0; i < n + 2; ++i) out.push_back(file[p + 2] & 15), out.push_back(file[p + 2] >> 4);
            p += 3;
            break;
        case 0xF3:
            for (std::size_t i = 0; i < n + 2; ++i) out.push_back(file[p + 2]), out.push_back(file[p + 3]);
            p += 4;
            break;
        case 0xF4:
            for (std::size_t i = 0; i < n + 2; ++i) out.insert(out.end(), file.begin() + long(p + 2), file.begin() + long(p + 5));
            p += 5;
            break;
        case 0xF5:
        case 0xF6:
        case 0xF7: {
            // The unit is 1, 2 or 3 lead bytes, repeated before each data byte. Lead and data
            // bytes together take n + 5 bytes, so a longer unit leaves fewer data bytes: with n =
            // 0, F5 has four and F7 has two. That is why all three advance by n + 7.
            const std::size_t unit = op - 0xF4;
            for (std::size_t i = 0; i < n + 5 - unit; ++i) {
                out.insert(out.end(), file.begin() + long(p + 2), file.begin() + long(p + 2 + unit));
                out.push_back(file[p + 2 + unit + i]);
            }
            p += n + 7;
            break;
        }
        // The cast to uint8_t wraps the run: from 0xFE it goes on to 0xFF, 0x00, 0x01.
        case 0xF8: for (std::size_t i = 0; i < n + 4; ++i) out.push_back(uint8_t(file[p + 2] + i)); p += 3; break;
        case 0xF9: for (std::size_t i = 0; i < n + 4; ++i) out.push_back(uint8_t(file[p + 2] - i)); p += 3; break;
        case 0xFA: for (std::size_t i = 0; i < n + 5; ++i) out.push_back(uint8_t(file[p + 2] + i * file[p + 3])); p += 4; break;
        case 0xFB: {
            uint16_t v = uint16_t(file[p + 2] | file[p + 3] << 8);
            // The step is signed and the sum is cut to 16 bits, so a run can go down as well as up
            // and wraps at either end.
            for (std::size_t i = 0; i < n + 3; ++i, v = uint16_t(v + int8_t(file[p + 4])))
                out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8));
            p += 5;
            break;
        }
        case 0xFC: copy((file[p + 2] & 15) * 256 + n + 1, (file[p + 2] >> 4) + 4); p += 3; break;
        case 0xFD: copy(n + 1, file[p + 2] + 20); p += 3; break;
        // Distances are multiples of 8 from 8 to 128, and counts run from 3 to 18.
        case 0xFE: copy((n >> 4) * 8 + 8, (n & 15) + 3); p += 2; break;
        default:
            // A literal command holds its length less one: 0x02 is followed by three bytes.
            // Commands up to 0xEF are literals, so one carries at most 240 bytes.
            out.insert(out.end(), file.begin() + long(p + 1), file.begin() + long(p + 2 + op));
            p += op + 2;
            break;
        }
    }
}

TEST(CdDecompressTest, EveryCommandMatchesTheByteByByteDefinition) {
    // Random valid streams of every command (copies only as far back as the output reaches).
    std::mt19937 rng(3);
    for (int round = 0; round < 400; ++round) {
        // The opening literal of 16 bytes gives the first random copies something to reach back
        // to.
        Bytes file{0x00, 0x0F};
        for (int i = 0; i < 16; ++i) file.push_back(uint8_t(rng()));
        std::size_t produced = 16;
        for (int c = 0; c < 200; ++c) {
            // Half the picks are spread over 0xF0 to 0xFE and the rest are literals. 0xFF is never
            // picked, as it would end the stream early.
            const uint8_t op = uint8_t(rng() % 2 ? 0xF0 + rng() % 15 : rng() % 0xF0);
            uint8_t n = uint8_t(rng());
            uint8_t b2 = uint8_t(rng());
            // A copy reaching too far is pulled back to distance 16 or less for FC and FD, and to
            // 8 for FE, which the opening 16 bytes always cover.
            if (op == 0xFC && (b2 & 15) * 256u + n + 1 > produced) b2 &= 0xF0, n = uint8_t(rng() % 16);
            if (op == 0xFD && n + 1u > produced) n = uint8_t(rng() % 16);
            if (op == 0xFE && (n >> 4) * 8u + 8 > produced) n &= 0x0F;
            file.push_back(op);
            if (op < 0xF0) {
                for (int k = 0; k <= op; ++k) file.push_back(uint8_t(rng()));
            } else {
                file.push_back(n);
                // Operand bytes after n, indexed by op - 0xF0. The zeros for F5 to F7 are
                // placeholders, since their count depends on n and is set just below.
                const std::size_t extra[] = {0, 1, 1, 2, 3, 0, 0, 0, 1, 1, 2, 3, 1, 1, 0};
                std::size_t count = extra[op - 0xF0];
                if (op >= 0xF5 && op <= 0xF7) count = std::size_t(n) + 5;  // lead bytes and data bytes
                // The b2 adjusted above must be the byte that is stored; a fresh random one could
                // give FC a distance beyond the output again.
                for (std::size_t k = 0; k < count; ++k) file.push_back(k == 0 && (op == 0xFC || op == 0xFD) ? b2 : uint8_t(rng()));
            }
            std::size_t length = 0;
            // Closing a copy of the stream after each command gives the exact output length for
            // the next distance check, and a failure names the command that caused it. No command
            // makes more than 1028 bytes, so 200 of them stay far below the output cap.
            Bytes probe = file;
            probe.push_back(0xFF);
            ASSERT_EQ(decompressed_length(probe.data(), probe.size(), &length), 0) << "round " << round << " op " << int(op);
            produced = length;
        }
        file.push_back(0xFF);
        Bytes out;
        ASSERT_TRUE(unpack(file, out)) << "round " << round;
        ASSERT_EQ(out, reference_decode(file)) << "round " << round;
    }
}

TEST(CdDecompressTest, HostileInputNeverWritesOutsideTheRoom) {
    // Random streams: either the checked decode fits its room exactly or fails, and the console
    // decoder never touches the guard bytes around its room.
    std::mt19937 rng(11);
    constexpr std::size_t kGuard = 64;
    for (int round = 0; round < 3000; ++round) {
        Bytes file(1 + rng() % 64);
        // Command bytes from 0xF0 up are made more frequent than in plain random data, so short
        // files reach more than literals.
        for (auto& b : file) b = uint8_t(rng() % 4 == 0 ? 0xF0 + rng() % 16 : rng());
        const std::size_t room = rng() % 300;
        // The room sits between two 64-byte guards, so a stray write just before or after it
        // changes an 0xA5.
        Bytes arena(room + 2 * kGuard, 0xA5);
        uint8_t* dst = arena.data() + kGuard;
        std::size_t length = 0;
        if (sov_cd_unpack(file.data(), file.size(), dst, room, &length) == 0) {
            ASSERT_LE(length, room);
        }
        // Decoding starts at byte 0 here, taking it as a command. The status is ignored, because
        // only the final pointers and the guards matter.
        const uint8_t* s = file.data();
        uint8_t* d = dst;
        cdrom_decompress_data(s, d, file.data() + file.size(), dst + room);
        ASSERT_GE(d, dst);
        ASSERT_LE(d, dst + room);
        ASSERT_LE(s, file.data() + file.size());
        for (std::size_t i = 0; i < kGuard; ++i) {
            ASSERT_EQ(arena[i], 0xA5) << "round " << round;
            ASSERT_EQ(arena[kGuard + room + i], 0xA5) << "round " << round;
        }
    }
}

TEST(CdDecompressTest, BufferDecodeNeedsKnownMemory) {
    // The resident image's unbounded decode only runs on memory whose room is known.
    const Bytes file{0x00, 0x02, 0x41, 0x42, 0x43, 0xFF};
    Bytes source = file;
    Bytes out(16, 0xEE);
    cdrom_decompress_buffer(source.data(), out.data());
    // Neither address is declared yet, so the call must leave the output alone.
    EXPECT_EQ(out, Bytes(16, 0xEE));
    ASSERT_EQ(sov_native_cd_declare_buffer(source.data(), source.size()), 0);
    // Only 3 of the 16 bytes are declared, exactly the decoded size, so the fourth must keep its
    // 0xEE.
    ASSERT_EQ(sov_native_cd_declare_buffer(out.data(), 3), 0);
    cdrom_decompress_buffer(source.data(), out.data());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), (Bytes{0x41, 0x42, 0x43, 0xEE}));
    // Both vectors are freed when the test ends and later memory may get the same addresses, so
    // the declarations are withdrawn first.
    sov_native_cd_forget_buffer(source.data());
    sov_native_cd_forget_buffer(out.data());
    uint8_t flag = 1;
    cdrom_clear_data_ready(&flag);
    EXPECT_EQ(flag, 0);
}

}  // namespace

// Banks streamed chunk by chunk: the same result as a whole upload, the quiet end of a non-bank,
// and each invariant a chunk can break.
#include <gtest/gtest.h>

#include <cstring>

#include "game/audio/zemo_c_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_banks.h"
#include "ruze/spu.h"

namespace {

constexpr std::uint32_t kDest = 0x20000;

// Copies the raw bytes of the slots, so the result survives a driver reset and can be compared
// with a later load.
std::vector<std::uint8_t> slots(int first, int count) {
    const auto* at = reinterpret_cast<const std::uint8_t*>(g_zemo_articulation_slots + first);
    return {at, at + sizeof(ZemoArticulation) * static_cast<std::size_t>(count)};
}

// Streams `bank` in chunks ending at `cuts`; returns each chunk's result.
std::vector<std::uint32_t> stream(const std::vector<std::uint8_t>& bank, const std::vector<std::size_t>& cuts) {
    // Progress left by an earlier stream would make the first chunk count as a continuation, so
    // the state is cleared first.
    zemo_reset_xfer_state();
    std::vector<std::uint32_t> results;
    std::size_t at = 0;
    // Cuts are absolute end offsets in the bank, not sizes. Repeating a cut therefore sends an
    // empty chunk.
    for (std::size_t cut : cuts) {
        results.push_back(zemo_streaming_upload_tick(bank.data() + at, static_cast<std::uint32_t>(cut - at), 1));
        at = cut;
    }
    return results;
}

class ZemoBankStreamTest : public ::testing::Test {
protected:
    void SetUp() override { zemo_c_test::reset(); }
};

TEST_F(ZemoBankStreamTest, ThreeChunksLoadWhatAWholeUploadLoads) {
    const auto bank = zemo_test::make_bank(0x99, kDest, 7, zemo_c_test::k_two_records, 200);
    ASSERT_EQ(zemo_upload_bank_blocking(bank.data(), 1), 0);
    const auto whole_ram = zemo_c_test::sound_ram(kDest, 200);
    const auto whole_slots = slots(7, 2);

    // Clearing sound RAM and slots here proves that the streamed load wrote them, since the whole
    // upload's data would otherwise still be there and match.
    zemo_c_test::reset();
    // Header and one record; the other record and 24 samples; the rest.
    const auto results = stream(bank, {80, 120, bank.size()});
    // Each result is the count of sample bytes still to come. The bank is 64 header + 32 record +
    // 200 sample bytes. Ending at 80 delivers no samples, so 200 remain; ending at 120 adds the
    // second record and 24 samples, leaving 176; the last 176 bytes bring it to 0.
    EXPECT_EQ(results, (std::vector<std::uint32_t>{200, 176, 0}));
    EXPECT_EQ(zemo_c_test::sound_ram(kDest, 200), whole_ram);
    EXPECT_EQ(slots(7, 2), whole_slots);
    EXPECT_EQ(g_zemo_driver_flags.upload_flags & ZEMO_UPLOAD_STREAMING, 0);
    EXPECT_EQ(std::memcmp(&g_zemo_bank_staging, bank.data(), 64), 0);
    EXPECT_EQ(zemo_streaming_upload_tick(bank.data(), 8, 1), 0u) << "nothing in progress";
}

TEST_F(ZemoBankStreamTest, HeaderAndRecordsInOneChunkThenSamples) {
    const auto bank = zemo_test::make_bank(0x99, kDest, 0, zemo_c_test::k_two_records, 64);
    // Offset 96 is where the samples start. The second 96 is the empty chunk, 128 delivers 32 of
    // the 64 samples, and the bank's end at 160 delivers the rest.
    const auto results = stream(bank, {96, 96, 128, bank.size()});
    EXPECT_EQ(results, (std::vector<std::uint32_t>{64, 64, 32, 0})) << "an empty chunk changes nothing";
    EXPECT_EQ(g_zemo_articulation_slots[1].loop_addr, 0x30u + kDest);
}

TEST_F(ZemoBankStreamTest, FirstChunkThatIsNotABankEndsQuietly) {
    auto bank = zemo_test::make_bank(0x99, kDest, 0, zemo_c_test::k_two_records, 64);
    bank[0] = 'X';
    testing::internal::CaptureStderr();
    EXPECT_EQ(stream(bank, {bank.size()}), std::vector<std::uint32_t>{0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_zemo_driver_flags.upload_flags & ZEMO_UPLOAD_STREAMING, 0);
    EXPECT_EQ(zemo_c_test::sound_ram(kDest, 8), std::vector<std::uint8_t>(8, 0));
}

TEST_F(ZemoBankStreamTest, LastEightBytesOfSoundRamAreAccepted) {
    // The samples fill 0x7FFF8 to 0x7FFFF and end exactly at 0x80000, so a bounds check that
    // refused an end equal to the limit would fail here.
    const auto bank = zemo_test::make_bank(0x99, 0x7FFF8, 0, {}, 8, 0x40);
    EXPECT_EQ(stream(bank, {bank.size()}), std::vector<std::uint32_t>{0});
    EXPECT_EQ(zemo_c_test::sound_ram(0x7FFF8, 8)[7], 0x47);
}

// The name becomes part of the test's name, so it must be unique and alphanumeric. The reason is
// matched as a regular expression. A plain function pointer takes lambdas without captures, which
// is why the bank they use is a file-level variable.
struct Broken {
    const char* name;
    const char* reason;
    void (*run)(void);
};

std::vector<std::uint8_t> s_bank;

// Sizes count from the start of the bank: 63 is one byte short of the header, and 70 leaves six
// bytes of a 16-byte record after it.
void first_chunk(std::size_t size) {
    zemo_reset_xfer_state();
    zemo_streaming_upload_tick(s_bank.data(), static_cast<std::uint32_t>(size), 1);
}

const Broken kBroken[] = {
    {"NullSource", "source span", [] {
         zemo_reset_xfer_state();
         zemo_streaming_upload_tick(nullptr, 64, 1);
     }},
    {"ShortHeader", "first tick requires aligned complete header", [] { first_chunk(63); }},
    {"UnalignedHeader", "first tick requires aligned complete header", [] {
         // One extra byte in front puts the header on an odd address while its contents stay
         // valid, so alignment is all that can be refused.
         zemo_reset_xfer_state();
         std::vector<std::uint8_t> shifted(s_bank.size() + 1);
         std::memcpy(shifted.data() + 1, s_bank.data(), s_bank.size());
         zemo_streaming_upload_tick(shifted.data() + 1, 64, 1);
     }},
    {"SamplesPastSoundRam", "SPU sample span", [] {
         // Sixteen bytes from 0x7FFF8 would end at 0x80008, eight past the end of sound RAM.
         s_bank = zemo_test::make_bank(0x99, 0x7FFF8, 0, {}, 16);
         first_chunk(s_bank.size());
     }},
    {"RecordsPastTheTable", "articulation table span", [] {
         // The first record would take slot 255 and the second would need slot 256, past the end
         // of the table.
         s_bank = zemo_test::make_bank(0x99, kDest, 255, zemo_c_test::k_two_records, 16);
         first_chunk(s_bank.size());
     }},
    {"ProgressDisagrees", "resident upload progression", [] {
         // The first chunk is valid and so is the size of the next one, a whole record. Changing
         // the remaining count in between leaves the disagreement as the reason to stop.
         first_chunk(80);
         g_zemo_streaming_state.sample_remaining -= 8;
         zemo_streaming_upload_tick(s_bank.data() + 80, 16, 1);
     }},
    {"RecordFragment", "articulation fragment must contain whole aligned words", [] { first_chunk(70); }},
    {"TransferStart", "SPU transfer start alignment", [] {
         // Three sample bytes after the header and records mean the next transfer would begin at
         // kDest + 3, which is not a multiple of the eight bytes SPU addresses count in.
         first_chunk(64 + 32 + 3);
         zemo_streaming_upload_tick(s_bank.data() + 99, 8, 1);
     }},
};

class ZemoBankStreamDeathTest : public ::testing::TestWithParam<Broken> {
protected:
    void SetUp() override {
        zemo_c_test::reset();
        // Cases may replace this bank freely: the death assertion runs them in a child process,
        // and each test builds the bank anew.
        s_bank = zemo_test::make_bank(0x99, kDest, 0, zemo_c_test::k_two_records, 64);
    }
};

TEST_P(ZemoBankStreamDeathTest, PrintsTheReasonAndStops) {
    const Broken& b = GetParam();
    // The brackets are escaped because the text is a regular expression. The closing newline keeps
    // a longer message that merely begins with the reason from passing.
    EXPECT_DEATH(b.run(), std::string("\\[sov-native\\] Invalid ZEMO bank stream: ") + b.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Chunks, ZemoBankStreamDeathTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) { return info.param.name; });

}  // namespace

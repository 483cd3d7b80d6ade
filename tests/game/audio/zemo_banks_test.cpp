// Whole-bank and slot uploads, their refusals, and the effect set's registration.
#include <gtest/gtest.h>

#include <cstring>

#include "game/audio/zemo_c_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "libspu.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_extents.h"
#include "ruze/spu.h"

namespace {

// Returns what follows the 64-byte header and the 16-byte records. It works just for banks built
// from k_two_records: a 96-sample bank is 192 bytes long, and the last 96 come back.
std::vector<std::uint8_t> samples_of(const std::vector<std::uint8_t>& bank) {
    return {bank.end() - static_cast<long>(bank.size() - 64 - 16 * zemo_c_test::k_two_records.size()), bank.end()};
}

// Relocation adds the base to the two addresses and leaves key and envelope alone. With base
// 0x10000 the second record must read sample 0x10020 and loop 0x10030.
void expect_records(int first_slot, std::uint32_t base) {
    for (std::size_t i = 0; i < zemo_c_test::k_two_records.size(); ++i) {
        const ZemoArticulation& a = g_zemo_articulation_slots[first_slot + static_cast<int>(i)];
        EXPECT_EQ(a.sample_addr, zemo_c_test::k_two_records[i].sample_addr + base) << i;
        EXPECT_EQ(a.loop_addr, zemo_c_test::k_two_records[i].loop_addr + base) << i;
        EXPECT_EQ(a.root_key, zemo_c_test::k_two_records[i].root_key) << i;
        EXPECT_EQ(a.adsr_high, zemo_c_test::k_two_records[i].adsr_high) << i;
    }
}

class ZemoBanksTest : public ::testing::Test {
protected:
    void SetUp() override { zemo_c_test::reset(); }
};

TEST_F(ZemoBanksTest, WholeBankGoesToItsOwnAddressAndSlots) {
    const auto bank = zemo_test::make_bank(0x00020011, 0x10000, 3, zemo_c_test::k_two_records, 96);
    // Set beforehand so that the check for 0 below proves the upload cleared it.
    g_zemo_driver_flags.upload_flags = ZEMO_UPLOAD_STREAMING;
    EXPECT_EQ(zemo_upload_bank_blocking(bank.data(), 1), 0);
    EXPECT_EQ(zemo_c_test::sound_ram(0x10000, 96), samples_of(bank));
    expect_records(3, 0x10000);
    EXPECT_EQ(zemo_get_xfer_state(), 0);
    EXPECT_EQ(g_zemo_driver_flags.upload_flags, 0) << "a whole upload ends a streamed one";
    EXPECT_EQ(zemo_load_bank(bank.data(), 0), 0);
}

// Follows one bank through several slots. Its own destination and first slot, 0x10000 and 3, must
// play no part; the slot number decides both the sound RAM address and the articulation range.
TEST_F(ZemoBanksTest, SlotUploadMovesTheKeyAndRelocatesIntoTheSlot) {
    const auto bank = zemo_test::make_bank(0x00020011, 0x10000, 3, zemo_c_test::k_two_records, 96);
    EXPECT_EQ(zemo_load_bank_slot(bank.data(), 0, 1), 0);
    EXPECT_EQ(g_zemo_bank_slot_keys[0], 0x00020011u);
    EXPECT_EQ(zemo_upload_bank_slot(bank.data(), 2, 1), 0);
    EXPECT_EQ(g_zemo_bank_slot_keys[0], 0u) << "the key lives in one slot only";
    EXPECT_EQ(g_zemo_bank_slot_keys[2], 0x00020011u);
    // Slots lie 0x4800 bytes apart, so slot 2 starts at 0x4C100. Each also owns 16 articulations
    // from 128 upward, which puts its first record at 160.
    const std::uint32_t base = 0x43100 + 2 * 0x4800;
    EXPECT_EQ(zemo_c_test::sound_ram(base, 96), samples_of(bank));
    expect_records(128 + 32, base);

    // Upper slot 2 is slot 5 in the shared key table: its articulations start at 128 + 5 * 16 =
    // 208 and its sound RAM at 0x43100 + 5 * 0x4800 = 0x59900.
    zemo_load_upper_bank_slot(bank.data(), 2, 1);
    EXPECT_EQ(g_zemo_bank_slot_keys[5], 0x00020011u);
    EXPECT_EQ(g_zemo_bank_slot_keys[2], 0u);
    expect_records(128 + 80, 0x59900);

    zemo_upload_bank_slot(bank.data(), 9, 1);
    EXPECT_EQ(g_zemo_bank_slot_keys[0], 0x00020011u) << "slots other than 1-5 mean slot 0";
}

TEST_F(ZemoBanksTest, BankOffAWordOfItsFileUploadsTheSame) {
    // A weapon's effect table of 54 bytes puts the bank after it two bytes off a word.
    const auto bank = zemo_test::make_bank(0x00020011, 0x10000, 3, zemo_c_test::k_two_records, 96);
    // Two bytes of padding in front reproduce that offset; the bank's own bytes are unchanged, so
    // the outcome must equal an aligned upload into slot 2.
    std::vector<std::uint8_t> file(bank.size() + 2, 0);
    std::memcpy(file.data() + 2, bank.data(), bank.size());
    EXPECT_EQ(zemo_upload_bank_slot(file.data() + 2, 2, 1), 0);
    EXPECT_EQ(zemo_c_test::sound_ram(0x43100 + 2 * 0x4800, 96), samples_of(bank));
    expect_records(128 + 32, 0x43100 + 2 * 0x4800);
}

// One bank that must be refused. Each entry breaks a single rule and keeps the other values valid,
// so a failing case points at the check concerned. The name is used as the test's suffix and must
// be alphanumeric.
struct Refusal {
    const char* name;
    std::uint32_t dest;
    std::uint32_t bank_id;
    std::uint32_t samples;
    bool bad_magic;
};

class ZemoBankRefusalTest : public ::testing::TestWithParam<Refusal> {
protected:
    void SetUp() override { zemo_c_test::reset(); }
};

TEST_P(ZemoBankRefusalTest, WholeUploadWritesNothing) {
    const Refusal& r = GetParam();
    auto bank = zemo_test::make_bank(0x77, r.dest, r.bank_id, zemo_c_test::k_two_records, r.samples);
    // Flipping one byte of the magic is enough; the header's other fields remain usable.
    if (r.bad_magic) bank[1] ^= 0xFF;
    EXPECT_EQ(zemo_upload_bank_blocking(bank.data(), 1), -1);
    // The mask rounds the address down to eight bytes, so the unaligned case, 0x10004, is
    // inspected at 0x10000.
    EXPECT_EQ(zemo_c_test::sound_ram(r.dest & 0x7FFF8, 8), std::vector<std::uint8_t>(8, 0));
    // The whole table is scanned because a wrong slot number could have put records anywhere. A
    // copied second record would show, since its sample address is not 0 even before relocation.
    for (const ZemoArticulation& a : g_zemo_articulation_slots) EXPECT_EQ(a.sample_addr, 0u);
}

// Two limits are crossed narrowly: 16 bytes from 0x7FFF8 end at 0x80008, past the 0x80000 bytes of
// sound RAM, and two records from slot 255 would need slot 256.
INSTANTIATE_TEST_SUITE_P(Banks, ZemoBankRefusalTest,
                         ::testing::Values(Refusal{"NotABank", 0x10000, 3, 16, true},
                                           Refusal{"BelowThePrimer", 0x1008, 3, 16, false},
                                           Refusal{"PastSoundRam", 0x7FFF8, 3, 16, false},
                                           Refusal{"Unaligned", 0x10004, 3, 16, false},
                                           Refusal{"PastTheSlotTable", 0x10000, 255, 16, false}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The game declares the bytes it read: a bank whose header names more samples than that is refused
// whole, by the whole and the slot uploads alike.
TEST_F(ZemoBanksTest, BankRunningPastItsDeclaredDataIsRefused) {
    const auto bank = zemo_test::make_bank(0x00020011, 0x10000, 3, zemo_c_test::k_two_records, 96);
    // One byte less than the bank needs is enough for a refusal, though the buffer itself holds
    // all of it: the declared size decides, not the memory behind the pointer.
    sov_native_zemo_declare_data(bank.data(), bank.size(), bank.size() - 1);
    EXPECT_EQ(zemo_upload_bank_blocking(bank.data(), 1), -1);
    EXPECT_EQ(zemo_upload_bank_slot(bank.data(), 2, 1), -1);
    EXPECT_EQ(g_zemo_articulation_slots[3].root_key, 0) << "no record copied";
    // At 32 bytes not even the 64-byte header is complete, so its sample count cannot be relied
    // on.
    sov_native_zemo_declare_data(bank.data(), bank.size(), 32);
    EXPECT_EQ(zemo_upload_bank_blocking(bank.data(), 1), -1) << "nor a head cut short";
    sov_native_zemo_declare_data(bank.data(), bank.size(), bank.size());
    EXPECT_EQ(zemo_upload_bank_blocking(bank.data(), 1), 0);
    expect_records(3, 0x10000);
    // The vector's memory is released when the test ends and a later bank may get the same
    // address, so the declared size does not stay at this bank's length.
    sov_native_zemo_declare_data(bank.data(), 0, 0);
}

TEST_F(ZemoBanksTest, SlotUploadRefusalLeavesTheTransferWordAtMinusOne) {
    // Slot 5's sound RAM ends at the top of sound RAM: a bank larger than what is left is refused.
    const auto big = zemo_test::make_bank(0x55, 0, 0, zemo_c_test::k_two_records, 0x80000 - 0x59900 + 8);
    EXPECT_EQ(zemo_upload_bank_slot(big.data(), 5, 1), -1);
    EXPECT_EQ(zemo_get_xfer_state(), -1);
    EXPECT_EQ(zemo_c_test::sound_ram(0x59900, 8), std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(g_zemo_articulation_slots[128 + 80].sample_addr, 0u);

    auto bad = zemo_test::make_bank(0x56, 0, 0, zemo_c_test::k_two_records, 16);
    bad[0] = 0;
    // 128 and 0x43100 are what slot 0 resolves to, passed directly here. The refusal must also
    // leave the transfer word in a state that does not block the wait that follows.
    EXPECT_EQ(zemo_upload_bank(bad.data(), 1, 128, 0x43100), -1);
    zemo_spu_wait();  // -1 is not busy
    // Filling the space to its last byte is accepted, and the success replaces the -1 left by the
    // refusals.
    const auto fits = zemo_test::make_bank(0x57, 0, 0, zemo_c_test::k_two_records, 0x80000 - 0x59900);
    EXPECT_EQ(zemo_upload_bank_slot(fits.data(), 5, 1), 0);
    EXPECT_EQ(zemo_get_xfer_state(), 0);
}

TEST_F(ZemoBanksTest, EffectSetRegistrationChecksTheMagic) {
    // All zero at first, so the magic is wrong; the base pointer must then stay null instead of
    // pointing into a refused set.
    std::vector<std::uint8_t> set(ZEMO_SFX_SET_SEQUENCES + 4, 0);
    EXPECT_NE(zemo_register_bank(set.data()), 0);
    EXPECT_EQ(g_zemo_bank_prog_base, nullptr);
    const std::uint32_t magic = ZEMO_MAGIC;
    std::memcpy(set.data(), &magic, 4);
    EXPECT_EQ(zemo_register_bank(set.data()), 0);
    // Registration keeps pointers into the caller's block and makes no copy, so a set must outlive
    // its registration. The first region follows a 16-byte header, the second starts 1536 bytes
    // later and the third 768 after that.
    EXPECT_EQ(g_zemo_bank_prog_base, set.data() + 16);
    EXPECT_EQ(g_zemo_bank_region_b, set.data() + 16 + 1536);
    EXPECT_EQ(g_zemo_bank_region_c, set.data() + 16 + 2304);
}

TEST_F(ZemoBanksTest, ReadBackAndWordCopies) {
    const std::uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    SpuSetTransferStartAddr(0x3000);
    zemo_spu_write(bytes, 16);
    std::uint8_t back[16] = {};
    SpuSetTransferStartAddr(0x3000);
    zemo_spu_read(back, 16);
    EXPECT_EQ(std::memcmp(bytes, back, 16), 0);
    EXPECT_EQ(zemo_get_xfer_state(), 0);

    std::uint8_t copy[8] = {};
    // Seven bytes hold one whole word, so four bytes are copied and the last three are dropped.
    zemo_copy_bytes(bytes, copy, 7);
    EXPECT_EQ(copy[3], 4);
    EXPECT_EQ(copy[4], 0) << "whole words only";
}

}  // namespace

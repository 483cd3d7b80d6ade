// The PocketStation pet's transfer block on a synthetic saved game: the NTSC-J program fills it
// from the pet and the lands, the NTSC-U program leaves the disc's resource as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "main/main_globals.h"
#include "overlays/carda/carda_private.h"

namespace {

// Spare bytes behind the resource, so that a write past its end changes a byte the tests can
// check.
constexpr std::size_t k_guard = 16;
// Not zero, so a byte left alone can be told from one that was cleared.
constexpr std::uint8_t k_disc_byte = 0xA5;

// Each test places lands in the global saved game, calls prepare() and checks the block cut out of
// the resource. The lands are zeroed before and after each test because that global outlives the
// fixture.
class CardPetBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(g_saved_game.layout.lands, 0, sizeof g_saved_game.layout.lands);
        resource_.assign(CARD_PET_RESOURCE_BYTES + k_guard, k_disc_byte);
        pet_ = PetRecord{};
        std::memcpy(pet_.name, "POCKETPET", 9);
        pet_.egg_species = 7;
        pet_.progress.level = 12;
        pet_.progress.experience = 0x1234;
    }
    void TearDown() override { std::memset(g_saved_game.layout.lands, 0, sizeof g_saved_game.layout.lands); }
    static FieldLandRecord& land(int entry) { return g_saved_game.layout.lands[entry]; }
    // A level of 6 is what sets a spirit bit; the default 0 gives a land that is present but has
    // none.
    static void place(int entry, std::uint8_t level = 0) {
        land(entry).flags.placed = 1;
        std::fill(std::begin(land(entry).levels), std::end(land(entry).levels), level);
    }
    // The resource is not refilled between calls, so a second call in one test works on the output
    // of the first. The block is copied out because a byte vector promises no alignment for the
    // struct.
    CardPetTransfer prepare() {
        card_prepare_pet_transfer(resource_.data(), &pet_);
        CardPetTransfer block;
        std::memcpy(&block, resource_.data() + CARD_PET_TRANSFER_AT, sizeof block);
        return block;
    }
    std::vector<std::uint8_t> resource_;
    PetRecord pet_{};
};

#if SOV_JP

TEST_F(CardPetBlockTest, WithoutLandsTheCountsAreZeroButThePetIsStillCopied) {
    const CardPetTransfer b = prepare();
    EXPECT_EQ(b.land_bits, 0);
    EXPECT_EQ(b.land_count, 0);
    EXPECT_EQ(b.early_land_count, 0);
    EXPECT_TRUE(std::all_of(std::begin(b.maxed_spirits), std::end(b.maxed_spirits), [](auto v) { return v == 0; }));
    EXPECT_EQ(b.egg_species, 7);
    EXPECT_EQ(b.level, 12);
    EXPECT_EQ(std::memcmp(&b.pet, &pet_, sizeof pet_), 0);
    EXPECT_EQ(b.growth_delta, 0);
    EXPECT_EQ(b.reward_count, 0u);
    EXPECT_TRUE(std::all_of(std::begin(b.rewards), std::end(b.rewards), [](auto v) { return v == 0; }));
    // The two reserved bytes lie inside the block and still keep the disc's value, so the block is
    // filled field by field and not cleared as a whole.
    EXPECT_EQ(b.reserved[0], k_disc_byte);
    EXPECT_EQ(b.reserved[1], k_disc_byte);
    // The header before the block and everything past the 952 bytes stay as the disc gave them.
    for (std::size_t i = 0; i < CARD_PET_TRANSFER_AT; ++i) ASSERT_EQ(resource_[i], k_disc_byte) << i;
    for (std::size_t i = CARD_PET_RESOURCE_BYTES; i < resource_.size(); ++i) ASSERT_EQ(resource_[i], k_disc_byte) << i;
}

// Lands 1 to 31 without 14, 20, 22, 28 and 29 make 26, hence the low 26 bits. Lands 1 to 6 are the
// early ones; the other 20 fill the 20 spirit bytes, each 0xFF because all eight levels are at 6.
TEST_F(CardPetBlockTest, EveryCountedLandTakesOneBitAndFromLandSevenOneSpiritByte) {
    // Places every record, including those that must not count, so the totals also show that they
    // are left out.
    for (int entry = 0; entry < FIELD_LAND_RECORD_COUNT; ++entry) place(entry, 6);
    const CardPetTransfer b = prepare();
    EXPECT_EQ(b.land_bits, (1 << 26) - 1);
    EXPECT_EQ(b.land_count, 26);
    EXPECT_EQ(b.early_land_count, 6);
    EXPECT_TRUE(std::all_of(std::begin(b.maxed_spirits), std::end(b.maxed_spirits), [](auto v) { return v == 0xFF; }));
}

TEST_F(CardPetBlockTest, LandsFourteenTwentyTwentyTwoTwentyEightAndTwentyNineNeverCount) {
    for (int entry : {14, 20, 22, 28, 29}) place(entry, 6);
    const CardPetTransfer b = prepare();
    EXPECT_EQ(b.land_bits, 0);
    EXPECT_EQ(b.land_count, 0);
    EXPECT_TRUE(std::all_of(std::begin(b.maxed_spirits), std::end(b.maxed_spirits), [](auto v) { return v == 0; }));
}

// Bits: lands 1-13 are bits 0-12, 15-19 bits 13-17, 21 bit 18, 23-27 bits 19-23, 30 and 31 bits
// 24 and 25. Spirit bytes: lands 7-13 are 0-6, 15-19 7-11, 21 12, 23-27 13-17, 30 and 31 18 and 19.
TEST_F(CardPetBlockTest, SpecialRecordsAndSpiritBytesLandWhereTheirLandCounts) {
    struct Case {
        const char* what;
        void (*setup)();
        std::int32_t bits;
        int early;
        int spirit_index;  // -1: no spirit byte set
        std::uint8_t spirit;
    };
    const Case cases[] = {
        {"land 6 reads entry 32, not entry 6", [] { place(32); }, 1 << 5, 1, -1, 0},
        {"entry 6 alone does not count", [] { place(6, 6); }, 0, 0, -1, 0},
        {"land 24 through entry 33's flag 4, its byte from entry 33",
         [] {
             land(33).flags.cleared = 1;
             std::fill(std::begin(land(33).levels), std::end(land(33).levels), 6);
             std::fill(std::begin(land(24).levels), std::end(land(24).levels), 6);
             // Makes the two sources differ: entry 24 would give 0xFE, as level 0 is bit 0, while
             // entry 33 gives the expected 0xFF.
             land(24).levels[0] = 0;
         },
         1 << 20, 0, 14, 0xFF},
        {"land 24 without the flag reads entry 24",
         [] {
             place(24);
             land(24).levels[1] = 6;
             // Placed with full levels but without the cleared flag. If it were read anyway the
             // byte would be 0xFF and not 0x02, which is level 1 of entry 24 alone.
             place(33, 6);
         },
         1 << 20, 0, 14, 0x02},
        {"a present land with no level at 6 gives 0", [] { place(7, 5); }, 1 << 6, 0, 0, 0},
        {"levels 0, 2 and 7 at 6 on land 31", [] {
             place(31);
             // Level i sets bit i, so 1 + 4 + 128 = 0x85.
             land(31).levels[0] = land(31).levels[2] = land(31).levels[7] = 6;
         }, 1 << 25, 0, 19, 0x85},
        {"an absent land's levels are not read", [] { std::fill(std::begin(land(30).levels), std::end(land(30).levels), 6); },
         0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setups only add to the lands, so each case needs a clean start. The resource is
        // deliberately carried over: a bit or spirit byte left by the case before would fail the
        // checks below.
        std::memset(g_saved_game.layout.lands, 0, sizeof g_saved_game.layout.lands);
        c.setup();
        const CardPetTransfer b = prepare();
        EXPECT_EQ(b.land_bits, c.bits);
        // No case places more than one land that counts, so the count is 1 exactly when a bit is
        // set.
        EXPECT_EQ(b.land_count, c.bits != 0 ? 1 : 0);
        EXPECT_EQ(b.early_land_count, c.early);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(b.maxed_spirits[i], i == c.spirit_index ? c.spirit : 0) << i;
    }
}

TEST_F(CardPetBlockTest, ASecondCallGivesTheSameBlock) {
    place(3);
    place(9, 6);
    // Leftovers in the fields the call must overwrite. With land_bits at -1, a call that only
    // added bits would keep them all set.
    CardPetTransfer dirty{};
    dirty.growth_delta = 9;
    dirty.reward_count = 4;
    dirty.rewards[3] = 77;
    dirty.maxed_spirits[19] = 0x33;
    dirty.land_bits = -1;
    dirty.reserved[0] = dirty.reserved[1] = k_disc_byte;
    std::memcpy(resource_.data() + CARD_PET_TRANSFER_AT, &dirty, sizeof dirty);
    prepare();
    const std::vector<std::uint8_t> first = resource_;
    prepare();
    EXPECT_EQ(resource_, first);
    const CardPetTransfer b = prepare();
    // Land 3 is bit 2 and land 9 is bit 8; the spirit bytes start at land 7, so land 9 has index
    // 2.
    EXPECT_EQ(b.land_bits, (1 << 2) | (1 << 8));
    EXPECT_EQ(b.maxed_spirits[2], 0xFF);
    EXPECT_EQ(b.maxed_spirits[19], 0);
    EXPECT_EQ(b.rewards[3], 0);
}

#else

TEST_F(CardPetBlockTest, TheResourceGoesToTheCardAsTheDiscGivesIt) {
    // Gives the call lands it could count, so an unchanged resource means that nothing was written
    // and not that there was nothing to write.
    for (int entry = 0; entry < FIELD_LAND_RECORD_COUNT; ++entry) place(entry, 6);
    const std::vector<std::uint8_t> before = resource_;
    prepare();
    EXPECT_EQ(resource_, before);
}

#endif

}  // namespace

// The saved game: its layout inside a card save, the bit fields of its records and the checked
// readings of index, count and level fields that an imported card image may hold out of range.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"

namespace {

constexpr std::size_t k_card_save_bytes = 16384;
constexpr std::size_t k_layout_in_save = 384;

// Writes the lowest byte first whatever the host's byte order. There is no bounds check: offset +
// 3 must lie inside the vector.
void put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A card save of deterministic noise with known words at known places of the saved game.
std::vector<std::uint8_t> card_save() {
    // Noise instead of zeros makes a misplaced field or a byte lost in the round trip show up, and
    // the fixed seed makes every run the same.
    std::vector<std::uint8_t> save(k_card_save_bytes);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : save) {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after short
        // periods.
        b = static_cast<std::uint8_t>(state >> 16);
    }
    const std::size_t g = k_layout_in_save;
    put32(save, g + 24, 0xFE001234u);                  // spawn
    // The low 18 bits are the land, 0x30021, and the 14 set bits above them are two 7-bit icons of
    // 0x7F.
    put32(save, g + 32, 0xFFFF0021u);                  // location
    // The low four bits are 0101. Vibration reads a set bit, while stereo and world_select_pending
    // must find the only two clear ones.
    put32(save, g + 40, 0xFFFFFFF5u);                  // options
    put32(save, g + 44, 9'999'999u);                   // money
    // By bytes from the lowest: 0x07 is 7 artifacts, 0x0C is 12 placed lands, and 0xA5 is weekday
    // 0x25 with the reset bit on top.
    put32(save, g + 740, 0x00A50C07u);                 // control: weekday 0x25, reset_words 1
    // Land records are 12 bytes, so 63 is the last of 64. Byte 0x34 is the cell, with x in the low
    // half and z in the high half; 0x2A on top is the artifact order.
    put32(save, g + 752 + 12 * 63, 0x2A1B3406u);      // land 63: placed, cleared; x 4, z 3
    // The low byte 0x63 is level 99 and the upper 24 bits, 0x98967F, are experience 9,999,999.
    put32(save, g + 1520 + 592 + 32, 0x98967F63u);    // party slot 1: level 99, experience 9,999,999
    // From bit 8 upwards: category 3 in two bits, item type 0x3D in six, then material 0x3F in
    // six.
    put32(save, g + 3296 + 64 * 99 + 20, 0x003FF700u);  // item 99 info
    put32(save, g + 3296 + 64 * 99 + 60, 0x89ABCDEFu);  // item 99 key.second
    // Bits 23 and 28 are the sign bits of the two five-bit coordinates, so each reads as -16.
    put32(save, g + 10716 + 4 * 39, 0x10800000u);      // logic block 39: grid_x and grid_y -16
    put32(save, g + 11020 + 332 * 2 + 72, 0xDEADBEEFu);  // golem 2 palette
    put32(save, g + 12020 + 96 * 4 + 68, 0xC0000000u);   // pet 4: grazing, egg
    put32(save, g + 12020 + 96 * 4 + 92, 0x01020304u);   // pet 4 unique id
    put32(save, g + 12640 + 64 * 3 + 52, 0x7FFFFFFFu);   // pending item 3 value
    return save;
}

// Checks that the named fields and the other views of the same storage agree on where each word
// lies, then that copying the layout back changes no byte of the save.
TEST(SavedGameLayout, LiesAtByte384OfACardSaveAndRoundTripsByteExact) {
    const std::vector<std::uint8_t> save = card_save();
    SavedGame& live = g_saved_game;
    // Clears the whole storage, so that nothing left by another test can stand in for a field the
    // copy fails to fill.
    std::memset(live.bytes, 0, sizeof live.bytes);
    std::memcpy(&live.layout, save.data() + k_layout_in_save, sizeof(SavedGameLayout));
    const SavedGameLayout& g = live.layout;

    EXPECT_EQ(g.spawn.id, 0x1234u);
    EXPECT_EQ(g.spawn.party_icon_0, 0x7Fu);
    EXPECT_EQ(g.location.current_land, 0x30021u);
    EXPECT_EQ(g.location.party_icon_1, 0x7Fu);
    EXPECT_EQ(g.location.party_icon_2, 0x7Fu);
    EXPECT_EQ(g.options.vibration, 1u);
    EXPECT_EQ(g.options.stereo, 0u);
    EXPECT_EQ(g.options.world_select_pending, 0u);
    EXPECT_EQ(g.money, 9'999'999u);
    EXPECT_EQ(g.control.artifact_count, 7);
    EXPECT_EQ(g.control.placed_land_count, 12);
    EXPECT_EQ(g.control.weekday, 0x25u);
    EXPECT_EQ(g.control.reset_words, 1u);
    EXPECT_EQ(g.lands[63].flags.placed, 1u);
    EXPECT_EQ(g.lands[63].flags.cleared, 1u);
    EXPECT_EQ(g.lands[63].flags.artifact_obtained, 0u);
    EXPECT_EQ(g.lands[63].cell, 0x34);
    EXPECT_EQ(live.land_words.records[63].x, 4u);
    EXPECT_EQ(live.land_words.records[63].z, 3u);
    EXPECT_EQ(live.land_words.records[63].artifact_order, 0x2Au);
    EXPECT_EQ(g.characters[1].progress.level, 99u);
    EXPECT_EQ(g.characters[1].progress.experience, 9'999'999u);
    EXPECT_EQ(g.items[99].info.category, 3u);
    EXPECT_EQ(g.items[99].info.item_type, 0x3Du);
    EXPECT_EQ(g.items[99].info.material, 0x3Fu);
    EXPECT_EQ(g.items[99].key.second, static_cast<std::int32_t>(0x89ABCDEFu));
    EXPECT_EQ(g.logic_blocks[39].grid_x, -16);
    EXPECT_EQ(g.logic_blocks[39].grid_y, -16);
    EXPECT_EQ(g.golem_records[2].palette, static_cast<std::int32_t>(0xDEADBEEFu));
    EXPECT_EQ(g.pets[4].status.flags.grazing, 1u);
    EXPECT_EQ(g.pets[4].status.flags.egg, 1u);
    EXPECT_EQ(g.pets[4].status.flags.pending_effects, 0u);
    EXPECT_EQ(g.pets[4].unique_id, 0x01020304);
    EXPECT_EQ(g.pending_items[3].value, 0x7FFFFFFF);
    // The hero's equipment and instruments read as one array of eight.
    EXPECT_EQ(&live.hero_equipment.records[4], &g.characters[0].instruments[0]);
    // The money lies at byte 44 of the layout, so this is word 11 of the signed word view.
    EXPECT_EQ(live.words[(offsetof(SavedGameLayout, money)) / 4], 9'999'999);

    std::vector<std::uint8_t> written = save;
    // Blanked first, so that the comparison holds only if the layout brings back each byte of its
    // range, padding and unnamed bits included.
    std::memset(written.data() + k_layout_in_save, 0, sizeof(SavedGameLayout));
    std::memcpy(written.data() + k_layout_in_save, &g, sizeof(SavedGameLayout));
    EXPECT_EQ(written, save);
}

TEST(SavedGameLayout, StatWordsSplitBaseAndEffective) {
    FieldStat stat{};
    // 396 needs nine bits, so the effective value starts at bit 9: 396 + 99 * 512 = 51,084, which
    // still fits the 16-bit word.
    const std::uint16_t word = 396 | (99 << 9);
    std::memcpy(&stat, &word, sizeof stat);
    EXPECT_EQ(stat.base, 396u);
    EXPECT_EQ(stat.effective, 99u);
}

// Stored values from 0x10 up are negative, the value less 32: 0x11 is 17 - 32 = -15 and 0x1F is
// -1. Read as unsigned, -1 would put a block at 31.
TEST(SavedGameLayout, LogicBlockCoordinatesAreSignedFiveBitFields) {
    struct Case {
        std::uint32_t field;  // the 5-bit value stored
        int coordinate;
    };
    for (const Case c : {Case{0x00, 0}, Case{0x0F, 15}, Case{0x10, -16}, Case{0x1F, -1}, Case{0x11, -15}}) {
        // The bits around the two coordinates are all ones, so a field that is one bit too wide or
        // shifted gives a wrong coordinate.
        const std::uint32_t word = 0xE0000000u | (c.field << 24) | (c.field << 19) | 0x0007FFFFu;
        LogicBlock block{};
        std::memcpy(&block, &word, sizeof block);
        EXPECT_EQ(block.grid_x, c.coordinate) << c.field;
        EXPECT_EQ(block.grid_y, c.coordinate) << c.field;
        EXPECT_EQ(block.logic_type, 3u);
        EXPECT_EQ(block.rotation, 3u);
        EXPECT_EQ(block.placed, 1u);
    }
    // Writing one coordinate leaves every other bit as it was.
    for (int value = -16; value <= 15; ++value) {
        const std::uint32_t before = 0xFFFFFFFFu;
        LogicBlock block{};
        std::memcpy(&block, &before, sizeof block);
        block.grid_x = value;
        EXPECT_EQ(block.grid_x, value);
        std::uint32_t after = 0;
        std::memcpy(&after, &block, sizeof after);
        // Starting from all ones, putting grid_x's five bits back must restore the word; a bit
        // cleared elsewhere would stay missing. For -3 the field itself must hold 0x1D.
        EXPECT_EQ(after | (0x1Fu << 19), before) << value;
        EXPECT_EQ((after >> 19) & 0x1F, static_cast<std::uint32_t>(value) & 0x1F) << value;
    }
}

TEST(SavedGameLayout, BindingPointsTheRulesAtTheLiveCopy) {
    // Nulled first, so the pointer checked below must come from this call. It must be the live
    // layout's own address, since a copy would miss later changes.
    g_saved_game_ctx = nullptr;
    field_bind_saved_game_context();
    EXPECT_EQ(g_saved_game_ctx, &g_saved_game.layout);
}

// Each reading takes a caller's code, here 77, and returns a usable answer even for bad data,
// recording a diagnostic beside it. Both halves are checked, because an empty value gives the same
// answer as a bad one but must stay silent.
class CheckedReadings : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&game_, 0, sizeof game_);
        clear();
    }
    // Recording zeros serves as the reset: it leaves status 0, which the silent cases expect.
    static void clear() { record_game_diagnostic(0, 0, 0, 0); }
    // The reading's answer and whether it recorded bad data with the caller's code and the value.
    static void expect(std::int32_t got, std::int32_t want, bool diagnosed, std::int32_t value, const char* what) {
        EXPECT_EQ(got, want) << what << " " << value;
        if (diagnosed) {
            EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001)) << what << " " << value;
            EXPECT_EQ(g_game_diagnostic_code, 77) << what;
            // The argument keeps only 16 bits, so a stored 0x10000 is compared as 0.
            EXPECT_EQ(g_game_diagnostic_arg0, static_cast<std::int16_t>(value)) << what;
        } else {
            EXPECT_EQ(g_game_diagnostic_status, 0) << what << " " << value;
        }
        // Without this, a diagnostic from one case would make the next silent one fail.
        clear();
    }
    SavedGameLayout game_;
};

// An answer of SAVED_GAME_NONE with diagnosed false is the proper empty value; with diagnosed true
// it is a value out of range.
struct IndexCase {
    std::int32_t stored;
    std::int32_t answer;
    bool diagnosed;
};

// Indices 0 to 2 are golems and 3 means none; anything else is bad data.
TEST_F(CheckedReadings, GolemIndicesAnswerNoneForTheEmptyValueAndForBadBytes) {
    for (const IndexCase c : {IndexCase{0, 0, false}, IndexCase{2, 2, false}, IndexCase{3, SAVED_GAME_NONE, false},
                              IndexCase{4, SAVED_GAME_NONE, true}, IndexCase{-1, SAVED_GAME_NONE, true},
                              IndexCase{127, SAVED_GAME_NONE, true}}) {
        game_.joined_golem = static_cast<std::int8_t>(c.stored);
        expect(saved_game_joined_golem(game_, 77), c.answer, c.diagnosed, c.stored, "joined_golem");
        game_.golem_order[2] = static_cast<std::uint8_t>(c.stored);
        // golem_order is an unsigned byte, so the -1 case is stored and recorded as 255, while the
        // signed joined_golem records -1.
        const std::int32_t stored_byte = static_cast<std::uint8_t>(c.stored);
        expect(saved_game_golem_order(game_, 2, 77), c.answer, c.diagnosed, stored_byte, "golem_order");
    }
    // Here the slot asked for is itself out of range: the diagnostic carries the slot number 3,
    // not a stored byte.
    expect(saved_game_golem_order(game_, 3, 77), SAVED_GAME_NONE, true, 3, "workshop slot 3");
}

// Unlike the golem index, 5 and -1 are both reported, so no silent empty value is among these
// cases. 0x10000 guards against a check on the low 16 bits only, which would take it for pet 0.
TEST_F(CheckedReadings, JoinedPetAnswersNoneOutsideTheFivePetSlots) {
    for (const IndexCase c : {IndexCase{0, 0, false}, IndexCase{4, 4, false}, IndexCase{5, SAVED_GAME_NONE, true},
                              IndexCase{-1, SAVED_GAME_NONE, true}, IndexCase{0x10000, SAVED_GAME_NONE, true}}) {
        game_.joined_pet = c.stored;
        expect(saved_game_joined_pet(game_, 77), c.answer, c.diagnosed, c.stored, "joined_pet");
    }
}

// Each half of the byte must be 0 to 5. 0x06 fails in the low half and 0x60 in the high; 0xF5 has
// a good low half and must still fail, while 0xFF alone is the silent empty value.
TEST_F(CheckedReadings, LandCellsMustLieOnTheSixBySixGrid) {
    for (const IndexCase c : {IndexCase{0x00, 0x00, false}, IndexCase{0x55, 0x55, false},
                              IndexCase{0x23, 0x23, false}, IndexCase{0xFF, SAVED_GAME_NONE, false},
                              IndexCase{0x06, SAVED_GAME_NONE, true}, IndexCase{0x60, SAVED_GAME_NONE, true},
                              IndexCase{0xF5, SAVED_GAME_NONE, true}}) {
        game_.lands[5].cell = static_cast<std::uint8_t>(c.stored);
        expect(saved_game_land_cell(game_.lands[5], 77), c.answer, c.diagnosed, c.stored, "cell");
    }
}

// Counts and levels are cut to their limit instead of answering none, so callers can go on: 41
// blocks become 40, the number of records there are, and level 255 becomes 99. The stored value,
// not the clamped one, is recorded.
TEST_F(CheckedReadings, CountsAndLevelsClampToTheirHighestValue) {
    for (const IndexCase c : {IndexCase{0, 0, false}, IndexCase{40, 40, false}, IndexCase{41, 40, true},
                              IndexCase{255, 40, true}}) {
        game_.logic_block_count = static_cast<std::uint8_t>(c.stored);
        expect(saved_game_logic_block_count(game_, 77), c.answer, c.diagnosed, c.stored, "logic_block_count");
    }
    for (const IndexCase c : {IndexCase{1, 1, false}, IndexCase{99, 99, false}, IndexCase{100, 99, true},
                              IndexCase{255, 99, true}}) {
        // The same reading serves pets and characters, so each case runs on both records.
        game_.pets[1].progress.level = static_cast<std::uint32_t>(c.stored);
        expect(saved_game_level(game_.pets[1].progress, 77), c.answer, c.diagnosed, c.stored, "pet level");
        game_.characters[0].progress.level = static_cast<std::uint32_t>(c.stored);
        expect(saved_game_level(game_.characters[0].progress, 77), c.answer, c.diagnosed, c.stored, "level");
    }
}

}  // namespace

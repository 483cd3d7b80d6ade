// Sprite digits, encoded text and numbers drawn as sprites, name copies, the dialog's item list,
// the inventory records and the scene stored on entry.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_diagnostic.h"
#include "field_text_fixture.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/text/field_sprite_text.h"

// Holds two palettes of 32 bytes, the second starting at byte 32, with 4 bytes left over.
extern std::uint8_t g_field_portrait_palettes[68];

namespace {
// Field UI text table with the minus text at entry 16.
std::vector<std::uint8_t> ui_table(void) {
    // Entries are two-byte little-endian offsets, so entry 16 sits at byte 32 and points to byte
    // 40. The zero fill supplies the high byte of the offset and the terminator after the minus.
    std::vector<std::uint8_t> t(64, 0);
    t[32] = 40;
    t[40] = '-';
    return t;
}
}  // namespace

// Stands in for the field UI text lookup and ignores its argument. It sits outside the unnamed
// namespace so that code in other translation units can link to it, and the static table keeps the
// returned pointer valid between calls.
const void* sov_native_text_field_ui(const void*) {
    static const std::vector<std::uint8_t> table = ui_table();
    return table.data();
}

namespace {

using namespace text_test;

// The sprites linked at an ordering-table entry, head first.
std::vector<const P_TAG*> linked(const OT_TYPE& ot) {
    std::vector<const P_TAG*> out;
    // Primitives are linked at the front, so the walk meets the most recently added one first. It
    // ends at the list's end marker or at a null link.
    for (u_long p = ot.tag; p != RUZE_OT_END && p != 0; p = reinterpret_cast<const P_TAG*>(p)->addr)
        out.push_back(reinterpret_cast<const P_TAG*>(p));
    return out;
}

// The parts of a sprite that the tests compare. The red channel alone serves as shade, which is
// enough to tell a black outline (0) from normal text (0x80).
struct Drawn {
    int x, y, u, v, clut, shade;
    bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> sprites_of(const OT_TYPE& ot) {
    std::vector<Drawn> out;
    for (const P_TAG* p : linked(ot)) {
        // The low two bits of the GPU code select semi-transparency and raw texture, so masking
        // them accepts each variant of the free-size sprite 0x64. Other packets, such as the
        // texture page, are skipped.
        if ((p->code & 0xFC) != 0x64) continue;
        const auto* s = reinterpret_cast<const SPRT*>(p);
        out.push_back({s->x0, s->y0, s->u0, s->v0, s->clut, s->r0});
    }
    return out;
}

// The drawing calls write primitives into packets and link them into the single-entry table ot,
// which sprites_of() then reads back. Tests that draw several times clear the table in between,
// because each drawing starts again at the front of packets and would overwrite primitives that
// are still linked.
class FieldTextUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        field_text_reset_scratch();
        ClearOTagR(&ot, 1);
    }
    std::vector<std::uint8_t> packets = std::vector<std::uint8_t>(4096);
    OT_TYPE ot{};
};

TEST_F(FieldTextUtilsTest, ANumberSitsRightAlignedInItsPlaces) {
    FieldVec2s at{100, 20};
    void* end = field_draw_sprite_number(&ot, packets.data(), 42, 4, &at, 1);
    EXPECT_EQ(at.x, 132);
    // Places are 8 pixels wide, so 42 in four places fills the last two: 4 at 100 + 2 * 8 = 116
    // and 2 at 124. The position moves past all four, to 132. The glyph column is digit * 8, and
    // the 2 comes first because it was linked last.
    EXPECT_EQ(sprites_of(ot), (std::vector<Drawn>{{124, 20, 16, 32, 0x7AC8, 0x80}, {116, 20, 32, 32, 0x7AC8, 0x80}}));
    // The page packet is linked last, so it comes first.
    const auto* page = reinterpret_cast<const DR_TPAGE*>(linked(ot).front());
    EXPECT_EQ(page->code[0], 0xE1000007u);
    // The returned pointer is the next free byte, where a following drawing call can continue.
    EXPECT_EQ(static_cast<std::uint8_t*>(end), packets.data() + 2 * sizeof(SPRT) + sizeof(DR_TPAGE));
}

TEST_F(FieldTextUtilsTest, ZeroIsOneDigitInTheLastPlace) {
    FieldVec2s at{100, 0};
    field_draw_sprite_number(&ot, packets.data(), 0, 3, &at, 2);
    EXPECT_EQ(sprites_of(ot), (std::vector<Drawn>{{116, 0, 0, 32, 0x7AC9, 0x80}}));
    EXPECT_EQ(at.x, 124);
    // A quotient above 9 in the first place reads a glyph of the sheet's second row.
    ClearOTagR(&ot, 1);
    at = {0, 0};
    field_draw_sprite_number(&ot, packets.data(), 1234, 3, &at, 0);
    // The leading place is not capped here: 1234 / 100 = 12, and with ten glyphs to a row that is
    // column 2 of the second row, u = 2 * 8 = 16 and v = 32 + 8 = 40. back() is that place, as it
    // was linked first.
    EXPECT_EQ(sprites_of(ot).back(), (Drawn{0, 0, 16, 40, 0x7B03, 0x80}));
}

TEST_F(FieldTextUtilsTest, AnOutlinedTwoDigitNumberAddsTwoBlackSpritesPerOffset) {
    FieldVec2s at{50, 60};
    field_draw_sprite_number(&ot, packets.data(), 42, 2, &at, 0x80);
    const std::vector<Drawn> all = sprites_of(ot);
    std::vector<Drawn> black;
    for (const Drawn& d : all)
        if (d.shade == 0) black.push_back(d);
    // Bit 0x80 asks for the outline: two digits, at x 50 and 58, each repeated one pixel right,
    // left, down and up, give 2 * 4 = 8.
    ASSERT_EQ(black.size(), 8u);
    int right = 0, left = 0, down = 0, up = 0;
    for (const Drawn& d : black) {
        right += (d.x == 51 || d.x == 59) && d.y == 60;
        left += (d.x == 49 || d.x == 57) && d.y == 60;
        down += d.y == 61;
        up += d.y == 59;
    }
    EXPECT_EQ((std::vector<int>{right, left, down, up}), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(FieldTextUtilsTest, TextIsPlacedByItsAlignment) {
    // "MM" is 18 pixels, a sprite of 20.
    const struct {
        int flags, x;
    } cases[] = {{0, 200}, {1, 180}, {2, 190}};
    for (const auto& c : cases) {
        // Starts each case with an empty list, otherwise the sprite count below would include
        // earlier cases.
        SetUp();
        field_draw_text(packets.data(), &ot, message("MM"), 8, 200, 30, c.flags);
        const std::vector<Drawn> s = sprites_of(ot);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].x, c.x) << "flags " << c.flags;
        EXPECT_EQ(s[0].y, 30);
        EXPECT_EQ(reinterpret_cast<const DR_TPAGE*>(linked(ot).front())->code[0], 0xE100001Fu);
    }
    SetUp();
    const u_long empty = ot.tag;
    // Empty text uses no packet memory and links nothing, not even the page packet.
    EXPECT_EQ(field_draw_text(packets.data(), &ot, message(""), 0, 0, 0, 0), packets.data());
    EXPECT_EQ(ot.tag, empty);
    std::uint8_t* end = field_draw_text(packets.data(), &ot, message("MM"), 0, 0, 0, 0x80);
    // A whole string is one sprite, so its outline costs four more whatever its length: 1 + 4,
    // sharing one page packet.
    EXPECT_EQ(sprites_of(ot).size(), 5u);
    EXPECT_EQ(end, packets.data() + 5 * sizeof(SPRT) + sizeof(DR_TPAGE));
}

TEST_F(FieldTextUtilsTest, NumbersAreFormattedIntoTheTextEncoding) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {-5, "-5"}, {99999999, "99999999"}, {1200, "1200"}};
    for (const auto& c : cases) {
        std::uint8_t out[64];
        // The non-zero fill makes a missing terminator show up in the string comparison.
        std::memset(out, 0xAA, sizeof out);
        field_format_number(out, c.value);
        EXPECT_STREQ(reinterpret_cast<const char*>(out), c.text);
    }
    FieldVec2s at{10, 10};
    field_draw_number(&ot, packets.data(), 7, 0, &at, 0);
    EXPECT_EQ(sprites_of(ot).size(), 1u);
}

TEST_F(FieldTextUtilsTest, NamesCountTheByteThatATwoByteCodeTakesEvenWhenItIsZero) {
    // 0x19 takes the next byte as its second half, so the first zero belongs to the pair and the
    // second ends the name. A plain strlen would return 2, and an append there would overwrite
    // half of the pair.
    const std::uint8_t pair_with_zero[] = {0x41, 0x19, 0x00, 0x00};
    EXPECT_EQ(field_name_byte_length(pair_with_zero), 3);
    std::uint8_t out[16];
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(field_copy_name(out, pair_with_zero), 3);
    EXPECT_EQ(std::memcmp(out, pair_with_zero, 4), 0);
    EXPECT_EQ(field_append_name(out, message("BC")), 5);
    const std::uint8_t appended[] = {0x41, 0x19, 0x00, 'B', 'C', 0};
    EXPECT_EQ(std::memcmp(out, appended, sizeof appended), 0);
}

TEST_F(FieldTextUtilsTest, SizedCopiesCutOnAWholeCharacterAndStayTerminated) {
    const struct {
        const char* source;
        int room;
        int copied;
    } cases[] = {{"ABCD", 3, 2}, {"A\x19" "BC", 3, 1}, {"A\x19" "BC", 4, 3}, {"", 1, 0}};
    for (const auto& c : cases) {
        std::uint8_t out[8];
        std::memset(out, 0xAA, sizeof out);
        EXPECT_EQ(field_copy_name_sized(out, c.room, message(c.source)), c.copied) << c.source;
        EXPECT_EQ(out[c.copied], 0);
        // The first byte past the room must still hold the fill.
        EXPECT_EQ(out[c.room], 0xAA);
    }
    std::uint8_t name[6] = {'A', 'B', 0};
    // The result is the total length: AB plus the two bytes that fit before the terminator in a
    // room of 5.
    EXPECT_EQ(field_append_name_sized(name, 5, message("CDEF")), 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(name), "ABCD");
    EXPECT_EQ(name[5], 0);
    std::uint8_t full[4] = {'A', 'B', 'C', 'D'};  // no terminator inside its room
    // When no end is found inside the room, the last byte gives way to a terminator and nothing is
    // appended.
    EXPECT_EQ(field_append_name_sized(full, 4, message("E")), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(full), "ABC");
}

TEST_F(FieldTextUtilsTest, TheDialogListMergesEqualTextsAndKeepsTen) {
    const std::uint8_t* a = message("A");
    const std::uint8_t* b = message("B");
    g_field_dialog_item_count = 0;
    field_append_dialog_item(a, 2);
    field_append_dialog_item(b, 1);
    field_append_dialog_item(a, 3);
    field_append_dialog_item(a, 0);
    // The later A is added to the first one, 2 + 3 = 5, and the list closes up so that B keeps
    // second place and the zero entry becomes third.
    field_merge_dialog_items();
    ASSERT_EQ(g_field_dialog_item_count, 3);
    EXPECT_EQ(g_field_dialog_item_texts[0], a);
    EXPECT_EQ(g_field_dialog_item_quantities[0], 5);
    EXPECT_EQ(g_field_dialog_item_texts[1], b);
    EXPECT_EQ(g_field_dialog_item_quantities[2], 0);  // a zero quantity is never merged
    g_field_dialog_item_count = 0;
    field_append_dialog_item(a, 0);
    field_append_dialog_item(a, 4);
    field_merge_dialog_items();
    EXPECT_EQ(g_field_dialog_item_count, 2);  // nor merged into
    for (int i = 0; i < 12; ++i) field_append_dialog_item(b, 1);
    // Two entries are present already, so eight of the twelve appends fit and the rest are
    // dropped.
    EXPECT_EQ(g_field_dialog_item_count, 10);
    g_field_dialog_item_count = 0;
}

TEST_F(FieldTextUtilsTest, CompactingMovesUsedRecordsForwardInOrder) {
    field_bind_saved_game_context();
    FieldItemRecord* items = g_saved_game_ctx->items;
    // An empty name is what marks a record as free; the other fields play no part in that.
    for (int i = 0; i < SAVED_GAME_ITEMS; ++i) items[i].name[0] = 0;
    items[0].name[0] = 'X';
    items[2].name[0] = 'Y';
    items[2].value = 77;
    EXPECT_EQ(field_find_free_inventory_record(), &items[1]);
    field_compact_inventory();
    EXPECT_EQ(items[0].name[0], 'X');
    EXPECT_EQ(items[1].name[0], 'Y');
    // The whole record moves, not just its name.
    EXPECT_EQ(items[1].value, 77);
    EXPECT_EQ(items[2].name[0], 0);
    for (int i = 0; i < SAVED_GAME_ITEMS; ++i) items[i].name[0] = 'Z';
    EXPECT_EQ(field_find_free_inventory_record(), nullptr);
}

TEST_F(FieldTextUtilsTest, EntrySettingsKeepTheBitsTheyDoNotOwn) {
    field_bind_saved_game_context();
    SavedGameLayout* game = g_saved_game_ctx;
    game->spawn.party_icon_0 = 0x55;
    game->location.party_icon_2 = 0x2A;
    g_current_land = 0x1234;
    // The land and the tag are taken from these globals, not from the arguments.
    g_save_compatibility_tag = 0x1FF;
    // The spawn id keeps its low 25 bits, so 0x3FFFFFF becomes 0x1FFFFFF, and the tag keeps 8, so
    // 0x1FF becomes 0xFF. The party icons set above must come through the store unchanged.
    field_store_entry_settings(300, 7, 9, 0x3FFFFFF, -2, 5);
    EXPECT_EQ((std::vector<int>{game->scene_id, game->object_id, game->music_id, static_cast<int>(game->spawn.id),
                                game->sound_bank_id, game->secondary_music_id,
                                static_cast<int>(game->location.current_land), game->compatibility_tag}),
              (std::vector<int>{300, 7, 9, 0x1FFFFFF, -2, 5, 0x1234, 0xFF}));
    EXPECT_EQ(game->spawn.party_icon_0, 0x55u);
    EXPECT_EQ(game->location.party_icon_2, 0x2Au);
}

TEST_F(FieldTextUtilsTest, APortraitPaletteOutsideTheTwoIsRefused) {
    // Each source byte equals its index, so dest[0] == 32 proves that palette 1 was read from
    // offset 32.
    for (int i = 0; i < 68; ++i) g_field_portrait_palettes[i] = static_cast<std::uint8_t>(i);
    std::uint8_t dest[40];
    std::memset(dest, 0xEE, sizeof dest);
    field_copy_portrait_palette(dest, 1);
    EXPECT_EQ(dest[0], 32);
    EXPECT_EQ(dest[31], 63);
    EXPECT_EQ(dest[32], 0xEE);
    field_copy_portrait_palette(dest, 2);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
    // The refused call must leave the earlier copy in place.
    EXPECT_EQ(dest[0], 32);
}

}  // namespace

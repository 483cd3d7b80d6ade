// The secondary overlay images' tables: the card kit's separate storage per image, directory entries,
// run-time state, slot eviction and the record layouts of the small screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/card_menu_element.h"
#include "main/render_buffers.h"
#include "core/unit.h"
#include "core/unit_runtime.h"
#include "libapi.h"
#include "main/game_state.h"
#include "overlays/menu/menu_records.h"
#include "overlays/shop/shop_records.h"
#include "overlays/title/title_records.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_field;
extern const SovUnit sov_unit_title;
extern const SovUnit sov_unit_menu;
extern const SovUnit sov_unit_shop;
extern const SovUnit sov_unit_gover;
extern const SovUnit sov_unit_carda;
extern const SovUnit sov_unit_cload;
extern const SovUnit sov_unit_niki;
extern const SovUnit sov_unit_addhero;

namespace {

// Returns the native storage behind a named global. The cast is unchecked, so T has to match the
// type the global is declared with in that unit.
template <class T>
T* host(const SovUnit& unit, const char* name) {
    return static_cast<T*>(test_unit_row(unit, name).host);
}

// Each test starts with only the resident unit loaded and puts overlays on top of it. TearDown
// empties the slots before resident_ is destroyed, because the runtime was given that member's
// buffer as its window.
class ScreenImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_unit_reset();
        sov_unit_load(&sov_unit_slus, resident_.bytes.data(), resident_.bytes.data());
    }
    void TearDown() override { sov_unit_reset(); }

    // Loads through the checked entry point, which reports a failure by its result, so a test can
    // inspect it. Anything printed goes to err_, which holds the output of the latest call only.
    int load(TestUnitImage& image) {
        ::testing::internal::CaptureStderr();
        const int result = sov_unit_load_checked(image.unit, image.bytes.data(), image.bytes.data());
        err_ = ::testing::internal::GetCapturedStderr();
        return result;
    }

    TestUnitImage resident_ = TestUnitImage(sov_unit_slus);
    std::string err_;
};

// The two images occupy the same console range, yet each has its own native g_card_slot. Different
// values, 1 and 0, show whether the second load wrote into the first image's storage.
TEST_F(ScreenImageTest, CardImagesKeepTheirOwnKitStorage) {
    TestUnitImage carda(sov_unit_carda);
    carda.put32("g_card_slot", 0, 1);
    TestUnitImage niki(sov_unit_niki);
    niki.put32("g_card_slot", 0, 0);
    ASSERT_EQ(load(carda), 0) << err_;
    ASSERT_EQ(load(niki), 0) << err_;
    EXPECT_EQ(sov_unit_is_loaded("carda"), 0);  // both load at 0x80140000
    // Eviction frees the slot but leaves the native globals as they were decoded, so the 1 is
    // still readable.
    EXPECT_EQ(*host<std::uint32_t>(sov_unit_carda, "g_card_slot"), 1u);
    EXPECT_EQ(*host<std::uint32_t>(sov_unit_niki, "g_card_slot"), 0u);
    EXPECT_NE(test_unit_row(sov_unit_carda, "g_card_slot").host, test_unit_row(sov_unit_niki, "g_card_slot").host);
}

// Runs the same checks on four images that each carry the kit, placing values at console offsets
// and reading them back through native structs whose pointers are eight bytes wide.
TEST_F(ScreenImageTest, CardKitRecords) {
    for (const SovUnit* unit : {&sov_unit_carda, &sov_unit_cload, &sov_unit_niki, &sov_unit_addhero}) {
        TestUnitImage im(*unit);
        // An entry is 40 bytes and a row holds 20 of them, so this is byte 840 and flat element
        // 21.
        const std::uint32_t entry = 800 + 40;  // row 1, column 1
        // Copies twelve characters without a terminator; the string comparison below needs the
        // next image byte to be 0.
        std::memcpy(im.at("g_card_entries", entry), "BASLUS-04729", 12);
        im.put32("g_card_entries", entry + 20, 0x51);
        im.put32("g_card_entries", entry + 24, 8192);
        im.put32("g_card_entries", entry + 28, im.address("g_card_entries", 800));
        im.put32("g_card_entries", entry + 36, 0x04030201u);
        // A code slot accepts only functions of its own pointer type, so the address is looked up
        // by kind in the unit being tested rather than fixed.
        const SovUnitFunction& draw = test_unit_function_of_kind<CardMenuElementDrawFunc>(*unit);
        // Pool elements take 12 console bytes with the function pointer at 8. Element 7 is the
        // last of 8 (96 / 12), so a wrong stride shows most clearly here.
        im.put32("g_card_menu_element_pool", 7 * 12 + 8, draw.address);
        im.put32("g_card_menu_element_pool", 7 * 12, 0x12345678u);
        im.put32("g_card_menu_file_handle", 0, static_cast<std::uint32_t>(-1));
        im.put32("g_card_step", 0, im.address("g_card_steps_idle"));
        DIRENTRY* entries = host<DIRENTRY>(*unit, "g_card_entries");
        // The fill has to come before the load: whatever the decoder doesn't write keeps 0xAB,
        // which is how the padding check below can tell.
        std::memset(entries, 0xAB, sizeof(DIRENTRY) * 40);
        ASSERT_EQ(load(im), 0) << unit->name << ": " << err_;

        const DIRENTRY& e = entries[21];
        EXPECT_STREQ(e.name, "BASLUS-04729") << unit->name;
        EXPECT_EQ(e.attr, 0x51);
        EXPECT_EQ(e.size, 8192);
        EXPECT_EQ(e.next, &entries[20]);  // row 1, column 0: console offset 800, native 960
        EXPECT_EQ(reinterpret_cast<std::uint8_t*>(e.next) - reinterpret_cast<std::uint8_t*>(entries), 960);
        // The word is little-endian, so the top byte of 0x04030201 lands in the last element.
        EXPECT_EQ(e.system[3], 4);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&e);
        // On the console `next` itself sits at byte 28; natively it needs eight-byte alignment and
        // moves to 32, leaving these four bytes unused.
        for (int b = 28; b < 32; ++b) EXPECT_EQ(bytes[b], 0xAB) << "padding before next";
        const CardMenuElement& window = host<CardMenuElement>(*unit, "g_card_menu_element_pool")[7];
        EXPECT_EQ(window.attr, 0x12345678u);
        EXPECT_EQ(reinterpret_cast<SovUnitCode>(window.draw), draw.code);
        EXPECT_EQ(*host<std::int32_t>(*unit, "g_card_menu_file_handle"), -1);
        EXPECT_EQ(*host<std::uint8_t*>(*unit, "g_card_step"), host<std::uint8_t>(*unit, "g_card_steps_idle"));

        const SovUnitGlobal& row = test_unit_row(*unit, "g_card_entries");
        EXPECT_EQ(row.size, 1600u);
        EXPECT_EQ(row.host_size, 1920u);
        // Strides describe the outer dimension, a whole row: 2 * 800 = 1600 console bytes and 2 *
        // 960 = 1920 native ones.
        EXPECT_EQ(row.ps1_stride, 800u);
        EXPECT_EQ(row.host_stride, 960u);
    }
}

// The same global name can have a different size in each image, for example 484 bytes in one and
// 488 in another, so a size must be looked up through the unit and not by name alone.
TEST_F(ScreenImageTest, SizesThatDifferBetweenTheCardImages) {
    struct Size {
        const SovUnit* unit;
        const char* name;
        std::uint32_t size;
    };
    const Size sizes[] = {
        {&sov_unit_cload, "g_card_menu_location_names", 484}, {&sov_unit_niki, "g_card_menu_location_names", 488},
        {&sov_unit_cload, "g_card_steps_initial_scan", 12},   {&sov_unit_carda, "g_card_steps_initial_scan", 8},
        {&sov_unit_cload, "g_glyph_single_byte_chart", 412},  {&sov_unit_addhero, "g_glyph_single_byte_chart", 824},
        {&sov_unit_addhero, "g_glyph_hex_digits", 40},        {&sov_unit_niki, "g_glyph_hex_digits", 36},
    };
    for (const Size& s : sizes) {
        EXPECT_EQ(test_unit_row(*s.unit, s.name).size, s.size) << s.unit->name << " " << s.name;
        EXPECT_EQ(test_unit_row(*s.unit, s.name).plain, 1);
    }
}

// Run-time state has no content in the file: a load clears its native storage, and a nonzero byte
// for it in the image makes the load fail.
TEST_F(ScreenImageTest, ContinueScreenRunTimeState) {
    const SovUnitGlobal& render = test_unit_row(sov_unit_cload, "g_cload_render_buffers");
    EXPECT_EQ(render.size, 63880u);
    // The buffer is two halves on both sides: 2 * 31940 = 63880 console bytes, 2 * 81384 = 162768
    // native ones.
    EXPECT_EQ(render.host_size, 2 * sizeof(FieldRenderHalf));
    EXPECT_EQ(render.host_size, 162768u);
    EXPECT_EQ(render.ps1_stride, 31940u);
    EXPECT_EQ(render.host_stride, 81384u);
    const SovUnitGlobal& prims = test_unit_row(sov_unit_cload, "g_cload_primitive_buffers");
    EXPECT_EQ(prims.size, 32768u);
    // Three times the console size, although the row is marked plain; equal sizes can't be assumed
    // from that mark.
    EXPECT_EQ(prims.host_size, 98304u);
    EXPECT_EQ(prims.plain, 1);

    // Dirties the storage first, so zeros found afterwards must come from the load.
    std::memset(render.host, 0x33, render.host_size);
    std::memset(prims.host, 0x33, prims.host_size);
    TestUnitImage im(sov_unit_cload);
    ASSERT_EQ(load(im), 0) << err_;
    // ASSERT stops at the first wrong byte; EXPECT could print a failure for each of the 162768.
    for (std::size_t i = 0; i < render.host_size; ++i) ASSERT_EQ(static_cast<std::uint8_t*>(render.host)[i], 0) << i;
    for (std::size_t i = 0; i < prims.host_size; ++i) ASSERT_EQ(static_cast<std::uint8_t*>(prims.host)[i], 0) << i;

    // Byte 31945 is byte 5 of the second half, so the scan has to go beyond the first one.
    im.put8("g_cload_render_buffers", 31945, 0x01);
    EXPECT_EQ(load(im), -1);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that tolerates further output.
    EXPECT_EQ(err_.rfind("unit decode: g_cload_render_buffers is listed as run-time state, but its byte 31945 in the "
                         "file is 0x01\n",
                         0),
              0u)
        << err_;
    // The earlier load of this unit succeeded, but the failed reload leaves it unloaded.
    EXPECT_EQ(sov_unit_is_loaded("cload"), 0);
}

// One running sequence, in which each load depends on the slots the previous ones left. The field
// has to come first because menu and shop data point into it, and the title comes last because it
// evicts the field.
TEST_F(ScreenImageTest, MenuShopAndTitleRecords) {
    TestUnitImage field(sov_unit_field);
    ASSERT_EQ(load(field), 0) << err_;

    TestUnitImage menu(sov_unit_menu);
    menu.put32("g_card_dir_entries", 40 * 2 + 20, 0x00000051u);
    menu.put32("g_card_dir_entries", 40 * 2 + 28, 0);
    const SovUnitFunction& content = test_unit_function_of_kind<MenuContentCallback>(sov_unit_menu);
    // Slot 3 of 4, at 36 console bytes each; the callback is at 28 within the slot, so byte 136.
    menu.put32("g_menu_slots", 3 * 36 + 28, content.address);
    menu.put16("g_menu_slots", 3 * 36 + 22, 0x7777);
    menu.put32("g_menu_content_table", 43 * 4, menu.address("g_menu_nodes"));
    // A pointer into another unit's global. It resolves only because the field is already loaded.
    menu.put32("g_item_slot_data", 4, field.address("g_field_shared_items"));
    DIRENTRY* entries = host<DIRENTRY>(sov_unit_menu, "g_card_dir_entries");
    // Plants a stale link so that the null checked below must have been written by the load. The
    // fill after it covers bytes 28 to 31 only and doesn't touch `next`, which starts at 32.
    entries[2].next = &entries[0];
    std::memset(reinterpret_cast<std::uint8_t*>(&entries[2]) + 28, 0xCD, 4);
    ASSERT_EQ(load(menu), 0) << err_;
    EXPECT_EQ(entries[2].attr, 0x51);
    EXPECT_EQ(entries[2].next, nullptr);
    for (int b = 28; b < 32; ++b) EXPECT_EQ(reinterpret_cast<std::uint8_t*>(&entries[2])[b], 0xCD);
    const MenuSlot& slot = host<MenuSlot>(sov_unit_menu, "g_menu_slots")[3];
    EXPECT_EQ(reinterpret_cast<SovUnitCode>(slot.content_cb), content.code);
    EXPECT_EQ(slot.tick_cb, nullptr);
    EXPECT_EQ(slot.lerp_target_b, 0x7777);
    EXPECT_EQ(host<void*>(sov_unit_menu, "g_menu_content_table")[43], host<void>(sov_unit_menu, "g_menu_nodes"));
    EXPECT_EQ(host<void*>(sov_unit_menu, "g_item_slot_data")[1], host<void>(sov_unit_field, "g_field_shared_items"));

    // The shop replaces the menu at 0x80140000; the field stays, and the shop's pointers reach it.
    TestUnitImage shop(sov_unit_shop);
    // Points four bytes into the field's buffer, so the offset has to survive translation as well
    // as the base.
    shop.put32("g_shop_item_records", 0, field.address("g_field_resource_buffer", 4));
    const SovUnitFunction& shop_draw = test_unit_function_of_kind<ShopWindowDrawFn>(sov_unit_shop);
    // Window 1 starts at console byte 12 and its function pointer is at 8 within it; natively the
    // same window starts at byte 16.
    shop.put32("g_shop_windows", 12 + 8, shop_draw.address);
    shop.put32("g_shop_windows", 12, 0xCAFEF00Du);
    ASSERT_EQ(load(shop), 0) << err_;
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);
    EXPECT_EQ(sov_unit_is_loaded("menu"), 0);
    EXPECT_EQ(*host<std::uint8_t*>(sov_unit_shop, "g_shop_item_records"),
              host<std::uint8_t>(sov_unit_field, "g_field_resource_buffer") + 4);
    const ShopWindow& window = host<ShopWindow>(sov_unit_shop, "g_shop_windows")[1];
    EXPECT_EQ(window.frame, 0xCAFEF00Du);
    EXPECT_EQ(reinterpret_cast<SovUnitCode>(window.draw), shop_draw.code);

    // Game over has no globals: it only takes the slot at 0x80140000.
    EXPECT_EQ(sov_unit_gover.global_count, 0u);
    TestUnitImage gover(sov_unit_gover);
    ASSERT_EQ(load(gover), 0) << err_;
    EXPECT_EQ(sov_unit_is_loaded("shop"), 0);
    EXPECT_EQ(sov_unit_is_loaded("gover"), 1);
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);

    // The title screen loads where the field does.
    TestUnitImage title(sov_unit_title);
    // Record 10 is the last of 11 (176 / 16). Its source pointer is at 8 and widens to eight
    // bytes, which moves the control word from console offset 12 to native offset 16.
    title.put32("g_save_layout_tex_table", 10 * 16 + 8, title.address("g_title_menu_tim_table"));
    title.put32("g_save_layout_tex_table", 10 * 16 + 12, 0x00A01402u);
    ASSERT_EQ(load(title), 0) << err_;
    EXPECT_EQ(sov_unit_is_loaded("field"), 0);
    const SaveLayoutTex& tex = host<SaveLayoutTex>(sov_unit_title, "g_save_layout_tex_table")[10];
    EXPECT_EQ(tex.src, host<std::uint8_t>(sov_unit_title, "g_title_menu_tim_table"));
    EXPECT_EQ(tex.control, 0x00A01402u);
}

// Pins the layout figures the decoders work with. A pointer grows from four bytes to eight, and
// alignment can add padding, so native strides exceed console ones.
TEST_F(ScreenImageTest, RecordStridesOfTheScreens) {
    struct Row {
        const SovUnit* unit;
        const char* name;
        std::uint32_t size;
        std::size_t host_size;
        std::uint32_t ps1_stride;
        std::uint32_t host_stride;
    };
    // Size divided by stride gives the same element count on both sides: 176 / 16 and 264 / 24 are
    // both 11. The last two rows are single values, so both strides are 0.
    const Row rows[] = {
        {&sov_unit_title, "g_save_layout_tex_table", 176, 264, 16, 24},
        {&sov_unit_menu, "g_menu_slots", 144, 192, 36, 48},
        {&sov_unit_menu, "g_card_dir_entries", 600, 720, 40, 48},
        {&sov_unit_menu, "g_menu_content_table", 176, 352, 4, 8},
        {&sov_unit_menu, "g_item_slot_data", 16, 32, 4, 8},
        {&sov_unit_shop, "g_shop_windows", 96, 128, 12, 16},
        {&sov_unit_carda, "g_card_menu_element_pool", 96, 128, 12, 16},
        {&sov_unit_carda, "g_card_menu_file_handle", 4, 4, 0, 0},
        {&sov_unit_addhero, "g_glyph_raster_cursor", 4, 8, 0, 0},
    };
    for (const Row& r : rows) {
        const SovUnitGlobal& g = test_unit_row(*r.unit, r.name);
        EXPECT_EQ(g.size, r.size) << r.name;
        EXPECT_EQ(g.host_size, r.host_size) << r.name;
        // Holds even for the file handle, whose sizes are equal: matching sizes alone don't make a
        // global plain.
        EXPECT_EQ(g.plain, 0) << r.name;
        EXPECT_EQ(g.ps1_stride, r.ps1_stride) << r.name;
        EXPECT_EQ(g.host_stride, r.host_stride) << r.name;
    }
}

}  // namespace

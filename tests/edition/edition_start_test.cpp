// What the disc edition changes at start: the confirm button, the pad rule and the fixed places in
// console memory, which follow the edition's image tables.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/pad_repeat.h"
#include "core/game_lifecycle.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "main/game_state.h"

namespace {

TEST(EditionStart, CircleConfirmsOnlyForTheJapaneseDisc) { EXPECT_EQ(sov_native_game_circle_confirms(), SOV_JP); }

TEST(EditionStart, FaceButtonExchange) {
    struct Case {
        std::uint32_t word;
        std::uint32_t exchanged;
    };
    const Case cases[] = {
        {0x0020, 0x0040}, {0x0040, 0x0020}, {0x0010, 0x0080}, {0x0080, 0x0010},
        {0x0060, 0x0060}, {0x0090, 0x0090}, {0x0030, 0x00C0}, {0xFF0F, 0xFF0F},
        {0xFFFF, 0xFFFF}, {0x1821, 0x1841}, {0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pad_exchange_face_buttons(c.word), c.exchanged) << std::hex << c.word;
        EXPECT_EQ(pad_exchange_face_buttons(c.exchanged), c.word) << std::hex << c.word;
        EXPECT_EQ(pad_exchange_face_byte(static_cast<std::uint8_t>(c.word)), static_cast<std::uint8_t>(c.exchanged));
        // Game logic takes the word as read for the Japanese disc and exchanged otherwise.
        EXPECT_EQ(pad_game_buttons(c.word), SOV_JP ? c.word : c.exchanged) << std::hex << c.word;
        EXPECT_EQ(pad_game_byte(static_cast<std::uint8_t>(c.word)),
                  static_cast<std::uint8_t>(SOV_JP ? c.word : c.exchanged));
    }
}

std::size_t ram_offset(const void* p) { return static_cast<const std::uint8_t*>(p) - sov_native_ram; }

// The places are those of the edition's disc (offsets into the four-times-wide RAM image) and lie
// where its images put them: the lower overlay area, the field and world-map image ends and the
// title image's end rounded up to 16 bytes.
TEST(EditionStart, FixedPlacesFollowTheImages) {
    struct Place {
        const char* what;
        const void* at;
        std::size_t us, jp;
    };
    const Place places[] = {
        {"field render buffers", get_field_render_buffers(), 0x48FF60, 0x482980},
        {"overlay load base", get_overlay_load_base(), 0x13F1C0, 0x13F760},
        {"title menu buffers", get_title_menu_buffers(), 0x409B40, 0x409E40},
        {"world-map end", get_world_map_overlay_end(), 0x6CCB60, 0x6CCE80},
    };
    for (const Place& p : places) EXPECT_EQ(ram_offset(p.at), SOV_JP ? p.jp : p.us) << p.what;

    const auto end = [](const char* name) {
        const SovUnit* u = sov_unit_find(name);
        return u->vram + u->image_size;
    };
    for (const char* lower : {"field", "wmap", "title", "wsel"})
        EXPECT_EQ(get_overlay_load_base(), sov_native_fixed_address(sov_unit_find(lower)->vram)) << lower;
    EXPECT_EQ(static_cast<const void*>(get_field_render_buffers()), sov_native_fixed_address(end("field")));
    EXPECT_EQ(get_title_menu_buffers(), sov_native_fixed_address((end("title") + 15) & ~15u));
    EXPECT_EQ(get_world_map_overlay_end(), sov_native_fixed_address(end("wmap")));
}

}  // namespace

// Runs the GNAME image, edited by the input (fuzz_images.h), as the field opens its name entry:
// the image streamed at the secondary overlay area through the game's stream, its id checked as
// the field checks it, then the screen's set-up for a name source and its frames (drawing and
// input: buttons, tabs, the grid, the kanji categories, typing and deleting) with a scripted pad
// for a few dozen frames. The first input byte picks the name source and the history name; the
// edits follow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "demodisc/demo_gname.h"
#include "main/main_globals.h"
#include "main/saved_game_fields.h"
#include "newgame_support.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/overlay_loading.h"
#include "support/fuzz_program.h"
#include "title_test_support.h"

extern std::uint32_t g_pad_input;

namespace {

constexpr int k_frames = 60;
constexpr std::uint32_t L1 = 0x04, R1 = 0x08, CROSS = 0x20, CIRCLE = 0x40;
constexpr std::uint32_t UP = 0x1000, RIGHT = 0x2000, DOWN = 0x4000, LEFT = 0x8000;

GnameRenderContext* s_buffers = new GnameRenderContext[2];
std::uint8_t s_name[24 + 8];
std::uint8_t s_mode = 0;

int run_name_entry(void) {
    sov_overlay_require(5, "GNAME");
    std::memset(g_initial_name, 0, sizeof g_initial_name);
    std::memcpy(g_initial_name, "Hero", 5);
    std::memcpy(g_custom_name_buf, "Custom", 7);
    std::memset(s_name, 0, sizeof s_name);
    g_render_buf_base = s_buffers;
    g_active_name = s_name;
    g_name_source_mode = s_mode % 6;
    g_history_name_idx = s_mode >> 3;
    g_allow_empty_cancel = 1;
    g_overlay_result = 0;
    gname_init();
    g_startup_delay = 0;
    // Around the buttons and tabs, into the grid, type, scroll, change panels and categories.
    static const std::uint32_t k_pad[] = {RIGHT, CROSS, RIGHT, RIGHT, CROSS, DOWN, DOWN,  CROSS,  R1,   CROSS,
                                          DOWN,  DOWN,  DOWN,  DOWN,  DOWN,  DOWN, CROSS, L1,     LEFT, UP,
                                          CROSS, RIGHT, R1,    R1,    CROSS, DOWN, CROSS, CIRCLE, UP,   CROSS};
    for (int frame = 0; frame < k_frames && g_overlay_result == 0; ++frame) {
        GnameRenderContext& r = s_buffers[frame & 1];
        r.prim_cursor = reinterpret_cast<std::uint8_t*>(r.packets);
        ClearOTagR(r.ot, gname_ordering_table_entries);
        g_pad_input = k_pad[frame % 30];
        gname_tick(&r);
    }
    g_pad_input = 0;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoredImage seed(demo_disc::demo_gname_image());
    static fuzz::ProgramDisc disc(5, "BIN/GNAME.BIN");
    fuzz::Input in(data, size);
    s_mode = in.byte();
    const std::vector<std::uint8_t> file = seed.edited(in.rest(), in.left());
    title_test::world() = title_test::World{};
    newgame_test::field() = newgame_test::Field{};
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    fuzz::quietly([&] { disc.run(file, fuzz::secondary_overlay_address, run_name_entry); });
    return 0;
}

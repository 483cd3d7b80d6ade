// Runs the ZUKAN image, edited by the input (fuzz_images.h), as the field opens the encyclopedia:
// the image streamed at the secondary overlay area through the game's stream, then the screen's
// set-up for a category and its frames (list, pages, transitions) with a scripted pad for a few
// dozen frames; entry pages are fixture pages served by the harness's disc queue. The first input
// byte picks the category; the edits follow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/script_shared_globals.h"
#include "demodisc/demo_zukan.h"
#include "menu/menu_harness.h"
#include "overlays/zukan/zukan_globals.h"
#include "support/fuzz_program.h"
#include "zukan/zukan_fixture.h"

namespace {

constexpr int k_frames = 48;

struct Screen {
    RenderContext buffers[2];
    std::uint8_t memory[2 * zukan_resource_bytes + 16];
};
Screen* s_screen = new Screen;
std::int32_t s_category = 0;

int run_encyclopedia(void) {
    g_zukan_render_buffers = s_screen->buffers;
    g_zukan_exit_requested = 0;
    g_zukan_resource_buffer = zukan_initialize_state(s_screen->memory, s_category);
    // Settle, down the list, open an entry, next and previous pages, back, and out.
    static const std::uint32_t k_pad[] = {0, 0, 0,      0, 0, 0, 0x4000, 0x4000, 0x0020, 0, 0,      0, 0, 0, 0, 0,
                                          0, 0, 0x2000, 0, 0, 0, 0,      0,      0,      0, 0x8000, 0, 0, 0, 0, 0x0040};
    for (int frame = 0; frame < k_frames && g_zukan_exit_requested == 0; ++frame) {
        RenderContext& r = s_screen->buffers[frame & 1];
        r.frame_parity = static_cast<std::uint32_t>(frame & 1);
        ClearOTagR(r.ot, render_context_ordering_table_entries);
        r.prim_cursor = reinterpret_cast<std::uint8_t*>(r.packets);
        r.clear_rect = RECT{0, 8, 320, 224};
        g_pad_input = k_pad[frame % 32];
        zukan_update_frame(&r);
    }
    g_pad_input = 0;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoredImage seed(demo_disc::demo_zukan_image());
    static fuzz::ProgramDisc disc(8, "BIN/ZUKAN.BIN");
    fuzz::Input in(data, size);
    s_category = in.byte() % 12;
    const std::vector<std::uint8_t> file = seed.edited(in.rest(), in.left());
    menu_test::fuzz_world();
    menu_test::reset_saved_game();
    for (int v = 1; v <= 12; ++v)
        menu_test::world().files[zukan_entry_resource_base + v] = zukan_test::entry_page(2, v > 1 ? v - 1 : 0, v + 1);
    fuzz::quietly([&] { disc.run(file, fuzz::secondary_overlay_address, run_encyclopedia); });
    menu_test::end_fuzz_world();
    return 0;
}

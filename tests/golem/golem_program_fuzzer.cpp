// Runs the GOLEM image, edited by the input (fuzz_images.h), as the field opens the workshop: the
// image streamed at the secondary overlay area through the game's stream, its id checked as the
// workshop's entry checks it, then the workshop's frames (drawing and input) with a scripted pad
// for a few dozen frames, on three blocks and the fixture's fake block rules. The first input
// byte picks the grid side and the block shapes; the edits follow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/script_shared_globals.h"
#include "demodisc/demo_golem.h"
#include "golem/golem_fixture.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/overlay_loading.h"
#include "support/fuzz_program.h"

namespace {

constexpr int k_frames = 40;

GolemRenderContext s_buffers[2];
std::uint8_t s_mode = 0;

void put_shapes(void) {
    golem_test::Rules& rules = golem_test::rules();
    rules = golem_test::Rules{};
    rules.side = 4 + s_mode % 3;
    rules.blocks = 3;
    for (int s = 0; s < golem_shape_count; ++s) {
        GolemShape& shape = rules.shapes[s];
        shape.count = 1 + (s + (s_mode >> 2)) % 3;
        for (int r = 0; r < 4; ++r)
            for (int p = 0; p < shape.count; ++p) {
                shape.rotations[r].parts[p].x = static_cast<std::int8_t>(p * (r & 1));
                shape.rotations[r].parts[p].y = static_cast<std::int8_t>(p * (1 - (r & 1)));
                shape.rotations[r].parts[p].glyph_id = static_cast<std::int16_t>(5 * s + p);
            }
    }
    for (int i = 0; i < 3; ++i) {
        LogicBlock& b = g_saved_game_ctx->logic_blocks[i];
        b = LogicBlock{};
        b.shape = static_cast<std::uint32_t>(i);
        b.id = static_cast<std::uint32_t>(i + 1);
        b.logic_type = 3;
        b.level = static_cast<std::uint32_t>(i);
    }
}

int run_workshop(void) {
    sov_overlay_require(9, "GOLEM");
    g_golem_render_buffers = s_buffers;
    golem_initialize_state(reinterpret_cast<std::uint8_t*>(s_buffers + 2), 0);
    // Into the list, pick a block, turn it, move it, place it, scroll and back.
    static const std::uint32_t k_pad[] = {0,      0,      0,      0,      0,      0,      0x4000, 0x0020,
                                          0x0008, 0x2000, 0x4000, 0x0020, 0x1000, 0x4000, 0x4000, 0x0040};
    for (int frame = 0; frame < k_frames && g_golem_exit_requested == 0; ++frame) {
        GolemRenderContext& r = s_buffers[frame & 1];
        r.frame_parity = static_cast<std::uint32_t>(frame & 1);
        ClearOTagR(r.ot, render_context_ordering_table_entries);
        r.prim_cursor = reinterpret_cast<std::uint8_t*>(r.packets);
        g_pad_input = k_pad[frame % 16];
        golem_update_frame(&r);
    }
    g_pad_input = 0;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoredImage seed(demo_disc::demo_golem_image());
    static fuzz::ProgramDisc disc(9, "BIN/GOLEM.BIN");
    fuzz::Input in(data, size);
    s_mode = in.byte();
    const std::vector<std::uint8_t> file = seed.edited(in.rest(), in.left());
    menu_test::fuzz_world();
    menu_test::reset_saved_game();
    put_shapes();
    g_golem_exit_requested = 0;
    fuzz::quietly([&] { disc.run(file, fuzz::secondary_overlay_address, run_workshop); });
    menu_test::end_fuzz_world();
    return 0;
}

// Runs the SHOP image, edited by the input (fuzz_images.h), as the field opens its shop: the
// image streamed at the secondary overlay area through the game's stream, the secondary entry
// (which checks the image's id) buying from a fixed list or selling, then the shop's frames with
// a scripted pad for a few dozen frames. The first input byte picks buying or selling and the
// options; the edits follow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/script_shared_globals.h"
#include "demodisc/demo_shop.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/secondary_entries.h"
#include "overlays/shop/shop.h"
#include "support/fuzz_program.h"

namespace {

constexpr int k_frames = 40;

struct Work {
    ShopPacketBuffer buffers[2];
};
std::unique_ptr<Work> s_work = std::make_unique<Work>();
std::unique_ptr<FieldRenderHalf> s_render = std::make_unique<FieldRenderHalf>();
ShopEntry s_entries[6];
FieldItemRecord s_items[4];
std::uint8_t s_mode = 0;

int run_shop(void) {
    const int buying = s_mode & 1;
    for (int i = 0; i < 6; ++i)
        s_entries[i] = ShopEntry{static_cast<std::uint16_t>(i * 7 % 40), static_cast<std::uint16_t>(i % 3), 10 * i};
    secondary_overlay_entry(s_work.get(), static_cast<std::uintptr_t>(buying), buying ? 6u : 0u,
                            buying ? reinterpret_cast<std::uintptr_t>(s_entries) : 0u,
                            buying ? reinterpret_cast<std::uintptr_t>(s_items) : 0u, (s_mode >> 1) & 7u, 0);
    // Open, down the list, more of a line, trade, details, and out.
    static const std::uint32_t k_pad[] = {0,      0,      0,      0, 0,      0,      0,      0,
                                          0x4000, 0x2000, 0x0020, 0, 0x0020, 0x1000, 0x8000, 0x0010};
    for (int frame = 0; frame < k_frames; ++frame) {
        g_pad_input = k_pad[frame % 16];
        if (sov_native_shop_update(s_render.get()) != 0) break;
    }
    g_pad_input = 0;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::StoredImage seed(demo_disc::demo_shop_image());
    static fuzz::ProgramDisc disc(7, "BIN/SHOP.BIN");
    fuzz::Input in(data, size);
    s_mode = in.byte();
    const std::vector<std::uint8_t> file = seed.edited(in.rest(), in.left());
    menu_test::fuzz_world();
    menu_test::reset_saved_game();
    for (int i = 0; i < 4; ++i) s_items[i] = FieldItemRecord{};
    for (int i = 0; i < 5; ++i) menu_test::put_item(i, i % 4, "gear");
    g_saved_game_ctx->money = 5000;
    std::memset(s_render.get(), 0, sizeof *s_render);
    fuzz::quietly([&] { disc.run(file, fuzz::secondary_overlay_address, run_shop); });
    menu_test::end_fuzz_world();
    return 0;
}

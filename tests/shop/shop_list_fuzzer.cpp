// Runs arbitrary bytes as a scene's kept records section (its resource directory, the shop lists and
// item templates among them) through a script's shop: the field reads the list the first byte names
// into shop lines, and the shop buys from them, its windows drawn, the cursor moved down the list,
// quantities changed and trades confirmed, for a few dozen frames. The section is an exact-size copy,
// so a read past it is caught. Only the field's modal plumbing (streaming the SHOP image) stands in:
// the lines go straight to the shop's own start.
//
// It runs fewer than 100 inputs a second under the sanitizers: nearly all of an input's time is the
// shop drawing its windows for 48 frames, each line's text typeset and its glyphs blitted by the
// game's text engine, none of it set-up or logging of this harness.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/script_shared_globals.h"
#include "field/field_host.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script_ops.h"
#include "overlays/shop/shop.h"
#include "support/fuzz_support.h"

namespace {

constexpr int k_frames = 48;

struct Work {
    ShopPacketBuffer buffers[2];
};
std::unique_ptr<Work> s_work = std::make_unique<Work>();
std::unique_ptr<FieldRenderHalf> s_render = std::make_unique<FieldRenderHalf>();
bool s_open = false;
std::int32_t s_list = 0, s_scale = 0;
bool s_values = false;

int trade(void) {
    s_open = false;
    field_script_open_shop(s_list, s_scale, s_values);
    if (!s_open) return 0;
    // Down the list, more of a line, buy, and again.
    static const std::uint32_t k_pad[] = {0, 0x4000, 0x2000, 0x0020, 0, 0x0020, 0x1000, 0x8000};
    for (int frame = 0; frame < k_frames; ++frame) {
        g_pad_input = k_pad[frame % 8];
        if (sov_native_shop_update(s_render.get()) != 0) break;
    }
    g_pad_input = 0;
    return 0;
}

}  // namespace

// The field opens its modal shop here: the SHOP image's start with the lines the field read.
void field_open_shop_mode_1(std::int32_t count, ShopEntry* entries, FieldItemRecord* items, std::int32_t options) {
    shop_init(s_work.get(), 1, count, entries, items, options);
    s_open = true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    field_bind_saved_game_context();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    s_list = in.byte();
    s_scale = in.byte();
    s_values = (in.byte() & 1) != 0;
    // The records, exactly as many bytes as given; the portraits follow them in the kept buffer.
    auto* records = static_cast<std::uint8_t*>(std::malloc(in.left() ? in.left() : 1));
    if (in.left() != 0) std::memcpy(records, in.rest(), in.left());
    g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(records);
    g_field_scene_portraits = records + in.left();
    g_saved_game_ctx->money = 5000;
    std::memset(s_render.get(), 0, sizeof *s_render);
    int next = 0;
    fuzz::quietly([&] { sov_native_field_run_entry(trade, &next); });
    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
    std::free(records);
    return 0;
}

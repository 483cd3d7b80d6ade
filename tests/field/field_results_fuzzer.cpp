// Runs arbitrary bytes as the unlock names file (resource 1503) through the battle results: the
// abilities and techniques learned (as many as the first byte says, their numbers from the bytes
// after it) open the unlock list, which reads the file into the field's CD buffer and draws each
// name in its window, scrolling, for a few frames; then a confirm leads on to the totals. Inside the
// field's guarded run; the CD buffer behind the file is guarded, so a read outside it is caught.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "cd/cd_disc.h"
#include "common/script_shared_globals.h"
#include "field/field_fuzz_cd_buffer.h"
#include "field/field_host.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_progression.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/ui/field_battle_results.h"
#include "overlays/field/ui/field_pad_input.h"
#include "support/fuzz_support.h"

namespace {

const SovNativeCdResourcePath k_table[] = {{FIELD_UNLOCK_NAMES_RESOURCE, "ANA/ETC_ETC/ETC1503.DAT", 0}};
constexpr int k_frames = 24;

std::unique_ptr<FieldRenderHalf> s_render = std::make_unique<FieldRenderHalf>();

int show(void) {
    field_open_battle_results();
    for (int frame = 0; frame < k_frames; ++frame) {
        // Down scrolls a long list; the last frames confirm.
        g_pad_input = frame >= k_frames - 4 ? 0x0020 : 0x4000;
        field_update_battle_results_input();
        s_render->primitive_cursor = s_render->primitive_arena;
        if (g_field_dialog_screen_mode != 0) field_draw_dialog_windows(s_render.get());
    }
    g_pad_input = 0;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    field_bind_saved_game_context();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    fuzz::Input in(data, size);
    const int count = in.byte() % (FIELD_PROGRESSION_UNLOCK_CAPACITY + 1);
    g_field_progression_unlock_count = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i)
        g_field_progression_unlocks[i] = static_cast<std::int16_t>(in.byte() | in.byte() << 8);
    disc.serve(FIELD_UNLOCK_NAMES_RESOURCE, in);
    fuzz::Guards guards;
    field_fuzz_place_cd_buffer(guards, in.left());
    int next = 0;
    fuzz::quietly([&] { sov_native_field_run_entry(show, &next); });
    guards.release();
    g_field_dialog_screen_mode = 0;
    return 0;
}

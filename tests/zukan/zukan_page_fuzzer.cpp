// Runs arbitrary bytes through the encyclopedia's readers, as the first byte picks: as an entry's
// page (resource 3068 + 1) read into the resource buffer, committed (head, sprites, text, the TIM
// uploaded, the linked pages) and drawn in the page view; or as the encyclopedia archive, whose
// entry and category names the list view draws. The resource and work buffers behind the page are
// guarded, so a read outside the page read is caught; every upload's bytes are read.
//
// Once its corpus holds inputs of tens of kilobytes it runs fewer than 100 inputs a second under
// the sanitizers: the list view's names are typeset by the game's text engine for every entry and
// frame, and a name without its end runs on through the rest of the archive; the harness only
// copies the input in.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/zukan/zukan.h"
#include "overlays/zukan/zukan_globals.h"
#include "support/fuzz_support.h"
#include "support/fuzz_uploads.h"

namespace {

constexpr std::int32_t k_entry = 1;
const SovNativeCdResourcePath k_table[] = {{zukan_entry_resource_base + k_entry, "ZUKAN/PAGE0001.BIN", 0}};
constexpr int k_entries = 20;

std::unique_ptr<RenderContext> s_render = std::make_unique<RenderContext>();
std::vector<std::uint8_t> s_resource(zukan_resource_bytes);
std::vector<std::uint8_t> s_work(zukan_resource_bytes);

void draw(std::int32_t view_mode) {
    g_zukan_view_mode = view_mode;
    for (int frame = 0; frame < 2; ++frame) {
        ClearOTagR(s_render->ot, render_context_ordering_table_entries);
        s_render->prim_cursor = reinterpret_cast<std::uint8_t*>(s_render->packets);
        s_render->clear_rect = RECT{0, 8, 320, 224};
        zukan_render_ui(s_render.get());
        zukan_render_content(s_render.get());
        g_zukan_scroll_y += 16 * 8;
    }
}

}  // namespace

int sov_graphics_upload(RECT* r, const void* pixels) { return fuzz::read_upload(r, pixels); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_zukan_resource_buffer = s_resource.data();
    g_zukan_work_buffer = s_work.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    g_zukan_category = in.byte() % 16;
    // A list of known and unlearned entries, the first naming the fuzzed page.
    g_zukan_entry_count = k_entries;
    for (int i = 0; i < k_entries; ++i)
        g_zukan_list_entries[i] = {static_cast<std::uint16_t>(i * 37), static_cast<std::uint16_t>(i % 3 ? 0x8000 | k_entry : 0)};
    g_zukan_selected_entry = g_zukan_displayed_entry = 1;
    g_zukan_scroll_y = g_zukan_scroll_target_y = 0;
    g_zukan_transition_state = ZUKAN_TRANSITION_NONE;
    fuzz::Guards guards;
    fuzz::quietly([&] {
        if ((mode & 1) == 0) {
            disc.serve(k_table[0].resource_index, in);
            zukan_load_entry(1);
            cdrom_wait_queue_empty();
            guards.guard_rest(s_resource.data(), s_resource.size(), in.left());
            zukan_commit_loaded_entry();
            guards.guard_rest(s_work.data(), s_work.size(), static_cast<std::size_t>(g_zukan_page_bytes));
            draw(0);
        } else {
            const std::size_t room = zukan_archive_size();
            const std::size_t bytes = in.left() < room ? in.left() : room;
            std::memset(g_zukan_resource_archive, 0, room);
            std::memcpy(g_zukan_resource_archive, in.rest(), bytes);
            zukan_upload_ui_images();
            draw(1);
        }
    });
    guards.release();
    return 0;
}

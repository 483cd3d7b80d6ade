// The encyclopedia's entry and its own frame loop: two render buffers of 16-entry ordering tables,
// one frame per two vertical blanks, until the player leaves; the interface pictures and the
// field's map texture that the archive's storage held before.
#include <cstring>

#include "cd/cd_queue.h"
#include "common/card_screen.h"
#include "field/field_map.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "gpu/widescreen.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_loop.h"
#include "overlays/zukan/zukan_globals.h"

namespace {

/// The field's map texture, which shares VRAM with the frame art.
constexpr std::int32_t k_map_texture_resource = 1507;
/// Maps whose header word at byte 12 is this or more keep their texture where the frame art goes.
constexpr std::uint32_t k_map_texture_threshold = 262656;
constexpr std::int16_t k_neutral = 256;
constexpr std::int16_t k_fade_steps = 6;

// Leaves an aligned address unchanged: 0x1001 becomes 0x1004, and 0x1004 stays.
std::uint8_t* round_up4(std::uint8_t* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<std::uint8_t*>((at + 3) & ~std::uintptr_t{3});
}

void begin_wide_frame(void) {
    if (sov_draw_zukan_on() != 0) sov_native_widescreen_begin_frame(1);
}

// A TIM of the archive at `offset`, bounded by the archive.
void upload_archive_tim(std::int32_t offset, const TimUploadDestination& to) {
    const std::size_t size = zukan_archive_size();
    // A negative offset, or one at or past the archive's end, uploads nothing.
    if (offset < 0 || static_cast<std::size_t>(offset) >= size) return;
    zukan_upload_tim(&to, g_zukan_resource_archive + offset, size - static_cast<std::size_t>(offset));
}

}  // namespace

// The memory after the two render buffers must belong to this screen too: the work area starts at
// `render_buffers + 2`, and the resource buffer follows it.
void zukan_run(RenderContext* render_buffers, std::int32_t category) {
    sov_draw_zukan_begin();
    g_zukan_render_buffers = render_buffers;
    screen_loop_prepare(render_buffers);
    // Cleared before the loop, which is given its address as the sign to stop.
    g_zukan_exit_requested = 0;

    std::uint8_t* end = zukan_initialize_state(reinterpret_cast<std::uint8_t*>(render_buffers + 2), category);
    g_zukan_resource_buffer = round_up4(end);
    screen_loop_run(render_buffers, ScreenLoop{"ZUKAN", begin_wide_frame, zukan_update_frame, &g_zukan_exit_requested});

    std::uint32_t map_word;
    std::memcpy(&map_word, sov_native_field_map_header.head + 12, sizeof map_word);
    // This has to wait until the loop is over, because restoring the texture overwrites the
    // archive that the screen's pictures come from.
    if (map_word >= k_map_texture_threshold) zukan_restore_map_texture();
    field_reset_input_repeat();
    field_text_reset_windows();
    sov_draw_zukan_end();
}

// Puts the list, scroll, transition and loading state back to their start, so nothing carries over
// from an earlier visit. Returns the end of the work area, counted from the unrounded address; as
// 0x8000 is a multiple of 4, rounding that end up in `zukan_run` still leaves the whole 0x8000
// bytes.
std::uint8_t* zukan_initialize_state(std::uint8_t* work_buffer, std::int32_t category) {
    g_zukan_category = category;
    g_zukan_work_buffer = round_up4(work_buffer);
    zukan_upload_ui_images();
    field_reset_input_repeat();
    zukan_set_screen_fade_target(k_neutral, k_neutral, k_neutral, k_fade_steps);
    g_zukan_transition_state = ZUKAN_TRANSITION_NONE;
    g_zukan_transition_frame = 0;
    g_zukan_view_mode = 1;
    g_zukan_selected_entry = g_zukan_displayed_entry = 0;
    g_zukan_scroll_y = g_zukan_scroll_target_y = g_zukan_scroll_steps = 0;
    g_zukan_loading_resource = g_zukan_shown_resource = 0;
    g_zukan_page_bytes = 0;
    g_zukan_entry_count = zukan_build_entry_list(category);
    return work_buffer + zukan_resource_bytes;
}

// Rewrites all 512 rows, so none remain from a category shown before. An unlearned entry keeps its
// position as a row of zeros and still counts in the result.
std::int32_t zukan_build_entry_list(std::int32_t category) {
    std::int32_t values[zukan_list_capacity] = {};
    std::int32_t indices[zukan_list_capacity] = {};
    // The callee gets no capacity, so a category must not have more than 512 positions.
    const std::int32_t count = zukan_build_category_entries(category, values, indices);
    for (std::int32_t i = 0; i < zukan_list_capacity; ++i) {
        ZukanListEntry& entry = g_zukan_list_entries[i];
        // A learned entry 37 is stored as 0x25 | 0x8000 = 0x8025, which keeps it apart from an
        // empty row.
        if (i < count && values[i] != 0)
            entry = {static_cast<std::uint16_t>(indices[i]), static_cast<std::uint16_t>(values[i] | zukan_known)};
        else
            entry = {0, 0};
    }
    return count;
}

// Draws first and takes input afterwards, so a key press shows from the next frame on.
void zukan_update_frame(RenderContext* render) {
    zukan_render_ui(render);
    zukan_update_transition(render);
    zukan_render_content(render);
    ++g_frame_counter;
    zukan_handle_input();
    if (g_zukan_scroll_steps != 0) {
        // Divides the remaining distance by the steps left: from 0 to 60 in 4 steps it passes 15,
        // 30 and 45, and the last step, divided by 1, lands on the target.
        g_zukan_scroll_y += (g_zukan_scroll_target_y - g_zukan_scroll_y) / g_zukan_scroll_steps;
        --g_zukan_scroll_steps;
    } else {
        // With no steps left the view sits on its target, so changing the target without setting
        // steps makes it jump.
        g_zukan_scroll_y = g_zukan_scroll_target_y;
    }
}

std::size_t zukan_archive_size(void) {
    // Looked up on the first call only; later calls return the stored size.
    static const std::size_t size = card_image_global("zukan", "g_zukan_resource_archive").size;
    return size;
}

void zukan_upload_ui_images(void) {
    // An archive too short for its header uploads nothing, so the offsets below are never read
    // from beyond it.
    if (zukan_archive_size() < sizeof(ZukanArchiveHeader)) return;
    ZukanArchiveHeader head;
    std::memcpy(&head, g_zukan_resource_archive, sizeof head);
    // This is the place where `zukan_restore_map_texture` later puts the field's texture back.
    upload_archive_tim(head.border_image_offset, TimUploadDestination{832, 256, 0, 498});
    upload_archive_tim(head.page_image_offset, TimUploadDestination{320, 0, 0, 498});
}

// Returns the low three bits of the TIM's flag word, its pixel mode: flags of 9 give 1, 8-bit with
// a palette. Missing or too short data also gives 0, which is the 4-bit mode as well, so 0 doesn't
// prove a failure.
std::int32_t zukan_upload_tim(const TimUploadDestination* destinations, const std::uint8_t* tim, std::size_t bytes) {
    if (tim == nullptr || bytes < 8) return 0;
    upload_tim_to_vram(destinations, tim, bytes);
    std::uint32_t flags;
    std::memcpy(&flags, tim + 4, sizeof flags);
    return static_cast<std::int32_t>(flags & 7);
}

void zukan_restore_map_texture(void) {
    // The picture is read into the archive's storage, which the encyclopedia no longer needs.
    const auto room = static_cast<long long>(zukan_archive_size());
    const long long size = field_disc_file_bytes(k_map_texture_resource);
    // The size on the disc is checked before the read, because the read itself is given no limit
    // for the storage.
    if (size < 4 || size > room) return;
    const std::int32_t read = cdrom_queue_read(k_map_texture_resource, g_zukan_resource_archive);
    // The size word and pixels may be used only after the queue has run empty.
    cdrom_wait_queue_empty();
    if (read < 4 || read > room) return;
    std::uint32_t packed;
    std::memcpy(&packed, g_zukan_resource_archive, sizeof packed);
    const std::uint32_t width = packed & 0xFFFF, height = packed >> 16;
    // Two bytes a pixel after the 4-byte size word: 64 by 256 needs 32768 + 4 bytes. The product
    // is taken in 64 bits because two 16-bit sizes times 2 can exceed 32. A picture that doesn't
    // fit is not uploaded.
    if (std::uint64_t{width} * height * 2 > static_cast<std::uint64_t>(read - 4)) return;
    RECT area{832, 256, static_cast<short>(width), static_cast<short>(height)};
    sov_graphics_upload(&area, g_zukan_resource_archive + 4);
}

void zukan_set_screen_fade_target(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t steps) {
    screen_fade_set_target(g_zukan_screen_fade_target, red, green, blue, steps);
}

// Works on the target that `zukan_set_screen_fade_target` sets, together with the current fade
// values.
std::uint8_t* zukan_render_screen_fade(std::uint8_t* place, OT_TYPE* entry) {
    return screen_fade_render({g_zukan_screen_fade_target, g_zukan_screen_fade_current}, place, entry);
}

// The loading indicator, the kept sections and the storage that resource entries 9 to 12 share.
#include <cstddef>
#include <cstring>

#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_file.h"

namespace {

constexpr int k_indicator_pixels = 32 * 32;
constexpr std::uint16_t k_white = 0xFFFF;
constexpr std::int16_t k_white_fade = 511;

// On the console the plain members of resource entries 9 to 12 lay in the 80 bytes after the
// entries: the resource cursor, the group bounds and their count, a spare word and effect record
// 0's x. Entry e's members are bytes 20 (e - 9) + 8 to 20 (e - 9) + 19 of that window.
constexpr int k_window_bytes = 80;
constexpr int k_first_shared_entry = 9;
constexpr int k_member_bytes = 12;
// The members from multi_image through flags are copied as one block, so they must stay adjacent
// and 12 bytes long in all.
static_assert(offsetof(FieldResourceEntry, flags) + sizeof(std::uint32_t) - offsetof(FieldResourceEntry, multi_image) ==
              k_member_bytes);

std::uint32_t s_overlap_spare_word = 0;

void read_window(std::uint8_t (&window)[k_window_bytes]) {
    // The resource cursor is not fetched; its four bytes read as zero, and write_window does not
    // store them back.
    std::memset(window, 0, 4);
    // The group bounds must be 64 bytes, filling 4 to 67, because their count goes in at 68.
    std::memcpy(window + 4, g_field_group_bounds, sizeof g_field_group_bounds);
    std::memcpy(window + 68, &g_field_group_bounds_count, 4);
    std::memcpy(window + 72, &s_overlap_spare_word, 4);
    std::memcpy(window + 76, &g_field_effect_records[0].x, 4);
}

void write_window(const std::uint8_t (&window)[k_window_bytes]) {
    std::memcpy(g_field_group_bounds, window + 4, sizeof g_field_group_bounds);
    std::memcpy(&g_field_group_bounds_count, window + 68, 4);
    std::memcpy(&s_overlap_spare_word, window + 72, 4);
    std::memcpy(&g_field_effect_records[0].x, window + 76, 4);
}

std::uint8_t* shared_members(std::uint8_t (&window)[k_window_bytes], int entry) {
    // Entry 9 gets bytes 8 to 19, inside the group bounds. Entry 12 gets 68 to 79: the bounds
    // count, the spare word and the effect record's x.
    return window + 20 * (entry - k_first_shared_entry) + 8;
}

std::size_t round4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

}  // namespace

void field_update_loading_indicator(void) {
    // The two frames lie one after the other, 1,024 pixels each, and the bank switch at the end
    // makes successive calls alternate between them.
    const std::uint16_t* frame = g_field_transition_tiles + (g_field_transition_tile_bank != 0 ? k_indicator_pixels : 0);
    RECT front{288, 180, 32, 32};
    RECT back{288, 412, 32, 32};
    sov_graphics_upload(&front, frame);
    sov_graphics_upload(&back, frame);
    sov_graphics_wait(0);
    g_field_transition_tile_bank = g_field_transition_tile_bank != 0 ? 0 : 1;
}

void field_prepare_loading_indicator(void) {
    g_field_transition_tile_bank = 0;
    const bool white = g_field_fade_target.red == k_white_fade && g_field_fade_target.green == k_white_fade &&
                       g_field_fade_target.blue == k_white_fade;
    for (std::uint16_t& pixel : g_field_transition_tiles) {
        // The tiles are edited in place, so each branch has to undo the other from an earlier
        // call. The mask ignores bit 15, so 0x0000 and 0x8000 both turn white, and both come back
        // as 0x0000.
        if (white && (pixel & 0x7FFF) == 0) pixel = k_white;
        else if (!white && pixel == k_white) pixel = 0;
    }
}

// Nothing is measured against the buffer here; the view must come from a successful
// field_check_scene_file, which has already worked out the same layout.
void field_preserve_scene_sections(const FieldSceneView& view) {
    std::uint8_t* const buffer = g_field_scene_data_buffer;
    std::size_t used = 0;
    const auto keep = [&](int section) {
        std::uint8_t* at = buffer + used;
        const std::uint32_t bytes = field_scene_section_size(view, section);
        if (bytes != 0) std::memcpy(at, field_scene_section(view, section), bytes);
        // Padding keeps the next section aligned for the 16-bit and 32-bit pointers made below: 10
        // bytes at offset 0 put the next section at 12. An empty section still yields a valid
        // start address.
        used = round4(used + bytes);
        return at;
    };
    g_field_scene_strings = keep(SOV_SCENE_STRINGS);
    g_field_event_scripts = reinterpret_cast<std::uint16_t*>(keep(SOV_SCENE_EVENT_SCRIPTS));
    g_field_actor_scripts = reinterpret_cast<std::uint16_t*>(keep(SOV_SCENE_ACTOR_SCRIPTS));
    g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(keep(SOV_SCENE_RECORDS));
    g_field_scene_portraits = buffer + used;
    g_field_scene_portrait_count = static_cast<std::int32_t>(view.portrait_count);
    const std::size_t portraits = view.portrait_count * field_portrait_bytes;
    // The 4-byte count at the head of the section is skipped; only the portraits themselves are
    // copied.
    if (portraits != 0) std::memcpy(buffer + used, field_scene_section(view, SOV_SCENE_PORTRAITS) + 4, portraits);
    used += portraits;
    g_field_scene_data_size = static_cast<std::int32_t>(used);
}

void sov_native_field_resource_overlap_pull(void) {
    std::uint8_t window[k_window_bytes];
    read_window(window);
    // The window has room for entries 9 to 12 only, since an entry 13 would start at byte 88 of
    // 80. Raising field_actor_count past 13 would break this loop.
    for (int e = k_first_shared_entry; e < field_actor_count; ++e)
        std::memcpy(&g_field_resource_entries[e].multi_image, shared_members(window, e), k_member_bytes);
}

void sov_native_field_resource_overlap_push(std::int32_t entry_end) {
    // `entry_end` is one past the last entry to store, so at 9 or below no shared entry is
    // involved.
    if (entry_end <= k_first_shared_entry) return;
    const int end = entry_end < field_actor_count ? entry_end : field_actor_count;
    std::uint8_t window[k_window_bytes];
    // The window is read before it is changed because the entries don't cover all of it. Bytes
    // such as 20 to 27, and those of entries from `end` on, must go back with their present
    // values.
    read_window(window);
    for (int e = k_first_shared_entry; e < end; ++e)
        std::memcpy(shared_members(window, e), &g_field_resource_entries[e].multi_image, k_member_bytes);
    write_window(window);
}

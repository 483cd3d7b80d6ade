#pragma once
// Globals of the ZUKAN image (storage and codecs generated from its table).
#include <cstdint>

#include "common/overlay_kits.h"
#include "overlays/zukan/zukan.h"

extern ZukanUiSpriteRecord g_zukan_ui_sprites[zukan_ui_sprite_count];
extern ZukanListEntry g_zukan_list_entries[zukan_list_capacity];
extern std::int32_t g_zukan_category_ranges[zukan_category_range_count];
extern std::int32_t g_zukan_group_ranges[zukan_group_range_count];
extern std::uint16_t g_zukan_display_order[zukan_display_order_count];
extern std::int16_t g_zukan_entry_values[zukan_entry_value_count];
/// The disc's size differs by edition: `zukan_archive_size` gives it.
extern std::uint8_t g_zukan_resource_archive[];
std::size_t zukan_archive_size(void);
extern std::int32_t g_zukan_exit_requested;
extern std::int32_t g_zukan_category;
extern std::int32_t g_zukan_entry_count;
extern std::int32_t g_zukan_selected_entry;
extern std::int32_t g_zukan_displayed_entry;
extern std::int32_t g_zukan_view_mode;  ///< 1 list, 0 page
extern std::int32_t g_zukan_transition_state;
extern std::int32_t g_zukan_transition_frame;
extern std::int32_t g_zukan_image_mode;
extern std::int32_t g_zukan_scroll_steps;
extern std::int32_t g_zukan_scroll_y;
extern std::int32_t g_zukan_scroll_target_y;
extern std::int32_t g_zukan_next_resource_id;
extern std::int32_t g_zukan_previous_resource_id;
extern ScreenFade g_zukan_screen_fade_target __asm__("sov_unit_zukan_g_screen_fade_target");
extern ScreenFade g_zukan_screen_fade_current __asm__("sov_unit_zukan_g_screen_fade_current");
extern RenderContext* g_zukan_render_buffers;
extern std::uint8_t* g_zukan_resource_buffer;
extern std::uint8_t* g_zukan_work_buffer;

/// The resource being loaded and the one shown (0 none).
extern std::int32_t g_zukan_loading_resource;
extern std::int32_t g_zukan_shown_resource;
/// Bytes of the page's own data in the work buffer (the shown resource's `image_offset`).
extern std::int32_t g_zukan_page_bytes;

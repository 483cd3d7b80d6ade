#pragma once
// The encyclopedia (ZUKAN image): a category's entries as a numbered list, known ones opening a
// page of text lines and a sprite picture read from the disc; its own two-buffer frame loop runs
// until the player leaves.
#include <cstdint>

#include "main/render_buffers.h"

struct OT_TYPE;
struct SPRT;
struct TimUploadDestination;

constexpr std::int32_t zukan_list_capacity = 512;
constexpr std::int32_t zukan_category_range_count = 13;
constexpr std::int32_t zukan_group_range_count = 7;
constexpr std::int32_t zukan_entry_value_count = 1018;
constexpr std::int32_t zukan_display_order_count = 719;
/// Ends the display order.
constexpr std::uint16_t zukan_display_order_end = 1024;
constexpr std::int32_t zukan_resource_bytes = 0x8000;
constexpr std::int32_t zukan_ui_sprite_count = 21;
/// Entry n's page is disc resource 3068 + n.
constexpr std::int32_t zukan_entry_resource_base = 3068;
constexpr std::int32_t zukan_page_lines = 12;
/// A list entry's value: bit 15 known, the low 15 bits the entry number.
constexpr std::uint16_t zukan_known = 0x8000;

/// One row of the list: the entry's name index and value.
struct ZukanListEntry {
    std::uint16_t name_index;
    std::uint16_t value;
};
static_assert(sizeof(ZukanListEntry) == 4);

/// The head of the encyclopedia archive (byte offsets from its start).
struct ZukanArchiveHeader {
    std::int32_t section_count;
    std::int32_t page_image_offset;
    std::int32_t border_image_offset;
    std::int32_t entry_names_offset;
    std::int32_t category_names_offset;
};

/// The head of an entry page resource (byte offsets from its start).
struct ZukanEntryHeader {
    std::int32_t offset_count;
    std::int32_t sprites_offset;
    std::int32_t text_offset;
    std::int32_t image_offset;  ///< the TIM; everything before it is the page's own data
    std::int32_t related_ids_offset;
};

/// One sprite of a page's picture.
struct ZukanSpriteRecord {
    std::int16_t x, y;
    std::uint8_t u, reserved_5;
    std::uint8_t v, reserved_7;
    std::int16_t width, height;
    std::uint16_t palette_column;  ///< low 6 bits
    std::uint16_t reserved_14;
};
static_assert(sizeof(ZukanSpriteRecord) == 16);

struct ZukanRelatedEntries {
    std::uint16_t previous, next;  ///< entry numbers of linked pages; 0 none
};

/// One interface sprite: image 8 bits (0 page art, 1 frame art), u 24, then v 8, palette column 6,
/// width 9, height 9 (from bit 0), then its place.
struct ZukanUiSpriteRecord {
    std::uint32_t image_u;
    std::uint32_t v_clut_size;
    std::uint16_t x, y;
};
static_assert(sizeof(ZukanUiSpriteRecord) == 12);
struct ZukanUiSprite {
    std::int32_t image, u, v, clut_column, width, height, x, y;
};
ZukanUiSprite zukan_ui_sprite(const ZukanUiSpriteRecord& record);

/// The 1507 picture: its size word (width low half, height high half) then the pixels.
struct ZukanMapTexture {
    std::uint32_t packed_size;
    std::uint16_t pixels[1];
};

enum ZukanTransition : std::int32_t {
    ZUKAN_TRANSITION_NONE = 0,
    ZUKAN_TRANSITION_NEXT = 1,
    ZUKAN_TRANSITION_NEXT_IN = 2,
    ZUKAN_TRANSITION_PREVIOUS = 3,
    ZUKAN_TRANSITION_PREVIOUS_IN = 4,
    ZUKAN_TRANSITION_TO_LIST = 5,
    ZUKAN_TRANSITION_OPEN = 6,
};

// Entry and frame loop (zukan.cpp).
void zukan_run(RenderContext* render_buffers, std::int32_t category);
std::uint8_t* zukan_initialize_state(std::uint8_t* work_buffer, std::int32_t category);
std::int32_t zukan_build_entry_list(std::int32_t category);
void zukan_update_frame(RenderContext* render);
void zukan_upload_ui_images(void);
std::int32_t zukan_upload_tim(const TimUploadDestination* destinations, const std::uint8_t* tim, std::size_t bytes);
void zukan_restore_map_texture(void);
void zukan_set_screen_fade_target(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t steps);
std::uint8_t* zukan_render_screen_fade(std::uint8_t* place, OT_TYPE* entry);

// Pages and input (zukan_pages.cpp).
void zukan_load_entry(std::int32_t index);
void zukan_load_related_entry(std::int32_t resource_id);
void zukan_commit_loaded_entry(void);
void zukan_update_transition(RenderContext* render);
void zukan_handle_input(void);
void zukan_scroll_to_selection(void);
void zukan_start_next_entry_transition(void);
void zukan_start_previous_entry_transition(void);
/// The page shown: its head, sprites and text lines, each checked against the bytes read; false
/// for a part that does not fit.
struct ZukanPageView {
    const std::uint8_t* data;
    std::size_t bytes;
};
ZukanPageView zukan_page(void);
bool zukan_page_sprites(const ZukanPageView& page, const ZukanSpriteRecord** first, std::int32_t* count);
/// Line `line` of the page, or none when it lies outside the page.
const std::uint8_t* zukan_page_line(const ZukanPageView& page, std::int32_t line);

// Categories (zukan_category.cpp).
/// The category's list positions: entry values (0 unlearned) and entry indexes; the count.
std::int32_t zukan_build_category_entries(std::int32_t category, std::int32_t* entry_values,
                                          std::int32_t* entry_indices);

// Drawing (zukan_render.cpp).
void zukan_render_ui(RenderContext* render);
void zukan_render_content(RenderContext* render);
std::uint8_t* zukan_render_detail_text(std::uint8_t* packet, OT_TYPE* ot);
/// The page's picture, as many of its sprites as fit with their draw mode before `end`.
std::uint8_t* zukan_render_detail_sprites(std::uint8_t* sprite, OT_TYPE* ot, const std::uint8_t* end);
std::uint8_t* zukan_emit_ui_sprite(std::uint8_t* sprite, OT_TYPE* ot, std::int32_t sprite_index, std::int32_t x,
                                   std::int32_t y);
std::uint8_t* zukan_emit_page_image_tpage(std::uint8_t* packet, OT_TYPE* ot);
std::uint8_t* zukan_emit_border_image_tpage(std::uint8_t* packet, OT_TYPE* ot);
std::uint8_t* zukan_emit_entry_image_tpage(std::uint8_t* packet, OT_TYPE* ot);

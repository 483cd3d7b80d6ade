#pragma once
// The content page's items, the encoded-text helpers of its drawing and the field's rename request
// that the content actions fill.
#include <cstdint>

#include "overlays/menu/menu_records.h"

struct FieldItemRecord;
struct SPRT;

/// The items of content page `content_index` and their count (its group's, cut where the place
/// that holds the page ends); null for no page, the end marker 1, or a page at an odd address.
MenuContentItem* menu_content_items(std::uint8_t content_index, int* count);
/// The items of the shown page (the content index of `g_menu_scene_type`) and their count; null
/// when the page has none.
MenuContentItem* menu_shown_items(int* count);
/// The content index of node `node`; 255 for no node.
std::uint8_t menu_node_content_index(std::int32_t node);

/// Action codes of content groups: 8 per group, read by `action_index`.
extern std::uint8_t g_menu_content_action_codes[272];
/// Icons of the content pages' icon items: by action, by element action and by button position
/// (the last two read from the image, menu_image_tables.h).
extern std::uint8_t g_menu_action_icon_ids[91];
extern std::uint8_t g_menu_element_icon_ids[34];
extern std::uint8_t g_menu_button_icon_ids[9];
/// The skill picked in the skill list; 255 none (bit 7 marks an instrument).
extern std::uint32_t g_menu_help_skill_selection;
/// Held records of the shown category.
extern std::int32_t g_menu_page_count;
/// The shown member's first equipment record under its other names.
extern FieldItemRecord* g_menu_shown_equipment;
extern FieldItemRecord* g_menu_shown_armor;
extern FieldItemRecord* g_menu_shown_equipment_copy;
/// The rename request the name-entry screen reads after the menu.
extern std::uint8_t* g_field_rename_target;
extern std::uint8_t g_field_rename_initial_name[32];
extern std::uint8_t g_field_rename_custom_name[32];
extern std::int32_t g_field_rename_script_index;
extern std::int32_t g_field_rename_source;
/// The record an empty weapon slot shows.
extern FieldItemRecord g_field_bare_hands_item;

// Encoded texts: bytes 25-31 lead two-byte codes (three with the edition's text for 31 and 32+).
/// `first` then `second` into `destination` of `room` bytes, ended by 0; a code that would not fit
/// with the terminator is left out with everything after it.
void menu_concat_encoded_text(std::uint8_t* destination, const std::uint8_t* first, const std::uint8_t* second,
                              std::int32_t room);
void menu_copy_encoded_pair(std::uint8_t* destination, const std::uint8_t* first, const std::uint8_t* second,
                            std::int32_t room);
/// Byte length up to the terminator.
std::int32_t menu_encoded_length(const std::uint8_t* text);
/// The field's plus (value >= 0) or minus label into `buffer` (at least 32 bytes); its length.
std::int32_t menu_copy_sign_label(std::uint8_t* buffer, std::int32_t value);
/// At most `len` bytes of `src` as glyph sprites from (x, y) by `alignment` (0 left, 1 right, 2
/// centred), behind the font's draw mode.
std::uint8_t* menu_build_text_run(SPRT* sprite_cursor, OT_TYPE* ot, const std::uint8_t* src, std::int32_t text_color,
                                  std::int32_t x, std::int32_t y, std::int32_t len, std::int32_t alignment);
/// A content item's text at its position and alignment.
std::uint8_t* menu_draw_content_text(std::uint8_t* packet_cursor, OT_TYPE* ot, const std::uint8_t* text,
                                     std::int32_t text_color, const MenuContentItem* item);
/// `material`, `joiner` and `type` (each may be null) joined into `out` of `size` bytes in the order
/// the text language names an item kind, ended by 0.
void menu_join_item_kind(std::uint8_t* out, std::int32_t size, const std::uint8_t* material,
                         const std::uint8_t* joiner, const std::uint8_t* type);
/// A number shown at most as 99.
std::uint8_t* menu_draw_clamped_number(OT_TYPE* ot_entry, std::uint8_t* packet_cursor, std::int32_t value,
                                       std::int32_t text_color, MenuViewPos* origin, std::int32_t flags);

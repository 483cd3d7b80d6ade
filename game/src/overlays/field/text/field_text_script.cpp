// Script-facing openers of the text windows: a layout slot's geometry, the portrait a selector
// names, the plain style of layout 6, and the scene's strings looked up by number.
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/text/field_text_internal.h"
#include "overlays/field/text/field_text_script.h"

namespace {

using namespace field_text;

// Each opener fills the one shared open configuration from a layout entry and then calls the
// window code that opens from it, so nothing else may write the configuration in between. Strings
// are found through an offset table at the head of the scene's string section and handed on as
// pointers into it. Bad slots, layouts, portraits and string numbers are recorded as diagnostics;
// a bad portrait costs only the portrait, while a bad slot or layout opens nothing.
constexpr int k_packed_layouts = 5;  ///< layouts from here up open packed windows
constexpr int k_plain_layout = 6;
constexpr int k_timed_layout = 4;
constexpr int k_party_portraits = 3;
constexpr std::uint32_t k_layout_bits = 0x7F00;  ///< configuration bits 8-14
constexpr std::uint32_t k_plain_bit = 0x100;
constexpr std::uint32_t k_right_bit = 0x400;

// These layouts ignore the selector's portrait, so even a bad index records nothing.
bool layout_without_portrait(int layout) { return layout >= 2 && layout <= 4; }

// Bits 0-5 are the index and bit 7 picks the table: 0x82 is party portrait 2, 0x05 is scene
// portrait 5. Bit 6 plays no part here; configure reads it for the side.
const FieldPortrait* portrait_of(int selector) {
    const int index = selector & 0x3F;
    if (selector & 0x80) {
        if (index < k_party_portraits)
            return reinterpret_cast<const FieldPortrait*>(g_field_party_portraits + index * field_portrait_bytes);
    } else if (g_field_scene_portraits != nullptr && index < g_field_scene_portrait_count) {
        return reinterpret_cast<const FieldPortrait*>(g_field_scene_portraits) + index;
    }
    // Reached for a party index of 3 or more, a scene without portraits, or an index past their
    // count. The caller still opens the window, with no portrait.
    record_game_diagnostic(k_bad_data, k_diag_portrait, selector, 0);
    return nullptr;
}

// Fills the open configuration; false when the slot or layout names no table entry.
bool configure(int window_slot, int layout_index, int portrait_selector) {
    // Must come before the layout table is indexed below, and before the shared configuration is
    // touched.
    if (window_slot < 0 || window_slot >= FIELD_TEXT_WINDOWS || layout_index < 0 ||
        layout_index >= FIELD_TEXT_LAYOUTS) {
        record_game_diagnostic(k_bad_data, k_diag_layout, window_slot, layout_index);
        return false;
    }
    FieldTextConfig& c = *field_text_open_config();
    c.anchor = {0, 0};
    c.portrait = layout_without_portrait(layout_index) || portrait_selector == -1 ? nullptr
                                                                                  : portrait_of(portrait_selector);
    // Clears bits 0-14, so the style and side of the window opened before don't carry over; higher
    // bits are kept.
    c.flags &= ~(0xFFu | k_layout_bits);
    if (layout_index == k_plain_layout) c.flags |= k_plain_bit;
    if (portrait_selector & 0x40) c.flags |= k_right_bit;
    const FieldTextLayoutSlot& g = g_field_text_window_layouts[layout_index][window_slot];
    c.x = g.x;
    c.y = g.y;
    c.width = g.width;
    c.height = g.height;
    return true;
}

void open(int window_slot, int layout_index) {
    if (layout_index < k_packed_layouts) field_text_open_fixed_window(window_slot);
    else field_text_open_packed_window(window_slot);
}

}  // namespace

// The section starts with 16-bit offsets counted from its own start, and it ends where the event
// scripts begin. String 3 reads its offset from bytes 6-7; an offset of 0x120 gives section +
// 0x120. Failure returns nullptr without a diagnostic, which checked_string adds.
const std::uint8_t* field_scene_string(int string_index) {
    const std::uint8_t* section = g_field_scene_strings;
    const auto* end = reinterpret_cast<const std::uint8_t*>(g_field_event_scripts);
    // An end at or before the start is refused here, since the size below is unsigned and would
    // wrap to a huge value.
    if (section == nullptr || end == nullptr || end <= section || string_index < 0) return nullptr;
    const auto size = static_cast<std::size_t>(end - section);
    const std::size_t entry = 2 * static_cast<std::size_t>(string_index);
    if (entry + 2 > size) return nullptr;
    std::uint16_t offset;
    std::memcpy(&offset, section + entry, sizeof offset);
    // Only the string's first byte is checked to lie inside the section, not its length.
    return offset < size ? section + offset : nullptr;
}

namespace {
const std::uint8_t* checked_string(int string_index) {
    const std::uint8_t* text = field_scene_string(string_index);
    if (text == nullptr) record_game_diagnostic(k_bad_data, k_diag_scene_string, string_index, 0);
    return text;
}
}  // namespace

void field_open_text_window(int window_slot, int layout_index, int, int portrait_selector) {
    if (configure(window_slot, layout_index, portrait_selector)) open(window_slot, layout_index);
}

void field_open_text_window_with_string(int string_index, int window_slot, int layout_index, int,
                                        int portrait_selector) {
    // The window is opened before the string is looked up, so a bad string number still leaves an
    // open window, without text.
    if (!configure(window_slot, layout_index, portrait_selector)) return;
    open(window_slot, layout_index);
    if (const std::uint8_t* text = checked_string(string_index)) field_text_set_string(window_slot, text, 1);
}

void field_set_text_window_string(int window_slot, int string_index, int options) {
    if (const std::uint8_t* text = checked_string(string_index))
        field_text_set_string(window_slot, text, static_cast<std::uint32_t>(options));
}

// Here the string is checked first: a bad number leaves the configuration alone and opens nothing.
// The configuration is filled directly, without a portrait, the plain style or the right-hand
// side.
void field_show_timed_text(int string_index) {
    const std::uint8_t* text = checked_string(string_index);
    if (text == nullptr) return;
    FieldTextConfig& c = *field_text_open_config();
    c.flags &= ~(0xFFu | k_layout_bits);
    c.anchor = {0, 0};
    c.portrait = nullptr;
    const FieldTextLayoutSlot& g = g_field_text_window_layouts[k_timed_layout][0];
    c.x = g.x;
    c.y = g.y;
    c.width = g.width;
    c.height = g.height;
    field_text_start_timed_window(text);
}

void field_close_text_window(int window_slot) { field_text_close_window(window_slot); }

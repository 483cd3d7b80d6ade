#pragma once
// The field's eight menu windows (item drop list, battle results, item list, return-to-title
// prompt): each a darkened rectangle in a frame from a small frame texture that zooms open and
// shut in eight steps, may blink and may scroll its content, drawn through a content callback
// clipped to its inside.
#include <cstdint>

#include "libgpu.h"
#include "overlays/field/records/field_interface_records.h"

struct FieldRenderHalf;

constexpr int FIELD_MENU_ELEMENTS = 8;

enum FieldMenuState : std::uint32_t {
    FIELD_MENU_FREE = 0,
    FIELD_MENU_OPENING = 1,
    FIELD_MENU_OPEN = 2,
    FIELD_MENU_CLOSING = 3,
};

/// The packed fields of `FieldMenuElement::attr` and `::size`.
struct FieldMenuFields {
    std::uint32_t state, step;
    std::int32_t x, y, width, height;
    bool blink;
    std::uint32_t scroll_mode;  ///< 0 none, 1 moved by the pad, other values arrows only
    std::int32_t content_height;
};
FieldMenuFields field_menu_fields(const FieldMenuElement& e);
/// Writes every field back into the element's two words.
void field_menu_set_fields(FieldMenuElement& e, const FieldMenuFields& f);

extern FieldMenuElement g_field_menu_elements[FIELD_MENU_ELEMENTS];
/// 0, or the frame texture's u shift that also selects its second palette.
extern std::uint32_t g_field_menu_frame_style;
/// The frame texture of the field image: two 16-colour palettes, then 64 x 32 4-bit pixels.
extern std::uint8_t g_field_menu_frame_image[1088];

/// The first free element, opening; element 0 untouched when all eight are busy.
FieldMenuElement* field_claim_menu_element(void);
/// Every element that is not free closes from step 8.
void field_close_menu_elements(void);
/// True while an element opens or closes.
bool field_menu_elements_animating(void);
/// Frees every element at once and resets the frame style.
void field_reset_menu_elements(void);
/// Draws every element into the half's front ordering-table entry.
void field_draw_menu_elements(FieldRenderHalf* render_half);
/// One frame: background, pieces and the inside's clipping for the content linked before it.
std::uint8_t* field_draw_menu_frame(std::uint8_t* packet, OT_TYPE* ot, int x, int y, int width, int height,
                                    int display_y, int bright);
/// One scroll arrow centred on (x, y).
std::uint8_t* field_draw_menu_scroll_arrow(std::uint8_t* buffer, OT_TYPE* ot, int x, int y, int up);

namespace field_menu {
/// A drawing environment that clips to the whole screen of the half `display_y` names.
std::uint8_t* screen_env(std::uint8_t* cursor, OT_TYPE* ot, int display_y);
}  // namespace field_menu

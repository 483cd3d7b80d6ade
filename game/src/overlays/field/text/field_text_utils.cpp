// Encoded text and numbers drawn as sprite text, numbers formatted into the text encoding, and
// the byte counts and copies of encoded names.
#include <cstring>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text_internal.h"
#include "remaster/remaster_text.h"

namespace {

// Turns encoded text into sprites linked into an ordering table, and formats, measures and copies
// strings in the same encoding. A number is first written as text into a local buffer and then
// drawn like any string. The drawing functions take a primitive cursor and return it moved past
// what they used, so calls can be chained. Strings end with a zero byte but some characters take
// two bytes, so lengths and cuts go by whole characters.
constexpr std::uint32_t k_sprite_word = 0x64808080;  ///< textured sprite, neutral colour
constexpr std::uint32_t k_text_page = 0xE100001F;    ///< 4-bit page at VRAM (960, 256)
constexpr int k_minus_text = 16;
constexpr std::size_t k_number_bytes = 64;

// A byte 0x19-0x1F leads a two-byte code: the byte after it belongs to the same character.
bool leads_pair(std::uint8_t b) { return b >= 0x19 && b <= 0x1F; }

// The second byte of a pair may be zero: a wide digit 0 is 0x1D 0x00. Stepping over both bytes
// keeps it from being read as the terminator.
std::int32_t character_bytes(const std::uint8_t* p) { return leads_pair(*p) ? 2 : 1; }

// Copies whole characters of `source` while they and a terminator fit in `room`; the bytes copied.
std::int32_t copy_cut(std::uint8_t* destination, std::int32_t room, const std::uint8_t* source) {
    // With no room nothing is written, not even a terminator.
    if (room <= 0) return 0;
    std::int32_t n = 0;
    while (source[n] != 0) {
        const std::int32_t c = character_bytes(source + n);
        // The extra 1 is the terminator: with room 4 and two bytes copied, a one-byte character
        // still fits but a pair ends the copy.
        if (n + c + 1 > room) break;
        std::memcpy(destination + n, source + n, static_cast<std::size_t>(c));
        n += c;
    }
    destination[n] = 0;
    return n;
}

const void* image_table(const void* table) { return table; }

constexpr std::uint8_t k_wide_digit_lead = 0x1D;  ///< two-byte code 0x500 + d

std::uint8_t* draw_number(OT_TYPE* ot, std::uint8_t* sprite_cursor, std::int32_t value, int text_color,
                          const FieldVec2s* position, int flags, int wide_request);

CardTextTable image_text_table(const char* name) {
    const CardProgram own = card_image_global("field", name);
    return CardTextTable{own.bytes, own.size};
}

}  // namespace

const std::uint8_t* field_ui_text(std::int32_t n) {
    // Looked up on the first call and kept, while field_image_text looks its table up by name each
    // time.
    static const CardTextTable table = image_text_table("g_field_ui_text_table");
    return card_menu_text(table, sov_native_text_field_ui, n);
}

const std::uint8_t* field_image_text(const char* table_name, std::int32_t n) {
    return card_menu_text(image_text_table(table_name), image_table, n);
}

// The low seven bits of flags align the text: 1 ends it at x, 2 centres it on x, and other values
// start it there. Bit 0x80 adds an outline. The sprites are built first because alignment needs
// their widths.
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, int colour, int x, int y,
                              int flags) {
    if (text == nullptr || text[0] == 0) return prim;
    auto* sprites = reinterpret_cast<SPRT*>(prim);
    const int count = field_text_build_sprites(prim, text, colour);
    int start = x;
    switch (flags & 0x7F) {
    case 1:
        for (int i = 0; i < count; ++i) start -= sprites[i].w;
        break;
    case 2:
        // Each width is halved on its own and rounds down: two sprites 7 wide move the start by 6,
        // not 7.
        for (int i = 0; i < count; ++i) start -= sprites[i].w / 2;
        break;
    default: break;
    }
    for (int i = 0; i < count; ++i) {
        SPRT& s = sprites[i];
        s.tag = 0;
        s.len = 4;
        // One copy starting at r0 fills the three colour bytes and the primitive code behind them.
        std::memcpy(&s.r0, &k_sprite_word, sizeof k_sprite_word);
        s.x0 = static_cast<short>(start);
        s.y0 = static_cast<short>(y);
        start += s.w;
        AddPrim(ot, &s);
    }
    SPRT* next = sprites + count;
    if (flags & 0x80) next = field_add_sprite_outline(ot, next, count);
    // Sprites carry no texture page, and AddPrim puts later primitives ahead of earlier ones, so
    // the page is linked last to take effect before the sprites are drawn.
    return field_text::link_page(next, ot, k_text_page);
}

void field_format_number(std::uint8_t* text, std::int32_t number, int wide_request) {
    // Wide digits exist only in the Japanese build; elsewhere the request is ignored and both
    // drawing functions give the same result.
    const bool wide = SOV_JP && wide_request != 0;
    std::uint32_t magnitude = static_cast<std::uint32_t>(number);
    if (number < 0) {
        text += field_copy_name(text, field_ui_text(k_minus_text));
        // Unsigned negation also covers -2147483648, whose magnitude doesn't fit the signed type.
        magnitude = 0u - magnitude;
    }
    char digits[12];
    int n = 0;
    // Digits come out lowest first and are written back in reverse; the do loop gives a single 0
    // for zero.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) {
        const char d = digits[--n];
        if (wide) {
            *text++ = k_wide_digit_lead;
            *text++ = static_cast<std::uint8_t>(d - '0');
        } else {
            *text++ = static_cast<std::uint8_t>(d);
        }
    }
    *text = 0;
}

std::uint8_t* field_draw_number(OT_TYPE* ot, std::uint8_t* sprite_cursor, std::int32_t value, int text_color,
                                const FieldVec2s* position, int flags) {
    return draw_number(ot, sprite_cursor, value, text_color, position, flags, 0);
}

std::uint8_t* field_draw_number_wide(OT_TYPE* ot, std::uint8_t* sprite_cursor, std::int32_t value, int text_color,
                                     const FieldVec2s* position, int flags) {
    return draw_number(ot, sprite_cursor, value, text_color, position, flags, 1);
}

std::int32_t field_name_byte_length(const std::uint8_t* name) {
    std::int32_t n = 0;
    while (name[n] != 0) n += character_bytes(name + n);
    return n;
}

// The destination must hold the source's length plus a terminator, and the two must not overlap.
std::int32_t field_copy_name(std::uint8_t* destination, const std::uint8_t* source) {
    const std::int32_t n = field_name_byte_length(source);
    std::memcpy(destination, source, static_cast<std::size_t>(n));
    destination[n] = 0;
    return n;
}

// Returns the whole new length, not just the bytes added.
std::int32_t field_append_name(std::uint8_t* destination, const std::uint8_t* source) {
    const std::int32_t at = field_name_byte_length(destination);
    return at + field_copy_name(destination + at, source);
}

std::int32_t field_copy_name_sized(std::uint8_t* destination, std::int32_t room, const std::uint8_t* source) {
    return copy_cut(destination, room, source);
}

std::int32_t field_append_name_sized(std::uint8_t* destination, std::int32_t room, const std::uint8_t* source) {
    if (room <= 0) return 0;
    // A destination without a terminator inside its room is cut on a whole character first.
    std::int32_t at = 0;
    while (destination[at] != 0) {
        const std::int32_t c = character_bytes(destination + at);
        // Keeps `at` no higher than room - 1, so the zero written there stays inside and copy_cut
        // has at least one byte for its terminator.
        if (at + c > room - 1) break;
        at += c;
    }
    destination[at] = 0;
    return at + copy_cut(destination + at, room - at, source);
}

namespace {

std::uint8_t* draw_number(OT_TYPE* ot, std::uint8_t* sprite_cursor, std::int32_t value, int text_color,
                          const FieldVec2s* position, int flags, int wide_request) {
    // Ten wide digits take 20 bytes, which with the terminator leaves 43 for the minus text.
    std::uint8_t text[k_number_bytes];
    field_format_number(text, value, wide_request);
    return field_draw_text(sprite_cursor, ot, text, text_color, position->x, position->y, flags);
}

}  // namespace

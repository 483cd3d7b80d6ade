// The encoded-text helpers of the content pages, the help line's glyph run and the content items'
// texts and clamped numbers.
#include <cstring>
#include <utility>
#include <vector>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "libgpu.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/screens/screen_frame.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_glyphs.h"

namespace {

constexpr std::uint8_t k_code_first = 25, k_code_last = 31;
constexpr int k_run_bytes = 128;
// Code word 0x64808080: an untinted free-size sprite.
constexpr std::uint8_t k_sprite_level = 0x80;
constexpr int k_plus_label = 11, k_minus_label = 16;
constexpr int k_label_room = 32;

// Bytes of the code at `text` in a copy: a lead byte takes the next one with it.
int code_bytes(const std::uint8_t* text) { return text[0] >= k_code_first && text[0] <= k_code_last ? 2 : 1; }

// Appends `text` at `at` while whole codes fit before `end` (kept for the terminator); false once
// one did not.
bool append_codes(std::uint8_t*& at, const std::uint8_t* end, const std::uint8_t* text) {
    if (text == nullptr) return true;
    while (*text != 0) {
        const int n = code_bytes(text);
        if (at + n > end) return false;
        for (int i = 0; i < n; ++i) *at++ = text[i];
        text += n;
    }
    return true;
}

// Bytes of the code at `text` as the text language reads it: with the edition's text a 31 before a
// byte of 32 or more leads a three-byte code.
int language_code_bytes(const std::uint8_t* text, bool edition) {
    if (text[0] == k_code_last && edition && text[1] >= 32) return 3;
    return code_bytes(text);
}

// Appends whole codes of `part` while the text stays shorter than `size`; the first code that
// would not fit ends the part.
void append_part(std::uint8_t* text, int& length, int size, const std::uint8_t* part, bool edition) {
    if (part == nullptr) return;
    while (*part != 0) {
        const int n = language_code_bytes(part, edition);
        if (length + n >= size) return;
        for (int i = 0; i < n; ++i) text[length++] = part[i];
        part += n;
    }
}

}  // namespace

void menu_concat_encoded_text(std::uint8_t* destination, const std::uint8_t* first, const std::uint8_t* second,
                              std::int32_t room) {
    if (destination == nullptr || room <= 0) return;
    std::uint8_t* at = destination;
    const std::uint8_t* end = destination + room - 1;
    if (append_codes(at, end, first)) append_codes(at, end, second);
    *at = 0;
}

void menu_copy_encoded_pair(std::uint8_t* destination, const std::uint8_t* first, const std::uint8_t* second,
                            std::int32_t room) {
    menu_concat_encoded_text(destination, first, second, room);
}

std::int32_t menu_encoded_length(const std::uint8_t* text) {
    const bool edition = sov_native_text_in_use() != 0;
    std::int32_t n = 0;
    while (text[n] != 0) n += language_code_bytes(text + n, edition);
    return n;
}

void menu_join_item_kind(std::uint8_t* out, std::int32_t size, const std::uint8_t* material,
                         const std::uint8_t* joiner, const std::uint8_t* type) {
    if (out == nullptr || size <= 0) return;
    const bool edition = sov_native_text_in_use() != 0;
    const std::uint8_t* parts[3] = {material, joiner, type};
    if (sov_native_text_type_first() != 0) std::swap(parts[0], parts[2]);
    // Built apart from `out`: a part may lie inside it.
    std::vector<std::uint8_t> text(static_cast<std::size_t>(size));
    int length = 0;
    for (const std::uint8_t* part : parts) append_part(text.data(), length, size, part, edition);
    text[static_cast<std::size_t>(length)] = 0;
    std::memcpy(out, text.data(), static_cast<std::size_t>(length) + 1);
}

std::int32_t menu_copy_sign_label(std::uint8_t* buffer, std::int32_t value) {
    const CardProgram ui = card_image_global("field", "g_field_ui_text_table");
    const std::uint8_t* label = card_menu_text(CardTextTable{ui.bytes, ui.size}, sov_native_text_field_ui,
                                               value >= 0 ? k_plus_label : k_minus_label);
    const std::int32_t n = field_copy_name_sized(buffer, k_label_room, label);
    buffer[n] = 0;
    return n;
}

std::uint8_t* menu_build_text_run(SPRT* sprite_cursor, OT_TYPE* ot, const std::uint8_t* src, std::int32_t text_color,
                                  std::int32_t x, std::int32_t y, std::int32_t len, std::int32_t alignment) {
    std::uint8_t run[k_run_bytes];
    if (len < 0) len = 0;
    if (len > k_run_bytes - 1) len = k_run_bytes - 1;
    std::int32_t copied = 0;
    while (copied < len && src[copied] != 0) {
        run[copied] = src[copied];
        ++copied;
    }
    run[copied] = 0;
    SPRT* glyphs = sprite_cursor;
    const int count = field_text_build_sprites(reinterpret_cast<std::uint8_t*>(glyphs), run, text_color);
    std::int32_t shift = 0;
    for (int i = 0; i < count; ++i) shift += alignment == 2 ? glyphs[i].w / 2 : glyphs[i].w;
    if (alignment == 1 || alignment == 2) x -= shift;
    std::int32_t at = x;
    for (int i = 0; i < count; ++i) {
        SPRT& s = glyphs[i];
        SetSprt(&s);
        s.r0 = s.g0 = s.b0 = k_sprite_level;
        s.x0 = static_cast<short>(at);
        s.y0 = static_cast<short>(y);
        at += s.w;
        AddPrim(ot, &s);
    }
    auto* cursor = reinterpret_cast<std::uint8_t*>(glyphs + count);
    menu_draw::draw_mode(cursor, ot, menu_draw::font_draw_mode_word);
    return cursor;
}

std::uint8_t* menu_draw_content_text(std::uint8_t* packet_cursor, OT_TYPE* ot, const std::uint8_t* text,
                                     std::int32_t text_color, const MenuContentItem* item) {
    return hd_text_draw(packet_cursor, ot, text, text_color, item->x, item->y - 8, item->action_index);
}

std::uint8_t* menu_draw_clamped_number(OT_TYPE* ot_entry, std::uint8_t* packet_cursor, std::int32_t value,
                                       std::int32_t text_color, MenuViewPos* origin, std::int32_t flags) {
    return hd_text_number(ot_entry, packet_cursor, value < 99 ? value : 99, text_color, origin, flags);
}

// The shop's texts: its archive (descriptions, names, type names, spell names) and the field's
// interface texts, both through the remastered edition's look-ups, and the HD text rule.
#include <cstring>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "overlays/menu/menu.h"
#include "overlays/shop/shop_globals.h"
#include "remaster/remaster_text.h"

namespace {

// Handed out whenever a look-up fails, so shop_archive_text never returns null and callers get a
// readable pointer.
constexpr std::uint8_t k_empty_text[1] = {0};
constexpr std::size_t k_section_offsets_at = 4;
constexpr std::int32_t k_section_count = 4;

// memcpy reads the word at any alignment, which a cast pointer would not allow.
std::uint32_t u32_at(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint16_t u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

std::size_t shop_text_archive_size(void) {
    static const std::size_t size = card_image_global("shop", "g_shop_text_archive").size;
    return size;
}

// Each section has a 32-bit base in the header, and at that base a table of 16-bit offsets,
// counted from the base again. For section 2, text 3, the base is read at byte 4 + 4 * 2 = 12;
// with a base of 256 the entry sits at 256 + 6 = 262, and an entry of 64 puts the text at 320.
const std::uint8_t* shop_archive_text(std::int32_t section, std::int32_t n) {
    if (section < 0 || section >= k_section_count || n < 0) return k_empty_text;
    const auto* archive = static_cast<const std::uint8_t*>(sov_native_text_shop(g_shop_text_archive));
    // The image's own archive is checked against its size; a revised copy comes whole from its reader.
    const bool own = archive == g_shop_text_archive;
    const std::size_t size = shop_text_archive_size();
    // The four section bases end at byte 20, so a shorter archive of the image's own cannot be
    // indexed.
    if (archive == nullptr || (own && size < k_section_offsets_at + 4 * k_section_count)) return k_empty_text;
    const std::size_t base = u32_at(archive + k_section_offsets_at + 4 * static_cast<std::size_t>(section));
    const std::size_t at = base + 2 * static_cast<std::size_t>(n);
    if (own && (base > size || at + 2 > size)) return k_empty_text;
    const std::size_t text = base + u16_at(archive + at);
    if (own && text >= size) return k_empty_text;
    return archive + text;
}

const std::uint8_t* shop_field_text(std::int32_t n) {
    const CardProgram ui = card_image_global("field", "g_field_ui_text_table");
    return card_menu_text(CardTextTable{ui.bytes, ui.size}, sov_native_text_field_ui, n);
}

std::uint8_t* shop_draw_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, std::int32_t color,
                             std::int32_t x, std::int32_t y, std::int32_t align) {
    return hd_text_draw(prim, ot, text, color, x, y, align);
}

std::uint8_t* shop_draw_number(std::uint8_t* prim, OT_TYPE* ot, std::int32_t value, std::int32_t color,
                               std::int32_t x, std::int32_t y, std::int32_t align) {
    // hd_text_number takes the position by pointer, so x and y are narrowed to 16 bits in a local
    // first.
    MenuViewPos at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    return hd_text_number(ot, prim, value, color, &at, align);
}

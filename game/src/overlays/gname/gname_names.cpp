// Names in the game text encoding and the texts of the name-entry data block. Names taken whole
// from the tables are not held to the typing limit, so every copy is bounded by the caller's buffer
// and ends on a glyph boundary.
#include <cstring>

#include "core/game_random.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"

namespace {

// Reads the name-entry data tables and edits the active name, which is held as one- and two-byte
// glyphs ending in a zero byte. Table lookups check their offsets and give an empty text when one
// is bad, so callers need no null test. Copies and appends stop before a glyph that would not fit
// in gname_name_room. Code that edits the name directly must then call gname_name_changed, which
// measures it and starts the strip's width glide; gname_replace_name and the clipboard functions
// do this themselves.
constexpr std::size_t k_character_name_bytes = 24;
// A pet's or golem's name, also the bytes the third party member's name is mirrored with.
constexpr std::size_t k_companion_name_bytes = 21;
constexpr int k_source_companion = 3;
constexpr int k_strip_margin = 24;
constexpr int k_strip_steps = 5;
// The fixed width of the Japanese disc's characters.
constexpr int k_character_pixels = 12;
// Endings start at entry 128 of the history table; with a random 0 to 127 added, entries 128 to
// 255 can be picked.
constexpr int k_history_endings = 128;

// Copied bytewise because the table offsets need not be aligned for a 16-bit read.
std::uint16_t u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Bytes of a text up to its terminator, or `room` when it has none within it.
std::size_t text_bytes(const std::uint8_t* text, std::size_t room) {
    const void* end = std::memchr(text, 0, room);
    return end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - text) : room;
}

// Whole glyphs of at most `room` - 1 bytes from `src`; their byte count.
std::size_t fitting_bytes(const std::uint8_t* src, std::size_t src_room, std::size_t room) {
    std::size_t n = 0;
    while (n < src_room && src[n] != 0) {
        // On the last readable byte the glyph counts as one byte, since gname_glyph_bytes would
        // look at the byte after a lead byte.
        const std::size_t glyph = n + 1 < src_room ? static_cast<std::size_t>(gname_glyph_bytes(src + n)) : 1;
        // The extra 1 keeps space for the terminator. With room 4 and two two-byte glyphs, the
        // first fits (2 + 1) and the second does not (4 + 1), so 2 is returned.
        if (n + glyph + 1 > room) break;
        n += glyph;
    }
    return n;
}

}  // namespace

// Records are 8 bytes: four single-byte fields, then a word whose low six bits give the last
// field. The index is not checked here; the drawing reduces indices read from data modulo 39.
GnameGlyph gname_glyph(int index) {
    const std::uint8_t* r = g_glyph_table + 8 * index;
    return {r[0], r[1], r[2], r[3], static_cast<int>(screen_u32_at(r + 4) & 0x3F)};
}

GnameCursorRecord gname_cursor_record(int index) {
    const std::uint8_t* r = g_tab_cursor_pos + 4 * index;
    // Two coordinates share 16 bits, nine low and seven high: 12900 is 25 * 512 + 100 and unpacks
    // to 100 and 25.
    const std::uint16_t packed = u16_at(r);
    return {packed & 0x1FF, packed >> 9, r[2], r[3]};
}

// The block opens with one 32-bit base per table, and a table opens with 16-bit text offsets
// relative to that base. With base 0x40, index 3 reads the offset at 0x46; an offset of 0x120
// gives the text at 0x160.
const std::uint8_t* gname_table_text(GnameTable table, int index) {
    static const std::uint8_t k_empty[1] = {0};
    constexpr std::size_t block = sizeof g_panel_data_base;
    const std::size_t base = screen_u32_at(g_panel_data_base + 4 * static_cast<int>(table));
    const std::size_t entry = base + 2 * static_cast<std::size_t>(index);
    if (index < 0 || base >= block || entry + 2 > block) return k_empty;
    const std::size_t at = base + u16_at(g_panel_data_base + entry);
    // Requiring a terminator inside the block lets callers scan the text without a length.
    if (at >= block || std::memchr(g_panel_data_base + at, 0, block - at) == nullptr) return k_empty;
    return g_panel_data_base + at;
}

bool gname_kanji_category_used(int category) {
    constexpr int k_entries = static_cast<int>(sizeof g_kanji_cat_entries / sizeof g_kanji_cat_entries[0]);
    // The range test comes first, so callers may pass any cell number or a stepped index that has
    // left the table.
    return category >= 0 && category < k_entries && g_kanji_cat_entries[category] != gname_no_kanji_category;
}

int gname_step_kanji_category(int category, int direction) {
    constexpr int k_categories = gname_kanji_categories;
    int at = category;
    // Every category is tried at most once; a table without a used one leaves the category as is.
    for (int tries = 0; tries < gname_kanji_categories; ++tries) {
        // Ten is the width of the category grid, so a plain step keeps the column: 12 goes back to
        // 2. An unused category is stepped on from, not returned.
        const int stepped = at + 10 * direction;
        // Past either end the step wraps to the other end's tens, one further along.
        if (direction > 0) at = stepped == k_categories ? 9 : stepped > k_categories ? at - 41 : stepped;
        else at = stepped == -1 ? 0 : stepped < -1 ? at + 41 : stepped;
        if (gname_kanji_category_used(at)) return at;
    }
    return category;
}

// Gives the half-open range of panel-table entries for a panel. An unknown panel or unused
// category leaves both ends at 0 and so reports no cells.
void gname_panel_cells(int panel, int* first, int* count) {
    // A table's u16 offsets can name at most this many entries.
    constexpr std::uint32_t k_most = sizeof g_panel_data_base / 2;
    std::uint32_t from = 0, to = 0;
    if (panel == gname_panel_kanji) {
        if (gname_kanji_category_used(g_kanji_cat)) {
            from = g_kanji_cat_entries[g_kanji_cat];
            // The end of all kanji serves the last used category; otherwise the next used one
            // replaces it. Starts of 300, unused, 340 give the first category 40 cells.
            to = g_kanji_entry_offsets;
            for (int c = g_kanji_cat + 1; c < gname_kanji_categories; ++c) {
                if (!gname_kanji_category_used(c)) continue;
                to = g_kanji_cat_entries[c];
                break;
            }
        }
    } else if (panel >= 0 && panel < gname_panel_kanji) {
        from = g_panel_char_offsets[panel];
        to = g_panel_char_offsets[panel + 1];
    }
    *first = static_cast<int>(from);
    *count = to > from && to <= k_most ? static_cast<int>(to - from) : 0;
}

// An open kanji panel is titled with its category's own cell text; the other panels use the table
// entry numbered like the panel.
const std::uint8_t* gname_panel_label(void) {
    if (g_char_panel != gname_panel_kanji) return gname_table_text(GNAME_TABLE_PANEL, g_char_panel);
    int first = 0, count = 0;
    gname_panel_cells(gname_panel_kanji_categories, &first, &count);
    return gname_table_text(GNAME_TABLE_PANEL, first + g_kanji_cat);
}

// The size in bytes includes the terminator, so a companion's name holds at most 20 bytes of text.
std::size_t gname_name_room(void) {
    return g_name_source_mode == k_source_companion ? k_companion_name_bytes : k_character_name_bytes;
}

// Returning 0 at the terminator is what ends the glyph walks here. The bytes 1A 30 41 00 yield 2,
// 1, 0, hence two glyphs.
int gname_glyph_bytes(const std::uint8_t* p) {
    if (p[0] == 0) return 0;
    // A lead byte right before the terminator stands alone rather than swallowing it.
    return p[0] >= 0x19 && p[0] <= 0x1F && p[1] != 0 ? 2 : 1;
}

int gname_glyph_count(const std::uint8_t* text) {
    int count = 0;
    for (int n; (n = gname_glyph_bytes(text)) != 0; text += n) ++count;
    return count;
}

// An empty name is blank too. Scanning by bytes is enough, because a two-byte glyph's lead byte is
// already not blank and ends the scan.
bool gname_name_blank(const std::uint8_t* text) {
    for (; *text != 0; ++text)
        if (*text != 0x20 && (SOV_JP || *text != 0x80)) return false;
    return true;
}

void gname_copy_text(std::uint8_t* dst, std::size_t room, const std::uint8_t* src, std::size_t src_room) {
    // Without any room even the terminator below would land outside the buffer.
    if (room == 0) return;
    const std::size_t n = fitting_bytes(src, src_room, room);
    std::memmove(dst, src, n);
    dst[n] = 0;
}

void gname_append_text(std::uint8_t* dst, std::size_t room, const std::uint8_t* src) {
    const std::size_t used = text_bytes(dst, room);
    // No terminator within the room means there is no known end to append at, so the text is left
    // alone.
    if (used >= room) return;
    gname_copy_text(dst + used, room - used, src, text_bytes(src, 2 * gname_name_copy_bytes) + 1);
}

// Walks from the front because a trailing byte cannot be told from a one-byte glyph when read
// backwards. `removed` needs 3 bytes and stays unwritten when the text is empty.
int gname_remove_last_glyph(std::uint8_t* text, std::uint8_t* removed) {
    std::uint8_t* last = nullptr;
    for (int n; (n = gname_glyph_bytes(text)) != 0; text += n) last = text;
    if (last == nullptr) return 0;
    const int bytes = gname_glyph_bytes(last);
    if (removed != nullptr) {
        std::memcpy(removed, last, static_cast<std::size_t>(bytes));
        removed[bytes] = 0;
    }
    *last = 0;
    return bytes;
}

void gname_name_changed(void) {
#if SOV_JP
    // Three characters give 24 + 3 * 12 = 60 pixels.
    g_strip_width_target = k_strip_margin + k_character_pixels * gname_glyph_count(g_active_name);
#else
    // Room for the sprites of a full name (24 one-byte glyphs).
    static SPRT sprites[k_character_name_bytes];
    // The sprites are built just to add up their widths; they are not linked into a drawing table.
    const int glyphs = field_text_build_sprites(reinterpret_cast<std::uint8_t*>(sprites), g_active_name, 0);
    int width = 0;
    for (int i = 0; i < glyphs && i < static_cast<int>(k_character_name_bytes); ++i) width += sprites[i].w;
    g_name_pixel_width = width;
    g_strip_width_target = width + k_strip_margin;
#endif
    // The glide restarts from the width shown at the moment, so an edit during a glide does not
    // make the strip jump.
    g_strip_width_steps = k_strip_steps;
}

void gname_replace_name(const std::uint8_t* text, std::size_t room) {
    // Glyphs cut from the old name can then not be pasted into the new one.
    g_name_clipboard[0] = 0;
    gname_copy_text(g_active_name, gname_name_room(), text, room);
    gname_name_changed();
}

// The newest cut goes to the front, so pasting restores the order: cutting twice from ABC leaves
// BC, and the pastes give back B, then C.
void gname_clipboard_cut(void) {
    std::uint8_t glyph[3];
    const int bytes = gname_remove_last_glyph(g_active_name, glyph);
    // Trimming before the insertion keeps two bytes a glyph plus the terminator within the
    // clipboard's size.
    while (gname_glyph_count(g_name_clipboard) >= gname_clipboard_glyphs)
        gname_remove_last_glyph(g_name_clipboard, nullptr);
    if (bytes != 0) {
        const std::size_t held = std::strlen(reinterpret_cast<const char*>(g_name_clipboard));
        std::memmove(g_name_clipboard + bytes, g_name_clipboard, held + 1);
        std::memcpy(g_name_clipboard, glyph, static_cast<std::size_t>(bytes));
    }
    gname_name_changed();
}

// Callers check first that the name is not full: the glyph leaves the clipboard before it is
// appended, and an append without room would drop it.
void gname_clipboard_paste(void) {
    const int bytes = gname_glyph_bytes(g_name_clipboard);
    std::uint8_t glyph[3] = {};
    std::memcpy(glyph, g_name_clipboard, static_cast<std::size_t>(bytes));
    const std::size_t held = std::strlen(reinterpret_cast<const char*>(g_name_clipboard));
    std::memmove(g_name_clipboard, g_name_clipboard + bytes, held - static_cast<std::size_t>(bytes) + 1);
    gname_append_text(g_active_name, gname_name_room(), glyph);
    gname_name_changed();
}

void gname_default_name(void) {
    // The unsigned cast keeps the remainder within 0 to 127 even for a negative random value.
    const auto random = [] { return static_cast<int>(static_cast<unsigned>(sov_native_rand()) % 128u); };
    const std::uint8_t* initial = g_initial_name;
    switch (g_name_source_mode) {
    case 1:
        gname_replace_name(g_custom_name_buf, sizeof g_custom_name_buf);
        return;
    case k_source_companion:
        if (g_history_name_idx > k_history_endings) break;
        gname_replace_name(gname_table_text(GNAME_TABLE_HISTORY, g_history_name_idx), gname_name_copy_bytes);
        gname_append_text(g_active_name, gname_name_room(),
                          gname_table_text(GNAME_TABLE_HISTORY, k_history_endings + random()));
        // gname_replace_name measured the beginning alone, so the name is measured again with its
        // ending.
        gname_name_changed();
        return;
    case 4:
        gname_replace_name(gname_table_text(GNAME_TABLE_RANDOM, random()), sizeof g_panel_data_base);
        return;
    case 5:
        gname_replace_name(gname_table_text(GNAME_TABLE_RANDOM, 128 + random()), sizeof g_panel_data_base);
        return;
    default:
        break;
    }
    gname_replace_name(initial, sizeof g_initial_name);
}

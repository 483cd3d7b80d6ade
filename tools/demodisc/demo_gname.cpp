// The GNAME image of the demo disc: its picture, glyph rectangles, background pieces, cursor
// records, the append animation and the data block's texts.
#include "demodisc/demo_gname.h"

#include <cstring>

#include "demodisc/demo_canvas.h"
#include "demodisc/demo_strings.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_gname;

namespace demo_disc {

namespace {

constexpr std::uint32_t k_gname_id = 5;

// Palette 0 of the picture (the screen's only one).
enum Ink : int {
    CLEAR,
    NAVY,
    BLUE,
    SKY,
    WHITE,
    SHADOW,
    AMBER,
    BROWN,
    GREEN,
    DARK_GREEN,
    RED,
    DARK_RED,
    GREY,
    LIGHT_GREY,
    ROSE,
    VIOLET,
};
const std::vector<std::uint16_t> k_palette = {0,
                                              rgb15(3, 4, 10),
                                              rgb15(6, 9, 18),
                                              rgb15(14, 20, 28),
                                              rgb15(31, 31, 31),
                                              rgb15(1, 1, 3),
                                              rgb15(30, 22, 6),
                                              rgb15(14, 9, 3),
                                              rgb15(10, 24, 12),
                                              rgb15(3, 10, 5),
                                              rgb15(28, 8, 8),
                                              rgb15(12, 3, 3),
                                              rgb15(16, 16, 18),
                                              rgb15(25, 25, 27),
                                              rgb15(30, 18, 22),
                                              rgb15(20, 12, 28)};

// A glyph rectangle of the picture.
struct Glyph {
    int u, v, w, h;
};
enum GlyphId : int {
    GLYPH_TILE = 0,
    GLYPH_GRID_PANEL = 1,
    GLYPH_STRIP_CAP = 2,  // fixed: the name strip's left cap
    GLYPH_MARK = 3,       // fixed: the mark at the top right
    GLYPH_NAME_PLATE = 4,
    GLYPH_TAB_PANEL = 5,
    GLYPH_BUTTONS = 6,  // 6-9
    GLYPH_TABS = 10,    // 10-13
    GLYPH_UP = 14,
    GLYPH_DOWN = 15,
    GLYPH_SPARKS = 16,  // 16-18
    GLYPH_BUTTON_BAR = 19,
    GLYPH_HAND = 20,  // fixed: the hand
    GLYPH_NONE = 38,
    GLYPH_COUNT = 39,
};
Glyph glyph_rect(int id) {
    if (id >= GLYPH_BUTTONS && id < GLYPH_BUTTONS + 4) return {176, 32 + 16 * (id - GLYPH_BUTTONS), 40, 16};
    if (id >= GLYPH_TABS && id < GLYPH_TABS + 4) return {216, 32 + 16 * (id - GLYPH_TABS), 32, 16};
    if (id >= GLYPH_SPARKS && id < GLYPH_SPARKS + 3) return {208 + 8 * (id - GLYPH_SPARKS), 96, 8, 8};
    switch (id) {
    case GLYPH_TILE: return {0, 0, 128, 112};
    case GLYPH_GRID_PANEL: return {0, 112, 176, 96};
    case GLYPH_STRIP_CAP: return {176, 112, 16, 32};
    case GLYPH_MARK: return {192, 112, 24, 24};
    case GLYPH_NAME_PLATE: return {128, 0, 128, 32};
    case GLYPH_TAB_PANEL: return {128, 32, 48, 96};
    case GLYPH_UP: return {192, 96, 16, 8};
    case GLYPH_DOWN: return {192, 104, 16, 8};
    case GLYPH_BUTTON_BAR: return {0, 208, 200, 24};
    case GLYPH_HAND: return {176, 96, 16, 16};
    default: return {0, 0, 0, 0};
    }
}

const char* const k_button_words[4] = {"END", "DEL", "NEW", "OLD"};
const char* const k_tab_words[4] = {"ABC", "abc", "123", "KAN"};

void draw_picture(Canvas& c) {
    // The ground tile: a navy field with a lighter lattice.
    c.fill(0, 0, 128, 112, NAVY);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 128; ++x)
            if ((x + y) % 16 == 0 || (x - y + 112) % 16 == 0) c.put(x, y, BLUE);
    // The grid's panel, the name plate and the tab column.
    c.panel(0, 112, 176, 96, DARK_GREEN, GREEN, SHADOW);
    c.frame(4, 116, 168, 88, GREEN);
    c.panel(128, 0, 128, 32, BROWN, AMBER, SHADOW);
    c.panel(128, 32, 48, 96, BLUE, SKY, SHADOW);
    // Buttons and tabs with their words.
    for (int i = 0; i < 4; ++i) {
        const Glyph b = glyph_rect(GLYPH_BUTTONS + i);
        c.panel(b.u, b.v, b.w, b.h, i == 0 ? DARK_RED : VIOLET, ROSE, SHADOW);
        c.text(b.u + (b.w - Canvas::text_width(k_button_words[i])) / 2, b.v + 4, k_button_words[i], WHITE);
        const Glyph t = glyph_rect(GLYPH_TABS + i);
        c.panel(t.u, t.v, t.w, t.h, GREY, LIGHT_GREY, SHADOW);
        c.text(t.u + (t.w - Canvas::text_width(k_tab_words[i])) / 2, t.v + 4, k_tab_words[i], NAVY);
    }
    // The hand: a fist with its finger pointing right along the glyph's top rows, where the hand
    // is placed level with what it points at.
    const Glyph h = glyph_rect(GLYPH_HAND);
    c.fill(h.u + 1, h.v + 1, 8, 8, LIGHT_GREY);
    c.fill(h.u + 9, h.v + 2, 6, 3, WHITE);
    c.frame(h.u, h.v, 10, 10, SHADOW);
    c.fill(h.u + 9, h.v + 1, 6, 1, SHADOW);
    c.fill(h.u + 9, h.v + 5, 6, 1, SHADOW);
    c.fill(h.u + 15, h.v + 2, 1, 3, SHADOW);
    // The strip cap, the mark, the grid's arrows and the sparks.
    const Glyph cap = glyph_rect(GLYPH_STRIP_CAP);
    c.disc(cap.u + 15, cap.v + 15, 14, AMBER);
    c.disc(cap.u + 15, cap.v + 15, 10, BROWN);
    const Glyph mark = glyph_rect(GLYPH_MARK);
    c.disc(mark.u + 12, mark.v + 12, 11, SKY);
    c.disc(mark.u + 12, mark.v + 12, 7, WHITE);
    c.disc(mark.u + 12, mark.v + 12, 3, AMBER);
    const Glyph up = glyph_rect(GLYPH_UP), down = glyph_rect(GLYPH_DOWN);
    c.up_arrow(up.u, up.v, 8, WHITE);
    c.down_arrow(down.u, down.v, 8, WHITE);
    for (int i = 0; i < 3; ++i) {
        const Glyph s = glyph_rect(GLYPH_SPARKS + i);
        c.disc(s.u + 3, s.v + 3, 3 - i, i == 1 ? AMBER : WHITE);
    }
    c.panel(0, 208, 200, 24, BLUE, SKY, SHADOW);
}


// Names the default-name button offers: the pets' kinds (history) and the heroes' (random).
std::vector<std::string> name_list(const char* const* words, int count, int entries) {
    std::vector<std::string> out;
    for (int i = 0; i < entries; ++i) out.push_back(words[i % count]);
    return out;
}

// Cursor records 0-12: the grid's arrows, the buttons, the tabs (record 9 the Japanese disc's
// fourth), three pieces that draw nothing.
struct Cursor {
    int x, help, y, glyph;
};
const Cursor k_cursors[13] = {{168, 12, 84, GLYPH_UP},         {168, 12, 178, GLYPH_DOWN},
                              {76, 4, 72, GLYPH_BUTTONS},     {124, 5, 72, GLYPH_BUTTONS + 1},
                              {172, 6, 72, GLYPH_BUTTONS + 2}, {220, 7, 72, GLYPH_BUTTONS + 3},
                              {33, 8, 108, GLYPH_TABS},       {33, 9, 128, GLYPH_TABS + 1},
                              {33, 10, 148, GLYPH_TABS + 2},  {33, 11, 168, GLYPH_TABS + 3},
                              {0, 12, 0, GLYPH_NONE},         {0, 12, 0, GLYPH_NONE},
                              {0, 12, 0, GLYPH_NONE}};

// The background: the name plate, the tab column, the grid's panel and the buttons' bar, then the
// ground in six tiles; the other pieces draw nothing. The pieces linked last are drawn first, so
// the ground comes last and lies under the panels.
struct Piece {
    int glyph, x, y;
};
const Piece k_pieces[20] = {{GLYPH_NAME_PLATE, 112, 16}, {GLYPH_TAB_PANEL, 24, 88}, {GLYPH_GRID_PANEL, 88, 88},
                            {GLYPH_BUTTON_BAR, 60, 58},  {GLYPH_NONE, 0, 0},         {GLYPH_NONE, 0, 0},
                            {GLYPH_NONE, 0, 0},          {GLYPH_NONE, 0, 0},         {GLYPH_NONE, 0, 0},
                            {GLYPH_NONE, 0, 0},          {GLYPH_NONE, 0, 0},         {GLYPH_NONE, 0, 0},
                            {GLYPH_NONE, 0, 0},          {GLYPH_NONE, 0, 0},         {GLYPH_TILE, 0, 0},
                            {GLYPH_TILE, 128, 0},        {GLYPH_TILE, 256, 0},       {GLYPH_TILE, 0, 112},
                            {GLYPH_TILE, 128, 112},      {GLYPH_TILE, 256, 112}};

std::vector<std::string> cells(const char* characters) {
    std::vector<std::string> out;
    for (const char* c = characters; *c != 0; ++c) out.emplace_back(1, *c);
    return out;
}

}  // namespace

std::vector<std::string> demo_gname_panel_texts(void) {
    // The panels' names are as short as their buttons': the Japanese disc's wide letters
    // must fit left of the panels.
    std::vector<std::string> texts = {"ABC",
                                      "abc",
                                      "123",
                                      "KAN",
                                      "Finish the name",
                                      "Delete the last letter",
                                      "Offer a new name",
                                      "Bring the first name back",
                                      "Type capitals",
                                      "Type small letters",
                                      "Type digits",
                                      "Choose kanji",
                                      "Choose a letter"};
    for (const char* panel : {k_demo_capitals, k_demo_small_letters, k_demo_digits})
        for (const std::string& cell : cells(panel)) texts.push_back(cell);
    return texts;
}

std::vector<std::uint32_t> demo_gname_panel_offsets(void) {
    std::vector<std::uint32_t> offsets = {13};
    for (const char* panel : {k_demo_capitals, k_demo_small_letters, k_demo_digits})
        offsets.push_back(offsets.back() + static_cast<std::uint32_t>(std::strlen(panel)));
    offsets.push_back(offsets.back());  // the kanji categories: none
    return offsets;
}

std::vector<std::uint8_t> demo_gname_image(void) {
    TestUnitImage image(sov_unit_gname);
    std::memcpy(image.bytes.data(), &k_gname_id, sizeof k_gname_id);

    Canvas picture(256, 256, 4);
    draw_picture(picture);
    std::vector<std::uint16_t> palettes = k_palette;
    palettes.resize(256, 0);
    const std::vector<std::uint8_t> tim = canvas_tim(picture, palettes, 256, 320, 0, 0, 498);
    std::memcpy(image.at("g_name_entry_tim"), tim.data(), tim.size());

    for (int g = 0; g < GLYPH_COUNT; ++g) {
        const Glyph r = glyph_rect(g);
        const auto at = static_cast<std::uint32_t>(8 * g);
        image.put8("g_glyph_table", at, static_cast<std::uint8_t>(r.u));
        image.put8("g_glyph_table", at + 1, static_cast<std::uint8_t>(r.v));
        image.put8("g_glyph_table", at + 2, static_cast<std::uint8_t>(r.w));
        image.put8("g_glyph_table", at + 3, static_cast<std::uint8_t>(r.h));
        image.put32("g_glyph_table", at + 4, 0);
    }
    for (std::uint32_t i = 0; i < 20; ++i) {
        image.put32("g_layout_sprite_sequence", 8 * i, static_cast<std::uint32_t>(k_pieces[i].glyph));
        image.put32("g_layout_sprite_sequence", 8 * i + 4,
                    static_cast<std::uint32_t>(k_pieces[i].x & 0xFFFF) | static_cast<std::uint32_t>(k_pieces[i].y) << 16);
    }
    for (std::uint32_t r = 0; r < 13; ++r) {
        const Cursor& c = k_cursors[r];
        image.put16("g_tab_cursor_pos", 4 * r, static_cast<std::uint16_t>(c.x | c.help << 9));
        image.put8("g_tab_cursor_pos", 4 * r + 2, static_cast<std::uint8_t>(c.y));
        image.put8("g_tab_cursor_pos", 4 * r + 3, static_cast<std::uint8_t>(c.glyph));
    }
    // The append animation: seven frames of three sparks circling the mark, two ticks each.
    const std::uint32_t slots = static_cast<std::uint32_t>(test_unit_row(sov_unit_gname, "g_glyph_append_anim_frames").size / 4);
    for (std::uint32_t s = 0; s < slots && s < 21; ++s) {
        const int frame = static_cast<int>(s / 3), spark = static_cast<int>(s % 3);
        const int dx[7] = {-6, 0, 8, 12, 8, 0, -6}, dy[7] = {0, -6, -6, 2, 10, 12, 8};
        image.put8("g_glyph_append_anim_frames", 4 * s, static_cast<std::uint8_t>(dx[(frame + 2 * spark) % 7] + 8));
        image.put8("g_glyph_append_anim_frames", 4 * s + 1, static_cast<std::uint8_t>(dy[(frame + 2 * spark) % 7] + 8));
        image.put8("g_glyph_append_anim_frames", 4 * s + 2, static_cast<std::uint8_t>(GLYPH_SPARKS + spark));
        image.put8("g_glyph_append_anim_frames", 4 * s + 3, 2);
    }

    const std::vector<std::uint32_t> offsets = demo_gname_panel_offsets();
    for (std::uint32_t p = 0; p < 5; ++p) image.put32("g_panel_char_offsets", 4 * p, offsets[p]);
    const std::uint32_t categories = static_cast<std::uint32_t>(test_unit_row(sov_unit_gname, "g_kanji_cat_entries").size / 4);
    for (std::uint32_t c = 0; c < categories; ++c) image.put32("g_kanji_cat_entries", 4 * c, 0xFF);
    image.put32("g_kanji_entry_offsets", 0, offsets.back());

    static const char* const k_pet_kinds[] = {"Puff", "Moss", "Fang", "Pip"};
    static const char* const k_endings[] = {"y", "o", "er"};
    static const char* const k_heroes[] = {"Ria", "Leo", "Ode", "Ilse", "Tam", "Wren"};
    std::vector<std::string> history = name_list(k_pet_kinds, 4, 128), endings = name_list(k_endings, 3, 128);
    history.insert(history.end(), endings.begin(), endings.end());
    const std::vector<std::uint8_t> tables[3] = {text_table_bytes(demo_gname_panel_texts()), text_table_bytes(history),
                                                 text_table_bytes(name_list(k_heroes, 6, 256))};
    // The block's head: a count, then the panel, kanji, history and random tables' offsets.
    std::uint32_t at = 20;
    image.put32("g_panel_data_base", 0, 4);
    const std::uint32_t head[3] = {4, 12, 16};
    for (int t = 0; t < 3; ++t) {
        image.put32("g_panel_data_base", head[t], at);
        std::memcpy(image.at("g_panel_data_base", at), tables[t].data(), tables[t].size());
        at += static_cast<std::uint32_t>(tables[t].size());
    }
    image.put32("g_panel_data_base", 8, at);
    return image.bytes;
}

}  // namespace demo_disc

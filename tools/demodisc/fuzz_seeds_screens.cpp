// Seeds of the program-image targets of the title and the field's screens: the title, the name
// entry, the shop, the golem workshop, the encyclopedia and the game-over screen. Each starts from the image as the
// demo disc writer makes it (seed-0 has no edits); the others put counts, ranges, offsets and pointers of the image's
// tables where the game's own images never have them.
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/unit.h"
#include "demodisc/demo_gname.h"
#include "fuzz_image_seeds.h"
#include "support/fuzz_images.h"

// Builds named seed files for six program images, each a mode byte followed by a list of edits. A
// writer finds a table by name through offset(), gathers edits in byte lists and passes them to
// write(). Edits go by offset from the start of the image, while the pointers they store are full
// addresses, so vram is taken off the one and added to the other. The writes are chained with &&:
// the first that fails ends its writer with false, and the seeds after it aren't written.
extern const SovUnit sov_unit_title;
extern const SovUnit sov_unit_gover;
extern const SovUnit sov_unit_gname;
extern const SovUnit sov_unit_shop;
extern const SovUnit sov_unit_golem;
extern const SovUnit sov_unit_zukan;

namespace {

using fuzz_seeds::Bytes;

// The row of a global of `unit` by name, or null.
const SovUnitGlobal* row(const SovUnit& unit, const char* name) {
    for (std::size_t i = 0; i < unit.global_count; ++i)
        if (std::strcmp(unit.globals[i].name, name) == 0) return &unit.globals[i];
    return nullptr;
}

// Offset of byte `at` of a global in its image (the first byte past the image when it's missing).
std::uint32_t offset(const SovUnit& unit, const char* name, std::uint32_t at = 0) {
    // With vram 0x80010000 and a global at 0x80010040, at = 8 gives 0x48. For a missing name `at`
    // is dropped, so edits meant for different bytes of the table share one offset.
    const SovUnitGlobal* g = row(unit, name);
    return g != nullptr ? g->address - unit.vram + at : unit.image_size;
}

// A seed whose input starts with one mode byte, then the edits.
bool write(const char* name, std::uint8_t mode, const Bytes& edits) {
    Bytes input{mode};
    input.insert(input.end(), edits.begin(), edits.end());
    return fuzz_seeds::write(name, input);
}

Bytes word_at(std::uint32_t at, std::uint32_t value) {
    Bytes e;
    fuzz::add_edit32(e, at, value);
    return e;
}

// Every pointer-sized global of the image re-pointed at `address`.
Bytes pointers_at(const SovUnit& unit, std::uint32_t address) {
    // A pointer is told by its two sizes: 4 bytes in the image and sizeof(void*) on the host. With
    // 8-byte host pointers, a global of 4 bytes on both sides is passed over.
    Bytes e;
    for (std::size_t i = 0; i < unit.global_count; ++i)
        if (unit.globals[i].size == 4 && unit.globals[i].host_size == sizeof(void*))
            fuzz::add_edit32(e, unit.globals[i].address - unit.vram, address);
    return e;
}

bool write_title_seeds(void) {
    const SovUnit& u = sov_unit_title;
    Bytes items_shown, items_hidden;
    for (std::uint32_t i = 0; i < 32; ++i) {
        const std::uint8_t on = 0xFF, off = 0;
        fuzz::add_edit(items_shown, offset(u, "g_title_menu_item_flags", i), &on, 1);
        fuzz::add_edit(items_hidden, offset(u, "g_title_menu_item_flags", i), &off, 1);
    }
    Bytes blink;
    fuzz::add_edit32(blink, offset(u, "g_cursor_blink_u_offsets"), 0xFFFFFFFF);
    Bytes pictures;
    for (std::uint32_t w = 0; w < 8; ++w)
        fuzz::add_edit32(pictures, offset(u, "g_title_menu_tim_table", 4 * w), 0x7FFFFFF0u + w);
    // Mode 14 is kept for the edited seeds so that they differ from seed-0 in their edits alone;
    // seed-late changes only the mode.
    return write("seed-0", 14, {}) && write("seed-late", 0, {}) && write("seed-other-id", 14, word_at(0, 5)) &&
           write("seed-items-shown", 14, items_shown) && write("seed-items-hidden", 14, items_hidden) &&
           write("seed-blink", 14, blink) && write("seed-pictures", 14, pictures) &&
           write("seed-pointers-odd", 14, pointers_at(u, u.vram + 1));
}

// The game-over image holds only its id word: its seeds vary the screen's numbers and the id.
bool write_gover_seeds(void) {
    const SovUnit& u = sov_unit_gover;
    Bytes tail;
    const std::vector<std::uint8_t> ones(64, 0xFF);
    fuzz::add_edit(tail, u.image_size - 64, ones.data(), ones.size());
    return write("seed-0", 0, {}) && write("seed-numbers", 7, {}) && write("seed-other-id", 0, word_at(0, 7)) &&
           write("seed-tail", 1, tail);
}

// The word at `at` in the host's byte order, or 0 if its four bytes don't all lie inside: in 10
// bytes, offset 6 can still be read and 7 can't.
std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::uint32_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

bool write_gname_seeds(void) {
    const SovUnit& u = sov_unit_gname;
    const std::vector<std::uint8_t> image = demo_disc::demo_gname_image();
    const std::uint32_t panels = offset(u, "g_panel_data_base");
    const std::uint32_t row_size = row(u, "g_panel_data_base") != nullptr ? row(u, "g_panel_data_base")->size : 0;
    // The panel data's second word is the byte offset of its cells, and the first character offset
    // counts cells, not bytes. Both come from the unedited image.
    const std::uint32_t base = u32_at(image, panels + 4);
    const std::uint32_t first = u32_at(image, offset(u, "g_panel_char_offsets"));
    // Every cell of the first panel names one text that runs to the table's end.
    Bytes long_cells;
    // The text is 1,200 letters in five runs of 240, then a zero byte. With a row of 4,000 bytes
    // it starts at 2,700 and the zero goes to 3,900; a row of 1,300 or less starts it at 0, so the
    // subtraction can't wrap.
    const std::uint32_t text = row_size > 1300 ? row_size - 1300 : 0;
    const std::vector<std::uint8_t> letters(240, 'W');
    for (std::uint32_t i = 0; i < 5; ++i)
        fuzz::add_edit(long_cells, panels + text + 240 * i, letters.data(), letters.size());
    const std::uint8_t end = 0;
    fuzz::add_edit(long_cells, panels + text + 1200, &end, 1);
    for (std::uint32_t k = 0; k < 60; ++k) {
        // A cell holds a 16-bit distance from `base`, not from the table's start: with text at
        // 2,700 and base at 500, each of the 60 cells gets 2,200.
        const std::uint16_t at = static_cast<std::uint16_t>(text - base);
        fuzz::add_edit(long_cells, panels + base + 2 * (first + k), &at, 2);
    }
    Bytes panel_ends;
    for (std::uint32_t p = 0; p < 5; ++p)
        fuzz::add_edit32(panel_ends, offset(u, "g_panel_char_offsets", 4 * p), 0xFFFF0000u + 700 * p);
    Bytes tables_outside;
    // The five leading words become row_size - 1 to row_size + 3: the table's last byte, its end
    // and three places beyond.
    for (std::uint32_t t = 0; t < 5; ++t) fuzz::add_edit32(tables_outside, panels + 4 * t, row_size - 1 + t);
    Bytes glyphs;
    for (std::uint32_t g = 0; g < 39; ++g) {
        const std::uint8_t record[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
        fuzz::add_edit(glyphs, offset(u, "g_glyph_table", 8 * g), record, sizeof record);
    }
    Bytes kanji;
    for (std::uint32_t c = 0; c < 50; ++c)
        fuzz::add_edit32(kanji, offset(u, "g_kanji_cat_entries", 4 * c), c % 3 == 0 ? 0xFF : 0x7FFF + c);
    return write("seed-0", 4, {}) && write("seed-history", 0x7A, {}) && write("seed-companion", 5, {}) &&
           write("seed-other-id", 4, word_at(0, 7)) && write("seed-long-cells", 4, long_cells) &&
           write("seed-panel-ends", 4, panel_ends) && write("seed-tables-outside", 3, tables_outside) &&
           write("seed-glyphs-huge", 4, glyphs) && write("seed-kanji", 4, kanji) &&
           write("seed-pointers-odd", 4, pointers_at(u, u.vram + 1));
}

bool write_shop_seeds(void) {
    const SovUnit& u = sov_unit_shop;
    const std::uint32_t archive = offset(u, "g_shop_text_archive");
    Bytes sections;
    // Values from two bytes before the image size to one past it, put in the four words after the
    // archive's first.
    for (std::uint32_t s = 0; s < 4; ++s) fuzz::add_edit32(sections, archive + 4 + 4 * s, u.image_size - 2 + s);
    Bytes big_counts;
    fuzz::add_edit32(big_counts, archive, 0xFFFF);
    for (std::uint32_t k = 0; k < 16; ++k) {
        const std::uint8_t high[2] = {0xFF, 0xFF};
        fuzz::add_edit(big_counts, offset(u, "g_shop_item_sell_prices", 2 * k), high, 2);
    }
    return write("seed-0", 1, {}) && write("seed-sell", 0, {}) && write("seed-name-entry-id", 1, word_at(0, 5)) &&
           write("seed-sections-at-end", 1, sections) && write("seed-big-counts", 3, big_counts) &&
           write("seed-pointers-odd", 1, pointers_at(u, u.vram + 1)) &&
           write("seed-pointers-end", 0, pointers_at(u, u.vram + u.image_size - 4));
}

bool write_golem_seeds(void) {
    const SovUnit& u = sov_unit_golem;
    const std::uint32_t panels = offset(u, "g_golem_panel_records");
    // Cells of one pixel over the whole screen in every panel.
    Bytes tiny_cells;
    for (std::uint32_t p = 0; p < 154; ++p) {
        // Cell width 1 (bits 49-57) and height 1 (bits 58-66), a 320 x 240 box.
        const std::uint8_t record[20] = {0, 0, 0, 0, 0, 0, 0x02, 0x04, 0, 0, 0, 0, 0, 0, 0x40, 0x01, 0xF0, 0, 0, 0};
        // Byte 6 is 0x02, which is bit 6 * 8 + 1 = 49, and byte 7 is 0x04, bit 58. Bytes 14 and 15
        // give 0x0140 = 320 and byte 16 gives 240: 76,800 cells a panel.
        fuzz::add_edit(tiny_cells, panels + 20 * p, record, sizeof record);
    }
    const std::uint32_t archive = offset(u, "g_golem_text_archive");
    Bytes texts;
    // One offset near the largest signed number, and one that is -2 when signed, so adding it to a
    // 32-bit address lands two bytes before it.
    fuzz::add_edit32(texts, archive + 4, 0x7FFFFFF0);
    fuzz::add_edit32(texts, archive + 8, 0xFFFFFFFE);
    Bytes metrics;
    for (std::uint32_t m = 0; m < 8; ++m) {
        const std::uint8_t wide[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        fuzz::add_edit(metrics, offset(u, "g_golem_glyph_metrics", 8 * m), wide, sizeof wide);
    }
    return write("seed-0", 0, {}) && write("seed-side-6", 2, {}) && write("seed-other-id", 0, word_at(0, 5)) &&
           write("seed-tiny-cells", 1, tiny_cells) && write("seed-texts-outside", 0, texts) &&
           write("seed-wide-metrics", 5, metrics) && write("seed-pointers-odd", 0, pointers_at(u, u.vram + 3));
}

bool write_zukan_seeds(void) {
    const SovUnit& u = sov_unit_zukan;
    const std::uint32_t ranges = offset(u, "g_zukan_category_ranges");
    Bytes everything;
    // Odd entries take the smallest signed number and even ones the largest, so entries 1 and 2
    // bound every 32-bit value and entries 0 and 1 are the reverse.
    for (std::uint32_t c = 0; c < 13; ++c)
        fuzz::add_edit32(everything, ranges + 4 * c,
                         c % 2 == 1 ? static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::min())
                                    : static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()));
    Bytes backwards;
    for (std::uint32_t c = 0; c < 13; ++c) fuzz::add_edit32(backwards, ranges + 4 * c, 1000 - 70 * c);
    Bytes groups;
    for (std::uint32_t g = 0; g < 8; ++g)
        fuzz::add_edit32(groups, offset(u, "g_zukan_group_ranges", 4 * g), 0x7FFFFF00u + g);
    Bytes values;
    for (std::uint32_t k = 0; k < 64; ++k) {
        // The high byte has its top bit set for every k here, so each value is negative as a
        // signed 16-bit number: k = 7 gives 259, cut to 0x03, and 0x87, which read low byte first
        // is 0x8703.
        const std::uint8_t v[2] = {static_cast<std::uint8_t>(k * 37), static_cast<std::uint8_t>(0x80 | k)};
        fuzz::add_edit(values, offset(u, "g_zukan_entry_values", 2 * k), v, 2);
    }
    Bytes no_end;
    for (std::uint32_t o = 0; o < 64; ++o) {
        const std::uint8_t v[2] = {static_cast<std::uint8_t>(o), 0x01};
        fuzz::add_edit(no_end, offset(u, "g_zukan_display_order", 2 * o), v, 2);
    }
    return write("seed-0", 0, {}) && write("seed-category-11", 11, {}) && write("seed-category-8", 8, {}) &&
           write("seed-ranges-everything", 3, everything) && write("seed-ranges-backwards", 2, backwards) &&
           write("seed-groups-far", 8, groups) && write("seed-values-negative", 1, values) &&
           write("seed-order", 0, no_end) && write("seed-pointers-end", 0, pointers_at(u, u.vram + u.image_size));
}

// The writers are local to this file, so these objects are their only way out: a new writer needs
// one too, with its target's name.
const fuzz_seeds::Register s_gover("gover_program", &write_gover_seeds);
const fuzz_seeds::Register s_title("title_program", &write_title_seeds);
const fuzz_seeds::Register s_gname("gname_program", &write_gname_seeds);
const fuzz_seeds::Register s_shop("shop_program", &write_shop_seeds);
const fuzz_seeds::Register s_golem("golem_program", &write_golem_seeds);
const fuzz_seeds::Register s_zukan("zukan_program", &write_zukan_seeds);

}  // namespace

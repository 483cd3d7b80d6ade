// The crafting screens' seeds: each screen sequence with no edits, then the text archive's table
// count, table offsets, string offsets and strings, the equipment type ranges, the glyph metrics
// and the colour table edited.
#include <string>
#include <vector>

#include "core/unit.h"
#include "fuzz_image_seeds.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

extern const SovUnitTable sov_unit_gosub_table_gosub_item_colors;

namespace {

constexpr int k_sequences = 8;
// Waits, moves down, confirms, waits, moves right, confirms, cancels and confirms again.
constexpr std::uint8_t k_script[8] = {0, 4, 1, 0, 6, 1, 2, 1};

fuzz_seeds::Bytes header(std::uint8_t sequence) {
    fuzz_seeds::Bytes h{sequence};
    h.insert(h.end(), k_script, k_script + 8);
    return h;
}

bool write_gosub_seeds(void) {
    const SovUnit* unit = sov_unit_find("gosub");
    if (unit == nullptr) return false;
    const auto at = [&](const char* global, std::uint32_t offset) {
        return test_unit_row(*unit, global).address - unit->vram + offset;
    };
    bool ok = true;
    for (int s = 0; s < k_sequences; ++s)
        ok &= fuzz_seeds::write("seed-" + std::to_string(s), header(static_cast<std::uint8_t>(s)));
    struct Word {
        const char* seed;
        const char* global;
        std::uint32_t offset;
        std::uint32_t value;
    };
    const Word words[] = {
        {"archive-tables-big", "g_gosub_text_archive", 0, 0x7FFFFFFFu},
        {"archive-table-past-end", "g_gosub_text_archive", 4 + 4 * 7, 15224 - 2},
        {"archive-table-far", "g_gosub_text_archive", 4 + 4 * 0, 0xFFFFFFF0u},
        {"archive-table-odd", "g_gosub_text_archive", 4 + 4 * 11, 15223},
        {"type-firsts-big", "g_gosub_equipment_type_firsts", 0, 0x7FFFFFFFu},
        {"type-counts-big", "g_gosub_equipment_type_counts", 0, 0x00FFFFFFu},
        {"type-counts-negative", "g_gosub_equipment_type_counts", 4, 0xFFFFFFFFu},
        {"glyph-metrics-big", "g_gosub_glyph_metrics", 0, 0xFFFFFFFFu},
    };
    for (int i = 0; i < static_cast<int>(sizeof words / sizeof words[0]); ++i) {
        fuzz_seeds::Bytes edits = header(static_cast<std::uint8_t>(i % k_sequences));
        fuzz::add_edit32(edits, at(words[i].global, words[i].offset), words[i].value);
        ok &= fuzz_seeds::write(words[i].seed, edits);
    }
    // The first table's string offsets all far past it, and strings across the archive unended.
    fuzz_seeds::Bytes strings = header(0);
    const std::vector<std::uint8_t> big(255, 0xFF);
    fuzz::add_edit(strings, at("g_gosub_text_archive", 4 + 4 * 12), big.data(), big.size());
    ok &= fuzz_seeds::write("archive-offsets-big", strings);
    fuzz_seeds::Bytes unended = header(2);
    const std::vector<std::uint8_t> letters(255, 'A');
    for (std::uint32_t o = 0; o < 15224; o += 2000)
        fuzz::add_edit(unended, at("g_gosub_text_archive", o), letters.data(), letters.size());
    ok &= fuzz_seeds::write("archive-unended", unended);
    // The colour table: every material's colour name far past the colour names.
    fuzz_seeds::Bytes colours = header(3);
    const std::uint32_t colour_table = sov_unit_gosub_table_gosub_item_colors.address - unit->vram;
    fuzz::add_edit(colours, colour_table, big.data(), big.size());
    ok &= fuzz_seeds::write("colours-big", colours);
    return ok;
}

const fuzz_seeds::Register s_gosub("gosub_program", &write_gosub_seeds);

}  // namespace

// Tile records: the per-tile primitive words of a map part, precomputed once per scene, and the
// tint table that colours them. Map texture pages 0 to 9 lie at VRAM pages 5 to 14 of the lower
// half (x 320 on, y 256); higher pages are in the upper half.
#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/scene/field_map_build.h"

namespace {

// Palette row 472, x 0: each 64 of the word is one VRAM row.
constexpr std::uint16_t k_palette_base = 0x7600;
// No built record can begin with this word, since its first two bytes are multiples of 16 and so
// at most 0xF0.
constexpr std::uint32_t k_absent = 0xFFFFFFFF;

std::int32_t s_tint_count = 0;

// At depth 0 sixteen palettes lie side by side on a row and slot bit 4 selects the next row: slot
// 18 gives 0x7600 + 2 + 64 = 0x7642. At depth 1 each slot takes a full row. Other depths get no
// palette.
std::uint16_t palette_word(std::uint8_t slot, std::int32_t depth) {
    if (depth == 0) return static_cast<std::uint16_t>(k_palette_base + (slot & 0x0F) + 4 * (slot & 0x10));
    if (depth == 1) return static_cast<std::uint16_t>(k_palette_base + 64 * (slot & 0x1F));
    return 0;
}

// Bit 4 selects the lower half of VRAM. Page 3 gives 8 + 16 = 24, and page 12 gives 10 in the
// upper half.
std::uint16_t quad_page_word(std::int32_t page, std::int32_t blend, std::int32_t depth) {
    return static_cast<std::uint16_t>(128 * depth + 32 * blend + (page < 10 ? page + 5 + 16 : page - 2));
}

// The entry's code byte lands in the top byte, so the table must already carry its primitive code
// when records are built.
std::uint32_t color_word(const FieldTileDesc* desc) {
    const FieldTintColor tint = field_tint_entry(desc->color_index);
    std::uint32_t word = 0;
    std::memcpy(&word, &tint, sizeof word);
    if (desc->texture_attrs & 0x40) word |= 0x02000000u;
    return word;
}

void put16(std::uint8_t* at, std::uint16_t value) { std::memcpy(at, &value, sizeof value); }
void put32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

// Only the first word is written, but the record keeps its full place so that the packing still
// matches the visibility bits.
bool absent(const FieldTileDesc* desc, std::uint8_t* record) {
    if (desc->clut_slot & 0x80) return false;
    put32(record, k_absent);
    return true;
}

}  // namespace

// There is a single table, in the scratchpad, and each build replaces the one before.
FieldTintColor* field_tint_table(void) { return reinterpret_cast<FieldTintColor*>(sov_native_scratchpad); }

// An index outside the table yields entry 0, and the event is noted only the first time.
FieldTintColor field_tint_entry(std::int32_t index) {
    if (index >= 0 && index < field_tint_capacity) return field_tint_table()[index];
    static bool noted = false;
    if (!noted) sov_native_note_undefined_path("field tint table: colour index beyond the scratchpad");
    noted = true;
    return field_tint_table()[0];
}

const std::uint8_t* field_object_colors(const FieldObjDef* def, std::int32_t* count) {
    *count = 0;
    const auto* table = static_cast<const std::uint8_t*>(def ? def->shared_source : nullptr);
    if (!table) return nullptr;
    // The four header bytes are checked before the count is read, and then the whole table: 10
    // colours need 44 bytes.
    field_map_require(table, 4, 2, "colour table");
    std::uint16_t entries = 0;
    std::memcpy(&entries, table, sizeof entries);
    field_map_require(table, 4 + 4u * entries, 2, "colour table");
    *count = entries;
    return table + 4;
}

// Each channel is colour * scale / 65536, held at 255. A scale of 32768 turns 200 into 100; 131072
// would give 400 and so stores 255. A count of 0 leaves the old entries standing.
void field_build_tint_colors(const std::uint8_t* colors, std::int32_t count, const std::int32_t* rgb_scale) {
    if (count > field_tint_capacity) {
        static bool noted = false;
        if (!noted) sov_native_note_undefined_path("field_build_tint_colors: colour table beyond the scratchpad");
        noted = true;
        count = field_tint_capacity;
    }
    s_tint_count = std::max(count, 0);
    FieldTintColor* table = field_tint_table();
    for (std::int32_t i = 0; i < s_tint_count; ++i) {
        std::uint8_t channel[3];
        for (int k = 0; k < 3; ++k) {
            // The scale is already a product of two factors, so a further factor of up to 255
            // could overflow 32 bits.
            const std::int64_t product = static_cast<std::int64_t>(rgb_scale[k]) * colors[4 * i + k];
            channel[k] = product > 0xFEFFFF ? 255 : static_cast<std::uint8_t>(product >> 16);
        }
        // The code is cleared here, so field_set_tint_primitive_code has to stamp it again after a
        // build.
        table[i] = FieldTintColor{channel[0], channel[1], channel[2], 0};
    }
}

// The caller's byte remembers which code the table now carries, which saves stamping it again for
// parts of the same format. It has to be reset whenever the table is rebuilt, as
// field_prepare_object_tint does.
void field_set_tint_primitive_code(std::uint8_t format, std::int32_t count, std::uint8_t* primitive_code) {
    if (*primitive_code == format) return;
    FieldTintColor* table = field_tint_table();
    count = std::clamp(count, 0, field_tint_capacity);
    for (std::int32_t i = 0; i < count; ++i) table[i].code = format;
    *primitive_code = format;
}

void field_prepare_object_tint(const FieldObj* object, std::uint8_t* primitive_code) {
    std::int32_t count = 0;
    const std::uint8_t* colors = field_object_colors(object->def, &count);
    // A factor of 256 stands for an unscaled object: red 128 becomes 32768 and halves the table's
    // red.
    const std::int32_t scale[3] = {object->red * 256, object->green * 256, object->blue * 256};
    field_build_tint_colors(colors, colors ? count : 0, scale);
    *primitive_code = 0;
}

std::uint8_t field_kind_code(std::int32_t kind) {
    // The later comparison takes any kind below the gouraud one, so the sprite kinds must be
    // tested before it.
    if (kind == FIELD_CEL_KIND_SPRITE_16) return field_code_sprite_16;
    if (kind == FIELD_CEL_KIND_SPRITE) return field_code_sprite;
    if (kind < FIELD_CEL_KIND_GOURAUD_QUAD) return field_code_quad;
    return field_code_gouraud_quad;
}

std::int32_t field_record_flags(const FieldPart* part) {
    return (part->code_word != 0 ? field_record_code_uniform : 0) |
           (part->tpage_word != 0 ? field_record_tpage_uniform : 0);
}

// A word held by the part is left out of its records, which are thus 12, 8 or 4 bytes long.
// Builders and walkers all take their stride from here, so neither word may change between zero
// and nonzero once records exist.
std::int32_t field_record_bytes(const FieldPart* part) {
    const std::int32_t flags = field_record_flags(part);
    return 12 - ((flags & field_record_code_uniform) ? 4 : 0) - ((flags & field_record_tpage_uniform) ? 4 : 0);
}

// 0xE1 is the GPU's draw-mode command and bit 10 allows drawing to the displayed area. Page 3,
// blend 1, depth 0 gives 0xE1000438.
std::uint32_t field_draw_mode_word(std::int32_t page, std::int32_t blend, std::int32_t depth) {
    return (quad_page_word(page, blend, depth) & 0x9FFu) | 0xE1000400u;
}

void field_build_quad_tile_record(const FieldTileDesc* desc, std::uint8_t* record, std::int32_t texture_depth,
                                  std::int32_t record_flags) {
    if (absent(desc, record)) return;
    // The low nibble is the column and the high nibble the row of a 16-texel cell: 0x23 gives u
    // 48, v 32.
    const std::uint8_t u = static_cast<std::uint8_t>((desc->packed_uv & 0x0F) * 16);
    const std::uint8_t v = desc->packed_uv & 0xF0;
    record[0] = u;
    record[1] = v;
    put16(record + 2, palette_word(desc->clut_slot, texture_depth));
    std::uint8_t* at = record + 4;
    if (!(record_flags & field_record_code_uniform)) {
        put32(at, color_word(desc));
        at += 4;
    }
    if (!(record_flags & field_record_tpage_uniform)) {
        // Adding 15 and not 16 keeps the right edge within a byte, since the last column starts at
        // 240.
        at[0] = static_cast<std::uint8_t>(u + 15);
        at[1] = v;
        put16(at + 2, quad_page_word(desc->texture_attrs & 0x0F, (desc->texture_attrs >> 4) & 3, texture_depth));
    }
    sov_draw_field_tile_record(desc, record);
}

// A sprite takes its page from the draw-mode word. Cells that reach past map page 9 take VRAM page
// 8 of the upper half with the cell moved on; a part with one uniform word already names each
// tile's own page, so its cells stay as they are.
void field_build_sprite_tile_record(const FieldTileDesc* desc, std::uint8_t* record, std::int32_t texture_depth,
                                    std::int32_t record_flags) {
    if (absent(desc, record)) return;
    const std::int32_t page = desc->texture_attrs & 0x0F;
    const std::int32_t blend = (desc->texture_attrs >> 4) & 3;
    std::uint8_t cell = desc->packed_uv & 0x0F;
    std::uint32_t draw_mode = 0;
    if (!(record_flags & field_record_tpage_uniform)) {
        const std::int32_t d = texture_depth;
        // At depth 1 a VRAM page is only eight cells wide, so cells 8 to 15 count as the next
        // page: page 9 with cell 9 gives 1 + 9 = 10 and takes the other branch. At depth 0 the
        // shift leaves 0 and only the page decides.
        if ((cell >> (4 - d)) + page < 10) {
            draw_mode = ((128 * d + 32 * blend + ((page + 5) & 15) + 16) & 0x9FFu) | 0xE1000400u;
        } else {
            draw_mode = ((128 * d + 32 * blend + 8) & 0x9FFu) | 0xE1000400u;
            cell = static_cast<std::uint8_t>(cell + 4 * page - 40);
        }
    }
    record[0] = static_cast<std::uint8_t>(cell * 16);
    record[1] = desc->packed_uv & 0xF0;
    put16(record + 2, palette_word(desc->clut_slot, texture_depth));
    std::uint8_t* at = record + 4;
    if (!(record_flags & field_record_code_uniform)) {
        put32(at, color_word(desc));
        at += 4;
    }
    // This word takes the place of the quad's second corner and page.
    if (!(record_flags & field_record_tpage_uniform)) put32(at, draw_mode);
    sov_draw_field_tile_record(desc, record);
}

// Must run once per part, with the object's tint table ready: it replaces the part's uniform keys
// with finished words, and a second run would read those words as keys.
void field_build_part_records(FieldPart* part, std::uint8_t** arena) {
    const FieldPartDef* def = part->def;
    const std::int32_t depth = field_part_depth(def);
    if (part->code_word != 0) {
        // The key is stored plus one so that 0 can mean no uniform word. 0x206 decodes to 0x205,
        // which is colour 5 with blending.
        const std::uint32_t uniform = part->code_word - 1;
        FieldTileDesc probe{0x80, static_cast<std::uint8_t>((uniform & 0x200) ? 0x40 : 0), 0,
                            static_cast<std::uint8_t>(uniform & 0xFF)};
        part->code_word = color_word(&probe);
    }
    if (part->kind == FIELD_CEL_KIND_SPRITE_16 && part->tpage_word != 0) {
        // Stored plus one as well: 0x14 decodes to 0x13, page 3 with blend 1.
        const std::uint32_t uniform = part->tpage_word - 1;
        part->tpage_word = field_draw_mode_word(uniform & 15, (uniform >> 4) & 3, depth);
    }
    const std::int32_t flags = field_record_flags(part);
    const std::size_t bytes = static_cast<std::size_t>(field_record_bytes(part));
    const std::int32_t tiles = field_part_tiles(def);
    std::int32_t present = 0;
    // Counting the visible tiles first lets the arena give up exactly the bytes needed.
    for (std::int32_t i = 0; i < tiles; ++i) present += (part->bits[i / 32] >> (i % 32)) & 1;
    std::uint8_t* records = field_work_take(arena, bytes * static_cast<std::size_t>(present));
    part->records = records;
    const auto* descs = static_cast<const FieldTileDesc*>(def->tiles);
    for (std::int32_t i = 0; i < tiles; ++i) {
        if (!((part->bits[i / 32] >> (i % 32)) & 1)) continue;
        if (part->kind == FIELD_CEL_KIND_SPRITE_16) field_build_sprite_tile_record(&descs[i], records, depth, flags);
        else field_build_quad_tile_record(&descs[i], records, depth, flags);
        records += bytes;
    }
    // Tiles marked absent are counted too, because they own records.
    part->instance_count = present;
}

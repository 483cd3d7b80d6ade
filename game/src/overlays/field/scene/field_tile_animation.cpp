// A map animation's work on a part's prebuilt tile records: frame blits, palette retargets and
// tints, and the tint sprites that drive the tints.
#include <cstring>

#include "gpu/draw_hooks.h"
#include "overlays/field/scene/field_map_animation.h"

namespace {

// The record builder tests the same bit: a visible tile without it owns a record that holds only
// the absent mark.
constexpr std::uint8_t k_tile_animated = 0x80;

// A part without a bit array counts as having no visible tiles.
bool tile_bit(const FieldPart* part, std::int32_t index) {
    return part->bits && ((part->bits[index / 32] >> (index % 32)) & 1);
}

// Visits the visible positions of the first `rows` rows of a part's grid in row order with the
// record each owns; the visitor returns false to finish the part.
template <class Visit>
void walk_tiles(FieldPart* part, std::int32_t rows, std::int32_t cols, Visit visit) {
    // Records are packed, so a tile's record is found by counting the visible tiles before it.
    // With bits 0, 1 and 3 set and 12-byte records, tile 3 owns the record at offset 24. This is
    // why walks begin at row 0 even when only later rows matter.
    const auto bytes = static_cast<std::size_t>(field_record_bytes(part));
    std::uint8_t* record = part->records;
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t col = 0; col < cols; ++col) {
            const std::int32_t index = row * cols + col;
            if (!tile_bit(part, index)) continue;
            if (!visit(index, row, col, record)) return;
            record += bytes;
        }
}

const FieldTileDesc* tile_descs(const FieldPart* part) { return static_cast<const FieldTileDesc*>(part->def->tiles); }

// Carries a pointer to the object's own colour table, not a copy, so the result must not outlive
// that table.
FieldTintSrc object_tint_source(const FieldObj* obj) {
    return FieldTintSrc{static_cast<const std::uint8_t*>(obj->def ? obj->def->shared_source : nullptr),
                        obj->red,
                        obj->green,
                        obj->blue,
                        obj->red_scale,
                        obj->green_scale,
                        obj->blue_scale};
}

void tint_object_parts(FieldAnimDef* def, FieldObj* obj, std::int32_t shade) {
    FieldTintSrc src = object_tint_source(obj);
    for (FieldPart* part = obj->parts; part; part = part->next) field_tint_animation_cel(def, part, &src, shade);
}

}  // namespace

// Copies one precomputed frame over the part's live records. Source and destination share one
// record size and one set of visible bits, which keeps them in step.
void field_blit_animation_frame(FieldAnimDef* def, FieldAnim* anim, std::int32_t frame) {
    auto* part = static_cast<FieldPart*>(anim->cels);
    const FieldPartDef* grid = field_anim_grid(def);
    if (part == nullptr || grid == nullptr || grid->u[3] == 0 || anim->frame_data == nullptr) return;
    const std::uint8_t* rect = def->u.target.param;
    const auto bytes = static_cast<std::size_t>(field_record_bytes(part));
    // Frame 2 of an animation with 6 records per frame and 12-byte records starts at 2 * 6 * 12 =
    // 144.
    const std::uint8_t* source = anim->frame_data + static_cast<std::size_t>(frame) * anim->frame_tile_count * bytes;
    // Rows past the rectangle's end or the grid's end are not walked.
    const std::int32_t rows = rect[1] + rect[3] < grid->u[3] ? rect[1] + rect[3] : grid->u[3];
    walk_tiles(part, rows, grid->u[2], [&](std::int32_t, std::int32_t row, std::int32_t col, std::uint8_t* record) {
        // Positions outside the rectangle use up a live record but no source record.
        if (row < rect[1] || col < rect[0] || col >= rect[0] + rect[2]) return true;
        // The hook is given both addresses while the old record is still in place.
        sov_draw_field_tile_copied(record, source);
        std::memcpy(record, source, bytes);
        source += bytes;
        return true;
    });
}

// Moves a range of palette slots on by whole frames. The new id comes from the descriptor's slot,
// not from the record's present value, so frames can be applied in any order and repeated.
void field_retarget_cel_cluts(FieldAnimDef* anim_def, FieldPart* cel, std::int32_t frame) {
    if (cel == nullptr || cel->def == nullptr) return;
    const bool full = anim_def->u.bytes[0] != 0;
    // The animation's first byte says whether it is meant for depth 1 parts; parts of the other
    // sort are left alone.
    if ((field_part_depth(cel->def) == 1) != full || cel->def->u[3] == 0) return;
    const std::int32_t first = anim_def->u.bytes[2], length = anim_def->u.bytes[4];
    const FieldTileDesc* tiles = tile_descs(cel);
    walk_tiles(cel, cel->def->u[3], cel->def->u[2], [&](std::int32_t index, std::int32_t, std::int32_t, std::uint8_t* record) {
        const std::uint8_t slot_byte = tiles[index].clut_slot;
        const std::int32_t slot = slot_byte & 0x1F;
        // A tile without the bit must be skipped, because writing bytes 2 and 3 would destroy its
        // absent mark.
        if (!(slot_byte & k_tile_animated) || slot < first || slot >= first + length) return true;
        // Slot 3 at frame 2 with a length of 4 becomes 11. For depth 1 that is 0x7600 + 11 * 64 =
        // 0x78C0. Otherwise sixteen palettes share a VRAM row, so target 18 gives 0x7600 + 2 + 64
        // = 0x7642.
        const std::int32_t target = slot + frame * length;
        const auto id = static_cast<std::uint16_t>(full ? 0x7600 + target * 64
                                                        : 0x7600 + (target & 15) + ((target & 0x3FF0) << 2));
        std::memcpy(record + 2, &id, sizeof id);
        return true;
    });
}

// Rebuilds the shared tint table from src before recolouring, so entries built earlier for another
// object are gone afterwards.
void field_tint_animation_cel(FieldAnimDef* def, FieldPart* cel, FieldTintSrc* src, std::int32_t shade) {
    if (cel == nullptr || cel->def == nullptr) return;
    const std::int32_t scale[3] = {src->red * src->red_scale, src->green * src->green_scale, src->blue * src->blue_scale};
    std::uint16_t count = 0;
    if (src->palette) std::memcpy(&count, src->palette, sizeof count);
    field_build_tint_colors(src->palette ? src->palette + 4 : nullptr, count, scale);
    // The range includes both ends: a first of 8 and a second byte of 3 cover colours 8 to 11.
    const std::int32_t first = def->u.bytes[0], last = first + def->u.bytes[1];
    const FieldTileDesc* tiles = tile_descs(cel);
    walk_tiles(cel, cel->def->u[3], cel->def->u[2], [&](std::int32_t index, std::int32_t, std::int32_t, std::uint8_t* record) {
        const FieldTileDesc& tile = tiles[index];
        if (!(tile.clut_slot & k_tile_animated)) return true;
        // A part with a uniform word is decided by its first tile that has the bit: if that colour
        // is out of range, the walk ends with the word unchanged. Parts with colours in their
        // records go on to the next tile.
        if (tile.color_index < first || tile.color_index > last) return cel->code_word == 0;
        const FieldTintColor color = field_tint_entry(shade + tile.color_index);
        if (cel->code_word != 0) {
            // The top byte keeps the primitive code and blend bit.
            cel->code_word = (cel->code_word & 0xFF000000u) | color.r | color.g << 8 |
                             static_cast<std::uint32_t>(color.b) << 16;
            return false;
        }
        record[4] = color.r;
        record[5] = color.g;
        record[6] = color.b;
        return true;
    });
}

void field_update_tint_sprites(FieldScene* scene) {
    for (FieldAnim* anim = scene->sprites; anim; anim = anim->next) {
        // The timer counts down only while the animation is active, and work is done on the call
        // that brings it to 0.
        if (!(anim->flags.control & FIELD_ANIM_ACTIVE) || --anim->timer != 0) continue;
        // The keyframe is advanced first, and flags.state is read as the shade only after that.
        field_advance_animation_keyframe(anim->def, anim);
        const std::int32_t kind = field_anim_kind(anim->def);
        if (kind == FIELD_TINT_ANIM_CEL && anim->owner) {
            FieldTintSrc src = object_tint_source(static_cast<const FieldObj*>(anim->owner));
            field_tint_animation_cel(anim->def, static_cast<FieldPart*>(anim->cels), &src, anim->flags.state);
        } else if (kind == FIELD_TINT_ANIM_CEL_LIST && anim->cels) {
            tint_object_parts(anim->def, static_cast<FieldObj*>(anim->cels), anim->flags.state);
        }
    }
}

// The objects' colour scale: the tint table rebuilt with the new scales and the colours of the
// tile records and precomputed animation frames rewritten from it.
#include <cstring>

#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/scene/field_scene_control.h"

namespace {

// Tile 37 is bit 5 of bits[1]. A null bits pointer is not handled here, so both callers test it
// first.
bool tile_bit(const FieldPart* part, std::int32_t index) { return (part->bits[index / 32] >> (index % 32)) & 1; }

// Kind 1 and kinds above 5 fall outside, so their records keep the colours they were built with.
bool retinted_kind(std::int32_t kind) { return kind == FIELD_CEL_KIND_SPRITE_16 || (kind >= 2 && kind <= 5); }

// The colour bytes of a record: r and g at byte 4, b at byte 6.
void put_color(std::uint8_t* record, std::int32_t color_index) {
    // Byte 7 holds the primitive code and blend bit and must survive a retint. Bytes 4 to 6 are
    // colour only while the part has no uniform code word, which both callers make sure of.
    const FieldTintColor tint = field_tint_entry(color_index);
    record[4] = tint.r;
    record[5] = tint.g;
    record[6] = tint.b;
}

// Fills the one tint table that all objects share. It has to run for the right object before any
// entry is read, since the next build overwrites it.
void build_object_tint(const FieldObj* object) {
    std::int32_t count = 0;
    const std::uint8_t* colors = field_object_colors(object->def, &count);
    const std::int32_t scale[3] = {object->red_scale * object->red, object->green_scale * object->green,
                                   object->blue_scale * object->blue};
    field_build_tint_colors(colors, colors ? count : 0, scale);
}

// The frame records of a frame-blit record, one per grid tile of its rectangle in each frame.
void tint_animation_frames(FieldAnim* anim, const FieldPart* part) {
    // The descriptors cover the full rectangle for each frame, while frame_data holds records only
    // for tiles whose grid bit is set. The two are therefore indexed differently.
    const FieldAnimDef* def = anim->def;
    const auto* tiles = static_cast<const FieldTileDesc*>(def->data);
    if (tiles == nullptr || anim->frame_data == nullptr || anim->frame_tile_count == 0 || part->bits == nullptr) return;
    const std::uint8_t* rect = def->u.target.param;
    const std::int32_t columns = part->def->u[2];
    const auto bytes = static_cast<std::size_t>(field_record_bytes(part));
    std::uint8_t* record = anim->frame_data;
    for (std::int32_t f = 0; f < field_anim_frame_count(def); ++f)
        for (std::int32_t r = 0; r < rect[3]; ++r)
            for (std::int32_t c = 0; c < rect[2]; ++c) {
                // With 20 columns and a rectangle at (3, 2), row 1 and column 0 test bit 3 * 20 +
                // 3 = 63. The frame number plays no part, so each frame owns the same number of
                // records.
                if (!tile_bit(part, (rect[1] + r) * columns + rect[0] + c)) continue;
                put_color(record, tiles[(f * rect[3] + r) * rect[2] + c].color_index);
                record += bytes;
            }
}

void retint_frames(FieldAnim* list, bool tile_list) {
    for (FieldAnim* anim = list; anim; anim = anim->next) {
        if (tile_list && field_anim_kind(anim->def) > FIELD_TILE_ANIM_CEL_RECORDS) continue;
        FieldObj* object = nullptr;
        FieldPart* part = field_find_grid_part(field_anim_grid(anim->def), &object);
        if (part == nullptr || object == nullptr) continue;
        // Neighbouring animations may belong to different objects, so the table is rebuilt for
        // each one.
        build_object_tint(object);
        if (part->code_word == 0 && retinted_kind(part->kind)) tint_animation_frames(anim, part);
    }
}

}  // namespace

void field_tint_part_cells(FieldPart* part) {
    // A part with shared set is passed over unless it has a uniform word, because that colour
    // lives in the part itself and not in its records.
    if (part->instance_count == 0 || (part->shared != nullptr && part->code_word == 0)) return;
    if (!retinted_kind(part->kind) || part->bits == nullptr) return;
    const auto* tiles = static_cast<const FieldTileDesc*>(part->def->tiles);
    const std::int32_t count = field_part_tiles(part->def);
    if (part->code_word != 0) {
        for (std::int32_t i = 0; i < count; ++i) {
            // The first visible tile whose slot has bit 0x80 supplies the colour for the whole
            // part. If there is none, the word stays as it was.
            if (!tile_bit(part, i) || !(tiles[i].clut_slot & 0x80)) continue;
            const FieldTintColor tint = field_tint_entry(tiles[i].color_index);
            part->code_word = (part->code_word & 0xFF000000u) | tint.r | tint.g << 8 | static_cast<std::uint32_t>(tint.b) << 16;
            return;
        }
        return;
    }
    const auto bytes = static_cast<std::size_t>(field_record_bytes(part));
    std::uint8_t* record = part->records;
    for (std::int32_t i = 0; i < count && record; ++i) {
        // Hidden tiles own no record, so the pointer moves only on visible ones, in the order
        // field_build_part_records packed them.
        if (!tile_bit(part, i)) continue;
        put_color(record, tiles[i].color_index);
        record += bytes;
    }
}

// An index of -1 selects all objects; any other value is a position in the scene's list.
void field_set_color_scale(std::int32_t index_value, std::int32_t red_value, std::int32_t green_value,
                           std::int32_t blue_value) {
    FieldScene* scene = field_current_scene();
    if (scene == nullptr) return;
    const auto index = static_cast<std::int16_t>(index_value);
    const auto red = static_cast<std::uint16_t>(red_value), green = static_cast<std::uint16_t>(green_value),
               blue = static_cast<std::uint16_t>(blue_value);
    std::int32_t position = 0;
    for (FieldObj* object = scene->objects; object; object = object->next, ++position) {
        if (index != -1 && index != position) continue;
        // Objects already at these scales need no new cell colours, but they still count towards
        // position.
        if (object->red_scale == red && object->green_scale == green && object->blue_scale == blue) continue;
        object->red_scale = red;
        object->green_scale = green;
        object->blue_scale = blue;
        build_object_tint(object);
        for (FieldPart* part = object->parts; part; part = part->next) field_tint_part_cells(part);
    }
    // Precomputed frames are rewritten only by the all-objects call, even when no scale changed.
    if (index != -1) return;
    retint_frames(scene->anims, true);
    retint_frames(scene->effects, false);
}

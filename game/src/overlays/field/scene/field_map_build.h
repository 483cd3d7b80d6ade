#pragma once
// Building the scene of a map object: the records, the tile records and the animation lists, and
// the work-area and map-file bounds every step of the build is held to.
#include <cstddef>
#include <cstdint>

#include "overlays/field/field_console_math.h"
#include "overlays/field/field_scene.h"

/// Bit 0 of `record_flags`: the part's colour is uniform; bit 1: its page word is.
constexpr std::int32_t field_record_code_uniform = 1;
constexpr std::int32_t field_record_tpage_uniform = 2;

/// Primitive codes written into the tint table per part kind.
constexpr std::uint8_t field_code_sprite_16 = 0x7C;
constexpr std::uint8_t field_code_sprite = 0x64;
constexpr std::uint8_t field_code_quad = 0x2C;
constexpr std::uint8_t field_code_gouraud_quad = 0x3C;

/// Part kinds and the handler groups' animation kinds.
enum FieldCelKind : std::int32_t {
    FIELD_CEL_KIND_SPRITE_16 = 0,
    FIELD_CEL_KIND_SPRITE = 1,
    FIELD_CEL_KIND_QUAD_FIRST = 2,
    FIELD_CEL_KIND_GOURAUD_QUAD = 6,
};
enum FieldTileAnimKind : std::int32_t {
    FIELD_TILE_ANIM_BLIT = 0,
    FIELD_TILE_ANIM_CEL_RECORDS = 1,
    FIELD_TILE_ANIM_CEL_CYCLE = 2,
    FIELD_TILE_ANIM_UPLOAD = 3,
    FIELD_TILE_ANIM_MOVIE = 4,
    FIELD_TILE_ANIM_TWEEN_PART = 5,
    FIELD_TILE_ANIM_TWEEN_OBJECT = 6,
    FIELD_TILE_ANIM_SOUND = 7,
};
enum FieldPaletteAnimKind : std::int32_t {
    FIELD_PALETTE_ANIM_CEL_CLUT = 0,
    FIELD_PALETTE_ANIM_CEL_LIST_CLUT = 1,
    FIELD_PALETTE_ANIM_CYCLE = 2,
    FIELD_PALETTE_ANIM_CLUT_ROW = 3,
    FIELD_PALETTE_ANIM_CLUT_BLOCK = 4,
    FIELD_PALETTE_ANIM_BLEND = 5,
};
enum FieldTintAnimKind : std::int32_t {
    FIELD_TINT_ANIM_CEL = 0,
    FIELD_TINT_ANIM_CEL_LIST = 1,
};

/// Bytes the movie decoder's table takes in the work area.
constexpr std::size_t field_vlc_table_bytes = 84992;
/// Entries of the tint table that fit the scratchpad's host bytes.
constexpr std::int32_t field_tint_capacity = 1024;

// Fields of the packed definition words.
inline std::int32_t field_part_kind(const FieldPartDef* def) {
    return ((def->u[0] >> 1) & 7) + ((def->u[1] & 0x0F) == 1 ? 1 : 0);
}
inline std::int32_t field_part_depth(const FieldPartDef* def) { return (def->u[0] >> 4) & 3; }
inline std::int32_t field_part_tiles(const FieldPartDef* def) {
    return (def->u[1] & 0x0F) == 1 ? 1 : def->u[2] * def->u[3];
}
inline std::int32_t field_anim_kind(const FieldAnimDef* def) { return def->flags & 7; }
inline std::uint8_t field_anim_kind_flags(const FieldAnimDef* def) { return static_cast<std::uint8_t>(def->flags); }
inline std::int32_t field_anim_frame_count(const FieldAnimDef* def) { return (def->flags >> 16) & 0xFF; }
inline std::int32_t field_anim_group(const FieldAnimDef* def) { return static_cast<std::int32_t>(def->flags >> 24); }
inline const FieldPartDef* field_anim_grid(const FieldAnimDef* def) {
    return static_cast<const FieldPartDef*>(def->u.target.target);
}

/// Stops the field naming the map being loaded.
[[noreturn]] void field_map_stop(const char* problem);
/// Stops the field unless `bytes` from `data` lie inside the loaded map file (and `data` is
/// aligned to `align`); `what` names the data.
void field_map_require(const void* data, std::size_t bytes, std::size_t align, const char* what);
/// Takes `bytes` (8-byte aligned) at the arena cursor; the field stops instead of letting the work
/// area reach the music-stream buffers.
std::uint8_t* field_work_take(std::uint8_t** arena, std::size_t bytes);
/// Stops the field when the work area's `top` has reached the music-stream buffers.
void field_work_check(const std::uint8_t* top);

/// The tint table in the scratchpad.
FieldTintColor* field_tint_table(void);
/// The tint entry of a colour index; indices beyond the table are an undefined path (entry 0).
FieldTintColor field_tint_entry(std::int32_t index);
/// The object's colour table (count then 4-byte colours), checked against the map file.
const std::uint8_t* field_object_colors(const FieldObjDef* def, std::int32_t* count);
/// Builds the object's tint table from its colour table and colour, and forgets the code written.
void field_prepare_object_tint(const FieldObj* object, std::uint8_t* primitive_code);
/// The kind's primitive code.
std::uint8_t field_kind_code(std::int32_t kind);
/// Tile record bytes of a part with the given uniform words.
std::int32_t field_record_bytes(const FieldPart* part);
/// The part's `record_flags` (uniform colour and page).
std::int32_t field_record_flags(const FieldPart* part);
/// Draw-mode word of a texture page, blend and depth (the quad page word as a draw-mode packet).
std::uint32_t field_draw_mode_word(std::int32_t page, std::int32_t blend, std::int32_t depth);
/// Builds the records of a quad or sprite-grid part (step 7 of the build).
void field_build_part_records(FieldPart* part, std::uint8_t** arena);

// The interface of the map load and scene build.
void field_build_render_records(FieldMapObject* map, std::uint16_t object_index);
void field_build_quad_tile_record(const FieldTileDesc* desc, std::uint8_t* record, std::int32_t texture_depth,
                                  std::int32_t record_flags);
void field_build_sprite_tile_record(const FieldTileDesc* desc, std::uint8_t* record, std::int32_t texture_depth,
                                    std::int32_t record_flags);
void field_prepare_animation_definitions(FieldAnimDef* def, std::int32_t handler_group);
void field_build_animation_list(FieldAnimDef* def, std::uint8_t** arena, FieldAnim** tail);
void field_build_tint_colors(const std::uint8_t* colors, std::int32_t count, const std::int32_t* rgb_scale);
void field_set_tint_primitive_code(std::uint8_t format, std::int32_t count, std::uint8_t* primitive_code);
/// The index-th object of the built scene (the index must exist).
FieldObj* field_get_object(std::int32_t index);
/// The part of an object (both indices must exist).
FieldPart* field_get_object_part(std::int32_t obj_index, std::int32_t part_index);
/// The part built from `grid`, and its object; none when no part was.
FieldPart* field_find_grid_part(const FieldPartDef* grid, FieldObj** out_obj);
/// The object built from `definition`, or none.
FieldObj* field_find_object_by_definition(const void* definition);

// Services of the scene control, the walk mesh, the map animations and movie playback.
void field_apply_pixel_lookup(std::uint16_t* pixels, std::int32_t pixel_count, std::int32_t table_index);
void field_start_sequence(FieldSeq* seq, std::uint8_t index);
std::uint8_t* field_collision_rebuild_spans(void);
/// A count-table span: keyframes (bits 0-6), the first frame number, frames per keyframe.
struct FieldTweenSpan {
    std::uint8_t count;
    std::uint8_t range_start;
    std::uint16_t duration;
};
FieldTweenSpan* field_find_count_table_span(FieldAnimDef* def, std::int32_t keyframe, std::uint8_t* range_start_out);
void field_apply_animation_tween(FieldAnimDef* def, FieldAnim* anim, std::int32_t apply_to_target);
void field_blit_animation_frame(FieldAnimDef* def, FieldAnim* anim, std::int32_t frame);

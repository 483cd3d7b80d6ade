#pragma once
// Shared by the widescreen view's rules and its drawing.
#include <cstdint>

#include "field/field_map.h"

struct FieldObj;
struct FieldPart;
struct FieldScene;

constexpr int k_wide_margin = 53;
constexpr int k_wide_span = 426;

/// A part's hidden edges for a slow layer.
struct LayerEdges {
    bool valid;
    bool left_hidden;
    bool right_hidden;
    std::int32_t width;
};

struct SovFieldWideVideo;
/// The video-layer calls in use.
const SovFieldWideVideo& sov_field_wide_video(void);
/// The current scene, or none.
const FieldScene* sov_field_wide_scene(void);
/// The room art's span in room pixels; true when HD art is known.
bool sov_field_wide_art_span(const FieldScene* scene, int* left, int* right);
/// The reason a layer can't be shown wide, or none.
const char* sov_field_wide_layer_reason(const FieldScene* scene, const FieldObj* object);
/// The fixed sky's part, or none.
const FieldPart* sov_field_wide_fixed_sky(const FieldScene* scene);
/// The first and last x (camera 0 and the far end) and the wide ones of a part of a faster layer.
void sov_field_wide_part_span(const FieldScene* scene, const FieldObj* object, const FieldPart* part, int out[4]);
/// The camera x clamped to the art when the margin is 53 and the art spans 426 pixels or more.
std::int32_t sov_field_wide_clamp_camera(std::int32_t camera_x);

/// A layer definition's flags as one 32-bit word.
inline std::uint32_t sov_field_wide_def_flags(const FieldObjDef* def) {
    return def->flags[0] | def->flags[1] << 8 | def->flags[2] << 16 | static_cast<std::uint32_t>(def->flags[3]) << 24;
}

// Whether the current room can be shown wide: the 53 extra pixels on each side must show nothing
// the original screen hid (a layer's edge, the end of the room art, a movie or a duel).
#include <algorithm>
#include <iterator>

#include "field/field_map.h"
#include "field/field_widescreen.h"
#include "field/field_widescreen_internal.h"
#include "gpu/draw_labels.h"
#include "gpu/widescreen.h"
#include "libgte.h"
#include "main/game_state.h"
#include "overlays/field/field_scene.h"

namespace {

constexpr SovFieldWideVideo k_real_video{sov_native_widescreen_enabled, sov_native_widescreen_margin,
                                        sov_native_widescreen_begin_frame, sov_native_widescreen_reset,
                                        sov_draw_field_room_extent, sov_draw_field_layer_shift,
                                        sov_native_draw_label_find};
// The margin, room extent and layer shift used below are all read through this pointer, so
// replacing it switches them together.
const SovFieldWideVideo* s_video = &k_real_video;

constexpr int k_hidden_edge_scenes[] = {135, 136, 581, 618, 780, 804};

int motion(const FieldObjDef* def) { return def->motion[0]; }
int cells_wide(const FieldPartDef* def) { return def->u[2]; }
int cells_high(const FieldPartDef* def) { return def->u[3]; }

int header_width(const FieldScene* scene) { return scene->header->width; }
int header_depth(const FieldScene* scene) { return scene->header->depth; }

int layer_shift(const FieldScene* scene, int scale, int camera) {
    return s_video->layer_shift(scale, camera, header_width(scene), header_depth(scene));
}

// Positions are in 1/256 pixel. The division drops the fraction towards zero, so a sum of -255
// gives 0, not -1.
int part_pos(const FieldObj* object, const FieldPart* part) { return (object->x + part->x) / 256; }

// A slow layer's drift: its speed times the cosine of its angle (in 1/256 turn).
bool sweeps(const FieldObj* object) {
    // rcos takes 4096 steps per turn and returns 4096 for 1.0, hence the factor 16. Speed 1 at
    // angle 0 gives 4096 and counts as a sweep; angle 64, a quarter turn, gives 0 at any speed.
    const int swing = rcos(object->flags.drift_angle * 16) * object->flags.drift_speed;
    return swing < -255 || swing > 255;
}

// Places the part at both ends of the camera's travel and calls an edge hidden only if it lies
// outside the view, or within 8 pixels of its border, at both. The object must have a def; a part
// of another kind or without a def comes back with valid false.
LayerEdges slow_edges(const FieldScene* scene, const FieldObj* object, const FieldPart* part) {
    LayerEdges edges{};
    if (!scene || part->kind != 0 || !part->def) return edges;
    const int scale = motion(object->def);
    const int width = cells_wide(part->def) * 16;
    const int pos = part_pos(object, part);
    const int first = layer_shift(scene, scale, 0) + pos;
    // The camera runs from 0 down to 320 minus the room width. A 480-pixel room gives -160, which
    // moves a layer of scale 8 by -80; a room narrower than 320 gives 0, so both ends coincide.
    const int c = 320 - std::max(header_width(scene), 320);
    const int far = layer_shift(scene, scale, c) + pos + (c * scale) / 16;
    edges.valid = true;
    edges.width = width;
    edges.left_hidden = first <= 8 && far <= 8;
    edges.right_hidden = first + width >= 312 && far + width >= 312;
    return edges;
}

// One tile with bit 0x40 set fails the whole part, and so does a missing tile list.
bool tiles_opaque(const FieldPartDef* def, int count) {
    const auto* tiles = static_cast<const FieldTileDesc*>(def->tiles);
    if (!tiles) return false;
    for (int i = 0; i < count; ++i)
        if ((tiles[i].texture_attrs & 0x40) != 0) return false;
    return true;
}

}  // namespace

const SovFieldWideVideo& sov_field_wide_video(void) { return *s_video; }

// Keeps the pointer, not a copy, so the caller's table must stay alive until another one, or null,
// is passed.
void sov_field_widescreen_use_video(const SovFieldWideVideo* video) { s_video = video ? video : &k_real_video; }

const FieldScene* sov_field_wide_scene(void) {
    return static_cast<const FieldScene*>(sov_native_field_map_header.texture);
}

// Fills both outputs either way: without HD art the span falls back to 0 up to the room header's
// width.
bool sov_field_wide_art_span(const FieldScene* scene, int* left, int* right) {
    int l = 0;
    int r = 0;
    if (s_video->room_extent(header_width(scene), header_depth(scene), &l, &r) != 0) {
        *left = l;
        *right = r;
        return true;
    }
    *left = 0;
    *right = header_width(scene);
    return false;
}

// With w = 480 the cameras are 0, -160, -53 and -107, as the wide view stops 53 pixels short of
// each end. For scale 32, a zero shift and position 0, out becomes 0, -320, -106, -214.
// sov_field_wide_layer_reason reads the entries in this order.
void sov_field_wide_part_span(const FieldScene* scene, const FieldObj* object, const FieldPart* part, int out[4]) {
    const int scale = motion(object->def);
    const int pos = part_pos(object, part);
    const int w = header_width(scene);
    const int cameras[4] = {0, 320 - w, -k_wide_margin, 373 - w};
    for (int i = 0; i < 4; ++i) out[i] = layer_shift(scene, scale, cameras[i]) + pos + (cameras[i] * scale) / 16;
}

const char* sov_field_wide_layer_reason(const FieldScene* scene, const FieldObj* object) {
    const FieldObjDef* def = object->def;
    if (!def || !object->parts) return nullptr;
    const std::uint32_t flags = sov_field_wide_def_flags(def);
    if ((flags & 2u) != 0) return "fixed to the screen";
    const int scale = motion(def);
    // At scale 16 the camera term equals the camera itself, so the layer keeps pace with the room
    // and its parts need no check.
    if (scale == 16 || (flags & 4u) != 0) return nullptr;
    // Tested before the speed comparison, so a scale with bit 7 set is never judged as merely
    // faster or slower.
    if ((scale & 0x80) != 0) return "scrolls backwards";
    if (scale > 16) {
        const char* faster = "scrolls faster than the room, and would show an edge the original hides";
        for (const FieldPart* part = object->parts; part; part = part->next) {
            if (part->kind == 1) continue;
            if (part->kind != 0 || !part->def) return faster;
            const int w = cells_wide(part->def) * 16;
            int x[4];
            sov_field_wide_part_span(scene, object, part, x);
            const int first = x[0], last = x[1], wide_first = x[2], wide_last = x[3];
            // A gap is the widest strip the 320-pixel view already leaves open beside the part;
            // the wide view may leave as much but no more. With first 0, last -320 and w = 640
            // both gaps are 0, and wide positions -106 and -214 reach at least 53 pixels past each
            // wide border, so the part passes.
            const int right_gap = std::max(0, 320 - (std::min(first, last) + w));
            if (first <= 8 && last <= 8) {
                const int left_gap = std::max(0, std::max(first, last));
                if (wide_first + k_wide_margin > left_gap || wide_last + k_wide_margin > left_gap) return faster;
            }
            if (first + w >= 312 && last + w >= 312) {
                if (373 - w - wide_first > right_gap || 373 - w - wide_last > right_gap) return faster;
            }
        }
        return nullptr;
    }
    if (sweeps(object) || object->drift_x != 0) return "slow, and drifts";
    for (const FieldPart* part = object->parts; part; part = part->next) {
        if (part->kind == 1) continue;
        const LayerEdges edges = slow_edges(scene, object, part);
        if (!edges.valid) return "slow, with a part that isn't a sprite grid";
        // A part hiding both edges must cover 320 + 2 * 53 pixels: 25 cells (400) are refused, 27
        // cells (432) pass. If only one edge is hidden, the layer x function can pin that side.
        if (edges.left_hidden && edges.right_hidden && edges.width < k_wide_span)
            return "slow, and too narrow to cover the wide view";
    }
    return nullptr;
}

const FieldPart* sov_field_wide_fixed_sky(const FieldScene* scene) {
    const FieldObj* object = scene->objects;
    if (!object || !object->def) return nullptr;
    const FieldObjDef* def = object->def;
    const std::uint32_t flags = sov_field_wide_def_flags(def);
    // Bits 2 to 7 must be clear, and the layer must hold still through bit 1 or a scale of 0.
    if ((flags & 0xFCu) != 0 || !((flags & 2u) != 0 || def->motion[0] == 0)) return nullptr;
    if (def->motion[2] != 0 || def->motion[3] != 0) return nullptr;
    if (object->flags.drift_speed != 0 || object->drift_x != 0 || object->drift_y != 0) return nullptr;
    const FieldPart* part = object->parts;
    // Compares the raw sum instead of using part_pos, which would turn an offset of 100/256 pixel
    // into 0 and let it pass.
    if (!part || part->next || part->kind != 0 || part->node_count != 0 || object->x + part->x != 0) return nullptr;
    const FieldPartDef* pd = part->def;
    if (!pd || cells_wide(pd) != 20 || (pd->u[1] & 0xF0) != 0 || cells_high(pd) < 14) return nullptr;
    // The grid must be full: 14 rows need exactly 280 tiles.
    if (part->instance_count != cells_high(pd) * 20 || !tiles_opaque(pd, part->instance_count)) return nullptr;
    return part;
}

SovFieldWidescreenStatus sov_native_field_widescreen_status(int* rejected_object) {
    if (rejected_object) *rejected_object = -1;
    if (!s_video->enabled()) return SOV_FIELD_WIDESCREEN_DISABLED;
    const FieldScene* scene = sov_field_wide_scene();
    if (!scene || !scene->header) return SOV_FIELD_WIDESCREEN_NO_SCENE;
    int left = 0;
    int right = 0;
    const bool hd_art = sov_field_wide_art_span(scene, &left, &right);
    if (right - left < k_wide_span) return SOV_FIELD_WIDESCREEN_NARROW;
    if (scene->vlc_table) return SOV_FIELD_WIDESCREEN_MOVIE;
    // Bit 15 is dropped before the lookup, so 0x8087 is matched as scene 135.
    const int number = g_field_entry_scene & 0x7FFF;
    if (std::find(std::begin(k_hidden_edge_scenes), std::end(k_hidden_edge_scenes), number) !=
        std::end(k_hidden_edge_scenes))
        return SOV_FIELD_WIDESCREEN_HIDDEN_EDGE;
    if (g_field_duel_mode != 0) return SOV_FIELD_WIDESCREEN_DUEL;
    if (hd_art) return SOV_FIELD_WIDESCREEN_WIDE;
    // Has to come before the loop, because a sky with bit 1 set would be rejected there as fixed
    // to the screen.
    if (sov_field_wide_fixed_sky(scene)) return SOV_FIELD_WIDESCREEN_WIDE;
    int index = 0;
    // The index also advances over objects that are skipped, so it is the object's place in the
    // scene's list.
    for (const FieldObj* object = scene->objects; object; object = object->next, ++index) {
        if (!object->def || !object->parts) continue;
        if (sov_field_wide_layer_reason(scene, object)) {
            if (rejected_object) *rejected_object = index;
            return SOV_FIELD_WIDESCREEN_UNSUPPORTED_LAYER;
        }
    }
    return SOV_FIELD_WIDESCREEN_WIDE;
}

std::int32_t sov_field_wide_clamp_camera(std::int32_t camera_x) {
    const FieldScene* scene = sov_field_wide_scene();
    if (s_video->margin() != k_wide_margin || !scene || !scene->header) return camera_x;
    int left = 0;
    int right = 0;
    sov_field_wide_art_span(scene, &left, &right);
    // A narrower span would put the lower limit above the upper one; at exactly 426 they meet and
    // the camera stands still.
    if (right - left < k_wide_span) return camera_x;
    // The room is drawn at x + camera / 256: keep the wide view's edges on the art.
    const std::int32_t upper = -(left + k_wide_margin) * 256;
    // For art from 0 to 480 the camera stays between -107 * 256 and -53 * 256, so a camera of 0
    // becomes -13568.
    const std::int32_t lower = (373 - right) * 256;
    return std::min(std::max(camera_x, lower), upper);
}

std::int32_t sov_native_field_widescreen_camera_x(std::int32_t camera_x) { return sov_field_wide_clamp_camera(camera_x); }

int sov_native_field_widescreen_layer_x(const FieldObj* object, const FieldPart* part, int x, int scaled) {
    if (s_video->margin() != k_wide_margin || !scaled || !object || !part) return x;
    const FieldObjDef* def = object->def;
    if (!def || motion(def) == 16 || (sov_field_wide_def_flags(def) & 6u) != 0 || motion(def) >= 16) return x;
    if (sweeps(object) || object->drift_x != 0) return x;
    const FieldScene* scene = sov_field_wide_scene();
    // With a fixed sky no layer in the scene is moved, matching the status check, which then
    // accepts the room without testing layers.
    if (!scene || !scene->header || sov_field_wide_fixed_sky(scene)) return x;
    int left = 0;
    int right = 0;
    if (sov_field_wide_art_span(scene, &left, &right)) return x;
    const LayerEdges edges = slow_edges(scene, object, part);
    if (!edges.valid) return x;
    // The left edge is pulled out to the wide border: x = -20 becomes -53. An x already beyond it
    // falls through to the right-hand test.
    if (edges.left_hidden && x >= -k_wide_margin) return -k_wide_margin;
    // A part 432 wide at x = -80 ends at 352, so it moves to -59 and ends at 373. From a width of
    // 426 up, the result is at most -53, so the left side stays covered.
    if (edges.right_hidden && x + edges.width < 373) return 373 - edges.width;
    return x;
}

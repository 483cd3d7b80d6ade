// The room's map objects each frame: parallax scroll, drift, wrap-around copies, and the debug
// marker overlay.
#include "overlays/field/scene/field_background.h"

#include "field/field_widescreen.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "libgte.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/text/field_sprite_text.h"

namespace {

// Value of update_mode that switches parallax off; mode 0 is the one that also moves the drift.
constexpr std::int32_t k_unscaled = 2;
constexpr std::int32_t k_full_scale = 16;
constexpr std::int32_t k_screen_bottom = 224;
constexpr std::int32_t k_screen_width = 320;

// Definition flags: bit 1 fixed to the screen, bit 2 wraps across, bit 3 wraps down; bits 4-5 and
// 6-7 double the 256-pixel wrap sizes.
constexpr std::uint8_t k_fixed = 0x02;
constexpr std::uint8_t k_wrap_x = 0x04;
constexpr std::uint8_t k_wrap_y = 0x08;

// Offsets in 1/256 pixel. y and z stay apart because the caller divides z, together with the
// vertical drift, by 512 and y by 256.
struct Scroll {
    std::int32_t x, y, z;
    std::int32_t layer_scale;
};

// A scroll scale byte: 16 follows the camera; bits 0-6 are sixteenths, bit 7 reverses.
std::int32_t scaled(std::int32_t camera, std::uint8_t scale) {
    // Bit 7 is masked off before the product and applied as a sign after it. A camera of 2560 (10
    // pixels) with scale 0x88 gives 2560 * 8 = 20480, then -20480 / 16 = -1280, which is 5 pixels
    // the other way.
    std::int32_t value = camera * (scale & 0x7F);
    if (scale & 0x80) value = -value;
    return value / 16;
}

/// Mode 2 draws every layer at 1:1; the Japanese disc's field has no such mode.
bool unscaled(std::int32_t mode) { return !SOV_JP && mode == k_unscaled; }

Scroll object_scroll(const FieldObjDef* def, std::int32_t mode, std::int32_t cam_x, const SceneState* state) {
    // Tested before the mode, so a fixed object stays put in mode 2 as well.
    if (def->flags[0] & k_fixed) return {0, 0, 0, k_full_scale};
    Scroll s{};
    const std::uint8_t sx = def->motion[0];
    const std::uint8_t sy = def->motion[1];
    if (unscaled(mode) || sx == k_full_scale) {
        s.layer_scale = k_full_scale;
        s.x = cam_x;
    } else {
        // This is the raw byte, with the reverse bit still in it; the direction itself is already
        // applied in s.x.
        s.layer_scale = sx;
        s.x = scaled(cam_x, sx);
    }
    if (unscaled(mode) || sy == k_full_scale) {
        s.y = state->camera_y;
        s.z = state->camera_z;
    } else {
        // One scale byte drives both height and depth, so the two parts of the vertical scroll
        // stay in step.
        s.y = scaled(state->camera_y, sy);
        s.z = scaled(state->camera_z, sy);
    }
    return s;
}

// Keeps the sign: a negative value becomes -((-value) AND (wrap - 1)).
std::int32_t reduce_drift(std::int32_t value, std::int32_t wrap) {
    // The mask works as a remainder only because wrap is a power of two. With wrap 0x10000,
    // -0x10100 becomes -0x100, so the result stays strictly between -wrap and wrap.
    return value >= 0 ? (value & (wrap - 1)) : -((-value) & (wrap - 1));
}

// Brings a screen position into 0 to size, where size must be a power of two. For 256, 300 becomes
// 44 and -10 becomes 246, while -256 becomes 256 itself; the copy one period back then lands on 0.
std::int32_t wrap_position(std::int32_t value, std::int32_t size) {
    return value >= 0 ? (value & (size - 1)) : size - ((-value) & (size - 1));
}

// Moves the object one step along its angle. rcos and rsin take 4096 units a turn, so drift_angle
// has 256 steps; they return 4096 for 1.0, so speed 1 at angle 0 adds 16, a sixteenth of a pixel.
void advance_drift(FieldObj* object) {
    const std::int32_t speed = object->flags.drift_speed;
    const std::int32_t angle = 16 * object->flags.drift_angle;
    object->drift_x += speed * rcos(angle) / 256;
    object->drift_y -= speed * rsin(angle) / 256;
    const std::uint8_t f = object->def->flags[0];
    // 0x10000 is 256 pixels at 256 units each. The vertical limit is twice that because drift_y is
    // later divided by 512. An axis that does not wrap keeps its full sum.
    if (f & k_wrap_x) object->drift_x = reduce_drift(object->drift_x, 0x10000 << ((f >> 4) & 3));
    if (f & k_wrap_y) object->drift_y = reduce_drift(object->drift_y, 0x20000 << ((f >> 6) & 3));
}

// One row of a part: at x, then the horizontal wrap copies left (and right when it fits).
void draw_across(FieldPart* part, std::uint8_t** cursor, FieldViewport view, OT_TYPE* ot, std::uint8_t flags,
                 std::int32_t margin) {
    field_draw_part(part, cursor, &view, ot);
    if (!(flags & k_wrap_x)) return;
    // Keep the starting x, since view.x is overwritten for each copy; view is passed by value, so
    // the caller's position is untouched.
    const std::int32_t x = view.x;
    const std::int32_t w = 256 << ((flags >> 4) & 3);
    // The part starts inside the visible area, so the gap to its left is filled from one period
    // back.
    if (x > -margin) {
        view.x = x - w;
        field_draw_part(part, cursor, &view, ot);
    }
    // Since x is at most w after wrapping, a second gap on the left needs a margin above zero. The
    // copy writes through a separate cursor, and is skipped when none is given.
    if (x - w > -margin) {
        if (std::uint8_t** extra = sov_native_field_widescreen_wrap_cursor(static_cast<std::uint32_t>(part->instance_count))) {
            view.x = x - 2 * w;
            field_draw_part(part, extra, &view, ot);
            sov_native_field_widescreen_wrap_done();
        }
    }
    // A 256-pixel period is narrower than the 320-pixel screen, so this size alone may need a copy
    // on the right. At x = 10 the copies go to -246 and 266.
    if (((flags >> 4) & 3) == 0 && x + w < k_screen_width + margin) {
        view.x = x + w;
        field_draw_part(part, cursor, &view, ot);
    }
}

// Puts the packet at the head of the entry's list. The old tag must be saved into the packet
// first, or the packets already linked there would be lost.
void link(OT_TYPE* entry, void* packet) {
    static_cast<OT_TYPE*>(packet)->tag = entry->tag;
    entry->tag = reinterpret_cast<u_long>(packet);
}

// Each marker in red: its four corners as a strip, a line to its offset corner, and its label.
void draw_markers(const FieldScene* scene, std::uint8_t** cursor, OT_TYPE* entry, const FieldViewport& view) {
    for (const FieldMarker* marker = scene->markers; marker; marker = marker->next) {
        const FieldMarkerDef* def = marker->def;
        if (!def) continue;
        // The arena is sized without this debug overlay, so its packets ask for their room.
        const int digits = def->label >= 10 ? 2 : 1;
        // Ask once for the whole marker before writing any of it: a label of 12 counts two SPRTs,
        // a label of 7 one.
        field_require_packet_room(*cursor, sizeof(LINE_F4) + sizeof(LINE_F2) + digits * sizeof(SPRT) + sizeof(DR_TPAGE));
        // Turns map coordinates into screen ones: z counts half and upwards, so a z of 40 lies 20
        // pixels higher than 0.
        auto point = [&](std::int32_t x, std::int32_t z, short& sx, short& sy) {
            sx = static_cast<short>(x + view.camera_x);
            sy = static_cast<short>(view.camera_y + def->depth_bias - z / 2);
        };
        auto* strip = reinterpret_cast<LINE_F4*>(*cursor);
        SetLineF4(strip);
        strip->r0 = 255;
        strip->g0 = strip->b0 = 0;
        point(def->x0, def->y0, strip->x0, strip->y0);
        point(def->x1, def->y1, strip->x1, strip->y1);
        point(marker->x2, marker->y2, strip->x2, strip->y2);
        point(marker->x3, marker->y3, strip->x3, strip->y3);
        link(entry, strip);
        *cursor += sizeof(LINE_F4);
        auto* line = reinterpret_cast<LINE_F2*>(*cursor);
        SetLineF2(line);
        line->r0 = 255;
        line->g0 = line->b0 = 0;
        point(def->x0, def->y0, line->x0, line->y0);
        point(marker->x2, marker->y2, line->x1, line->y1);
        link(entry, line);
        *cursor += sizeof(LINE_F2);
        // The strip's first corner is already in screen coordinates, so it serves as the label's
        // position.
        FieldVec2s at{strip->x0, strip->y0};
        *cursor = static_cast<std::uint8_t*>(
            field_draw_sprite_number(entry, *cursor, def->label, def->label >= 10 ? 2 : 1, &at, 0));
    }
}

}  // namespace

// Needs at least one table entry before ot, because the markers link into ot - 1. Does nothing
// without a scene or its header.
void field_draw_scene_objects(std::uint8_t** cursor, OT_TYPE* ot, std::int32_t update_mode) {
    FieldScene* scene = field_current_scene();
    if (!scene || !scene->header) return;
    const SceneState* state = field_scene_state();
    const std::int32_t margin = sov_native_widescreen_margin();
    const std::int32_t cam_x = sov_native_field_widescreen_camera_x(state->camera_x);
    FieldViewport view{};
    view.camera_x = cam_x / 256;
    // Same halving of depth as for the parts: z is in 1/256 pixel and counts half, hence 512.
    view.camera_y = state->camera_y / 256 - state->camera_z / 512 + k_screen_bottom;
    view.width = scene->header->width;

    for (FieldObj* object = scene->objects; object; object = object->next) {
        if (!(object->flags.low_flags & 1) || !object->def) continue;
        const std::uint8_t f = object->def->flags[0];
        const Scroll s = object_scroll(object->def, update_mode, cam_x, state);
        // Runs before the positions are worked out, so this frame already shows the new drift.
        if (object->flags.drift_speed != 0 && update_mode == 0) advance_drift(object);
        // Drift and scroll are summed before the division so that their fractions of a pixel add
        // up.
        const std::int32_t base_x = (object->drift_x + s.x) / 256 +
                                    sov_draw_field_layer_shift(s.layer_scale, view.camera_x, scene->header->width,
                                                               scene->header->depth);
        const std::int32_t z_term = (object->drift_y + s.z) / 512;
        const std::int32_t y_term = s.y / 256 + k_screen_bottom;
        for (FieldPart* part = object->parts; part; part = part->next) {
            if (!part->visible || part->instance_count == 0 || !part->def) continue;
            FieldViewport at = view;
            at.x = sov_native_field_widescreen_layer_x(object, part, (object->x + part->x) / 256 + base_x,
                                                       !unscaled(update_mode));
            // The map position marks the part's bottom edge, so its height of 16 pixels a row is
            // taken off to get the top. With all positions at 0 and 4 rows, y is 224 - 64 = 160.
            at.y = (object->y + part->y) / 256 + y_term - ((object->z + part->z) / 512 + z_term + 16 * part->def->u[3]);
            if (f & k_wrap_x) at.x = wrap_position(at.x, 256 << ((f >> 4) & 3));
            const std::int32_t h = 256 << ((f >> 6) & 3);
            if (f & k_wrap_y) at.y = wrap_position(at.y, h);
            draw_across(part, cursor, at, ot, f, margin);
            // A part starting below the top leaves a gap above it, filled from one period up. No
            // copy is needed below, as the smallest period, 256, exceeds the 224 screen lines.
            if ((f & k_wrap_y) && at.y > 0) {
                at.y -= h;
                draw_across(part, cursor, at, ot, f, margin);
            }
        }
    }
    if (g_field_marker_overlay_enabled != 0) draw_markers(scene, cursor, ot - 1, view);
}

void field_flush_vram_uploads(void) {
    FieldScene* scene = field_current_scene();
    if (!scene) return;
    // Walks the list without freeing the requests; only the list head is cleared afterwards, so a
    // second call does not upload them again.
    for (FieldImageReq* request = scene->uploads; request; request = request->next)
        sov_graphics_upload(&request->rect, request->data);
    scene->uploads = nullptr;
}

void field_scene_stub_0(void) {}
void field_scene_stub_1(void) {}

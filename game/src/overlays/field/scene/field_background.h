#pragma once
// Drawing the room's background: the map objects of the built scene, scrolled by their parallax
// factors, drifting and wrapping, each part's tile records sent as sprites or quads into the
// ordering table by depth; and the map animations' queued VRAM uploads.
#include <cstdint>

struct FieldPart;
struct OT_TYPE;

/// The draw-label kind of a background part's packets (id: the part kind, detail: its x).
constexpr int SOV_LABEL_FIELD_LAYER = 4;

/// Where one part is drawn: its screen position and the map's screen offset.
struct FieldViewport {
    std::int32_t x, y;
    std::int32_t width;  ///< the map width
    std::int32_t camera_x, camera_y;
};

/// Draws every visible object; `update_mode` 0 also drifts, 2 draws without parallax.
void field_draw_scene_objects(std::uint8_t** cursor, OT_TYPE* ot, std::int32_t update_mode);
/// Draws one part at `origin`, advancing `*cursor` past the packets written.
void field_draw_part(FieldPart* part, std::uint8_t** cursor, const FieldViewport* origin, OT_TYPE* ot);
/// Uploads the scene's queued VRAM uploads in order and empties the queue.
void field_flush_vram_uploads(void);
void field_scene_stub_0(void);
void field_scene_stub_1(void);

/// Non-zero: the background drawing adds the markers' outlines and labels (a resident global).
extern std::int32_t g_field_marker_overlay_enabled;


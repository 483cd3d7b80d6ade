// The selection pointer: it follows the cursor cell, travels to the ring and back, plays an
// artifact's pickup and return, and draws itself, the carried artifact and the empty-cell marker.
#include "overlays/wmap/wmap_land_preview.h"

#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_artifact_carousel.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Runs the selection pointer once per update: bob and projection offset first, then a position
// chosen by the selection phase, then the drawing. The two travel functions share a travel frame
// that counts up toward the ring and down toward the map, and a transfer frame that steps through
// an artifact's pickup or return animation, with -1 meaning none is playing. They change the phase
// and unlock input themselves when their path ends. The position lives in globals between updates,
// so a phase that supplies no new point leaves the pointer where it was.
constexpr std::int32_t k_ring_layer = 7;
constexpr std::int32_t k_pickup_pan = 143;
constexpr std::int32_t k_return_pan = 152;
constexpr std::int32_t k_ring_slot_offset = 43;
constexpr std::int32_t k_artifact_page = 174;
constexpr std::int32_t k_marker_depth = 173;

// The range guards the artifact tables. The largest accepted record, 63, still allows the return
// offsets to be read at record + 1, their 65th entry.
bool is_artifact(std::int32_t record) { return record >= 0 && record < 64; }

std::int32_t cursor_index(void) { return 3 * g_wmap_cursor_row + g_wmap_cursor_column; }

// The carousel advances one slot per four frames: frame 8 gives 2 + 43 = 45 before the wrap.
// Pickup and return both use this slot, so they must agree with the carousel's own frame count.
std::int32_t ring_slot(void) { return (g_wmap_carousel_frame / 4 + k_ring_slot_offset) % wmap_carousel_slots; }

// The working position of one update. The layer is added to the ordering-table depth and is 0
// unless a phase at the ring sets it.
struct Pointer {
    std::int32_t x, y;
    std::int32_t layer;
};

void take_path_point(Pointer& p, std::int32_t index) {
    // An index off the path keeps the previous position, so a bad travel frame freezes the pointer
    // instead of reading outside the table.
    if (index < 0 || index >= wmap_preview_path_points) return;
    p.x = g_wmap_preview_travel_frames[index].x;
    p.y = g_wmap_preview_travel_frames[index].y;
}

void take_transfer_frame(Pointer& p, const WmapArtifactTransferFrame& f) {
    p.x = f.x;
    p.y = f.y;
    // Shape, texture and foreground go to globals because draw_pointer reads them later in the
    // same update, and they stay in force until another frame or the end of the travel replaces
    // them.
    g_wmap_preview_shape = f.shape;
    g_wmap_preview_texture = f.texture;
    g_wmap_preview_foreground = f.foreground;
}

// Resetting the transfer frame to -1 makes the next return look up its frame range afresh. The
// selected artifact is left alone here; callers that put one back clear it themselves.
void finish_on_ring(void) {
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    g_wmap_input_locked = 0;
    g_wmap_artifact_transfer_frame = -1;
    g_wmap_preview_texture = 0;
    g_wmap_preview_shape = 0;
}

// Toward the ring; an artifact in the hand then goes back onto its slot.
void travel_to_ring(Pointer& p) {
    // One path point per update. The end point is taken below instead, again on each update of the
    // return animation, as the position from which its frames then take over.
    if (g_wmap_preview_travel_frame != g_wmap_preview_travel_end) {
        take_path_point(p, g_wmap_preview_travel_frame++);
        return;
    }
    take_path_point(p, g_wmap_preview_travel_end);
    const std::int32_t artifact = g_wmap_selected_artifact;
    if (!is_artifact(artifact)) {
        finish_on_ring();
        return;
    }
    std::int32_t& frame = g_wmap_artifact_transfer_frame;
    // The range comes from neighbouring offsets: with 10 and 20, the frames start at 10 and the
    // end is 19. Frames 10 to 18 move the pointer, and 19 gives just its sound.
    if (frame == -1) {
        frame = g_wmap_artifact_return_offsets[artifact];
        g_wmap_artifact_transfer_end = g_wmap_artifact_return_offsets[artifact + 1] - 1;
    }
    // A range that leaves the frame table ends the travel at once and empties the hand, so input
    // doesn't stay locked.
    if (frame < 0 || frame >= wmap_artifact_return_frame_count) {
        finish_on_ring();
        g_wmap_selected_artifact = -1;
        return;
    }
    const WmapArtifactTransferFrame& f = g_wmap_artifact_return_frames[frame];
    // The end frame's position and shape are not used; the pointer stays on the path's end point
    // while the phase changes.
    if (frame == g_wmap_artifact_transfer_end) {
        if (f.sound_id != -1) wmap_play_sound(f.sound_id, k_return_pan);
        finish_on_ring();
        g_wmap_selected_artifact = -1;
        return;
    }
    take_transfer_frame(p, f);
    // The artifact enters its ring slot one update before the animation finishes, in the same step
    // that hides the carried picture, so it passes from hand to ring without a gap.
    if (++frame == g_wmap_artifact_transfer_end) {
        g_wmap_preview_artifact_visible = 0;
        g_wmap_carousel_artifacts[ring_slot()] = artifact;
    }
}

// Back to the map; a picked-up artifact first plays its pickup at the ring.
void travel_to_map(Pointer& p) {
    take_path_point(p, g_wmap_preview_travel_frame);
    const bool selected = is_artifact(g_wmap_selected_artifact);
    // An empty hand travels with texture 0, which draw_pointer handles as a single packet.
    if (!selected) {
        g_wmap_preview_texture = 0;
        g_wmap_preview_artifact_visible = 0;
    }
    // The end is tested before any pickup frame. The pointer keeps the path's last point for this
    // update, and the map phase puts it on the cursor cell in the next one.
    if (g_wmap_preview_travel_frame == g_wmap_preview_travel_end) {
        g_wmap_selection_phase = WMAP_SELECTION_MAP;
        g_wmap_input_locked = 0;
        return;
    }
    std::int32_t& frame = g_wmap_artifact_transfer_frame;
    // While the pickup plays, the travel frame stands still, and the function returns before the
    // pointer starts back along the path.
    if (frame >= 0 && frame < wmap_artifact_pickup_frame_count) {
        const WmapArtifactTransferFrame& f = g_wmap_artifact_pickup_frames[frame];
        take_transfer_frame(p, f);
        if (f.sound_id != -1) wmap_play_sound(f.sound_id, k_pickup_pan);
        // Unlike the return, the pickup also shows its end frame: with an end of 5, frame 4 goes
        // to 5, and frame 5 goes to -1, which starts the travel on the next update.
        frame = frame + 1 > g_wmap_artifact_transfer_end ? -1 : frame + 1;
        p.layer = k_ring_layer;
        return;
    }
    frame = -1;
    g_wmap_preview_artifact_visible = selected ? 1 : 0;
    // The path is walked backward, so the end must lie at or below the current frame. The point
    // was taken before this step, so the starting point is shown too.
    --g_wmap_preview_travel_frame;
    // The picked artifact leaves the ring here, after its pickup animation, not when it was
    // selected.
    if (selected) g_wmap_carousel_artifacts[ring_slot()] = -1;
}

void update_bob(void) {
    ++g_wmap_preview_bob_frame;
    std::int32_t& bob = g_wmap_preview_bob_y;
    // During a placement the bob eases to zero by one pixel per update. Otherwise it follows the
    // wave: a signed byte gives (127 + 32) / 32 = 4 at most and (-128 + 32) / 32 = -3 at least.
    // The mask keeps the growing frame counter inside the table.
    if (g_wmap_artifact_placement_frame != 0)
        bob += bob > 0 ? -1 : bob < 0 ? 1 : 0;
    else
        bob = (g_wmap_cosine_wave[g_wmap_preview_bob_frame & 0xFF] + 32) / 32;
    // This relies on the order of the phase values: the artifact phase and those numbered above it
    // hold the pointer still.
    if (g_wmap_selection_phase >= WMAP_SELECTION_ARTIFACTS) bob = 0;
}

void update_projection(void) {
    g_wmap_preview_projection_x = g_wmap_preview_projection_y = 0;
    // Outside scripted scrolling the offsets stay at the zero just written, so a finished scroll
    // can't leave the pointer displaced.
    if (g_wmap_view_scroll_mode != WMAP_SCROLL_SCRIPTED || g_wmap_view.projection_scale == 0) return;
    const std::uint32_t sxy = wmap_project_view_position();
    // The projected point packs x in the low half and y in the high half, both signed: 0xFFF0
    // means -16. With a focus origin of 160 and a projected x of 150, the offset is 10.
    g_wmap_preview_projection_x = g_wmap_focus_origin_x - static_cast<std::int16_t>(sxy & 0xFFFF);
    g_wmap_preview_projection_y = g_wmap_focus_origin_y - static_cast<std::int16_t>(sxy >> 16);
}

// Pointer and carried artifact both add this value, which keeps them together while they bob or
// sink.
std::int32_t sink(void) { return g_wmap_artifact_placement_frame + g_wmap_preview_bob_y; }

void draw_pointer(std::int32_t layer) {
    const std::int32_t shape = g_wmap_preview_shape, texture = g_wmap_preview_texture;
    // Shape and texture may come straight from an animation frame, so they are checked before they
    // index the tables.
    if (shape < 0 || shape >= wmap_preview_shape_count || texture < 0 || texture >= wmap_preview_texture_count) return;
    std::int32_t ax = g_wmap_preview_draw_x + g_wmap_preview_projection_x;
    std::int32_t ay = g_wmap_preview_draw_y + g_wmap_preview_projection_y + sink();
    if (is_artifact(g_wmap_selected_artifact)) {
        ax += g_wmap_artifact_images[g_wmap_selected_artifact].offset_x;
        ay += g_wmap_artifact_images[g_wmap_selected_artifact].offset_y;
    }
    const std::int8_t* s = g_wmap_preview_quad_shapes[shape];
    const std::uint16_t origin = g_wmap_preview_textures[texture][WMAP_PREVIEW_TEXTURE_ORIGIN];
    const std::uint16_t extent = g_wmap_preview_textures[texture][WMAP_PREVIEW_TEXTURE_EXTENT];
    // An origin of 0x4020 gives u 32 and v 64; an extent of 0x2010 then gives u1 48 and v1 96.
    // Sums are cut to a byte.
    const auto u = static_cast<u_char>(origin & 0xFF), v = static_cast<u_char>(origin >> 8);
    const auto u1 = static_cast<u_char>(u + (extent & 0xFF)), v1 = static_cast<u_char>(v + (extent >> 8));
    POLY_FT4 quad = g_wmap_preview_quad_template;
    quad.x0 = static_cast<short>(ax + s[WMAP_PREVIEW_X0]), quad.y0 = static_cast<short>(ay + s[WMAP_PREVIEW_Y0]);
    quad.x1 = static_cast<short>(ax + s[WMAP_PREVIEW_X1]), quad.y1 = static_cast<short>(ay + s[WMAP_PREVIEW_Y1]);
    quad.x2 = static_cast<short>(ax + s[WMAP_PREVIEW_X2]), quad.y2 = static_cast<short>(ay + s[WMAP_PREVIEW_Y2]);
    quad.x3 = static_cast<short>(ax + s[WMAP_PREVIEW_X3]), quad.y3 = static_cast<short>(ay + s[WMAP_PREVIEW_Y3]);
    quad.u0 = quad.u2 = u, quad.u1 = quad.u3 = u1;
    quad.v0 = quad.v1 = v, quad.v2 = quad.v3 = v1;
    if (texture == 0) {
        wmap_add_packet(4 + layer, &quad, sizeof quad, 40);
        return;
    }
    // Other textures take two packets: this one, then the same quad 32 texels further down at 4 +
    // layer. A foreground frame uses entry 5 whatever the layer; otherwise at the ring the entries
    // are 13 and 11. Changing the quad between the calls works because wmap_add_packet copies it.
    wmap_add_packet(g_wmap_preview_foreground ? 5 : 6 + layer, &quad, sizeof quad, 40);
    quad.v0 = static_cast<u_char>(quad.v0 + 32), quad.v1 = static_cast<u_char>(quad.v1 + 32);
    quad.v2 = static_cast<u_char>(quad.v2 + 32), quad.v3 = static_cast<u_char>(quad.v3 + 32);
    wmap_add_packet(4 + layer, &quad, sizeof quad, 40);
}

void draw_carried_artifact(void) {
    const std::int32_t artifact = g_wmap_selected_artifact;
    if (!is_artifact(artifact)) return;
    if (!(g_wmap_preview_artifact_visible || g_wmap_placement_preview_locked)) return;
    const WmapArtifactImage& image = g_wmap_artifact_images[artifact];
    // A locked preview keeps the last position computed before the lock, so it stays on its cell
    // while the pointer moves on. Scripted scrolling still recomputes it, as the map moves beneath
    // it.
    if (!g_wmap_placement_preview_locked || g_wmap_view_scroll_mode == WMAP_SCROLL_SCRIPTED) {
        g_wmap_placement_preview_x = g_wmap_preview_draw_x + image.anchor_x + g_wmap_preview_projection_x;
        g_wmap_placement_preview_y = g_wmap_preview_draw_y + image.anchor_y + g_wmap_preview_projection_y + sink();
    }
    SPRT sprite{};
    sprite.len = 4;
    sprite.r0 = sprite.g0 = sprite.b0 = 0x80;
    sprite.code = 0x66;
    sprite.x0 = static_cast<short>(g_wmap_placement_preview_x);
    sprite.y0 = static_cast<short>(g_wmap_placement_preview_y);
    sprite.u0 = image.u;
    sprite.v0 = image.v;
    sprite.clut = 0x7FEC;
    sprite.w = static_cast<short>(image.width);
    sprite.h = static_cast<short>(image.height);
    wmap_add_packet(5, &sprite, sizeof sprite, 20);
    // An SPRT has no texture-page field, unlike the POLY_FT4 quads here, so its page is selected
    // by a packet in the same entry.
    wmap_queue_texture_page(k_artifact_page, 5);
}

void draw_empty_marker(std::int32_t k) {
    const std::uint32_t at = g_wmap_empty_marker_positions[k];
    // x is the low half and y the high half: 0x00400030 puts the corner of the 32 by 32 square at
    // (48, 64). The caller must have checked that k is 0 to 8.
    const auto x = static_cast<std::int16_t>(at & 0xFFFF), y = static_cast<std::int16_t>(at >> 16);
    POLY_FT4 quad{};
    quad.len = 9;
    quad.r0 = quad.g0 = quad.b0 = 0x80;
    quad.code = 0x2E;
    quad.x0 = quad.x2 = x, quad.x1 = quad.x3 = static_cast<short>(x + 32);
    quad.y0 = quad.y1 = y, quad.y2 = quad.y3 = static_cast<short>(y + 32);
    quad.u0 = quad.u2 = 0, quad.u1 = quad.u3 = 32;
    quad.v0 = quad.v1 = 192, quad.v2 = quad.v3 = 224;
    quad.tpage = 0x5B;
    quad.clut = 0x7F2D;
    wmap_add_packet(k_marker_depth, &quad, sizeof quad, 40);
}

}  // namespace

void wmap_update_land_preview(void) {
    wmap_land_preview_stub();
    // During an event with the overlay hidden, nothing advances, not even the bob or a travel in
    // progress.
    if (g_wmap_event_active && g_wmap_placement_overlay_hidden) return;
    update_bob();
    update_projection();
    Pointer p{g_wmap_preview_x, g_wmap_preview_y, 0};
    const std::int32_t k = cursor_index();
    const bool on_cursor = k >= 0 && k < 9;
    switch (g_wmap_selection_phase) {
    case WMAP_SELECTION_MAP:
        if (on_cursor) p.x = g_wmap_preview_map_positions[k][0], p.y = g_wmap_preview_map_positions[k][1];
        break;
    case WMAP_SELECTION_ARTIFACTS:
        take_path_point(p, g_wmap_preview_travel_frame);
        p.layer = k_ring_layer;
        break;
    case WMAP_SELECTION_SHOW_ARTIFACTS: travel_to_ring(p); break;
    case WMAP_SELECTION_SHOW_MAP: travel_to_map(p); break;
    default: break;
    }
    g_wmap_preview_x = g_wmap_preview_draw_x = p.x;
    g_wmap_preview_y = g_wmap_preview_draw_y = p.y;
    // The position and travel are kept up to date in other views; drawing and label updates are
    // limited to the map view.
    if (g_wmap_view_mode != WMAP_VIEW_MAP) return;
    if (!g_wmap_event_active) draw_pointer(p.layer);
    if (g_wmap_placement_overlay_hidden) return;
    draw_carried_artifact();
    if (!on_cursor) return;
    // The view position counts 48 units per cell: a view x of 96 with cursor column 1 gives grid
    // column 3. Near the map's edge the sum can fall off the grid, hence the test before the cell
    // is read.
    const std::int32_t x = g_wmap_view.x / 48 + g_wmap_cursor_column, y = g_wmap_view.y / 48 + g_wmap_cursor_row;
    if (x < 0 || y < 0 || x >= wmap_grid_size || y >= wmap_grid_size) return;
    const std::int32_t land = g_wmap_cells[x][y].land_id;
    if (g_wmap_selection_phase == WMAP_SELECTION_MAP && g_wmap_land_label_updates_enabled)
        wmap_set_map_label(land == wmap_no_land ? -1 : land);
    if (land == wmap_no_land && g_wmap_selection_phase == WMAP_SELECTION_MAP &&
        g_wmap_view_scroll_mode != WMAP_SCROLL_SCRIPTED && !g_wmap_event_active)
        draw_empty_marker(k);
}

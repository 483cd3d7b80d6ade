#pragma once
// The artifact ring: the list of artifacts still to place, the ring's turning and drawing, taking
// an artifact into the pointer and dropping it on a cell (their globals' storage is generated from
// the image's table).
#include <cstdint>

#include "libgte.h"

constexpr int wmap_carousel_slots = 12;
constexpr int wmap_carousel_frames = 48;
constexpr int wmap_artifact_list_entries = 76;
constexpr int wmap_carousel_face_count = 168;
constexpr int wmap_carousel_vertex_count = 128;
/// Frames a dropped artifact sinks before it is placed.
constexpr std::int32_t wmap_artifact_drop_frames = 30;

enum WmapTextureWord : int {
    WMAP_TEXTURE_CLUT = 0,
    WMAP_TEXTURE_U0 = 1,
    WMAP_TEXTURE_V0 = 2,
    WMAP_TEXTURE_U1 = 3,
    WMAP_TEXTURE_V1 = 4,
    WMAP_TEXTURE_U2 = 5,
    WMAP_TEXTURE_V2 = 6,
};

/// An artifact's picture on the ring and in the pointer.
struct WmapArtifactImage {
    std::uint8_t u, pad0, v, pad1;
    std::uint16_t width, height;
    std::uint16_t carousel_x, carousel_y;
    std::uint16_t shadow_x, shadow_y;
    std::int16_t offset_x, offset_y;
    std::int16_t anchor_x, anchor_y;
};
static_assert(sizeof(WmapArtifactImage) == 24);

extern std::int32_t g_wmap_artifact_list[wmap_artifact_list_entries];
extern std::int32_t g_wmap_artifact_list_end;
extern std::int32_t g_wmap_artifact_list_count;
extern std::int32_t g_wmap_artifact_list_head;
extern std::int32_t g_wmap_artifact_list_tail;
extern std::int32_t g_wmap_artifact_display_head;
extern std::int32_t g_wmap_artifact_display_tail;
extern std::int32_t g_wmap_carousel_artifacts[wmap_carousel_slots];
extern std::int32_t g_wmap_carousel_frame;
extern std::int32_t g_wmap_carousel_turn_frames;
extern std::int32_t g_wmap_carousel_turn_step;
extern std::int32_t g_wmap_preview_bob_frame;
/// The ring's angle by frame: the low half of each word.
extern std::uint32_t g_wmap_carousel_angles[wmap_carousel_frames];
extern SVECTOR g_wmap_carousel_rotation;
extern VECTOR g_wmap_carousel_translation;
extern std::int32_t g_wmap_artifact_transfer_frame_bounds[65];
extern WmapArtifactImage g_wmap_artifact_images[64];
extern SVECTOR g_wmap_carousel_vertices[wmap_carousel_vertex_count];
extern std::int16_t g_wmap_carousel_faces[wmap_carousel_face_count][3];
extern std::uint16_t g_wmap_carousel_textures[wmap_carousel_face_count][7];
/// x, z of each ring slot (y is 0).
extern std::int16_t g_wmap_artifact_positions[wmap_carousel_slots][2];

std::int32_t wmap_build_artifact_list(std::int32_t position);
/// Turns the list by one slot and refills the 12 visible entries.
void wmap_scroll_artifact_list(std::int32_t forward, std::int32_t* visible);
std::int32_t wmap_get_selected_artifact(void);
void wmap_reset_artifact_carousel(void);
void wmap_update_artifact_selection(void);
void wmap_draw_artifact_carousel(void);
/// The per-frame callback after a drop: waits for the land's effect, then gives the map back.
std::int32_t wmap_begin_land_placement(std::int32_t reset);

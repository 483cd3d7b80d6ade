#pragma once
// The selection pointer: its paths between the map and the artifact ring, the pickup and return
// animations of an artifact, and the carried artifact and empty-cell marker it draws (their
// globals' storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"

constexpr int wmap_preview_path_points = 256;
constexpr int wmap_artifact_pickup_frame_count = 740;
constexpr int wmap_artifact_return_frame_count = 280;
constexpr int wmap_preview_shape_count = 8;
constexpr int wmap_preview_texture_count = 6;

struct WmapPreviewPathPoint {
    std::int16_t x, y;
    std::uint8_t reserved[4];
};

struct WmapArtifactTransferFrame {
    std::int16_t x, y;
    std::int16_t shape, texture;
    std::int16_t sound_id;  ///< -1 none
    std::int16_t foreground;
};

enum WmapPreviewQuadByte : int {
    WMAP_PREVIEW_X0 = 0,
    WMAP_PREVIEW_Y0 = 1,
    WMAP_PREVIEW_X1 = 2,
    WMAP_PREVIEW_Y1 = 3,
    WMAP_PREVIEW_X2 = 4,
    WMAP_PREVIEW_Y2 = 5,
    WMAP_PREVIEW_X3 = 6,
    WMAP_PREVIEW_Y3 = 7,
};

enum WmapPreviewTextureWord : int {
    WMAP_PREVIEW_TEXTURE_ORIGIN = 0,  ///< u low byte, v high byte
    WMAP_PREVIEW_TEXTURE_EXTENT = 1,  ///< width low byte, height high byte
};

/// Screen points of the cursor cells, by 3 x cursor row + cursor column.
extern std::int16_t g_wmap_preview_map_positions[9][2];
extern WmapPreviewPathPoint g_wmap_preview_travel_frames[wmap_preview_path_points];
extern WmapArtifactTransferFrame g_wmap_artifact_pickup_frames[wmap_artifact_pickup_frame_count];
extern WmapArtifactTransferFrame g_wmap_artifact_return_frames[wmap_artifact_return_frame_count];
extern std::int32_t g_wmap_artifact_return_offsets[65];
extern std::int8_t g_wmap_preview_quad_shapes[wmap_preview_shape_count][8];
extern std::uint16_t g_wmap_preview_textures[wmap_preview_texture_count][4];
extern POLY_FT4 g_wmap_preview_quad_template;
/// Packed screen points (x low, y high) of the empty-cell marker by cursor cell.
extern std::uint32_t g_wmap_empty_marker_positions[9];
extern std::int8_t g_wmap_cosine_wave[512];
extern std::int32_t g_wmap_preview_foreground;
extern std::int32_t g_wmap_preview_bob_y;
extern std::int32_t g_wmap_preview_projection_x;
extern std::int32_t g_wmap_preview_projection_y;
extern std::int32_t g_wmap_placement_preview_x;
extern std::int32_t g_wmap_placement_preview_y;

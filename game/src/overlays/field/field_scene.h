#pragma once
// The field's current scene as its background drawing keeps it: the room header, the background
// layers (one `FieldObj` each, with their parts), the walk-mesh nodes and the field camera.
#include <cstdint>

struct FieldObjDef;
struct FieldPartDef;
struct FieldRenderHalf;

/// One tile of a part definition's grid.
struct FieldTileDesc {
    std::uint8_t clut_slot;
    std::uint8_t texture_attrs;  ///< bit 6: the tile is see-through
    std::uint16_t packed_uv;
    std::uint16_t color_index;
};

struct FieldSceneHeader {
    std::int16_t map_width;
    std::int16_t map_depth;
};

/// One part of a background layer.
struct FieldPart {
    FieldPart* next;
    const FieldPartDef* def;
    const void* records;  ///< the tile records, or none
    std::int32_t kind;    ///< 0 a grid of 16-pixel sprites, 1 one sprite, 2-5 quads, 6 and above shaded quads
    std::int32_t node_count;
    std::int32_t instance_count;
    std::int32_t x;  ///< 1/256 pixel
};

/// One background layer instance.
struct FieldObj {
    FieldObj* next;
    const FieldObjDef* def;
    FieldPart* parts;
    std::uint8_t flags[4];  ///< byte 2: sweep amplitude, byte 3: sweep angle (1/256 turn)
    std::int32_t x;         ///< 1/256 pixel
    std::int32_t drift_x;
    std::int32_t drift_y;
};

/// One walk-mesh node; the motion accumulators collect this frame's moves of the surface.
struct FieldNode {
    FieldNode* next;
    std::int32_t motion_x;
    std::int32_t motion_height0;
    std::int32_t motion_height1;
    std::int32_t motion_z;
};

struct FieldScene {
    const FieldSceneHeader* header;
    FieldObj* objects;
    const void* movies;  ///< set when the room plays an in-scene movie
    FieldNode* nodes;
};

/// The built scene of the current map, or none before a map object was built.
FieldScene* field_current_scene(void);

extern std::int32_t g_field_duel_mode;
extern std::int32_t g_field_view_offset_x;
/// The field camera's x (1/256 pixel) as the field's camera update keeps it.
std::int32_t* field_camera_x(void);
/// Build the actors' drawing packets (draw labels 3 and 1) into the half's ordering table.
void field_prepare_actor_render_commands(FieldRenderHalf* render, int alternate);
void field_render_actor_objects(FieldRenderHalf* render);

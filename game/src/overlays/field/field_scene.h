#pragma once
// The field's current scene as the map build leaves it in the work area: the selected map object,
// its background layers (one `FieldObj` each, with their parts and tile records), the walk-mesh
// nodes and markers, and the map's animation and sequence records.
#include <cstddef>
#include <cstdint>

#include "field/field_map.h"
#include "libgpu.h"

struct FieldRenderHalf;

/// One tile of a part definition's grid, as the map file holds it.
struct FieldTileDesc {
    std::uint8_t clut_slot;      ///< bit 7: the tile is present; bits 0-4 palette slot
    std::uint8_t texture_attrs;  ///< bits 0-3 texture page, 4-5 blend mode, bit 6 semi-transparent
    std::uint8_t packed_uv;      ///< low nibble u cell (16 pixels), high nibble v in pixels
    std::uint8_t color_index;    ///< entry of the object's colour table
};
static_assert(sizeof(FieldTileDesc) == 4, "the map file's tile descriptor");

/// The selected map object seen as the scene's header (`width`/`depth` are the map's size, bit 1
/// of `background` bounds the map, `image_size` is the palette's stride).
using FieldSceneHeader = FieldMapObject;

/// One sequence definition of the map file (12 bytes).
struct FieldSeqDef {
    std::uint8_t list_kind;
    std::uint8_t start_mask;  ///< bit n: starts when map object n is selected
    std::uint8_t anim_index;
    std::uint8_t repeat_count;
    std::uint8_t stop_keyframe;
    std::uint8_t start_link;  ///< 255: none
    std::uint8_t end_link;    ///< 255: none
    std::uint8_t reserved;
    std::uint16_t start_delay;
    std::uint16_t end_delay;
};
static_assert(sizeof(FieldSeqDef) == 12, "the map file's sequence definition");

/// One 4-byte entry of the tint colour table in the scratchpad.
struct FieldTintColor {
    std::uint8_t r, g, b;
    std::uint8_t code;  ///< the primitive code of the part kind being prepared
};
static_assert(sizeof(FieldTintColor) == 4);

struct FieldPart {
    FieldPart* next;
    const FieldPartDef* def;
    FieldPart* shared;       ///< the part whose bitmask and records this one reuses
    std::uint32_t* bits;     ///< one bit per tile, bit 0 of the first word first
    std::uint8_t* records;   ///< tile records, one per set bit
    std::int32_t bits_size;  ///< bytes
    std::uint32_t tpage_word;  ///< 0, or (page + 16 x blend + 1), then the uniform draw-mode word
    std::uint32_t code_word;   ///< 0, or (512 x semi + colour index + 1), then the uniform colour word
    std::uint8_t visible;
    std::uint8_t kind;  ///< 0 a grid of 16-pixel sprites, 1 one sprite, 2-5 quads, 6 and above shaded quads
    std::uint8_t node_count;
    std::int32_t instance_count;
    std::int32_t x, y, z;  ///< 24.8
    std::uint16_t sweep_period, sweep_phase;
    std::uint16_t row_angle, column_angle, rotation_angle;
    std::int32_t scale_x, scale_y;  ///< 4096 = 1.0
    std::int16_t clut_bl, clut_tl, clut_br, clut_tr;  ///< ordering-table depths of the corners
};

struct FieldObjFlags {
    std::uint8_t low_flags;  ///< bit 0 visible
    std::uint8_t node_count;
    std::uint8_t drift_speed;
    std::uint8_t drift_angle;  ///< 1/256 turn
};

/// One background layer instance.
struct FieldObj {
    FieldObj* next;
    const FieldObjDef* def;
    FieldPart* parts;
    FieldObjFlags flags;
    std::uint16_t red, green, blue;                    ///< 256 = 100 %
    std::uint16_t red_scale, green_scale, blue_scale;  ///< 256 = 1.0
    std::int32_t x, y, z;                              ///< 24.8
    std::int32_t drift_x, drift_y;
};

/// One walk-mesh node; the motion accumulators collect this frame's moves of the surface.
struct FieldNode {
    FieldNode* next;
    const FieldNodeDef* def;
    FieldObj* obj;
    FieldPart* part;
    void* spans;
    std::uint8_t* span_flags;
    std::uint8_t active;
    std::int16_t x_min, x_max, row_end, row_start;
    std::int32_t motion_x, motion_height0, motion_height1, motion_z;
    std::int32_t offset_x, height0_offset, height1_offset, offset_z;
};

/// A marker slab: the definition's quad with its precomputed side and edge bounds.
struct FieldMarker {
    FieldMarker* next;
    const FieldMarkerDef* def;
    std::int16_t x2, y2, x3, y3;
    std::int16_t x_max, x_min, y_max, y_min;
    std::int32_t side_dx, side_dy, edge_dx, edge_dy;
    std::int32_t side_lo, side_hi, edge_lo, edge_hi;
};

struct FieldSeq {
    FieldSeq* next;
    const FieldSeqDef* def;
    std::uint8_t state;  ///< bits 0-1: 0 idle, 1 running, 2 ending
    std::uint8_t index;  ///< the index it was started with
    std::uint16_t phase_frames;
};

/// A queued VRAM upload.
struct FieldImageReq {
    FieldImageReq* next;
    RECT rect;
    const void* data;
};

struct FieldAnimFlags {
    std::uint8_t control;  ///< bit 0 ping-pong, 1 stop at `stop_keyframe`, 3 first trigger pending, 5 refresh, 6 active
    std::uint8_t state;
    std::uint8_t keyframe;
    std::uint8_t stop_keyframe;
};

// FieldAnimFlags.control
constexpr std::uint8_t FIELD_ANIM_PING_PONG = 0x01;
constexpr std::uint8_t FIELD_ANIM_STOP_AT_KEYFRAME = 0x02;
constexpr std::uint8_t FIELD_ANIM_BACKWARD = 0x04;
constexpr std::uint8_t FIELD_ANIM_FIRST_TRIGGER = 0x08;
constexpr std::uint8_t FIELD_ANIM_REFRESH = 0x20;
constexpr std::uint8_t FIELD_ANIM_ACTIVE = 0x40;
constexpr std::uint8_t FIELD_ANIM_SAVED_ACTIVE = 0x80;
// FieldSeq.state
constexpr std::uint8_t FIELD_SEQ_PHASE = 0x03;
constexpr std::uint8_t FIELD_SEQ_SAVED_PHASE = 0x0C;

/// One map animation; some kinds are followed by an upload request and scratch space.
struct FieldAnim {
    FieldAnim* next;
    FieldAnimDef* def;
    void* cels;   ///< the animated part, or the object
    void* owner;  ///< the tint source, the sound's object or the reused tile records
    std::int32_t tween_x, tween_y, tween_z;
    std::uint8_t* frame_data;
    FieldAnimFlags flags;
    std::uint8_t repeat_count;
    std::uint16_t timer;
    std::uint16_t frame_tile_count;
};

struct FieldScene {
    FieldSceneHeader* header;
    FieldObj* objects;
    FieldNode* nodes;
    FieldNode* sweep_node;
    FieldMarker* markers;
    FieldSeq* seqs;
    FieldAnim* anims;    ///< tile animations
    FieldAnim* strips;   ///< palette animations
    FieldAnim* sprites;  ///< tint animations
    FieldAnim* effects;  ///< effect blits
    std::uint8_t* group_work;
    std::uint8_t* group_tiles;
    std::uint8_t* group_work_end;
    std::uint8_t tile_size;
    std::uint8_t group_count;
    std::int16_t group_stride;
    std::uint16_t group_tile_count;
    std::uint16_t tile_cols, tile_rows;
    std::int16_t group_ids[10];
    std::int16_t group_counters[10];
    FieldImageReq* uploads;
    std::uint8_t* vlc_table;  ///< the in-scene movie's decoding table, or none
};

/// The built scene of the current map, or none before a map object was built.
FieldScene* field_current_scene(void);

extern std::int32_t g_field_duel_mode;
extern std::int32_t g_field_view_offset_x;
extern std::int32_t g_field_view_offset_y;
extern std::int32_t g_field_view_offset_z;
/// The field camera's x (1/256 pixel) as the field's camera update keeps it.
std::int32_t* field_camera_x(void);
/// Build the actors' drawing packets (draw labels 3 and 1) into the half's ordering table.
void field_prepare_actor_render_commands(FieldRenderHalf* render, int alternate);
void field_render_actor_objects(FieldRenderHalf* render);

#pragma once
// A field room's background ("map") file, decoded into native records. On the console the file was
// used in place at 0x80180000 and its records point at each other with console addresses; here
// every record is copied into a fixed arena with host pointers.
#include <cstddef>
#include <cstdint>

struct FieldObjDef;
struct FieldPartDef;

struct FieldPartDef {
    const void* tiles;
    std::uint8_t u[4];  ///< bytes 2 and 3: width and height in 16-pixel cells
    std::int16_t x, y, z;
    std::uint16_t sweep_period;
    std::int16_t clut_bl, clut_tl, clut_br, clut_tr;
};

struct FieldObjDef {
    FieldPartDef** part_defs;
    const void* shared_source;
    std::uint8_t flags[4];
    std::uint16_t scale_x, scale_y, scale_z;
    std::int16_t x, y, z;
    std::uint8_t motion[4];
};

struct FieldNodeRun {
    std::uint16_t count;
    std::uint16_t first;
};

struct FieldNodeDef {
    FieldNodeDef* next;
    std::int32_t flags;
    std::uint8_t obj_index, part_index;
    std::uint16_t vertex_c, vertex_b, vertex_a;
    std::int16_t height0, height1, id_min;
    std::uint16_t unused;
    /// The runs up to and including the first zero word; the record is cut longer than declared.
    FieldNodeRun runs[1];
};

struct FieldMarkerDef {
    FieldMarkerDef* next;
    std::uint16_t x0, y0, x1, y1, offset_x, offset_y;
    std::int16_t depth_bias, band_height;
    std::uint16_t label;
    std::uint8_t label_tail[2];
};

struct FieldHeaderRec {
    FieldHeaderRec* next;
    std::int16_t body[4];
};

/// The animation's parameter: eight bytes in list 1, else four bytes and a target definition.
union FieldAnimParam {
    std::uint8_t bytes[8];
    struct {
        std::uint8_t param[4];
        std::uint8_t unused[4];
        const void* target;  ///< a decoded `FieldObjDef` or `FieldPartDef`
    } target;
};

struct FieldAnimDef {
    std::uint32_t head;
    std::uint32_t flags;
    FieldAnimDef* next;
    FieldAnimParam u;
    const void* data;  ///< a data block or, in list 1 with kinds 0 and 1, a decoded definition
    // The spans follow the record.
};

struct FieldMapObject {
    FieldObjDef** object_defs;
    const void* image;
    FieldNodeDef* node_defs;
    FieldMarkerDef* edge_defs;
    FieldHeaderRec* records;
    FieldAnimDef* anim_defs[4];
    std::uint16_t unused;
    std::uint16_t built, image_size, pixel_count;
    std::uint8_t background[4];
    std::uint16_t width, depth;
};

/// The decoded header: the file's first 16 bytes and its word at 16 unchanged, then host pointers.
struct FieldMapDecodedHeader {
    std::uint8_t head[16];  ///< bytes 12 to 15: the texture byte count
    std::uint32_t word16;
    const void* texture;  ///< the field's loader later keeps its scene pointer here
    const void* sequence_defs;
    const void* points;
    FieldMapObject** map_objects;
    std::uint32_t point_count;  ///< points between the table and the texture: all a vertex number may name
};

static_assert(sizeof(FieldMapObject) <= 96);
static_assert(sizeof(FieldObjDef) <= 48);
static_assert(sizeof(FieldPartDef) <= 48);
static_assert(offsetof(FieldNodeDef, runs) == 28 && sizeof(FieldNodeDef) == 32);
static_assert(sizeof(FieldMarkerDef) <= 32);
static_assert(sizeof(FieldHeaderRec) == 16);
static_assert(sizeof(FieldAnimDef) == 40);

extern FieldMapDecodedHeader sov_native_field_map_header;

/// Why a decode stopped; `text` is none after a successful decode.
struct FieldMapDecodeFailure {
    const char* text;
    std::uint32_t address;  ///< the console address concerned, 0 for the arena
};

/// Decodes the map file of `size` bytes that stands for 0x80180000; a file that breaks a rule
/// prints the rule and the address and aborts the program.
void sov_native_field_decode_map(const void* file, std::size_t size);
/// The same decode that reports a broken rule instead of aborting: true when the map decoded.
bool sov_field_map_try_decode(const void* file, std::size_t size, FieldMapDecodeFailure* failure);
/// The number of decoded records.
int sov_native_field_map_record_count(void);
/// The arena bytes in use.
std::size_t sov_native_field_map_arena_bytes(void);
/// The spans that follow a decoded animation definition.
const std::uint32_t* sov_field_anim_spans(const FieldAnimDef* def);

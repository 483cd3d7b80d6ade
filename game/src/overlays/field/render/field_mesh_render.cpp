// Mesh effects drawn as one triangle per front-facing face, plain or lit by up to three light
// records of the same slot, with the owner tag's texture page and palette.
#include <cstdint>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_effect_kinds.h"
#include "overlays/field/render/field_mesh_effects.h"
#include "overlays/field/render/field_packet_room.h"
#include "ruze/gte.h"

namespace {

// Turns a mesh into GPU packets, one triangle for each face that points at the viewer. `prepare`
// finds the slot, part and mesh, loads the GTE and projects the vertices into global work buffers;
// `face` then reads those buffers, writes a packet at the cursor and returns the advanced cursor.
// The lit entry point adds transformed normals and light matrices between these two steps. Since
// the buffers are shared, a mesh must be drawn to its end before another one is projected.
enum class FaceKind { textured, flat, gouraud, none };

// What the faces of one draw have in common. It lives for a single call and only borrows its
// pointers.
struct MeshDraw {
    FieldMotionRecord* record;
    FieldActorSlot* slot;
    FieldObjectPart* part;
    const FieldMeshResource* mesh;
    // Read from the mesh's first face and applied to all of them.
    FaceKind kind;
    std::uint8_t color[3];
    // Screen position of the record, added to each projected vertex by `sxy`.
    DVECTOR origin;
    std::uint16_t clut;
    std::uint16_t tpage;
    std::uint32_t mode_word;  // blend and depth bits of the flat faces' draw-mode packet
    bool semi;
};

// Texture page and palette of the owner tag's texture.
void texture_of(MeshDraw& d) {
    const std::int32_t owner = d.slot->owner_object_index;
    const std::uint32_t sel = (d.part->appearance >> 8) & 63;
    const std::uint32_t blend = ((d.part->behavior_flags >> 22) & 3) << 5;
    const std::uint32_t depth = ((d.part->spawn_flags >> 22) & 1) << 7;
    std::uint32_t clut = 0;
    std::uint32_t page = 0;
    // Owners 0 and 1 have a page each and palettes two rows apart; other owners share page 5.
    // Owner 1 with selector 5 gives palette 0x7C05.
    if (owner <= 1) {
        clut = 0x7B80 + 128 * owner + sel;
        page = (13 + owner) | 16;
    } else {
        clut = 0x7C80 | sel;
        page = 5;
    }
    // Moves to the first palette of the next row, dropping the selector: 0x7B85 becomes 0x7BC0.
    if (d.part->track_flags & (1u << 21)) clut = (clut & ~63u) + 64;
    d.clut = static_cast<std::uint16_t>(clut);
    d.tpage = static_cast<std::uint16_t>(page | blend | depth);
    d.mode_word = blend | depth;
}

// Builds the matrices, projects the mesh and fills what every face shares; false when nothing is drawn.
bool prepare(MeshDraw& d, FieldMotionRecord* record, std::int32_t mesh_index, MATRIX* base) {
    d.record = record;
    d.slot = &g_field_actor_slots[record->owner_slot % field_slot_count];
    d.part = &d.slot->parts[record->owner_part];
    // The index is checked before the pointer moves, and the face count below before face 0 is
    // read for the kind.
    if (d.slot->meshes == nullptr || mesh_index < 0 || mesh_index >= field_resource_mesh_limit) return false;
    d.mesh = static_cast<const FieldMeshResource*>(d.slot->meshes) + mesh_index;
    if (d.mesh->face_count == 0 || d.mesh->faces == nullptr) return false;
    const std::uint32_t kind = (d.mesh->faces[0].kind >> 1) & 15;
    // The cast relies on the order of `FaceKind`: 0, 1 and 2 are textured, flat and gouraud.
    // Values 3 to 15 are refused, so nothing is drawn for them.
    d.kind = kind <= 2 ? static_cast<FaceKind>(kind) : FaceKind::none;
    if (d.kind == FaceKind::none) return false;
    MATRIX m;
    field_build_part_matrix(d.slot, record, d.part, &m, base);
    // The mesh is projected around zero because the record's screen position is added later
    // through `d.origin`; keeping the translation would count the position twice.
    m.t[0] = m.t[1] = m.t[2] = 0;
    SetRotMatrix(&m);
    SetTransMatrix(&m);
    // Needs the rotation and translation loaded just above. It also refuses a mesh with more faces
    // than the work buffers hold, which is what keeps the face loops inside them.
    if (!field_transform_mesh_vertices(d.slot, record, d.part, mesh_index)) return false;
    field_resolve_effect_part_color(d.slot, record, d.part, d.color);
    d.origin = field_effect_screen_point(record->x, record->y, record->z);
    d.semi = (record->flags & field_effect_semitransparent) != 0;
    texture_of(d);
    return true;
}

// Packs a corner as the GTE takes it, x in the low half and y in the high half. The mask stops a
// negative x from spilling into y: (-2, 3) becomes 0x0003FFFE.
std::uint32_t sxy(const MeshDraw& d, std::int32_t vertex) {
    const std::int32_t x = g_field_mesh_screen_vertices[2 * vertex] + d.origin.vx;
    const std::int32_t y = g_field_mesh_screen_vertices[2 * vertex + 1] + d.origin.vy;
    return (static_cast<std::uint32_t>(x) & 0xFFFF) | (static_cast<std::uint32_t>(y) << 16);
}

void place(short* xy, std::uint32_t word) {
    xy[0] = static_cast<short>(word & 0xFFFF);
    xy[1] = static_cast<short>(word >> 16);
}

std::uint8_t clamp_channel(std::int32_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

void set_uv(u_char* uv, std::uint16_t word) {
    uv[0] = static_cast<u_char>(word & 0xFF);
    uv[1] = static_cast<u_char>(word >> 8);
}

// Corners, texture coordinates, page and palette of a textured triangle, linked at `entry`.
template <typename Tri>
void* textured(const MeshDraw& d, const FieldMeshFace& f, Tri* t, std::uint32_t s0, std::uint32_t s1, std::uint32_t s2,
               OT_TYPE* entry) {
    // The caller must have run the matching SetPoly call already, since it writes the code byte
    // that `SetSemiTrans` changes.
    place(&t->x0, s0), place(&t->x1, s1), place(&t->x2, s2);
    set_uv(&t->u0, f.texture[0]), set_uv(&t->u1, f.texture[1]), set_uv(&t->u2, f.texture[2]);
    t->clut = d.clut;
    t->tpage = d.tpage;
    if (d.semi) SetSemiTrans(t, 1);
    AddPrim(entry, t);
    return t + 1;
}

// One face: culled, checked for room, then written and linked. `lit` is the face colour from the
// light, when the part is lit.
void* face(const MeshDraw& d, std::int32_t i, void* cursor, OT_TYPE* ot, const CVECTOR* lit) {
    const std::uint32_t s0 = sxy(d, 3 * i), s1 = sxy(d, 3 * i + 1), s2 = sxy(d, 3 * i + 2);
    // Drops faces turned away and those seen edge-on, whose area is 0. The cursor comes back
    // unchanged, so they take no packet room.
    if (NormalClip(static_cast<sdk_long>(s0), static_cast<sdk_long>(s1), static_cast<sdk_long>(s2)) <= 0) return cursor;
    const FieldMeshFace& f = d.mesh->faces[i];
    // The face's own depth offset is added to the record's depth and held inside the table: an
    // offset of 5 at z 1280 gives 5 + 10 = entry 15.
    std::int32_t slot = g_field_mesh_depth_offsets[i] + (d.record->z >> 7);
    slot = slot < 0 ? 0 : (slot >= field_effect_ot_entries ? field_effect_ot_entries - 1 : slot);
    OT_TYPE* entry = ot + slot;
    switch (d.kind) {
    case FaceKind::textured: {
        field_require_packet_room(cursor, sizeof(POLY_FT3));
        auto* t = static_cast<POLY_FT3*>(cursor);
        SetPolyFT3(t);
        const std::uint8_t* c = lit ? &lit->r : d.color;
        t->r0 = c[0], t->g0 = c[1], t->b0 = c[2];
        return textured(d, f, t, s0, s1, s2, entry);
    }
    case FaceKind::flat: {
        field_require_packet_room(cursor, sizeof(POLY_F3) + sizeof(DR_TPAGE));
        auto* t = static_cast<POLY_F3*>(cursor);
        SetPolyF3(t);
        // A flat face has no texture coordinates; the first bytes of that field hold its own
        // colour.
        const auto* own = reinterpret_cast<const std::uint8_t*>(f.texture);
        if (lit) {
            t->r0 = lit->r, t->g0 = lit->g, t->b0 = lit->b;
        } else {
            // Adding 128 equals subtracting it once the sum is cut to a byte, so a part colour of
            // 128 leaves the face's own colour as it is: 128 + 100 + 128 = 356, stored as 100.
            t->r0 = static_cast<u_char>(d.color[0] + own[0] + 128);
            t->g0 = static_cast<u_char>(d.color[1] + own[1] + 128);
            t->b0 = static_cast<u_char>(d.color[2] + own[2] + 128);
        }
        place(&t->x0, s0), place(&t->x1, s1), place(&t->x2, s2);
        if (d.semi) SetSemiTrans(t, 1);
        AddPrim(entry, t);
        // `AddPrim` links at the head of the entry, so the draw mode added last reaches the GPU
        // before the triangle. A flat triangle carries no page word of its own, so its blend mode
        // has to come from this packet.
        auto* mode = reinterpret_cast<DR_TPAGE*>(t + 1);
        SetDrawTPage(mode, 0, 0, static_cast<int>(d.mode_word));
        AddPrim(entry, mode);
        return mode + 1;
    }
    default: {
        field_require_packet_room(cursor, sizeof(POLY_GT3));
        auto* t = static_cast<POLY_GT3*>(cursor);
        SetPolyGT3(t);
        u_char* colours[3] = {&t->r0, &t->r1, &t->r2};
        // Here 128 is neutral as well, but the sum is clamped: 160 + 100 - 128 gives 132, and 250
        // + 200 - 128 gives 255.
        for (int k = 0; k < 3; ++k)
            for (int ch = 0; ch < 3; ++ch) colours[k][ch] = clamp_channel(d.color[ch] + f.vertex_colors[k][ch] - 128);
        return textured(d, f, t, s0, s1, s2, entry);
    }
    }
}

// The light and colour matrices from the part's three light bytes (part bytes 35, 36 and 37).
void load_lights(const MeshDraw& d) {
    MATRIX light{};
    MATRIX colour{};
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(d.part->rotation_extent >> 24),
                                   static_cast<std::uint8_t>(d.part->effect_flags & 0xFF),
                                   static_cast<std::uint8_t>((d.part->effect_flags >> 8) & 0xFF)};
    for (int k = 0; k < 3; ++k) {
        // Above 7 the byte names no light. The row and column then stay zero and add nothing, as
        // they do when no record matches.
        if (bytes[k] > 7) continue;
        const FieldMotionRecord* source = nullptr;
        for (std::int32_t i = 0; i < field_effect_pool_size && source == nullptr; ++i) {
            const FieldMotionRecord& r = g_field_effect_records[i];
            // The first record in the pool with the same slot and part serves as the light.
            if (r.owner_slot == d.record->owner_slot && r.owner_part == bytes[k]) source = &r;
        }
        if (source == nullptr) continue;
        SVECTOR angles{source->rotation_x, source->heading, source->pitch, 0};
        MATRIX turn;
        RotMatrix(&angles, &turn);
        // Angles count 4096 to a full turn, so 64 in these fields is a quarter turn. The drawn
        // record's turns are applied on top of the light's own angles.
        RotMatrixZ(d.record->rotation_z_16 * 16, &turn);
        RotMatrixY(d.record->rotation_y_16 * 16, &turn);
        // A unit vector, 4096 standing for 1.0, which the light's rotation turns into its
        // direction.
        SVECTOR down{0, -4096, 0, 0};
        VECTOR direction;
        ApplyMatrix(&turn, &down, &direction);
        light.m[k][0] = static_cast<short>(direction.vx);
        light.m[k][1] = static_cast<short>(direction.vy);
        light.m[k][2] = static_cast<short>(direction.vz);
        const FieldObjectPart& lp = d.slot->parts[source->owner_part];
        // Each light takes a row in the light matrix but a column here, with red, green and blue
        // down the rows. The factor 16 brings a tint of 255 to 4080, just under 1.0.
        colour.m[0][k] = static_cast<short>(lp.tint_red * 16);
        colour.m[1][k] = static_cast<short>(lp.tint_green * 16);
        colour.m[2][k] = static_cast<short>(lp.tint_blue * 16);
    }
    // Loaded even when no light was found, so that the zeros replace the lights of an earlier
    // mesh.
    SetLightMatrix(&light);
    SetColorMatrix(&colour);
}

}  // namespace

void* field_render_effect_mesh(FieldMotionRecord* effect, std::int32_t mesh_index, void* cursor, OT_TYPE* ot) {
    MeshDraw d{};
    MATRIX base;
    if (!prepare(d, effect, mesh_index, &base)) return cursor;
    for (std::int32_t i = 0; i < d.mesh->face_count; ++i) cursor = face(d, i, cursor, ot, nullptr);
    return cursor;
}

void* field_render_lit_effect_mesh(FieldMotionRecord* effect, std::int32_t mesh_index, void* cursor, OT_TYPE* ot) {
    MeshDraw d{};
    MATRIX base{};
    if (!prepare(d, effect, mesh_index, &base)) return cursor;
    // Normals take `base`, which holds the rotation alone, and must be ready before the loop below
    // reads one per face.
    field_transform_mesh_normals(d.slot, effect, d.part, mesh_index, &base);
    load_lights(d);
    // A textured mesh has one back colour for all its faces. A flat one sets it again for each
    // face, because the face's own colour is part of it.
    if (d.kind == FaceKind::textured) SetBackColor(d.color[0], d.color[1], d.color[2]);
    for (std::int32_t i = 0; i < d.mesh->face_count; ++i) {
        // Gouraud faces use their stored vertex colours, so the lights loaded above do not affect
        // them.
        if (d.kind == FaceKind::gouraud) {
            cursor = face(d, i, cursor, ot, nullptr);
            continue;
        }
        if (d.kind == FaceKind::flat) {
            const auto* own = reinterpret_cast<const std::uint8_t*>(d.mesh->faces[i].texture);
            SetBackColor(static_cast<std::uint8_t>(d.color[0] + own[0] - 128), static_cast<std::uint8_t>(d.color[1] + own[1] - 128),
                         static_cast<std::uint8_t>(d.color[2] + own[2] - 128));
        }
        CVECTOR lit{};
        Ruze_GteNormalColor(&g_field_mesh_transformed_normals[i], &lit);
        cursor = face(d, i, cursor, ot, &lit);
    }
    return cursor;
}

// A mesh part's transform and the projection of its vertices and normals into the mesh work
// buffers: the field's fixed oblique view (screen x = 2X, y = 2Y + Z), optionally morphed toward
// another mesh of the slot or exploded along the faces' offset vectors.
#include <cstdint>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_mesh_effects.h"

namespace {

constexpr std::int32_t k_quarter_turn = 1024;
constexpr std::int32_t k_explode = 3;

// Only the low four bits of the index count, so a caller that asks for track 15 + 1 gets track 0.
std::int32_t curve(FieldActorSlot* slot, std::int32_t index, std::int32_t age) {
    return field_evaluate_parameter_track_at_time(slot, index & 15, age);
}

void scale(MATRIX* m, std::int32_t x, std::int32_t y, std::int32_t z) {
    VECTOR v{x, y, z, 0};
    ScaleMatrix(m, &v);
}

// Axes of rotation sources 1 and 3: 0 Y, 1 Z, 2 X, 3 Z then Y then X.
void rotate_axis(MATRIX* m, std::int32_t axis, std::int32_t a) {
    constexpr std::int32_t k_axes[4] = {1, 2, 0, 3};
    field_effect_rotate_about(m, k_axes[axis & 3], a);
}

VECTOR target_of(FieldMotionRecord* record, FieldObjectPart* part) {
    // The target starts out as the record's own position, which the resolver is then given to
    // change in place.
    VECTOR t{record->x, record->y, record->z, 0};
    field_resolve_effect_position(record, part, &t);
    return t;
}

// The sum is formed in 64 bits and cut to its low 32, so callers first shift position differences
// down by 8 to keep the squares small. Differences of 300 and 400 give 500.
std::int32_t root(std::int64_t dx, std::int64_t dy, std::int64_t dz) {
    return SquareRoot0(static_cast<std::int32_t>(static_cast<std::uint32_t>(dx * dx + dy * dy + dz * dz)));
}

// Null stands for a slot without meshes, an index out of range or a mesh without vertices, so
// callers need only the one test.
const FieldMeshResource* mesh_of(const FieldActorSlot* slot, std::int32_t index) {
    if (slot->meshes == nullptr || index < 0 || index >= field_resource_mesh_limit) return nullptr;
    const FieldMeshResource* mesh = static_cast<const FieldMeshResource*>(slot->meshes) + index;
    return mesh->vertices != nullptr ? mesh : nullptr;
}

// Bit 18 turns morphing on, bits 19-20 give the mode and bits 2-5 the curve that drives the
// amount. Modes 0 to 2 are the index of the mesh to morph toward; mode 3 explodes instead.
bool morphs(const FieldObjectPart* part) { return (part->track_flags & (1u << 18)) != 0; }
std::int32_t morph_mode(const FieldObjectPart* part) { return static_cast<std::int32_t>((part->track_flags >> 19) & 3); }
std::int32_t morph_amount(FieldActorSlot* slot, const FieldMotionRecord* record, const FieldObjectPart* part) {
    return curve(slot, static_cast<std::int32_t>((part->track_flags >> 2) & 15), record->age);
}

// v moved toward w by a / 4096.
SVECTOR blend(const SVECTOR& v, const SVECTOR& w, std::int32_t a) {
    // With 100 and 300 as the two coordinates and a = 1024, the result is 100 + (200 * 1024 >> 12)
    // = 150.
    return SVECTOR{static_cast<short>(v.vx + (((w.vx - v.vx) * a) >> 12)),
                   static_cast<short>(v.vy + (((w.vy - v.vy) * a) >> 12)),
                   static_cast<short>(v.vz + (((w.vz - v.vz) * a) >> 12)), 0};
}

bool too_large(const FieldMeshResource& mesh) {
    if (mesh.face_count <= field_mesh_face_limit) return false;
    static bool noted = false;
    if (!noted) sov_native_note_undefined_path("field_transform_mesh_vertices: mesh of more than 256 faces");
    noted = true;
    return true;
}

}  // namespace

void field_copy_matrix_rotation(MATRIX* dst, MATRIX* src) {
    // Only the 3x3 part is copied; the translation of `dst` stays as it was.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) dst->m[r][c] = src->m[r][c];
}

// The order matters: the part's own rotation, its fixed turn, the aim at the target or the
// record's angles, then a copy into `base`, and only then the scales.
void field_build_part_matrix(FieldActorSlot* actor, FieldMotionRecord* record, FieldObjectPart* part, MATRIX* m,
                             MATRIX* base) {
    *m = MATRIX{};
    // 4096 is 1.0 in the matrix's fixed point, so this is the identity that the later steps
    // multiply into.
    m->m[0][0] = m->m[1][1] = m->m[2][2] = 4096;
    const std::uint32_t flags = part->track_flags;
    const std::int32_t rotation_track = static_cast<std::int32_t>(flags >> 26);
    const std::int32_t axis = static_cast<std::int32_t>((flags >> 24) & 3);
    // Sources 1 and 3 share the top six bits: source 1 uses them as a curve number, source 3 as a
    // speed per unit of age. Angles there count 256 to the turn, and times 16 makes them 4096.
    // With speed 4 at age 70, 280 & 255 = 24, an angle of 384.
    switch ((flags >> 6) & 3) {
    case 1: rotate_axis(m, axis, curve(actor, rotation_track, record->age) * 16); break;
    case 2:
        // Both turns are about X, so they add up to the heading plus a quarter turn.
        RotMatrixX(k_quarter_turn, m);
        RotMatrixX(record->heading, m);
        break;
    case 3: rotate_axis(m, axis, ((rotation_track * record->age) & 255) * 16); break;
    default: break;
    }
    if (part->rotation_y_16) RotMatrixZ(part->rotation_y_16 * 16, m);
    if (part->behavior_flags & (1u << 3)) {
        if (part->placement_flags & (1u << 11)) {
            const VECTOR t = target_of(record, part);
            const std::int32_t facing = ratan2(record->z - t.vz, t.vx - record->x);
            const std::int32_t dx = (t.vx - record->x) >> 8, dz = (t.vz - record->z) >> 8;
            // The flat distance is measured on differences shifted down by 8, then multiplied by
            // 256 to match the unshifted height difference. Flat differences of 300 * 256 and 400
            // * 256 give 500 * 256.
            RotMatrixZ(ratan2(root(dx, 0, dz) * 256, record->y - t.vy), m);
            RotMatrixY(-facing, m);
        } else {
            RotMatrixZ(record->pitch, m);
            RotMatrixY(-record->heading, m);
            RotMatrixZ(-(record->rotation_z_16 * 16), m);
            RotMatrixY(-(record->rotation_y_16 * 16), m);
        }
    }
    // `base` has to be taken here, before any scale, so that it holds the rotation alone.
    field_copy_matrix_rotation(base, m);
    if (part->placement_flags & (1u << 2)) {
        g_field_track_index = record->track_index;
        const VECTOR t = target_of(record, part);
        std::int32_t length = root((t.vx - record->x) >> 8, (t.vy - record->y) >> 8, (t.vz - record->z) >> 8);
        // A target at the record's own position would give length 0 and flatten the part, so the
        // shortest stretch is 1. Since 64 * 64 = 4096, a length of 64 leaves the size unchanged
        // and 128 doubles it.
        if (length < 1) length = 1;
        scale(m, 4096, length * 64, 4096);
    }
    // Both sizes use 64 for natural size, as 64 * 64 = 4096. `h` serves X and Z alike, and these
    // scales come on top of the stretch toward the target.
    std::int32_t h = (part->appearance >> 16) & 0xFF;
    std::int32_t v = part->scale_y;
    if (part->palette_extent & (1u << 25)) h = field_effect_footprint_shrink(h, actor);
    if (part->palette_extent & (1u << 26)) v = field_effect_footprint_shrink(v, actor);
    scale(m, h * 64, v * 64, h * 64);
    if (part->behavior_flags & (1u << 7)) {
        const std::int32_t track = static_cast<std::int32_t>(part->behavior_flags >> 28);
        // A curve value of 256 becomes 4096 and keeps the size; 128 halves it. Mode 3 takes Y from
        // the following track.
        const std::int32_t t = curve(actor, track, record->age) * 16;
        switch ((part->behavior_flags >> 20) & 3) {
        case 0: scale(m, t, 4096, t); break;
        case 1: scale(m, 4096, t, 4096); break;
        case 2: scale(m, t, t, t); break;
        default: scale(m, t, curve(actor, track + 1, record->age) * 16, t); break;
        }
    }
}

std::int32_t field_transform_mesh_vertices(FieldActorSlot* actor, FieldMotionRecord* record, FieldObjectPart* part,
                                           std::int32_t index) {
    const FieldMeshResource* mesh = mesh_of(actor, index);
    if (mesh == nullptr || too_large(*mesh)) return 0;
    MATRIX rt;
    // The view comes from the rotation and translation currently loaded in the GTE, so the caller
    // must set them before this call.
    ReadRotMatrix(&rt);
    const bool morphing = morphs(part);
    const std::int32_t mode = morph_mode(part);
    const std::int32_t a = morphing ? morph_amount(actor, record, part) : 0;
    // When the other mesh is absent, the vertices stay in their unmorphed place and the mesh is
    // still projected.
    const FieldMeshResource* other = morphing && mode != k_explode ? mesh_of(actor, mode) : nullptr;
    const std::int32_t faces = mesh->face_count;
    for (std::int32_t i = 0; i < faces; ++i) {
        std::int32_t z[3];
        for (int k = 0; k < 3; ++k) {
            // Each face owns three vertices in a row, shared with no other face; face 2 uses 6, 7
            // and 8. The screen buffer keeps the same numbering with two values per vertex.
            const std::int32_t e = 3 * i + k;
            SVECTOR v = mesh->vertices[e];
            if (morphing && mode == k_explode) {
                const SVECTOR& o = mesh->offsets[i];
                // Here the amount counts in 1/256, not in the 1/4096 of `blend`: an offset of 40
                // with a = 128 moves by 20. All three corners take the same offset, so the face
                // moves without changing shape.
                v.vx = static_cast<short>(v.vx + ((o.vx * a) >> 8));
                v.vy = static_cast<short>(v.vy + ((o.vy * a) >> 8));
                v.vz = static_cast<short>(v.vz + ((o.vz * a) >> 8));
            } else if (morphing && other != nullptr && e < 3 * other->face_count) {
                v = blend(v, other->vertices[e], a);
            }
            VECTOR p;
            ApplyMatrix(&rt, &v, &p);
            p.vx += rt.t[0], p.vy += rt.t[1], p.vz += rt.t[2];
            // A point at X 10, Y 20, Z 5 lands on (20, 45).
            g_field_mesh_screen_vertices[2 * e] = static_cast<std::int16_t>(2 * p.vx);
            g_field_mesh_screen_vertices[2 * e + 1] = static_cast<std::int16_t>(2 * p.vy + p.vz);
            z[k] = p.vz;
        }
        // The face's depth follows one corner, not an average: the first when morphing, the third
        // otherwise. A corner with Z 50 stores -100.
        g_field_mesh_depth_offsets[i] = -2 * (morphing ? z[0] : z[2]);
    }
    return 1;
}

void field_transform_mesh_normals(FieldActorSlot* actor, FieldMotionRecord* record, FieldObjectPart* part,
                                  std::int32_t index, MATRIX* matrix) {
    const FieldMeshResource* mesh = mesh_of(actor, index);
    if (mesh == nullptr || too_large(*mesh)) return;
    // Exploding shifts faces without turning them, so their normals need no blend.
    const bool blends = morphs(part) && morph_mode(part) != k_explode;
    const FieldMeshResource* other = blends ? mesh_of(actor, morph_mode(part)) : nullptr;
    const std::int32_t a = blends ? morph_amount(actor, record, part) : 0;
    for (std::int32_t i = 0; i < mesh->face_count; ++i) {
        SVECTOR n = mesh->normals[i];
        if (other != nullptr && i < other->face_count) n = blend(n, other->normals[i], a);
        VECTOR turned;
        // Only the rotation of `matrix` is applied, since a normal is a direction and must not be
        // moved by a translation.
        ApplyMatrix(matrix, &n, &turned);
        g_field_mesh_transformed_normals[i] =
            SVECTOR{static_cast<short>(turned.vx), static_cast<short>(turned.vy), static_cast<short>(turned.vz), 0};
    }
}

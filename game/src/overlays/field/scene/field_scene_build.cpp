// Building the scene of the selected map object where the texture's bytes were: nodes, markers,
// objects and parts with their tile bitmasks, node links, animation lists and sequences.
#include <algorithm>
#include <cstring>

#include "field/field_map.h"
#include "movie/movie_scene.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

// Maps from this version on link their nodes to the objects and parts that move them.
constexpr std::uint16_t k_linked_nodes_version = 18;
// The head's format version: its first half-word.
constexpr int k_format_version_offset = 0;

// Carves one record off the front of the arena and zeroes it. The builders rely on that: a fresh
// record's next pointer is null, so a list is terminated as soon as the record is linked, and
// fields they don't set stay zero or null. No constructor runs, so T has to be a plain record.
template <typename T>
T* take(std::uint8_t** arena) {
    auto* record = reinterpret_cast<T*>(field_work_take(arena, sizeof(T)));
    std::memset(static_cast<void*>(record), 0, sizeof(T));
    return record;
}

std::uint16_t format_version(void) {
    std::uint16_t version = 0;
    // The half-word is copied out by bytes, so the head needs no particular alignment.
    std::memcpy(&version, sov_native_field_map_header.head + k_format_version_offset, sizeof version);
    return version;
}

// Builds one node per definition and keeps their order. Each node gets the bounding box of the
// points its runs name; the z bounds are stored as the row range.
FieldNode* build_nodes(const FieldNodeDef* def, std::uint8_t** arena) {
    const auto* points = static_cast<const std::int16_t*>(sov_native_field_map_header.points);
    FieldNode* first = nullptr;
    FieldNode** link = &first;
    for (; def; def = def->next) {
        FieldNode* node = take<FieldNode>(arena);
        node->def = def;
        node->active = static_cast<std::uint8_t>((def->flags & 0x80) ? 1 : 0);
        // A node whose run list is empty keeps these start values, so its minimum (32767) stays
        // above its maximum (0) and its ranges hold nothing.
        std::int32_t x_min = 0x7FFF, x_max = 0, z_min = 0x7FFF, z_max = 0;
        // The list has no length: a run whose low 15 bits are zero ends it. Bit 15 of the count is
        // not part of the number, so 0x8004 means four points.
        for (const FieldNodeRun* run = def->runs; (run->count & 0x7FFF) != 0; ++run) {
            // The decoder refused a map whose runs name points outside its vertex table.
            const std::int32_t count = run->count & 0x7FFF;
            for (std::int32_t k = 0; k < count; ++k) {
                // Points are stored as x, z pairs, hence the doubling: with first 10 and k 2 the
                // pair starts at half-word 24.
                const std::int16_t* point = points + 2 * (run->first + k);
                x_min = std::min<std::int32_t>(x_min, point[0]);
                x_max = std::max<std::int32_t>(x_max, point[0]);
                z_min = std::min<std::int32_t>(z_min, point[1]);
                z_max = std::max<std::int32_t>(z_max, point[1]);
            }
        }
        node->x_min = static_cast<std::int16_t>(x_min);
        node->x_max = static_cast<std::int16_t>(x_max);
        node->row_start = static_cast<std::int16_t>(z_min);
        node->row_end = static_cast<std::int16_t>(z_max);
        *link = node;
        // Appending through the address of the last next pointer keeps definition order without a
        // special case for the first node.
        link = &node->next;
    }
    return first;
}

// A slab's two bounds across its side (or edge) direction: where its lines through the two given
// corners cross x = 0, or the x range itself when the direction is vertical.
void slab(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by, std::int32_t dx, std::int32_t dy,
          std::int32_t* lo, std::int32_t* hi) {
    std::int32_t p = ax, q = bx;
    if (dx != 0) {
        // A line through (ax, ay) with slope dy/dx meets x = 0 at ay - ax*dy/dx. For corners (10,
        // 20) and (30, 20) and direction (5, 10) this gives 0 and -40, stored as lo -40 and hi 0.
        p = ay - field_console_divide(field_console_multiply(ax, dy), dx);
        q = by - field_console_divide(field_console_multiply(bx, dy), dx);
    }
    *lo = std::min(p, q);
    *hi = std::max(p, q);
}

// Completes each marker's parallelogram: corners 0 and 1 come from the definition, corners 2 and 3
// are those two shifted by the offset. The bounding box and the two slabs are then derived from
// the four corners.
FieldMarker* build_markers(const FieldMarkerDef* def, std::uint8_t** arena) {
    FieldMarker* first = nullptr;
    FieldMarker** link = &first;
    for (; def; def = def->next) {
        FieldMarker* m = take<FieldMarker>(arena);
        m->def = def;
        m->x2 = static_cast<std::int16_t>(def->x0 + def->offset_x);
        m->y2 = static_cast<std::int16_t>(def->y0 + def->offset_y);
        m->x3 = static_cast<std::int16_t>(def->x1 + def->offset_x);
        m->y3 = static_cast<std::int16_t>(def->y1 + def->offset_y);
        const std::int32_t xs[4] = {def->x0, def->x1, m->x2, m->x3};
        const std::int32_t ys[4] = {def->y0, def->y1, m->y2, m->y3};
        m->x_max = static_cast<std::int16_t>(*std::max_element(xs, xs + 4));
        m->x_min = static_cast<std::int16_t>(*std::min_element(xs, xs + 4));
        m->y_max = static_cast<std::int16_t>(*std::max_element(ys, ys + 4));
        m->y_min = static_cast<std::int16_t>(*std::min_element(ys, ys + 4));
        m->side_dx = m->x2 - def->x0;
        m->side_dy = m->y2 - def->y0;
        m->edge_dx = def->x1 - def->x0;
        m->edge_dy = def->y1 - def->y0;
        // The first slab lies between the two lines parallel to the side, through corners 0 and 1;
        // the second lies between the two parallel to the edge, through corners 0 and 2. A point
        // inside both slabs is inside the parallelogram.
        slab(def->x0, def->y0, def->x1, def->y1, m->side_dx, m->side_dy, &m->side_lo, &m->side_hi);
        slab(def->x0, def->y0, m->x2, m->y2, m->edge_dx, m->edge_dy, &m->edge_lo, &m->edge_hi);
        *link = m;
        link = &m->next;
    }
    return first;
}

// The first part built before `part` from the same tiles that it may reuse.
FieldPart* find_shared(FieldScene* scene, const FieldObj* owner, const FieldPart* part) {
    for (FieldObj* object = scene->objects; object; object = object->next) {
        for (FieldPart* other = object->parts; other; other = other->next) {
            // Lists are walked in build order, so meeting the part itself means that no earlier
            // one fits. This needs the part to be linked into its object before the search.
            if (other == part) return nullptr;
            // A part with bit 7 of u[0] set never lends its tiles; build_part does not let it
            // borrow either.
            if (other->def->tiles != part->def->tiles || (other->def->u[0] & 0x80)) continue;
            if (object->def == owner->def) return other;
            // Parts of different object definitions may share only with the same shared_source and
            // equal colour factors, because the finished records are shared along with the
            // bitmask.
            if (object->def->shared_source == owner->def->shared_source && object->red == owner->red &&
                object->green == owner->green && object->blue == owner->blue)
                return other;
        }
    }
    return nullptr;
}

// The bitmask of present tiles and the words all present tiles share (0 when they differ).
void build_bitmask(FieldPart* part, std::uint8_t** arena) {
    const FieldPartDef* def = part->def;
    const std::int32_t tiles = field_part_tiles(def);
    const auto* descs = static_cast<const FieldTileDesc*>(def->tiles);
    field_map_require(descs, 4u * static_cast<std::size_t>(tiles), 1, "part tiles");
    // One bit per tile, rounded up to whole 32-bit words and counted in bytes: 32 tiles take 4
    // bytes, 33 take 8.
    part->bits_size = ((tiles + 31) / 8) & ~3;
    part->bits = reinterpret_cast<std::uint32_t*>(field_work_take(arena, static_cast<std::size_t>(part->bits_size)));
    std::memset(part->bits, 0, static_cast<std::size_t>(part->bits_size));
    bool first = true;
    std::uint32_t page = 0, code = 0;
    bool same_page = true, same_code = true;
    for (std::int32_t i = 0; i < tiles; ++i) {
        const FieldTileDesc& d = descs[i];
        // Bit 7 of clut_slot marks a present tile. An absent one leaves its bit clear and has no
        // say in whether the page and code are uniform.
        if (!(d.clut_slot & 0x80)) continue;
        part->bits[i / 32] |= 1u << (i % 32);
        // Both words are stored plus one so that 0 stays free to mean "no common value". With
        // texture_attrs 0x5A and color_index 3, the page is 10 + 16 + 1 = 27 and the code is 512 +
        // 3 + 1 = 516.
        const std::uint32_t p = (d.texture_attrs & 0x0F) + 16u * ((d.texture_attrs >> 4) & 3) + 1;
        const std::uint32_t c = 512u * ((d.texture_attrs >> 6) & 1) + d.color_index + 1;
        if (first) {
            page = p;
            code = c;
            first = false;
        }
        same_page = same_page && p == page;
        same_code = same_code && c == code;
    }
    // The common page is kept only for the 16-pixel sprite kind, the common code for every kind. A
    // part without a present tile gets 0 for both.
    part->tpage_word = (!first && same_page && part->kind == FIELD_CEL_KIND_SPRITE_16) ? page : 0;
    part->code_word = (!first && same_code) ? code : 0;
}

// Sets a part's starting state from its definition, with positions in 1/256 units and a scale of
// 4096 for 1.0, then either finds an earlier part to share tiles with or builds its own bitmask.
void build_part(FieldScene* scene, FieldObj* object, FieldPart* part, std::uint8_t** arena) {
    const FieldPartDef* def = part->def;
    part->visible = def->u[0] & 1;
    part->kind = static_cast<std::uint8_t>(field_part_kind(def));
    part->x = def->x * 256;
    part->y = def->y * 256;
    part->z = def->z * 256;
    part->sweep_period = def->sweep_period;
    part->sweep_phase = 1;
    part->scale_x = part->scale_y = 4096;
    const std::int16_t corners[4] = {def->clut_bl, def->clut_tl, def->clut_br, def->clut_tr};
    std::int16_t* out[4] = {&part->clut_bl, &part->clut_tl, &part->clut_br, &part->clut_tr};
    for (int i = 0; i < 4; ++i) {
        *out[i] = corners[i];
        // With bit 6 of u[0] the corner values are relative to the depth of object plus part, in
        // whole units, and are held within 0 to 2047: 100 + 20 + 2000 becomes 2047.
        if (def->u[0] & 0x40)
            *out[i] = static_cast<std::int16_t>(std::clamp(object->def->z + def->z + corners[i], 0, 2047));
    }
    if (!def->tiles) return;
    // Only the source is noted here. Its records don't exist yet, so build_tile_records copies the
    // results later.
    if (!(def->u[0] & 0x80)) part->shared = find_shared(scene, object, part);
    if (!part->shared) build_bitmask(part, arena);
}

void build_objects(FieldScene* scene, FieldObjDef* const* defs, std::uint8_t** arena) {
    FieldObj** link = &scene->objects;
    // The definitions are an array of pointers ended by a null one; a null array gives a scene
    // without objects.
    for (; defs && *defs; ++defs) {
        const FieldObjDef* def = *defs;
        FieldObj* object = take<FieldObj>(arena);
        object->def = def;
        // Percentages become factors where 256 is unchanged: 100 gives 256, 50 gives 128. They
        // must be set before the parts are built, since find_shared compares them.
        object->red = static_cast<std::uint16_t>(def->scale_x * 256 / 100);
        object->green = static_cast<std::uint16_t>(def->scale_y * 256 / 100);
        object->blue = static_cast<std::uint16_t>(def->scale_z * 256 / 100);
        object->red_scale = object->green_scale = object->blue_scale = 256;
        object->flags.low_flags = def->flags[0] & 1;
        // The motion pair 0x10, 0 stands for no drift, so its speed is stored as 0 rather than 16.
        const bool still = def->motion[2] == 0x10 && def->motion[3] == 0;
        object->flags.drift_speed = still ? 0 : def->motion[2];
        object->flags.drift_angle = def->motion[3];
        object->x = def->x * 256;
        object->y = def->y * 256;
        object->z = def->z * 256;
        *link = object;
        link = &object->next;
        FieldPart** part_link = &object->parts;
        for (FieldPartDef* const* pd = def->part_defs; pd && *pd; ++pd) {
            FieldPart* part = take<FieldPart>(arena);
            part->def = *pd;
            *part_link = part;
            part_link = &part->next;
            // The object and the part are both linked by now, as find_shared expects.
            build_part(scene, object, part, arena);
        }
    }
}

FieldObj* object_at(FieldScene* scene, std::int32_t index) {
    FieldObj* object = scene->objects;
    for (std::int32_t i = 0; object && i < index; ++i) object = object->next;
    return object;
}

// Ties each node to the object or part that carries it and counts the nodes on that carrier. It
// needs the finished object lists; in older formats the nodes keep null links.
void link_nodes(FieldScene* scene) {
    if (format_version() < k_linked_nodes_version) return;
    for (FieldNode* node = scene->nodes; node; node = node->next) {
        const FieldNodeDef* def = node->def;
        // Index 255 means "none": for the object the node stays unattached, for the part it
        // belongs to the object as a whole.
        if (def->obj_index == 255) continue;
        FieldObj* object = object_at(scene, def->obj_index);
        if (!object) field_map_stop("a walk-mesh node names an object the map object lacks");
        if (def->part_index == 255) {
            node->obj = object;
            ++object->flags.node_count;
            continue;
        }
        FieldPart* part = object->parts;
        for (int i = 0; part && i < def->part_index; ++i) part = part->next;
        if (!part) field_map_stop("a walk-mesh node names a part the map object lacks");
        node->part = part;
        ++part->node_count;
        // When several nodes qualify, the last one in list order becomes the sweep node.
        if ((part->def->u[1] & 0xF0) != 0) scene->sweep_node = node;
    }
}

void build_tile_records(FieldScene* scene, std::uint8_t** arena) {
    for (FieldObj* object = scene->objects; object; object = object->next) {
        std::uint8_t code = 0;
        field_prepare_object_tint(object, &code);
        std::int32_t colors = 0;
        field_object_colors(object->def, &colors);
        for (FieldPart* part = object->parts; part; part = part->next) {
            field_set_tint_primitive_code(field_kind_code(part->kind), colors, &code);
            if (!part->def->tiles) continue;
            // The source was built earlier, so this same walk has already filled its fields. The
            // pointers are copied, not the data: a change to the records through one part shows in
            // the other.
            if (const FieldPart* from = part->shared) {
                part->bits = from->bits;
                part->bits_size = from->bits_size;
                part->tpage_word = from->tpage_word;
                part->code_word = from->code_word;
                part->records = from->records;
                part->instance_count = from->instance_count;
                continue;
            }
            // Parts of the remaining kinds keep their bitmask but get no records here.
            if (part->kind == FIELD_CEL_KIND_SPRITE_16 ||
                (part->kind >= FIELD_CEL_KIND_QUAD_FIRST && part->kind < FIELD_CEL_KIND_GOURAUD_QUAD))
                field_build_part_records(part, arena);
        }
    }
}

void build_sequences(FieldScene* scene, std::uint16_t object_index, std::uint8_t** arena) {
    const std::int32_t count = static_cast<std::int32_t>(sov_native_field_map_header.word16);
    const auto* defs = static_cast<const FieldSeqDef*>(sov_native_field_map_header.sequence_defs);
    if (count <= 0 || !defs) return;
    field_map_require(defs, sizeof(FieldSeqDef) * static_cast<std::size_t>(count), 2, "sequence definitions");
    FieldSeq** link = &scene->seqs;
    for (std::int32_t i = 0; i < count; ++i) {
        FieldSeq* seq = take<FieldSeq>(arena);
        seq->def = &defs[i];
        *link = seq;
        link = &seq->next;
    }
    std::int32_t index = 0;
    // Each of the low eight bits of start_mask stands for one map object: mask 0x05 starts the
    // sequence for objects 0 and 2. Objects from 8 on start none.
    for (FieldSeq* seq = scene->seqs; seq; seq = seq->next, ++index)
        if (object_index < 8 && (seq->def->start_mask >> object_index) & 1)
            field_start_sequence(seq, static_cast<std::uint8_t>(index));
}

}  // namespace

// Lays the whole scene out in one run of memory that begins at the texture. The first take already
// overwrites texture bytes, so the pixels must have been used before this call. Nodes and objects
// have to exist before link_nodes, and the objects before their tile records.
void field_build_render_records(FieldMapObject* map, std::uint16_t object_index) {
    auto* arena = static_cast<std::uint8_t*>(const_cast<void*>(sov_native_field_map_header.texture));
    FieldScene* scene = take<FieldScene>(&arena);
    sov_native_field_map_header.texture = scene;
    scene->header = map;
    scene->nodes = build_nodes(map->node_defs, &arena);
    scene->markers = build_markers(map->edge_defs, &arena);
    build_objects(scene, map->object_defs, &arena);
    link_nodes(scene);
    for (int list = 0; list < 4; ++list) field_prepare_animation_definitions(map->anim_defs[list], list);
    build_tile_records(scene, &arena);
    // Cleared first because a non-null value after the animation lists are built is the sign that
    // a decoder table is needed. That value is then replaced by the table's real storage.
    scene->vlc_table = nullptr;
    // The order matches the four definition lists of the map object: list 0 fills anims and list 3
    // fills effects.
    FieldAnim** lists[4] = {&scene->anims, &scene->strips, &scene->sprites, &scene->effects};
    for (int list = 0; list < 4; ++list) field_build_animation_list(map->anim_defs[list], &arena, lists[list]);
    build_sequences(scene, object_index, &arena);
    scene->uploads = nullptr;
    if (scene->vlc_table) {
        scene->vlc_table = field_work_take(&arena, field_vlc_table_bytes);
        sov_movie_prepare_decoder(scene->vlc_table);
    }
    // The first free byte after the scene is published only after the last take, so later users of
    // the workspace start behind these records.
    field_workspace()->top = arena;
    map->built = 1;
}

FieldObj* field_get_object(std::int32_t index) { return object_at(field_current_scene(), index); }

// Both indices must exist, since the lists are walked by count alone.
FieldPart* field_get_object_part(std::int32_t obj_index, std::int32_t part_index) {
    FieldPart* part = field_get_object(obj_index)->parts;
    for (std::int32_t i = 0; i < part_index; ++i) part = part->next;
    return part;
}

// Matches by the definition's address, not its contents. When nothing is found, out_obj is left
// untouched.
FieldPart* field_find_grid_part(const FieldPartDef* grid, FieldObj** out_obj) {
    if (!grid) return nullptr;
    for (FieldObj* object = field_current_scene()->objects; object; object = object->next)
        for (FieldPart* part = object->parts; part; part = part->next)
            if (part->def == grid) {
                if (out_obj) *out_obj = object;
                return part;
            }
    return nullptr;
}

FieldObj* field_find_object_by_definition(const void* definition) {
    for (FieldObj* object = field_current_scene()->objects; object; object = object->next)
        if (object->def == definition) return object;
    return nullptr;
}

// Scene objects and parts: visibility, positions with their linked walk-mesh nodes, grid
// transforms, node switches and the pixel lookup of map images.
#include <algorithm>
#include <initializer_list>

#include "core/game_diagnostic.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/world/field_collision.h"

namespace {

constexpr std::int32_t k_axis_x = 0;
constexpr std::int32_t k_axis_y = 1;
// Upper limit for the four clut values that rebias shifts.
constexpr std::int32_t k_max_depth = 2047;

// Scripts and tables name positions the map has; one past the end is noted and ignored.
void missing(const char* site) { sov_native_note_undefined_path(site); }

// Each motion value and its offset move by the same amount, which keeps the distance between them.
// An axis other than 0 or 1 is taken as z.
void move_node(FieldNode* node, std::int32_t delta, std::int32_t axis, std::int32_t height_sign) {
    if (axis == k_axis_x) {
        node->motion_x += delta;
        node->offset_x += delta;
    } else if (axis == k_axis_y) {
        const std::int32_t d = height_sign * delta;
        node->motion_height0 += d;
        node->motion_height1 += d;
        node->height0_offset += d;
        node->height1_offset += d;
    } else {
        node->motion_z += delta;
        node->offset_z += delta;
    }
}

// Moves the first `count` nodes of the scene that `linked` accepts.
template <typename Linked>
void move_nodes(std::int32_t count, std::int32_t delta, std::int32_t axis, std::int32_t height_sign, Linked linked) {
    FieldScene* scene = field_current_scene();
    if (count == 0 || delta == 0 || scene == nullptr) return;
    // The walk ends after `count` matches, so nodes further down the list aren't visited. A count
    // above the number of linked nodes simply ends with the list.
    for (FieldNode* node = scene->nodes; node && count > 0; node = node->next) {
        if (!linked(node)) continue;
        move_node(node, delta, axis, height_sign);
        --count;
    }
}

void rebias(FieldPart* part, std::int32_t delta) {
    // Clamping happens before the cast to 16 bits, so values can't wrap. It does lose information:
    // 2040 + 16 stops at 2047, and a later -16 gives 2031, not 2040.
    for (std::int16_t* corner : {&part->clut_bl, &part->clut_tl, &part->clut_br, &part->clut_tr})
        *corner = static_cast<std::int16_t>(std::clamp<std::int32_t>(*corner + delta, 0, k_max_depth));
}

}  // namespace

FieldObj* field_scene_object(std::int32_t index) {
    FieldScene* scene = field_current_scene();
    if (scene == nullptr || index < 0) return nullptr;
    FieldObj* object = scene->objects;
    // An index past the end runs the pointer to null, which callers take as "no such object".
    for (std::int32_t i = 0; object && i < index; ++i) object = object->next;
    return object;
}

FieldPart* field_scene_part(FieldObj* object, std::int32_t part_index) {
    // A null object is accepted, so the result of field_scene_object can be passed straight in and
    // tested once.
    if (object == nullptr || part_index < 0) return nullptr;
    FieldPart* part = object->parts;
    for (std::int32_t i = 0; part && i < part_index; ++i) part = part->next;
    return part;
}

void field_set_object_visible(std::int32_t obj_index, std::int32_t part_index, std::int32_t visible) {
    FieldObj* object = field_scene_object(obj_index);
    if (object == nullptr) return missing("field_set_object_visible: no such object");
    // A part index of -1 means the object itself, here and in the position functions.
    if (part_index == -1) {
        // Only bit 0 of `visible` counts for an object, so 2 hides it, and the other flag bits are
        // kept. A part stores the whole low byte instead.
        object->flags.low_flags = static_cast<std::uint8_t>((object->flags.low_flags & ~1u) | (visible & 1));
        return;
    }
    FieldPart* part = field_scene_part(object, part_index);
    if (part == nullptr) return missing("field_set_object_visible: no such part");
    part->visible = static_cast<std::uint8_t>(visible);
}

void field_get_object_position(std::int32_t obj_index, std::int32_t part_index, FieldPos* out) {
    FieldObj* object = field_scene_object(obj_index);
    FieldPart* part = part_index == -1 ? nullptr : field_scene_part(object, part_index);
    if (object == nullptr || (part_index != -1 && part == nullptr)) {
        *out = FieldPos{};
        return missing("field_get_object_position: no such object or part");
    }
    // Positions are stored in 1/256 units. The division rounds toward zero, so a stored -128 reads
    // as 0, where a right shift would give -1.
    const std::int32_t x = part ? part->x : object->x, y = part ? part->y : object->y, z = part ? part->z : object->z;
    *out = FieldPos{static_cast<std::int16_t>(x / 256), static_cast<std::int16_t>(y / 256), static_cast<std::int16_t>(z / 256)};
}

void field_move_object_nodes(FieldObj* obj, std::int32_t delta, std::int32_t axis) {
    // The sign -1 makes node heights move against the object's y; for a part's nodes they move
    // with it. A y change of +256 lowers the heights by 256 here and raises them by 256 there.
    move_nodes(obj->flags.node_count, delta, axis, -1, [obj](const FieldNode* node) { return node->obj == obj; });
}

void field_move_part_nodes(FieldPart* part, std::int32_t delta, std::int32_t axis) {
    move_nodes(part->node_count, delta, axis, 1, [part](const FieldNode* node) { return node->part == part; });
}

void field_set_object_position(std::int32_t obj_index, std::int32_t part_index, FieldPos* pos, std::int32_t rebias_cluts) {
    FieldObj* object = field_scene_object(obj_index);
    FieldPart* part = part_index == -1 ? nullptr : field_scene_part(object, part_index);
    if (object == nullptr || (part_index != -1 && part == nullptr))
        return missing("field_set_object_position: no such object or part");
    // Gathering the three addresses lets the loops below treat an object and a part alike.
    std::int32_t* stored[3] = {part ? &part->x : &object->x, part ? &part->y : &object->y, part ? &part->z : &object->z};
    const std::int32_t wanted[3] = {pos->x * 256, pos->y * 256, pos->z * 256};
    // This must be taken before the new z is stored. Moving from z 10 to z 4 gives +6, so the clut
    // values rise as z falls.
    const std::int32_t delta = rebias_cluts != 0 ? *stored[2] / 256 - pos->z : 0;
    for (std::int32_t axis = 0; axis < 3; ++axis) {
        if (wanted[axis] == *stored[axis]) continue;
        // Nodes are moved by the difference between the new and the stored position, in 1/256
        // units, so the stored values may be overwritten only after this loop.
        if (part) field_move_part_nodes(part, wanted[axis] - *stored[axis], axis);
        else field_move_object_nodes(object, wanted[axis] - *stored[axis], axis);
    }
    for (std::int32_t axis = 0; axis < 3; ++axis) *stored[axis] = wanted[axis];
    if (rebias_cluts == 0) return;
    // The console's loop ran on into the objects after this one; only its own parts take the delta.
    if (part) return rebias(part, delta);
    // Moving a whole object shifts the clut values of all its parts, although the parts' own
    // positions stay as they are.
    for (FieldPart* p = object->parts; p; p = p->next) rebias(p, delta);
}

void field_set_part_transform(std::int32_t obj_index, std::int32_t part_index, FieldPartTransform* xf) {
    // A negative index finds no part, so -1 does not stand for the object here.
    FieldPart* part = field_scene_part(field_scene_object(obj_index), part_index);
    if (part == nullptr) return missing("field_set_part_transform: no such part");
    part->scale_x = xf->scale_x;
    part->scale_y = xf->scale_y;
    part->row_angle = xf->row_angle;
    part->column_angle = xf->column_angle;
    part->rotation_angle = xf->rotation_angle;
}

void field_get_part_transform(std::int32_t obj_index, std::int32_t part_index, FieldPartTransform* xf) {
    FieldPart* part = field_scene_part(field_scene_object(obj_index), part_index);
    // The output is zeroed when the part is missing, so the caller doesn't go on with
    // uninitialised values.
    if (part == nullptr) {
        *xf = FieldPartTransform{};
        return missing("field_get_part_transform: no such part");
    }
    *xf = FieldPartTransform{static_cast<std::uint16_t>(part->scale_x), static_cast<std::uint16_t>(part->scale_y),
                             part->row_angle, part->column_angle, part->rotation_angle};
}

void field_set_node_enabled(std::int32_t index, std::int32_t enabled) {
    FieldScene* scene = field_current_scene();
    // A missing scene or a negative index starts the walk at null, so the single test after the
    // loop covers these cases too, and the scene is known to exist further down.
    FieldNode* node = scene && index >= 0 ? scene->nodes : nullptr;
    for (std::int32_t i = 0; node && i < index; ++i) node = node->next;
    if (node == nullptr) return missing("field_set_node_enabled: no such node");
    node->active = static_cast<std::uint8_t>(enabled);
    // The collision groups are worked out again for this node only when the scene has group work
    // to update.
    if (scene->group_work != nullptr) field_collision_rasterize_groups(nullptr, node);
}

void field_set_pixel_lookup(std::int32_t selector) {
    // The selector is stored without a range check; field_apply_pixel_lookup tests the table index
    // it is given itself.
    field_scene_state()->pixel_lookup_selector = static_cast<std::uint32_t>(selector);
}

void field_apply_pixel_lookup(std::uint16_t* pixels, std::int32_t pixel_count, std::int32_t table_index) {
    // One table is 32 entries of 16 bits, or 64 bytes, with an entry for each level of a 5-bit
    // channel.
    constexpr std::int32_t k_tables = static_cast<std::int32_t>(sizeof g_field_pixel_lookup_tables / 64);
    if (table_index < 0 || table_index >= k_tables) return missing("field_apply_pixel_lookup: no such table");
    const std::uint16_t* table = g_field_pixel_lookup_tables + 32 * table_index;
    for (std::int32_t i = 0; i < pixel_count; ++i) {
        const std::uint16_t p = pixels[i];
        // The brightest of the three channels picks the entry: 0x0C45 holds 5, 2 and 3, so it
        // takes entry 5. The mask keeps the level within 0 to 31 for any pixel.
        const std::int32_t level = std::max({p & 31, (p >> 5) & 31, (p >> 10) & 31});
        // Bit 15 comes from the source pixel and is added to the entry, so it survives only if the
        // entry itself stays below 0x8000. Pixels are replaced in place, so a second pass would
        // work on already converted colours.
        pixels[i] = static_cast<std::uint16_t>((p & 0x8000) + table[level]);
    }
}

// The menu operations that move field objects: resetting, lowering and easing an actor toward a
// target, placing an actor beside the leader, and the objects' values and texts from the scene.
#include <cstdlib>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/field_vec.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/field_scene_resource.h"

using namespace field_menu;

namespace {

constexpr std::int32_t k_code_lookup = 37;
constexpr std::int32_t k_code_text = 38;
constexpr std::int32_t k_resource_object_text = 257;
constexpr std::int32_t k_resource_object_values = 258;
constexpr std::int32_t k_no_object = 255;
constexpr std::int32_t k_leader = 0;
constexpr std::int32_t k_companion = 12;

/// One easing step of `value` toward `target`: two thirds of the way, the last unit at once.
std::int32_t ease(std::int32_t value, std::int32_t target) {
    const std::int32_t d = value - target;
    if (std::abs(d) >= 2) return target + d * 2 / 3;
    return target;
}

struct BesideOffsets {
    std::int32_t side;      ///< straight ahead or behind
    std::int32_t diagonal;  ///< both axes on a slant
    std::int32_t across;    ///< straight to the side
    std::int32_t lift;      ///< subtracted from the leader's y
};

/// The (x, z) offset from the leader for facing `h`: none for a facing outside 0-255.
Vec3i beside_offset(std::int32_t h, const BesideOffsets& o) {
    if (h < 0 || h > 255) return {};
    if (h == 0) return {o.side, 0, 0};
    if (h < 64) return {o.diagonal, 0, -o.diagonal};
    if (h == 64) return {0, 0, -o.across};
    if (h < 128) return {-o.diagonal, 0, -o.diagonal};
    if (h == 128) return {-o.side, 0, 0};
    if (h < 192) return {-o.diagonal, 0, o.diagonal};
    if (h == 192) return {0, 0, o.across};
    return {o.diagonal, 0, o.diagonal};
}

/// Places actor `key` beside the leader by the leader's facing.
void place_beside_leader(std::int32_t key, const BesideOffsets& o) {
    Vec3i leader{};
    if (field_get_actor_position(k_leader, &leader) < 0) return;
    const Vec3i d = beside_offset(field_get_actor_facing(k_leader), o);
    field_set_actor_position(key, leader.x / 256 + d.x, leader.y / 256 - o.lift, leader.z / 256 + d.z);
}

}  // namespace

void field_menu_reset_object(void) { field_reset_actor_at(half(12), half(14), half(14), 0, 0, 0); }

void field_menu_lower_object(void) {
    const std::int32_t key = half(12);
    Vec3i p{};
    if (field_get_actor_position(key, &p) < 0) return;
    field_set_actor_position(key, p.x / 256, p.y / 256 - half(18), p.z / 256);
}

void field_menu_ease_object(void) {
    const std::int32_t key = half(12);
    Vec3i p{};
    if (field_get_actor_position(key, &p) < 0) return;
    std::int32_t x = p.x / 256, y = p.y / 256, z = p.z / 256;
    const std::int32_t tx = half(20), tz = half(22), ty = -half(24);
    if (ty >= y) {
        x = ease(x, tx);
        z = ease(z, tz);
    }
    if ((x == tx && z == tz) || y >= ty) y = ease(y, ty);
    field_set_actor_position(key, x, y, z);
}

void field_menu_lookup_object_value(void) {
    const std::int32_t o = half(12);
    if (o == k_no_object) return set_half(14, -1);
    const std::size_t at = (half(14) != 0 ? 6 : 4) + 4 * static_cast<std::size_t>(static_cast<std::uint16_t>(o));
    const std::uint8_t* value = field_scene_resource(k_resource_object_values).at(at, 2);
    if (value == nullptr) {
        record_game_diagnostic(BAD_OP, k_code_lookup, o, half(14));
        return;
    }
    set_half(14, static_cast<std::int16_t>(value[0] | value[1] << 8));
}

void field_menu_publish_object_text(void) {
    const std::size_t o = static_cast<std::uint16_t>(half(12));
    const std::uint8_t* text = scene_text(k_resource_object_text, 2 * o);
    if (text == nullptr) {
        record_game_diagnostic(BAD_OP, k_code_text, half(12), 0);
        return;
    }
    publish(0, text);
}

void field_menu_select_distance_bucket(void) { field_select_distance_bucket(half(28)); }

void field_place_actor_beside_actor0(void) { place_beside_leader(byte(13), {20, 10, 12, 12}); }
void field_place_actor_0c_beside_actor0(void) { place_beside_leader(k_companion, {10, 8, 10, 0}); }

// Falling, bouncing, boxed and trailing particles, and the effect camera that swings the view
// around the focused land.
#include <cstring>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap_host.h"
#include "ruze/gte.h"

// Moves and draws four kinds of particle in the shared sprite slots, and runs a camera whose
// offsets are added to the map camera. Each particle update clamps its slot range, projects with
// the transform loaded at that moment and keeps its state in the motion records, or in the
// caller's points for the bouncing kind. The camera functions rebuild one shared matrix from the
// current offsets and load it, so they have to run before anything that should be seen through
// that camera. A camera move then steps the offsets for the next frame, until the active flag is
// cleared.
extern SVECTOR g_wmap_effect_camera_rotation_offset;
extern SVECTOR g_wmap_effect_camera_rotation_target;
extern SVECTOR g_wmap_effect_camera_rotation_step;
extern VECTOR g_wmap_effect_camera_translation_offset;
extern VECTOR g_wmap_effect_camera_translation_target;
extern VECTOR g_wmap_effect_camera_translation_step;
extern MATRIX g_wmap_effect_camera_matrix;
extern std::int32_t g_wmap_effect_camera_move_active;

namespace {

// One head followed by its 14 copies; the stride must stay one more than the number of copy slots,
// or trails would overlap.
constexpr int k_trail_stride = 15;
constexpr int k_trail_slots = 14;

template <typename Motion>
Motion& motion_as(int i) {
    // The same motion storage is viewed through a different record for each kind of particle, so a
    // slot must be set up for the kind that reads it.
    return reinterpret_cast<Motion*>(g_wmap_actor_motions)[i];
}

void draw_slot(int i, std::uint32_t at, std::int32_t texture, std::int32_t depth) {
    wmap_effect_draw_particle(g_wmap_sprite_actors[i], g_wmap_actor_animations[i], at, texture, depth);
}

std::uint16_t random_u16(std::int32_t min, std::int32_t range) {
    // Negative coordinates are stored modulo 65536 and cast back to signed before projecting: a
    // minimum of -100 with random part 0 is kept as 65436.
    return static_cast<std::uint16_t>(min + wmap_effect_random(range));
}

// One step toward the target: a step that does not divide the distance swings around it.
template <typename T>
T step_toward(T offset, T target, T step) {
    // From 0 to 10 a step of 5 lands exactly, while a step of 4 gives 4, 8, 12, 8, 12 and so on.
    // The step is a magnitude: the comparison picks the direction.
    if (target > offset) return static_cast<T>(offset + step);
    if (target < offset) return static_cast<T>(offset - step);
    return offset;
}

void build_effect_camera(void) {
    SVECTOR rotation{static_cast<short>(g_wmap_camera_rotation.vx + g_wmap_effect_camera_rotation_offset.vx),
                     static_cast<short>(g_wmap_camera_rotation.vy + g_wmap_effect_camera_rotation_offset.vy),
                     static_cast<short>(g_wmap_camera_rotation.vz + g_wmap_effect_camera_rotation_offset.vz), 0};
    VECTOR translation{g_wmap_camera_translation.vx + g_wmap_effect_camera_translation_offset.vx,
                       g_wmap_camera_translation.vy + g_wmap_effect_camera_translation_offset.vy,
                       g_wmap_camera_translation.vz + g_wmap_effect_camera_translation_offset.vz, 0};
    // RotMatrix fills the rotation part and TransMatrix the translation part, so both calls are
    // needed to replace last frame's matrix.
    RotMatrix(&rotation, &g_wmap_effect_camera_matrix);
    TransMatrix(&g_wmap_effect_camera_matrix, &translation);
}

void load_matrix(MATRIX* matrix) {
    SetRotMatrix(matrix);
    SetTransMatrix(matrix);
}

}  // namespace

void wmap_update_falling_particles(std::int32_t first, std::int32_t end, std::int32_t spawn_interval,
                                   std::int32_t scale_override, std::int32_t velocity_min, std::int32_t velocity_range,
                                   std::int32_t initial_z, std::int32_t frame, std::int32_t x_min, std::int32_t x_range,
                                   std::int32_t y_min, std::int32_t y_range, std::int32_t fade_z,
                                   std::int32_t initial_scale_target, std::int32_t initial_scale,
                                   std::int32_t scale_step, std::int32_t group) {
    // The group indexes two arrays of four entries, one for timers and one for counts.
    if (group < 0 || group >= 4) return;
    std::int32_t& timer = g_wmap_falling_spawn_timers[group];
    std::int32_t& count = g_wmap_falling_spawn_counts[group];
    --timer;
    wmap_effect_clamp_slots(first, end);
    for (std::int32_t i = first; i < end; ++i) {
        auto& m = motion_as<WmapFallingMotion>(i);
        WmapSpriteActor& actor = g_wmap_sprite_actors[i];
        if (m.state != 0) {
            // An override of -1 leaves the fade running; another value replaces both shades before
            // each draw.
            if (scale_override != -1) actor.shade = actor.target_shade = static_cast<std::int16_t>(scale_override);
            draw_slot(i,
                      wmap_effect_project(static_cast<std::int16_t>(m.x), static_cast<std::int16_t>(m.y),
                                          static_cast<std::int16_t>(m.z)),
                      frame, 4);
            // With fade_z 100 and step 30, a particle at 120 drops to 90 and starts to fade. It
            // then goes on down to 0 and rests there until its shade is at most 4, which frees the
            // slot.
            auto z = static_cast<std::int16_t>(m.z - m.step);
            if (z < fade_z) actor.target_shade = 0;
            if (z < 0) z = 0;
            m.z = static_cast<std::uint16_t>(z);
            if (actor.target_shade == 0 && actor.shade <= 4) m.state = 0;
            continue;
        }
        if (timer != 0 || count == 0) continue;
        // A count above 1 leaves the timer at 0, so the next free slot spawns in this same pass. A
        // count of 3 thus gives three particles at once, and later one per interval, because the
        // count stays at 1.
        if (count == 1) {
            timer = spawn_interval;
        } else {
            --count;
        }
        m.state = 1;
        m.z = static_cast<std::uint16_t>(initial_z);
        m.x = random_u16(x_min, x_range);
        m.y = random_u16(y_min, y_range);
        const std::int32_t velocity = velocity_min + wmap_effect_random(velocity_range);
        // Writes four bytes starting at step, whatever that field's own width, so the order of the
        // record's fields matters here.
        std::memcpy(&m.step, &velocity, sizeof velocity);
        actor.target_shade = static_cast<std::int16_t>(initial_scale_target);
        actor.shade = static_cast<std::int16_t>(initial_scale);
        actor.shade_step = static_cast<std::int16_t>(scale_step);
    }
    // Reached at 0 when no slot was free, the count is 0 or the burst ran out of slots. A burst of
    // 5 with two free slots leaves a count of 3 for the next interval.
    if (timer == 0) timer = spawn_interval;
}

void wmap_update_bouncing_particles(std::int32_t first, std::int32_t end, WmapMovingPoint* point_data,
                                    std::int32_t frame, std::int32_t depth) {
    if (point_data == nullptr) return;
    wmap_effect_clamp_slots(first, end);
    // The entry after the last point is the box: its position holds the minimum corner and its
    // velocity the maximum corner. The array therefore needs end + 1 entries, indexed by sprite
    // slot rather than from 0.
    const WmapMovingPoint& box = point_data[end];
    auto bounce = [](short& position, short& velocity, short min, short max) {
        position = static_cast<short>(position + velocity);
        // The position is not clamped: at 98 with velocity 5 and maximum 100 it reaches 103, turns
        // to -5 and is back at 98 next frame. Points have to start inside the box, since one
        // further out than a step would turn again each frame.
        if (position < min || position > max) velocity = static_cast<short>(-velocity);
    };
    for (std::int32_t i = first; i < end; ++i) {
        WmapMovingPoint& p = point_data[i];
        draw_slot(i, wmap_effect_project(p.position.vx, p.position.vy, p.position.vz), frame, depth);
        bounce(p.position.vx, p.velocity.vx, box.position.vx, box.velocity.vx);
        bounce(p.position.vy, p.velocity.vy, box.position.vy, box.velocity.vy);
        bounce(p.position.vz, p.velocity.vz, box.position.vz, box.velocity.vz);
    }
}

std::int32_t wmap_update_box_particles(WmapBoxParticleConfig* config) {
    if (config == nullptr) return 0;
    std::int32_t first = config->first, end = config->first + config->count;
    if (config->count <= 0) return config->count;
    wmap_effect_clamp_slots(first, end);
    for (std::int32_t i = first; i < end; ++i) {
        auto& m = motion_as<WmapBoxParticleMotion>(i);
        if (m.state != 0) continue;
        m.state = 1;
        m.x = random_u16(config->x_min, config->x_range);
        m.y = random_u16(config->y_min, config->y_range);
        m.z = random_u16(config->z_min, config->z_range);
        WmapSpriteActor& actor = g_wmap_sprite_actors[i];
        actor.resource_index = 0;
        actor.scale_index = 15;
        actor.sequence = static_cast<std::int16_t>(config->sequence);
        actor.previous_sequence = -1;
        actor.target_shade = static_cast<std::int16_t>(config->target_shade);
        actor.shade = static_cast<std::int16_t>(config->shade);
        actor.shade_step = static_cast<std::int16_t>(config->shade_step);
        // One free slot is filled per call, so eight particles take eight calls to appear. Nothing
        // here frees a slot again.
        break;
    }
    for (std::int32_t i = first; i < end; ++i) {
        const auto& m = motion_as<WmapBoxParticleMotion>(i);
        if (m.state == 0) continue;
        draw_slot(i,
                  wmap_effect_project(static_cast<std::int16_t>(m.x), static_cast<std::int16_t>(m.y),
                                      static_cast<std::int16_t>(m.z)),
                  config->texture_index, config->depth);
    }
    return config->count;
}

void wmap_update_particle_trails(std::int32_t first, std::int32_t count, WmapTrailConfig* config,
                                 std::int32_t expire_by_shade) {
    if (config == nullptr) return;
    std::int32_t end = first + count;
    wmap_effect_clamp_slots(first, end);
    // Counted down once per call and shared by all the heads, so their trails grow in step.
    --config->spawn_timer;
    // An interval of -1 turns copying off, even on the frame where the timer reaches 0.
    const bool copy = config->spawn_timer == 0 && config->spawn_interval != -1;
    const std::int32_t slot = config->next_slot < 1 || config->next_slot > k_trail_slots ? 1 : config->next_slot;
    for (std::int32_t h = first; h < end; h += k_trail_stride) {
        auto& head = motion_as<WmapTrailMotion>(h);
        // Only heads are projected again; a copy keeps the screen point it was given, which is
        // what leaves the trail behind.
        head.screen_position = wmap_effect_project_on_circle(head.radius, head.angle, 3, head.z);
        head.radius -= config->radial_step;
        head.angle = static_cast<std::int16_t>(head.angle + config->angle_step);
        const std::int32_t target = h + slot;
        // The last group may be cut short by the end of the range, in which case the copy is
        // dropped.
        if (!copy || target >= end) continue;
        g_wmap_sprite_actors[target] = g_wmap_sprite_actors[h];
        // The copy takes over the head's state too, so a head that is not live leaves copies that
        // are not drawn.
        motion_as<WmapTrailMotion>(target) = head;
        g_wmap_actor_animations[target] = g_wmap_actor_animations[h];
        WmapSpriteActor& copied = g_wmap_sprite_actors[target];
        copied.shade_step = static_cast<std::int16_t>(config->shade_step);
        copied.target_shade = static_cast<std::int16_t>(config->target_shade);
        if (expire_by_shade == 0) copied.sequence = 1;
    }
    if (config->spawn_timer == 0) {
        // Wraps from 14 back to 1, so the next copy overwrites the oldest one in each trail.
        config->next_slot = slot >= k_trail_slots ? 1 : slot + 1;
        config->spawn_timer = config->spawn_interval;
    }
    for (std::int32_t i = first; i < end; ++i) {
        auto& m = motion_as<WmapTrailMotion>(i);
        if (m.state == 0) continue;
        draw_slot(i, m.screen_position, config->texture_index, config->depth);
        const std::int16_t shade = g_wmap_sprite_actors[i].shade;
        // Applies to heads as well as copies. Without this test a copy stays until the ring
        // overwrites it.
        if (expire_by_shade != 0 && (shade < 3 || shade > 252)) m.state = 0;
    }
}

std::int32_t wmap_run_effect_camera_move(std::int32_t) {
    // Built from the offsets as they stand; the steps below show in the next frame's matrix.
    build_effect_camera();
    load_matrix(&g_wmap_effect_camera_matrix);
    wmap_project_focus_cell();
    std::uint32_t focus = 0;
    Ruze_GteStsxy(&focus);
    SVECTOR& r = g_wmap_effect_camera_rotation_offset;
    r.vx = step_toward(r.vx, g_wmap_effect_camera_rotation_target.vx, g_wmap_effect_camera_rotation_step.vx);
    r.vy = step_toward(r.vy, g_wmap_effect_camera_rotation_target.vy, g_wmap_effect_camera_rotation_step.vy);
    r.vz = step_toward(r.vz, g_wmap_effect_camera_rotation_target.vz, g_wmap_effect_camera_rotation_step.vz);
    VECTOR& t = g_wmap_effect_camera_translation_offset;
    // Only x and y are stepped; the z offset keeps its value until the move ends.
    t.vx = step_toward(t.vx, g_wmap_effect_camera_translation_target.vx, g_wmap_effect_camera_translation_step.vx);
    t.vy = step_toward(t.vy, g_wmap_effect_camera_translation_target.vy, g_wmap_effect_camera_translation_step.vy);
    // While the move is active the focus point follows the swung view. Once the flag is 0, offsets
    // and targets are cleared and the focus point is reset, so this frame's projection is
    // discarded.
    if (g_wmap_effect_camera_move_active != 0) {
        g_wmap_focus_screen_position = focus;
        return g_wmap_effect_camera_move_active;
    }
    g_wmap_effect_camera_rotation_offset = {};
    g_wmap_effect_camera_translation_offset = {};
    g_wmap_effect_camera_translation_target = {};
    g_wmap_effect_camera_rotation_target = {};
    wmap_reset_focus_screen_position();
    return 0;
}

void wmap_set_effect_camera_transform(void) {
    build_effect_camera();
    load_matrix(&g_wmap_effect_camera_matrix);
}

void wmap_set_effect_model_transform(VECTOR*, SVECTOR* rotation) {
    build_effect_camera();
    MATRIX model{};
    RotMatrix(rotation, &model);
    TransMatrix(&model, &g_wmap_zero_translation);
    // The result goes into the local matrix, which leaves the shared camera matrix as built. The
    // first parameter is not read: the translation comes from g_wmap_zero_translation.
    sov_native_wmap_CompMatrix(&g_wmap_effect_camera_matrix, &model, &model);
    load_matrix(&model);
}

// Land effect 10's shower: sparks falling as streaks and bursting into sprites below the ground.
#include <algorithm>

#include "libgpu.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/effects/wmap_land_effect_10.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"

namespace {

// Caps one spawn frame, not the shower: with a period of 4, up to three sparks start on every
// fourth frame, fewer when the range has fewer free slots.
constexpr std::int32_t k_sparks_per_spawn = 3;
// Four words of line data, as in `len`, plus the tag word in front of them: 5 * 4 = 20 bytes.
constexpr std::int32_t k_streak_bytes = 20;

// Views the motion record of the same index as a spark, so a spark and an ordinary motion can't
// share a slot. The index is the absolute slot number, not one relative to `first`.
WmapSparkSlot& spark_slot(std::int32_t i) { return reinterpret_cast<WmapSparkSlot&>(wmap_motion(i)); }

// A component divided by 16 toward zero, kept to 16 bits.
std::int16_t sixteenth(std::int32_t v) { return static_cast<std::int16_t>(v / 16); }

// Starts sparks in free slots only; those falling or bursting are passed over. Slots are indexed
// by `i` but records by `i - first`: with `first` 20, slot 23 uses `particles[3]`.
void spawn(std::int32_t first, std::int32_t end, WmapSparkParticle* particles, const WmapSparkConfig& config) {
    // A period of 0 turns spawning off, and testing it first keeps the modulo from dividing by
    // zero.
    if (config.period == 0 || static_cast<std::int32_t>(g_wmap_frame_count) % config.period != 0) return;
    std::int32_t started = 0;
    for (std::int32_t i = first; i < end && started < k_sparks_per_spawn; ++i) {
        WmapSparkSlot& slot = spark_slot(i);
        if (slot.state != 0) continue;
        slot.state = 1;
        WmapSparkParticle& p = particles[i - first];
        // These are sixteenths, so a base of 1600 stands for 100 map units. x and y are drawn
        // separately from the same base and range.
        p.position.vx = static_cast<short>(config.spread_base + wmap_effect_random(config.spread_range));
        p.position.vy = static_cast<short>(config.spread_base + wmap_effect_random(config.spread_range));
        p.position.vz = static_cast<short>(config.start_z);
        p.velocity.vx = static_cast<short>(config.velocity_x);
        p.velocity.vy = static_cast<short>(config.velocity_y);
        p.velocity.vz = static_cast<short>(config.velocity_z);
        ++started;
    }
}

// A semi-transparent Gouraud line from the bright head to the dark tail.
void draw_streak(std::uint32_t head, std::uint32_t tail, std::int32_t depth) {
    // Zeroing the packet also leaves the second colour black, which is what makes the tail fade
    // out; only the head's colour is set below.
    LINE_G2 line{};
    line.len = 4;
    line.code = 0x52;
    line.r0 = line.g0 = line.b0 = 128;
    // Projected points pack x in the low half and y in the high half. The cast restores the sign:
    // 0x0050FFF6 gives x = -10, y = 80.
    line.x0 = static_cast<short>(head & 0xFFFF);
    line.y0 = static_cast<short>(head >> 16);
    line.x1 = static_cast<short>(tail & 0xFFFF);
    line.y1 = static_cast<short>(tail >> 16);
    wmap_add_packet(depth, &line, sizeof line, k_streak_bytes);
}

// Turns a falling spark into a fixed sprite at `at`. The zero check must stay ahead of the
// division that sets `shade_step`; 16 frames give a step of 8.
void burst(std::int32_t i, std::uint32_t at, const WmapSparkConfig& config) {
    WmapSparkSlot& slot = spark_slot(i);
    // A burst of no frames has no sprite to fade: the spark is freed at once.
    if (config.fade_frames == 0) {
        slot.state = 0;
        return;
    }
    slot.screen_xy = at;
    // The update draws before it decrements and frees the slot below zero, so a value of 2 gives
    // three draws: at 2, 1 and 0.
    slot.timer = static_cast<std::int16_t>(config.fade_frames);
    slot.state = 2;
    WmapSpriteActor& actor = g_wmap_sprite_actors[i];
    wmap_effect_restart_actor(actor, static_cast<std::int16_t>(config.sprite_field_0E));
    actor.shade = 129;
    actor.target_shade = 1;
    actor.shade_step = static_cast<std::int16_t>(128 / config.fade_frames);
}

// Draws first, then moves, so a burst gets the head of the streak just drawn rather than the point
// below ground. With z = 10 and a velocity of -16, the streak is drawn at 10, z becomes -6 and the
// spark bursts. The tail is stepped back along the velocity: z = 320, velocity -32 and length 4
// put the head at 20 and the tail at 448 / 16 = 28.
void fall(std::int32_t i, WmapSparkParticle& p, const WmapSparkConfig& config) {
    const SVECTOR& at = p.position;
    const SVECTOR& v = p.velocity;
    const std::int32_t n = config.trail_length;
    const std::uint32_t head = wmap_effect_project(sixteenth(at.vx), sixteenth(at.vy), sixteenth(at.vz));
    const std::uint32_t tail =
        wmap_effect_project(sixteenth(at.vx - n * v.vx), sixteenth(at.vy - n * v.vy), sixteenth(at.vz - n * v.vz));
    draw_streak(head, tail, config.ot_index);
    p.position.vx = static_cast<short>(at.vx + v.vx);
    p.position.vy = static_cast<short>(at.vy + v.vy);
    p.position.vz = static_cast<short>(at.vz + v.vz);
    // A spark at exactly 0 still falls for another frame.
    if (p.position.vz < 0) burst(i, head, config);
}

}  // namespace

void wmap_land_effect_10_update_falling_sparks(std::int32_t first, std::int32_t end, WmapSparkParticle* particles,
                                               const WmapSparkConfig* config) {
    wmap_update_falling_sparks(first, end, particles, wmap_spark_count, config);
}

void wmap_update_falling_sparks(std::int32_t first, std::int32_t end, WmapSparkParticle* particles,
                                std::int32_t capacity, const WmapSparkConfig* config) {
    if (particles == nullptr || config == nullptr) return wmap_report_error();
    wmap_effect_clamp_slots(first, end);
    // The records start at `first`; the array holds no more than its capacity.
    end = std::min(end, first + capacity);
    // Spawning comes before the loop, so a new spark draws its first streak at its start position
    // in the same frame.
    spawn(first, end, particles, *config);
    for (std::int32_t i = first; i < end; ++i) {
        WmapSparkSlot& slot = spark_slot(i);
        if (slot.state == 2) {
            // Without a burst sprite the slot is freed here, one update after the spark hit the
            // ground.
            if (config->sprite_id == -1) {
                slot.state = 0;
                continue;
            }
            wmap_effect_draw_particle(g_wmap_sprite_actors[i], g_wmap_actor_animations[i], slot.screen_xy,
                                      config->sprite_id, config->ot_index);
            if (--slot.timer < 0) slot.state = 0;
        } else if (slot.state == 1) {
            fall(i, particles[i - first], *config);
        }
    }
}

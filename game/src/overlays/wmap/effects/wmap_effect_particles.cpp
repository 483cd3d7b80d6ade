// The particle system, the raised and flat radial bursts and the spiral: particles on circles
// around the effect's anchor, projected with the transform the calling step loaded.
#include <algorithm>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "ruze/gte.h"

// Updates particles that move on circles around an anchor, and supplies the random, projection and
// drawing helpers shared with the other effects. Each update walks its slots, takes the screen
// point from the current motion, advances the motion and draws, so movement shows one call later.
// The bursts and the particle system then refill slots whose state is 0, after the draw pass, so a
// new particle first appears on the next call. The spiral spawns nothing and relies on motions
// prepared beforehand. The caller must have loaded the transform first.
extern std::int32_t g_wmap_particle_arc_apex_lifetime;
extern std::int32_t g_wmap_particle_arc_base;
extern std::int32_t g_wmap_particle_arc_divisor;
extern std::int32_t g_wmap_particle_arc_peak;
extern std::int32_t g_wmap_particle_fall_range;
extern std::int32_t g_wmap_particle_shade;

namespace {

constexpr std::uint32_t k_rtps = 0x180001;

// A zero divisor from the image's settings would trap on the console; it counts as 1.
std::int32_t divisor(std::int32_t value) { return value == 0 ? 1 : value; }

std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
    // Added as unsigned because signed overflow is undefined in C++; the sum wraps modulo 2^32
    // instead.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::uint32_t project_on_circle(const WmapMotion& motion, int shift, std::int32_t z) {
    return wmap_effect_project_on_circle(motion.radius, motion.angle, shift, z);
}

bool frame_divides(std::int32_t interval) {
    // An interval of 0 never matches, which also avoids a remainder by zero. With 4, frames 0, 4
    // and 8 match.
    return interval != 0 && static_cast<std::int32_t>(g_wmap_frame_count) % interval == 0;
}

void start_actor(WmapSpriteActor& actor, std::int32_t sequence) {
    actor.resource_index = 0;
    actor.scale_index = 15;
    actor.sequence = static_cast<std::int16_t>(sequence);
    actor.previous_sequence = -1;
}

std::int32_t start_radius(std::int32_t radius) {
    // The sign bit only marks the packed form. For 0x80640010 the base is 100 * 4 = 400 and the
    // spread 16 * 32 = 512, so a random value of 16384 adds 256 and gives 656.
    if (radius >= 0) return radius;
    // Packed range: bits 16-30 a base in quarters, the low half a spread in 32nds, unsigned product.
    const std::uint32_t packed = static_cast<std::uint32_t>(radius);
    const std::uint32_t spread = static_cast<std::uint32_t>(sov_native_rand()) * ((packed & 0xFFFF) * 32);
    return static_cast<std::int32_t>(((packed >> 16) & 0x7FFF) * 4 + (spread >> 15));
}

void update_by_mode(std::uint32_t mode, WmapMotion& m, WmapSpriteActor& actor, const WmapParticleConfig& config,
                    std::int32_t peak_shade, std::int32_t& depth) {
    const std::int32_t apex = g_wmap_particle_arc_apex_lifetime;
    auto rise = [&] {
        m.z = static_cast<std::int16_t>(m.z + static_cast<std::int16_t>(m.velocity));
        m.radius = wrap_add(m.radius, config.radial_step);
        // A lifetime of 3 gives three drawn frames, as the caller still draws the particle in the
        // frame that frees it.
        if (--m.lifetime == 0) m.state = 0;
    };
    switch (mode) {
        case 5:
            // Once the shade reaches its peak the target drops to 0, and the particle is freed
            // when the shade falls below 4. Falling through keeps it rising meanwhile, so its
            // lifetime can end it earlier.
            if (actor.shade >= peak_shade) actor.target_shade = 0;
            if (actor.target_shade == 0 && actor.shade < 4) m.state = 0;
            [[fallthrough]];
        case 0:
        case 4:
            rise();
            break;
        case 1:
            // Above the apex lifetime the particle climbs by the peak value plus a random part
            // below the divisor value; from there on it falls by the base value plus a random
            // part. These words are speeds here, not the curve's terms as in mode 2.
            if (m.lifetime > apex) {
                m.z = static_cast<std::int16_t>(m.z + g_wmap_particle_arc_peak +
                                                wmap_effect_random(g_wmap_particle_arc_divisor));
                m.radius = wrap_add(m.radius, config.radial_step);
            } else {
                m.z = static_cast<std::int16_t>(
                    m.z - (g_wmap_particle_arc_base + wmap_effect_random(g_wmap_particle_fall_range)));
                // On the ground the end depends on the shade alone: the particle fades by 8 and is
                // freed at 3 or less, while the lifetime goes on counting below 0.
                if (m.z < 0) {
                    m.z = 0;
                    actor.target_shade = 0;
                    actor.shade_step = 8;
                    if (actor.shade <= 3) m.state = 0;
                }
            }
            --m.lifetime;
            depth = static_cast<std::uint16_t>(m.angle) >= 1 && static_cast<std::uint16_t>(m.angle) <= 2047 ? 10 : 12;
            break;
        case 2: {
            const std::int32_t from_apex = m.lifetime - apex;
            // A parabola over the lifetime: with base 0, peak 100, divisor 4 and apex 20, the
            // height is 0 at lifetime 40, 100 at 20 and 0 again at 0.
            m.z = static_cast<std::int16_t>(g_wmap_particle_arc_base + g_wmap_particle_arc_peak -
                                            from_apex * from_apex / divisor(g_wmap_particle_arc_divisor));
            // The lifetime stops at 0 and the state is not cleared, so the particle stays at its
            // final height and radius.
            if (m.lifetime != 0) {
                --m.lifetime;
                m.radius = wrap_add(m.radius, config.radial_step);
            }
            break;
        }
        case 3: {
            const std::int32_t to_apex = apex - m.lifetime;
            // The peak word serves as the divisor here. The lifetime is not changed in this mode,
            // so the height holds unless it changes elsewhere.
            m.z = static_cast<std::int16_t>(to_apex * to_apex / divisor(g_wmap_particle_arc_peak));
            break;
        }
        case 6:
            if (m.z < 0) m.state = 0;
            break;
        case 7:
            m.z = static_cast<std::int16_t>(m.z + static_cast<std::int16_t>(m.velocity));
            // The lifetime range doubles as the turn per frame in this mode, and the particle ends
            // when it drops below height 0 rather than by lifetime.
            m.angle = static_cast<std::int16_t>(m.angle + static_cast<std::int16_t>(config.lifetime_range));
            m.radius = wrap_add(m.radius, config.radial_step);
            if (m.z < 0) m.state = 0;
            break;
        default:
            break;
    }
}

// Takes 64 bits so that the first motion plus the slot number cannot overflow before it is tested.
bool motion_index_ok(std::int64_t index) { return index >= 0 && index < wmap_actor_count; }

}  // namespace

std::int32_t wmap_effect_random(std::int32_t range) {
    // Scales a 15-bit random value to the range: 16384 with range 20 gives 10, and a positive
    // range is never reached itself. A negative range gives results of 0 or below.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sov_native_rand()) *
                                     static_cast<std::uint32_t>(range)) >>
           15;
}

std::uint32_t wmap_effect_project(std::int32_t x, std::int32_t y, std::int32_t z) {
    // Coordinates are narrowed to 16 bits, so larger values wrap before they are projected.
    const SVECTOR point{static_cast<short>(x), static_cast<short>(y), static_cast<short>(z), 0};
    Ruze_GteLdv0(&point);
    Ruze_GteCommand(k_rtps);
    std::uint32_t sxy = 0;
    Ruze_GteStsxy(&sxy);
    return sxy;
}

std::uint32_t wmap_effect_project_on_circle(std::int32_t radius, std::int16_t angle, int shift, std::int32_t z) {
    // An arithmetic shift, not a division: negative radii round down.
    const auto r = static_cast<std::uint32_t>(radius >> shift);
    // Dropping 6 bits of the cosine leaves -64 .. 64, which keeps the product small. The shift
    // sets the radius unit: at angle 0, radius 5120 with shift 3 gives 640 * 64 >> 12 = 10, while
    // shift 6 needs 40960 for the same distance.
    const auto x = static_cast<std::int32_t>(r * static_cast<std::uint32_t>(rcos(angle) >> 6)) >> 12;
    const auto y = static_cast<std::int32_t>(r * static_cast<std::uint32_t>(rsin(angle) >> 6)) >> 12;
    return wmap_effect_project(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), z);
}

void wmap_effect_draw_particle(WmapSpriteActor& actor, WmapAnimationSlot& animation, std::uint32_t at,
                               std::int32_t texture, std::int32_t depth) {
    wmap_step_actor_animation(&actor, &animation);
    wmap_draw_actor_sprite(&actor, at, texture, depth, 0);
}

void wmap_effect_clamp_slots(std::int32_t& first, std::int32_t& end) {
    // The ends are clamped separately, so a reversed range stays reversed and the callers' loops
    // simply do not run.
    first = std::clamp(first, 0, wmap_actor_count);
    end = std::clamp(end, 0, wmap_actor_count);
}

void wmap_update_particle_system(WmapSpriteActor* actors, WmapAnimationSlot* animations, std::int32_t count,
                                 std::int32_t peak_shade, std::int32_t initial_shade, std::int32_t shade_step,
                                 std::int32_t mode, std::int32_t* params) {
    if (params == nullptr || count <= 0) return;
    const auto& config = *reinterpret_cast<const WmapParticleConfig*>(params);
    for (std::int32_t k = 0; k < count; ++k) {
        // Motions are indexed from the config's first motion but actors and animations from 0, so
        // a slot is skipped when its motion falls outside the table.
        if (!motion_index_ok(std::int64_t{config.first_motion} + k)) continue;
        WmapMotion& m = wmap_motion(config.first_motion + k);
        if (m.state == 0) continue;
        // Taken before the mode moves the particle, while the depth chosen by the mode already
        // applies to this draw.
        const std::uint32_t at = project_on_circle(m, 3, m.z);
        std::int32_t depth = 4;
        update_by_mode(static_cast<std::uint32_t>(mode), m, actors[k], config, peak_shade, depth);
        wmap_effect_draw_particle(actors[k], animations[k], at, config.texture_index, depth);
    }
    // -1 means no spawning and needs its own test, because the remainder by -1 is 0 on each frame.
    if (config.spawn_interval == -1 || !frame_divides(config.spawn_interval)) return;
    for (std::int32_t k = 0; k < count; ++k) {
        if (!motion_index_ok(std::int64_t{config.first_motion} + k)) continue;
        WmapMotion& m = wmap_motion(config.first_motion + k);
        if (m.state != 0) continue;
        WmapSpriteActor& actor = actors[k];
        start_actor(actor, config.sequence);
        actor.target_shade = static_cast<std::int16_t>(peak_shade);
        actor.shade = static_cast<std::int16_t>(initial_shade);
        actor.shade_step = static_cast<std::int16_t>(shade_step);
        m.state = 1;
        m.angle = static_cast<std::int16_t>(sov_native_rand());
        m.radius = start_radius(config.radius);
        m.velocity = config.velocity_min + wmap_effect_random(config.velocity_range);
        m.lifetime = static_cast<std::int16_t>(config.lifetime_min + wmap_effect_random(config.lifetime_range));
        m.z = 0;
        // One particle at most is spawned per matching frame.
        return;
    }
}

void wmap_update_radial_burst(WmapSpriteActor* actors, WmapAnimationSlot* animations, std::int32_t first,
                              std::int32_t end, std::int32_t scale, std::int32_t velocity_min,
                              std::int32_t velocity_range, std::int32_t lifetime_min, std::int32_t lifetime_range,
                              std::int32_t initial_z, std::int32_t frame, std::int32_t spawn_interval) {
    wmap_effect_clamp_slots(first, end);
    if (end <= first) return;
    std::int32_t live = 0;
    for (std::int32_t i = first; i < end; ++i) {
        WmapMotion& m = wmap_motion(i);
        if (m.state == 0) continue;
        ++live;
        // z is not a height here but a counter that divides 200: values 1, 2, 3 and 4 give heights
        // 200, 100, 66 and 50, a steep drop that levels out.
        const auto height = static_cast<std::int16_t>(200 / divisor(m.z));
        const std::uint32_t at = project_on_circle(m, 6, height);
        m.z = static_cast<std::int16_t>(m.z + 1);
        m.radius = wrap_add(m.radius, m.velocity);
        actors[i].target_shade = 0;
        // Rewritten each frame, so the shade follows the caller's scale: 256 gives 129 and 128
        // gives 64.
        actors[i].shade = static_cast<std::int16_t>(scale * 129 / 256);
        wmap_effect_draw_particle(actors[i], animations[i], at, frame, 10);
        if (--m.lifetime == 0) m.state = 0;
    }
    // The limit is tested with less-than, so a spawn at exactly the intensity still happens;
    // particles that expired in this pass are counted as live.
    if (!frame_divides(spawn_interval) || g_wmap_particle_intensity < live) return;
    for (std::int32_t i = first; i < end; ++i) {
        WmapMotion& m = wmap_motion(i);
        if (m.state != 0) continue;
        start_actor(actors[i], 1);
        m.state = 1;
        // Shifting a 15-bit random value by 3 leaves 0 .. 4095, one full turn.
        m.angle = static_cast<std::int16_t>(sov_native_rand() >> 3);
        m.radius = 0;
        m.velocity = velocity_min + wmap_effect_random(velocity_range);
        m.z = static_cast<std::int16_t>(initial_z);
        m.lifetime = static_cast<std::int16_t>(lifetime_min + wmap_effect_random(lifetime_range));
        return;
    }
}

void wmap_update_flat_radial_burst(std::int32_t first, std::int32_t end, std::int32_t frame, std::int32_t depth,
                                   std::int32_t velocity_base, std::int32_t velocity_divisor,
                                   std::int32_t lifetime_base, std::int32_t sequence) {
    wmap_effect_clamp_slots(first, end);
    if (end <= first) return;
    std::int32_t live = 0;
    for (std::int32_t i = first; i < end; ++i) {
        WmapMotion& m = wmap_motion(i);
        if (m.state == 0) continue;
        ++live;
        const std::uint32_t at = project_on_circle(m, 6, 0);
        m.radius = wrap_add(m.radius, m.velocity);
        WmapSpriteActor& actor = g_wmap_sprite_actors[i];
        actor.target_shade = actor.shade = static_cast<std::int16_t>(g_wmap_particle_shade);
        wmap_effect_draw_particle(actor, g_wmap_actor_animations[i], at, frame, depth);
        if (--m.lifetime == 0) m.state = 0;
    }
    // The count is checked before each spawn, so the refill can pass the intensity by one.
    for (std::int32_t i = first; i < end; ++i) {
        WmapMotion& m = wmap_motion(i);
        if (m.state != 0) continue;
        // Unlike the raised burst there is no interval: free slots are refilled in one call until
        // the count passes the intensity.
        if (live > g_wmap_particle_intensity) break;
        start_actor(g_wmap_sprite_actors[i], sequence);
        m.state = 1;
        m.angle = static_cast<std::int16_t>(sov_native_rand() >> 3);
        m.radius = 0;
        m.velocity = sov_native_rand() / divisor(velocity_divisor) + velocity_base;
        // The mask keeps multiples of 4 up to 60, so a base of 10 gives lifetimes of 10, 14 and so
        // on up to 70.
        m.lifetime = static_cast<std::int16_t>(lifetime_base + (sov_native_rand() & 0x3C));
        ++live;
    }
}

void wmap_update_spiral_particles(std::int32_t first, std::int32_t end, std::int32_t frame, std::int32_t z_step,
                                  std::int32_t depth) {
    wmap_effect_clamp_slots(first, end);
    for (std::int32_t i = first; i < end; ++i) {
        WmapMotion& m = wmap_motion(i);
        if (m.state == 0) continue;
        const std::uint32_t at = project_on_circle(m, 6, m.z);
        m.z = static_cast<std::int16_t>(m.z + z_step);
        m.radius = wrap_add(m.radius, m.velocity);
        // Keeps the angle within one turn, as 4090 + 10 becomes 4; the range test below relies on
        // that.
        m.angle = static_cast<std::int16_t>((m.angle + static_cast<std::int16_t>(m.angular_velocity)) & 0xFFF);
        // These are the angles whose cosine is negative. The two halves are drawn at depths on
        // either side of the given one, so the spiral can pass both behind and in front of what
        // lies at that depth.
        const bool far_half = m.angle >= 1025 && m.angle <= 3071;
        wmap_effect_draw_particle(g_wmap_sprite_actors[i], g_wmap_actor_animations[i], at, frame,
                                  far_half ? depth + 2 : depth - 2);
        if (--m.lifetime == 0) m.state = 0;
    }
}

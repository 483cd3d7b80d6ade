// The map tint (the one colour word every map tile is drawn with), the burst of sprites from the
// screen centre and the two-entry view sequence.
#include <cstring>

#include "core/game_random.h"
#include "libgte.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

// Fades the colour word of the current frame's map tiles, throws a burst of sprites out from the
// screen centre and runs a short view sequence. wmap_start_map_tint stores a target and installs
// wmap_update_map_tint, which moves the shared g_wmap_tint one step per call and passes it to
// wmap_set_map_color until nothing changes. The burst needs wmap_init_burst_particles first; each
// wmap_update_burst_particles call then starts, moves, draws and retires particles, with motion i
// paired to sprite actor 6 + i.
constexpr int k_first_tile = 1;
constexpr int k_last_tile = 24;
constexpr std::uint32_t k_opaque_code = 0x2C000000u;
constexpr std::uint32_t k_blended_code = 0x2E000000u;
constexpr std::uint32_t k_full_colour = 0x808080u;
constexpr int k_burst_particles = 110;
constexpr int k_burst_first_actor = 6;
constexpr int k_burst_texture = 6, k_burst_texture_sequence_3 = 7;
constexpr int k_burst_depth = 4;
constexpr std::int16_t k_burst_shade = 129;
constexpr std::uint32_t k_view_sequence_last = 1;

// The console's 8-bit channel arithmetic: a step overshoots and wraps as a byte would.
std::uint8_t step_channel(std::uint8_t value, std::uint8_t target, std::uint8_t speed) {
    // Both tests run in one call, so a rise that passes the target is taken back at once: 100
    // toward 110 by 16 becomes 116, then 100 again. The channel then rests there, which still lets
    // the fade end because the value no longer changes.
    if (value < target) value = static_cast<std::uint8_t>(value + speed);
    if (value > target) value = static_cast<std::uint8_t>(value - speed);
    return value;
}

void start_burst_particle(int i, std::int32_t intensity) {
    WmapSpriteActor& actor = g_wmap_sprite_actors[k_burst_first_actor + i];
    actor.resource_index = 0;
    actor.scale_index = 15;
    actor.sequence = static_cast<std::int16_t>(sov_native_rand() * intensity / 32768 + 1);
    // The sequence chosen above starts at 1, so -1 matches none of them.
    actor.previous_sequence = -1;
    actor.shade = actor.target_shade = k_burst_shade;
    WmapMotion& motion = wmap_motion(i);
    motion.state = 1;
    motion.angle = static_cast<std::int16_t>(sov_native_rand() >> 3);
    motion.radius = 0;
    motion.velocity = sov_native_rand() * intensity;
    // A random value of 16384 at intensity 1 gives 81920 >> 13 = 10, plus 5, so 15 frames. The
    // added 5 keeps a zero draw from starting a particle with no lifetime, which the countdown
    // would take below zero.
    motion.lifetime = static_cast<std::int16_t>((sov_native_rand() * intensity * 5 >> 13) + 5);
}

// Only the burst's 110 motions are ever started: an intensity above 1 would otherwise reach
// actors and motions that other effects own, or past the 256 of them.
void spawn_burst(void) {
    const std::int32_t intensity = g_wmap_particle_intensity;
    if (intensity <= 0 || g_wmap_burst_spawning == 0) return;
    // Intensity 1 searches the first 70 slots and starts at most 3 particles per call; intensity 2
    // would ask for 140 slots and is held to 110.
    const std::int32_t limit = intensity * 70 < k_burst_particles ? intensity * 70 : k_burst_particles;
    std::int32_t started = 0;
    for (int i = 0; i < limit && started < 3 * intensity; ++i) {
        if (wmap_motion(i).state != 0) continue;
        start_burst_particle(i, intensity);
        ++started;
    }
}

std::uint32_t burst_position(const WmapMotion& motion) {
    const auto radius = static_cast<std::uint32_t>(motion.radius);
    // rcos and rsin give 4096 for 1.0, so the shift by 24 leaves 4096 radius units to a pixel:
    // radius 40960 at angle 0 gives x = 10, drawn at 170, 120. Multiplying as unsigned makes a
    // large radius wrap instead of overflowing a signed value.
    const auto x = static_cast<std::int32_t>(radius * static_cast<std::uint32_t>(rcos(motion.angle))) >> 24;
    const auto y = static_cast<std::int32_t>(radius * static_cast<std::uint32_t>(rsin(motion.angle))) >> 24;
    return (static_cast<std::uint32_t>(160 + x) & 0xFFFFu) | static_cast<std::uint32_t>(120 + y) << 16;
}

}  // namespace

// Copies four bytes from r0 on, so the word replaces the packet's code as well as its colour.
// Callers must therefore pass a valid quad code in the top byte.
void wmap_set_map_color(std::uint32_t color) {
    WmapFrame* frame = wmap_current_frame();
    if (frame == nullptr) return;
    for (int row = k_first_tile; row <= k_last_tile; ++row)
        for (int column = k_first_tile; column <= k_last_tile; ++column)
            std::memcpy(&frame->tiles[row][column].r0, &color, sizeof color);
}

std::int32_t wmap_start_map_tint(std::uint32_t color) {
    g_wmap_tint_target = color;
    g_wmap_tint_started = 1;
    wmap_install_callback(wmap_update_map_tint);
    return 1;
}

// The reset call steps too: the runtime keeps a callback only while it returns non-zero.
std::int32_t wmap_update_map_tint(std::int32_t) {
    const std::uint32_t before = g_wmap_tint;
    const auto speed = static_cast<std::uint8_t>(g_wmap_tint_speed);
    std::uint32_t colour = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto value = static_cast<std::uint8_t>(before >> shift);
        const auto target = static_cast<std::uint8_t>(g_wmap_tint_target >> shift);
        colour |= std::uint32_t{step_channel(value, target, speed)} << shift;
    }
    std::uint32_t tint = colour | k_opaque_code;
    if (g_wmap_tint_blending != 0) {
        // Reaching full colour ends blending even when the target was another colour: the target
        // is replaced, so the tint stays at 0x808080, and this same call already writes the opaque
        // code.
        if (colour == k_full_colour) {
            g_wmap_tint_target = k_full_colour;
            g_wmap_tint_blending = 0;
        } else {
            tint = colour | k_blended_code;
        }
    }
    g_wmap_tint = tint;
    wmap_set_map_color(tint);
    // The whole word is compared, so a change of code alone keeps the callback for another call.
    // The call that finds no change has still written the colour to the frame that is current by
    // then.
    return tint != before ? 1 : 0;
}

void wmap_init_burst_particles(void) {
    for (int i = 0; i < k_burst_particles; ++i) {
        wmap_motion(i).state = 0;
        g_wmap_actor_animations[k_burst_first_actor + i].data = g_wmap_animation_bank_0;
    }
    g_wmap_particle_intensity = 1;
    g_wmap_burst_spawning = 1;
}

// Spawning comes first, so a new particle is moved and drawn in the call that starts it. Once
// g_wmap_burst_spawning is cleared the remaining particles run out and the result falls to 0.
std::int32_t wmap_update_burst_particles(void) {
    spawn_burst();
    std::int32_t live = 0;
    for (int i = 0; i < k_burst_particles; ++i) {
        WmapMotion& motion = wmap_motion(i);
        if (motion.state == 0) continue;
        motion.radius = static_cast<std::int32_t>(static_cast<std::uint32_t>(motion.radius) +
                                                  static_cast<std::uint32_t>(motion.velocity));
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_burst_first_actor + i];
        wmap_step_actor_animation(&actor, &g_wmap_actor_animations[k_burst_first_actor + i]);
        const std::int32_t texture = actor.sequence == 3 ? k_burst_texture_sequence_3 : k_burst_texture;
        wmap_draw_actor_sprite(&actor, burst_position(motion), texture, k_burst_depth, 0);
        // A particle on its last frame is still drawn and counted; its slot can be taken again
        // from the next call on.
        if (--motion.lifetime == 0) motion.state = 0;
        ++live;
    }
    return live;
}

std::int32_t wmap_run_view_sequence(std::int32_t initialize) {
    // The first call resets the step, runs its entry at once and reports 1 whatever that entry
    // returned; later calls pass the entry's own result on.
    if (initialize != 0) {
        wmap_reset_view_sequence();
        wmap_run_step_entry(g_wmap_view_sequence_steps, g_wmap_view_sequence_step, k_view_sequence_last);
        return 1;
    }
    return wmap_run_step_entry(g_wmap_view_sequence_steps, g_wmap_view_sequence_step, k_view_sequence_last);
}

void wmap_reset_view_sequence(void) {
    g_wmap_view_sequence_step = 1;
    g_wmap_view_sequence_timer = 1;
}

void wmap_advance_view_sequence(void) { ++g_wmap_view_sequence_step; }

std::int32_t g_wmap_view_unused = 0;

void wmap_clear_view_unused(void) { g_wmap_view_unused = 0; }

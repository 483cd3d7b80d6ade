// The steps the land effects repeat: top-script starts, timeline cues, sprites, model bodies,
// falling particles and fountains, each driven by a member's parameter row.
#include "overlays/wmap/effects/wmap_effect_steps.h"

#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

// Gives effect scripts shared step routines: a caller passes its script and a constant row, and
// the routine applies the row to the map's global actors, animation slots, motions and flags. The
// sprite, model and fountain set-ups first move the script on with wmap_script_next and then run
// the matching body, so the body's wait already counts on the new timer and the first picture
// comes in the same call. Bodies repeat their work on each call and end with wmap_script_wait.
// Routines that take a range of slots check it first; a bad range is reported and leaves the slots
// untouched.
constexpr std::int32_t k_pan_centre = 128;
constexpr std::int32_t k_bank_count = 6;

void set_shade_step(WmapSpriteActor& actor, std::int16_t step) {
    // The marker for "keep" is INT16_MIN because 0 is a real step: steady sprites pass 0 to hold
    // their shade.
    if (step != wmap_keep_shade_step) actor.shade_step = step;
}

bool slots_ok(std::int32_t first, std::int32_t count) {
    // The signs are tested before the sum, since a first of -2 with a count of 5 would pass the
    // upper limit alone. A count of 0 is valid and makes the callers' loops do nothing.
    return first >= 0 && count >= 0 && first + count <= wmap_actor_count;
}

}  // namespace

void wmap_effect_start_focus(const WmapScript& top, bool lock_input) {
    if (lock_input) g_wmap_input_locked = 1;
    wmap_start_sequence(wmap_run_land_focus);
    // The top script's next step waits on this flag, so it has to be up before the script
    // advances; otherwise that wait could pass at once.
    g_wmap_sequence_busy = 1;
    wmap_script_advance(top);
}

void wmap_effect_start_timeline(const WmapScript& top, WmapSequenceCallback timeline, bool busy) {
    wmap_start_sequence(timeline);
    if (busy) g_wmap_sequence_busy = 1;
    wmap_script_advance(top);
}

void wmap_effect_cue(const WmapScript& timeline, const WmapEffectCue& cue) {
    if (cue.actions & wmap_cue_event) g_wmap_event_active = 1;
    if (cue.actions & wmap_cue_tint) wmap_start_map_tint(cue.tint);
    if (cue.actions & wmap_cue_backdrop) g_wmap_backdrop_target_level = cue.backdrop;
    if (cue.actions & wmap_cue_hide_overlay) g_wmap_placement_overlay_hidden = 1;
    if (cue.actions & wmap_cue_hide_mesh) g_wmap_transition_mesh_hidden = 1;
    // Tested after the hide bit, so a cue that carries both bits ends with the mesh shown.
    if (cue.actions & wmap_cue_show_mesh) g_wmap_transition_mesh_hidden = 0;
    // The array bound ends the loop when all four entries are filled, so a full row needs no null.
    // An entry placed after a null is not started.
    for (WmapSequenceCallback start : cue.starts) {
        if (start == nullptr) break;
        wmap_start_sequence(start);
    }
    if (cue.actions & wmap_cue_sound) wmap_play_sound(cue.sound, k_pan_centre);
    if (cue.actions & wmap_cue_commit_land) wmap_effect_commit_land();
    wmap_script_next(timeline, cue.timer);
}

std::uint8_t* wmap_animation_bank(std::int32_t bank) {
    // Valid banks are 0 to 5. Any other number is reported and replaced by bank 0, so callers get
    // a usable address and need no null check.
    if (bank < 0 || bank >= k_bank_count) {
        wmap_report_error();
        bank = 0;
    }
    // The banks lie one after another at a fixed size, so bank 2 starts two bank sizes past bank
    // 0.
    return g_wmap_animation_bank_0 + static_cast<std::size_t>(bank) * wmap_animation_bank_bytes;
}

void wmap_effect_set_banks(std::int32_t first, std::int32_t count, std::int32_t bank) {
    if (!slots_ok(first, count)) return wmap_report_error();
    // Looked up once before the loop, so a bad bank number is reported a single time and the whole
    // range then gets bank 0.
    std::uint8_t* data = wmap_animation_bank(bank);
    for (std::int32_t i = first; i < first + count; ++i) g_wmap_actor_animations[i].data = data;
}

void wmap_effect_free_motions(std::int32_t first, std::int32_t count) {
    // Motions are held to the same limit as actors, wmap_actor_count.
    if (!slots_ok(first, count)) return wmap_report_error();
    for (std::int32_t i = first; i < first + count; ++i) wmap_motion(i).state = 0;
}

void wmap_effect_restart_actor(WmapSpriteActor& actor, std::int16_t sequence) {
    actor.resource_index = 0;
    actor.scale_index = 15;
    actor.sequence = sequence;
    // With -1 here the previous sequence differs from any sequence numbered 0 or higher, even when
    // the actor is given the one it was already playing.
    actor.previous_sequence = -1;
}

void wmap_effect_start_sprite(const WmapEffectSprite& sprite) {
    g_wmap_actor_animations[sprite.actor].data = wmap_animation_bank(sprite.bank);
    WmapSpriteActor& actor = g_wmap_sprite_actors[sprite.actor];
    wmap_effect_restart_actor(actor, sprite.sequence);
    // The restart leaves the shades alone, so they are set here; without this the actor would keep
    // the shades of its last use.
    actor.shade = sprite.shade;
    actor.target_shade = sprite.target_shade;
    set_shade_step(actor, sprite.shade_step);
}

void wmap_effect_sprite_setup(const WmapScript& script, const WmapEffectSprite& sprite, std::int32_t timer) {
    wmap_effect_start_sprite(sprite);
    wmap_script_next(script, timer);
    wmap_effect_sprite_body(script, sprite);
}

void wmap_effect_sprite_body(const WmapScript& script, const WmapEffectSprite& sprite) {
    wmap_effect_draw_sprite(sprite.actor, sprite.texture, sprite.depth);
    wmap_script_wait(script);
}

void wmap_effect_sprite_fade(const WmapScript& script, const WmapEffectSprite& sprite, std::int16_t target_shade,
                             std::int16_t shade_step, std::int32_t timer) {
    // Only the target and the step change, so the fade sets out from whatever shade the actor has
    // reached.
    wmap_effect_fade_actors(sprite.actor, 1, target_shade, shade_step);
    wmap_script_next(script, timer);
    wmap_effect_sprite_body(script, sprite);
}

void wmap_effect_fade_actors(std::int32_t first, std::int32_t count, std::int16_t target_shade,
                             std::int16_t shade_step) {
    if (!slots_ok(first, count)) return wmap_report_error();
    for (std::int32_t i = first; i < first + count; ++i) {
        g_wmap_sprite_actors[i].target_shade = target_shade;
        set_shade_step(g_wmap_sprite_actors[i], shade_step);
    }
}

const std::uint8_t* wmap_effect_model_pack(const WmapEffectModel& model) {
    // There are two levels of null. A null model.pack selects the load buffer, while a pack
    // pointer that is itself null gives null without adding the offset, so callers can test the
    // result. The pointer is read on each call, which lets constant rows name packs whose address
    // is set later.
    if (model.pack == nullptr) return g_wmap_load_buffer + model.pack_offset;
    return *model.pack == nullptr ? nullptr : *model.pack + model.pack_offset;
}

void wmap_effect_model_fade_setup(SVECTOR& rotation, std::int32_t& fade) {
    rotation = g_wmap_zero_rotation;
    // The start value and the step fix how long the model is seen: from 128 with a step of 4 it is
    // drawn 32 times, at 128, 124 and so on down to 4.
    fade = 128;
}

void wmap_effect_model_fade(const SVECTOR& rotation, const WmapEffectModel& model, std::int32_t& fade,
                            std::int32_t step) {
    PushMatrix();
    // wmap_set_map_rotation takes a pointer to non-const, so it gets a copy and the caller's
    // rotation stays const.
    SVECTOR angles = rotation;
    wmap_set_map_rotation(&angles);
    if (fade != 0) {
        const std::uint8_t* pack = wmap_effect_model_pack(model);
        if (pack != nullptr) {
            wmap_draw_model(pack, 0, model.depth, model.tpage, model.clut, model.blend, fade, model.x_offset,
                            model.y_offset, -1);
        } else {
            wmap_report_error();
        }
        // Lowered after the draw, so the first call shows the full starting fade. It is lowered
        // when the pack is missing too, so the fade still runs out.
        wmap_effect_lower_fade(fade, step);
    }
    // Outside the fade test, so the push above is matched on every path; an early return in
    // between would leave the matrix stack one deeper.
    PopMatrix();
}

void wmap_effect_model_fade_start(const WmapScript& script, SVECTOR& rotation, const WmapEffectModel& model,
                                  std::int32_t& fade, std::int32_t step, std::int32_t timer) {
    wmap_effect_model_fade_setup(rotation, fade);
    wmap_script_next(script, timer);
    wmap_effect_model_fade_body(script, rotation, model, fade, step);
}

void wmap_effect_model_fade_body(const WmapScript& script, const SVECTOR& rotation, const WmapEffectModel& model,
                                 std::int32_t& fade, std::int32_t step) {
    wmap_effect_model_fade(rotation, model, fade, step);
    wmap_script_wait(script);
}

void wmap_effect_draw_turning_model(VECTOR* position, SVECTOR& rotation, const WmapEffectModel& model,
                                    std::int32_t index, std::int32_t fade, std::int16_t turn) {
    // The matrix is not pushed here, so this transform stays loaded after the return; a caller
    // that needs the old one must save it around the call.
    wmap_set_model_transform(position, &rotation);
    const std::uint8_t* pack = wmap_effect_model_pack(model);
    if (pack != nullptr) {
        wmap_draw_model(pack, index, model.depth, model.tpage, model.clut, model.blend, fade, model.x_offset,
                        model.y_offset, -1);
    } else {
        wmap_report_error();
    }
    // Turned after the draw, so the first picture shows the rotation the caller set. The turn goes
    // on even when the pack is missing.
    rotation.vz = static_cast<short>(rotation.vz + turn);
}

void wmap_effect_raise_fade(std::int32_t& fade, std::int32_t step, std::int32_t limit) {
    // With fade 120, step 16 and limit 128 the result is 128. A fade already above the limit is
    // brought down to it.
    fade = fade + step < limit ? fade + step : limit;
}

void wmap_effect_lower_fade(std::int32_t& fade, std::int32_t step) { fade = fade - step > 0 ? fade - step : 0; }

void wmap_effect_falling_setup(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer) {
    wmap_effect_falling_start(script, spec, timer, 1, nullptr);
}

void wmap_effect_falling_body(const WmapScript& script, const WmapFallingSpec& spec) {
    // The arguments follow the row's order from first to group. They are all 32-bit integers, so
    // two swapped ones would still compile. The row's bank, sequence and first_timer are not used
    // here.
    wmap_update_falling_particles(spec.first, spec.end, spec.spawn_interval, spec.scale_override, spec.velocity_min,
                                  spec.velocity_range, spec.initial_z, spec.frame, spec.x_min, spec.x_range, spec.y_min,
                                  spec.y_range, spec.fade_z, spec.initial_scale_target, spec.initial_scale,
                                  spec.scale_step, spec.group);
    wmap_script_wait(script);
}

void wmap_effect_falling_phase(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer) {
    wmap_script_next(script, timer);
    wmap_effect_falling_body(script, spec);
}

void wmap_effect_falling_stop(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer) {
    // A group outside 0 to 3 is passed over without a report. The body still runs afterwards, so
    // the particle update goes on for the rest of the phase.
    if (spec.group >= 0 && spec.group < 4) g_wmap_falling_spawn_counts[spec.group] = 0;
    wmap_effect_falling_phase(script, spec, timer);
}

void wmap_effect_write_fountain(const WmapFountainSpec& spec) {
    // Written even when the record lookup below gives null; in that case only the record is
    // skipped.
    if (spec.intensity != wmap_keep_value) g_wmap_particle_intensity = spec.intensity;
    if (WmapParticleConfig* c = wmap_effect_particle_config(spec.config_offset)) {
        c->velocity_min = spec.velocity_min, c->velocity_range = spec.velocity_range;
        c->lifetime_min = spec.lifetime_min, c->lifetime_range = spec.lifetime_range;
        c->spawn_interval = spec.spawn_interval, c->radial_step = spec.radial_step;
        c->first_motion = spec.first_motion, c->texture_index = spec.texture_index;
        c->sequence = spec.sequence, c->radius = spec.radius;
    }
}

void wmap_effect_fountain_setup(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer) {
    wmap_effect_write_fountain(spec);
    // The spec has two separate ranges of the same count: motions counted from first_motion, and
    // actors with their animation slots counted from first_actor. The motions are freed before the
    // body runs so that no state from an earlier use is carried into the first update.
    wmap_effect_free_motions(spec.first_motion, spec.count);
    wmap_effect_set_banks(spec.first_actor, spec.count, spec.bank);
    wmap_script_next(script, timer);
    wmap_effect_fountain_body(script, spec);
}

void wmap_effect_fountain_body(const WmapScript& script, const WmapFountainSpec& spec) {
    WmapParticleConfig* config = wmap_effect_particle_config(spec.config_offset);
    if (config != nullptr && slots_ok(spec.first_actor, spec.count)) {
        // Actors and animations are passed from first_actor on, so the particle system receives
        // matching pairs. The record goes over as a plain integer pointer that begins at
        // unused_00.
        wmap_update_particle_system(&g_wmap_sprite_actors[spec.first_actor], &g_wmap_actor_animations[spec.first_actor],
                                    spec.count, spec.peak_shade, spec.initial_shade, spec.shade_step, spec.mode,
                                    &config->unused_00);
    } else {
        wmap_report_error();
    }
    // Reached after an error too, so the phase still counts down and the script does not get
    // stuck.
    wmap_script_wait(script);
}

void wmap_effect_fountain_stop(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer) {
    // An interval of -1 ends spawning while the body keeps updating the particles. The next set-up
    // writes the spec's interval again, so the same record can be reused.
    if (WmapParticleConfig* c = wmap_effect_particle_config(spec.config_offset)) c->spawn_interval = -1;
    wmap_script_next(script, timer);
    wmap_effect_fountain_body(script, spec);
}

// The velocity pair and the intensity are not touched; an effect that needs them has to set them
// itself.
void wmap_effect_set_particle_settings(const WmapParticleSettings& s) {
    g_wmap_particle_lifetime_min = s.lifetime_min;
    g_wmap_particle_lifetime_range = s.lifetime_range;
    g_wmap_particle_spawn_interval = s.spawn_interval;
    g_wmap_particle_radial_step = s.radial_step;
    g_wmap_particle_first_motion = s.first_motion;
    g_wmap_particle_texture_index = s.texture_index;
    g_wmap_particle_sequence = s.sequence;
    g_wmap_particle_radius = s.radius;
}

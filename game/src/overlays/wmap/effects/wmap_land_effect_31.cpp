// Land effect 31: a timeline of 778 frames; sprites, box particles and frame-animated models at the
// focused land, the view mode and screen fade, backdrop colours, an effect-camera turn and shift,
// flash models and particle bursts, and the backdrop gradient restored at the end.
#include "overlays/wmap/effects/wmap_land_effect_31.h"

#include "overlays/wmap/effects/wmap_effect_camera_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

// Read only by timeline entry 41, which copies the whole struct. POLY_G4 is libgpu's four-point
// Gouraud primitive, so corner positions come back along with the colours.
extern POLY_G4 g_wmap_backdrop_gradient_template;

namespace {

// The outer script: it starts the focus step, waits for idle, starts the timeline and waits for
// idle again before it advances.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_31);
// Carries the cues. Odd entries 1 to 41 act, even entries 2 to 42 only wait, and entry 43
// finishes.
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_31_timeline);
// Indexed by sequence number. Slot 0 is an empty script that only fills the gap, and no helper
// here is called with 0. The tables below use the same numbers with empty rows for sequences of
// another kind, so a renumbered sequence has to move in all of them.
const WmapScript k_sequence[21] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_13),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_14),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_15),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_16),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_17),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_18),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_19),
                                   WMAP_EFFECT_SCRIPT(land_effect_31_sequence_20)};

// Timeline entries 1, 3, .., 41; entry 43 finishes (the land was written at entry 39).
const WmapEffectCue k_cues[] = {
    {wmap_cue_sound | wmap_cue_event, 0, 0, 52, {wmap_land_effect_31_run_sequence_18}, 15},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_20}, 15},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_2}, 22},
    {wmap_cue_backdrop | wmap_cue_tint, 0x704060, 12, 0, {wmap_land_effect_31_run_sequence_13}, 11},
    {wmap_cue_hide_overlay, 0, 0, 0, {}, 40},
    {wmap_cue_tint, 0x352030, 0, 0, {wmap_land_effect_31_run_sequence_17, wmap_land_effect_31_run_sequence_10}, 10},
    {0, 0, 0, 0, {}, 4},
    {wmap_cue_tint | wmap_cue_backdrop, 0, 1, 0, {}, 15},
    {wmap_cue_backdrop, 0, 0, 0, {}, 56},
    {wmap_cue_hide_mesh | wmap_cue_backdrop, 0, 0, 0, {wmap_land_effect_31_run_sequence_7}, 15},
    {0, 0, 0, 0, {}, 10},
    // Sequence 15 starts first, before the cue.
    {wmap_cue_backdrop,
     0,
     0,
     0,
     {wmap_land_effect_31_run_sequence_16, wmap_land_effect_31_run_sequence_14, wmap_land_effect_31_run_sequence_5,
      wmap_land_effect_31_run_sequence_4},
     20},
    {0, 0, 0, 0, {}, 30},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_3}, 160},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_8}, 7},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_11}, 20},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_1}, 40},
    {wmap_cue_backdrop, 0, 0, 0, {wmap_land_effect_31_run_sequence_12}, 30},
    {wmap_cue_backdrop | wmap_cue_tint, 0x701050, 0, 0, {wmap_land_effect_31_run_sequence_19}, 88},
    {wmap_cue_tint | wmap_cue_backdrop | wmap_cue_show_mesh | wmap_cue_commit_land,
     0x808080,
     16,
     0,
     {wmap_land_effect_31_run_sequence_9},
     28},
    {0, 0, 0, 0, {wmap_land_effect_31_run_sequence_6}, 120},
};

// Turns an odd timeline entry into its row: entry 1 gives row 0, entry 23 gives (23 - 1) / 2 = 11
// and entry 41 gives row 20, the last. An even entry would silently repeat the row before it,
// since 24 also gives 11.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Backdrop colours, handed over in pairs. Entries 17, 19, 35, 37 and 41 pass one colour twice;
// only entry 23 passes two different ones, k_blue and k_grey.
constexpr WmapColor3 k_violet{180, 0, 150};
constexpr WmapColor3 k_white{200, 200, 200};
constexpr WmapColor3 k_blue{96, 12, 200};
constexpr WmapColor3 k_grey{160, 160, 160};
constexpr WmapColor3 k_teal{0, 100, 120};
constexpr WmapColor3 k_black{0, 0, 0};

// The camera turns and shifts fully on the move's first frame; later the shift eases back by 5.
constexpr WmapCameraMove k_camera_swing{{306, 0, 450, 0}, {620, 0, 0, 0}, {306, 0, -450, 0}, {620, 0, 0, 0}};
// Taken up at entry 25. A shift of 620 needs 620 / 5 = 124 frames to ease back, and the cues from
// entry 25 up to entry 37, where the move is ended, count 287 frames, so it has time to finish.
constexpr WmapCameraMove k_camera_return{{0, 0, 0, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

// Sequences 2, 17, 18 and 19: actor, bank, sequence, shade, target, step, texture, depth; the first
// phase's frames; the fade-out's step and frames (18 and 19).
constexpr WmapEffectSprite k_sprites[20] = {
    {}, {}, {5, 1, 3, 1, 129, 8, 15, 2}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {7, 0, 1, 1, 97, 4, 43, 8},
    {8, 0, 2, 1, 129, 2, 16, 8},
    {9, 0, 3, 1, 129, 2, 16, 8},
};
// Frames of the first phase, by sequence number. Each must cover the shade's rise: sequence 19
// goes from 1 to 129 by 2, which is 64 steps out of 180 frames; sequence 17 goes from 1 to 97 by
// 4, which is 24 out of 100.
constexpr std::int32_t k_sprite_timers[20] = {0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 107, 180};
// Step times frames has to cover the shade gained: 8 * 16 and 4 * 32 are both 128, the way from
// 129 down to 1. Sequences 2 and 17 keep zeros because their scripts have no fade step.
constexpr std::int16_t k_fade_steps[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 4};
constexpr std::int32_t k_fade_timers[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 32};

// Used by step 01 of the sprite sequences; the row also picks the actor, and rows 2, 17, 18 and 19
// use actors 5, 7, 8 and 9, so they can overlap in time.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
// Passes 0 as the shade to fade to. Only sequences 18 and 19 come here; with the zero step and
// zero frames of the other rows it would have nothing to count.
void sprite_fade(int n) { wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], 0, k_fade_steps[n], k_fade_timers[n]); }

// Sequence 3: actor 6 from scale 0, drawn in variant 1, growing to full scale while it fades out.
constexpr WmapEffectSprite k_grower{6, 0, 0, 1, 129, 2, 16, 8};
// 240 / 16 = 15, so the limit is what stops scale_index at 15.
constexpr std::int32_t k_grow_step = 16, k_grow_limit = 240;

// One frame of sequence 3. The sprite is drawn before the scale moves, so a new scale shows on the
// next frame. With growing set, the first call stores index 0, the second 1, and the sixteenth 240
// / 16 = 15, where it stays.
void grower_body(bool growing) {
    WmapSpriteActor& actor = g_wmap_sprite_actors[k_grower.actor];
    wmap_step_actor_animation(&actor, &g_wmap_actor_animations[k_grower.actor]);
    wmap_draw_actor_sprite(&actor, g_wmap_focus_screen_position, k_grower.texture, k_grower.depth, 1);
    if (growing) {
        // The shared word counts the growth in sixteenths of a scale step.
        std::int32_t& counter = g_wmap_particle_texture_index;
        // The counter never passes 240 in this phase, so the quotient is at most 15 and fits the
        // narrow field.
        actor.scale_index = static_cast<std::int8_t>(counter / k_grow_step);
        // Clamps by comparing the sum: from 224 the next value would be 240, which is not below
        // the limit, so the limit itself is stored and kept from then on.
        counter = counter + k_grow_step < k_grow_limit ? counter + k_grow_step : k_grow_limit;
    }
    wmap_script_wait(k_sequence[3]);
}
// Begins the 270 frames at scale 0. It runs the body itself, so the sprite is already stepped and
// drawn on the setup frame.
void grower_setup(void) {
    wmap_effect_start_sprite(k_grower);
    // Written after the start call, so zero stands whatever the start left in the field, and
    // before the first draw below.
    g_wmap_sprite_actors[k_grower.actor].scale_index = 0;
    wmap_script_next(k_sequence[3], 270);
    grower_body(false);
}
// Begins the last 64 frames: the shade falls by 2 a frame, 2 * 64 = 128 in all, while the scale
// reaches 15 within the first sixteen.
void grower_fade(void) {
    wmap_effect_fade_actors(k_grower.actor, 1, 0, 2);
    // Sequence 14 counts in this same word and leaves about 8 * 272 = 2176 there. Without the
    // reset the first scale would be 2176 / 16 = 136, too large for a signed byte. By the timers
    // sequence 14 is over some 48 frames before this step; keep that gap when changing either one.
    g_wmap_particle_texture_index = 0;
    wmap_script_next(k_sequence[3], 64);
    grower_body(true);
}

// Sequences 7 to 9: flash models of packs 6, 8 and 4.
const WmapFlashSpec k_flashes[10] = {
    {}, {}, {}, {}, {}, {}, {},
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, &g_wmap_effect_model_pack_6, 1, 128},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, &g_wmap_effect_model_pack_8, 4, 32},
    {&g_wmap_effect_model_c_rotation, &g_wmap_effect_fade_c, &g_wmap_effect_model_pack_4, 2, 64},
};

// In each of the three specs the last two numbers multiply to 128: 1 * 128, 4 * 32 and 2 * 64.
// Keep the product when making a flash faster or slower.
void flash_setup(int n) { wmap_effect_flash_setup(k_sequence[n], k_flashes[n]); }
// Run by step 02 only; unlike the model sequences, a flash has no separate falling step.
void flash_body(int n) { wmap_effect_flash_body(k_sequence[n], k_flashes[n]); }

// Sequences 4 and 10 to 16: one model each, under the effect camera or turned by a rotation of its
// own, fading in to a cap and out; the counted ones pick model (counter / 16) & mask.
struct Model {
    // Starts with the model pack, which is null for sequences 10 and 11; the whole struct goes to
    // the draw call as it stands.
    WmapEffectModel look;
    SVECTOR* rotation;  ///< null: the effect camera
    // Added to rotation->vz after each draw. It has no effect where rotation is null, and those
    // rows hold 0.
    std::int16_t turn;
    std::int32_t* counter;  ///< null: model 0
    // Counter units are sixteenths of a model: a step of 16 changes the model every frame, 8 every
    // second frame. The mask must be one less than a power of two, as 3 and 7 are, because it
    // wraps the index by keeping its low bits.
    std::int32_t counter_step, mask;
    // Points to a shared global. Each row names a different one, which is needed since sequences
    // 4, 14, 15 and 16 run at the same time.
    std::int32_t* fade;
    // first_fade is stored at setup; rise is added up to cap in the first phase and fall is taken
    // off in the second. Sequence 12 begins at its cap of 129 and so appears at full strength at
    // once.
    std::int32_t first_fade, rise, cap, fall;
    // Frames of the two phases. In every row fall * falling_timer is 128: 2 * 64 for sequence 4,
    // 128 * 1 for sequence 11, 8 * 16 for sequence 15. That brings the cap of 129 or 128 down to 1
    // or 0 just as the phase runs out; a shorter timer would cut the model off while still
    // visible.
    std::int32_t rising_timer, falling_timer;
    // Passed to the draw call only; the rotation and the camera transform do not see it.
    std::int32_t x_offset, y_offset;
};
// Rows 4 and 10 to 16 are in use. Counters are borrowed particle globals, a different one in each
// counted row, but row 14's is also sequence 3's growth counter. Before giving a row another word,
// check which sequences run alongside it.
const Model k_models[17] = {
    {},
    {},
    {},
    {},
    {{&g_wmap_effect_model_pack_1, 10, 54, 0x7940, 0x1001}, nullptr, 0, &g_wmap_particle_velocity_min, 16, 3,
     &g_wmap_effect_wave_phase, 1, 2, 129, 2, 146, 64, 0, 0},
    {},
    {},
    {},
    {},
    {},
    {{nullptr, 10, 54, 0x7880, 0x1001}, &g_wmap_effect_model_f_rotation, 16, &g_wmap_particle_velocity_range, 16, 7,
     &g_wmap_effect_fade_e, 1, 4, 129, 16, 90, 8, 6, -24},
    {{nullptr, 10, 54, 0x7880, 0x1001}, &g_wmap_land_effect_31_sequence_11_rotation, 16, &g_wmap_particle_sequence, -16,
     7, &g_wmap_aux_effect_fade_b, 1, 2, 129, 128, 182, 1, 4, -20},
    {{&g_wmap_effect_model_pack_3, 10, 54, 0x7900, 0x1001}, &g_wmap_effect_model_d_rotation, 144,
     &g_wmap_particle_radial_step, -32, 3, &g_wmap_effect_fade_d, 129, 2, 129, 8, 104, 16, 4, -20},
    {{&g_wmap_effect_model_pack_7, 10, 54, 0x7900, 0x1001}, &g_wmap_effect_model_g_rotation, 96,
     &g_wmap_particle_first_motion, 16, 3, &g_wmap_aux_effect_fade_c, 1, 2, 129, 16, 135, 8, 6, -24},
    {{&g_wmap_effect_model_pack_9, 10, 54, 0x7880, 1}, nullptr, 0, &g_wmap_particle_texture_index, 8, 3,
     &g_wmap_aux_effect_fade_a, 1, 2, 129, 4, 240, 32, 0, 0},
    {{&g_wmap_effect_model_pack_5, 176, 53, 0x7800, 1}, nullptr, 0, nullptr, 0, 0, &g_wmap_particle_lifetime_min, 0, 8,
     128, 8, 248, 16, -50, 0},
    {{&g_wmap_effect_model_pack_2, 10, 53, 0x7840, 1}, nullptr, 0, nullptr, 0, 0, &g_wmap_particle_lifetime_range, 1,
     8, 129, 4, 112, 32, 0, 0},
};

// One frame of a model sequence: set the transform, pick the model, draw, then move counter, fade
// and rotation on. Since the draw comes first, the setup frame shows model 0 at first_fade with no
// rotation. Both phases share this body and differ only in the direction of the fade.
void model_body(int n, bool rising) {
    const Model& m = k_models[n];
    // The transform is set again on every call, because other sequences running in the same frame
    // set their own.
    if (m.rotation == nullptr) {
        wmap_set_effect_camera_transform();
    } else {
        wmap_set_map_rotation(m.rotation);
    }
    // A counter running negative picks from the quotient truncated toward zero.
    const std::int32_t model = m.counter != nullptr ? (*m.counter / 16) & m.mask : 0;
    // Reads the fade before it is changed below, so the value drawn is the one left by the
    // previous frame.
    wmap_effect_draw_offset_model(m.look, model, *m.fade, m.x_offset, m.y_offset);
    // Runs on without a wrap, as the mask does the wrapping. Sequence 11 steps by -16 and shows 0,
    // 7, 6, 5 and so on backwards; sequence 12 steps by -32 and gets 0, -2, -4, which under mask 3
    // alternates between models 0 and 2.
    if (m.counter != nullptr) *m.counter += m.counter_step;
    if (rising) {
        wmap_effect_raise_fade(*m.fade, m.rise, m.cap);
    } else {
        wmap_effect_lower_fade(*m.fade, m.fall);
    }
    // Done after the draw so that the first frame keeps the zero rotation. The fastest row turns
    // by 144 over about 120 frames, 17280 in all, which still fits a short.
    if (m.rotation != nullptr) m.rotation->vz = static_cast<short>(m.rotation->vz + m.turn);
    wmap_script_wait(k_sequence[n]);
}
// Begins the rising phase. The fade, rotation and counter are globals that keep their last values,
// so all three are set here before the body reads them; otherwise a second run of the effect would
// begin where the first one stopped.
void model_setup(int n) {
    const Model& m = k_models[n];
    *m.fade = m.first_fade;
    if (m.rotation != nullptr) *m.rotation = g_wmap_zero_rotation;
    if (m.counter != nullptr) *m.counter = 0;
    // Comes before the body because the body ends in a wait on this script, and that wait belongs
    // to the new phase.
    wmap_script_next(k_sequence[n], m.rising_timer);
    model_body(n, true);
}
// Begins the falling phase without touching counter or rotation, so the animation and the turn
// carry on unbroken from the rising phase.
void model_fall(int n) {
    wmap_script_next(k_sequence[n], k_models[n].falling_timer);
    model_body(n, false);
}

// Sequences 1 and 6: bursts under the effect camera on the blocks at words 30 and 20, actors and
// slots from 64 with motions from 60.
constexpr WmapFountainSpec k_bursts[7] = {
    {},
    {120, 40, -8, 20, 20, 30, 1, 3900, 60, 15, 2, 10000, 64, 40, 1, 0, 127, 4, 0},
    {}, {}, {}, {},
    {80, 32, -3, 8, 20, 30, 1, 1500, 60, 15, 1, 10000, 64, 32, 1, 0, 127, 2, 0},
};
// First number for the setup, second for the time after the stop. Sequences 1 and 6 work on the
// same blocks and actors, so they must not overlap: sequence 1 lasts 40 + 32 = 72 frames and
// sequence 6 starts 186 frames after it.
constexpr std::int32_t k_burst_timers[7][2] = {{}, {40, 32}, {}, {}, {}, {}, {32, 32}};

void burst_setup(int n) { wmap_effect_camera_fountain_setup(k_sequence[n], k_bursts[n], k_burst_timers[n][0]); }
// Serves both phases; the script calls it again after the stop step, for the 32 frames that
// follow.
void burst_body(int n) { wmap_effect_camera_fountain_body(k_sequence[n], k_bursts[n]); }
// Hands over the second timer, so it belongs at the change of phase and is called once, from step
// 03.
void burst_stop(int n) { wmap_effect_camera_fountain_stop(k_sequence[n], k_bursts[n], k_burst_timers[n][1]); }

// Sequences 5 and 20: boxes of still particles at words 0 and 40; sequence 5's box turns under its
// own rotation by 24 a frame.
struct Box {
    // Identifies the config block: box_setup writes the spec there and box_body looks it up again
    // on each frame, so both must use the same word.
    std::int32_t word;
    WmapBoxSpec spec;
    // bank is given to the box's actors at setup; timer is the length of the phase before the
    // fade.
    std::int32_t bank, timer;
    // Multiplied by fade_timer this gives 128 in both rows: 8 * 16 for sequence 5 and 32 * 4 for
    // sequence 20, which therefore vanishes four times as fast.
    std::int16_t fade_step;
    std::int32_t fade_timer;
};
// Only rows 5 and 20 are filled. Sequence 20 lasts 100 + 4 = 104 frames and sequence 5 starts 198
// frames after it, so the two boxes are not up together.
constexpr Box k_boxes[21] = {
    {}, {}, {}, {}, {},
    {0, {40, 20, -210, 420, -210, 420, 0, 80, 129, 1, 8, 80, 15, 0}, 1, 204, 8, 16},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {40, {40, 200, -310, 40, -100, 40, 0, 45, 129, 1, 32, 4, 15, 0}, 2, 100, 32, 4},
};
constexpr std::int16_t k_box_turn = 24;

// One frame of a box sequence. A missing block is reported, but the turn and the wait below still
// run, so the script goes on counting and reaches its end.
void box_body(int n) {
    const Box& b = k_boxes[n];
    SVECTOR& turn = g_wmap_land_effect_31_sequence_5_rotation;
    // Only sequence 5 sets a transform of its own here; it must come before the update so that
    // this frame's particles use it.
    if (n == 5) wmap_set_effect_model_transform(&g_wmap_camera_translation, &turn);
    // The null test keeps a failed lookup away from the update call.
    if (WmapBoxParticleConfig* box = wmap_effect_box(b.word)) {
        wmap_update_box_particles(box);
    } else {
        wmap_report_error();
    }
    // Moved on after the update, so the first frame is drawn unturned. Over about 220 frames it
    // adds up to 5280, well within a short.
    if (n == 5) turn.vz = static_cast<short>(turn.vz + k_box_turn);
    wmap_script_wait(k_sequence[n]);
}
// Writes the block before the first body call looks it up, and gives the actors their bank before
// that same call updates them.
void box_setup(int n) {
    const Box& b = k_boxes[n];
    wmap_effect_write_box(b.word, b.spec);
    wmap_effect_set_banks(b.spec.first, b.spec.count, b.bank);
    // The rotation is a global that outlives the sequence; without this a second run would start
    // at the angle where the last one ended.
    if (n == 5) g_wmap_land_effect_31_sequence_5_rotation = g_wmap_zero_rotation;
    // Only sequence 20 releases the motions for its range; sequence 5 leaves them as they are.
    if (n == 20) wmap_effect_free_motions(b.spec.first, b.spec.count);
    wmap_script_next(k_sequence[n], b.timer);
    box_body(n);
}
// Begins the last phase. The actors fade towards 0 while the box keeps updating, and for sequence
// 5 keeps turning.
void box_fade(int n) {
    const Box& b = k_boxes[n];
    wmap_effect_fade_actors(b.spec.first, b.spec.count, 0, b.fade_step);
    wmap_script_next(k_sequence[n], b.fade_timer);
    box_body(n);
}

}  // namespace

// The runners only bind a script to the plain signature that the cue table and the start calls
// need, since a function pointer cannot carry a script along.
std::int32_t wmap_land_effect_31_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_31_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_31_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_31_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_31_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_31_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_31_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_31_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_31_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_31_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_31_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_31_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_31_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_31_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_effect_31_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }
std::int32_t wmap_land_effect_31_run_sequence_14(std::int32_t reset) { return wmap_run_script(k_sequence[14], reset); }
std::int32_t wmap_land_effect_31_run_sequence_15(std::int32_t reset) { return wmap_run_script(k_sequence[15], reset); }
std::int32_t wmap_land_effect_31_run_sequence_16(std::int32_t reset) { return wmap_run_script(k_sequence[16], reset); }
std::int32_t wmap_land_effect_31_run_sequence_17(std::int32_t reset) { return wmap_run_script(k_sequence[17], reset); }
std::int32_t wmap_land_effect_31_run_sequence_18(std::int32_t reset) { return wmap_run_script(k_sequence[18], reset); }
std::int32_t wmap_land_effect_31_run_sequence_19(std::int32_t reset) { return wmap_run_script(k_sequence[19], reset); }
std::int32_t wmap_land_effect_31_run_sequence_20(std::int32_t reset) { return wmap_run_script(k_sequence[20], reset); }

void wmap_land_effect_31_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_31_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Calls step 03 directly once the script is idle, so the timeline starts in the same frame in
// which the idle state is seen.
void wmap_land_effect_31_step_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_31_step_03();
}
void wmap_land_effect_31_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_31_run_timeline, true); }
// The same pattern for the end: step 05 advances the script in the frame that finds it idle.
void wmap_land_effect_31_step_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_31_step_05();
}
void wmap_land_effect_31_step_05(void) { wmap_script_advance(k_top); }

void wmap_land_effect_31_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_31_timeline_step_01(void) { cue(1); }
void wmap_land_effect_31_timeline_step_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_03(void) { cue(3); }
void wmap_land_effect_31_timeline_step_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_05(void) { cue(5); }
void wmap_land_effect_31_timeline_step_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_07(void) { cue(7); }
void wmap_land_effect_31_timeline_step_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_09(void) { cue(9); }
void wmap_land_effect_31_timeline_step_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_11(void) { cue(11); }
void wmap_land_effect_31_timeline_step_12(void) { wmap_script_wait(k_timeline); }
// Raises the camera move flag well ahead of entry 21, which starts the move. A move that finds the
// flag at 0 ends itself, so the flag has to be up by then.
void wmap_land_effect_31_timeline_step_13(void) {
    g_wmap_screen_fade_mode = 2;
    g_wmap_effect_camera_move_active = 1;
    cue(13);
}
void wmap_land_effect_31_timeline_step_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_15(void) { cue(15); }
void wmap_land_effect_31_timeline_step_16(void) { wmap_script_wait(k_timeline); }
// Sets the view mode to -1, which holds until entry 37 puts it back to 0. The two entries belong
// together: dropping the later one would leave the mode at -1 after the effect.
void wmap_land_effect_31_timeline_step_17(void) {
    g_wmap_view_mode = -1;
    cue(17);
    wmap_effect_set_backdrop_colors(k_violet, k_violet);
}
void wmap_land_effect_31_timeline_step_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_19(void) {
    cue(19);
    wmap_effect_set_backdrop_colors(k_white, k_white);
}
void wmap_land_effect_31_timeline_step_20(void) { wmap_script_wait(k_timeline); }
// Starts the camera swing before its cue; the cue itself starts no sequence and only holds for 10
// frames.
void wmap_land_effect_31_timeline_step_21(void) {
    wmap_effect_start_camera_move(k_camera_swing);
    cue(21);
}
void wmap_land_effect_31_timeline_step_22(void) { wmap_script_wait(k_timeline); }
// The busiest entry: five sequences begin here. The cue's list already names four, so sequence 15
// is started by hand.
void wmap_land_effect_31_timeline_step_23(void) {
    wmap_start_sequence(wmap_land_effect_31_run_sequence_15);
    cue(23);
    wmap_effect_set_backdrop_colors(k_blue, k_grey);
}
void wmap_land_effect_31_timeline_step_24(void) { wmap_script_wait(k_timeline); }
// Gives the running move new values and does not start another; the move from entry 21 must still
// be active.
void wmap_land_effect_31_timeline_step_25(void) {
    wmap_effect_aim_camera(k_camera_return);
    cue(25);
}
void wmap_land_effect_31_timeline_step_26(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_27(void) { cue(27); }
void wmap_land_effect_31_timeline_step_28(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_29(void) { cue(29); }
void wmap_land_effect_31_timeline_step_30(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_31(void) { cue(31); }
void wmap_land_effect_31_timeline_step_32(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_33(void) { cue(33); }
void wmap_land_effect_31_timeline_step_34(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_step_35(void) {
    cue(35);
    wmap_effect_set_backdrop_colors(k_black, k_black);
}
void wmap_land_effect_31_timeline_step_36(void) { wmap_script_wait(k_timeline); }
// Undoes what entries 13 and 17 set up: the move flag and the view mode go back to 0. Here the
// backdrop colours are written before the cue, while the other entries with colours write them
// after it; keep that order.
void wmap_land_effect_31_timeline_step_37(void) {
    wmap_effect_set_backdrop_colors(k_teal, k_teal);
    // The camera move clears its offsets and ends at its next call.
    g_wmap_effect_camera_move_active = 0;
    g_wmap_view_mode = 0;
    cue(37);
}
void wmap_land_effect_31_timeline_step_38(void) { wmap_script_wait(k_timeline); }
// The cue shows the mesh hidden at entry 19 and commits the land. Sequence 19 began 88 frames
// earlier and needs 64 to reach full shade, so its sprite is at full strength at the change.
void wmap_land_effect_31_timeline_step_39(void) { cue(39); }
void wmap_land_effect_31_timeline_step_40(void) { wmap_script_wait(k_timeline); }
// Last cue. The gradient is copied after the colour call, so the template's contents are what
// remains, whatever that call wrote. The 120 frames that follow leave room for sequence 6, which
// needs 32 + 32.
void wmap_land_effect_31_timeline_step_41(void) {
    cue(41);
    wmap_effect_set_backdrop_colors(k_black, k_black);
    g_wmap_backdrop_gradient = g_wmap_backdrop_gradient_template;
}
void wmap_land_effect_31_timeline_step_42(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_31_timeline_finish(void) { wmap_script_finish(k_timeline); }

void wmap_land_effect_31_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_31_sequence_1_step_01(void) { burst_setup(1); }
void wmap_land_effect_31_sequence_1_step_02(void) { burst_body(1); }
// Only the stop differs between the two halves of a burst; steps 02 and 04 are the same call.
void wmap_land_effect_31_sequence_1_step_03(void) { burst_stop(1); }
void wmap_land_effect_31_sequence_1_step_04(void) { burst_body(1); }
void wmap_land_effect_31_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_31_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// No fade step follows: after its 100 frames the sequence goes straight to its end at whatever
// shade it has reached.
void wmap_land_effect_31_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_31_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_31_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_31_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_31_sequence_3_step_01(void) { grower_setup(); }
void wmap_land_effect_31_sequence_3_step_02(void) { grower_body(false); }
void wmap_land_effect_31_sequence_3_step_03(void) { grower_fade(); }
// Passes true where step 02 passes false, so the scale grows only in the last phase.
void wmap_land_effect_31_sequence_3_step_04(void) { grower_body(true); }
void wmap_land_effect_31_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_31_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// Rises from 1 by 2 and meets the cap of 129 after 64 of its 146 frames, then holds until step 03.
void wmap_land_effect_31_sequence_4_step_01(void) { model_setup(4); }
void wmap_land_effect_31_sequence_4_step_02(void) { model_body(4, true); }
void wmap_land_effect_31_sequence_4_step_03(void) { model_fall(4); }
void wmap_land_effect_31_sequence_4_step_04(void) { model_body(4, false); }
void wmap_land_effect_31_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_31_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_31_sequence_5_step_01(void) { box_setup(5); }
void wmap_land_effect_31_sequence_5_step_02(void) { box_body(5); }
void wmap_land_effect_31_sequence_5_step_03(void) { box_fade(5); }
void wmap_land_effect_31_sequence_5_step_04(void) { box_body(5); }
void wmap_land_effect_31_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_31_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_31_sequence_6_step_01(void) { burst_setup(6); }
void wmap_land_effect_31_sequence_6_step_02(void) { burst_body(6); }
void wmap_land_effect_31_sequence_6_step_03(void) { burst_stop(6); }
void wmap_land_effect_31_sequence_6_step_04(void) { burst_body(6); }
void wmap_land_effect_31_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_31_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_31_sequence_7_step_01(void) { flash_setup(7); }
void wmap_land_effect_31_sequence_7_step_02(void) { flash_body(7); }
void wmap_land_effect_31_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_31_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_31_sequence_8_step_01(void) { flash_setup(8); }
void wmap_land_effect_31_sequence_8_step_02(void) { flash_body(8); }
void wmap_land_effect_31_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_31_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_31_sequence_9_step_01(void) { flash_setup(9); }
void wmap_land_effect_31_sequence_9_step_02(void) { flash_body(9); }
void wmap_land_effect_31_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_31_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// Rises by 4, so the cap is met after 32 of 90 frames; the fall by 16 then takes 8.
void wmap_land_effect_31_sequence_10_step_01(void) { model_setup(10); }
void wmap_land_effect_31_sequence_10_step_02(void) { model_body(10, true); }
void wmap_land_effect_31_sequence_10_step_03(void) { model_fall(10); }
void wmap_land_effect_31_sequence_10_step_04(void) { model_body(10, false); }
void wmap_land_effect_31_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_31_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_31_sequence_11_step_01(void) { model_setup(11); }
void wmap_land_effect_31_sequence_11_step_02(void) { model_body(11, true); }
// Drops the fade by 128 in a single step, from 129 to 1, so the model goes out abruptly.
void wmap_land_effect_31_sequence_11_step_03(void) { model_fall(11); }
void wmap_land_effect_31_sequence_11_step_04(void) { model_body(11, false); }
void wmap_land_effect_31_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_31_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_31_sequence_12_step_01(void) { model_setup(12); }
void wmap_land_effect_31_sequence_12_step_02(void) { model_body(12, true); }
void wmap_land_effect_31_sequence_12_step_03(void) { model_fall(12); }
void wmap_land_effect_31_sequence_12_step_04(void) { model_body(12, false); }
void wmap_land_effect_31_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_effect_31_sequence_13_reset(void) { wmap_script_reset(k_sequence[13]); }
void wmap_land_effect_31_sequence_13_step_01(void) { model_setup(13); }
void wmap_land_effect_31_sequence_13_step_02(void) { model_body(13, true); }
void wmap_land_effect_31_sequence_13_step_03(void) { model_fall(13); }
void wmap_land_effect_31_sequence_13_step_04(void) { model_body(13, false); }
void wmap_land_effect_31_sequence_13_end(void) { wmap_script_advance(k_sequence[13]); }

void wmap_land_effect_31_sequence_14_reset(void) { wmap_script_reset(k_sequence[14]); }
// Its counter moves by 8, so each of the four models stays for two frames: 0, 0, 1, 1 and so on.
void wmap_land_effect_31_sequence_14_step_01(void) { model_setup(14); }
void wmap_land_effect_31_sequence_14_step_02(void) { model_body(14, true); }
void wmap_land_effect_31_sequence_14_step_03(void) { model_fall(14); }
void wmap_land_effect_31_sequence_14_step_04(void) { model_body(14, false); }
void wmap_land_effect_31_sequence_14_end(void) { wmap_script_advance(k_sequence[14]); }

void wmap_land_effect_31_sequence_15_reset(void) { wmap_script_reset(k_sequence[15]); }
// Goes from 0 to 128 and back by 8, 16 steps either way, unlike the other model rows, which end on
// 1.
void wmap_land_effect_31_sequence_15_step_01(void) { model_setup(15); }
void wmap_land_effect_31_sequence_15_step_02(void) { model_body(15, true); }
void wmap_land_effect_31_sequence_15_step_03(void) { model_fall(15); }
void wmap_land_effect_31_sequence_15_step_04(void) { model_body(15, false); }
void wmap_land_effect_31_sequence_15_end(void) { wmap_script_advance(k_sequence[15]); }

void wmap_land_effect_31_sequence_16_reset(void) { wmap_script_reset(k_sequence[16]); }
void wmap_land_effect_31_sequence_16_step_01(void) { model_setup(16); }
void wmap_land_effect_31_sequence_16_step_02(void) { model_body(16, true); }
void wmap_land_effect_31_sequence_16_step_03(void) { model_fall(16); }
void wmap_land_effect_31_sequence_16_step_04(void) { model_body(16, false); }
void wmap_land_effect_31_sequence_16_end(void) { wmap_script_advance(k_sequence[16]); }

void wmap_land_effect_31_sequence_17_reset(void) { wmap_script_reset(k_sequence[17]); }
void wmap_land_effect_31_sequence_17_step_01(void) { sprite_setup(17); }
void wmap_land_effect_31_sequence_17_step_02(void) { sprite_body(17); }
void wmap_land_effect_31_sequence_17_end(void) { wmap_script_advance(k_sequence[17]); }

void wmap_land_effect_31_sequence_18_reset(void) { wmap_script_reset(k_sequence[18]); }
void wmap_land_effect_31_sequence_18_step_01(void) { sprite_setup(18); }
void wmap_land_effect_31_sequence_18_step_02(void) { sprite_body(18); }
// Sequence 18 fades by 8 over 16 frames, sequence 19 by 4 over 32, both after reaching 129.
void wmap_land_effect_31_sequence_18_step_03(void) { sprite_fade(18); }
void wmap_land_effect_31_sequence_18_step_04(void) { sprite_body(18); }
void wmap_land_effect_31_sequence_18_end(void) { wmap_script_advance(k_sequence[18]); }

void wmap_land_effect_31_sequence_19_reset(void) { wmap_script_reset(k_sequence[19]); }
void wmap_land_effect_31_sequence_19_step_01(void) { sprite_setup(19); }
void wmap_land_effect_31_sequence_19_step_02(void) { sprite_body(19); }
void wmap_land_effect_31_sequence_19_step_03(void) { sprite_fade(19); }
void wmap_land_effect_31_sequence_19_step_04(void) { sprite_body(19); }
void wmap_land_effect_31_sequence_19_end(void) { wmap_script_advance(k_sequence[19]); }

void wmap_land_effect_31_sequence_20_reset(void) { wmap_script_reset(k_sequence[20]); }
// The 200-particle box of entry 3; it stands for 100 frames and has 4 for its fade.
void wmap_land_effect_31_sequence_20_step_01(void) { box_setup(20); }
void wmap_land_effect_31_sequence_20_step_02(void) { box_body(20); }
void wmap_land_effect_31_sequence_20_step_03(void) { box_fade(20); }
void wmap_land_effect_31_sequence_20_step_04(void) { box_body(20); }
void wmap_land_effect_31_sequence_20_end(void) { wmap_script_advance(k_sequence[20]); }

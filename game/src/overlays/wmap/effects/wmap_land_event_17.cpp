// Land event 17, the story event on land 17: the view scrolls to the land, the map darkens, and
// sprites sparkle at random spots around the focus point while models flash and sprites rain, three
// passes of one pattern; then the world map exits with the fade overlay. The timeline lasts 493
// frames after the scroll.
#include "overlays/wmap/effects/wmap_land_event_17.h"

#include "cd/cd_queue.h"
#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_event_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Plays one story event as layers of small scripts, each a list of step functions moved on by the
// shared script calls. The top script prepares the event through k_event and hands control to the
// timeline, which alternates between entries that start something and entries that wait. What it
// starts are thirteen short sequences that run beside it, each with its own script and its own
// position, rotation or fade globals, so different ones can overlap. Data follows the same order:
// load sets the focus point and the pack pointers, the first timeline entry queues the disc reads
// into those buffers, and the third uploads the textures before any sprite is shown.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_event_17);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_event_17_timeline);
// Slot 0 is left empty so that the index equals the sequence number used in the function names;
// k_sparkles does the same.
const WmapScript k_sequence[14] = {{},
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_event_17_sequence_13)};

constexpr std::int32_t k_land = 17;
constexpr std::uint32_t k_focus_point = 0x310094;  // x 148, y 49
// Heard three times: directly from timeline entry 3, then through the two cue rows marked
// wmap_cue_sound.
constexpr std::int32_t k_sound = 45;

// Has to run before queue_resources, which copies the two pack pointers into its destination list,
// and before the first sparkle, which reads the focus point.
void load(void) {
    // Both packs live inside the general load buffer, so whatever is read to the start of that
    // buffer has to end before offset 0x2000, and the first pack before 0x4000, or neighbouring
    // data is overwritten.
    g_wmap_effect_model_pack_1 = g_wmap_load_buffer + 0x2000;
    g_wmap_effect_model_pack_2 = g_wmap_load_buffer + 0x4000;
    g_wmap_focus_screen_position = k_focus_point;
    g_wmap_auxiliary_labels_hidden = 1;
}

// Fills the start-up slot of k_event with no work, because the timeline's own entries do the
// loading and the texture uploads.
void start_up(void) {}

// Binds the land number, the two preparation hooks, the timeline to run and the way out of the
// map; the steps of the top script from loading to exit all take this one record.
const WmapEventTop k_event{k_land, load, start_up, wmap_land_event_17_run_timeline, WMAP_EXIT_FADE_OVERLAY};

// The timeline loads the event's textures, banks and packs itself, 4613 to 4621 in order.
constexpr std::int32_t k_first_resource = 4613;

// Only queues the reads and returns without waiting for them, so the buffers can't be used until
// the queue has been drained again, as timeline entry 3 does.
void queue_resources(void) {
    // Lets reads that were queued earlier finish before nine more are added.
    cdrom_wait_queue_empty();
    // The position in this list decides which resource lands where: the three texture buffers get
    // 4613 to 4615, the animation banks 4616 to 4618, the load buffer 4619 and the model packs
    // 4620 and 4621. Moving an entry, or adding one in the middle, shifts every resource after it.
    void* const destinations[] = {g_wmap_effect_texture_buffer_0,
                                  g_wmap_effect_texture_buffer_1,
                                  g_wmap_effect_texture_buffer_2,
                                  g_wmap_animation_bank_0,
                                  g_wmap_animation_bank_1,
                                  g_wmap_animation_bank_2,
                                  g_wmap_load_buffer,
                                  g_wmap_effect_model_pack_1,
                                  g_wmap_effect_model_pack_2};
    std::int32_t resource = k_first_resource;
    for (void* destination : destinations) cdrom_queue_read(resource++, destination);
}

// Timeline entries 5, 7, .., 59: the sequences each starts, in order, and the wait after it;
// entries 27 and 39 also play the sound.
#define S(n) wmap_land_event_17_run_sequence_##n
// Row 1 is a lead-in; rows 2 to 10, 11 to 19 and 20 to 28 are the three passes. The waits of the
// first two passes add up to 110 frames each, and the third differs only in its last wait, 84 in
// place of 12, which outlasts the 36-frame sparkles started with it. The passes vary a little in
// what they start: the rain is in the first and third, the sound in the second. All the waits here
// make 414 frames, and the 30 and 18 set by entries 1 and 3 bring that to 462.
const WmapEffectCue k_cues[] = {
    {0, 0, 0, 0, {S(10)}, 12},
    {0, 0, 0, 0, {S(1), S(6), S(12), S(13)}, 4},
    {0, 0, 0, 0, {S(4), S(2)}, 20},
    {0, 0, 0, 0, {S(3), S(8)}, 4},
    {0, 0, 0, 0, {S(9)}, 8},
    {0, 0, 0, 0, {S(11), S(5)}, 14},
    {0, 0, 0, 0, {S(7), S(6)}, 16},
    {0, 0, 0, 0, {S(12), S(8), S(4)}, 24},
    {0, 0, 0, 0, {S(9), S(3)}, 8},
    {0, 0, 0, 0, {S(5), S(2)}, 12},
    {0, 0, 0, 0, {S(1), S(6), S(12)}, 4},
    {wmap_cue_sound, 0, 0, k_sound, {S(4)}, 20},
    {0, 0, 0, 0, {S(3), S(8)}, 4},
    {0, 0, 0, 0, {S(9)}, 8},
    {0, 0, 0, 0, {S(11), S(5)}, 14},
    {0, 0, 0, 0, {S(7), S(6)}, 16},
    {0, 0, 0, 0, {S(12), S(8), S(4)}, 24},
    {wmap_cue_sound, 0, 0, k_sound, {S(9), S(3)}, 8},
    {0, 0, 0, 0, {S(5), S(2)}, 12},
    {0, 0, 0, 0, {S(1), S(6), S(12), S(13)}, 4},
    {0, 0, 0, 0, {S(4)}, 20},
    {0, 0, 0, 0, {S(3), S(8)}, 4},
    {0, 0, 0, 0, {S(9)}, 8},
    {0, 0, 0, 0, {S(11), S(5)}, 14},
    {0, 0, 0, 0, {S(7), S(6)}, 16},
    {0, 0, 0, 0, {S(12), S(8), S(4)}, 24},
    {0, 0, 0, 0, {S(9), S(10), S(3)}, 8},
    {0, 0, 0, 0, {S(5), S(2)}, 84},
};
#undef S

// Turns an odd timeline entry number into a row: 5 gives row index 0, 27 gives 11, the first with
// the sound, and 59 gives 27, the last. An even number would silently round down to the row
// before, and 61 would read past the table.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 5) / 2]); }

// Sparkles of sequences 1 to 9: a sprite shown 36 frames at a random spot near the focus point.
struct Sparkle {
    // The sprite's fixed settings; the first value differs in all nine rows, and rows 4 to 6 hold
    // 9, 8, 7, so it can't be worked out from the sequence number.
    WmapEffectSprite sprite;
    // Points at the global that keeps this sparkle's packed spot between frames. Each row has its
    // own, so several sparkles can show at once without moving each other.
    std::uint32_t* position;
};
constexpr std::int16_t k_sparkle_depth = 2;
// Has to stay below the shortest gap between two starts of the same sequence, since both runs
// would use the same script and position. The tightest is sequence 8, started by entries 11 and
// 19, with 4 + 8 + 14 + 16 = 42 frames of waits between.
constexpr std::int32_t k_sparkle_frames = 36;
const Sparkle k_sparkles[10] = {
    {},
    {{4, 0, 0, 129, 129, 2, 8, k_sparkle_depth}, &g_wmap_effect_sprite_position_a},
    {{5, 0, 0, 129, 129, 2, 32, k_sparkle_depth}, &g_wmap_effect_sprite_position_b},
    {{6, 0, 0, 129, 129, 2, 33, k_sparkle_depth}, &g_wmap_effect_sprite_position_c},
    {{9, 1, 0, 129, 129, 2, 36, k_sparkle_depth}, &g_wmap_effect_sprite_position_d},
    {{8, 1, 0, 129, 129, 2, 17, k_sparkle_depth}, &g_wmap_effect_sprite_position_e},
    {{7, 1, 0, 129, 129, 2, 35, k_sparkle_depth}, &g_wmap_effect_sprite_position_f},
    {{10, 2, 0, 129, 129, 2, 37, k_sparkle_depth}, &g_wmap_effect_sprite_position_g},
    {{11, 2, 0, 129, 129, 2, 38, k_sparkle_depth}, &g_wmap_effect_sprite_position_h},
    {{12, 2, 0, 129, 129, 2, 39, k_sparkle_depth}, &g_wmap_effect_sprite_position_i},
};

// x from 10 left to 39 right of the focus point, y from 15 to 44 below it, in 16 bits.
std::uint32_t sparkle_position(void) {
    // The two draws are separate statements so that the first always goes to x and the second to
    // y; inside one expression the compiler could choose the order.
    const std::int32_t r1 = sov_native_rand();
    const std::int32_t r2 = sov_native_rand();
    // Each half goes through a signed 16-bit type, so a focus point left of or above the screen
    // origin would keep its negative value.
    const auto focus_x = static_cast<std::int16_t>(g_wmap_focus_screen_position & 0xFFFF);
    const auto focus_y = static_cast<std::int16_t>(g_wmap_focus_screen_position >> 16);
    // Multiplying and then shifting by 15 scales a draw of 0 to 32767 down to 0 to 49 without a
    // division. With the focus x of 148, a draw of 16384 gives 25, so x is 148 + 25 - 10 = 163;
    // the possible range is 138 to 187.
    const auto x = static_cast<std::uint16_t>(focus_x + (r1 * 50 >> 15) - 10);
    // Works like x with 30 steps: a draw of 16384 gives 15, so y is 49 + 15 + 15 = 79, within a
    // range of 64 to 93.
    const auto y = static_cast<std::uint16_t>(focus_y + (r2 * 30 >> 15) + 15);
    // The shift is done before the OR, so y fills the upper half. Because x is already unsigned
    // 16-bit, a negative x can't spread its sign bits over y. For x 163 and y 79 the result is
    // 0x4F00A3.
    return x | static_cast<std::uint32_t>(y) << 16;
}

// Reads the stored spot instead of drawing a new one, which keeps the sparkle in place for its
// whole run. The number has to be 1 to 9, as row 0 has a null position pointer.
void sparkle_body(int n) { wmap_effect_sprite_body_at(k_sequence[n], k_sparkles[n].sprite, *k_sparkles[n].position); }

// Picks the spot before the first body call, which would otherwise use the one left by the
// previous run.
void sparkle_setup(int n) {
    wmap_effect_start_sprite(k_sparkles[n].sprite);
    *k_sparkles[n].position = sparkle_position();
    // Sets the frame count for the step that follows; the body is then called at once, so the
    // setup frame gets its sparkle too.
    wmap_script_next(k_sequence[n], k_sparkle_frames);
    sparkle_body(n);
}

// Model flashes of sequences 10 to 12, each at its own screen offset.
const WmapFlashModel k_flashes[3] = {
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, {nullptr, 4, 53, 0x7800, 1, 0, -20, 50}, 4, 32},
    {&g_wmap_effect_model_b_rotation,
     &g_wmap_effect_fade_b,
     {&g_wmap_effect_model_pack_1, 4, 53, 0x7800, 1, 0, -50, -25},
     8,
     16},
    {&g_wmap_effect_model_c_rotation,
     &g_wmap_effect_fade_c,
     {&g_wmap_effect_model_pack_2, 4, 53, 0x7800, 1, 0, -55, 15},
     8,
     16},
};

// Sequence 13: sprites rain in falling-particle group 1 (80 to 123) for 104 frames and run out
// over 100 more.
constexpr WmapFallingSpec k_rain{0, 1, 2, 80, 124, 2, -1, 1, 2, 120, 8, -50, 100, -40, 80, 100, 0, 129, 2, 1};

}  // namespace

std::int32_t wmap_land_event_17_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
// Handed to the top script through k_event; nothing else in this event starts it.
std::int32_t wmap_land_event_17_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// The sequence run functions are started by address, from the cue rows or from timeline entry 3,
// and take no number, so the index in each body has to match its name.
std::int32_t wmap_land_event_17_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_event_17_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_event_17_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_event_17_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_event_17_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_event_17_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_event_17_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_event_17_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_event_17_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_event_17_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_event_17_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_event_17_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_event_17_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }

void wmap_land_event_17_reset(void) { wmap_script_reset(k_top); }
// The top steps run in the order load, wait for the scroll, start the timeline, wait until idle,
// exit, all on the same script and event record.
void wmap_land_event_17_step_01(void) { wmap_event_top_load(k_top, k_event); }
void wmap_land_event_17_step_02(void) { wmap_event_top_wait_scroll(k_top, k_event); }
void wmap_land_event_17_step_03(void) { wmap_event_top_start(k_top, k_event); }
void wmap_land_event_17_wait_idle(void) { wmap_event_top_wait_idle(k_top, k_event); }
void wmap_land_event_17_step_05(void) { wmap_event_top_exit(k_top, k_event); }

void wmap_land_event_17_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Sets the dark look first and queues the reads behind it, so the loading time is covered by the
// map's change of tint.
void wmap_land_event_17_timeline_step_01(void) {
    g_wmap_event_active = 1;
    wmap_start_map_tint(0x301020);
    g_wmap_backdrop_target_level = 4;
    g_wmap_placement_overlay_hidden = 1;
    g_wmap_spirit_target_brightness = 0;
    // The value -1 takes the map label away for the event.
    wmap_set_map_label(-1);
    queue_resources();
    // Thirty frames is the least the darkening gets; if the disc needs longer, entry 3 holds on
    // until the queue is empty.
    wmap_script_next(k_timeline, 30);
}
// The order matters: the reads have to be complete before the three textures are uploaded, and the
// textures have to be uploaded before the first sparkle starts.
void wmap_land_event_17_timeline_step_03(void) {
    cdrom_wait_queue_empty();
    wmap_play_sound(k_sound, 128);
    wmap_upload_tim(g_wmap_effect_texture_buffer_0);
    wmap_upload_tim(g_wmap_effect_texture_buffer_1);
    wmap_upload_tim(g_wmap_effect_texture_buffer_2);
    // This first sparkle is started outside the cue table. Sequence 9 comes again at entry 13,
    // after 18 + 12 + 4 + 20 + 4 = 58 frames of waits, well past its 36-frame life.
    wmap_start_sequence(wmap_land_event_17_run_sequence_9);
    wmap_script_next(k_timeline, 18);
}
// A wait entry sets no length of its own: it uses up the count left by the entry before it, here
// the 30 of entry 1, and wait 04 the 18 of entry 3.
void wmap_land_event_17_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
// From here to entry 60 odd entries fire a cue and even ones wait it out. The number given to cue
// has to equal the one in the function name, or the rows and waits fall out of step.
void wmap_land_event_17_timeline_step_05(void) { cue(5); }
void wmap_land_event_17_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
// The first pass starts here, with the first rain.
void wmap_land_event_17_timeline_step_07(void) { cue(7); }
void wmap_land_event_17_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_09(void) { cue(9); }
void wmap_land_event_17_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_11(void) { cue(11); }
void wmap_land_event_17_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_13(void) { cue(13); }
void wmap_land_event_17_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_15(void) { cue(15); }
void wmap_land_event_17_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_17(void) { cue(17); }
void wmap_land_event_17_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_19(void) { cue(19); }
void wmap_land_event_17_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_21(void) { cue(21); }
void wmap_land_event_17_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_23(void) { cue(23); }
void wmap_land_event_17_timeline_wait_24(void) { wmap_script_wait(k_timeline); }
// The second pass starts here, at row index 10.
void wmap_land_event_17_timeline_step_25(void) { cue(25); }
void wmap_land_event_17_timeline_wait_26(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_27(void) { cue(27); }
void wmap_land_event_17_timeline_wait_28(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_29(void) { cue(29); }
void wmap_land_event_17_timeline_wait_30(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_31(void) { cue(31); }
void wmap_land_event_17_timeline_wait_32(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_33(void) { cue(33); }
void wmap_land_event_17_timeline_wait_34(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_35(void) { cue(35); }
void wmap_land_event_17_timeline_wait_36(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_37(void) { cue(37); }
void wmap_land_event_17_timeline_wait_38(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_39(void) { cue(39); }
void wmap_land_event_17_timeline_wait_40(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_41(void) { cue(41); }
void wmap_land_event_17_timeline_wait_42(void) { wmap_script_wait(k_timeline); }
// The third pass starts here, at row index 19, and brings the rain back.
void wmap_land_event_17_timeline_step_43(void) { cue(43); }
void wmap_land_event_17_timeline_wait_44(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_45(void) { cue(45); }
void wmap_land_event_17_timeline_wait_46(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_47(void) { cue(47); }
void wmap_land_event_17_timeline_wait_48(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_49(void) { cue(49); }
void wmap_land_event_17_timeline_wait_50(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_51(void) { cue(51); }
void wmap_land_event_17_timeline_wait_52(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_53(void) { cue(53); }
void wmap_land_event_17_timeline_wait_54(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_55(void) { cue(55); }
void wmap_land_event_17_timeline_wait_56(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_57(void) { cue(57); }
void wmap_land_event_17_timeline_wait_58(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_step_59(void) { cue(59); }
void wmap_land_event_17_timeline_wait_60(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_17_timeline_finish(void) {
    // Cleared only after the last cue's 84 frames have been waited out, so code that watches this
    // flag sees the event as busy through its closing sparkles.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

// Sequences 1 to 9 share one shape: step 1 picks a spot and shows the sprite, step 2 repeats the
// body until the 36 frames are used up, and the end entry moves the script on. Each restart draws
// a new spot.
void wmap_land_event_17_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_event_17_sequence_1_step_01(void) { sparkle_setup(1); }
void wmap_land_event_17_sequence_1_step_02(void) { sparkle_body(1); }
void wmap_land_event_17_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_event_17_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_event_17_sequence_2_step_01(void) { sparkle_setup(2); }
void wmap_land_event_17_sequence_2_step_02(void) { sparkle_body(2); }
void wmap_land_event_17_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_event_17_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_event_17_sequence_3_step_01(void) { sparkle_setup(3); }
void wmap_land_event_17_sequence_3_step_02(void) { sparkle_body(3); }
void wmap_land_event_17_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_event_17_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_event_17_sequence_4_step_01(void) { sparkle_setup(4); }
void wmap_land_event_17_sequence_4_step_02(void) { sparkle_body(4); }
void wmap_land_event_17_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_event_17_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_event_17_sequence_5_step_01(void) { sparkle_setup(5); }
void wmap_land_event_17_sequence_5_step_02(void) { sparkle_body(5); }
void wmap_land_event_17_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_event_17_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_event_17_sequence_6_step_01(void) { sparkle_setup(6); }
void wmap_land_event_17_sequence_6_step_02(void) { sparkle_body(6); }
void wmap_land_event_17_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_event_17_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_event_17_sequence_7_step_01(void) { sparkle_setup(7); }
void wmap_land_event_17_sequence_7_step_02(void) { sparkle_body(7); }
void wmap_land_event_17_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_event_17_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_event_17_sequence_8_step_01(void) { sparkle_setup(8); }
void wmap_land_event_17_sequence_8_step_02(void) { sparkle_body(8); }
void wmap_land_event_17_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_event_17_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_event_17_sequence_9_step_01(void) { sparkle_setup(9); }
void wmap_land_event_17_sequence_9_step_02(void) { sparkle_body(9); }
void wmap_land_event_17_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_event_17_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// The flash table starts at 0, so sequence n uses row n - 10. The start and body steps have to
// name the same row, because they work on the rotation and fade globals it points to. This
// sequence is started twice, by the lead-in and near the end of the third pass.
void wmap_land_event_17_sequence_10_step_01(void) { wmap_effect_flash_start(k_sequence[10], k_flashes[0]); }
void wmap_land_event_17_sequence_10_step_02(void) { wmap_effect_flash_body(k_sequence[10], k_flashes[0]); }
void wmap_land_event_17_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_event_17_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
// The row holds the address of the pack pointer, not the pointer's value, so the constant table
// can be built before load has set that pointer. Sequence 12 works the same way with the second
// pack.
void wmap_land_event_17_sequence_11_step_01(void) { wmap_effect_flash_start(k_sequence[11], k_flashes[1]); }
void wmap_land_event_17_sequence_11_step_02(void) { wmap_effect_flash_body(k_sequence[11], k_flashes[1]); }
void wmap_land_event_17_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_event_17_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_event_17_sequence_12_step_01(void) { wmap_effect_flash_start(k_sequence[12], k_flashes[2]); }
void wmap_land_event_17_sequence_12_step_02(void) { wmap_effect_flash_body(k_sequence[12], k_flashes[2]); }
void wmap_land_event_17_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_event_17_sequence_13_reset(void) { wmap_script_reset(k_sequence[13]); }
// The rain runs in three stages, each a step that sets a frame count followed by a body step that
// uses it: 16 here, 88 for the next phase and 100 after the stop, 204 in all. Its two starts are
// 220 frames of waits apart, so the first shower is over before the falling group is set up again.
void wmap_land_event_17_sequence_13_step_01(void) { wmap_effect_falling_setup(k_sequence[13], k_rain, 16); }
void wmap_land_event_17_sequence_13_step_02(void) { wmap_effect_falling_body(k_sequence[13], k_rain); }
// Follows the 16 opening frames with 88 more, which makes the 104 frames of rain.
void wmap_land_event_17_sequence_13_step_03(void) { wmap_effect_falling_phase(k_sequence[13], k_rain, 88); }
void wmap_land_event_17_sequence_13_step_04(void) { wmap_effect_falling_body(k_sequence[13], k_rain); }
// Ends the supply but keeps the body going for 100 frames, so sprites already falling can finish
// instead of vanishing in mid-air.
void wmap_land_event_17_sequence_13_step_05(void) { wmap_effect_falling_stop(k_sequence[13], k_rain, 100); }
void wmap_land_event_17_sequence_13_step_06(void) { wmap_effect_falling_body(k_sequence[13], k_rain); }
void wmap_land_event_17_sequence_13_end(void) { wmap_script_advance(k_sequence[13]); }

// The story events' top scripts, scrolls to a land and spark showers.
#include "overlays/wmap/effects/wmap_effect_event_steps.h"

#include "cd/cd_queue.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Carries a story event from loading to its exit mode and runs the spark shower. The top steps are
// meant to run in order: load and begin the scroll, wait for it, start the timeline, wait for the
// busy flag to clear, then leave. They share the vehicle cell, the scroll state and that flag, and
// move on through the script's step counter. The shower's start and stop both change its
// configuration, set a timer and end in the same body, so sparks are also updated on those frames.
constexpr std::int32_t k_scroll_to_point = 2;
constexpr std::int32_t k_cell_size = 48;
constexpr std::int32_t k_rare_period = 9999;
constexpr std::int32_t k_spark_page = 37, k_spark_page_depth = 5;

WmapSparkConfig* spark_config(const WmapSparkShower& shower) {
    return reinterpret_cast<WmapSparkConfig*>(wmap_effect_particle_config(shower.config_offset));
}

// Holds the addresses of the pack globals, not their values, so loading can repoint a pack and
// later lookups see the new pointer. Pack n sits at index n - 1.
std::uint8_t** const k_packs[7] = {
    &g_wmap_effect_model_pack_1, &g_wmap_effect_model_pack_2, &g_wmap_effect_model_pack_3, &g_wmap_effect_model_pack_4,
    &g_wmap_effect_model_pack_5, &g_wmap_effect_model_pack_6, &g_wmap_effect_model_pack_7};

void* read_destination(std::int32_t pack) {
    // The bank's number is -1, so it has to be matched before the range check below, which would
    // report it as an error.
    if (pack == wmap_event_bank_0) return g_wmap_animation_bank_0;
    if (pack == 0) return g_wmap_load_buffer;
    if (pack < 1 || pack > 7) {
        wmap_report_error();
        return nullptr;
    }
    return *k_packs[pack - 1];
}

void set_exit(const WmapEventTop& event) {
    g_wmap_exit_frame = 1;
    g_wmap_exit_mode = event.exit_mode;
}

}  // namespace

void wmap_event_load(const WmapEventLoad& load) {
    // Packs are repointed before the reads are queued, because read_destination returns whatever a
    // pack points to at that moment. In the other order, data would go to the previous addresses.
    for (std::size_t k = 0; k < 7; ++k)
        if (load.pack_offsets[k] != 0) *k_packs[k] = g_wmap_load_buffer + load.pack_offsets[k];
    for (std::int32_t k = 0; k < load.images; ++k) wmap_load_tim_file(load.first_image + k);
    for (const WmapEventRead& read : load.reads) {
        // A null destination skips just this read and the loop goes on. That covers an unknown
        // pack number, which has been reported, and a pack pointer that is itself null, which has
        // not.
        if (void* destination = read_destination(read.pack)) cdrom_queue_read(read.resource, destination);
    }
}

const WmapSparkShower wmap_event_spark_shower{
    20, 120, 2, 120, {1, 5, -1000, 6000, 5000, 5, -100, 0, -300, 0, -1, 0}, &g_wmap_effect_model_pack_4};

std::int32_t wmap_effect_find_land(std::int32_t land_id) {
    return wmap_find_land_cell(land_id, &g_wmap_vehicle_cell_x, &g_wmap_vehicle_cell_y);
}

void wmap_effect_scroll_to_vehicle_cell(void) {
    g_wmap_view_scroll_mode = k_scroll_to_point;
    // The distance ends one cell before the target on each axis. For column 5 with the view at 100
    // it is 240 - 100 - 48 = 92, which brings the view to 192, one 48-wide cell left of the land.
    // A view already beyond that point gives a negative distance.
    g_wmap_scroll_remaining_x = g_wmap_vehicle_cell_x * k_cell_size - g_wmap_view.x - k_cell_size;
    g_wmap_scroll_remaining_y = g_wmap_vehicle_cell_y * k_cell_size - g_wmap_view.y - k_cell_size;
}

bool wmap_effect_scrolling(void) { return g_wmap_view_scroll_mode == k_scroll_to_point; }

void wmap_event_top_load(const WmapScript& top, const WmapEventTop& event) {
    event.load();
    wmap_effect_find_land(event.land);
    wmap_effect_scroll_to_vehicle_cell();
    wmap_script_advance(top);
}

void wmap_event_top_wait_scroll(const WmapScript& top, const WmapEventTop& event) {
    if (wmap_effect_scrolling()) return;
    // This advance and the one inside the start take the script from entry 2 to entry 4, so the
    // start-up is not run a second time by entry 3.
    wmap_script_advance(top);
    wmap_event_top_start(top, event);
}

void wmap_event_top_start(const WmapScript& top, const WmapEventTop& event) {
    event.start_up();
    wmap_start_sequence(event.timeline);
    // Has to be set before entry 4 runs, which would otherwise find the flag clear and set the
    // exit while the timeline is still playing.
    g_wmap_sequence_busy = 1;
    wmap_script_advance(top);
}

void wmap_event_top_wait_idle(const WmapScript& top, const WmapEventTop& event) {
    if (g_wmap_sequence_busy != 0) return;
    set_exit(event);
    *top.step += 2;
}

void wmap_event_top_exit(const WmapScript& top, const WmapEventTop& event) {
    set_exit(event);
    wmap_script_advance(top);
}

void wmap_effect_spark_shower_start(const WmapScript& script, const WmapSparkShower& shower, std::int32_t timer) {
    // The end is exclusive: sparks 20 to 120 give 100 slots, numbered 20 to 119.
    wmap_effect_free_motions(shower.first, shower.end - shower.first);
    wmap_effect_set_banks(shower.first, shower.end - shower.first, shower.bank);
    if (WmapSparkConfig* config = spark_config(shower)) {
        // The whole-struct copy below would overwrite this field, so its current value is kept
        // aside and put back.
        const std::int32_t fade_frames = config->fade_frames;
        *config = shower.config;
        config->fade_frames = fade_frames;
    }
    wmap_script_next(script, timer);
    wmap_effect_spark_shower_body(script, shower);
}

void wmap_effect_spark_shower_body(const WmapScript& script, const WmapSparkShower& shower) {
    wmap_set_effect_camera_transform();
    // The pack pointer is read anew on each call, so it must keep pointing at memory with room for
    // `end - first` records while the shower runs.
    std::uint8_t* memory = *shower.particles;
    wmap_update_falling_sparks(shower.first, shower.end, reinterpret_cast<WmapSparkParticle*>(memory),
                               shower.end - shower.first, spark_config(shower));
    wmap_queue_texture_page(k_spark_page, k_spark_page_depth);
    wmap_script_wait(script);
}

void wmap_effect_spark_shower_stop(const WmapScript& script, const WmapSparkShower& shower, std::int32_t timer) {
    // The body still has to be run after this, as it is what moves the sparks already falling. A
    // later start restores the period, since it copies the full configuration.
    if (WmapSparkConfig* config = spark_config(shower)) config->period = k_rare_period;
    wmap_script_next(script, timer);
    wmap_effect_spark_shower_body(script, shower);
}

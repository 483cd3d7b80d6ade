// Runs arbitrary bytes as a world-map picture file, as the first byte picks: a TIM picture read (or
// streamed) into the load buffer and uploaded, the resident land's animation data, or the land image
// pack, from which every land's picture is brought into the image cache (slot rectangles of 64 x the
// second byte) and its animation drawn for a few frames. Every upload's bytes are read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "libgte.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "support/fuzz_support.h"
#include "support/fuzz_uploads.h"
#include "wmap/wmap_render_fixtures.h"

namespace {

using wmap_test::flat_camera;
using wmap_test::start_frame;

// Each run takes two bytes for the mode and the rectangle height, serves the input as one disc
// resource and sends it through the matching loader. Modes 0 and 1 just load a picture, mode 2
// ties the resident animation to its cache slot and draws it, and mode 3 reads the pack and hands
// over to draw_lands. The uploads on these paths end in fuzz::read_upload.
constexpr std::int32_t k_picture = 4280;
constexpr std::int32_t k_pack = 4293;
constexpr std::int32_t k_resident_animation = 4296;
const SovNativeCdResourcePath k_table[] = {{k_picture, "WMAP/PICTURE.TIM", 0},
                                           {k_pack, "WMAP/LANDS.PAK", 0},
                                           {k_resident_animation, "WMAP/LAND31.ANM", 0}};
constexpr int k_frames = 8;

void draw_lands(std::int16_t height) {
    // The bound is inclusive, so index wmap_land_image_slots gets a rectangle too. The x position
    // wraps every eight slots: slot 9 lies at 64, as slot 1 does.
    for (int slot = 0; slot <= wmap_land_image_slots; ++slot)
        g_wmap_land_image_uploads[slot] = WmapTextureInfo{static_cast<std::int16_t>(64 * (slot % 8)), 256, 64, height, {}, 0, 0};
    for (int land = 0; land < wmap_land_image_ids; ++land) g_wmap_land_image_indices[land] = land;
    wmap_init_land_image_cache();
    // Land indexes both the image ids and the display records, so the loop stops at the smaller of
    // the two counts.
    for (int land = 0; land < wmap_land_image_ids && land < wmap_land_records; ++land) {
        WmapLandDisplay& display = g_wmap_land_display[land];
        display = WmapLandDisplay{};
        display.resource_id = static_cast<std::int16_t>(land);
        // -1 equals none of the animation indices 0 to 3 given below, so the first draw meets a
        // changed animation.
        display.previous_animation_index = -1;
        display.animation_index = static_cast<std::int16_t>(land % 4);
        const std::int32_t slot = wmap_resolve_land_image(&display);
        // A negative result names no cache slot to draw from, so this land is passed over.
        if (slot < 0) continue;
        for (int frame = 0; frame < k_frames; ++frame) {
            start_frame();
            // Six lands make a row: land 31 is drawn at column 1, row 5.
            wmap_draw_land_animation(land % 6, land / 6, &display, slot);
        }
    }
}

}  // namespace

int sov_graphics_upload(RECT* r, const void* pixels) { return fuzz::read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the disc is built once and reused by the later runs in the process.
    static fuzz::MemoryDisc disc(k_table);
    fuzz::Input in(data, size);
    // The remainder decides: bytes 1 and 5 both pick the streamed picture.
    const std::uint8_t mode = in.byte() % 4;
    const auto height = static_cast<std::int16_t>(in.byte());
    const std::int32_t resource = mode < 2 ? k_picture : mode == 2 ? k_resident_animation : k_pack;
    disc.serve(resource, in);
    flat_camera();
    fuzz::quietly([&] {
        switch (mode) {
        case 0: wmap_load_tim_file(resource); break;
        case 1: wmap_stream_tim_file(resource); break;
        case 2: {
            cdrom_queue_read(resource, g_wmap_resident_land_animation_data);
            cdrom_wait_queue_empty();
            // The draw is given a slot, not the data, so the slot must point at the animation
            // before the first frame.
            g_wmap_land_image_cache[wmap_resident_image_slot].animation_data = g_wmap_resident_land_animation_data;
            WmapLandDisplay display{};
            display.resource_id = 31;
            display.previous_animation_index = -1;
            for (int frame = 0; frame < k_frames; ++frame) {
                start_frame();
                wmap_draw_land_animation(1, 1, &display, wmap_resident_image_slot);
            }
            break;
        }
        default:
            cdrom_queue_read(resource, g_wmap_land_image_pack);
            cdrom_wait_queue_empty();
            draw_lands(height);
            break;
        }
    });
    // The global outlives this run, so it is cleared for the next input to start without a frame.
    g_wmap_current_frame = nullptr;
    return 0;
}

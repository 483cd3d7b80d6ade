// Fakes of the disc, graphics and sound calls around the world map. The tests link the whole
// game; these definitions come first on the link line and win.
#include <algorithm>
#include <cstring>
#include <string>

#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "gpu/graphics_calls.h"
#include "core/frame_wait.h"
#include "gpu/draw_labels.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap_host.h"
#include "wmap_test_support.h"
#include "wmap_visit_fakes.h"

using wmap_test::note;
using wmap_test::world;

namespace {

// Answers disc, graphics and sound calls from memory and leaves text notes of them, so a test can
// check what was called and in what order. Disc reads copy bytes out of world().files, while most
// drawing and sound calls do no more than leave their note. A read is noted before the lookup, so
// a missing file leaves a trace too and returns -2; a found one returns its size in bytes. The
// destination must have room for the whole file.
std::int32_t read_file(std::int32_t resource, void* destination) {
    const auto it = world().files.find(resource);
    note("read " + std::to_string(resource));
    world().reads.emplace_back(resource, destination);
    if (it == world().files.end()) return -2;
    std::memcpy(destination, it->second.data(), it->second.size());
    return static_cast<std::int32_t>(it->second.size());
}

}  // namespace

// Queued and streamed reads both finish the copy before they return, so the wait for an empty
// queue has nothing to do.
int32_t cdrom_queue_read(int32_t resource, void* destination) { return read_file(resource, destination); }
int32_t cdrom_stream(int32_t resource, void* destination) { return read_file(resource, destination); }
void cdrom_wait_queue_empty(void) {}
// The wide frame needs the graphics device; the tests choose the margin.
int sov_native_widescreen_margin(void) { return world().widescreen_margin; }
uint32_t cdrom_process_state(void) {
    note("cd step");
    return 0;
}

int sov_graphics_upload(RECT* area, const void* pixels) {
    std::uint16_t first = 0;
    // The first 16-bit pixel stands for the whole picture in the note; memcpy reads it without
    // asking for an aligned pointer.
    std::memcpy(&first, pixels, 2);
    note("upload " + std::to_string(area->x) + "," + std::to_string(area->y) + " " + std::to_string(area->w) + "x" +
         std::to_string(area->h) + " " + std::to_string(first));
    return 0;
}
int sov_graphics_wait(int) { return 0; }
int sov_graphics_fill(RECT* area, int r, int g, int b) {
    // The colour is noted as one sum: 8, 16 and 24 give 48, in whatever order they come.
    note("fill " + std::to_string(area->x) + "," + std::to_string(area->y) + " " + std::to_string(r + g + b));
    return 0;
}

void sov_sound_play_effect_data(const void* data, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    const auto* first = static_cast<const ZemoHeader*>(data) == g_wmap_sfx_buffers[0] ? "first" : "other";
    note(std::string("effect ") + first + " " + std::to_string(tag) + " " + std::to_string(pan) + " " +
         std::to_string(volume));
}
void sov_sound_fade_song_volume_from(std::int32_t handle, std::int32_t ticks, std::int32_t from, std::int32_t to) {
    note("fade " + std::to_string(handle) + " " + std::to_string(ticks) + " " + std::to_string(from) + " " + std::to_string(to));
}

// Frames: the host wrapper's calls are noted with the frame they act on.
namespace {
// Finds the frame by address range, so a pointer to an ordering table or environment inside a
// frame names that frame too. Any other address gives a question mark.
std::string frame_name(const void* p) {
    for (int f = 0; f < 2; ++f) {
        const auto* frame = &g_wmap_frames[f];
        if (p >= static_cast<const void*>(frame) && p < static_cast<const void*>(frame + 1)) return std::to_string(f);
    }
    return "?";
}
}  // namespace

void sov_native_wmap_ClearOTagR(OT_TYPE* ot, int count) {
    // The table is really cleared, not just noted, because packets are linked into it afterwards.
    ClearOTagR(ot, count);
    note("clear " + frame_name(ot) + " " + std::to_string(count));
}
void sov_native_wmap_DrawOTag(OT_TYPE* ot) {
    wmap_test::record_drawn_frame();
    // The entry is counted from the current frame's table, so a draw that starts at its entry 175
    // is noted as 175. The current frame must be set by then.
    note("draw " + frame_name(ot) + " " + std::to_string(ot - g_wmap_current_frame->ordering_table));
}
int sov_time_wait(int mode) {
    note("vsync " + std::to_string(mode));
    return 0;
}
DISPENV* sov_graphics_set_display(DISPENV* display) {
    note("display " + frame_name(display));
    return display;
}
DRAWENV* sov_graphics_set_drawing(DRAWENV* drawing) {
    note("drawing " + frame_name(drawing));
    return drawing;
}
void sov_native_draw_label_part(const char* name, int, const void* start, const void* end) {
    note(std::string("label ") + name + " " +
         std::to_string(static_cast<const std::uint8_t*>(end) - static_cast<const std::uint8_t*>(start)));
}

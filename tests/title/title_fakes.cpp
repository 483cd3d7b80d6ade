// Fakes of the services around the title screens. The tests link the whole game; these
// definitions come first on the link line and win.
#include <cstdlib>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/game_random.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_state.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/title_frames.h"
#include "title_test_support.h"

using title_test::note;
using title_test::world;

namespace {

}  // namespace

// Sound driver.
int sov_sound_play_song(const void* sequence) {
    // The buffer's address tells the resident song from another one, so a test that counts "play
    // song" doesn't count songs played from elsewhere.
    note(sequence == g_resident_song_buffer ? "play song" : "play other song");
    return 0;
}
void sov_sound_stop_song(int key) { note("stop song " + std::to_string(key)); }
void sov_sound_play_effect(int id, int tag, int pan, int volume) {
    // The numbers are id, tag, pan and volume in that order: "effect 125 0 128 127" is effect 125
    // with tag 0, pan 128 and volume 127. Tests match the whole text, so a change of format here
    // breaks their counts.
    note("effect " + std::to_string(id) + " " + std::to_string(tag) + " " + std::to_string(pan) + " " +
         std::to_string(volume));
}
std::int32_t sov_sound_register_bank(const void*) {
    note("register bank");
    return 0;
}
std::int32_t sov_sound_upload_bank(const void*, int wait) {
    note("upload bank " + std::to_string(wait));
    return 0;
}
void sov_sound_set_mono(int mono) { note("mono " + std::to_string(mono)); }
void sov_sound_set_song_volume(int song, int volume) { note("volume " + std::to_string(song) + " " + std::to_string(volume)); }

// Disc reads from the fixture files.
int32_t cdrom_queue_read(int32_t resource, void* destination) {
    // A resource the test didn't register gives -1 and leaves the destination as it was. Otherwise
    // the whole file is copied within the call and its size in bytes returned, so the destination
    // must have room for all of it.
    auto it = world().files.find(resource);
    if (it == world().files.end()) return -1;
    std::memcpy(destination, it->second.data(), it->second.size());
    return static_cast<int32_t>(it->second.size());
}
// A queued read has already finished when it returns, so there is nothing to wait for and the
// state below stays 0.
void cdrom_wait_queue_empty(void) {}
uint32_t cdrom_process_state(void) { return 0; }

// Pads: each update publishes the scripted buttons of port 1.
void update_controllers(void) {
    title_test::World& w = world();
    // A recorded failure alone would not leave the screen's loop, so the process is aborted. The
    // limit is far above the 3600 frames of the longest menu run.
    if (w.updates > 100000) {
        ADD_FAILURE() << "a scripted screen never ended";
        std::abort();
    }
    ControllerSample& sample = sov_input_ports()[0].published_sample;
    sample.device_type = CONTROLLER_DEVICE_DIGITAL;
    // The script gets the number of updates before this one, so its first call sees 0. Without a
    // script no button is held.
    sample.held_buttons = w.pad ? w.pad(w.updates) : 0;
    ++w.updates;
}
void set_controller_vsync_interval(int) {}
void reset_controller_vsync_state(void) {}

// Frames: nothing waits; a drawn frame is kept as its words.
int sov_time_wait(int) { return 0; }
int sov_graphics_wait(int) { return 0; }
int sov_graphics_fill(RECT*, int, int, int) { return 0; }
void sov_graphics_show(int) {}
int sov_graphics_upload(RECT* area, const void*) {
    // Recorded as "x,y wxh": a 16 by 1 palette at (0, 480) becomes "0,480 16x1".
    world().uploads.push_back(std::to_string(area->x) + "," + std::to_string(area->y) + " " + std::to_string(area->w) +
                              "x" + std::to_string(area->h));
    return 0;
}
void sov_native_title_ClearOTagR(OT_TYPE* ot, int count) { ClearOTagR(ot, count); }
void sov_native_title_PutDispEnv(DISPENV*) {}
void sov_native_title_PutDrawEnv(DRAWENV*) {}
void sov_native_title_begin_frame(int) {}
// One entry per draw call, so the size of the list is the number of frames drawn.
void sov_native_title_DrawOTag(OT_TYPE* ot) { world().frames.push_back(title_test::frame_words(ot)); }
void sov_native_draw_label_part(const char*, int, const void*, const void*) {}
void screen_transition(int skip) { note("transition " + std::to_string(skip)); }

int sov_native_rand(void) {
    std::deque<int>& values = world().random_values;
    // Values are used up from the front; once the list is empty each further call gives 0.
    if (values.empty()) return 0;
    const int v = values.front();
    values.pop_front();
    return v;
}

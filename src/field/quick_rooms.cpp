// The quick-room flags pass from the exit fade of the old room through scene loading to the entry
// fade of the new one.
#include "field/quick_rooms.h"

#include "gpu/crossfade.h"
#include "mods/switches.h"
#include "overlays/field/field_world.h"

namespace {

constexpr int k_neutral = 256;

// A quick change moves through these flags: walked_in becomes quick_exit and loading at the exit
// fade, then arriving once the scene is loaded, and the entry fade clears that.
struct QuickRooms {
    bool walked_in = false;
    bool loading = false;
    bool arriving = false;
    bool crossfade_held = false;
    bool quick_exit = false;
};

QuickRooms s_quick;

}  // namespace

void sov_quick_rooms_walked_in(void) { s_quick.walked_in = true; }

void sov_quick_rooms_not_a_room_change(void) {
    s_quick.walked_in = false;
    // During loading only the walk is forgotten, so a script can't drop the held picture halfway
    // through a change.
    if (s_quick.loading) return;
    s_quick.arriving = false;
    s_quick.crossfade_held = false;
    sov_crossfade_release();
}

int sov_quick_rooms_exit_fade(int frames) {
    if (s_quick.walked_in && sov_native_switch(SOV_SWITCH_QUICK_ROOM_CHANGES)) {
        s_quick.walked_in = false;
        // Fades under 3 frames keep their length; one of 30 becomes 1 with the picture held,
        // otherwise 2.
        s_quick.quick_exit = frames >= 3;
        if (s_quick.quick_exit) {
            s_quick.crossfade_held = sov_crossfade_hold() != 0;
            s_quick.loading = true;
            return s_quick.crossfade_held ? 1 : 2;
        }
        s_quick.crossfade_held = false;
        s_quick.loading = false;
        return frames;
    }
    s_quick.quick_exit = false;
    s_quick.walked_in = false;
    s_quick.crossfade_held = false;
    s_quick.loading = false;
    return frames;
}

int sov_quick_rooms_exit_countdown(int frames) {
    if (!s_quick.quick_exit) return frames;
    return s_quick.crossfade_held ? 0 : 1;
}

int sov_quick_rooms_leave_now(void) { return s_quick.crossfade_held ? 1 : 0; }

void sov_quick_rooms_scene_loaded(void) {
    if (s_quick.quick_exit && s_quick.crossfade_held) {
        // The fade returns to neutral before the held picture is released.
        field_set_fade_target(k_neutral, k_neutral, k_neutral, 1);
        sov_crossfade_release();
        s_quick.crossfade_held = false;
    }
    // Must copy quick_exit before the next line clears it.
    s_quick.arriving = s_quick.quick_exit;
    s_quick.quick_exit = false;
    s_quick.walked_in = false;
    s_quick.loading = false;
}

// Clears arriving on any call, so only the first entry fade after loading can be shortened, and
// only if it runs to neutral.
int sov_quick_rooms_entry_fade(int red, int green, int blue, int frames) {
    int answer = frames;
    if (s_quick.arriving && red == k_neutral && green == k_neutral && blue == k_neutral && frames >= 3)
        answer = s_quick.crossfade_held ? 1 : 2;
    s_quick.arriving = false;
    s_quick.crossfade_held = false;
    sov_crossfade_release();
    return answer;
}

void sov_quick_rooms_reset(void) { s_quick = QuickRooms{}; }

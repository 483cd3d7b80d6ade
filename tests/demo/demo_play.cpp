// The game program as the demo play-through runs it. With SOV_DEMO_REPLAY naming a recorded
// `inputs.bin` it replays that session (on the virtual audio clock, so that the sound the game
// makes is the same in every replay); otherwise the scripted player drives the pads, and a run
// with SOV_RECORD=1 records the session to replay. With SOV_DEMO_OUT naming a folder it writes
// there the hash of every presented frame, the hash of the audio, the marks of the scripted
// player's snapshots and the pictures named in SOV_DEMO_SNAP ("name@frame,..."). SOV_DEMO_NO_PRESENT
// leaves presentation out; SOV_DEMO_HOLD_AT stops the scripted player at the step it names;
// SOV_DEMO_COUNT prints at exit the frames presented and the time from the first to the last, and
// the same for the field's own frames and the in-game save screen's;
// SOV_DEMO_SESSION=game_over plays the game-over session in place of the play-through.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program_main.h"
#include "core/session.h"
#include "demo/demo_frames.h"
#include "demo/demo_steps.h"
#include "demo/demo_still.h"
#include "demo/demo_vram.h"
#include "demo/field/field_screens.h"
#include "demo/save/card_texts.h"
#include "demo/save/continue_watch.h"
#include "demo/menus/gover_steps.h"
#include "demo/menus/screen_labels.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"
#include "ruze/audio_output.h"
#include "ruze/video_clock.h"

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool s_replaying = false;

// The running saved game, then the field's entry scene and the land as two little-endian words.
std::vector<std::uint8_t> game_state(void) {
    std::vector<std::uint8_t> bytes(g_saved_game.bytes, g_saved_game.bytes + sizeof(SavedGameLayout));
    const std::uint32_t place[2] = {static_cast<std::uint32_t>(g_field_entry_scene), g_current_land};
    const auto* p = reinterpret_cast<const std::uint8_t*>(place);
    bytes.insert(bytes.end(), p, p + sizeof place);
    return bytes;
}

// The program may end from inside the game's loop, so the results are written at exit.
void finish(void) {
    const std::string out = env("SOV_DEMO_OUT");
    if (!out.empty()) demo_play::write_results(out);
    if (!env("SOV_DEMO_COUNT").empty()) {
        std::fprintf(stderr, "%s", demo_play::frame_costs().c_str());
        std::fprintf(stderr, "demo: %llu frames in %.6f s\n", static_cast<unsigned long long>(demo_play::presented_frames()),
                     demo_play::seconds_presenting());
    }
    if (!s_replaying && std::string(demo_play::current_step()) != "finished")
        std::fprintf(stderr, "demo: the scripted player stopped at step \"%s\"\n", demo_play::current_step());
}

}  // namespace

int main(int argc, char** argv) {
    demo_play::start_observing(env("SOV_DEMO_SNAP"), !env("SOV_DEMO_OUT").empty(), env("SOV_DEMO_NO_PRESENT").empty());
    demo_play::keep_state_with_pictures(game_state);
    demo_play::keep_labels_with_pictures(demo_play::screen_labels);
    demo_play::keep_still_screens(demo_play::still_screen);
    demo_play::watch_card_texts();
    demo_play::watch_continue_screen();
    demo_play::watch_field_vram(demo_play::field_screen, demo_play::field_room, demo_play::field_vram_areas);
    // SOV_DEMO_SESSION=game_over plays the session that ends in the lost battle.
    static const bool game_over = env("SOV_DEMO_SESSION") == "game_over";
    demo_play::measure_sound_by(game_over ? demo_play::game_over_sound_part : demo_play::play_through_sound_part);
    demo_play::measure_frame_cost_by(demo_play::frame_cost_part);
    // The program may end from inside the game's loop: nothing here may need a destructor.
    static const std::string replay = env("SOV_DEMO_REPLAY");
    s_replaying = !replay.empty();
    std::atexit(finish);
    if (s_replaying) {
        // Virtual blanks without pacing: the replay runs as fast as the machine allows.
        Ruze_AudioSetVirtualClock(1);
        Ruze_VideoSetVsyncMode(RUZE_VSYNC_LIMITLESS);
        if (sov_native_session_replay_start(replay.c_str()) != 0) {
            std::fprintf(stderr, "demo: %s can't be replayed\n", replay.c_str());
            return 1;
        }
    } else {
        demo_play::start_script(game_over ? demo_play::game_over_steps() : demo_play::play_through_steps(),
                                game_over ? demo_play::game_over_step_count() : demo_play::play_through_step_count(),
                                demo_play::play_through_read);
        static const std::string hold = env("SOV_DEMO_HOLD_AT");
        if (!hold.empty()) demo_play::hold_at(hold.c_str());
    }
    return sov_program_main(argc, argv);
}

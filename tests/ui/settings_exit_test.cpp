// The program's own stops through exit (a field stop outside the field, the game stopping outside
// its fiber, a failed video clock) pass the game's shut-down by: a setting that a hotkey changed in
// the frame before is in the file all the same. Each stop runs in a child.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <string>

#include "core/game_loop.h"
#include "core/game_status.h"
#include "field/field_host.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_platform.h"
#include "ruze/video_clock.h"
#include "settings/settings_menu.h"
#include "support/sdl_input.h"
#include "support/test_files.h"

namespace {

// The window open, one frame shown (the internal resolution is then in force, so the display
// settings are saved), and F5, the scaling hotkey, pressed once and pumped as the game's loop does.
void press_scaling_hotkey(const std::string& preferences) {
    sov_native_menu_enable(preferences.c_str());
    if (sov_native_gpu_init() != 0) std::_Exit(10);
    sov_native_gpu_present();
    SDL_Event key = sdl_test_key_down(SDL_SCANCODE_F5, g_platform.sdl3_window);
    if (!SDL_PushEvent(&key)) std::_Exit(11);
    PollEventsOnce();
}

TEST(SettingsAtExit, AHotkeyChangeRightBeforeAStopThroughExitIsSaved) {
    const struct {
        const char* name;
        void (*stop)();
        const char* says;
    } stops[] = {
        {"a field stop outside the field", [] { sov_native_field_fail("a test stop"); }, "FIELD stopped: a test stop"},
        {"the game stopping outside its fiber",
         [] { sov_native_game_loop_finish(SOV_NATIVE_GAME_UNSUPPORTED_STATE); }, "outside its coroutine"},
        {"a failed video clock", [] { Ruze_VideoClockFailure(); }, "native video clock failed"},
    };
    for (const auto& s : stops) {
        SCOPED_TRACE(s.name);
        const auto folder = fresh_test_folder("settings_exit");
        const std::string preferences = (folder / "preferences.ini").string();
        EXPECT_EXIT(
            {
                press_scaling_hotkey(preferences);
                s.stop();
            },
            ::testing::ExitedWithCode(3), s.says);
        const std::string text = slurp(preferences);
        EXPECT_NE(text.find("\nfilter=1\n"), std::string::npos) << text;
        std::filesystem::remove_all(folder);
    }
}

}  // namespace

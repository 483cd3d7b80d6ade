// The menu on the real window and GPU device: start-up, the game's pause while it is open, and a
// start-up that fails.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/session.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_platform.h"
#include "ruze/video_clock.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"
#include "support/sdl_input.h"
#include "support/test_files.h"

namespace {

// Runs the menu on a real window and GPU device and feeds it SDL events, either handed over
// directly or pushed by timers. The timers are needed because PollEvents does not return while the
// menu is open, so the event that closes it has to come from outside the loop. The menu is enabled
// before the device starts, as starting the device also starts the menu, and shutting the device
// down takes the menu's device away. The last test starts the menu without window or device and
// expects it to leave events to the host.
SDL_Event f1_down() { return sdl_test_key_down(SDL_SCANCODE_F1, g_platform.sdl3_window); }

// SDL runs timer callbacks on a thread of their own, so this one only queues an event, which SDL
// allows from other threads. Returning 0 keeps the timer from firing again.
Uint32 push_f1(void*, SDL_TimerID, Uint32) {
    SDL_Event e = f1_down();
    SDL_PushEvent(&e);
    return 0;
}

Uint32 push_marker(void*, SDL_TimerID, Uint32) {
    SDL_Event e{};
    e.type = SDL_EVENT_USER;
    SDL_PushEvent(&e);
    return 0;
}

// Stays false if the marker is not delivered at all, so the check on it fails in that case too.
bool g_marker_seen_paused = false;
void watch_marker(const SDL_Event* e) {
    if (e->type == SDL_EVENT_USER) g_marker_seen_paused = Ruze_VideoPauseHeld(RUZE_VIDEO_PAUSE_MENU);
}

TEST(MenuWindow, OpenMenuHoldsTheGameInItsPauseLoopUntilClosed) {
    const auto folder = fresh_test_folder("menu_window");
    sov_native_menu_enable((folder / "preferences.ini").string().c_str());
    ASSERT_EQ(sov_native_gpu_init(), 0);
    ASSERT_NE(sov_native_menu_gpu_device(), nullptr) << "the menu started on the device";

    SDL_Event f1 = f1_down();
    EXPECT_TRUE(sov_native_menu_event(&f1));
    ASSERT_TRUE(sov_native_menu_open());
    EXPECT_TRUE(sov_native_menu_paused());

    // Gives the closing menu a changed setting to save; the test then looks for the file.
    sov::settings::settings().values().pause_unfocused = true;
    g_platform.overlay_event = watch_marker;
    // The marker at 30 ms falls while the menu is open, and F1 at 80 ms closes it and ends
    // PollEvents.
    SDL_AddTimer(30, push_marker, nullptr);
    SDL_AddTimer(80, push_f1, nullptr);
    const auto start = std::chrono::steady_clock::now();
    PollEvents();
    const auto waited = std::chrono::steady_clock::now() - start;
    // The hook sits in a global that outlives this test, so it is taken out again.
    g_platform.overlay_event = nullptr;

    // The timers start before the clock is read, so the measured wait can fall a little short of
    // 80 ms.
    EXPECT_GE(waited, std::chrono::milliseconds(75)) << "the loop ran until the menu closed";
    EXPECT_TRUE(g_marker_seen_paused) << "events were pumped while the game clock was paused";
    EXPECT_FALSE(sov_native_menu_open());
    EXPECT_FALSE(Ruze_VideoPauseHeld(RUZE_VIDEO_PAUSE_MENU));
    EXPECT_EQ(g_menu_pause_active.load(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.ini")) << "closing saved the changed setting";

    sov_native_gpu_shutdown();
    EXPECT_EQ(sov_native_menu_gpu_device(), nullptr);
    // ImGui writes this file to the working directory by default.
    EXPECT_FALSE(std::filesystem::exists("imgui.ini"));
}

// A replay's quit was confirmed when it was recorded: it reaches the host instead of the question.
TEST(MenuWindow, AReplaysQuitPassesTheQuitQuestion) {
    const auto folder = fresh_test_folder("menu_replay_quit");
    sov_native_menu_enable((folder / "preferences.ini").string().c_str());
    ASSERT_EQ(sov_native_gpu_init(), 0);
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;

    // A recording with nothing after its header.
    const std::string inputs = (folder / "inputs.bin").string();
    // The length is given because the header contains zero bytes: 8 letters and 4 bytes make 12.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // replay opens it.
    std::ofstream(inputs, std::ios::binary).write("SOVSESS1\x06\0\0\0", 12);
    ASSERT_EQ(sov_native_session_replay_start(inputs.c_str()), 0);
    EXPECT_FALSE(sov_native_menu_event(&quit));
    EXPECT_FALSE(sov_native_menu_open());
    // Ends the replay, so the same event now gets the other answer.
    sov_native_session_reset();

    EXPECT_TRUE(sov_native_menu_event(&quit)) << "outside a replay the menu asks first";
    EXPECT_TRUE(sov_native_menu_open());
    sov_native_gpu_shutdown();
}

TEST(MenuWindow, WithoutAWorkingBackendTheMenuTakesNoEvent) {
    sdl_test_init();
    sov_native_menu_enable(nullptr);
    LogCapture log;
    // The log capture has to be in place before this call, which reports its failure there.
    sov_native_menu_init(nullptr, nullptr, SDL_GPU_TEXTUREFORMAT_INVALID);
    EXPECT_TRUE(log.contains("Port menu initialization failed: "));
    EXPECT_EQ(sov_native_menu_gpu_device(), nullptr);
    SDL_Event f1 = f1_down();
    EXPECT_FALSE(sov_native_menu_event(&f1));
    EXPECT_FALSE(sov_native_menu_open());
    SDL_Event esc = f1;
    esc.key.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_FALSE(sov_native_menu_event(&esc)) << "Escape reaches the host, which quits";
}

}  // namespace

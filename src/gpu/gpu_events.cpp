// The event pump of the game window: quitting, window and display changes, the debug keys, gamepad
// hot-plug, and the pause of the game while the settings menu holds it or the application is in
// the background.
#include <cmath>

#include "core/quit_signals.h"
#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "main/audio/sound_host.h"
#include "ruze/audio_output.h"
#include "ruze/os.h"
#include "ruze/pads.h"
#include "ruze/video_clock.h"
#include "settings/settings_menu.h"

namespace {

// Drains SDL's queue once per call and offers each event in turn to the settings menu, the
// presentation, the overlay and HandleEvent; an event the menu takes goes no further. PollEvents
// wraps that pump: while the menu holds the game it loops over presenting, sleeping and pumping,
// so its caller stands still until the menu lets go. Sdl3Common_AppEventWatch handles background
// and foreground changes outside the queue. The two sides agree through atomic flags on who must
// unpause the audio.
constexpr SDL_Scancode kQuitKey = SDL_SCANCODE_ESCAPE;           // 41
constexpr SDL_Scancode kVramViewKey = SDL_SCANCODE_F6;           // 63
constexpr SDL_Scancode kFullScreenKey = SDL_SCANCODE_F4;         // 61
constexpr std::uint64_t kMenuFrameNs = 16ull * 1000 * 1000;      // frames while the menu pauses

void ReadWindowSize() {
    if (g_platform.sdl3_window != nullptr)
        SDL_GetWindowSizeInPixels(g_platform.sdl3_window, &g_platform.wnd_w, &g_platform.wnd_h);
}

// A new pixel density keeps the window's size in pixels.
void KeepPixelSize() {
    SDL_Window* window = g_platform.sdl3_window;
    if (window == nullptr) return;
    float density = SDL_GetWindowPixelDensity(window);
    // SDL returns 0 when it cannot tell the density; 1 avoids a division by zero and passes the
    // pixel size on unchanged.
    if (density <= 0.0f) density = 1.0f;
    // SDL takes window coordinates here, not pixels: 1920 pixels at density 1.5 become 1280.
    SDL_SetWindowSize(window, static_cast<int>(std::lround(g_platform.wnd_w / density)),
                      static_cast<int>(std::lround(g_platform.wnd_h / density)));
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_EVENT_QUIT:
            Ruze_VideoRequestQuit();
            break;
        case SDL_EVENT_WINDOW_RESIZED:
        case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
            ReadWindowSize();
            break;
        case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
        case SDL_EVENT_DISPLAY_CURRENT_MODE_CHANGED:
            if (g_gpu.is_platform_init_successful) ConfigureVSync(Ruze_VideoTargetRate());
            break;
        case SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED:
            KeepPixelSize();
            break;
        case SDL_EVENT_GAMEPAD_ADDED:
        case SDL_EVENT_GAMEPAD_REMOVED:
            Ruze_PadsHandleEvent(&e);
            break;
        case SDL_EVENT_KEY_DOWN:
            if (e.key.scancode == kQuitKey) {
                Ruze_VideoRequestQuit();
            } else if (e.key.scancode == kVramViewKey) {
                g_video.debug_show_vram = !g_video.debug_show_vram;
            } else if (e.key.scancode == kFullScreenKey && !e.key.repeat) {
                // Key repeats are left out, so holding the key switches the mode only once.
                SetFullScreen(!g_platform.is_fullscreen);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void PollEventsOnce(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (sov_native_menu_event(&e)) continue;
        if (!sov_native_menu_blocks_input()) sov_present_event(&g_presentation, &e);
        if (g_platform.overlay_event) g_platform.overlay_event(&e);
        HandleEvent(e);
    }
    sov_native_menu_update();
    if (!Ruze_QuitRequested()) return;
    if (sov_native_quit_signal() != 0) sov_native_menu_quit_unconfirmed();
    if (g_platform.quit_hook == nullptr) Ruze_OsExit(0);
    // A quit can arrive from inside the loop of PollEvents, so the menu's pause is ended here and
    // the hook runs with the clock released.
    if (g_menu_pause_active.load()) {
        Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_MENU);
        g_menu_pause_active.store(0);
    }
    g_platform.quit_hook();
}

void PollEvents(void) {
    PollEventsOnce();
    if (!sov_native_menu_paused() || Ruze_QuitRequested()) {
        if (!Ruze_VideoInBackground() && !Ruze_QuitRequested()) sov_native_menu_pause_movie(false);
        return;
    }
    g_menu_resume_audio.store(0);
    // Raised before the audio state is read: a return to the foreground from here on leaves the
    // audio and its flag alone, and the next line still sees that flag. Audio that the background
    // paused thus counts as playing.
    g_menu_pause_active.store(1);
    const bool resume_audio = !Ruze_AudioIsPaused() || g_resume_audio_on_foreground.load() != 0;
    g_menu_resume_audio.store(resume_audio ? 1 : 0);
    Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_MENU);
    Ruze_AudioPause();
    sov_native_menu_pause_movie(true);
    while (sov_native_menu_paused() && !Ruze_QuitRequested()) {
        PlatformBackend_Present();
        Ruze_VideoSleepNs(kMenuFrameNs);
        PollEventsOnce();
    }
    Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_MENU);
    g_menu_pause_active.store(0);
    // The exchange takes the request once. In the background it is handed to the foreground
    // handler instead of starting sound there.
    if (g_menu_resume_audio.exchange(0) != 0 && !Ruze_QuitRequested()) {
        if (Ruze_VideoInBackground()) {
            g_resume_audio_on_foreground.store(1);
        } else {
            g_resume_audio_on_foreground.store(0);
            Ruze_AudioUnpause();
        }
    }
    if (!Ruze_VideoInBackground() && !Ruze_QuitRequested()) sov_native_menu_pause_movie(false);
    Ruze_VideoRestartFrameTiming();
    ConfigureVSync(Ruze_VideoTargetRate());
}

// SDL calls a watch as the event is sent, not when the queue is polled, which matters because a
// mobile system may suspend the application right after. The return value of a watch is ignored.
bool Sdl3Common_AppEventWatch(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_EVENT_TERMINATING:
            Ruze_VideoRequestQuit();
            Ruze_AudioPause();
            break;
        case SDL_EVENT_WILL_ENTER_BACKGROUND:
            Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_APP);
            // Must be read before the audio is paused below, or it would record 0 and the sound
            // would stay off on return.
            g_resume_audio_on_foreground.store(Ruze_AudioIsPaused() ? 0 : 1);
            Ruze_VideoSetBackground(true);
            Ruze_AudioPause();
            break;
        case SDL_EVENT_DID_ENTER_BACKGROUND:
            Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_APP);
            // If the "will enter" event came first, the audio is already paused by this handler,
            // and reading it again would overwrite a wanted 1 with 0.
            if (!Ruze_VideoInBackground()) g_resume_audio_on_foreground.store(Ruze_AudioIsPaused() ? 0 : 1);
            Ruze_VideoSetBackground(true);
            Ruze_AudioPause();
            break;
        case SDL_EVENT_DID_ENTER_FOREGROUND:
            // While the menu pauses the game the clock's pause goes on and the menu resumes the
            // audio when it ends.
            Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_APP);
            Ruze_VideoSetBackground(false);
            Ruze_VideoRequestTimingReset();
            if (g_resume_audio_on_foreground.load() && !g_menu_pause_active.load()) {
                g_resume_audio_on_foreground.store(0);
                Ruze_AudioUnpause();
            }
            break;
        default:
            break;
    }
    return true;
}

/*
 * Sets up the menu's ImGui context on the game window and GPU device, tears it down, and holds the
 * single Menu. initialize does nothing until the settings are enabled; it then starts the SDL
 * backend before the GPU one. If either fails it calls shutdown, which undoes only what the two
 * ready flags record.
 */
#include "ui/menu.h"

#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlgpu3.h>

#include "gpu/gpu_platform.h"
#include "settings/settings_service.h"
#include "ui/menu_runtime.h"
#include "ui/menu_text.h"

namespace sov::settings {

// game_backend_ is declared before backend_, so it already exists when the reference binds to it.
Menu::Menu(MenuBackend* backend) : backend_(backend != nullptr ? *backend : game_backend_) {}

void Menu::initialize(SDL_Window* window, SDL_GPUDevice* device, SDL_GPUTextureFormat format) {
    SettingsService& service = settings();
    if (!service.enabled() || context_) return;
    window_ = window;
    device_ = device;
    menu_runtime().attach_window(window ? SDL_GetWindowID(window) : 0);

    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    // ImGui's backends only assert on a missing window, device or format, so they are checked here.
    if (!window || !device || format == SDL_GPU_TEXTUREFORMAT_INVALID) {
        SDL_SetError("no game window, GPU device or swapchain format");
    } else {
        platform_ready_ = ImGui_ImplSDL3_InitForSDLGPU(window);
    }
    if (platform_ready_) {
        ImGui_ImplSDLGPU3_InitInfo info;
        info.Device = device;
        info.ColorTargetFormat = format;
        info.MSAASamples = SDL_GPU_SAMPLECOUNT_1;
        gpu_ready_ = ImGui_ImplSDLGPU3_Init(&info);
    }
    if (!platform_ready_ || !gpu_ready_) {
        // Logged before shutdown, whose own SDL calls could replace the error text.
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Port menu initialization failed: %s", SDL_GetError());
        shutdown();
        return;
    }

    // The language comes first because the fonts are chosen for it.
    ui::set_menu_language(nullptr);
    fonts_ = add_menu_fonts(io.Fonts, ui::menu_language().c_str());

    const DisplaySettings& display = service.values().display;
    sov_native_display_set(display.filter, display.resolution, display.fullscreen);
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "Port settings: F1 or controller Guide; %s", service.store().path().c_str());
}

void Menu::shutdown() {
    if (context_) {
        settings().flush();
        // The GPU may still be reading the backend's buffers and textures, so it must finish
        // before they are released.
        if (device_) SDL_WaitForGPUIdle(device_);
        if (gpu_ready_) ImGui_ImplSDLGPU3_Shutdown();
        if (platform_ready_) ImGui_ImplSDL3_Shutdown();
        ImGui::DestroyContext(context_);
    }
    // Runs even without a context, so repeated shutdowns end in the same state.
    menu_runtime().detach_window();
    window_ = nullptr;
    device_ = nullptr;
    context_ = nullptr;
    platform_ready_ = false;
    gpu_ready_ = false;
    fonts_ = {};
}

Menu& menu() {
    static Menu instance;
    return instance;
}

}  // namespace sov::settings

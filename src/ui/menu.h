#pragma once
// The in-game settings menu's view object: its ImGui context, backends and fonts on the game
// window and GPU device.
#include <SDL3/SDL.h>

#include "ui/menu_backend.h"
#include "ui/menu_fonts.h"
#include "ui/menu_model.h"

struct ImGuiContext;

namespace sov::settings {

class Menu {
public:
    /// Creates the ImGui context, its SDL and SDL GPU backends and the fonts; on a backend
    /// failure the menu stays unavailable and the game runs on without it.
    void initialize(SDL_Window* window, SDL_GPUDevice* device, SDL_GPUTextureFormat format);
    void shutdown();
    /// True when the menu consumed the event.
    bool handle_event(const SDL_Event& event);
    SDL_GPUDevice* device() const { return device_; }
    bool available() const { return context_ != nullptr && gpu_ready_; }
    const MenuFonts& fonts() const { return fonts_; }
    GameBackend& backend() { return backend_; }
    MenuModel& model() { return model_; }

private:
    GameBackend backend_;
    MenuModel model_{backend_};
    SDL_Window* window_ = nullptr;
    SDL_GPUDevice* device_ = nullptr;
    ImGuiContext* context_ = nullptr;
    bool platform_ready_ = false;
    bool gpu_ready_ = false;
    MenuFonts fonts_;
};

/// The one menu.
Menu& menu();

}  // namespace sov::settings

#pragma once
// The in-game settings menu's view object: its ImGui context, backends and fonts on the game
// window and GPU device; the translation of SDL events into menu inputs; and the drawing.
#include <SDL3/SDL.h>
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/menu_backend.h"
#include "ui/menu_fonts.h"
#include "ui/menu_model.h"

namespace sov::settings {

/// A clickable screen rectangle recorded while drawing, in logical pixels.
struct Hit {
    enum class Kind : int { Category = 0, Row = 1, Meter = 2, KeepPlaying = 3, Quit = 4 };
    ImVec2 min;
    ImVec2 max;
    Kind kind = Kind::Row;
    std::int32_t index = 0;
    float bar_left = 0.0f;
    float bar_right = 0.0f;
};

class Menu {
public:
    struct Layout {
        float scale = 1.0f;
        ImVec2 size;
        float left = 0, right = 0, top = 0, bottom = 0;
        float header_bottom = 0, footer_top = 0, categories_right = 0, rows_left = 0;
    };

    /// A menu on the game's backend, or on `backend` (tests).
    explicit Menu(MenuBackend* backend = nullptr);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    /// Creates the ImGui context, its SDL and SDL GPU backends and the fonts; on a backend
    /// failure the menu stays unavailable and the game runs on without it.
    void initialize(SDL_Window* window, SDL_GPUDevice* device, SDL_GPUTextureFormat format);
    void shutdown();
    /// True when the menu consumed the event.
    bool handle_event(const SDL_Event& event);
    /// Draws the cross-fade, the open menu or the notices into `target` in one render pass.
    void draw(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 width, Uint32 height);
    SDL_GPUDevice* device() const { return device_; }
    bool available() const { return context_ != nullptr && gpu_ready_; }
    const MenuFonts& fonts() const { return fonts_; }
    GameBackend& backend() { return game_backend_; }
    MenuModel& model() { return model_; }

    // Input.
    /// handle_event's steps once the menu is known to be available.
    bool route_event(const SDL_Event& event);
    /// Turns one event of the open menu into model inputs.
    void translate(const SDL_Event& event);
    /// Repeats a held gamepad direction when its time has come; once per drawn frame.
    void repeat_held();
    void release_hold() { held_.active = false; }
    bool holding() const { return held_.active; }
    SDL_GamepadButton confirm_button() const;
    SDL_GamepadButton back_button() const;
    /// Replaces the nanosecond clock of the hold timer and the notices (nullptr: SDL's); for tests.
    void set_clock(std::uint64_t (*now_ns)()) { clock_ns_ = now_ns; }
    float rows_scroll() const { return rows_scroll_; }

    // Drawing.
    /// The frame's scale and edges for a display of `size` logical pixels.
    static Layout layout_for(ImVec2 size);
    /// Fills ImGui's background draw list for one frame of `size` logical pixels (inside an ImGui
    /// frame); `open` chooses the menu or the notice panel.
    void build_frame(ImVec2 size, bool open, const std::vector<std::string>& notices);
    /// Uses an ImGui context made elsewhere, with these fonts, to build frames without a renderer.
    void attach_context(ImGuiContext* context, const MenuFonts& fonts);
    const std::vector<Hit>& hits() const { return hits_; }
    const Layout& layout() const { return layout_; }
    /// The pixel size of text of nominal size `nominal` at this frame's scale, never under 10.5.
    float text_px(float nominal) const;
    /// The notice lines due at `now` (milliseconds), newest three; starts each notice's 12 s.
    std::vector<std::string> visible_notices(Uint64 now);
    /// Replaces the wall clock of the header (nullptr: SDL's); for tests.
    void set_wall_clock(bool (*now)(SDL_Time*)) { wall_clock_ = now; }

private:
    struct Held {
        bool active = false;
        MenuInput input = MenuInput::Back;
        std::uint64_t next_ns = 0;
    };

    std::uint64_t now_ns() const;
    void press(MenuInput input, MenuDevice device);
    void hold(MenuInput input);
    void move_stick(const SDL_GamepadAxisEvent& axis);
    void scroll_wheel(const SDL_MouseWheelEvent& wheel);
    void click_at(float x, float y);
    void click_hit(const Hit& hit, float x);
    bool circle_confirms() const;

    ImVec2 text_size(ImFont* font, float nominal, const char* text, float wrap = 0.0f) const;
    void text(ImFont* font, float nominal, ImVec2 position, ImU32 colour, const char* text, float wrap = 0.0f);
    void draw_backdrop();
    void draw_header();
    void draw_categories();
    void draw_rows();
    float row_height(const MenuRow& row, float left, float right, bool focused) const;
    float draw_row(const MenuRow& row, int index, float y, float left, float right, bool focused);
    void draw_value(const MenuRow& row, int index, ImVec2 right_middle, bool focused);
    void draw_child_guide(const MenuRow& row, float y, float height, float left, float row_left, bool more);
    float draw_bindings(const std::vector<MenuRow>& rows, float y, float left, float right);
    void draw_footer();
    float draw_glyph(MenuHint::Control control, float x, float center_y);
    void draw_face_button(SDL_GamepadButton button, ImVec2 center, float radius);
    void draw_dpad(ImVec2 center, float size, bool vertical);
    void draw_quit();
    void draw_notices(const std::vector<std::string>& lines);
    int pad_type() const;
    std::string clock_text() const;

    GameBackend game_backend_;
    MenuBackend& backend_;
    MenuModel model_{backend_};
    SDL_Window* window_ = nullptr;
    SDL_GPUDevice* device_ = nullptr;
    ImGuiContext* context_ = nullptr;
    bool platform_ready_ = false;
    bool gpu_ready_ = false;
    MenuFonts fonts_;

    Held held_;
    SDL_JoystickID last_pad_ = 0;
    MenuInput stick_x_ = MenuInput::Back;
    MenuInput stick_y_ = MenuInput::Back;
    std::uint64_t (*clock_ns_)() = nullptr;

    ImDrawList* list_ = nullptr;
    Layout layout_;
    std::vector<Hit> hits_;
    float rows_scroll_ = 0.0f;
    std::int32_t scroll_category_ = -1;
    std::int32_t scroll_focus_ = -1;
    std::map<std::uint32_t, std::uint64_t> notice_shown_;
    bool (*wall_clock_)(SDL_Time*) = nullptr;
};

/// `text` cut by whole UTF-8 characters from the end until `measure` finds it no wider than
/// `width` or one character remains.
std::string fit_text(std::string text, float width, const std::function<float(const std::string&)>& measure);

/// The one menu.
Menu& menu();

}  // namespace sov::settings

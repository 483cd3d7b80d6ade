#pragma once
// A Menu on a recording backend with its own ImGui context and the real fonts, so that frames can
// be laid out and their hits recorded without a window or GPU device.
#include <imgui.h>

#include "ui/fake_menu_backend.h"
#include "ui/menu.h"
#include "ui/menu_runtime.h"

namespace sov::settings::testing {

class MenuFrame {
public:
    MenuFrame() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        // Glyphs are baked on the CPU as needed; nothing is ever uploaded.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        menu.attach_context(context_, add_menu_fonts(io.Fonts, "en"));
    }
    ~MenuFrame() {
        menu.attach_context(nullptr, {});
        ImGui::DestroyContext(context_);
    }
    MenuFrame(const MenuFrame&) = delete;
    MenuFrame& operator=(const MenuFrame&) = delete;

    /// Lays out one frame of the open menu (or the notices when closed) at `w` × `h`.
    void frame(float w, float h, bool open = true, const std::vector<std::string>& notices = {}) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(w, h);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        menu.build_frame(io.DisplaySize, open, notices);
        ImGui::EndFrame();
    }

    FakeMenuBackend backend;
    Menu menu{&backend};

private:
    ImGuiContext* context_ = nullptr;
};

}  // namespace sov::settings::testing

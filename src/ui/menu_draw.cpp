// The menu's frame: the room cross-fade, then either the open menu (backdrop, header, categories,
// rows, footer, quit confirmation) or the notices panel, on ImGui's background draw list in one
// render pass that keeps the game picture under it.
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlgpu3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "gpu/crossfade.h"
#include "ui/menu.h"
#include "ui/menu_draw_style.h"
#include "ui/menu_icons.h"
#include "ui/menu_runtime.h"
#include "ui/menu_texts.h"
#include "ui/notices.h"
#include "ui/pad_glyphs.h"

namespace sov::settings {

void Menu::draw(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 width, Uint32 height) {
    // A context given through attach_context leaves gpu_ready_ false, so such a menu can build
    // frames but stops here.
    if (context_ == nullptr || width == 0 || height == 0 || target == nullptr || !gpu_ready_) return;
    MenuRuntime& runtime = menu_runtime();
    const bool open = runtime.open();
    SDL_Rect placed{};
    float alpha = 0.0f;
    SDL_GPUTexture* overlay = sov_crossfade_overlay(&placed, &alpha);
    std::vector<std::string> notices;
    if (open) {
        // Must come before repeat_held, which could otherwise repeat a direction held from before
        // the reset.
        if (runtime.take_input_reset()) release_hold();
        if (runtime.focus_requested()) runtime.acknowledge_focus();
        repeat_held();
    } else {
        // The clock counts nanoseconds and notices are timed in milliseconds, hence the division.
        notices = visible_notices(now_ns() / 1'000'000);
        // With no notice and no cross-fade, the frame ends before any ImGui work or render pass.
        if (notices.empty() && overlay == nullptr) return;
    }

    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDLGPU3_NewFrame();
    ImGui_ImplSDL3_NewFrame();
    float density = window_ != nullptr ? SDL_GetWindowPixelDensity(window_) : 1.0f;
    // SDL reports 0 when it cannot tell the density, and the sizes below divide by it. Written as
    // a negation, the test also catches NaN.
    if (!(density > 0.0f)) density = 1.0f;
    ImGuiIO& io = ImGui::GetIO();
    // Set after the SDL backend's NewFrame, which writes its own window size here, and before
    // ImGui::NewFrame, which reads it. A target 2560 pixels wide at density 2 is 1280 logical
    // pixels wide.
    io.DisplaySize = ImVec2(static_cast<float>(width) / density, static_cast<float>(height) / density);
    io.DisplayFramebufferScale = ImVec2(density, density);
    ImGui::NewFrame();

    if (overlay != nullptr) {
        // Scales the 0 to 1 alpha to a colour byte, rounding down: 0.5 gives 127.
        const auto opacity = static_cast<int>(alpha * 255.0f);
        // `placed` is in target pixels, so it is divided by the density like the display size. The
        // image is added before build_frame so that the menu or notices lie over it.
        ImGui::GetBackgroundDrawList()->AddImage(
            static_cast<ImTextureID>(reinterpret_cast<std::uintptr_t>(overlay)),
            ImVec2(static_cast<float>(placed.x) / density, static_cast<float>(placed.y) / density),
            ImVec2(static_cast<float>(placed.x + placed.w) / density, static_cast<float>(placed.y + placed.h) / density),
            ImVec2(0, 0), ImVec2(1, 1), IM_COL32(255, 255, 255, opacity));
    }
    build_frame(io.DisplaySize, open, notices);

    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    // Uploads the vertex data through the command buffer, which SDL does not allow inside a render
    // pass, so it must come before the pass begins.
    ImGui_ImplSDLGPU3_PrepareDrawData(data, cmd);
    SDL_GPUColorTargetInfo colour{};
    colour.texture = target;
    colour.load_op = SDL_GPU_LOADOP_LOAD;
    colour.store_op = SDL_GPU_STOREOP_STORE;
    SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &colour, 1, nullptr);
    if (pass == nullptr) return;
    ImGui_ImplSDLGPU3_RenderDrawData(data, cmd, pass);
    SDL_EndGPURenderPass(pass);
}

// Sizes are written for a 1120 by 720 display, where the scale is 1. At 1920 by 1080 the scale is
// min(1.71, 1.5) = 1.5, so left is 41 * 1.5 = 61.5 and the footer starts at 1080 - 39 - 60 = 981.
Menu::Layout Menu::layout_for(ImVec2 size) {
    Layout l;
    const float w = size.x, h = size.y;
    // The tighter direction sets the scale. The lower bound keeps small windows legible: 640 by
    // 360 would give 0.5 and gets 0.55.
    const float s = std::clamp(std::min(w / 1120.0f, h / 720.0f), 0.55f, 4.0f);
    // Keeps the content at most 16:9 wide and centres it. At 3440 by 1440 the band is 2560 and
    // each margin 440; on a narrower display the band is the full width.
    const float band = std::min(h * 16.0f / 9.0f, w);
    const float margin = (w - band) / 2.0f;
    l.scale = s;
    l.size = size;
    l.left = margin + 41 * s;
    l.right = margin + band - 41 * s;
    l.top = 33 * s;
    l.bottom = h - 26 * s;
    l.header_bottom = l.top + 62 * s;
    l.footer_top = l.bottom - 40 * s;
    l.categories_right = l.left + 0.26f * (l.right - l.left);
    l.rows_left = l.categories_right + 38 * s;
    return l;
}

// The ready flags are left alone, so available() stays false. shutdown destroys whichever context
// is held, so this one must not be freed again after a shutdown.
void Menu::attach_context(ImGuiContext* context, const MenuFonts& fonts) {
    context_ = context;
    fonts_ = fonts;
}

// The layout and draw list must be set first, because every drawing helper reads them from the
// members.
void Menu::build_frame(ImVec2 size, bool open, const std::vector<std::string>& notices) {
    layout_ = layout_for(size);
    list_ = ImGui::GetBackgroundDrawList();
    if (!open) {
        draw_notices(notices);
        return;
    }
    // Click areas are recorded again during each open frame, so they match the scale and scroll
    // position just drawn.
    hits_.clear();
    draw_backdrop();
    draw_header();
    draw_categories();
    draw_rows();
    draw_footer();
    if (model_.confirming_quit()) {
        // While the confirmation is up, the areas of the menu behind it are dropped, leaving only
        // the dialog's own buttons to click.
        hits_.clear();
        draw_quit();
    }
}

// The floor is 10.5 or the nominal size, whichever is smaller. At scale 0.55 a nominal 15 would be
// 8.25 and becomes 10.5, while a nominal 8 stays 8.
float Menu::text_px(float nominal) const { return std::max(std::min(nominal, 10.5f), nominal * layout_.scale); }

// Uses the same fallback font and pixel size as text(), so measured boxes fit what is drawn. A
// wrap of 0 means no wrapping.
ImVec2 Menu::text_size(ImFont* font, float nominal, const char* text, float wrap) const {
    if (font == nullptr) font = ImGui::GetFont();
    return font->CalcTextSizeA(text_px(nominal), FLT_MAX, wrap, text);
}

void Menu::text(ImFont* font, float nominal, ImVec2 position, ImU32 colour, const char* text, float wrap) {
    if (font == nullptr) font = ImGui::GetFont();
    list_->AddText(font, text_px(nominal), position, colour, text, nullptr, wrap);
}

void Menu::draw_backdrop() {
    // The corner colours run clockwise from the top left, so this order makes a gradient from left
    // to right.
    list_->AddRectFilledMultiColor(ImVec2(0, 0), layout_.size, style::backdrop_left, style::backdrop_right,
                                   style::backdrop_right, style::backdrop_left);
}

std::string Menu::clock_text() const {
    SDL_Time now = 0;
    SDL_DateTime local{};
    const bool have = wall_clock_ != nullptr ? wall_clock_(&now) : SDL_GetCurrentTime(&now);
    // The last argument asks for local time. If the clock or the conversion fails, the result is
    // empty and the header shows no time.
    if (!have || !SDL_TimeToDateTime(now, &local, true)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    return text;
}

void Menu::draw_header() {
    const float s = layout_.scale;
    // The header is laid out upwards from this line: the brand and device texts both end on it,
    // and the title and clock are stacked above them by measured height.
    const float b = layout_.header_bottom - 15 * s;
    draw_crest(list_, ImVec2(layout_.left, b - 43 * s), 33 * s, style::accent);

    const ImVec2 brand = text_size(fonts_.body, 15, style::brand_text);
    const ImVec2 title = text_size(fonts_.title, 37, ui::title_text);
    const float brand_top = b - brand.y;
    text(fonts_.title, 37, ImVec2(layout_.left + 47 * s, brand_top - 5 * s - title.y), style::bright, ui::title_text);
    text(fonts_.body, 15, ImVec2(layout_.left + 47 * s, brand_top), style::muted, style::brand_text);

    const char* device = model_.device() == MenuDevice::Gamepad ? pad_family_name(pad_family(pad_type()))
                                                                : static_cast<const char*>(ui::keyboard_text);
    char line[64];
    // snprintf cuts the line at 63 bytes, so a long device name cannot overrun the buffer.
    std::snprintf(line, sizeof line, ui::player_device_format, device);
    const ImVec2 line_size = text_size(fonts_.body, 15, line);
    const float line_top = b - line_size.y;
    text(fonts_.body, 15, ImVec2(layout_.right - line_size.x, line_top), style::muted, line);
    const std::string clock = clock_text();
    const ImVec2 clock_size = text_size(fonts_.bold, 19, clock.c_str());
    text(fonts_.bold, 19, ImVec2(layout_.right - clock_size.x, line_top - 4 * s - clock_size.y), style::bright,
         clock.c_str());

    list_->AddLine(ImVec2(layout_.left, layout_.header_bottom), ImVec2(layout_.right, layout_.header_bottom),
                   style::thin_line, 1.0f);
}

void Menu::draw_categories() {
    const float s = layout_.scale;
    const bool confirming = model_.confirming_quit();
    float y = layout_.header_bottom + 20 * s;
    const auto& categories = MenuModel::categories();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const MenuCategory category = categories[i];
        const bool quit = category == MenuCategory::Quit;
        // An extra gap sets Quit apart from the other categories.
        if (quit) y += 15 * s;
        const char* name = MenuModel::category_name(category);
        const ImVec2 name_size = text_size(fonts_.body, 20.5f, name);
        // The row is as tall as the icon or the name, whichever is larger, plus 11 units above and
        // below. With a 20-high name at scale 1 that is 22 + 24 = 46.
        const float h = 2 * 11 * s + std::max(24 * s, name_size.y);
        const ImVec2 min(layout_.left, y), max(layout_.categories_right, y + h);
        const bool current = category == model_.category();
        // The current category keeps its side bar throughout, but the filled box shows only while
        // focus is in this column and no quit confirmation is open.
        const bool highlighted = current && !model_.in_rows() && !confirming;
        if (highlighted) {
            list_->AddRectFilled(min, max, quit ? style::warning_fill : style::accent_fill, 7 * s);
            list_->AddRect(min, max, quit ? style::warning : style::accent, 7 * s, 0, 1.0f);
        }
        if (current) {
            list_->AddRectFilled(ImVec2(layout_.left - 13 * s, y + 0.22f * h),
                                 ImVec2(layout_.left - 8.5f * s, y + 0.78f * h), style::accent, 3 * s);
        }
        const ImU32 c = highlighted || current ? (quit ? style::warning : style::bright) : style::muted;
        // The category's enum value doubles as its icon number, so reordering MenuCategory would
        // change the icons.
        draw_icon(list_, static_cast<int>(category), ImVec2(layout_.left + 15 * s, y + (h - 24 * s) / 2), 24 * s, c);
        text(fonts_.body, 20.5f, ImVec2(layout_.left + 54 * s, y + (h - name_size.y) / 2), c, name);
        // The stored index is the position in categories(), not the enum value used for the icon.
        hits_.push_back({min, max, Hit::Kind::Category, static_cast<std::int32_t>(i), 0.0f, 0.0f});
        y += h + 4.5f * s;
    }
}

void Menu::draw_footer() {
    const float s = layout_.scale;
    list_->AddLine(ImVec2(layout_.left, layout_.footer_top), ImVec2(layout_.right, layout_.footer_top),
                   style::thin_line, 1.0f);
    const float cy = (layout_.footer_top + layout_.bottom) / 2 + 2 * s;
    float x = layout_.left;
    for (const MenuHint& hint : model_.hints()) {
        // draw_glyph returns where the text begins. For a hint without a control that is x itself,
        // so the text starts with no gap.
        x = draw_glyph(hint.control, x, cy);
        const ImVec2 size = text_size(fonts_.body, 15, hint.text.c_str());
        text(fonts_.body, 15, ImVec2(x, cy - size.y / 2), style::muted, hint.text.c_str());
        x += size.x + 26 * s;
    }
    const ImVec2 brand = text_size(fonts_.body, 15, style::brand_text);
    text(fonts_.body, 15, ImVec2(layout_.right - brand.x, cy - brand.y / 2), style::muted, style::brand_text);
}

float Menu::draw_glyph(MenuHint::Control control, float x, float cy) {
    using Control = MenuHint::Control;
    const float s = layout_.scale;
    const float g = 25 * s;
    if (control == Control::None) return x;
    // Clear is left out because it has no pad drawing here: it shows its F2 key even while a
    // gamepad is in use.
    if (model_.device() == MenuDevice::Gamepad && control != Control::Clear) {
        const ImVec2 center(x + g / 2, cy);
        if (control == Control::Select) {
            draw_face_button(confirm_button(), center, g / 2);
        } else if (control == Control::Back || control == Control::Cancel) {
            draw_face_button(back_button(), center, g / 2);
        } else {
            draw_dpad(center, 0.85f * g, control == Control::Move);
        }
        return x + g + 8 * s;
    }
    // Stays null for Move, Change and Choose, whose key caps hold arrows instead of a word.
    const char* label = nullptr;
    if (control == Control::Select) label = "Enter";
    if (control == Control::Back || control == Control::Cancel) label = "Esc";
    if (control == Control::Clear) label = "F2";
    const ImVec2 label_size = label != nullptr ? text_size(fonts_.bold, 12.75f, label) : ImVec2(0, 0);
    // A cap is its label plus 12 units, but never narrower than it is high. At scale 1 a label 20
    // wide gives 32, one 8 wide gives the minimum 25, and an arrow cap is 32.5.
    const float w = label != nullptr ? std::max(label_size.x + 12 * s, g) : 1.3f * g;
    list_->AddRect(ImVec2(x, cy - g / 2), ImVec2(x + w, cy + g / 2), style::thin_line, 5 * s, 0, 1.0f);
    const ImVec2 center(x + w / 2, cy);
    if (control == Control::Move) {
        draw_up_down(list_, center, 6 * s, style::bright);
    } else if (control == Control::Change || control == Control::Choose) {
        draw_arrow(list_, ImVec2(center.x - 5 * s, cy), 7 * s, false, style::bright);
        draw_arrow(list_, ImVec2(center.x + 5 * s, cy), 7 * s, true, style::bright);
    } else if (label != nullptr) {
        text(fonts_.bold, 12.75f, ImVec2(center.x - label_size.x / 2, cy - label_size.y / 2), style::bright, label);
    }
    return x + w + 8 * s;
}

void Menu::draw_face_button(SDL_GamepadButton button, ImVec2 center, float radius) {
    const float s = layout_.scale;
    const PadGlyph glyph = face_glyph(pad_type(), button);
    // A glyph colour of 0 means the button has none: the ring then uses the thin line colour and
    // the symbol the bright one. The segment count 0 lets ImGui choose how finely to draw the
    // circle.
    list_->AddCircle(center, radius, glyph.color != 0 ? glyph.color : style::thin_line, 0, 1.0f);
    // Half the symbol's size, kept under half the radius so that even the corners of the cross
    // stay inside the ring.
    const float b = 0.45f * radius;
    const ImU32 colour = glyph.color != 0 ? glyph.color : style::bright;
    const float thickness = std::max(1.6f * s, 1.0f);
    switch (glyph.shape) {
        case PadGlyph::Shape::Letter: {
            const ImVec2 size = text_size(fonts_.bold, 12.75f, glyph.letter.c_str());
            text(fonts_.bold, 12.75f, ImVec2(center.x - size.x / 2, center.y - size.y / 2), colour, glyph.letter.c_str());
            break;
        }
        case PadGlyph::Shape::Cross:
            list_->AddLine(ImVec2(center.x - b, center.y - b), ImVec2(center.x + b, center.y + b), colour, thickness);
            list_->AddLine(ImVec2(center.x - b, center.y + b), ImVec2(center.x + b, center.y - b), colour, thickness);
            break;
        case PadGlyph::Shape::Circle:
            list_->AddCircle(center, b, colour, 0, thickness);
            break;
        case PadGlyph::Shape::Square:
            list_->AddRect(ImVec2(center.x - 0.85f * b, center.y - 0.85f * b),
                           ImVec2(center.x + 0.85f * b, center.y + 0.85f * b), colour, 0.0f, 0, thickness);
            break;
        case PadGlyph::Shape::Triangle:
            list_->AddTriangle(ImVec2(center.x, center.y - b), ImVec2(center.x + b, center.y + 0.75f * b),
                               ImVec2(center.x - b, center.y + 0.75f * b), colour, thickness);
            break;
    }
}

void Menu::draw_dpad(ImVec2 center, float size, bool vertical) {
    const float s = layout_.scale;
    const float a = 0.17f * size, h = size / 2;
    // Both arms are always drawn; `vertical` picks which is lit, up and down for Move, left and
    // right for Change and Choose.
    list_->AddRectFilled(ImVec2(center.x - a, center.y - h), ImVec2(center.x + a, center.y + h),
                         vertical ? style::bright : style::unlit_arm, 1.5f * s);
    list_->AddRectFilled(ImVec2(center.x - h, center.y - a), ImVec2(center.x + h, center.y + a),
                         vertical ? style::unlit_arm : style::bright, 1.5f * s);
    // Drawn last to cover the crossing, so the lit arm reads as two separate ends.
    list_->AddRectFilled(ImVec2(center.x - a, center.y - a), ImVec2(center.x + a, center.y + a), style::unlit_arm);
}

void Menu::draw_quit() {
    const float s = layout_.scale;
    const ImVec2 display = layout_.size;
    list_->AddRectFilled(ImVec2(0, 0), display, style::dimming);
    // The panel is 538 units wide, or less on a narrow display so that 16 units stay free on each
    // side.
    const float w = std::min(display.x - 32 * s, 538 * s);
    const float p = 30 * s;
    const float tw = w - 2 * p;
    const std::string message = model_.message();
    const ImVec2 title = text_size(fonts_.title, 29, ui::quit_title_text, tw);
    const ImVec2 body = text_size(fonts_.body, 17, ui::quit_body_text, tw);
    const ImVec2 note = message.empty() ? ImVec2(0, 0) : text_size(fonts_.body, 17, message.c_str(), tw);
    const ImVec2 quit_label = text_size(fonts_.body, 18.5f, ui::quit_button_text);
    const ImVec2 keep_label = text_size(fonts_.body, 18.5f, ui::keep_playing_text);
    const float bh = 2 * 9 * s + quit_label.y;
    // The height is needed before drawing, to centre the panel. These gaps must match the steps of
    // y below, or the buttons would leave the padding; an error message adds its own 8 units and
    // height to both.
    float height = p + title.y + 18 * s + body.y + 18 * s + bh + p;
    if (!message.empty()) height += 8 * s + note.y;
    const ImVec2 min((display.x - w) / 2, (display.y - height) / 2);
    const ImVec2 max(min.x + w, min.y + height);
    list_->AddRectFilled(min, max, style::panel, 12 * s);
    list_->AddRect(min, max, style::thin_line, 12 * s, 0, 1.0f);

    float y = min.y + p;
    text(fonts_.title, 29, ImVec2(min.x + p, y), style::bright, ui::quit_title_text, tw);
    y += title.y + 18 * s;
    text(fonts_.body, 17, ImVec2(min.x + p, y), style::muted, ui::quit_body_text, tw);
    y += body.y;
    if (!message.empty()) {
        y += 8 * s;
        text(fonts_.body, 17, ImVec2(min.x + p, y), style::warning, message.c_str(), tw);
        y += note.y;
    }
    const float top = y + 18 * s;
    const bool quit_chosen = model_.quit_selected();
    // Places a button by its right edge and returns its left edge, so the next can be set beside
    // it whatever the label widths. The 44 units are 22 of padding on each side of the label.
    const auto button = [&](float right, const char* label, ImVec2 label_size, bool chosen, bool quit) {
        const ImVec2 bmin(right - label_size.x - 44 * s, top), bmax(right, top + bh);
        if (chosen) {
            list_->AddRectFilled(bmin, bmax, quit ? style::warning_fill : style::accent_fill, 7 * s);
            list_->AddRect(bmin, bmax, quit ? style::warning : style::accent, 7 * s, 0, 1.0f);
        } else {
            list_->AddRect(bmin, bmax, style::thin_line, 7 * s, 0, 1.0f);
        }
        text(fonts_.body, 18.5f, ImVec2(bmin.x + 22 * s, top + (bh - label_size.y) / 2), style::bright, label);
        hits_.push_back({bmin, bmax, quit ? Hit::Kind::Quit : Hit::Kind::KeepPlaying, 0, 0.0f, 0.0f});
        return bmin.x;
    };
    const float quit_left = button(max.x - p, ui::quit_button_text, quit_label, quit_chosen, true);
    // Exactly one of the two buttons is drawn as chosen, since this one takes the opposite of
    // quit_selected.
    button(quit_left - 12 * s, ui::keep_playing_text, keep_label, !quit_chosen, false);
}

// Since draw calls this only while the menu is closed, a notice that arrives with the menu open
// starts its time once the menu closes. One already started keeps running meanwhile.
std::vector<std::string> Menu::visible_notices(Uint64 now) {
    const int count = sov_native_notice_count();
    const std::uint32_t oldest = count > 0 ? sov_native_notice_number(0) : 0;
    // Forgets start times below the oldest number still listed, so the map does not grow without
    // end. With no notices `oldest` is 0 and nothing is erased.
    notice_shown_.erase(notice_shown_.begin(), notice_shown_.lower_bound(oldest));
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // emplace leaves an existing entry alone, so `shown` is the time of the first call that
        // saw this notice.
        const auto shown = notice_shown_.emplace(sov_native_notice_number(i), now).first->second;
        // A notice first seen at 5000 is shown up to 16999 and skipped from 17000 on. The
        // subtraction is unsigned, so `now` must not run backwards.
        if (now - shown > 11999) continue;
        const char* format = sov_native_notice_kind(i) == SOV_NOTICE_MOD_REFUSED
                                 ? static_cast<const char*>(ui::mod_refused_notice)
                                 : static_cast<const char*>(ui::mod_stopped_notice);
        char line[512];
        std::snprintf(line, sizeof line, format, sov_native_notice_subject(i), sov_native_notice_detail(i));
        lines.emplace_back(line);
    }
    // The cut comes after the loop, so notices beyond the last three have started their time too
    // and may expire without being seen.
    if (lines.size() > 3) lines.erase(lines.begin(), lines.end() - 3);
    return lines;
}

void Menu::draw_notices(const std::vector<std::string>& lines) {
    // Happens when draw runs for the cross-fade alone; without this an empty panel would appear.
    if (lines.empty()) return;
    const float s = layout_.scale;
    const ImVec2 display = layout_.size;
    const float w = std::min(560 * s, display.x - 32 * s);
    const float tw = w - 28 * s;
    float height = 28 * s - 6 * s;
    for (const std::string& line : lines) height += text_size(fonts_.body, 18.5f, line.c_str(), tw).y + 6 * s;
    // The panel is anchored 16 units from the bottom left corner and grows upwards with its lines.
    const ImVec2 min(16 * s, display.y - 16 * s - height), max(16 * s + w, display.y - 16 * s);
    list_->AddRectFilled(min, max, style::panel, 7 * s);
    list_->AddRect(min, max, style::thin_line, 7 * s, 0, 1.0f);
    float y = min.y + 14 * s;
    for (const std::string& line : lines) {
        text(fonts_.body, 18.5f, ImVec2(min.x + 14 * s, y), style::bright, line.c_str(), tw);
        y += text_size(fonts_.body, 18.5f, line.c_str(), tw).y + 6 * s;
    }
}

// Id 0 means that no pad has been noted; the result 0 is SDL's unknown gamepad type.
int Menu::pad_type() const { return last_pad_ != 0 ? static_cast<int>(SDL_GetGamepadTypeForID(last_pad_)) : 0; }

}  // namespace sov::settings

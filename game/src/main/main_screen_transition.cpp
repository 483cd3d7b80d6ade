// The screen transition between states: the remastered edition's fade picture when it offers one,
// else the classic fade that darkens the last picture by 0x20 per channel each frame; or a hold of
// the last picture for 16 frames.
#include <cstdint>

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "overlays/title_frames.h"

namespace {

constexpr int k_transition_frames = 16;
constexpr int k_transition_ot_entries = 4;
constexpr int k_fade_brightness = 200;
// Draw mode with subtractive semi-transparency, put before the darkening rectangle.
constexpr std::uint32_t k_subtractive_draw_mode = 0xE1000040;

struct TransitionFrame {
    OT_TYPE ot[k_transition_ot_entries];
    u_long packets[64];
    DISPENV display;
    DRAWENV draw;
    RECT display_rect;
};

TransitionFrame g_transition_frames[2];

void end_frame(void) {
    sov_graphics_wait(0);
    sov_time_wait(0);
}

void link(OT_TYPE* entry, void* packet) {
    auto* head = static_cast<P_TAG*>(packet);
    head->addr = entry->tag;
    entry->tag = reinterpret_cast<u_long>(packet);
}

// A full-width rectangle packet (sprite or tile) of one grey level, widened by the margin.
template <class Rect>
Rect* grey_rectangle(void* place, int words, std::uint8_t code, std::uint8_t level, int margin, int height) {
    auto* rect = static_cast<Rect*>(place);
    *rect = Rect{};
    rect->len = static_cast<u_long>(words);
    rect->r0 = rect->g0 = rect->b0 = level;
    rect->code = code;
    rect->x0 = static_cast<short>(-margin);
    rect->y0 = 0;
    rect->w = static_cast<short>(320 + 2 * margin);
    rect->h = static_cast<short>(height);
    return rect;
}

void end_transition_frame(void) {
    update_controllers();
    cdrom_process_state();
}

// The remastered fade; false when the remastered edition offers no fade picture.
bool remastered_fade(int margin) {
    TransitionFrame& f0 = g_transition_frames[0];
    TransitionFrame& f1 = g_transition_frames[1];
    // Both buffers hold the last frame.
    RECT shown{0, 240, 320, 224};
    sov_graphics_copy(&shown, 0, 8);
    sov_graphics_wait(0);
    sov_graphics_default_display(&f1.display, 0, 232, 320, 240);
    sov_graphics_default_drawing(&f0.draw, 0, 240, 320, 224);
    f0.draw.dtd = 0;
    for (int pass = 0; pass < k_transition_frames; ++pass) {
        sov_native_title_ClearOTagR(f0.ot, k_transition_ot_entries);
        SPRT* sprite = grey_rectangle<SPRT>(f0.packets, 4, 0x64, 0x80, margin, 240);
        auto* colour = reinterpret_cast<std::uint32_t*>(&sprite->r0);
        if (sov_draw_fade(colour, k_fade_brightness, -margin, 0, 320 + 2 * margin, 240) == 0) {
            if (pass == 0) return false;
            break;
        }
        link(&f0.ot[0], sprite);
        end_frame();
        sov_native_title_PutDispEnv(&f1.display);
        sov_native_title_PutDrawEnv(&f0.draw);
        sov_native_title_DrawOTag(&f0.ot[k_transition_ot_entries - 1]);
        end_transition_frame();
    }
    RECT both{0, 0, 320, 472};
    sov_graphics_fill(&both, 0, 0, 0);
    sov_graphics_wait(0);
    return true;
}

// The classic fade (darken) or the hold (draw nothing); the other frame's table is drawn one frame
// behind the one being built.
void classic_frames(bool darken, int margin) {
    TransitionFrame* frames = g_transition_frames;
    frames[0].display_rect = RECT{0, 0, 320, 240};
    frames[1].display_rect = RECT{0, 232, 320, 240};
    sov_graphics_default_display(&frames[0].display, 0, 0, 320, 240);
    sov_graphics_default_display(&frames[1].display, 0, 232, 320, 240);
    sov_graphics_default_drawing(&frames[0].draw, 0, 240, 320, 224);
    sov_graphics_default_drawing(&frames[1].draw, 0, 8, 320, 224);
    frames[0].draw.dtd = 0;
    frames[1].draw.dtd = 0;
    sov_native_title_ClearOTagR(frames[1].ot, k_transition_ot_entries);
    sov_native_title_PutDispEnv(&frames[0].display);
    for (int i = 0; i < k_transition_frames; ++i) {
        TransitionFrame& current = frames[i & 1];
        TransitionFrame& other = frames[(i & 1) ^ 1];
        sov_native_title_ClearOTagR(current.ot, k_transition_ot_entries);
        if (darken) {
            // Semi-transparent flat rectangle: the shown picture darkens by 0x20 per channel.
            TILE* tile = grey_rectangle<TILE>(current.packets, 3, 0x62, 0x20, margin, 224);
            auto* mode = reinterpret_cast<DR_TPAGE*>(tile + 1);
            *mode = DR_TPAGE{};
            mode->len = 1;
            mode->code[0] = k_subtractive_draw_mode;
            link(&current.ot[0], tile);
            link(&current.ot[0], mode);
        }
        end_frame();
        sov_native_title_PutDispEnv(&other.display);
        sov_native_title_PutDrawEnv(&other.draw);
        sov_native_title_DrawOTag(&other.ot[k_transition_ot_entries - 1]);
        end_transition_frame();
    }
}

}  // namespace

void screen_transition(int skip_fade) {
    end_frame();
    const int margin = sov_native_widescreen_margin();
    if (skip_fade != 0 || !remastered_fade(margin)) classic_frames(skip_fade == 0, margin);
    reset_controller_vsync_state();
    end_frame();
    if (skip_fade == 0) sov_graphics_show(0);
    sov_native_widescreen_reset();
}

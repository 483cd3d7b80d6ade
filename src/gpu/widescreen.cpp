// The wide frame: screens that support it draw 426 × 240 instead of 320 × 240. The platform layer
// widens the drawing area by the margin on both sides; the game moves its edge geometry outwards.
#include "gpu/gpu_platform.h"
#include "gpu/widescreen.h"

namespace {

int s_enabled = 0;
bool s_margin = false;

void Withdraw() { Ruze_VideoSetResolution(RuzeSize{0, 0}); }

}  // namespace

int sov_native_widescreen_set_enabled(int enabled) {
    s_enabled = enabled != 0 ? 1 : 0;
    return s_enabled;
}

int sov_native_widescreen_enabled(void) { return s_enabled; }

int sov_native_widescreen_begin_frame(int wide) {
    if (wide == 0) {
        if (s_margin) Withdraw();
        s_margin = false;
        return 0;
    }
    Withdraw();
    RuzeRect area = Ruze_VideoGetDrawArea();
    // Only the game's ordinary 320 × 240 frame at the origin can be widened.
    if (area.sx != 0 || area.sy != 0 || area.ex - area.sx != 320 || area.ey - area.sy != 240) {
        s_margin = false;
        return 0;
    }
    Ruze_VideoSetResolution(RuzeSize{320 + 2 * SOV_WIDESCREEN_MARGIN, 240});
    area = Ruze_VideoGetDrawArea();
    if (area.sy == 0 && area.ey - area.sy == 240 && area.ex - area.sx > 372 && area.sx < -52) {
        s_margin = true;
        return SOV_WIDESCREEN_MARGIN;
    }
    Withdraw();
    s_margin = false;
    return 0;
}

void sov_native_widescreen_reset(void) {
    if (!s_margin) return;
    Withdraw();
    s_margin = false;
}

int sov_native_widescreen_margin(void) { return s_margin ? SOV_WIDESCREEN_MARGIN : 0; }

void sov_native_widescreen_stretch(std::uint32_t* words, int points, int stride) {
    if (words == nullptr || points <= 0 || !s_margin) return;
    for (int i = 0; i < points; ++i) {
        std::uint32_t& w = words[1 + i * stride];
        int x = static_cast<std::int16_t>(w & 0xFFFF);
        if (x <= 0) {
            x -= SOV_WIDESCREEN_MARGIN;
        } else if (x >= 320) {
            x += SOV_WIDESCREEN_MARGIN;
        } else {
            continue;
        }
        w = (w & 0xFFFF0000u) | (static_cast<std::uint32_t>(x) & 0xFFFFu);
    }
}

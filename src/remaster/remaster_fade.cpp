// HD screen fades: the game's full-screen fade sprite drawn as a stretched black square whose
// alpha follows the brightness, so the widened HD screen fades as a whole.
#include <cstdio>

#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

int sov_remaster_fade(std::uint32_t* code, int brightness, int x, int y, int w, int h) {
    if (code == nullptr || brightness < 0 || brightness > 255 || !sov_native_remaster_found() ||
        !sov_native_remaster_switch(SOV_REMASTER_SWITCH_ALL))
        return 0;
    // 32 steps of darkness: 32 at brightness 0, 0 at 255.
    const int step = (8320 - brightness * 32) >> 8;
    char label[32];
    std::snprintf(label, sizeof label, "@fade%d", step);
    SovAtlasPicture pic;
    if (!sov_remaster_atlas_picture("fade", label, &pic) || pic.w <= 2 || pic.h <= 2) return 0;
    // The inner 2 x 2 texels: the bilinear filter never reaches the transparent border.
    const int uv[8] = {pic.x + 1, pic.y + 1, pic.x + 3, pic.y + 1, pic.x + 1, pic.y + 3, pic.x + 3, pic.y + 3};
    const int xy[8] = {x, y, x + w, y, x, y + h, x + w, y + h};
    const int slot = sov_remaster_placement_new(pic.layer, uv, xy, -1);
    sov_remaster_picture_style(slot, 0x808080, 0);
    sov_remaster_picture_command(code, 4, slot);
    return 1;
}

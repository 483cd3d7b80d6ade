// Connects the SDK's command queue and dispatcher to this drawing back end.
#include "gpu/gpu_draw.h"
#include "gpu/gpu_platform.h"
#include "remaster/remaster_gpu.h"
#include "ruze/gpu.h"

namespace {

void Nothing() {}
void Two(int, int) {}
void Clear(const PS1_RECT* rect, int r, int g, int b) { Draw_ClearImage(rect, r, g, b); }

const RuzeGpuDrawBackend kBackend = {
    Draw_PushPrim,
    Draw_FlushBuffer,
    Draw_ResetBuffer,
    Draw_SetTexpageMode,
    Draw_SetTextureWindow,
    Draw_SetAreaStart,
    Draw_SetAreaEnd,
    Draw_SetOffset,
    Draw_SetMask,
    Clear,
    Draw_MoveImage,
    Draw_LoadImage,
    Draw_StoreImage,
    Draw_ExequeSync,
    Draw_SetHorizontalGrid,
    // The display side is kept by the video layout; the vertical range does not change what the
    // window shows.
    Nothing,
    Draw_DisplayEnable,
    Draw_DisplayArea,
    Draw_DisplayHorizontalRange,
    Two,
    Draw_SetDisplayMode,
    sov_gpu_image_loaded,
    sov_gpu_image_moved,
    sov_gpu_prim_filter,
};

}  // namespace

void sov_gpu_install_backend(void) { Ruze_GpuSetDrawBackend(&kBackend); }

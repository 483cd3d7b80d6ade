// Connects the SDK's command queue and dispatcher to this drawing back end.
#include "gpu/gpu_draw.h"
#include "remaster/remaster_gpu.h"
#include "ruze/gpu.h"

namespace {

void Nothing() {}
void One(int) {}
void Two(int, int) {}
void Mode(std::uint32_t) {}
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
    // The display side (display area, ranges and modes) is kept by the video layout.
    Nothing,
    One,
    Two,
    Two,
    Two,
    Mode,
    sov_gpu_image_loaded,
    sov_gpu_image_moved,
    sov_gpu_prim_filter,
};

}  // namespace

void sov_gpu_install_backend(void) { Ruze_GpuSetDrawBackend(&kBackend); }

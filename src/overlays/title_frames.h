#pragma once
// The title's frame wrappers around the graphics library, also used by the screen transition.
#include "libgpu.h"

void sov_native_title_ClearOTagR(OT_TYPE* ot, int count);
/// Draws a table, presents the frame and ends the host step.
void sov_native_title_DrawOTag(OT_TYPE* ot);
void sov_native_title_PutDispEnv(DISPENV* env);
void sov_native_title_PutDrawEnv(DRAWENV* env);
